// The outline of the isolated footing at a plan node: centre, angle and step rectangle, columns
// standing on the footing's node, nodes sharing another node's footing, and link chains that
// return to their start, run in a circle or leave the node table.
#include "model/geometry/footingoutline.h"

#include "model/file/records.h"
#include "model/stores/plancmp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

template <class T> void Clear(T& record) {
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

struct Outline {
    std::array<float, 5> x{}, y{};
    float xc = -1, yc = -1, angle = -1;
    int flag = -1;
};

Outline At(int node, int step) {
    Outline o;
    JOINTTODJPOLY(node, o.x.data(), o.y.data(), o.xc, o.yc, o.angle, o.flag, step);
    return o;
}

class FootingOutlineTest : public ::testing::Test {
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }
    static void Empty() {
        Clear(CPLANCMP);
        Clear(CXY_PM_FDT);
        Clear(CCOLWALLINEPOINT);
        Clear(CPMGJBZ);
    }
    // Kind k: two steps, widths 2000 and 1200, lengths 1600 and 1000, upper steps shifted by
    // (200, 100).
    static void Kind(int k, int code) {
        model::FootingKind& kind = CPLANCMP.footingKinds[k - 1];
        kind.code = code;
        kind.stepCount = 2;
        kind.stepWidth[0] = 2000;
        kind.stepWidth[1] = 1200;
        kind.stepLength[0] = 1600;
        kind.stepLength[1] = 1000;
        kind.offsetX = 200;
        kind.offsetY = 100;
    }
    static void Node(int n, float x, float y, int link, float dx = 0, float dy = 0,
                     float rotation = 0) {
        CXY_PM_FDT.xy[n - 1][0] = x;
        CXY_PM_FDT.xy[n - 1][1] = y;
        CXY_PM_FDT.nodeCount = std::max(CXY_PM_FDT.nodeCount, n);
        CPLANCMP.nodeFootings[n - 1] = {link, dx, dy, rotation};
    }
    static void ColumnAt(int node, int dx, int dy, int rotation) {
        const int c = ++CPMGJBZ.columnCount;
        const std::int16_t rec[5] = {static_cast<std::int16_t>(node), 1,
                                     static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy),
                                     static_cast<std::int16_t>(rotation)};
        std::copy(std::begin(rec), std::end(rec), CPMGJBZ.columns[c - 1]);
        CCOLWALLINEPOINT.nodeColumn[node - 1] = c;
    }
};

void ExpectRectangle(const Outline& o, float cx, float cy, float w, float h, float a) {
    const float u[5] = {-0.5F * w, 0.5F * w, 0.5F * w, -0.5F * w, -0.5F * w};
    const float v[5] = {-0.5F * h, -0.5F * h, 0.5F * h, 0.5F * h, -0.5F * h};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(o.x[k], cx + u[k] * std::cos(a) - v[k] * std::sin(a), 0.05) << "corner " << k;
        EXPECT_NEAR(o.y[k], cy + u[k] * std::sin(a) + v[k] * std::cos(a), 0.05) << "corner " << k;
    }
}

TEST_F(FootingOutlineTest, StepsOfAFootingWithoutColumn) {
    Kind(1, 1);
    Node(1, 1000.0F, 2000.0F, 1, 50.0F, 0.0F, 90.0F);
    const float a = 3.1415927F / 2;
    // Step 1: the node offset only, turned with the footing.
    Outline o = At(1, 1);
    EXPECT_EQ(o.flag, 1);
    EXPECT_NEAR(o.angle, a, 1e-6);
    EXPECT_NEAR(o.xc, 1000.0F, 1e-3);
    EXPECT_NEAR(o.yc, 2050.0F, 1e-3);
    ExpectRectangle(o, 1000.0F, 2050.0F, 2000.0F, 1600.0F, a);
    // Step 2 of a kind code whose second bit is clear: the whole shift (200, 100).
    o = At(1, 2);
    EXPECT_NEAR(o.xc, 1000.0F - 100.0F, 1e-3);
    EXPECT_NEAR(o.yc, 2050.0F + 200.0F, 1e-3);
    ExpectRectangle(o, 900.0F, 2250.0F, 1200.0F, 1000.0F, a);
    // A step beyond the kind's steps is its last step.
    const Outline last = At(1, 5);
    EXPECT_EQ(last.x, o.x);
    EXPECT_EQ(last.y, o.y);
}

TEST_F(FootingOutlineTest, KindCodeWithTheSecondBitShiftsByStepShare) {
    Kind(1, 2); // (2 mod 4) div 2 = 1: shift x (s - 1) / steps
    Node(1, 0.0F, 0.0F, 1);
    const Outline o = At(1, 2);
    EXPECT_NEAR(o.xc, 100.0F, 1e-3);
    EXPECT_NEAR(o.yc, 50.0F, 1e-3);
}

TEST_F(FootingOutlineTest, ColumnOnTheFootingsNodeSetsCentreAndAngle) {
    Kind(1, 1);
    Node(1, 1000.0F, 1000.0F, 1, 0.0F, 0.0F, 30.0F);
    ColumnAt(1, 100, 0, 90);
    const Outline o = At(1, 1);
    EXPECT_EQ(o.flag, 1);
    const float a = (90.0F + 30.0F) * 3.1415927F / 180.0F;
    EXPECT_NEAR(o.angle, a, 1e-5);
    EXPECT_NEAR(o.xc, 1000.0F, 1e-3);
    EXPECT_NEAR(o.yc, 1100.0F, 1e-3);
    ExpectRectangle(o, 1000.0F, 1100.0F, 2000.0F, 1600.0F, a);

    // Without a footing: the column's centre and angle, flag 0, no corners.
    Node(2, 5000.0F, 0.0F, 0);
    ColumnAt(2, 0, 200, 90);
    Outline none = At(2, 1);
    EXPECT_EQ(none.flag, 0);
    EXPECT_NEAR(none.xc, 4800.0F, 1e-3);
    EXPECT_NEAR(none.yc, 0.0F, 1e-3);
    EXPECT_NEAR(none.angle, 3.1415927F / 2, 1e-6);
    EXPECT_EQ(none.x, (std::array<float, 5>{}));
}

TEST_F(FootingOutlineTest, NodeSharingAnotherNodesFooting) {
    Kind(3, 1);
    Node(1, 1000.0F, 1000.0F, 3);
    Node(2, 1500.0F, 1000.0F, -1);
    const Outline shared = At(2, 1);
    EXPECT_EQ(shared.flag, 1);
    EXPECT_EQ(shared.x, At(1, 1).x);
    EXPECT_NEAR(shared.xc, 1000.0F, 1e-3);
}

TEST_F(FootingOutlineTest, LinkChainsThatNeverReachAFooting) {
    Kind(1, 1);
    Node(1, 0.0F, 0.0F, -2); // 1 -> 2 -> 1: back to the start
    Node(2, 100.0F, 0.0F, -1);
    Node(3, 200.0F, 0.0F, -4); // 3 -> 4 -> 5 -> 4 ...: a circle that misses the start
    Node(4, 300.0F, 0.0F, -5);
    Node(5, 400.0F, 0.0F, -4);
    Node(6, 500.0F, 0.0F, -9000); // outside the node table
    for (int node : {1, 2, 3, 6}) {
        const Outline o = At(node, 1);
        EXPECT_EQ(o.flag, 0) << node;
        EXPECT_EQ(o.angle, 0.0F) << node;
        EXPECT_EQ(o.xc, -1.0F) << node; // nothing else written
    }
    EXPECT_EQ(At(0, 1).flag, 0);
    EXPECT_EQ(At(8001, 1).flag, 0);
}

} // namespace
