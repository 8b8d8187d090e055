// Support-bar continuity: cut-offs snapped onto the extension length, groups 3 and 4 made to run
// through with the neighbour's bars, elements left alone, against hand-worked values.
#include "design/bars/supportcontinuity.h"

#include "barfixture.h"
#include "design/bars/supportbars.h"
#include "design/code/anchorage.h"
#include "design/driver/driversteps.h"

#include <gtest/gtest.h>

#include <array>

namespace design {
// Bar sets printed by their four values N, W, I, M; I 4 is 22 mm, 5 is 20 mm, 6 is 18 mm.
[[maybe_unused]] static std::ostream& operator<<(std::ostream& os, const BarSet& s) {
    return os << "{" << s.N << ", " << s.W << ", " << s.I << ", " << s.M << "}";
}
} // namespace design

namespace {

using design::At;
using design::BarSet;
using Cuts = std::array<int, 6>;

// Three 6000 mm elements of a 500 x 1000 section on axis line 1 with no columns, C30 (ft 1.4335),
// class 2: la = 0.14 · 300 / 1.4335 · 20 = 585 for 20 mm bars; X = h + 1.2 la + web / 2 =
// 1000 + 702 + 500 = 2202, taken up to 2210 (a third of the length, 2010, is less); H = 3000.
// 22 mm bars: la 644, 1000 + 772.8 + 500 -> 2280.
class SupportContinuity : public BarDesignTest {
protected:
    void SetUp() override {
        BarDesignTest::SetUp();
        Section(1, 500, 1000);
        for (int e = 1; e <= 3; ++e) {
            Element(e, 1, 6000);
            for (int s = 1; s <= 2; ++s)
                design::SetSupportSet(e, s, {5, 5, 5, 3});
        }
        Line(1, {1, 2, 3});
    }
    static Cuts CutsOf(int e) {
        Cuts c{};
        for (int i = 0; i < 6; ++i)
            c[static_cast<std::size_t>(i)] = At(CFBGJ.LCUT, e, i + 1);
        return c;
    }
    static void SetCuts(int e, const Cuts& c) {
        for (int i = 0; i < 6; ++i)
            At(CFBGJ.LCUT, e, i + 1) = c[static_cast<std::size_t>(i)];
    }
};

TEST_F(SupportContinuity, ExtensionLengthFromTheAnchorage) {
    struct Case {
        const char* what;
        int barClass;
        int endIndex; // diameter index of the end set
        int extend;
    };
    const Case cases[] = {
        {"class 2", 2, 5, 2210},
        // Plain bars: 0.16 · 210 / 1.4335 · 20 = 468 is shorter than class 2's 585, which governs.
        {"class 1 anchored as class 2", 1, 5, 2210},
        // 0.14 · 360 / 1.4335 · 20 = 703: 1000 + 843.6 + 500 = 2343.6 -> 2350.
        {"class 3", 3, 5, 2350},
        // The larger diameter of the two ends, 25 mm: la 732, 1000 + 878.4 + 500 -> 2380.
        {"25 mm at the end", 2, 3, 2380},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.IG0_ = c.barClass;
        design::SetSupportSet(2, 2, {5, 5, c.endIndex, 3});
        LPFDD();
        EXPECT_EQ(design::Extend(2), c.extend) << c.what;
    }
}

TEST_F(SupportContinuity, GroupThreeSnapsOrRunsThrough) {
    struct Case {
        const char* what;
        Cuts before, after;
    };
    const Case cases[] = {
        // Within 10 mm of the extension: the start snaps to 2210, and then the end, below it.
        {"snap within 10 mm", {0, 2215, 0, 0, 2000, 0}, {0, 2210, 0, 0, 2210, 0}},
        // The start is tested first, while the end still stands at 2220, not below 2220.
        {"end snaps", {0, 1500, 0, 0, 2220, 0}, {0, 1500, 0, 0, 2210, 0}},
        // 11 mm past it and below H - 1: through, both at H.
        {"past the extension", {0, 2221, 0, 0, 2000, 0}, {0, 3000, 0, 0, 3000, 0}},
        {"end past it", {0, 0, 0, 0, 2500, 0}, {0, 3000, 0, 0, 3000, 0}},
        {"one end at H - 1", {0, 2999, 0, 0, 2999, 0}, {0, 2999, 0, 0, 2999, 0}},
        {"one end below H - 1", {0, 2998, 0, 0, 2999, 0}, {0, 3000, 0, 0, 3000, 0}},
        {"already through", {0, 3000, 0, 0, 3000, 0}, {0, 3000, 0, 0, 3000, 0}},
        {"a cut-off of 1 stays", {0, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        SetCuts(2, c.before);
        LPFDD();
        EXPECT_EQ(CutsOf(2), c.after) << c.what;
    }
}

TEST_F(SupportContinuity, ThroughGroupsEvenTheBarsAndTheNeighbourTakesThem) {
    struct Case {
        const char* what;
        BarSet start, end;
        Cuts cuts;
        BarSet startAfter, endAfter;
        // The neighbour on the support that changed: element 1 (its end set) or 3 (its start
        // set), its bars (in its own first layer of 5) and its cut-off of the group.
        int neighbour;
        BarSet neighbourSet;
        int neighbourCut;
    };
    const Case cases[] = {
        // 5 x 20 (groups 2, 2, 1) against 6 x 20 (2, 2, 2): the start has less area and takes
        // the bar; 6 bars in its first layer of 5 put one in the second layer (M 4).
        {"group 3, same diameter",
         {5, 5, 5, 3},
         {6, 6, 5, 3},
         {0, 2300, 0, 0, 2000, 0},
         {6, 5, 5, 4},
         {6, 6, 5, 3},
         1,
         {6, 5, 5, 4},
         2210},
        // The end's third group is 18 mm, its second diameter: the start gains one 18 mm bar.
        {"group 3, second diameter",
         {5, 5, 5, 3},
         {6, 6, 5, 2},
         {0, 2300, 0, 0, 2000, 0},
         {6, 5, 5, 3},
         {6, 6, 5, 2},
         1,
         {6, 5, 5, 3},
         2210},
        // 4 x 20 + 1 x 18 takes 22 mm main bars from 6 x 22: 5 of 22, the second bars go
        // (1 - 5 + 1 < 0); 22 mm bars extend 2280.
        {"group 3, main diameter changes",
         {5, 5, 5, 2},
         {6, 6, 4, 3},
         {0, 2300, 0, 0, 2000, 0},
         {5, 5, 4, 3},
         {6, 6, 4, 3},
         1,
         {5, 5, 4, 3},
         2280},
        // 4 x 22 + 2 x 20 (21.488 cm²) over 4 x 20 + 3 x 18 (20.203): the end takes it, its
        // second diameter becomes 20 and its main count 4 - 4 + 1 is held at 2: 6 x 20 would
        // hold 18.852, less than the end had, so the end takes the start's set as it stands.
        // The neighbour's first layer of 5 holds the same 4 x 22 + 2 x 20 in groups 2, 2, 1, 1.
        {"group 3 at the end, 6 x 20 would lose area",
         {6, 6, 4, 2},
         {7, 7, 5, 2},
         {0, 2000, 0, 0, 2300, 0},
         {6, 6, 4, 2},
         {6, 6, 4, 2},
         3,
         {6, 5, 4, 2},
         2280},
        // 2 x 25 + 2 x 22 (17.420) under 5 x 22 (19.005): the start takes the end's 22 mm group-3
        // bar as a main bar: 3 of 22, its second bars 2 - 3 + 1 = 0, 3 x 22 = 11.403, a bar
        // fewer. It takes the end's 5 x 22 with its first layer of 5 instead. 25 mm bars
        // extend 1000 + 1.2 · 732 + 500 -> 2380, past the 2210 of element 1.
        {"group 3 at the start, 3 x 22 would lose area",
         {4, 4, 3, 1},
         {5, 5, 4, 3},
         {0, 2500, 0, 0, 2000, 0},
         {5, 5, 4, 3},
         {5, 5, 4, 3},
         1,
         {5, 5, 4, 3},
         2380},
        // Groups 2, 2, 1 + 2 against 2, 2, 1 + 3, group 3 through already: group 4 goes
        // through, the start takes the bar (8 x 20, M 4).
        {"group 4",
         {7, 5, 5, 4},
         {8, 5, 5, 4},
         {0, 3000, 2300, 0, 3000, 2000},
         {8, 5, 5, 4},
         {8, 5, 5, 4},
         1,
         {8, 5, 5, 4},
         2210},
        {"group 4 at the end",
         {8, 5, 5, 4},
         {7, 5, 5, 4},
         {0, 3000, 2000, 0, 3000, 2300},
         {8, 5, 5, 4},
         {8, 5, 5, 4},
         3,
         {8, 5, 5, 4},
         2210},
        // 2 x 25 + 3 x 22 in groups 2, 2, 0 + 1 (21.221 cm²) under 6 x 22 in 2, 2, 0 + 2
        // (22.806): the start takes the end's 22 mm second-layer bar as a main bar, 3 of 22 and
        // 3 - 3 + 1 = 1 more of 22, which four groups in a first layer of 4 hold as 4 x 22
        // (15.204). It takes the end's 6 x 22 instead; the neighbour holds them as 2, 2, 1 + 1.
        {"group 4, 4 x 22 would lose area",
         {5, 4, 3, 1},
         {6, 4, 4, 4},
         {0, 3000, 2500, 0, 3000, 2000},
         {6, 4, 4, 4},
         {6, 4, 4, 4},
         1,
         {6, 5, 4, 4},
         2380},
        // 4 x 22 + 3 x 20 in groups 2, 2, 2 + 1 (24.630 cm²) over 6 x 20 + 2 x 18 in 2, 2, 2 + 2
        // (23.942): the end takes the start's 20 mm second-layer bar, 3 of 20 in place of 18,
        // its main count 6 - 3 + 1 = 4: 7 x 20 (21.994). It takes the start's set instead; the
        // neighbour holds 4 x 22 + 3 x 20 as 2, 2, 1 + 2.
        {"group 4 at the end, 7 x 20 would lose area",
         {7, 6, 4, 2},
         {8, 6, 5, 3},
         {0, 3000, 2000, 0, 3000, 2500},
         {7, 6, 4, 2},
         {7, 6, 4, 2},
         3,
         {7, 5, 4, 2},
         2280},
    };
    for (const Case& c : cases) {
        SetUp();
        design::SetSupportSet(2, 1, c.start);
        design::SetSupportSet(2, 2, c.end);
        SetCuts(2, c.cuts);
        // The following element's group 4 start cut-off is within 5 mm of the extension.
        At(CFBGJ.LCUT, 3, 3) = 2214;
        LPFDD();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(design::SupportSet(2, 1), c.startAfter);
        EXPECT_EQ(design::SupportSet(2, 2), c.endAfter);
        const int group = c.cuts[2] != 0 ? 4 : 3;
        const BarSet untouched{5, 5, 5, 3};
        if (c.neighbour == 1) {
            EXPECT_EQ(design::SupportSet(1, 2), c.neighbourSet);
            EXPECT_EQ(At(CFBGJ.LCUT, 1, group + 2), c.neighbourCut);
            EXPECT_EQ(design::SupportSet(3, 1), untouched);
        } else {
            EXPECT_EQ(design::SupportSet(3, 1), c.neighbourSet);
            EXPECT_EQ(At(CFBGJ.LCUT, 3, group - 1), c.neighbourCut);
            EXPECT_EQ(design::SupportSet(1, 2), untouched);
        }
    }
}

TEST_F(SupportContinuity, NeighbourKeepsItsBarsWhenItsGroupReachesOnItsOwn) {
    struct Case {
        const char* what;
        int group;
        int qStartCut;
        bool takes;
    };
    const Case cases[] = {
        {"group 3 within 10 mm", 3, 2219, true},
        {"group 3 at 10 mm", 3, 2220, false},
        {"group 4 within 5 mm", 4, 2214, true},
        {"group 4 at 5 mm", 4, 2215, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.group == 3) {
            design::SetSupportSet(2, 1, {6, 6, 5, 3});
            design::SetSupportSet(2, 2, {5, 5, 5, 3});
            SetCuts(2, {0, 2000, 0, 0, 2300, 0});
            At(CFBGJ.LCUT, 3, 2) = c.qStartCut;
        } else {
            design::SetSupportSet(2, 1, {8, 5, 5, 4});
            design::SetSupportSet(2, 2, {7, 5, 5, 4});
            SetCuts(2, {0, 3000, 2000, 0, 3000, 2300});
            At(CFBGJ.LCUT, 3, 3) = c.qStartCut;
        }
        LPFDD();
        SCOPED_TRACE(c.what);
        const BarSet taken = c.group == 3 ? BarSet{6, 5, 5, 4} : BarSet{8, 5, 5, 4};
        EXPECT_EQ(design::SupportSet(2, 2), taken);
        EXPECT_EQ(design::SupportSet(3, 1) == taken, c.takes);
    }
}

// Where the shear exceeds Vc a support bar reaches at least 1.2 la + h0 past its cut-off point.
// BEUJ drops h0 at an end whose design shear is negative, as every far end's is, however large;
// the extension of the continuity run must cover it. One 6000 mm element, 500 × 1000 (h0 940),
// C30, class 2, 8 × 25 at both ends (one-layer areas 38 at the supports), shears +800 and -800
// kN, both beyond Vc = 0.7 · 1.4329 · 500 · 940 = 471 kN; la 732, so the bound is 878.4 + 940 =
// 1818.4. The far end's walk cuts group 4 at 20 · 25 + 750 = 1250 (1.2 la = 878 without h0).
// The extension X = h + 1.2 la + web / 2 = 1000 + 878.4 + 500 -> 2380.
class SupportExtension : public BarDesignTest {};

TEST_F(SupportExtension, AtLeastAnchorageAndEffectiveDepthWhereTheShearExceedsVc) {
    struct Case {
        const char* what;
        float stations[9];
        std::array<int, 6> design; // LCUT after BEUJ
        std::array<int, 6> final;  // after the continuity run
    };
    const Case cases[] = {
        // Stations 2 and 3 ask 22 (6 bars) and nothing: the start cuts group 4 at LD = 1818 ->
        // 1850 and group 3 at 20 · 25 + 1500 = 2000, the far end groups 4 and 3 at 1250 and
        // 2000; all snap onto the extension.
        {"snapped onto the extension",
         {38, 22, -1, -5, -10, -5, -1, 22, 38},
         {3000, 2000, 1850, 3000, 2000, 1250},
         {3000, 2380, 2380, 3000, 2380, 2380}},
        // Stations ask 22, 14 and 8 (T 2250): the start's group 4 at 1818 is raised to 1.2 la +
        // 1.7 h0 = 2476 -> 2500, group 3 at 20 · 25 + 1500 -> 2476 -> 2500; the far end cuts at
        // 1250 and 2000. The start's cut-offs pass the extension: groups 3 and 4 run through.
        {"run through",
         {38, 22, 14, 8, -10, 8, 14, 22, 38},
         {3000, 2500, 2500, 3000, 2000, 1250},
         {3000, 3000, 3000, 3000, 3000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Section(1, 500, 1000);
        Element(1, 1, 6000);
        Line(1, {1});
        for (int j = 1; j <= 9; ++j) {
            design::Ag(1, 2 + j) = c.stations[j - 1];
            design::Ag(1, 13 + j) = c.stations[j - 1];
        }
        At(CFBDESIGN.VEND, 1, 1) = 800.0f;
        At(CFBDESIGN.VEND, 1, 2) = -800.0f;
        BEUJ();
        Cuts cuts{};
        for (int i = 0; i < 6; ++i)
            cuts[static_cast<std::size_t>(i)] = At(CFBGJ.LCUT, 1, i + 1);
        EXPECT_EQ(cuts, c.design);
        LPFDD();
        for (int i = 0; i < 6; ++i)
            cuts[static_cast<std::size_t>(i)] = At(CFBGJ.LCUT, 1, i + 1);
        EXPECT_EQ(cuts, c.final);
        const float la = static_cast<float>(design::MainBarAnchorage(30, 25, 2));
        for (int i = 0; i < 6; ++i) {
            const int cut = cuts[static_cast<std::size_t>(i)];
            if (cut != 0) {
                EXPECT_GE(static_cast<float>(cut), 1.2f * la + 940.0f) << i + 1;
            }
        }
    }
}

TEST_F(SupportContinuity, ElementsLeftAlone) {
    // Line 2: a free cantilever start (4) before a free cantilever end (5), which is treated; a
    // stale extension of 4 from an earlier run must not reach element 5, whose start snaps to its
    // own 2210.
    for (int e : {4, 5}) {
        Element(e, -1, 6000);
        design::SetSupportSet(e, 1, {5, 5, 5, 3});
        design::SetSupportSet(e, 2, {5, 5, 5, 3});
    }
    Line(2, {4, 5});
    // Line 3: an element of another kind.
    Element(6, 1, 6000);
    design::Elkind(6) = 3;
    Line(3, {6});
    const Cuts untouched{0, 2215, 0, 0, 2500, 0};
    for (int e : {4, 6})
        SetCuts(e, untouched);
    SetCuts(5, {0, 2215, 0, 0, 0, 0});
    design::Extend(4) = 5000;
    LPFDD();
    EXPECT_EQ(CutsOf(4), untouched);
    EXPECT_EQ(CutsOf(6), untouched);
    EXPECT_EQ(design::Extend(4), 0);
    EXPECT_EQ(design::Extend(6), 0);
    EXPECT_EQ(CutsOf(5), (Cuts{0, 2210, 0, 0, 0, 0}));
    EXPECT_EQ(design::Extend(5), 2210);
}

} // namespace
