// Pile-cap order and rotated rectangles: the plan order with its 5 mm tolerance, circular
// orders that must end, the per-cap values and the references between caps; rectangle corners
// and the point-inside test.
#include "model/geometry/pointinrect.h"
#include "model/geometry/rotatedrect.h"
#include "plan/components/capsort.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<float, float>;

// Caps at the given positions, each on its own node at the position, numbered through their
// value and their rotation.
void PlaceCaps(const std::vector<Point>& at) {
    CXY_PM_FDT.nodeCount = static_cast<int>(at.size());
    CIDAIS.capCount = static_cast<int>(at.size());
    for (std::size_t k = 0; k < at.size(); ++k) {
        CXY_PM_FDT.xy[k][0] = at[k].first;
        CXY_PM_FDT.xy[k][1] = at[k].second;
        CIDAIS.caps[k] = {1, static_cast<int>(k) + 1, 0.0F, 0.0F, static_cast<float>(k + 1)};
        CIDAIS.capValues[k] = static_cast<float>(k + 1) * 10.0F;
    }
}

std::vector<Point> CapPositions() {
    std::vector<Point> out;
    for (int k = 0; k < CIDAIS.capCount; ++k) {
        const zqmain::PileCap& c = CIDAIS.caps[k];
        out.emplace_back(CXY_PM_FDT.xy[c.node - 1][0] + c.offsetX,
                         CXY_PM_FDT.xy[c.node - 1][1] + c.offsetY);
    }
    return out;
}

TEST(SortDais, ColumnsFromLeftToRightEachFromTopToBottom) {
    const struct {
        std::vector<Point> in;
        std::vector<Point> out;
    } cases[] = {
        {{{0, 0}, {0, 3000}, {2000, 0}}, {{0, 3000}, {0, 0}, {2000, 0}}},
        // x within 5 mm is one column: the higher cap first.
        {{{0, 100}, {4, 200}}, {{4, 200}, {0, 100}}},
        {{{3000, 0}, {1000, 500}, {1000, 900}, {-50, 0}},
         {{-50, 0}, {1000, 900}, {1000, 500}, {3000, 0}}},
    };
    for (const auto& c : cases) {
        PlaceCaps(c.in);
        SORTDAIS();
        EXPECT_EQ(CapPositions(), c.out);
    }
}

TEST(SortDais, OffsetsCountAndTheRecordsMoveWhole) {
    PlaceCaps({{0, 0}, {0, 0}});
    CIDAIS.caps[0].offsetX = 1000.0F;
    SORTDAIS();
    EXPECT_EQ(CapPositions(), (std::vector<Point>{{0, 0}, {1000, 0}}));
    // Rotation (the cap's own number here) and the per-cap value went with the cap.
    EXPECT_FLOAT_EQ(CIDAIS.caps[0].rotation, 2.0F);
    EXPECT_FLOAT_EQ(CIDAIS.capValues[0], 20.0F);
    EXPECT_FLOAT_EQ(CIDAIS.caps[1].rotation, 1.0F);
    EXPECT_FLOAT_EQ(CIDAIS.capValues[1], 10.0F);
}

TEST(SortDais, CapThatStandsForAnotherKeepsPointingAtIt) {
    PlaceCaps({{2000, 0}, {1000, 0}, {0, 0}});
    CIDAIS.caps[0].capType = -3; // stands for the cap at x = 0
    SORTDAIS();
    ASSERT_EQ(CapPositions(), (std::vector<Point>{{0, 0}, {1000, 0}, {2000, 0}}));
    EXPECT_EQ(CIDAIS.caps[2].capType, -1);
}

TEST(SortDais, CircularOrderEnds) {
    // Each cap wants another before it: (4, 10) before (0, 0), (8, 20) before (4, 10), and
    // (0, 0) before (8, 20).
    PlaceCaps({{0, 0}, {4, 10}, {8, 20}});
    SORTDAIS();
    std::vector<Point> got = CapPositions();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<Point>{{0, 0}, {4, 10}, {8, 20}}));
}

// A full list, from right to left, under a count past its end: the sort reads no further than
// the 1024 caps and still takes the last of them into the order.
TEST(SortDais, CountsBeyondTheListAreCut) {
    std::vector<Point> at;
    for (int k = zqmain::kMaxPileCaps - 1; k >= 0; --k)
        at.emplace_back(10.0F * static_cast<float>(k), 0.0F);
    PlaceCaps(at);
    CIDAIS.capCount = 5000;
    SORTDAIS();
    CIDAIS.capCount = zqmain::kMaxPileCaps;
    const std::vector<Point> sorted(at.rbegin(), at.rend());
    EXPECT_EQ(CapPositions(), sorted);
    // The last cap of the list, now the first, with its value.
    EXPECT_FLOAT_EQ(CIDAIS.caps[0].rotation, static_cast<float>(zqmain::kMaxPileCaps));
    EXPECT_FLOAT_EQ(CIDAIS.capValues[0], 10.0F * static_cast<float>(zqmain::kMaxPileCaps));
    CIDAIS.capCount = 0;
    CXY_PM_FDT.nodeCount = 0;
}

TEST(Rectangle, CornersInOrderTurnedAboutTheCentre) {
    float x[5];
    float y[5];
    GETRCTGL_P(0.0F, 0.0F, 2.0F, 1.0F, 0.0F, x, y);
    const float ex[5] = {-1, 1, 1, -1, -1};
    const float ey[5] = {-0.5F, -0.5F, 0.5F, 0.5F, -0.5F};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(x[k], ex[k]);
        EXPECT_FLOAT_EQ(y[k], ey[k]);
    }
    GETRCTGL_P(10.0F, 20.0F, 2.0F, 1.0F, static_cast<float>(M_PI / 2), x, y);
    EXPECT_NEAR(x[0], 10.5F, 1e-5);
    EXPECT_NEAR(y[0], 19.0F, 1e-5);
    EXPECT_NEAR(x[4], x[0], 1e-6);
    EXPECT_NEAR(y[4], y[0], 1e-6);
}

TEST(Rectangle, PointInsideIncludesTheEdges) {
    const struct {
        float px, py;
        int inside;
    } cases[] = {
        {0, 0, 1},    {1, 0, 1},     {1, 0.5F, 1},   {-1, -0.5F, 1},
        {0, 0.5F, 1}, {1.01F, 0, 0}, {0, -0.51F, 0}, {5, 5, 0},
    };
    for (const auto& c : cases) {
        int inside = -1;
        SNAPRECTGL(0.0F, 0.0F, 2.0F, 1.0F, 0.0F, c.px, c.py, inside);
        EXPECT_EQ(inside, c.inside) << c.px << ", " << c.py;
    }
    // Turned by 90 degrees, the long side stands upright.
    int inside = 0;
    SNAPRECTGL(0.0F, 0.0F, 2.0F, 1.0F, static_cast<float>(M_PI / 2), 0.0F, 0.9F, inside);
    EXPECT_EQ(inside, 1);
    SNAPRECTGL(0.0F, 0.0F, 2.0F, 1.0F, static_cast<float>(M_PI / 2), 0.9F, 0.0F, inside);
    EXPECT_EQ(inside, 0);
}

} // namespace
