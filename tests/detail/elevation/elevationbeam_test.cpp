// The elevation of a sheet beam (HLIGLIM) and its helpers: the dash-dot axis line, the axis bubble
// and the splice mark of welded dowels.
#include "detail/elevation/elevation.h"

#include "elevationfixture.h"

#include <algorithm>

namespace {

using design::At;
using elevtest::ElevationTest;
using elevtest::Ent;
using elevtest::kElevationScale;

TEST_F(ElevationTest, DashDotLineHasFortyUnitPeriodsAndASolidEnd) {
    struct Case {
        const char* what;
        float length, s;
        std::vector<std::vector<float>> strokes;
    };
    const Case cases[] = {
        {"length 100 at s 1: two periods and 20",
         100.0F,
         1.0F,
         {{0, 0, 37, 0}, {38, 0, 39, 0}, {40, 0, 77, 0}, {78, 0, 79, 0}, {80, 0, 100, 0}}},
        {"equal points: one line of length 0", 0.0F, 1.0F, {{0, 0, 0, 0}}},
        {"scale 0: one solid line", 100.0F, 0.0F, {{0, 0, 100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Erase();
        float x1 = 0.0F, y1 = 0.0F, x2 = c.length, y2 = 0.0F;
        DOTLI(x1, y1, x2, y2, c.s);
        std::vector<std::vector<float>> got;
        for (const Ent& e : All(cadhost::EntityKind::LINE))
            got.push_back(e.v);
        EXPECT_EQ(got, c.strokes);
        EXPECT_EQ((std::vector<float>{x1, y1, x2, y2}), (std::vector<float>{0, 0, 0, 0}));
    }
}

TEST_F(ElevationTest, AxisBubbleSizesItsTextByTheCharacterCount) {
    struct Case {
        const char* name;
        float height; // the series height not above sin(f) x r x s x 1.4 at r 4, s 50
    };
    // sin(f) x r x s x 1.4 is 229.37 for one character, 162.69 for two and 120.28 for three: 3.5,
    // 2.5 and 2.5 paper mm (2.5 the least of the series).
    const Case cases[] = {{"A    ", 175.0F}, {"12   ", 125.0F}, {"1/A  ", 125.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Erase();
        HZXF1(100.0F, -200.0F, 4.0F, 50.0F, c.name, 5);
        const auto circles = All(cadhost::EntityKind::CIRCLE);
        ASSERT_EQ(circles.size(), 1U);
        EXPECT_EQ(circles[0].v, (std::vector<float>{100, -200, 200}));
        const auto texts = All(cadhost::EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_NEAR(texts[0].v[3], c.height, 0.05F);
        EXPECT_NEAR(texts[0].v[2], 0.7F * c.height, 0.05F);
        EXPECT_EQ((std::vector<float>{texts[0].v[0], texts[0].v[1]}),
                  (std::vector<float>{100, -200}));
    }
    Erase();
    HZXF1(0.0F, 0.0F, 4.0F, 50.0F, "     ", 5);
    EXPECT_EQ(All(cadhost::EntityKind::CIRCLE).size(), 1U);
    EXPECT_TRUE(All(cadhost::EntityKind::TEXT).empty());
}

TEST_F(ElevationTest, WeldMarks) {
    // Lap welding of a dowel of diameter 0 is drawn for 16 mm: the welded run is 160 high.
    BZHF(0.0F, 1000.0F, 3, 0, kElevationScale, 0);
    auto lines = All(cadhost::EntityKind::LINE);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].v, (std::vector<float>{0, 1160, -25, 1000}));
    EXPECT_NEAR(lines[3].v[3], 1160.0F + 50.0F / 7.0F, 0.01F);
    EXPECT_EQ(lines[0].pen.layer, 2);

    // Flash butt welding: one tick; the labelled one adds the leader and two ticks beside it,
    // the leader of a lap weld starts halfway up the weld (5 d).
    Erase();
    BZHF(0.0F, 1000.0F, 2, 25, kElevationScale, 1);
    lines = All(cadhost::EntityKind::LINE);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0].v, (std::vector<float>{-35, 1000, 35, 1000}));
    EXPECT_EQ(lines[1].v, (std::vector<float>{0, 1000, 150, 1150}));
    EXPECT_EQ(lines[3].v, (std::vector<float>{200, 1100, 200, 1200}));
    Erase();
    BZHF(0.0F, 1000.0F, 3, 25, kElevationScale, 1);
    lines = All(cadhost::EntityKind::LINE);
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[4].v, (std::vector<float>{0, 1125, 150, 1275}));
    // Any other mode draws no splice.
    Erase();
    BZHF(0.0F, 1000.0F, 0, 25, kElevationScale, 0);
    EXPECT_TRUE(All(cadhost::EntityKind::LINE).empty());
}

class BeamElevationTest : public ElevationTest {
protected:
    void SetUp() override {
        ElevationTest::SetUp();
        // Elements 1..3 linked along the beam.
        for (int e = 1; e <= 3; ++e) {
            At(CFBSECGJ.PREVSEGD, e) = e - 1;
            At(CFBSECGJ.NEXTSEGD, e) = e < 3 ? e + 1 : 0;
        }
        OneBeam({1, 2, 3});
    }
    static void OneBeam(const std::vector<int>& elements, const char* name = "KL 1") {
        CFBSHEET.NSHEETBEAM = 1;
        CFBSHEET.SHEETBEAM[0][0] = static_cast<int>(elements.size());
        CFBSHEET.SHEETBEAM[0][1] = 1;
        CFBSHEET.SHEETBEAM[0][2] = static_cast<int>(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            CFBSHEET.SHEETSPAN[i] = elements[i];
        CFBSHEET.NSHEETSPAN = static_cast<int>(elements.size());
        std::memset(CFBSHEET.SHEETBEAMNAME[0], ' ', sizeof CFBSHEET.SHEETBEAMNAME[0]);
        std::memcpy(CFBSHEET.SHEETBEAMNAME[0], name, std::strlen(name));
    }
    // The x of every grid axis line (down to its bubble, 41 paper mm under the beam).
    std::vector<float> AxisLines() const {
        std::vector<float> out;
        for (const Ent& e : Lines(6))
            if (e.v[3] == -41.0F * kElevationScale)
                out.push_back(e.v[0]);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The column faces: vertical outline lines that rise above the beam's top.
    std::vector<float> ColumnFaces() const {
        std::vector<float> out;
        for (const Ent& e : Lines(1))
            if (e.v[0] == e.v[2] && std::max(e.v[1], e.v[3]) > 1000.0F)
                out.push_back(e.v[0]);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(BeamElevationTest, OneCallPerSupportAndTheTitleUnderneath) {
    HLIGLIM(1);
    EXPECT_EQ(AxisLines(), (std::vector<float>{0, 6000, 12000, 18000}));
    // "KL 1" squeezed to "KL1" with the elevation scale centred under the beam, 5 paper mm high,
    // underlined (3.5 x 8 + 4) x 50 wide.
    bool found = false;
    for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
        if (t.pen.layer != 220)
            continue;
        found = true;
        EXPECT_EQ(t.text, "KL1 1:50");
        EXPECT_EQ((std::vector<float>{t.v[0], t.v[1], t.v[2], t.v[3]}),
                  (std::vector<float>{9000, -2900, 175, 250}));
    }
    EXPECT_TRUE(found);
    const auto underline = Lines(220);
    ASSERT_EQ(underline.size(), 1U);
    EXPECT_EQ(underline[0].v, (std::vector<float>{8200, -2950, 9800, -2950}));
    EXPECT_EQ(underline[0].pen.width, 2);
}

TEST_F(BeamElevationTest, BlankNameGivesAnEmptyTitleAndTheShortestUnderline) {
    OneBeam({1, 2, 3}, "");
    HLIGLIM(1);
    const auto underline = Lines(220);
    ASSERT_EQ(underline.size(), 1U);
    EXPECT_EQ(underline[0].v, (std::vector<float>{8900, -2950, 9100, -2950}));
    for (const Ent& t : All(cadhost::EntityKind::TEXT))
        EXPECT_FALSE(t.pen.layer == 220 && !t.text.empty());
}

TEST_F(BeamElevationTest, OverhangingFirstSpanStartsTheElevationAtItsLength) {
    Element(1, 1, 2, -1, 1500.0F);
    At(CFBSECGJ.PREVSEGD, 2) = -1;
    HLIGLIM(1);
    EXPECT_EQ(AxisLines(), (std::vector<float>{1500, 7500, 13500}));
    // The overhang is drawn to its free end at x 0 by the support beside it.
    float left = 1.0E9F;
    for (const Ent& e : Lines(1))
        left = std::min({left, e.v[0], e.v[2]});
    EXPECT_EQ(left, 0.0F);
}

TEST_F(BeamElevationTest, RepeatedSpanBecomesAnAxisBubble) {
    CFBSHEET.SPANSAME[1] = 1;
    At(CFBDESIGN.ELECC, 1, 4) = 3;
    std::memcpy(CFBDESIGN.X123[2], "B    ", 5);
    HLIGLIM(1);
    // Positions 1, 3 and 4 are drawn (the repeated support's call is left out and the abscissa
    // does not move); the repeat's bubble stands one step (8 paper mm) right of the last axis.
    EXPECT_EQ(AxisLines(), (std::vector<float>{0, 6000, 12000}));
    std::vector<std::vector<float>> repeat;
    for (const Ent& c : All(cadhost::EntityKind::CIRCLE))
        if (c.pen.layer == 100)
            repeat.push_back(c.v);
    EXPECT_EQ(repeat, (std::vector<std::vector<float>>{{400, -2250, 200}}));
    EXPECT_NE(std::find(Texts().begin(), Texts().end(), "B"), Texts().end());
}

TEST_F(BeamElevationTest, WeldedDowelsAreSplicedAtTheLapOfTheLargestColumnBar) {
    CFBCTRL.LJFF_ = 2;
    Column(1, 600, 600, {2, 25, 2, 25, 2, 25}, {1, 2, 3, 4});
    struct Case {
        int maxdia;
        std::string lap;
    };
    for (const Case& c : {Case{14, "500"}, Case{16, "560"}}) {
        SCOPED_TRACE(c.maxdia);
        Erase();
        MAXCOLDIA = c.maxdia;
        HLIGLIM(1);
        // At every support: the splice 600 (the column size) above the beam, then the lap.
        const auto dims = DimensionTexts();
        EXPECT_EQ(std::count(dims.begin(), dims.end(), c.lap), 4);
        EXPECT_EQ(std::count(dims.begin(), dims.end(), "600"), 4);
    }
}

TEST_F(BeamElevationTest, ColumnHalfWidthFollowsTheDimensionAlongTheBeam) {
    Column(1, 600, 400, {2, 25, 2, 25, 2, 25}, {1, 2, 3, 4});
    struct Case {
        int angle; // of the elements, tenths of a degree; the columns stand at 0
        float half;
    };
    // atan(400 / 600) is 337 tenths: within it of the column's first axis the beam meets the
    // 600 side, otherwise the 400 side, whichever way the beam runs.
    for (const Case& c : {Case{0, 300}, Case{900, 200}, Case{1800, 300}, Case{2700, 200}}) {
        SCOPED_TRACE(c.angle);
        Erase();
        for (int e = 1; e <= 3; ++e)
            At(CFBSPAN.IBEM1, e, 1) = c.angle;
        HLIGLIM(1);
        const auto faces = ColumnFaces();
        ASSERT_FALSE(faces.empty());
        EXPECT_EQ(faces.front(), -c.half);
    }
}

TEST_F(BeamElevationTest, DowelsAreAnchoredForTheClassOfTheColumnBars) {
    // One lap: the splice starts the column size (500) above the beam and takes 1.6 laE; the stub
    // reaches 300 past it (at least 1800). laE of 25 mm bars in C30 at seismic grade 2: class 2
    // (300 MPa) 0.14 x 300 / 1.433 x 25 = 732, x 1.15 = 841, 840 -> splice 1340, stub
    // 500 + 1340 + 300 = 2140; class 3 (360 MPa) 879, 1010 -> splice 1610, stub 2410.
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {1, 2, 3, 4});
    MAXCOLDIA = 25;
    struct Case {
        const char* formula;
        float top; // h + stub
    };
    for (const Case& c : {Case{"", 3140.0F}, Case{"4B25 2B25        2B25        A8", 3140.0F},
                          Case{"4C25 2C25        2C25        A8", 3410.0F}}) {
        SCOPED_TRACE(c.formula);
        Erase();
        std::memset(CS_KCL_STEL.formulas[0], ' ', 32);
        std::memcpy(CS_KCL_STEL.formulas[0], c.formula, std::strlen(c.formula));
        CS_KCL_STEL.formulaCount = std::strlen(c.formula) > 0 ? 1 : 0;
        HLIGLIM(1);
        float top = 0.0F;
        for (const Ent& e : Lines(1))
            if (e.v[0] == e.v[2])
                top = std::max({top, e.v[1], e.v[3]});
        EXPECT_EQ(top, c.top);
    }
}

} // namespace

namespace {

// A beam of equal spans for the axis bubbles: axis k named "k" at the start of element k.
class AxisBubbleTest : public BeamElevationTest {
protected:
    static constexpr float kR = 4.0F * kElevationScale; // a bubble's radius

    struct Bubble {
        float x, y;
        std::string name;
    };

    void Spans(int count, float length, const std::vector<int>& repeats) {
        std::vector<int> elements;
        for (int e = 1; e <= count; ++e) {
            Element(e, e, e + 1, 1, length);
            At(CFBSECGJ.PREVSEGD, e) = e - 1;
            At(CFBSECGJ.NEXTSEGD, e) = e < count ? e + 1 : 0;
            At(CFBDESIGN.ELECC, e, 3) = e;
            At(CFBDESIGN.ELECC, e, 4) = e + 1;
            elements.push_back(e);
        }
        for (int a = 1; a <= count + 1; ++a) {
            std::memset(CFBDESIGN.X123[a - 1], ' ', 5);
            const std::string name = std::to_string(a);
            std::memcpy(CFBDESIGN.X123[a - 1], name.data(), name.size());
        }
        OneBeam(elements);
        std::memset(CFBSHEET.SPANSAME, 0, sizeof CFBSHEET.SPANSAME);
        for (int p : repeats)
            CFBSHEET.SPANSAME[p - 1] = 1;
        detail::BeginSheetElevations();
    }

    // The bubbles of the grid axes (layer 6) and of the repeats (layer 100) with their names.
    std::vector<Bubble> Bubbles() const {
        std::vector<Bubble> out;
        const auto texts = All(cadhost::EntityKind::TEXT);
        for (const Ent& c : All(cadhost::EntityKind::CIRCLE)) {
            if ((c.pen.layer != 6 && c.pen.layer != 100) || c.v[2] != kR)
                continue;
            Bubble b{c.v[0], c.v[1], ""};
            for (const Ent& t : texts)
                if (t.v[0] == c.v[0] && t.v[1] == c.v[1])
                    b.name = t.text;
            out.push_back(b);
        }
        return out;
    }
};

// Every bubble of a beam is clear of the others (touching in a row of repeats) and of every axis
// line but its own, which ends at its top; each axis's number stands once; the title stands under
// the lowest bubble. Spans 2,900 at 1:50 (58 paper mm) leave room for six repeats beside the axis's
// bubble before the next axis's (6 x 8 + 8 + 2 clear); 2,899 for five. Axes 500 apart (10 mm)
// stand side by side 2 mm clear; 499 apart every second drops a row, its line extended to it.
// Repeats after a span of 400 (8 mm) find no room beside their axis's bubble and hang under it;
// the next axis, 8 mm on, drops under them.
TEST_F(AxisBubbleTest, BubblesClearOfEachOtherAndOfOtherAxisLines) {
    // The spans' count and length, the positions drawn as repeats, the bubbles at row 0's height.
    struct Case {
        const char* what;
        int spans, inRowZero;
        float length;
        std::vector<int> repeats;
    };
    const std::vector<int> eight = {3, 4, 5, 6, 7, 8, 9, 10};
    const Case cases[] = {
        {"eight repeats, spans 2900", 12, 7 + 4, 2900.0F, eight},
        {"eight repeats, spans 2899", 12, 6 + 4, 2899.0F, eight},
        {"axes 500 apart", 4, 5, 500.0F, {}},
        {"axes 499 apart", 4, 3, 499.0F, {}},
        {"two repeats after a span of 400", 4, 2, 400.0F, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Erase();
        Spans(c.spans, c.length, c.repeats);
        HLIGLIM(1);
        const std::vector<Bubble> bubbles = Bubbles();
        std::vector<std::string> names;
        float lowest = 0.0F;
        int rowZero = 0;
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            const Bubble& a = bubbles[i];
            names.push_back(a.name);
            lowest = std::min(lowest, a.y - kR);
            rowZero += a.y == -45.0F * kElevationScale ? 1 : 0;
            for (std::size_t j = i + 1; j < bubbles.size(); ++j)
                EXPECT_GE(std::hypot(a.x - bubbles[j].x, a.y - bubbles[j].y), 2.0F * kR - 0.01F)
                    << a.name << " meets " << bubbles[j].name;
        }
        std::sort(names.begin(), names.end());
        std::vector<std::string> all;
        for (int a = 1; a <= c.spans + 1; ++a)
            all.push_back(std::to_string(a));
        std::sort(all.begin(), all.end());
        EXPECT_EQ(names, all);
        EXPECT_EQ(rowZero, c.inRowZero);
        for (const Ent& line : Lines(6)) {
            if (line.v[0] != line.v[2])
                continue;
            const float x = line.v[0], bottom = std::min(line.v[1], line.v[3]);
            const float top = std::max(line.v[1], line.v[3]);
            int own = 0;
            for (const Bubble& b : bubbles) {
                if (b.x == x && std::fabs(b.y + kR - bottom) < 0.01F) {
                    ++own;
                    continue;
                }
                const bool across = b.y + kR > bottom && b.y - kR < top;
                EXPECT_FALSE(across && std::fabs(b.x - x) < kR)
                    << "the line at " << x << " crosses " << b.name;
            }
            EXPECT_EQ(own, 1) << "the line at " << x;
        }
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.pen.layer == 220) {
                EXPECT_LT(t.v[1] + t.v[3], lowest);
            }
        }
    }
}

// The repeats of a 2,900 span follow the axis's bubble in a row of six, the further ones under
// it from the axis's own place; the next axis keeps row 0, the title the rows' depth lower.
TEST_F(AxisBubbleTest, RepeatsWrapUnderTheirAxisBubble) {
    Spans(12, 2900.0F, {3, 4, 5, 6, 7, 8, 9, 10});
    HLIGLIM(1);
    std::vector<std::vector<float>> at;
    for (const Bubble& b : Bubbles())
        if (b.name == "2" || b.name == "8" || b.name == "9" || b.name == "10" || b.name == "11")
            at.push_back({b.x, b.y});
    const float y0 = -45.0F * kElevationScale, y1 = -54.0F * kElevationScale;
    EXPECT_EQ(at, (std::vector<std::vector<float>>{
                      {2900, y0}, {2900 + 6 * 400, y0}, {2900, y1}, {2900 + 400, y1}, {5800, y0}}));
    bool title = false;
    for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
        if (t.pen.layer == 220) {
            title = true;
            EXPECT_EQ(t.v[1], -67.0F * kElevationScale);
        }
    }
    EXPECT_TRUE(title);
}

} // namespace
