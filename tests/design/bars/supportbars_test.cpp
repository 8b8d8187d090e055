// Support bars: the support areas and their crack-width iteration, the choice per beam, the
// cut-off lengths, against hand-worked examples.
#include "design/bars/supportbars.h"

#include "barfixture.h"
#include "design/bars/barsets.h"
#include "design/bars/midspanbars.h"
#include "design/code/crackwidth.h"
#include "design/driver/driversteps.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using design::At;
using Lengths = std::array<int, 3>;

class SupportBars : public BarDesignTest {};

TEST_F(SupportBars, CutOffLengthsOfOneEnd) {
    // GL 8000 (L8 1000), h 1000 (h0 940), la 700: LD = 840 + 940 = 1780, the longer length
    // 840 + 1.7 · 940 = 2438; areas 25, 12, 3, -5 at the four stations from the end: T 3000.
    struct Case {
        const char* what;
        int s;
        int N, W;
        float V;
        bool areas;
        Lengths lcut;
    };
    const Case cases[] = {
        // Eight 25/22 bars (N2 4): station 1 needs 6 bars, group 4 at 1780 raised to 2438 ->
        // 2450; station 2 needs 4 = N2, group 3 at 20 · 25 + 2000 = 2500, the walk stops.
        {"worked example", 1, 8, 6, 500, true, {4000, 2500, 2450}},
        {"far end, stations mirrored", 2, 8, 6, 500, true, {4000, 2500, 2450}},
        // Negative shear drops h0: LD 840, group 4 at 20 · 25 + 1000 = 1500.
        {"negative shear", 1, 8, 6, -500, true, {4000, 2500, 1500}},
        // No areas: the first station needs groups 1, 2 (4 bars), group 3 cut at 1780 -> 1800,
        // group 4 with it; 12 bars send only group 2 to mid-span, 13 groups 2 and 3.
        {"12 bars", 1, 12, 6, 500, false, {4000, 1800, 1800}},
        {"13 bars", 1, 13, 6, 500, false, {4000, 4000, 1800}},
    };
    for (const Case& c : cases) {
        SetUp();
        Element(1, 1, 8000);
        design::SetSupportSet(1, c.s, {c.N, c.W, 3, 2});
        At(CFBDESIGN.VEND, 1, c.s) = c.V;
        if (c.areas) {
            const float areas[4] = {25, 12, 3, -5};
            for (int i = 0; i < 4; ++i)
                design::Ag(1, 2 + (c.s == 1 ? 2 + i : 8 - i)) = areas[i];
        }
        const design::CutOffValues v{8000.0f, 1000, 700, 940.0f, 100.0f};
        int L[5] = {-1, -1, -1, -1, -1};
        design::SupportCutOffs(1, c.s, v, L);
        SCOPED_TRACE(c.what);
        EXPECT_EQ((Lengths{L[2], L[3], L[4]}), c.lcut);
    }
}

TEST_F(SupportBars, ElementOfTheLongestLengthAResultsFileMayGiveCutsOffWithoutOverflow) {
    // 1.0e7 m, the readers' bound: an eighth of it does not fit four times into an int. The
    // lengths stay positive and no longer than half the element.
    Element(1, 1, 8000);
    design::SetSupportSet(1, 1, {8, 6, 3, 2});
    const float areas[4] = {25, 12, 3, -5};
    for (int i = 0; i < 4; ++i)
        design::Ag(1, 4 + i) = areas[i];
    const float gl = 1.0e10f;
    const design::CutOffValues v{gl, std::numeric_limits<int>::max(), 700, 940.0f, 100.0f};
    int L[5] = {};
    design::SupportCutOffs(1, 1, v, L);
    for (int g = 2; g <= 4; ++g) {
        EXPECT_GT(L[g], 0) << g;
        EXPECT_LE(static_cast<float>(L[g]), gl / 2.0f) << g;
    }
}

TEST_F(SupportBars, LongCutOffsRunToMidSpan) {
    // An element on no beam line keeps its lengths; those of group 2, and of any group whose
    // length reaches 0.45 · GL at either end, become GL / 2 where they are not 0.
    Element(1, 1, 8000);
    const int before[6] = {1000, 3600, 3500, 0, 100, 0};
    const int after[6] = {4000, 4000, 3500, 0, 4000, 0};
    for (int c = 1; c <= 6; ++c)
        At(CFBGJ.LCUT, 1, c) = before[c - 1];
    BEUJ();
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(At(CFBGJ.LCUT, 1, c), after[c - 1]) << c;
}

TEST_F(SupportBars, AnchorageIsNeverShorterThanForClassTwo) {
    // C30 (ft 1.4329), 25 mm, cover 50: class 2 0.14 · 300 / 1.4329 · 25 = 732, class 3
    // 0.14 · 360 / 1.4329 · 25 = 879, plain bars 0.16 · 210 / 1.4329 · 25 = 586.
    Element(1, 1, 6000);
    design::SetSupportSet(1, 1, {4, 4, 3, 1});
    for (auto [cls, la] : {std::pair{1, 732}, std::pair{2, 732}, std::pair{3, 879}}) {
        CFBCTRL.IG0_ = cls;
        EXPECT_EQ(design::SupportAnchorage(1), la) << cls;
    }
}

TEST(SupportAreas, RaisedByTheWidthRatio) {
    struct Case {
        float r, a, raised;
    };
    for (const Case& c : {Case{2.01f, 10, 13}, Case{2.0f, 10, 11.5f}, Case{1.51f, 10, 11.5f},
                          Case{1.5f, 10, 12}, Case{1.01f, 10, 12}}) {
        EXPECT_FLOAT_EQ(design::RaisedArea(c.r, c.a), c.raised) << c.r;
    }
}

TEST_F(SupportBars, SupportsCarryTheMinimumBars) {
    // A 600 × 1500 beam of C30 whose supports ask 15 cm² (a 200 kPa soil reaction): XUANGJ(15,
    // 15, 600) gives 6 × 18 = 15.27 cm², below the minimum. Class 3 (fy 360): 45 · 1.4329 / 360
    // = 0.179 %, so 0.2 % · 600 · 1500 = 18.0 cm² governs: 3.0 a bar, 6 × 20 = 18.85. Class 2
    // (fy 300): 0.2149 % gives 19.34 cm², 3.22 a bar: 2 × 22 + 4 × 20 = 20.17. An area above
    // the minimum is kept: 25 cm² gives 2 × 25 + 4 × 22 = 25.02 (4.17 a bar).
    struct Case {
        int barClass;
        float asked;
        design::BarSet set;
        float area;
    };
    const Case cases[] = {
        {3, 15.0f, {6, 6, 5, 3}, 18.85f},
        {2, 15.0f, {6, 6, 4, 1}, 20.17f},
        {3, 25.0f, {6, 6, 3, 1}, 25.02f},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.IG0_ = c.barClass;
        Section(1, 600, 1500);
        Element(1, 1, 7000);
        Line(1, {1});
        Stations(1, {c.asked, c.asked, c.asked, c.asked, -10, c.asked, c.asked, c.asked, c.asked});
        BEUJ();
        for (int s = 1; s <= 2; ++s) {
            const design::BarSet set = design::SupportSet(1, s);
            SCOPED_TRACE(testing::Message() << c.barClass << " " << c.asked << " end " << s);
            EXPECT_EQ(set.N, c.set.N);
            EXPECT_EQ(set.W, c.set.W);
            EXPECT_EQ(DIA(set.I), DIA(c.set.I));
            EXPECT_EQ(set.M, c.set.M);
            EXPECT_NEAR(design::SetArea(set), c.area, 0.01f);
        }
    }
}

// One element on beam line 1: 400 × 800, 6 m, one-layer areas at the stations.
class SupportIteration : public BarDesignTest {
protected:
    void SetUp() override {
        BarDesignTest::SetUp();
        Section(1, 400, 800);
        Element(1, 1, 6000);
        Line(1, {1});
        Stations(1, {10, 10, 10, 10, 0, 10, 10, 10, 10});
        At(CFBDESIGN.VEND, 1, 1) = 500;
        At(CFBDESIGN.VEND, 1, 2) = 500;
    }
};

TEST_F(SupportIteration, RunsOnlyForAllowedWidthsUpToOneMillimetre) {
    At(CFBSPAN.MEND, 1, 1) = 0; // no moment: width 0, one round
    for (auto [wlim, runs] : {std::pair{1.1f, false}, std::pair{0.05f, false},
                              std::pair{1.01f, false}, std::pair{1.0f, true}}) {
        CFBSECGJ.WLIM = wlim;
        BEUJ();
        EXPECT_EQ(At(CFBSECGJ.ASUP, 1, 1), runs ? 10.0f : 0.0f) << wlim;
        // Without the iteration the bars follow the station areas: XUANGJ(10, 10, 400) gives
        // four bars of 18/16 mm... whichever set, the same with and without.
        EXPECT_EQ(At(CFBGJ.NSUP, 1, 1), 4) << wlim;
    }
}

TEST_F(SupportIteration, RaisesUntilBothWidthsAreAllowed) {
    CFBSECGJ.WLIM = 0.2f;
    CFBCTRL.ZKDL_ = 1.1f;
    At(CFBSPAN.MEND, 1, 1) = 400;
    At(CFBSPAN.MEND, 1, 3) = 150;
    BEUJ();
    const float a1 = At(CFBSECGJ.ASUP, 1, 1);
    const float a3 = At(CFBSECGJ.ASUP, 1, 3);
    EXPECT_GT(a1, 11.0f); // raised from 10 · 1.1
    // The areas the loop ended with give allowed widths; the round before did not.
    design::SetSupportSet(1, 1, design::ChooseSet(a1, a1, 400));
    design::SetSupportSet(1, 2, design::ChooseSet(a3, a3, 400));
    float ws = 0, we = 0;
    CRACKGJUL(1, 1, ws, we);
    EXPECT_LE(ws, 0.2f);
    EXPECT_LE(we, 0.2f);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SupportIteration, AnEndWithoutAreaStartsAtTwo) {
    // Four 16 mm bars under 100 kN·m give about 0.19 mm.
    CFBSECGJ.WLIM = 0.1f;
    Stations(1, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    At(CFBSPAN.MEND, 1, 1) = 100;
    BEUJ();
    // The start end began at 0 and needed bars: 2.0 cm², then raised by the ratio rules.
    EXPECT_GE(At(CFBSECGJ.ASUP, 1, 1), 2.0f);
    EXPECT_EQ(At(CFBSECGJ.ASUP, 1, 3), 0.0f);
}

TEST_F(SupportIteration, EndlessLoopsStopAndNameTheElement) {
    CFBSECGJ.WLIM = 0.05f + 1e-3f;
    At(CFBSPAN.MEND, 1, 1) = 1.0e6f; // no bars keep this width
    BEUJ();
    EXPECT_GT(At(CFBSECGJ.ASUP, 1, 1), 990.0f);
    // The element named once; the support's over-reinforcement warning besides.
    ASSERT_EQ(Prompts().size(), 2u);
    EXPECT_NE(Prompts()[0].find("单元1"), std::string::npos) << Prompts()[0];
    EXPECT_EQ(Messages().size(), 1u);
    // A section no higher than the bar distance has no width: no loop, the element named.
    SetUp();
    Section(1, 400, 60);
    Element(1, 1, 6000);
    Line(1, {1});
    Stations(1, {10, 10, 10, 10, 0, 10, 10, 10, 10});
    CFBSECGJ.WLIM = 0.3f;
    At(CFBSPAN.MEND, 1, 1) = 100;
    log_.Clear();
    BEUJ();
    EXPECT_EQ(At(CFBSECGJ.ASUP, 1, 1), 10.0f);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find("单元1"), std::string::npos) << Prompts()[0];
}

// A cantilever of 3000 mm and a span of 6000 mm on beam line 1, 500 × 1000 (h0 940), C30, class
// 2; the linking has marked the cantilever by its neighbour's negative link. Its root asks 38 cm²
// (XUANGJ(38, 38, 500): 8 × 25 in a first layer of 6, groups 2, 2, 2, 2) and its stations fall to
// 0 at the free end. The root shear lies below Vc = 0.7 · 1.4329 · 500 · 940 = 471 kN (or is
// negative), so the cut-offs take 1.2 la = 1.2 · 732 = 878 mm with no h0: stations at 375, 750,
// 1125 mm from the root need 8, 6 and 4 bars, which cut group 4 at 20 · 25 + 750 = 1250 and
// group 3 at 20 · 25 + 1125 -> 1650 (taken to half the length, 1500, as it passes 0.45 · 3000),
// and the free end asks only the minimum, 0.2149 % · 500 · 1000 = 10.75 cm²: four bars. Over a
// cantilever nothing holds a bar that stops short of the free end: every group runs to it, the
// free end carries the root's eight bars, and the continuity run leaves it so.
TEST_F(SupportBars, OverACantileverEveryGroupRunsToTheFreeEnd) {
    struct Case {
        const char* what;
        int cantilever, span;
        int root; // the cantilever's end at its root
        float rootShear;
    };
    const Case cases[] = {
        {"free start, the root at its far end", 1, 2, 2, -800.0f},
        {"free end, the root at its start", 2, 1, 1, 400.0f},
    };
    const float falling[9] = {38, 30, 22, 14, 8, 4, 2, 0.5f, 0};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        Section(1, 500, 1000);
        Element(c.cantilever, -1, 3000);
        Element(c.span, 1, 6000);
        Line(1, {1, 2});
        if (c.cantilever == 1)
            design::Prevseg(2) = -1;
        else
            design::Nextseg(1) = -2;
        Stations(c.span, {38, 30, 22, 14, -10, 14, 22, 30, 38});
        for (int j = 1; j <= 9; ++j) {
            const float a = c.root == 1 ? falling[j - 1] : falling[9 - j];
            design::Ag(c.cantilever, 2 + j) = a;
            design::Ag(c.cantilever, 13 + j) = a;
        }
        At(CFBDESIGN.VEND, c.cantilever, c.root) = c.rootShear;
        BEUJ();
        LPFDD();
        for (int s = 1; s <= 2; ++s) {
            const design::BarSet set = design::SupportSet(c.cantilever, s);
            EXPECT_EQ(set.N, 8) << s;
            EXPECT_EQ(set.W, 6) << s;
            EXPECT_EQ(DIA(set.I), 25) << s;
            EXPECT_EQ(set.M, 4) << s;
        }
        // The neighbour holds the same bars on the root's support.
        EXPECT_EQ(design::SupportSet(c.span, 3 - c.root).N, 8);
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(At(CFBGJ.LCUT, c.cantilever, col), 1500) << col;
    }
}

// Two elements on beam line 1; the supports: 1 the start of e1, 2 between e1 and e2, and the
// far end of e2.
class SupportChoice : public BarDesignTest {
protected:
    void SetUp() override {
        BarDesignTest::SetUp();
        Section(1, 400, 800);
        Section(2, 600, 800);
        Element(1, 1, 6000);
        Element(2, 2, 6000);
        Line(1, {1, 2});
    }
};

TEST_F(SupportChoice, CountsCutByTheMergeCoefficient) {
    // Largest 24 cm² at support 1: XUANGJ(24, 24, 400) gives five 25 mm bars. Support 2 needs
    // 18 ((24 - 18) / 24 = 0.25): NOG keeps groups 1, 2 (9.81 + 9.81 > 18), four bars; the far
    // end needs 19.5 (ratio 0.1875): all five.
    CFBCTRL.GBXSL_ = 0.25f;
    Stations(1, {24, 24, 24, 24, 0, 18, 18, 18, 18});
    Stations(2, {0, 0, 0, 0, 0, 19.5f, 19.5f, 19.5f, 19.5f});
    BEUJ();
    struct Case {
        int e, s, N;
    };
    for (const Case& c : {Case{1, 1, 5}, Case{1, 2, 4}, Case{2, 1, 4}, Case{2, 2, 5}}) {
        const design::BarSet set = design::SupportSet(c.e, c.s);
        EXPECT_EQ(set.N, c.N) << c.e << " " << c.s;
        EXPECT_EQ(set.W, 5);
        EXPECT_EQ(DIA(set.I), 25);
        EXPECT_EQ(set.M, 3);
    }
}

TEST_F(SupportChoice, ATieKeepsTheEarlierSupport) {
    // 24 cm² at supports 1 (width 400) and 2 (width 600): the set for 400 mm, five bars in one
    // layer; 600 mm would give six.
    Stations(1, {24, 24, 24, 24, 0, 24, 24, 24, 24});
    BEUJ();
    EXPECT_EQ(design::SupportSet(2, 1).N, 5);
    EXPECT_EQ(design::SupportSet(2, 1).W, 5);
}

TEST_F(SupportChoice, RequiredAreaAtASupport) {
    // Support 2 takes the far stations of e1 and the near stations of e2, both with the two-layer
    // areas; a support that asks less takes the minimum bars of the sections meeting there (C30,
    // class 2: 45 · 1.4329 / 300 = 0.2149 % of b·h, 6.878 cm² for 400 × 800, 10.317 for
    // 600 × 800), all times ZKDL_.
    CFBCTRL.ZKDL_ = 1.2f;
    Stations(1, {0, 0, 0, 0, 0, 9, 12, 15, 18});
    Stations(2, {21, 6, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        int k, m;
        float r;
    };
    for (const Case& c : {Case{1, 2, 21 * 1.2f}, Case{1, 1, 6.878f * 1.2f}, Case{-1, 1, 18 * 1.2f},
                          Case{-1, 2, 10.317f * 1.2f}}) {
        float r = 0, s = 0;
        GMX(c.k, c.m, r, s);
        EXPECT_NEAR(r, c.r, 0.002f) << c.k << " " << c.m;
        EXPECT_NEAR(s, c.r, 0.002f) << c.k << " " << c.m;
    }
    // Nothing asked between the two: the larger section's minimum.
    Stations(1, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Stations(2, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    float r = 0, s = 0;
    GMX(1, 2, r, s);
    EXPECT_NEAR(r, 10.317f * 1.2f, 0.002f);
    // A section without size has no minimum: the 1 cm² floor, times ZKDL_.
    Section(1, 0, 0);
    GMX(1, 1, r, s);
    EXPECT_FLOAT_EQ(r, 1.2f);
    EXPECT_TRUE(Messages().empty());
    // Above 990 cm² the over-reinforcement warning, once per call.
    design::Ag(2, 3) = 990.5f;
    GMX(1, 2, r, s);
    EXPECT_EQ(Messages().size(), 1u);
    GMX(1, 2, r, s);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Prompts().size(), 1u);
}

} // namespace

namespace {

TEST_F(SupportChoice, ASupportTakesTheLargerMinimumWhicheverSideItStandsOn) {
    // Nothing asked at support 2: the minimum of the larger section, 600 × 800, on either side.
    // C30 (ft 1.4329), class 2 (fy 300): 45 · 1.4329 / 300 = 0.2149 % > 0.2 %; 0.2149 % · 600 ·
    // 800 = 1031.7 mm² = 10.317 cm², times ZKDL_ 1.2: 12.38 cm². The 400 × 800 side alone would
    // give 6.878 · 1.2 = 8.25.
    CFBCTRL.ZKDL_ = 1.2f;
    const struct {
        const char* what;
        int left, right;
    } cases[] = {{"larger on the right", 1, 2}, {"larger on the left", 2, 1}};
    for (const auto& c : cases) {
        Element(1, c.left, 6000);
        Element(2, c.right, 6000);
        float r = 0, s = 0;
        GMX(1, 2, r, s);
        EXPECT_NEAR(r, 12.38f, 0.005f) << c.what;
        EXPECT_NEAR(s, 12.38f, 0.005f) << c.what;
    }
}

TEST_F(SupportChoice, TheTensionFlangeCountsAtSupportsOnly) {
    // An inverted T: web 500 wide, 1200 high (900 + the flange's mean 300), a bottom flange
    // 2800 wide tapering from 200 to 400 mm. Class 3 (fy 360): 45 · 1.4329 / 360 = 0.179 %, so
    // ρmin = 0.2 %. At a support the flange is in tension: 0.2 % · [500 · 1200 + (2800 - 500) ·
    // 300] = 0.2 % · 1 290 000 = 2580 mm² = 25.80 cm². At mid-span the web alone: 0.2 % · 500 ·
    // 1200 = 12.00 cm².
    CFBCTRL.IG0_ = 3;
    Section(1, 500, 900);
    At(CFBSECGJ.BEEC, 1, 3) = 2800;
    At(CFBSECGJ.BEEC, 1, 4) = 200;
    At(CFBSECGJ.BEEC, 1, 5) = 400;
    Element(1, 1, 6000);
    Element(2, 1, 6000);
    float r = 0, s = 0;
    GMX(1, 1, r, s);
    EXPECT_NEAR(r, 25.80f, 0.005f);
    GMX(-1, 2, r, s);
    EXPECT_NEAR(r, 25.80f, 0.005f);
    EXPECT_NEAR(design::RequiredMidSpanArea(1), 12.00f, 0.005f);
    // A beam in a slab has its flange on top, compressed at the supports: the web alone.
    CSLABGJ.LDH_ = 1;
    GMX(1, 1, r, s);
    EXPECT_NEAR(r, 12.00f, 0.005f);
    CSLABGJ.LDH_ = 0;
    // Without a wider bottom the two minimums agree.
    At(CFBSECGJ.BEEC, 1, 3) = 500;
    GMX(1, 1, r, s);
    EXPECT_NEAR(r, 12.00f, 0.005f);
}

} // namespace

namespace {

// The per-line choice takes the governing support's bars (80 cm², 32 mm) and cuts their count
// where a support asks less: at support 1 (12 cm² from the stations, raised by its own iteration
// under 375 kN·m) it leaves four 32 mm bars, 32.17 cm². Their width on 10 mm stirrups (centre
// 40 + 10 + 16 = 66, h0 734; c_s = 40 + 10 = 50): sigma = 375e6 / (0.87 · 734 · 3217) = 182.54,
// rho 0.020106, psi = 1.1 - 0.65 · 2.01 / (0.020106 · 182.54) = 0.7440, w = 2.1 · 0.7440 ·
// 182.54 / 2e5 · (1.9 · 50 + 0.08 · 32 / 0.020106) = 1.4260e-3 · 222.33 = 0.3171 > 0.30. The
// design raises that set to the next sets of the bar table until the width is allowed.
TEST_F(SupportChoice, AWidthTheCountCutLeavesIsRaisedWithinTheAllowedWidth) {
    Section(2, 400, 800); // both 400 x 800
    CFBSECGJ.WLIM = 0.3f;
    CFBCTRL.GBXSL_ = 0.25f;
    Stations(1, {12, 12, 12, 12, 0, 80, 80, 80, 80});
    Stations(2, {80, 80, 80, 80, 0, 12, 12, 12, 12});
    At(CFBSPAN.MEND, 1, 1) = 375.0f;
    At(CFBGJ.STIRD, 1) = 10;
    At(CFBGJ.STIRD, 2) = 10;
    const design::BarSet four32{4, 5, 1, 4};
    design::SetSupportSet(1, 1, four32);
    float w = 0.0f, unused = 0.0f;
    CRACKGJUL(1, 1, w, unused);
    EXPECT_NEAR(w, 0.3171f, 0.0003f);
    BEUJ();
    const design::BarSet set = design::SupportSet(1, 1);
    EXPECT_GT(design::SetArea(set), design::SetArea(four32));
    CRACKGJUL(1, 1, w, unused);
    EXPECT_GT(w, 0.0f);
    EXPECT_LE(w, 0.3f);
}

// The same cut at an inner support, shared by the end of one element and the start of the next
// (three 400 × 800 elements on 10 mm stirrups, the support between elements 2 and 3 governing
// with 80 cm²): the support between 1 and 2 asks 12 cm² and keeps four 32 mm bars (w 0.3171 >
// 0.30 under 375 kN·m on either side, as above). Whichever side carries the moment, the raised
// set stands on both sides of that support, and the other ends keep their own sets.
TEST_F(SupportChoice, ARaisedInnerSupportHoldsTheSameSetOnBothSides) {
    struct Case {
        const char* what;
        int e, c; // the element and the MEND column (1 start, 3 far end) carrying the moment
    };
    for (const Case& c : {Case{"left element's end", 1, 3}, Case{"right element's start", 2, 1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Element(2, 1, 6000);
        Element(3, 1, 6000);
        Line(1, {1, 2, 3});
        CFBSECGJ.WLIM = 0.3f;
        CFBCTRL.GBXSL_ = 0.25f;
        Stations(1, {12, 12, 12, 12, 0, 12, 12, 12, 12});
        Stations(2, {12, 12, 12, 12, 0, 80, 80, 80, 80});
        Stations(3, {80, 80, 80, 80, 0, 12, 12, 12, 12});
        for (int e : {1, 2, 3})
            At(CFBGJ.STIRD, e) = 10;
        At(CFBSPAN.MEND, c.e, c.c) = 375.0f;
        BEUJ();
        const design::BarSet left = design::SupportSet(1, 2), right = design::SupportSet(2, 1);
        EXPECT_EQ(left, right);
        EXPECT_GT(design::SetArea(left), 32.17f);
        float w[3] = {};
        CRACKGJUL(c.e, 1, w[1], w[2]);
        const int s = c.c == 1 ? 1 : 2;
        EXPECT_GT(w[s], 0.0f);
        EXPECT_LE(w[s], 0.3f);
        // The governing support between 2 and 3 keeps the beam's choice on both of its sides.
        EXPECT_EQ(design::SupportSet(2, 2), design::SupportSet(3, 1));
        EXPECT_NE(design::SupportSet(2, 2), left);
    }
}

} // namespace
