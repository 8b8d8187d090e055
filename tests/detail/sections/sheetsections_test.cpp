// The cross-section figures of the detail sheet: outlines, dimensions, level marks, captions,
// stirrup labels, side-bar rows and flange bars, drawn from a sheet set up in each test.
#include "detail/sections/sheetsections.h"

#include "cadhost/geometry.h"
#include "sectionfixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using design::At;
using primtest::Ent;
using sectiontest::ACROSS;
using sectiontest::ALONG;
using sectiontest::BOTTOM;
using sectiontest::kBarPen;
using sectiontest::kNoOverhang;
using sectiontest::kOdd;
using sectiontest::kOutlinePen;
using sectiontest::kOwnFlange;
using sectiontest::kS;

// The flange's 12 mm transverse bar at the 40 mm cover from the underside, centre 46; the 10 mm
// distribution bars on it, centre 46 + 6 + 5 = 57.
constexpr float kAcrossY = 46.0F;
constexpr float kAlongY = 57.0F;
using sectiontest::kUniform;
using sectiontest::SectionsTest;
using sectiontest::SIDE;
using sectiontest::SIDE2;
using sectiontest::STIRRUP;
using sectiontest::STIRRUP2;
using sectiontest::TIE;
using sectiontest::TOP;
using sectiontest::Type;

const std::string kG1 = primtest::kGrade1;
const std::string kG2 = primtest::kGrade2;

// B 500, hw 800, flange 1500 at 300 by the web and 200 at its edge: the web from x 0 to 500, the
// flange from -500 to 1000, H = 800 + (300 + 200) / 2 = 1050.
TEST_F(SectionsTest, OwnFlangeOutlineCushionAndDimensions) {
    DrawOne(kOwnFlange);
    const std::vector<std::vector<float>> outline = {
        {-500, 0, 1000, 0},    {-500, 200, 0, 300},      {0, 300, 0, 1050},
        {0, 1050, 500, 1050},  {500, 1050, 500, 300},    {500, 300, 1000, 200},
        {-500, 0, -500, 200},  {1000, 0, 1000, 200},     {-500, 0, -600, 0},
        {-600, 0, -600, -100}, {-600, -100, 1100, -100}, {1100, -100, 1100, 0},
        {1100, 0, 1000, 0}};
    EXPECT_EQ(LinesWithPen(kOutlinePen), outline);
    const auto [vertical, horizontal] = Dimensions();
    // Edge 200, rise 100, cushion 100, total 1050; web 500, overhangs 500, flange 1500, cushion
    // projections 100.
    EXPECT_EQ(vertical, (std::vector<std::string>{"100", "100", "1050", "200"}));
    EXPECT_EQ(horizontal, (std::vector<std::string>{"100", "100", "1500", "500", "500", "500"}));
    // The caption 40 paper mm under the base line, the stirrup label's leader at mid web from 1
    // paper mm inside the stirrup, which lies 40 mm inside the web face.
    EXPECT_EQ(Count("1-1 1:20"), 1U);
    const float ym = (300.0F + 1050.0F) / 2;
    const auto leaders = LinesWithPen({4, 1, 180, 7, 1});
    EXPECT_NE(std::find(leaders.begin(), leaders.end(),
                        std::vector<float>{500 - 40 - kS, ym, 500 + 7 * kS, ym}),
              leaders.end());
    EXPECT_EQ(CircleNumbers(), (std::vector<int>{TOP, BOTTOM, STIRRUP, SIDE, TIE, ACROSS, ALONG}));
}

// The cushion's 100 mm projections under a section at each scale the sheet takes for its
// sections (1:15 to the 1:30 floor): a "100" that fits between its ticks stands centred on its
// dimension; one that does not (from 1:20 on) stands wholly outside it, on the side away from the
// figure, and clear of the ticks of the flange chain (500 / 500 / 500) drawn 7 paper mm above.
TEST_F(SectionsTest, CushionProjectionNumbersAtEverySectionScale) {
    const auto box = [](const Ent& d) {
        const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
        const cadhost::TextRun run{.bytes = d.text,
                                   .x = f.tx,
                                   .y = f.ty,
                                   .width = d.v[4],
                                   .height = d.v[5],
                                   .angleDeg = f.angleDeg,
                                   .hAlign = 2,
                                   .vAlign = 1};
        double xy[8] = {};
        cadhost::TextBox(run, xy);
        return std::vector<double>{
            std::min({xy[0], xy[2], xy[4], xy[6]}), std::min({xy[1], xy[3], xy[5], xy[7]}),
            std::max({xy[0], xy[2], xy[4], xy[6]}), std::max({xy[1], xy[3], xy[5], xy[7]})};
    };
    for (const float s : {15.0F, 20.0F, 25.0F, 30.0F}) {
        SCOPED_TRACE(testing::Message() << "1:" << s);
        SetType(1, kOwnFlange);
        SetSection(1, 1);
        CFBSHEET.SECORDER[0] = 1;
        Draw(1, 0, s);
        std::vector<Ent> cushion, chain;
        for (const Ent& d : All(cadhost::EntityKind::DIMENSION)) {
            if (d.v[1] != d.v[3])
                continue;
            const float length = std::fabs(d.v[2] - d.v[0]);
            if (length == 100.0F)
                cushion.push_back(d);
            else if (length == 500.0F)
                chain.push_back(d);
        }
        ASSERT_EQ(cushion.size(), 2U);
        ASSERT_EQ(chain.size(), 3U);
        for (const Ent& d : cushion) {
            const std::vector<double> b = box(d);
            const double lo = std::min(d.v[0], d.v[2]), hi = std::max(d.v[0], d.v[2]);
            const bool left = hi <= -500.0;
            SCOPED_TRACE(left ? "left projection" : "right projection");
            // Between the ticks only when it clears them (from 1:20 on it would stand on them).
            const double half = std::fabs(d.v[6]);
            if (b[2] - b[0] <= hi - lo - 2.0 * half) {
                EXPECT_LT(s, 20.0F);
                EXPECT_GE(b[0], lo + half);
                EXPECT_LE(b[2], hi - half);
                continue;
            }
            if (left)
                EXPECT_LE(b[2], lo);
            else
                EXPECT_GE(b[0], hi);
            // Each tick of the chain: a 45-degree stroke within its half tick of the end point.
            for (const Ent& c : chain) {
                const cadhost::DimensionFrame f = cadhost::DimensionGeometry(c.v, c.i0);
                const double tick = std::fabs(c.v[6]);
                for (const auto& [x, y] : {std::pair{f.d1x, f.d1y}, std::pair{f.d2x, f.d2y}}) {
                    const bool apart =
                        b[2] < x - tick || b[0] > x + tick || b[3] < y - tick || b[1] > y + tick;
                    EXPECT_TRUE(apart) << "tick at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(SectionsTest, DimensionsOfTheFlangeCases) {
    struct Case {
        const char* what;
        Type type;
        std::vector<std::string> vertical, horizontal;
    };
    const Case cases[] = {
        {"uniform flange: no rise",
         kUniform,
         {"100", "1050", "250"},
         {"100", "100", "1500", "500", "500", "500"}},
        {"flange = web: no overhangs",
         kNoOverhang,
         {"100", "1050", "250"},
         {"100", "100", "500", "500"}},
        // The faces at the true halves: the odd widths read as they are.
        {"odd web and flange",
         kOdd,
         {"100", "1050", "250"},
         {"100", "100", "1501", "401", "550", "550"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawOne(c.type);
        const auto [vertical, horizontal] = Dimensions();
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
    }
}

TEST_F(SectionsTest, OddWebFacesAtTheTrueHalves) {
    DrawOne(kOdd);
    // Web centre 200.5: faces at 0 and 401, flange ends at -550 and 951.
    const auto outline = LinesWithPen(kOutlinePen);
    EXPECT_EQ(outline[0], (std::vector<float>{-550, 0, 951, 0}));
    EXPECT_EQ(outline[2], (std::vector<float>{0, 250, 0, 1050}));
    EXPECT_EQ(outline[4], (std::vector<float>{401, 1050, 401, 250}));
}

TEST_F(SectionsTest, FlangeEqualToWebHasNoOverhangBars) {
    DrawOne(kNoOverhang);
    EXPECT_TRUE(DotsAt(kAlongY).empty());
    // Only the bars' own circles: no flange-bar labels or callouts.
    EXPECT_EQ(CircleNumbers(), (std::vector<int>{TOP, BOTTOM, STIRRUP, SIDE, TIE}));
    EXPECT_EQ(Count(kG2 + "12@250"), 0U);
    // The transverse bar still runs between the flange ends, inside the 40 mm cover.
    const auto bars = LinesWithPen(kBarPen);
    EXPECT_NE(
        std::find(bars.begin(), bars.end(), std::vector<float>{40, kAcrossY, 500 - 40, kAcrossY}),
        bars.end());
}

TEST_F(SectionsTest, BeamInARaft) {
    DrawOne(kOwnFlange, 4, 7);
    const float xl = -4 * kS, xr = 500 + 4 * kS;
    // The slab broken off 4 paper mm beyond each web face, from the edge level through the
    // cushion; the cushion's underside only between the breaks.
    std::vector<float> breakX;
    for (const Ent& p : All(cadhost::EntityKind::POLYLINE))
        if (p.v.size() == 12) {
            breakX.push_back(p.v[0]);
            EXPECT_EQ(p.v[1], 200 + 2 * kS);
            EXPECT_EQ(p.v.back(), -100 - 2 * kS);
        }
    EXPECT_EQ(breakX, (std::vector<float>{xl, xr}));
    const auto outline = LinesWithPen(kOutlinePen);
    EXPECT_EQ(outline.front(), (std::vector<float>{xl, 0, xr, 0}));
    EXPECT_EQ(outline.back(), (std::vector<float>{xl, -100, xr, -100}));
    EXPECT_EQ(outline.size(), 7U);
    const auto [vertical, horizontal] = Dimensions();
    EXPECT_EQ(vertical, (std::vector<std::string>{"100", "100", "1050", "200"}));
    EXPECT_EQ(horizontal, (std::vector<std::string>{"500"}));
    // The transverse bar without cover over the drawn width; no hooks, dots or flange labels.
    CFBCTRL.IG2_ = 1;
    DrawOne(kOwnFlange, 4, 7);
    const auto bars = LinesWithPen(kBarPen);
    EXPECT_NE(std::find(bars.begin(), bars.end(), std::vector<float>{xl, kAcrossY, xr, kAcrossY}),
              bars.end());
    for (const auto& l : bars)
        EXPECT_FALSE(l[0] == xl && l[2] == xl) << "a hook at the slab's break";
    EXPECT_TRUE(DotsAt(kAlongY).empty());
    EXPECT_EQ(CircleNumbers(), (std::vector<int>{TOP, BOTTOM, STIRRUP, SIDE, TIE}));
}

TEST_F(SectionsTest, SlabOnTop) {
    CSLABGJ.LDH_ = 1;
    // The flange thicknesses become the slab: 300 at the web, 200 at the broken edge.
    DrawOne(kOwnFlange);
    const float xl = -4 * kS, xr = 500 + 4 * kS;
    const std::vector<std::vector<float>> outline = {{xl, 1050, xr, 1050}, {xl, 750, 0, 750},
                                                     {0, 750, 0, 0},       {0, 0, 500, 0},
                                                     {500, 0, 500, 750},   {500, 750, xr, 750}};
    EXPECT_EQ(LinesWithPen(kOutlinePen), outline);
    const auto [vertical, horizontal] = Dimensions();
    EXPECT_EQ(vertical, (std::vector<std::string>{"1050", "300"})); // no cushion
    EXPECT_EQ(horizontal, (std::vector<std::string>{"500"}));
    const auto bars = LinesWithPen(kBarPen);
    EXPECT_NE(std::find(bars.begin(), bars.end(),
                        std::vector<float>{xl, 1050 - kAcrossY, xr, 1050 - kAcrossY}),
              bars.end());
    // The sheet keeps its raft code; only the figure's copy becomes 1.
    EXPECT_EQ(CFBSHEET.SECTAB[0][14], 0);
    int raft = 0;
    const int cnt[13] = {}, mark[13] = {};
    LPM_1(1, 0, 1, 250.0F, 0.0F, 500, 1050, cnt, mark, CFBSPAN.BEE, 3, raft);
    EXPECT_EQ(raft, 1);
}

TEST_F(SectionsTest, FlangeHooksOnlyForPlainBarsOfAnOwnFlange) {
    struct Case {
        int cls, raft;
        bool hooks;
    };
    const Case cases[] = {{1, 0, true}, {2, 0, false}, {3, 0, false}, {1, 5, false}};
    const float c = 40.0F, hook = kAcrossY + 2 * kS;
    const std::vector<float> leftHook = {-500 + c, kAcrossY, -500 + c, hook};
    const std::vector<float> rightHook = {1000 - c, hook, 1000 - c - 2 * kS, hook};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "class " << k.cls << " raft " << k.raft);
        CFBCTRL.IG2_ = k.cls;
        DrawOne(kOwnFlange, 4, k.raft);
        const auto bars = LinesWithPen(kBarPen);
        const bool left = std::find(bars.begin(), bars.end(), leftHook) != bars.end();
        const bool right = std::find(bars.begin(), bars.end(), rightHook) != bars.end();
        EXPECT_EQ(left, k.hooks);
        EXPECT_EQ(right, k.hooks);
    }
}

TEST_F(SectionsTest, DistributionBarsOnEachOverhang) {
    struct Case {
        int spacing;
        std::vector<float> dots;
    };
    // Cover 40, s = 20: from -500 + 60 and 1000 - 60 inward; floor(500 / q + 1) per overhang.
    const Case cases[] = {
        {200, {-440, -240, -40, 540, 740, 940}},
        {300, {-440, -140, 640, 940}},
        {0, {}}, // no spacing: no dots, and nothing divided by it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        CFBDESIGN.FDISTSPC = c.spacing;
        DrawOne(kOwnFlange);
        EXPECT_EQ(DotsAt(kAlongY), c.dots);
        for (const Ent& l : Lines())
            for (float v : l.v)
                EXPECT_TRUE(std::isfinite(v));
        // The label carries the spacing; the leaders run down from the left dots.
        EXPECT_EQ(Count(kG1 + "10@" + std::to_string(c.spacing)), 1U);
        const auto leaders = LinesWithPen({4, 1, 180, 7, 1});
        std::size_t down = 0;
        for (const auto& l : leaders)
            down += l[0] == l[2] && l[1] == kAlongY && l[3] == -10 * kS ? 1 : 0;
        EXPECT_EQ(down, c.dots.size() / 2);
    }
}

TEST_F(SectionsTest, FlangeBarLabels) {
    DrawOne(kOwnFlange);
    // Transverse: its circle at xwl - 25 paper mm, 17 under the underside (7 under the
    // distribution bars' leader), and its callout with the class of the flange bars;
    // distribution: circle at xl - 16 and a plain-bar callout.
    std::map<int, std::pair<float, float>> centres;
    for (const Ent& c : Circles())
        for (const Ent& t : Texts())
            if (t.v[0] == c.v[0] && t.v[1] == c.v[1])
                centres[std::stoi(t.text)] = {c.v[0], c.v[1]};
    EXPECT_EQ(centres[ACROSS], std::make_pair(-25 * kS, -17 * kS));
    EXPECT_EQ(centres[ALONG], std::make_pair(-500 - 16 * kS, -10 * kS));
    EXPECT_EQ(Count(kG2 + "12@250"), 1U);
    EXPECT_EQ(Count(kG1 + "10@200"), 1U);
}

// An overhang whose flange bars were not designed (a bottom 25 mm wider than the web each side)
// has bar mark 0 for them: no circle without a number, no callout of a 0 mm bar at 0 spacing,
// and no leader or dots of the absent kind; the kind that is there keeps its label.
TEST_F(SectionsTest, AbsentFlangeBarsAreNotLabelled) {
    struct Case {
        int across, along;
        std::vector<std::string> callouts;
        std::vector<float> dots;
        float y; // of the dots: on the transverse bar, or at the cover without one
    };
    const std::vector<float> dots = {-440, -240, -40, 540, 740, 940};
    const Case cases[] = {
        {ACROSS, ALONG, {kG2 + "12@250", kG1 + "10@200"}, dots, kAlongY},
        {0, ALONG, {kG1 + "10@200"}, dots, 40 + 5},
        {ACROSS, 0, {kG2 + "12@250"}, {}, kAlongY},
        {0, 0, {}, {}, kAlongY},
    };
    CFBCTRL.IG2_ = 2;
    CFBDESIGN.FDISTSPC = 200;
    for (const int table : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "table " << table << " marks " << c.across << " " << c.along);
            CFBSHEET.NOBARTABLE = 1 - table;
            SetType(1, kOwnFlange);
            SetSection(1, 1);
            CFBSHEET.SECTAB[0][12] = c.across != 0 ? 1000 + c.across : 0;
            CFBSHEET.SECTAB[0][13] = c.along != 0 ? 1000 + c.along : 0;
            CFBSHEET.SECORDER[0] = 1;
            Draw(1);
            std::vector<std::string> callouts;
            for (const std::string& t : TextStrings())
                if (t.find('@') != std::string::npos && t != kG1 + "8@400") // not the ties' callout
                    callouts.push_back(t);
            std::vector<std::string> want = c.callouts;
            std::sort(callouts.begin(), callouts.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(callouts, want);
            EXPECT_EQ(DotsAt(c.y), c.dots);
            std::vector<int> numbers = {TOP, BOTTOM, STIRRUP, SIDE, TIE};
            for (const int m : {c.across, c.along})
                if (table == 1 && m != 0)
                    numbers.push_back(m);
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(CircleNumbers(), table == 1 ? numbers : std::vector<int>{});
            // Every circle has its number at its centre.
            for (const Ent& circle : Circles()) {
                const auto texts = Texts();
                EXPECT_TRUE(std::any_of(
                    texts.begin(), texts.end(),
                    [&](const Ent& t) { return t.v[0] == circle.v[0] && t.v[1] == circle.v[1]; }))
                    << "an empty circle at " << circle.v[0] << " " << circle.v[1];
            }
            // The transverse bars' leader runs down left of the web; the distribution bars'
            // leaders down from the left dots.
            std::size_t down = 0, across = 0;
            for (const auto& l : LinesWithPen({4, 1, 180, 7, 1})) {
                down += l[0] == l[2] && l[1] == c.y && l[3] == -10 * kS ? 1 : 0;
                across += l[0] == -2 * kS && l[2] == -2 * kS && l[1] == kS ? 1 : 0;
            }
            EXPECT_EQ(down, c.dots.size() / 2);
            EXPECT_EQ(across, c.across != 0 ? 1U : 0U);
        }
    }
}

TEST_F(SectionsTest, SideBarRows) {
    struct Case {
        const char* what;
        Type type;
        int bars;
        std::vector<float> rows;
        float tieRow; // the row with the tie-bar callout; 0 none
    };
    // hw 500 (H 800), 4 bars: 2 rows > round(450 / 200) - 1 = 1, over the total height at
    // (800 - 60) / 3. hw 1200 (H 1500), 4 bars: 2 rows <= 5, over the web at (1200 - 40) / 3
    // from h0 - 1.5 paper mm = 270.
    const Case cases[] = {
        {"hw 500, 4 bars", {500, 500, 1500, 300, 300}, 4, {740.0F / 3, 1480.0F / 3}, 1480.0F / 3},
        {"hw 1200, 4 bars",
         {500, 1200, 1500, 300, 300},
         4,
         {270 + 1160.0F / 3, 270 + 2320.0F / 3},
         270 + 2320.0F / 3},
        {"hw 1200, 2 bars: the tie on row 1", {500, 1200, 1500, 300, 300}, 2, {270 + 580}, 850},
        // Rows 7.4 paper mm apart: the tie bars' leader runs where the next row's side-bar leader
        // would.
        {"hw 500, 8 bars", {500, 500, 1500, 300, 300}, 8, {148, 296, 444, 592}, 296},
        {"1 bar: no row", {500, 1200, 1500, 300, 300}, 1, {}, 0},
        {"no bars", {500, 1200, 1500, 300, 300}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawOne(c.type, c.bars);
        // The side bars inside the stirrup: 40 cover + 10 stirrup + 14 / 2 = 57 from the face.
        const auto rows = SideRows(57.0F - 2 * kS, static_cast<float>(c.type.hw + c.type.tWeb));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i], c.rows[i], 0.01F);
        // The tie callout stands 4 paper mm above its row and names the ties' own 8 mm.
        std::vector<float> tieTexts;
        float tieX = 0.0F;
        for (const Ent& t : Texts())
            if (t.text == kG1 + "8@400") {
                tieTexts.push_back(t.v[1] - 4 * kS);
                tieX = t.v[0];
            }
        if (c.tieRow == 0) {
            EXPECT_TRUE(tieTexts.empty());
            continue;
        }
        ASSERT_EQ(tieTexts.size(), 1U);
        EXPECT_NEAR(tieTexts[0], c.tieRow, 0.01F);
        // Each callout on its own mark's leader: the only circle on the tie leader (at its height
        // on the callout's side) is the tie bars', and no two circles meet.
        const auto circles = Circles();
        for (const Ent& m : circles) {
            if (std::fabs(m.v[1] - (c.tieRow + 3.5F * kS)) < 0.5F * kS && m.v[0] > tieX) {
                for (const Ent& t : Texts()) {
                    if (t.v[0] == m.v[0] && t.v[1] == m.v[1]) {
                        EXPECT_EQ(t.text, std::to_string(TIE));
                    }
                }
            }
            for (const Ent& o : circles) {
                if (&o != &m) {
                    EXPECT_GE(std::hypot(o.v[0] - m.v[0], o.v[1] - m.v[1]), 6.0F * kS);
                }
            }
        }
    }
}

// One mark on two kinds of a face is labelled once with the summed count: top kinds 2 and 3 (2
// and 1 bars of 16 mm), bottom kinds 5 and 7 (4 and 2 bars of 25 mm).
TEST_F(SectionsTest, OneMarkOnTwoKindsIsLabelledOnceWithTheSummedCount) {
    SetType(1, kOwnFlange);
    SetSection(1, 1);
    std::int32_t* v = CFBSHEET.SECTAB[0];
    v[1] = 2000 + TOP;
    v[2] = 2000 + SIDE2;
    v[3] = 1000 + SIDE2;
    v[6] = 2000 + ALONG;
    v[7] = 2000 + BOTTOM;
    CFBSHEET.SECORDER[0] = 1;
    Draw(1);
    std::size_t side2 = 0, bottom = 0;
    for (const Ent& c : Circles())
        for (const Ent& t : Texts())
            if (t.v[0] == c.v[0] && t.v[1] == c.v[1]) {
                side2 += t.text == std::to_string(SIDE2) ? 1U : 0U;
                bottom += t.text == std::to_string(BOTTOM) ? 1U : 0U;
            }
    EXPECT_EQ(side2, 1U);
    EXPECT_EQ(bottom, 1U);
    std::vector<std::string> counts;
    for (const std::string& t : TextStrings())
        if (t.size() > 3 && (t.ends_with("16") || t.ends_with("25")))
            counts.push_back(t.substr(0, 1));
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "3", "6"}));
}

TEST_F(SectionsTest, PartnerCaptionAndBracketedMarks) {
    // Sections 1 and 2 of one group in one figure: the stirrups differ, the side bars do not.
    SetType(1, kOwnFlange);
    SetSection(1, 1);
    SetSection(2, 1, 4, 0, STIRRUP2);
    CFBSHEET.SECORDER[0] = 1;
    CFBSHEET.SECPAIR[0] = 2;
    CFBSHEET.SECPAIR[1] = 1;
    Draw(1);
    EXPECT_EQ(Count("1-1 (2-2) 1:20"), 1U); // one caption
    EXPECT_EQ(Count("2"), 0U);
    // Brackets: the stirrup's partner and the main bars' partners, which their
    // groups show also when equal; none for the side and flange bars, which are the same.
    EXPECT_EQ(Count("("), 3U);
    EXPECT_EQ(CircleNumbers(),
              (std::vector<int>{TOP, BOTTOM, STIRRUP, SIDE, TIE, ACROSS, ALONG, STIRRUP2}));
    EXPECT_EQ(CFBSHEET.partnerMarks[8], STIRRUP2);
    EXPECT_EQ(CFBSHEET.partnerMarks[9], SIDE);

    // A partner whose side bars differ too brackets them on every row.
    SetSection(2, 1, 4, 0, STIRRUP2, SIDE2);
    Draw(1);
    EXPECT_EQ(Count("("), 5U);

    // Without a partner: one caption, no brackets, and the partner marks cleared.
    CFBSHEET.SECPAIR[0] = 0;
    Draw(1);
    EXPECT_EQ(Count("2"), 0U);
    EXPECT_EQ(Count("("), 0U);
    EXPECT_EQ(CFBSHEET.partnerMarks[8], 0);
}

TEST_F(SectionsTest, WithoutRebarTableGroupsAndCallouts) {
    CFBSHEET.NOBARTABLE = 1;
    SetType(1, {500, 1200, 1500, 300, 300});
    SetType(2, kOwnFlange);
    SetSection(4, 1, 6);
    SetSection(7, 2);
    // Figure g shows the first section of group g and is captioned g.
    CFBSHEET.SECORDER[0] = 7;
    CFBSHEET.SECORDER[1] = 4;
    CFBSHEET.SECPAIR[6] = 4; // not read without a rebar table
    pos_[1][0] = 3000.0F;
    Draw(2);
    EXPECT_TRUE(Circles().empty());
    EXPECT_EQ(Count("1-1 1:20"), 1U);
    EXPECT_EQ(Count("2-2 1:20"), 1U);
    EXPECT_EQ(Count("7"), 0U);
    // The stirrup label: grade symbol and diameter, no spacing, from the leader's end.
    std::vector<Ent> stirrupLabels;
    for (const Ent& t : Texts())
        if (t.text == kG1 + "10")
            stirrupLabels.push_back(t);
    ASSERT_EQ(stirrupLabels.size(), 2U);
    EXPECT_EQ(stirrupLabels[0].v[0], 500 + 7 * kS);
    EXPECT_EQ(stirrupLabels[0].i0, 3);
    EXPECT_EQ(stirrupLabels[0].i1, 2);
    // Every side-bar row carries its callout: 2 rows of figure 1, 3 of figure 2.
    EXPECT_EQ(Count("2" + primtest::kGrade3 + "14"), 5U);
    // A one-digit class-2 stirrup.
    CFBCTRL.IG1_ = 2;
    CFBSHEET.SHEETBAR[STIRRUP - 1][0] = -8;
    Draw(2);
    EXPECT_EQ(Count(kG2 + "8"), 2U);
}

TEST_F(SectionsTest, LevelOfTheFiguresOwnSpans) {
    TwoFigures(kOwnFlange);
    pos_[1][0] = 3000.0F;
    // Positions 1..3 on elements 11, 12, 13; elements 11 and 12 in group 1 (-1.5 m), 13 in
    // group 2 (-2.1 m). Section 1 is cut in spans 1 and 2, section 2 in span 3 and at the
    // beam's end (entry 4, on span 3's element).
    CFBSHEET.NSHEETSPAN = 3;
    CFBSHEET.NLPMENTRY = 4;
    const int elements[] = {11, 12, 13, 13};
    for (int p = 1; p <= 4; ++p)
        At(CFBSHEET.SHEETSPAN, p) = elements[p - 1];
    At(CFBSHEET.SPANCODE, 1, 1) = 1;
    At(CFBSHEET.SPANCODE, 2, 2) = 1;
    At(CFBSHEET.SPANCODE, 3, 2) = 2;
    At(CFBSHEET.SPANCODE, 4, 1) = 2;
    At(CFBDESIGN.LTYPE, 11, 1) = 1;
    At(CFBDESIGN.LTYPE, 12, 1) = 1;
    At(CFBDESIGN.LTYPE, 13, 1) = 2;
    At(CFBDESIGN.DBBG_10, 1) = -1.5F;
    At(CFBDESIGN.DBBG_10, 2) = -2.1F;
    const auto levels = [&] {
        std::vector<std::string> out;
        for (const Ent& t : Texts())
            if (t.text.find('.') != std::string::npos)
                out.push_back(t.text);
        return out;
    };
    Draw(2);
    EXPECT_EQ(levels(), (std::vector<std::string>{"-1.500", "-2.100"}));
    EXPECT_EQ(detail::FigureLevel(1, 0), -1.5F);

    // Spans of one section at different levels: that figure shows none.
    At(CFBDESIGN.LTYPE, 12, 1) = 2;
    Draw(2);
    EXPECT_EQ(levels(), (std::vector<std::string>{"-2.100"}));
    // A level of 0, or no group, draws no mark.
    At(CFBDESIGN.DBBG_10, 2) = 0.0F;
    Draw(2);
    EXPECT_TRUE(levels().empty());
}

TEST_F(SectionsTest, FiguresPlacedOnTheSheet) {
    TwoFigures(kNoOverhang);
    // Two elevations first: the figures take rows 3 and 4.
    pos_[2][0] = 100.0F, pos_[2][1] = 50.0F;
    pos_[3][0] = 200.0F, pos_[3][1] = 60.0F;
    Draw(2, 2);
    EXPECT_EQ(CZQDAT.sectionScale, kS);
    EXPECT_EQ(CZQDAT.sectionScale3, 3 * kS);
    EXPECT_EQ(CFBSHEET.secondDiameters[STIRRUP - 1], 10);
    std::vector<std::vector<float>> origins;
    for (const cadhost::Ucs& u : Drawing().UcsTable())
        if (!u.IsWorld())
            origins.push_back({u.v[0], u.v[1], u.v[3]});
    EXPECT_EQ(origins, (std::vector<std::vector<float>>{{100, 50, 1 / kS}, {200, 60, 1 / kS}}));
    EXPECT_EQ(host_.HasUcs(), 0);

    // Only the rows the position table has: 49 elevations leave room for one figure.
    Draw(2, 49);
    EXPECT_EQ(Count("2-2 1:20"), 0U);
    EXPECT_EQ(Count("1-1 1:20"), 1U);
    // A figure whose section or type lies outside its table draws nothing.
    CFBSHEET.SECORDER[0] = 51;
    Draw(1);
    EXPECT_EQ(EntityCount(), 0U);
    CFBSHEET.SECORDER[0] = 1;
    CFBSHEET.SECTAB[0][0] = 0;
    Draw(1);
    EXPECT_EQ(EntityCount(), 0U);
}

TEST_F(SectionsTest, UncalledVariantDrawsInTheCurrentSystem) {
    TwoFigures(kNoOverhang);
    pos_[0][0] = 5000.0F;
    Clear();
    LPM_NEF_NEW(pos_, 0, 2, CFBSPAN.BEE, 3, kS);
    EXPECT_EQ(CZQDAT.sectionScale, kS);
    EXPECT_EQ(Drawing().UcsTable().size(), 1U);
    // Both figures over one another at the origin.
    EXPECT_EQ(Count("1-1 1:20"), 1U);
    EXPECT_EQ(Count("2-2 1:20"), 1U);
    const auto outline = LinesWithPen(kOutlinePen);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline[0], (std::vector<float>{0, 0, 500, 0}));
}

} // namespace
