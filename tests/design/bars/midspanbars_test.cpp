// Mid-span bars, stirrups, through-bar chains and the over-reinforcement warnings, against
// hand-worked examples.
#include "design/bars/midspanbars.h"

#include "barfixture.h"
#include "design/bars/barsets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using design::At;

class MidSpanBars : public BarDesignTest {
protected:
    // A column at the end node of each element, so that no through-bar chain forms.
    static void ColumnsAtEnds(int nb) {
        At(CFBDESIGN.NZ, 1, 7) = 500;
        for (int e = 1; e <= nb; ++e) {
            At(CFBSECGJ.NODESEG, e, 2) = e;
            At(CFBDESIGN.LZ, e, 1) = 1;
        }
    }
    static bool Has(const std::string& call, const char* text) {
        return call.find(text) != std::string::npos;
    }
};

TEST_F(MidSpanBars, RequiredAreaIsAtLeastTheMinimumRatio) {
    // 400 × 800, C30 (ft 1.4329): the minimum is max(0.2 %, 45 ft / fy %) of b·h, also when the
    // analysis asks for less. Class 3 (fy 360): 45 · 1.4329 / 360 = 0.179 %, so 0.2 % gives
    // 6.4 cm²; class 2 (fy 300): 0.2149 % gives 6.878 cm².
    Section(1, 400, 800);
    Element(1, 1, 6000);
    struct Case {
        int barClass;
        float station, skdl, area;
    };
    for (const Case& c :
         {Case{3, 5, 1, 6.4f}, Case{3, -5, 1, 6.4f}, Case{3, -10, 1, 10}, Case{3, -10, 1.2f, 12},
          Case{3, 0, 1.5f, 9.6f}, Case{2, -5, 1, 6.878f}, Case{2, -7, 1, 7}}) {
        CFBCTRL.IG0_ = c.barClass;
        Stations(1, {c.station, c.station / 2, 0, 0, 0, 0, 0, 0, 0});
        CFBCTRL.SKDL_ = c.skdl;
        EXPECT_NEAR(design::RequiredMidSpanArea(1), c.area, 0.001f)
            << c.barClass << " " << c.station << " " << c.skdl;
    }
}

TEST_F(MidSpanBars, WarningsAboveTheLimits) {
    Section(1, 200, 500);
    Element(1, 1, 6000);
    struct Case {
        float mid, stirrup;
        const char* kind; // nullptr: no warning
    };
    const Case cases[] = {
        {-900.0f, 9000.0f, nullptr},
        {-900.01f, 0.0f, ",梁筋"},
        {-10.0f, 9000.5f, ",箍筋"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        std::fill(std::begin(CFBCTRL.NWARN), std::end(CFBCTRL.NWARN), 0);
        Stations(1, {c.mid, 0, 0, 0, 0, 0, 0, 0, 0});
        design::Ag(1, 2) = c.stirrup;
        design::RequiredMidSpanArea(1);
        if (c.kind == nullptr) {
            EXPECT_TRUE(Messages().empty()) << c.mid;
            continue;
        }
        ASSERT_EQ(Messages().size(), 1u) << c.mid;
        EXPECT_TRUE(Has(Messages()[0], "警告信息")) << Messages()[0];
        EXPECT_TRUE(Has(Messages()[0], c.kind)) << Messages()[0];
        EXPECT_TRUE(Has(Messages()[0], "超筋!")) << Messages()[0];
    }
}

TEST_F(MidSpanBars, FirstWarningOfAKindWaitsLaterOnesGoToThePrompt) {
    CHAOJIN(3);
    CHAOJIN(3);
    CHAOJIN(2);
    EXPECT_EQ(Messages().size(), 2u);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(Has(Prompts()[0], ",支座"));
    EXPECT_EQ(CFBCTRL.NWARN[2], 2);
    // The driver clears the counters: a message again.
    std::fill(std::begin(CFBCTRL.NWARN), std::end(CFBCTRL.NWARN), 0);
    CHAOJIN(3);
    EXPECT_EQ(Messages().size(), 3u);
    // Silent at start-up, and for kinds outside 1..6.
    log_.Clear();
    CFBCTRL.IDESMODE = 13;
    CHAOJIN(3);
    CFBCTRL.IDESMODE = 12;
    CHAOJIN(0);
    CHAOJIN(7);
    EXPECT_TRUE(log_.Calls().empty());
}

TEST(StirrupDiameter, ForAnAreaAndAWeb) {
    struct Case {
        float A;
        int imax;
        float B;
        int d;
    };
    const Case cases[] = {
        {1.131f, 12, 349, 12},        // two legs: 1.131 per leg, 12 mm exactly
        {1.132f, 12, 349, 14},        // just above: 14 mm
        {2.0f * 1.131f, 12, 350, 12}, // four legs from 350 mm
        {3.0f, 12, 800, 14},          // four legs: 1.5 per leg
        {3.0f, 12, 801, 12},          // six legs above 800 mm: 1.0 per leg
        {1.2f, 12, 500, 10},          // 0.6 per leg
        {100.0f, 12, 300, 32},        // above the largest bar
        {0.1f, 12, 300, 6},           // below the smallest bar: 6 mm (AREA(13) is 0)
        {0.0f, 13, 300, 0},           // nothing at all: index 13, no bar
        {0.0f, 12, 300, 6},           // held at index 12
        {1.0f, 5, 300, 20},           // 12 mm by area, held at index 5: 20 mm
    };
    for (const Case& c : cases) {
        int d = -1;
        GUD(c.A, c.imax, d, c.B);
        EXPECT_EQ(d, c.d) << c.A << " " << c.imax << " " << c.B;
    }
}

class Stirrups : public MidSpanBars {
protected:
    void SetUp() override {
        MidSpanBars::SetUp();
        CFBCTRL.LGJJJ_ = 200;
        CFBCTRL.JWQ_ = 1;
        design::SetMidSet(1, {4, 4, 3, 2}); // group 2: two 25 mm bars, 9.8125 cm²
        design::Ag(1, 1) = 3.0f;
        design::Ag(1, 2) = 2.0f;
    }
};

TEST_F(Stirrups, BentUpBarsReduceTheStirrupArea) {
    // C30, ft 1.433; fyb 3000, fyv 2100 (kgf/cm²).
    struct Case {
        const char* what;
        float gl, h, b, v1, v2;
        int jwq;
        float asv;
    };
    const Case cases[] = {
        // Vsb = 200 · 3000 · 0.8 · 9.8125 · 0.866 / 10 = 407886, h0 95: Asv = (95 · 1.25 · 2100
        // · 3 - 407886) / (1.25 · 2100 · 95) = 1.364; x = 6000 · 900 / 1600 = 3375, q = (900 -
        // 0.7 · 1.433 · 500 · 950 / 1000) / 900 = 0.471, x 1589, p 0.370, A0 1.111 < 1.364.
        {"worked example", 6000, 1000, 500, 900, 700, 1, 1.364f},
        // L / h exactly 4, h 800 bends at 0.866; no shear, no refinement: h0 75,
        // (75 · 1.25 · 2100 · 3 - 407886) / 196875 = 0.9282.
        {"L/h 4.0, h 800", 3200, 800, 500, 0, 0, 1, 0.9282f},
        // h 799 bends at 0.707: Vsb 332997, h0 74.9: (196612.5 · 3 - 332997) / 196612.5 = 1.3063.
        {"h 799", 3200, 799, 500, 0, 0, 1, 1.3063f},
        {"L/h below 4", 3199, 800, 500, 0, 0, 1, 3.0f},
        {"no bent-up bars", 6000, 1000, 500, 900, 700, 0, 3.0f},
        // The refinement raises Asv to A0: V 900 / 100: x = 6000 · 900 / 1000 = 5400, q 0.471,
        // x 2543, p = 1543 / 2543 = 0.6068, A0 = 1.820 > 1.364.
        {"refinement raises", 6000, 1000, 500, 900, 100, 1, 1.820f},
    };
    for (const Case& c : cases) {
        Section(1, c.b, c.h);
        Element(1, 1, c.gl);
        CFBCTRL.JWQ_ = c.jwq;
        At(CFBDESIGN.VEND, 1, 1) = c.v1;
        At(CFBDESIGN.VEND, 1, 2) = c.v2;
        EXPECT_NEAR(design::StirrupArea(1, 1.4328908f), c.asv, 0.002f) << c.what;
    }
}

TEST_F(Stirrups, DiameterFloorsAndNeighbours) {
    // Four elements on one line, columns at every end; mid-span areas small.
    Section(1, 500, 1000);
    Section(2, 500, 1300);
    ColumnsAtEnds(4);
    CFBCTRL.JWQ_ = 0;
    struct Case {
        int e, J;
        float ag1, ag2;
        int stird;
    };
    // e1: Asv 2.4 in a 500 mm web: 0.6 per leg -> 10 mm. e2: the worked example's 1.364 with
    // bent-up bars off gives 3.0 -> 0.75 per leg -> 10 mm; e3: tiny area -> 6 mm raised to 8;
    // e4: h 1300 -> at least 10.
    const Case cases[] = {{1, 1, 2.4f, 2.0f, 10},
                          {2, 1, 3.0f, 1.0f, 10},
                          {3, 1, 0.2f, 0.1f, 8},
                          {4, 2, 0.2f, 0.1f, 10}};
    for (const Case& c : cases) {
        Element(c.e, c.J, 6000);
        design::Ag(c.e, 1) = c.ag1;
        design::Ag(c.e, 2) = c.ag2;
    }
    Line(1, {1, 2, 3, 4});
    BELJ();
    for (const Case& c : cases)
        EXPECT_EQ(At(CFBGJ.STIRD, c.e), c.stird) << c.e;
}

TEST_F(Stirrups, EveryRunDesignsEachElementFromItsOwnShear) {
    Section(1, 500, 1000);
    CFBCTRL.JWQ_ = 0;
    ColumnsAtEnds(4);
    Element(1, -1, 2000); // cantilever: designed from its own shear like any element
    Element(2, 1, 6000);
    Element(3, 0, 6000); // section 0: no section to design with, takes a neighbour's
    Element(4, 1, 6000);
    // 500 mm web, four legs: 4.0 cm² gives 1.0 per leg -> 12 mm; 2.4 gives 0.6 -> 10 mm; 0.2
    // gives 0.05 -> 6 mm, raised to 8.
    design::Ag(1, 1) = 4.0f;
    design::Ag(2, 1) = 2.4f;
    design::Ag(4, 1) = 0.2f;
    Line(1, {1, 2, 3, 4});
    BELJ();
    EXPECT_EQ(At(CFBGJ.STIRD, 1), 12);
    EXPECT_EQ(At(CFBGJ.STIRD, 2), 10);
    EXPECT_EQ(At(CFBGJ.STIRD, 3), 8); // the following element wins
    // A later run on other results keeps nothing of this one: a heavier cantilever gets larger
    // stirrups, a lighter one smaller.
    const struct {
        float cantilever;
        int stird;
    } runs[] = {{9.0f, 18}, {0.2f, 8}};
    for (const auto& r : runs) {
        design::Ag(1, 1) = r.cantilever;
        BELJ();
        EXPECT_EQ(At(CFBGJ.STIRD, 1), r.stird) << r.cantilever;
    }
}

TEST_F(MidSpanBars, OneChoicePerBeamWithinTheMergeCoefficient) {
    // 200 × 500 (minimum 0.2 cm²). Largest 8 cm²: XUANGJ(8, 8, 200) gives two 25 mm bars. 6 cm²
    // ((8 - 6) / 8 = 0.25) gets its own: two 20 mm; 6.5 takes the beam's set.
    Section(1, 200, 500);
    ColumnsAtEnds(3);
    struct Case {
        float gbxsl, a1, a2, a3;
        int d1, d2, d3;
    };
    const Case cases[] = {
        {0.25f, 8, 6, 6.5f, 25, 20, 25},
        // The stored 0.2 lies above 0.2: a ratio of exactly 0.2 ((10 - 8) / 10) takes the
        // beam's set: XUANGJ(10, 10, 200) gives a second layer, 18 mm bars; its own choice for
        // 8 cm² would be two 25 mm bars.
        {0.2f, 10, 8, 10, 18, 18, 18},
    };
    for (const Case& c : cases) {
        CFBCTRL.GBXSL_ = c.gbxsl;
        const float areas[3] = {c.a1, c.a2, c.a3};
        for (int e = 1; e <= 3; ++e) {
            Element(e, 1, 6000);
            Stations(e, {0, 0, 0, 0, -areas[e - 1], 0, 0, 0, 0});
        }
        Line(1, {1, 2, 3});
        BELJ();
        EXPECT_EQ(DIA(At(CFBGJ.IMID, 1)), c.d1) << c.gbxsl;
        EXPECT_EQ(DIA(At(CFBGJ.IMID, 2)), c.d2) << c.gbxsl;
        EXPECT_EQ(DIA(At(CFBGJ.IMID, 3)), c.d3) << c.gbxsl;
        EXPECT_EQ(At(CFBGJ.TOPTHRU, 2), 0);
    }
}

TEST_F(MidSpanBars, WidthsNotCheckedWithoutMoments) {
    Section(1, 400, 800);
    Element(1, 1, 6000);
    Line(1, {1});
    ColumnsAtEnds(1);
    CFBSECGJ.WLIM = 0.3f;
    BELJ();
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(Has(Prompts()[0], "未验算裂缝宽度")) << Prompts()[0];
    // With a moment the widths are checked: no such line.
    log_.Clear();
    At(CFBSPAN.MEND, 1, 2) = -100;
    BELJ();
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(MidSpanBars, MidSpanLoopStopsAndNamesTheElement) {
    Section(1, 400, 800);
    Element(7, 1, 6000);
    Line(1, {7});
    ColumnsAtEnds(7);
    CFBSECGJ.WLIM = 0.06f;
    At(CFBSPAN.MEND, 7, 2) = -1.0e6f;
    BELJ();
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(Has(Prompts()[0], "单元7")) << Prompts()[0];
}

class ThroughBars : public MidSpanBars {
protected:
    // n elements on line 1, no columns, each of its own section of height h[e], one 4-bar set
    // of diameter index I[e] at mid-span.
    void Beam(int n) {
        for (int e = 1; e <= n; ++e) {
            Section(e, 400, 800);
            Element(e, e, 6000);
            design::SetMidSet(e, {4, 4, 8, 4}); // four 14 mm bars
        }
        std::vector<int> FL(static_cast<std::size_t>(n), 1);
        fl_ = FL;
        std::vector<int> list;
        for (int e = 1; e <= n; ++e)
            list.push_back(e);
        design::Beamseg(1, 0) = n;
        for (int e = 1; e <= n; ++e) {
            design::Beamseg(1, e) = e;
            design::Prevseg(e) = e - 1;
            design::Nextseg(e) = e < n ? e + 1 : 0;
        }
    }
    std::vector<int> fl_;
};

TEST_F(ThroughBars, ChainsJoinWithinThirtyMillimetres) {
    Beam(4);
    Section(2, 400, 830);               // 30 mm: joins
    Section(3, 400, 831);               // 31 mm: stops
    design::SetMidSet(2, {4, 4, 3, 4}); // four 25 mm bars: the chain's best
    LTONGGJ(1, fl_.data());
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 1)), 25);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 2)), 25);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 3)), 14);
    EXPECT_EQ(At(CFBGJ.TOPTHRU, 1), 1);
    EXPECT_EQ(At(CFBGJ.TOPTHRU, 2), 1);
    EXPECT_EQ(At(CFBGJ.TOPTHRU, 3), 0);
    // An unflagged element neither starts nor joins a chain.
    Beam(3);
    design::SetMidSet(3, {4, 4, 3, 4});
    fl_[1] = 0;
    LTONGGJ(1, fl_.data());
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 1)), 14);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 2)), 14);
}

TEST_F(ThroughBars, LongChainsCloseAtForty) {
    Beam(45);
    design::SetMidSet(45, {4, 4, 3, 4}); // the best set lies past the fortieth element
    LTONGGJ(1, fl_.data());
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 1)), 14);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 40)), 14);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 41)), 25);
    EXPECT_EQ(DIA(At(CFBGJ.IMID, 44)), 25);
}

TEST_F(ThroughBars, ARingOfElementsEnds) {
    Beam(3);
    design::Nextseg(3) = 1;
    design::Prevseg(1) = 3;
    design::SetMidSet(3, {4, 4, 3, 4});
    LTONGGJ(1, fl_.data());
    for (int e = 1; e <= 3; ++e)
        EXPECT_EQ(DIA(At(CFBGJ.IMID, e)), 25) << e;
}

TEST_F(ThroughBars, SupportModeSharesTheLargestSupportSet) {
    Beam(2);
    design::SetSupportSet(1, 1, {3, 3, 7, 1});
    design::SetSupportSet(1, 2, {3, 3, 7, 1});
    design::SetSupportSet(2, 1, {4, 5, 3, 2}); // the largest: 25 mm, five in the first layer
    design::SetSupportSet(2, 2, {2, 2, 9, 1});
    std::vector<int> none(2, 0);
    LTONGGJ(2, none.data());
    for (int e = 1; e <= 2; ++e)
        for (int s = 1; s <= 2; ++s) {
            const design::BarSet set = design::SupportSet(e, s);
            EXPECT_EQ(set.I, 3) << e << " " << s;
            EXPECT_EQ(set.M, 2);
            EXPECT_EQ(set.W, 5);
            EXPECT_EQ(set.N, 5); // raised to the first-layer count
        }
}

} // namespace
