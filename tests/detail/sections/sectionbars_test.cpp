// The longitudinal bars of a cross section: positions, layers, leaders, bar-mark circles,
// callouts and inner stirrups, at the section scale 1:20.
#include "detail/sections/sectionbars.h"

#include "design/code/barcentres.h"
#include "primtest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

using primtest::Ent;
using primtest::PenOf;
using primtest::PrimitiveTest;

// A section 400 wide and 800 high at the origin: bar positions from xa = 40 to xb = 360.
constexpr float kXl = 0.0F, kXr = 400.0F, kYb = 0.0F, kYt = 800.0F;
constexpr float kBottom = 40.0F, kTop = 760.0F; // first-layer heights

struct Section {
    std::array<int, 13> cnt{};
    std::array<int, 13> mark{};
};

// A horizontal leader: where it starts and ends and its height.
struct Leader {
    float x1, x2, y;
    bool operator==(const Leader&) const = default;
};

class SectionBarsTest : public PrimitiveTest {
protected:
    void SetUp() override {
        PrimitiveTest::SetUp();
        for (int m = 1; m <= 9; ++m)
            CFBSHEET.secondDiameters[m - 1] = m == 2 ? -22 : 25;
    }
    void Draw(const Section& sec, int b = 400, float xlim = 400.0F) {
        MAINBAR(kXl, kXr, kYb, kYt, sec.cnt.data(), sec.mark.data(), 2, b, xlim);
    }
    // Bar dots by height, their x rounded to 0.01.
    std::map<float, std::vector<float>> DotsByHeight() const {
        std::map<float, std::vector<float>> out;
        for (const Ent& d : Dots()) {
            EXPECT_EQ(PenOf(d), (std::vector<int>{22, 1, 350, 12, 1}));
            EXPECT_FLOAT_EQ(d.v[2], 0.5F * kScale);
            out[d.v[1]].push_back(std::round(d.v[0] * 100) / 100);
        }
        for (auto& [y, xs] : out)
            std::sort(xs.begin(), xs.end());
        return out;
    }
    std::vector<Leader> Horizontal() const {
        std::vector<Leader> out;
        for (const Ent& l : Lines()) {
            if (l.pen.layer == 4 && l.v[1] == l.v[3] && l.v[0] != l.v[2])
                out.push_back({std::round(l.v[0] * 100) / 100, l.v[2], l.v[1]});
        }
        return out;
    }
};

const std::vector<float> kFour = {40.0F, 146.67F, 253.33F, 360.0F};
const std::vector<float> kSix = {40.0F, 104.0F, 168.0F, 232.0F, 296.0F, 360.0F};

TEST_F(SectionBarsTest, FourBarsAFaceGetOneCalloutEach) {
    Section sec;
    sec.cnt[0] = 4, sec.mark[0] = 1; // top corner group
    sec.cnt[4] = 4, sec.mark[4] = 3; // bottom corner group
    Draw(sec);
    const auto dots = DotsByHeight();
    ASSERT_EQ(dots.size(), 2U);
    EXPECT_EQ(dots.at(kBottom), kFour);
    EXPECT_EQ(dots.at(kTop), kFour);
    // Leaders 15 paper mm down and 9 up, run 20 paper mm past the last bar.
    EXPECT_EQ(Horizontal(), (std::vector<Leader>{{40, 760, kBottom - 300}, {40, 760, kTop + 180}}));
    // Circles of 3 paper mm touching the leaders' ends, with the bar marks.
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 2U);
    EXPECT_EQ(circles[0].v, (std::vector<float>{820, kBottom - 300, 60}));
    EXPECT_EQ(circles[1].v, (std::vector<float>{820, kTop + 180, 60}));
    // Callouts centred 15 paper mm past the last bar, 0.3 above the leader; class 2 is 131.
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0].text, "3");
    EXPECT_EQ(texts[1].text, "4" + primtest::kGrade2 + "25");
    EXPECT_EQ((std::vector<float>{texts[1].v[0], texts[1].v[1]}),
              (std::vector<float>{660, kBottom - 300 + 6}));
    EXPECT_EQ(PenOf(texts[1]), (std::vector<int>{4, 1, 180, 7, 1}));
    EXPECT_EQ(texts[2].text, "1");
    EXPECT_EQ(texts[3].text, "4" + primtest::kGrade2 + "25");
    // The cells the groups read.
    EXPECT_EQ((std::array<float, 4>{CZQDAT.barFirstX, CZQDAT.barLastX, CZQDAT.barTopY,
                                    CZQDAT.flangeRightX}),
              (std::array<float, 4>{40, 360, 800, 400}));
}

TEST_F(SectionBarsTest, GroupsShareOrSplitLeadersByTheirMarks) {
    struct Case {
        const char* what;
        Section sec;
        bool table;
        std::vector<float> bottomXs, topXs; // first-layer dots
        std::vector<Leader> leaders;
    };
    Section bottom; // kinds 5 = 6 != 7, two bars each
    bottom.cnt[4] = 2, bottom.cnt[5] = 2, bottom.cnt[6] = 2;
    bottom.mark[4] = 3, bottom.mark[5] = 3, bottom.mark[6] = 4;
    bottom.cnt[0] = 2, bottom.mark[0] = 1;
    Section top; // kinds 1 = 3 != 2, two bars each
    top.cnt[0] = 2, top.cnt[1] = 2, top.cnt[2] = 2;
    top.mark[0] = 1, top.mark[1] = 2, top.mark[2] = 1;
    top.cnt[4] = 2, top.mark[4] = 3;
    const Case cases[] = {
        // Kinds 5 and 6 on positions 1, 6, 2, 5 with a 15 mm leader; kind 7 from the third
        // position with 21.5 mm, 6.5 mm apart so that the 3 mm circles do not meet.
        {"bottom 5=6!=7",
         bottom,
         true,
         kSix,
         {40, 360},
         {{40, 760, kBottom - 300}, {168, 760, kBottom - 430}, {40, 760, kTop + 180}}},
        // Kinds 1 and 3 on positions 1, 6, 3, 4 with 9 mm; kind 2 on 2 and 5 with 15.5 mm, whose
        // horizontal leader reaches 25 paper mm with a rebar table.
        {"top 1=3!=2",
         top,
         true,
         {40, 360},
         kSix,
         {{40, 760, kBottom - 300}, {40, 760, kTop + 180}, {104, 860, kTop + 310}}},
        // Without a table the second group's leader stops at 20 paper mm.
        {"top 1=3!=2 without table",
         top,
         false,
         {40, 360},
         kSix,
         {{40, 760, kBottom - 300}, {40, 760, kTop + 180}, {104, 760, kTop + 310}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        CFBSHEET.NOBARTABLE = c.table ? 0 : 1;
        Draw(c.sec);
        const auto dots = DotsByHeight();
        EXPECT_EQ(dots.at(kBottom), c.bottomXs);
        EXPECT_EQ(dots.at(kTop), c.topXs);
        EXPECT_EQ(Horizontal(), c.leaders);
        EXPECT_EQ(Circles().empty(), !c.table);
    }
    // Which positions the top groups took: the vertical leaders of 9 and 15.5 paper mm.
    std::map<float, std::vector<float>> risers;
    for (const Ent& l : Lines()) {
        if (l.pen.layer == 4 && l.v[0] == l.v[2] && l.v[1] == kTop)
            risers[l.v[3] - l.v[1]].push_back(std::round(l.v[0]));
    }
    for (auto& [len, xs] : risers)
        std::sort(xs.begin(), xs.end());
    EXPECT_EQ(risers[180.0F], (std::vector<float>{40, 168, 232, 360}));
    EXPECT_EQ(risers[310.0F], (std::vector<float>{104, 296}));
}

TEST_F(SectionBarsTest, SecondLayerSurplusGoesIntoAThirdLayerAndClearsTheFlange) {
    Section sec;
    sec.cnt[0] = 2, sec.mark[0] = 1;
    sec.cnt[4] = 2, sec.mark[4] = 3;
    sec.cnt[7] = 3, sec.mark[7] = 5; // more than the first layer's two
    Draw(sec, 400, 1000.0F);
    const auto dots = DotsByHeight();
    EXPECT_EQ(dots.at(kBottom + 30), (std::vector<float>{40, 360}));
    EXPECT_EQ(dots.at(kBottom + 60), (std::vector<float>{40}));
    // The second layer's 10 mm leader and the third's 14 mm both end inside the section, so
    // both run to 3 paper mm past the flange's end at 1000.
    const auto leaders = Horizontal();
    ASSERT_EQ(leaders.size(), 4U);
    EXPECT_EQ(leaders[1], (Leader{40, 1060, kBottom + 30 + 200}));
    EXPECT_EQ(leaders[2], (Leader{40, 1060, kBottom + 60 + 280}));
    // Each group's callout with its own count.
    const auto texts = TextStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2" + primtest::kGrade2 + "25"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1" + primtest::kGrade2 + "25"), texts.end());
}

TEST_F(SectionBarsTest, InnerStirrupsByWebWidth) {
    Section sec;
    sec.cnt[0] = 4, sec.mark[0] = 1;
    sec.cnt[4] = 4, sec.mark[4] = 3;
    struct Case {
        int b;
        std::vector<float> legXs;
    };
    // Legs 0.85 paper mm outside the enclosed bars: one stirrup around positions 2 and 3, two
    // around 1 and 4 and 2 and 3.
    const Case cases[] = {
        {349, {}}, {350, {129.67F, 270.33F}}, {800, {23.0F, 377.0F, 129.67F, 270.33F}}};
    for (const Case& c : cases) {
        Clear();
        Draw(sec, c.b);
        std::vector<float> legs;
        for (const Ent& l : Lines()) {
            if (l.pen.layer == 22 && l.v[0] == l.v[2]) {
                legs.push_back(std::round(l.v[0] * 100) / 100);
                EXPECT_EQ((std::vector<float>{l.v[1], l.v[3]}), (std::vector<float>{22, 778}));
            }
        }
        EXPECT_EQ(legs, c.legXs) << c.b;
    }
}

TEST_F(SectionBarsTest, OneBarStandsInTheMiddleAndNoBarsDrawNothing) {
    Section one;
    one.cnt[0] = 1, one.mark[0] = 1;
    one.cnt[4] = 1, one.mark[4] = 3;
    Draw(one);
    const auto dots = DotsByHeight();
    EXPECT_EQ(dots.at(kBottom), (std::vector<float>{200}));
    EXPECT_EQ(dots.at(kTop), (std::vector<float>{200}));

    Clear();
    Draw(Section{}, 800);
    EXPECT_EQ(EntityCount(), 0U);
}

TEST_F(SectionBarsTest, GroupLeavesOutPositionsItCannotHave) {
    MAINBAR(kXl, kXr, kYb, kYt, Section{}.cnt.data(), Section{}.mark.data(), 1, 300, 400.0F);
    const float x[2] = {40.0F, 360.0F};
    // Four bars on two positions after one taken from each end: positions 2 and 1 only.
    DK(4, 100.0F, -100.0F, 1, 0, 1, 2, x, 1, 0);
    EXPECT_EQ(Dots().size(), 2U);
    // A group that starts past the last position draws nothing.
    Clear();
    DK(2, 100.0F, -100.0F, 1, 0, 1, 2, x, 2, 0);
    EXPECT_EQ(EntityCount(), 0U);
    // A bar mark outside the list has no diameter.
    DK(2, 100.0F, -100.0F, 151, 0, 1, 2, x, 0, 0);
    EXPECT_EQ(Texts().back().text, "2" + primtest::kGrade1 + "0");
}

TEST_F(SectionBarsTest, PartnerMarkInBracketsBesideTheCircle) {
    CFBSHEET.partnerMarks[4] = 7;
    Section sec;
    sec.cnt[4] = 2, sec.mark[4] = 3;
    Draw(sec);
    // Circle 3 at the leader's end, circle 7 in brackets 12 paper mm past it.
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 2U);
    EXPECT_EQ(circles[1].v, (std::vector<float>{360 + 400 + 240, kBottom - 300, 60}));
    const auto texts = TextStrings();
    EXPECT_EQ(texts,
              (std::vector<std::string>{"3", "7", "(", ")", "2" + primtest::kGrade2 + "25"}));
}

// The figures' own placement: a 10 mm stirrup 40 mm inside the 400 x 800 section (the design's
// centres, 60 - 10 - 12.5 and 50 - 10 - 12.5, fall under 40), the 25 mm bars' centres at
// 40 + 10 + 12.5 = 62.5 from the faces, and a bottom layer of fewer bars than positions put
// into the inner stirrups' corners first. The legs lie 10 + 12.5 = 22.5 outside their bars.
TEST_F(SectionBarsTest, FigureBarsFillEveryStirrupCorner) {
    CFBSHEET.secondDiameters[8] = 10;
    struct Case {
        const char* what;
        int b, top, bottom;
        std::vector<float> bottomXs, legXs;
    };
    // 6 positions 55 apart: one stirrup around 3 and 4. 7 positions 45.83 apart: around 3 and
    // 5. 10 positions 30.56 apart in an 800 web: around 3 and 8 and around 5 and 6.
    const Case cases[] = {
        {"6 over 4", 400, 6, 4, {62.5F, 172.5F, 227.5F, 337.5F}, {150.0F, 250.0F}},
        {"7 over 4", 400, 7, 4, {62.5F, 154.17F, 245.83F, 337.5F}, {131.67F, 268.33F}},
        {"10 over 6, two inner stirrups",
         800,
         10,
         6,
         {62.5F, 123.61F, 184.72F, 215.28F, 276.39F, 337.5F},
         {101.11F, 298.89F, 162.22F, 237.78F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        Section sec;
        sec.cnt[0] = c.top, sec.mark[0] = 1;
        sec.cnt[4] = 2, sec.mark[4] = 3;
        sec.cnt[5] = c.bottom - 2, sec.mark[5] = 4;
        sec.mark[8] = 9;
        const detail::BarCover cover = detail::DesignCover(sec.mark.data());
        EXPECT_EQ((std::vector<float>{cover.side, cover.bottom, cover.top}),
                  (std::vector<float>{40.0F, 40.0F, 40.0F}));
        detail::SectionBars(kXl, kXr, kYb, kYt, sec.cnt.data(), sec.mark.data(), 2, c.b, 400.0F,
                            cover);
        const auto rows = DotsByHeight();
        ASSERT_EQ(rows.count(62.5F), 1U);
        ASSERT_EQ(rows.count(737.5F), 1U);
        EXPECT_EQ(rows.at(62.5F), c.bottomXs);
        EXPECT_EQ(rows.at(737.5F).size(), static_cast<std::size_t>(c.top));
        std::vector<float> legs;
        for (const Ent& l : Lines()) {
            if (l.pen.layer == 22 && l.v[0] == l.v[2]) {
                legs.push_back(std::round(l.v[0] * 100) / 100);
                // From the stirrup's bottom to its top.
                EXPECT_EQ((std::vector<float>{l.v[1], l.v[3]}), (std::vector<float>{40, 760}));
            }
        }
        EXPECT_EQ(legs, c.legXs);
        // The outer stirrup 40 mm inside every face.
        bool stirrup = false;
        for (const Ent& p : All(cadhost::EntityKind::POLYLINE))
            stirrup =
                stirrup || p.v == std::vector<float>{40, 760, 40, 40, 360, 40, 360, 760, 40, 760};
        EXPECT_TRUE(stirrup);
    }
}

// Faces of different bars: each face's outer bars touch the 10 mm stirrup, at 40 + 10 + d/2 of
// that face's own bars, where the design measures their clear spacing. In a 400 web 6 bars of
// 20 stand 60 to 340, 56 apart: clear (400 - 2 x 50 - 6 x 20) / 5 = 36; 6 bars of 25 stand 62.5
// to 337.5, 55 apart: clear (400 - 100 - 150) / 5 = 30. The inner stirrup around positions 3 and
// 4 lies against the larger bars (172.5 - 22.5 = 150, 227.5 + 22.5 = 250), 2 mm clear of the
// smaller ones (172 - 20 = 152, 228 + 20 = 248): no bar stands across a leg.
TEST_F(SectionBarsTest, EachFaceAtItsOwnBarsCover) {
    CFBSHEET.secondDiameters[8] = 10;
    struct Case {
        const char* what;
        int top, bottom;
        std::vector<float> topXs, bottomXs;
    };
    const std::vector<float> x20 = {60, 116, 172, 228, 284, 340};
    const std::vector<float> x25 = {62.5F, 117.5F, 172.5F, 227.5F, 282.5F, 337.5F};
    const Case cases[] = {{"top 25, bottom 20", 25, 20, x25, x20},
                          {"top 20, bottom 25", 20, 25, x20, x25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        CFBSHEET.secondDiameters[0] = c.top;
        CFBSHEET.secondDiameters[2] = CFBSHEET.secondDiameters[3] = c.bottom;
        Section sec;
        sec.cnt[0] = 6, sec.mark[0] = 1;
        sec.cnt[4] = 2, sec.mark[4] = 3;
        sec.cnt[5] = 4, sec.mark[5] = 4;
        sec.mark[8] = 9;
        const detail::BarCover cover = detail::DesignCover(sec.mark.data());
        detail::SectionBars(kXl, kXr, kYb, kYt, sec.cnt.data(), sec.mark.data(), 2, 400, 400.0F,
                            cover);
        const auto rows = DotsByHeight();
        const float yBottom = 50.0F + static_cast<float>(c.bottom) / 2.0F;
        const float yTop = 800.0F - 50.0F - static_cast<float>(c.top) / 2.0F;
        ASSERT_EQ(rows.count(yBottom), 1U);
        ASSERT_EQ(rows.count(yTop), 1U);
        EXPECT_EQ(rows.at(yBottom), c.bottomXs);
        EXPECT_EQ(rows.at(yTop), c.topXs);
        // The drawn clear spacing of each face is the one the design checks.
        for (const auto& [xs, d] : {std::pair{rows.at(yBottom), c.bottom}, {rows.at(yTop), c.top}})
            EXPECT_NEAR(xs[1] - xs[0] - static_cast<float>(d),
                        design::ClearSpacing(400.0F, 6, 6 * d, 10), 0.01F);
        std::vector<float> legs;
        for (const Ent& l : Lines())
            if (l.pen.layer == 22 && l.v[0] == l.v[2])
                legs.push_back(std::round(l.v[0] * 100) / 100);
        EXPECT_EQ(legs, (std::vector<float>{150.0F, 250.0F}));
        // The stirrup schedule takes the legs as drawn.
        const detail::SectionStirrups st =
            detail::StirrupsOf(400, 800, sec.cnt.data(), sec.mark.data());
        ASSERT_EQ(st.inners, 1);
        EXPECT_FLOAT_EQ(st.inner[0].w, 100.0F);
    }
}

// The bottom second layer's callout stands on its leader 10 paper mm over the layer, or a paper
// millimetre over the flange's top at the web where that is higher, clear of the flange's sloped
// outline; the leaders the stirrups' label keeps clear of are the ones drawn.
TEST_F(SectionBarsTest, BottomSecondLayerCalloutOverTheFlangeTop) {
    CFBSHEET.secondDiameters[8] = 10;
    for (const float floor : {0.0F, 250.0F, 400.0F}) {
        SCOPED_TRACE(floor);
        Clear();
        Section sec;
        sec.cnt[4] = 2, sec.mark[4] = 3;
        sec.cnt[7] = 2, sec.mark[7] = 5;
        sec.mark[8] = 9;
        detail::BarCover cover = detail::DesignCover(sec.mark.data());
        cover.labelFloor = floor;
        detail::SectionBars(kXl, kXr, kYb, kYt, sec.cnt.data(), sec.mark.data(), 2, 400, 400.0F,
                            cover);
        const auto rows = DotsByHeight();
        ASSERT_EQ(rows.size(), 2U);
        const float second = std::next(rows.begin())->first;
        // 10 paper mm at 1:20 is 200; the floor 400 lifts it to 400 + 20.
        const float expected = floor > second + 200.0F - 20.0F ? floor + 20.0F : second + 200.0F;
        std::vector<float> up;
        for (const Leader& l : Horizontal())
            if (l.y > second)
                up.push_back(l.y);
        EXPECT_EQ(up, (std::vector<float>{expected}));
        const detail::InnerLeaders inner = detail::InnerLeadersOf(kYb, kYt, sec.cnt.data(), cover);
        ASSERT_EQ(inner.n, 1);
        EXPECT_FLOAT_EQ(inner.y[0], expected);
    }
}

} // namespace
