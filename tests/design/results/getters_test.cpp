// The getters of the beam design's state: the tie-bar diameter of the switch, the end nodes of a
// span and of a beam, plan node coordinates, and indices outside the records.
#include "design/results/getters.h"
#include "design/results/records.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using design::At;

class GettersTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        CXY_PM_FDT = zqmain::PlanNodesRecord{};
    }
    // Beam b with spans from node 10 b + s to 10 b + s + 1.
    static void Beam(int b, int spans) {
        CCFBSPAN.NCFB = std::max(CCFBSPAN.NCFB, b);
        At(CCFBSPAN.NCFBSPAN, b) = spans;
        for (int s = 1; s <= spans; ++s) {
            At(CCFBSPAN.ICFBSPAN, 10, b, s) = 10 * b + s;
            At(CCFBSPAN.ICFBSPAN, 11, b, s) = 10 * b + s + 1;
        }
    }
};

} // namespace

TEST_F(GettersTest, TieBarDiameterOfTheSwitch) {
    const struct {
        int value, diameter;
    } cases[] = {{0, 6}, {1, 8}, {2, 10}, {11, 32}, {-1, 0}, {12, 0}, {-2, 0}};
    for (const auto& c : cases) {
        At(CFBCTRL.LABELSW, 7) = c.value;
        int d = -9;
        GETLJJZJ_SGT(d);
        EXPECT_EQ(d, c.diameter) << c.value;
    }
}

TEST_F(GettersTest, EndNodesOfSpansAndBeams) {
    int n = -1;
    GETFBNUM(n);
    EXPECT_EQ(n, 0); // nothing prepared yet
    Beam(2, 3);
    Beam(3, 0);
    const struct {
        int beam, span, ni, nj, beamNi, beamNj, spans;
    } cases[] = {
        {2, 1, 21, 22, 21, 24, 3},                        // the beam: span 1's start, span 3's end
        {2, 3, 23, 24, 21, 24, 3}, {3, 1, 0, 0, 0, 0, 0}, // no spans
        {0, 1, 0, 0, 0, 0, 0},     {501, 1, 0, 0, 0, 0, 0}, {2, 151, 0, 0, 21, 24, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "beam " << c.beam << " span " << c.span);
        int ni = -1, nj = -1, unused = 0, spans = -1;
        GETFBSPANJDZB(c.beam, c.span, ni, nj);
        EXPECT_EQ(ni, c.ni);
        EXPECT_EQ(nj, c.nj);
        GETFBJDZB(c.beam, unused, ni, nj);
        EXPECT_EQ(ni, c.beamNi);
        EXPECT_EQ(nj, c.beamNj);
        GETFBSPNUM(c.beam, spans);
        EXPECT_EQ(spans, c.spans);
    }
    GETFBNUM(n);
    EXPECT_EQ(n, 3);
}

TEST_F(GettersTest, PlanNodeCoordinates) {
    CXY_PM_FDT.nodeCount = 2;
    CXY_PM_FDT.xy[1][0] = 6000.5F;
    CXY_PM_FDT.xy[1][1] = -1800.0F;
    CXY_PM_FDT.xy[7999][0] = 7.0F;
    const struct {
        int node;
        float x, y;
    } cases[] = {{2, 6000.5F, -1800.0F}, {8000, 7.0F, 0.0F}, {0, 0.0F, 0.0F}, {8001, 0.0F, 0.0F}};
    for (const auto& c : cases) {
        float x = -1.0F, y = -1.0F;
        GETJDZB(c.node, x, y);
        EXPECT_EQ(x, c.x) << c.node;
        EXPECT_EQ(y, c.y) << c.node;
    }
}
