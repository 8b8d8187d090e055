// Parts of the strip-footing detail at 1:20: the ground ring beams and the footing bars, the
// step chains of an outline, the outline data of a section, the concrete section with the rib's
// bars of a beam on elastic foundation, and the break-line symbol.
#include "detailtest.h"

#include "drawkit/dimrows.h"
#include "host/cfg.h"

#include <cmath>
#include <numeric>

namespace {

using cadhost::EntityKind;
using detailtest::DetailTest;
using detailtest::HasLine;

// ---- Ring beams and footing bars

class RingBeams : public DetailTest {
protected:
    // HUAQL for ring section 1 on a footing at -1.500 (-3.000 when cut at 1290, 0.000 at 1920),
    // the beam centred on the wall.
    void DrawRing(bool cut = false) {
        const int iql[2] = {1, 0};
        const float xq[2] = {0.0F, 0.0F};
        CDETAILDIMS = {40.0F, 100.0F, 40.0F};
        if (cut)
            HUAQL(-3000.0F, 20.0F, iql, -600.0F, 1290.0F, 1920.0F, xq);
        else
            HUAQL(-1500.0F, 20.0F, iql, -600.0F, 0.0F, 1500.0F, xq);
    }
    std::vector<float> DotXs(float y) {
        std::vector<float> xs;
        for (const auto& d : All(EntityKind::FILLED_CIRCLE))
            if (std::fabs(d.v[1] - y) < 0.01F)
                xs.push_back(d.v[0]);
        return xs;
    }
};

TEST_F(RingBeams, BeamUnderTheDampLevelWithItsBarsLabelAndMark) {
    SetRing(1, 240, 240, 204012, 6200, -0.060F);
    DrawRing();
    const auto outline = On(EntityKind::POLYLINE, "地圈梁剖面");
    ASSERT_EQ(outline.size(), 1U);
    EXPECT_EQ(outline[0].v,
              (std::vector<float>{-120, 1200, 120, 1200, 120, 1440, -120, 1440, -120, 1200}));
    // Two bars a face, 20 + 12 in from the outline.
    for (float y : {1232.0F, 1408.0F}) {
        const auto xs = DotXs(y);
        ASSERT_EQ(xs.size(), 2U) << y;
        EXPECT_NEAR(xs[0], -88.0F, 0.01F);
        EXPECT_NEAR(xs[1], 88.0F, 0.01F);
    }
    EXPECT_TRUE(All(EntityKind::HATCH_RECT).empty()); // no inner stirrup
    EXPECT_TRUE(HasText("地圈梁"));
    EXPECT_TRUE(HasText("240X240"));
    EXPECT_TRUE(HasText("-0.060"));
    // The mark's line at the beam's top, centred 5 paper mm right of it.
    EXPECT_TRUE(HasLine(All(EntityKind::LINE), 180, 1440, 260, 1440));
}

// The mark of the beam's top stands over its level with its text above, unless that text would
// stand on the drawn 0.000's line (1500 here, where the wall height's extension line runs too):
// a top 60 under it hangs its mark and text below the level, a top 1000 under it keeps them
// over it.
TEST_F(RingBeams, TheTopsMarkHangsBelowItsLevelJustUnderTheDrawnZero) {
    struct Case {
        float top;
        const char* text;
        float level;
        int vAlign;
        float textY; // 2.5 paper mm (50) off the level, under or over it
    } const cases[] = {{-0.060F, "-0.060", 1440.0F, 3, 1390.0F},
                       {-1.0F, "-1.000", 500.0F, 1, 550.0F}};
    for (const Case& c : cases) {
        Drawing().Clear();
        SetRing(1, 240, 240, 204012, 6200, c.top);
        DrawRing();
        bool found = false;
        for (const auto& t : All(EntityKind::TEXT)) {
            if (t.text != c.text)
                continue;
            found = true;
            EXPECT_EQ(t.i1, c.vAlign) << c.text;
            EXPECT_FLOAT_EQ(t.v[1], c.textY) << c.text;
        }
        EXPECT_TRUE(found) << c.text;
        // The short line through the mark's tip at the level either way.
        EXPECT_TRUE(HasLine(All(EntityKind::LINE), 180, c.level, 260, c.level)) << c.text;
    }
}

TEST_F(RingBeams, InnerStirrupEnclosesTheMiddleBars) {
    struct Case {
        int bars;
        float x1, x2; // the inner stirrup: around bars 3-4 of 6, or 2-3 of 4
    } const cases[] = {
        {12, -17.6F - 8.0F, 17.6F + 8.0F},
        {8, -176.0F / 6.0F - 8.0F, 176.0F / 6.0F + 8.0F},
    };
    for (const Case& c : cases) {
        Drawing().Clear();
        SetRing(1, 240, 240, 200000 + c.bars * 1000 + 12, 6200, -0.060F);
        DrawRing();
        EXPECT_EQ(DotXs(1232.0F).size(), static_cast<std::size_t>(c.bars / 2)) << c.bars;
        const auto inner = All(EntityKind::HATCH_RECT);
        ASSERT_EQ(inner.size(), 1U) << c.bars;
        EXPECT_NEAR(inner[0].v[0], c.x1, 0.01F) << c.bars;
        EXPECT_NEAR(inner[0].v[2], c.x2, 0.01F) << c.bars;
        EXPECT_FLOAT_EQ(inner[0].v[1], 1220.0F);
        EXPECT_FLOAT_EQ(inner[0].v[3], 1420.0F);
    }
}

TEST_F(RingBeams, BeamInTheCutOutZoneStandsOverTheBreak) {
    SetRing(1, 240, 240, 204012, 6200, -1.0F);
    DrawRing(true);
    const auto outline = On(EntityKind::POLYLINE, "地圈梁剖面");
    ASSERT_EQ(outline.size(), 1U);
    EXPECT_FLOAT_EQ(outline[0].v[5], 1290.0F + 0.6F * 240.0F);
}

TEST_F(RingBeams, SizesOfAThousandOrMoreAreWrittenInFull) {
    SetRing(1, 1200, 90, 204012, 6200, -0.060F);
    DrawRing();
    EXPECT_TRUE(HasText("1200X 90"));
}

TEST_F(RingBeams, FootingBarsReadTheirDiameterAndSpacing) {
    struct Case {
        float main, dist;
        const char *mainText, *distText;
        float dot1, dot2;
    } const cases[] = {
        {12.2F, 8.3F, "12@200", "8@300", 300.0F, 600.0F},
        {12.6F, 8.3F, "12@600", "8@300", 300.0F, 600.0F},
    };
    for (const Case& c : cases) {
        Drawing().Clear();
        DW2(0.0F, 1000.0F, 20.0F, c.main, c.dist);
        std::vector<std::string> callouts;
        for (const auto& t : All(EntityKind::TEXT))
            callouts.push_back(t.text.substr(1)); // after the grade symbol
        EXPECT_EQ(callouts, (std::vector<std::string>{c.distText, c.mainText})) << c.main;
        const auto xs = DotXs(32.0F);
        EXPECT_EQ(xs, (std::vector<float>{c.dot1, c.dot2})) << c.main;
        // The main bar with its two hooks.
        EXPECT_TRUE(HasLine(On(EntityKind::LINE, "基础钢筋线"), 0, 20, 1000, 20));
        // The main bars' callout on a leader run inwards from 4 paper mm inside the bar's end,
        // clear of the footing's dimensions outside it.
        const auto leaders = On(EntityKind::LINE, "基础标注钢筋");
        EXPECT_TRUE(HasLine(leaders, 920, 32 - 216, 620, 32 - 216)) << c.main;
        EXPECT_FLOAT_EQ(All(EntityKind::TEXT).back().v[0], 1000.0F - 11.5F * 20.0F);
    }
}

// ---- Step chains

class StepChains : public DetailTest {
protected:
    // A symmetric outline from the left steps (width, height), bottom first, under a 240 wall.
    static void Symmetric(const std::vector<std::array<float, 2>>& steps, std::vector<float>& x,
                          std::vector<float>& y) {
        float xl = -120.0F;
        for (const auto& s : steps)
            xl -= s[0];
        std::vector<float> lx{xl}, ly{0.0F};
        float cx = xl, cy = 0.0F;
        for (const auto& s : steps) {
            cy += s[1];
            lx.push_back(cx);
            ly.push_back(cy);
            cx += s[0];
            lx.push_back(cx);
            ly.push_back(cy);
        }
        x = lx;
        y = ly;
        for (std::size_t k = lx.size(); k-- > 0;) {
            x.push_back(-lx[k]);
            y.push_back(ly[k]);
        }
    }
    std::vector<std::string> ChainTexts(const std::vector<float>& x, const std::vector<float>& y) {
        Drawing().Clear();
        CDETAILDIMS = {40.0F, 100.0F, 40.0F};
        const int n = static_cast<int>(x.size());
        DIMPOLYSECTION(n, x.data(), y.data(), 20.0F);
        std::vector<std::string> out;
        for (const auto& d : All(EntityKind::DIMENSION))
            out.push_back(d.text);
        return out;
    }
};

TEST_F(StepChains, SymmetricFootGroupsItsStepsInTwoChains) {
    struct Case {
        const char* what;
        std::vector<std::array<float, 2>> steps;
        std::vector<std::string> texts; // top chain, side chain
    } const cases[] = {
        {"brick foot of 4 steps",
         {{60, 120}, {60, 60}, {60, 120}, {60, 60}},
         {"4x60", "2x(120+60)"}},
        {"a run and one more", {{60, 60}, {60, 60}, {60, 60}, {60, 120}}, {"4x60", "3x60+120"}},
        {"a pair three times",
         {{60, 60}, {60, 120}, {60, 60}, {60, 120}, {60, 60}, {60, 120}},
         {"6x60", "3x(60+120)"}},
        {"a pair twice, then one",
         {{60, 60}, {60, 120}, {60, 60}, {60, 120}, {60, 60}},
         {"5x60", "2x(60+120)+60"}},
        // A step narrower than 1 mm is left out of the top chain, its height stays.
        {"a step of 0.5", {{60, 120}, {0.5F, 60}, {60, 120}}, {"2x60", "120+60+120"}},
    };
    for (const auto& c : cases) {
        std::vector<float> x, y;
        Symmetric(c.steps, x, y);
        EXPECT_EQ(ChainTexts(x, y), c.texts) << c.what;
    }
}

TEST_F(StepChains, EccentricFootGetsChainsOnBothSidesAndLeavesTheDistances) {
    Section s;
    s.ec = 100;
    SetSection(1, s);
    float wa[16] = {};
    GETTJSECWA(1, wa);
    std::vector<float> x(plan::kDetailOutlinePoints), y(plan::kDetailOutlinePoints);
    int n = 0;
    TJBRICKSECTION(1, wa, x.data(), y.data(), n);
    ASSERT_GT(n, 30);
    x.resize(static_cast<std::size_t>(n));
    y.resize(static_cast<std::size_t>(n));
    // 7 steps left, 10 right; the right top chain lists the widths from the edge inwards.
    const auto texts = ChainTexts(x, y);
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0], "7x60");
    EXPECT_EQ(texts[1], "10x60");
    // The right side's chain inside the outline's right end (720), clear of the footing's
    // vertical dimensions outside it; the left side's outside its left end (-540).
    const auto dims = All(EntityKind::DIMENSION);
    EXPECT_LT(std::max(dims[3].v[0], dims[3].v[2]), 720.0F);
    EXPECT_LT(std::max(dims[2].v[0], dims[2].v[2]), -540.0F);
    EXPECT_EQ(CDETAILDIMS.d1, 40.0F);
    EXPECT_EQ(CDETAILDIMS.d2, 100.0F);
    EXPECT_EQ(CDETAILDIMS.d3, 40.0F);
}

// ---- Outline data

class OutlineData : public DetailTest {};

TEST_F(OutlineData, BrickFootingsTopAndLeftHalf) {
    SetSection(1, Section{});
    float wa[16] = {};
    GETTJSECWA(1, wa);
    std::vector<float> x(plan::kDetailOutlinePoints), y(plan::kDetailOutlinePoints);
    int n = 0;
    float xd = 0.0F, yt = 0.0F;
    COUNT_TJ_DATA(xd, n, x.data(), y.data(), wa, yt);
    ASSERT_EQ(n, 34);
    int tl = 0, tr = 0, il = 0;
    GETPOLYTOPNO(n, y.data(), tl, tr);
    GETPOLYLEFTNO(n, x.data(), il);
    EXPECT_EQ((std::array<int, 3>{tl, tr, il}), (std::array<int, 3>{16, 19, 17}));
    EXPECT_EQ(yt, 720.0F);
    EXPECT_EQ(xd, 600.0F);
}

TEST_F(OutlineData, WhereTheVerticalDimensionsStandByKind) {
    struct Case {
        const char* what;
        Section s;
        float xd, yt;
        int n;
    };
    Section cushion300;
    cushion300.kind = 2;
    cushion300.b = 1500;
    cushion300.h = 300;
    cushion300.zj = 1000; // ratio 1.0
    Section cushion150 = cushion300;
    cushion150.h = 150;
    Section rib;
    rib.kind = 4;
    rib.b = 2000;
    rib.h = 300;
    rib.h1 = 800;
    rib.b1 = 400;
    const Case cases[] = {
        {"cushion 300: the footing edge", cushion300, 750.0F, 840.0F, 26},
        {"cushion 150: the last step", cushion150, 780.0F, 1020.0F, 46},
        {"beam on elastic foundation: the rib top", rib, 1000.0F, 800.0F, -7},
    };
    for (const Case& c : cases) {
        SetSection(1, c.s);
        float wa[16] = {};
        GETTJSECWA(1, wa);
        // The caller's arrays, which kind 4 leaves as they were.
        std::vector<float> x(plan::kDetailOutlinePoints, 5.0F), y(plan::kDetailOutlinePoints, 6.0F);
        int n = -7;
        float xd = 0.0F, yt = 0.0F;
        COUNT_TJ_DATA(xd, n, x.data(), y.data(), wa, yt);
        EXPECT_EQ(n, c.n) << c.what;
        EXPECT_EQ(xd, c.xd) << c.what;
        EXPECT_EQ(yt, c.yt) << c.what;
        if (c.n < 0) {
            EXPECT_EQ(x[0], 5.0F);
            EXPECT_EQ(y[0], 6.0F);
        }
    }
}

TEST_F(OutlineData, SectionWithoutAStepCodeLeavesTheModel6060) {
    Section s;
    s.kind = 3;
    s.b = 1500;
    s.h = 300;
    s.b1 = 0; // element 8, the section's step code
    SetSection(1, s);
    float wa[16] = {};
    GETTJSECWA(1, wa);
    CZQDAT.brickStepCode = 12060.0F;
    std::vector<float> x(plan::kDetailOutlinePoints), y(plan::kDetailOutlinePoints);
    int n = 0;
    float xd = 0.0F, yt = 0.0F;
    COUNT_TJ_DATA(xd, n, x.data(), y.data(), wa, yt);
    EXPECT_EQ(CZQDAT.brickStepCode, 6060.0F);
}

TEST_F(OutlineData, TopAndLeftHalfAtTheirLimits) {
    struct Case {
        const char* what;
        std::vector<float> x, y;
        int tl, tr, il;
    } const cases[] = {
        {"never drops", {-2, -1, 1, 2}, {0, 10, 20, 30}, 4, 4, 2},
        {"level up to the top's end", {-2, -1, 1, 2}, {5, 5, 5, 0}, 1, 3, 2},
        {"nothing right of the axis", {-3, -2, -1}, {0, 1, 0}, 2, 2, 3},
        {"no points", {}, {}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.x.size());
        int tl = 0, tr = 0, il = -1;
        GETPOLYTOPNO(n, c.y.data(), tl, tr);
        GETPOLYLEFTNO(n, c.x.data(), il);
        EXPECT_EQ((std::array<int, 3>{tl, tr, il}), (std::array<int, 3>{c.tl, c.tr, c.il}))
            << c.what;
    }
}

// ---- Concrete sections and break lines

TEST_F(DetailTest, BreakLineRunsPastBothEndsWithAZigzagInTheMiddle) {
    float xp[6], yp[6];
    PDXIANPOLY(0.0F, 0.0F, 10.0F, 0.0F, xp, yp, 1.0F);
    const float wantX[6] = {-6, 4, 4.5F, 5.5F, 6, 16};
    const float wantY[6] = {0, 0, 2, -2, 0, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(xp[k], wantX[k], 1e-5) << k;
        EXPECT_NEAR(yp[k], wantY[k], 1e-5) << k;
    }
    cfgSetPen(5, 2, 3, 4, 9000);
    PDXIAN90(0.0F, 10.0F, 0.0F, 1.0F);
    const auto lines = All(EntityKind::POLYLINE);
    ASSERT_EQ(lines.size(), 1U);
    const float vertical[12] = {0, -6, 0, 4, -2, 4.5F, 2, 5.5F, 0, 6, 0, 16};
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(lines[0].v[k], vertical[k], 1e-5) << k;
    // Width 1 and colour 7 on the current layer and line type, and the pen back as it was.
    EXPECT_EQ(lines[0].pen.layer, 5);
    EXPECT_EQ(lines[0].pen.lineType, 2);
    EXPECT_EQ(lines[0].pen.width, 1);
    EXPECT_EQ(lines[0].pen.colour, 7);
    EXPECT_EQ(host_.Pen().width, 3);
    EXPECT_EQ(host_.Pen().colour, 4);
}

class RibSection : public DetailTest {
protected:
    // A beam on elastic foundation, 2000 wide, flange 300 at the rib, edges 200, rib 400 wide,
    // with the rib's top, bar and stirrup codes given.
    void DrawRib(int top, int bars, int stirrups) {
        Drawing().Clear();
        Section s;
        s.kind = 4;
        s.b = 2000;
        s.h = 300;
        s.h1 = top;
        s.b1 = 400;
        s.hendl = s.hendr = 200;
        s.zj = 12200;
        s.gj = 8300;
        s.wlzj = bars;
        s.wlgj = stirrups;
        SetSection(1, s);
        float wa[16] = {};
        GETTJSECWA(1, wa);
        CDETAILDIMS = {40.0F, 100.0F, 40.0F};
        HTJPM2(wa, 20.0F, 4);
    }
    // The ties: bar lines that fall by one paper mm across the rib.
    std::vector<float> TieHeights() {
        std::vector<float> ys;
        for (const auto& l : On(EntityKind::LINE, "基础钢筋线"))
            if (std::fabs(l.v[1] - l.v[3] - 20.0F) < 0.01F && l.v[2] > l.v[0])
                ys.push_back(l.v[1] - 10.0F);
        return ys;
    }
    // Bar dots of the rib (between its faces at -200 and 200) at height y.
    std::vector<float> DotsAt(float y) {
        std::vector<float> xs;
        for (const auto& d : All(EntityKind::FILLED_CIRCLE))
            if (std::fabs(d.v[1] - y) < 0.01F && std::fabs(d.v[0]) < 200.0F)
                xs.push_back(d.v[0]);
        return xs;
    }
};

TEST_F(RibSection, SideBarRowsFollowTheRibHeight) {
    struct Case {
        int top;
        std::vector<float> rows;
    } const cases[] = {
        {700, {}},
        {800, {400.0F}},
        {1000, {1000.0F / 3.0F, 2000.0F / 3.0F}},
    };
    for (const Case& c : cases) {
        DrawRib(c.top, 208020, 10600);
        const auto rows = TieHeights();
        ASSERT_EQ(rows.size(), c.rows.size()) << c.top;
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_NEAR(rows[k], c.rows[k], 0.01F) << c.top;
    }
}

TEST_F(RibSection, RibBarsAndStirrupsFromTheirCodes) {
    DrawRib(1000, 208020, 10600);
    std::vector<std::string> texts = Texts();
    // 8 bars of grade 2 and 20 mm; stirrups 10 at 600; ties at twice that.
    EXPECT_EQ(Count(texts, "8\x83"
                           "20"),
              1U);
    EXPECT_EQ(Count(texts, "\x82"
                           "10@600"),
              1U);
    EXPECT_EQ(Count(texts, "\x82"
                           "10@1200"),
              2U);
    // Four bars a row, 1.6 paper mm inside the rib's faces (-200, 200).
    for (float y : {32.0F, 1000.0F - 32.0F}) {
        const auto xs = DotsAt(y);
        ASSERT_EQ(xs.size(), 4U) << y;
        EXPECT_NEAR(xs[0], -168.0F, 0.01F);
        EXPECT_NEAR(xs[3], 168.0F, 0.01F);
    }
}

TEST_F(RibSection, RibOfFewerThanFourBarsHasNoSpreadToDivide) {
    struct Case {
        int bars;
        std::size_t perRow;
    } const cases[] = {{202020, 1}, {201020, 0}, {200020, 0}};
    for (const Case& c : cases) {
        DrawRib(700, c.bars, 10600);
        const auto xs = DotsAt(32.0F);
        ASSERT_EQ(xs.size(), c.perRow) << c.bars;
        for (float x : xs)
            EXPECT_TRUE(std::isfinite(x));
        if (c.perRow == 1) {
            EXPECT_EQ(xs[0], 0.0F);
        }
    }
}

TEST_F(DetailTest, ConcreteSectionDrawsNothingForOtherKinds) {
    cfgSetPen(5, 2, 3, 4, 9000);
    for (int kind : {1, 2, 5, 6, 8}) {
        Section s;
        s.kind = kind;
        SetSection(1, s);
        float wa[16] = {};
        GETTJSECWA(1, wa);
        HTJPM2(wa, 20.0F, kind);
        EXPECT_TRUE(Everything().empty()) << kind;
        EXPECT_EQ(host_.Pen().layer, 5) << kind;
        EXPECT_EQ(host_.Pen().colour, 4) << kind;
    }
}

} // namespace
