// The bar detailing of the sheet beams: the piece split of the bar texts, the top, bottom and
// bent-up pieces, stirrups, side bars, ties, additional stirrups, the end entries and the sheet's
// capacity, against hand calculations (C30, 360 MPa main bars: la(25) = 879 mm).
#include "detailfixture.h"

#include "detail/bars/spangeometry.h"
#include "detail/bars/stirrupsets.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/rebartables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace detailtest;
using detail::Bar;

TEST(SplitBars, PiecesOfATextByRows) {
    struct Case {
        const char* text;
        RawBars raw;
        int npieces;
        std::array<int, 4> counts, dias;
    };
    const Case cases[] = {
        {"4B25", {4, 25, 0, 0, 4}, 2, {2, 2, 0, 0}, {25, 25, 0, 0}},
        {"6B25", {6, 25, 0, 0, 6}, 3, {2, 2, 2, 0}, {25, 25, 25, 0}},
        {"4B25/2B25", {6, 25, 0, 0, 4}, 4, {2, 2, 0, 2}, {25, 25, 0, 25}},
        {"3B25+2B20", {3, 25, 2, 20, 5}, 3, {2, 2, 1, 0}, {25, 25, 20, 0}},
        {"2B20", {2, 20, 0, 0, 2}, 1, {2, 0, 0, 0}, {20, 0, 0, 0}},
        {"empty", {0, 0, 0, 0, 0}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // A first-row count of 0 or beyond the bars is taken within 2..total: no negative count.
        {"2B25+2B20, row 1 reported 0", {2, 25, 2, 20, 0}, 4, {2, 0, 0, 2}, {25, 20, 0, 20}},
        {"4B25, row 1 reported 9", {4, 25, 0, 0, 9}, 2, {2, 2, 0, 0}, {25, 25, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        detail::LpmBars out;
        detail::SplitBars(c.raw.na, c.raw.d1, c.raw.nb, c.raw.d2, c.raw.first, out);
        EXPECT_EQ(out.npieces, c.npieces);
        EXPECT_EQ((std::array<int, 4>{out.counts[0], out.counts[1], out.counts[2], out.counts[3]}),
                  c.counts);
        EXPECT_EQ((std::array<int, 4>{out.dias[0], out.dias[1], out.dias[2], out.dias[3]}), c.dias);
    }
}

// Two spans of 6000 between columns; the second span's height varies.
TEST_F(DetailTest, TopBarsAtALowerNeighbour) {
    struct Case {
        int H2, column;
        Piece first; // top pieces 1 and 2 of the first span: one bar, mark 1
    };
    const Case cases[] = {
        // 30 lower: la past the support's face, 879 - 250 = 629.
        {970, 500, {25, 1, 1, 2, 6000 + 210 + 629, 419, 0, 0}},
        // 31 lower: 40 short of the far face (250 - 40 = 210), leg (879 - 210) - 250 = 419.
        {969, 500, {25, 1, 1, 2, 6000 + 210 + 210, 419, 419, 0}},
        // Wide columns: the leg (879 - 560) - 600 < 0 becomes 10 d = 250.
        {970, 1200, {25, 1, 1, 2, 6000 + 560 + 279, 250, 0, 0}},
        {969, 1200, {25, 1, 1, 2, 6000 + 560 + 560, 250, 250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H2 " << c.H2 << " column " << c.column);
        SetUp();
        Section(1, 500, 1000);
        Section(2, 500, c.H2);
        Element(1, 1, 2, 1, 6000.0F);
        Element(2, 2, 3, 2, 6000.0F);
        Columns({1, 2, 3}, c.column);
        Sheet({{1, 2}});
        texts_.Everywhere({1, 2}, 2, k4B25);
        ASSERT_TRUE(Run());
        EXPECT_EQ(PieceOf(1, 1), c.first);
        EXPECT_EQ(PieceOf(1, 2), c.first);
    }
}

// The support width is the column's size along the beam: a 400 x 800 column (800 across its
// first axis, at 63.4 degrees the limit) set square to the grid. A beam drawn the opposite way
// lies along the same size.
TEST_F(DetailTest, SupportWidthAlongTheBeamWhicheverWayItRuns) {
    struct Case {
        int angle; // tenths of a degree
        int width;
    };
    const Case cases[] = {{0, 400}, {900, 800}, {1800, 400}, {2700, 800}, {3150, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SetUp();
        Section(1, 500, 1000);
        Element(1, 1, 2, 1, 6000.0F);
        At(CFBSPAN.IBEM1, 1, 1) = c.angle;
        Columns({1, 2});
        At(CFBDESIGN.NZ, 1, 7) = 400;
        At(CFBDESIGN.NZ, 1, 8) = 800;
        Sheet({{1}});
        const detail::SpanGeometry g = detail::MakeSpanGeometry(1, {1, 1});
        EXPECT_EQ(g.wi, c.width);
        EXPECT_EQ(g.wj, c.width);
    }
}

TEST_F(DetailTest, BeamEndingInAnOverhang) {
    Section(1, 500, 1000);
    Element(1, 1, 2, 1, 6000.0F);
    Element(2, 2, 3, -1, 1500.0F);
    Columns({1, 2});
    Sheet({{1, 2}});
    texts_.Everywhere({1}, 2, k4B25);
    texts_.Everywhere({1}, 1, k4B25);
    texts_.Everywhere({1}, 3, k4B25);
    At(CFBGJ.LCUT, 1, 4) = 1800;
    ASSERT_TRUE(Run());
    // The end entry belongs to the span before the overhang.
    EXPECT_EQ(CFBSHEET.NLPMENTRY, 3);
    EXPECT_EQ(At(CFBSHEET.LPMEND, 1), 3);
    EXPECT_EQ(At(CFBSHEET.LPMEND, 2), 0);
    EXPECT_EQ(At(CFBSHEET.SHEETSPAN, 3), 1);
    // Over the overhang less 30: 6000 + 210 + 1470; the top and corner bars are one bar, mark 1
    // (mark 2 the first support's bars).
    EXPECT_EQ(PieceOf(1, 1), (Piece{25, 1, 1, 2, 7680, 419, 0, 0}));
    EXPECT_EQ(PieceOf(1, 5), (Piece{25, 1, 1, 2, 7680, 419, 0, 0}));
    // The last support's bars: its reach into the span and the overhang, 1800 + 1470.
    EXPECT_EQ(PieceOf(3, 6), (Piece{25, 3, 1, 2, 3270, 0, 0, 1800}));
    // The side bars run as far as the corner bars.
    EXPECT_EQ(PieceOf(1, detail::kSideBars), (Piece{0, 0, 1, 0, 7680, 0, 0, 0}));
    // The overhang has no pieces; the corner bar running over it shows its mark there.
    for (int j = 1; j <= 13; ++j)
        EXPECT_EQ(PieceOf(2, j), (j == 5 ? Piece{0, 1, 0, 0, 0, 0, 0, 0} : Piece{}))
            << "overhang piece " << j;
}

// The mirror image: an overhang before the beam's first span, a column at its last support.
TEST_F(DetailTest, BeamStartingWithAnOverhang) {
    Section(1, 500, 1000);
    Element(1, 1, 2, -1, 1500.0F);
    Element(2, 2, 3, 1, 6000.0F);
    Columns({2, 3});
    Sheet({{1, 2}});
    texts_.Everywhere({2}, 2, k4B25);
    texts_.Everywhere({2}, 1, k4B25);
    texts_.sideBars[2] = {16, 4};
    ASSERT_TRUE(Run());
    EXPECT_EQ(At(CFBSHEET.LPMEND, 2), 3);
    // 1470 over the overhang, 6000, 210 over the last support with a leg of 419 (marks: 1 the top
    // and corner bars, 2 the support bars, 3 the side bars).
    EXPECT_EQ(PieceOf(2, 1), (Piece{25, 1, 1, 2, 7680, 0, 419, 0}));
    EXPECT_EQ(PieceOf(2, 5), (Piece{25, 1, 1, 2, 7680, 0, 419, 0}));
    EXPECT_EQ(PieceOf(2, detail::kSideBars), (Piece{16, 3, 1, 4, 7680, 0, 0, 0}));
}

TEST_F(DetailTest, BentUpTopBars) {
    struct Case {
        int L, H;
        int shape, middle, inclined;
    };
    const Case cases[] = {
        // L / H = 4 with H above 800: 60 degrees, r = 840: IJW(3400 - 1680 / tan 60 = 2430.06)
        // and IJW(INT(840 / sin 60) = 969).
        {4000, 1000, 2, 2430, 970},
        {3999, 1000, 1, 3999 + 420, 419},
        // H 800 stays at 45 degrees: IJW(2600 - 1280), IJW(905); 801 takes 60: IJW(2604 - 740).
        {3200, 800, 2, 1320, 910},
        {3204, 801, 2, 1870, 740},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " H " << c.H);
        SetUp();
        CFBCTRL.JWQ_ = 1;
        EqualSpans(1, static_cast<float>(c.L));
        Section(1, 500, c.H);
        texts_.Everywhere({1}, 2, k4B25);
        ASSERT_TRUE(Run());
        EXPECT_EQ(Bar(1, 2, 3), c.shape);
        EXPECT_EQ(Bar(1, 2, 5), c.middle);
        EXPECT_EQ(Bar(1, 2, 6), c.inclined);
        EXPECT_EQ(Bar(1, 2, 7), c.shape == 2 ? 500 : 419);
        EXPECT_EQ(Bar(1, 2, 4), 2);
    }
}

// B 500, H 1000, L 6000 between 500 mm columns: w 440, h 940, zone 5400.
TEST_F(DetailTest, Stirrups) {
    struct Case {
        SpacedText text;
        int topDia;
        Piece stirrups;
    };
    const Case cases[] = {
        // Four legs: IJW(292) = 300, (27 + 1) x 2 = 56, 2 (300 + 940) + 150; first grade negative.
        // Mark 2, after the top bars.
        {{10, 200, 4, 1}, 25, {-10, 2, 3, 56, 2630, 300, 940, 0}},
        // 28 mm corners and 12 mm stirrups: allowance 180 + 30.
        {{12, 200, 4, 2}, 28, {12, 2, 3, 56, 2690, 300, 940, 0}},
        // No grade letter: not a plain bar.
        {{10, 200, 4, 0}, 25, {10, 2, 3, 56, 2630, 300, 940, 0}},
        // Six legs: IJW(264 + 44) = 310, three stirrups at each of the 28 positions.
        {{10, 200, 6, 2}, 25, {10, 2, 3, 84, 2650, 310, 940, 0}},
        {{10, 200, 2, 2}, 25, {10, 2, 3, 28, 2910, 440, 940, 0}},
        // Zero spacing or legs: no stirrup piece.
        {{10, 0, 4, 2}, 25, {}},
        {{10, 200, 0, 2}, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A" << c.text.dia << "@" << c.text.spacing << "("
                                        << c.text.legs << ") grade " << c.text.grade);
        SetUp();
        EqualSpans(1);
        texts_.Everywhere({1}, 2, {4, c.topDia, 0, 0, 4});
        texts_.spaced[{1, 1}] = c.text;
        ASSERT_TRUE(Run());
        EXPECT_EQ(PieceOf(1, detail::kStirrups), c.stirrups);
    }
}

// The bar list and the rebar-table rows give the stirrups as they are cut, with the outline the
// span's section draws. B 500, H 1000, 4B25 at the top and the bottom: the stirrup at 40 mm
// from every face (the design's centres less the stirrup and half the bar, 60 - 10 - 12.5 and
// 50 - 10 - 12.5, are below 40): 420 x 920, cut 2 (420 + 920) + 150 = 2830, one a position (28);
// the four bar places 62.5 + 125 i (the corner bars against the legs, 40 + 10 + 12.5): the inner
// stirrup around the middle two, 125 + 2 x 22.5 = 170 wide, cut 2 (170 + 920) + 150 = 2330,
// one a position for four legs and two for six; two legs: the outer stirrup alone.
TEST_F(DetailTest, StirrupSetsListedAsTheStirrupsTheSectionDraws) {
    struct Case {
        int legs;
        std::vector<std::array<int, 4>> rows; // count, cut length, height, width
    };
    const Case cases[] = {
        {4, {{28, 2830, 920, 420}, {28, 2330, 920, 170}}},
        {6, {{28, 2830, 920, 420}, {56, 2330, 920, 170}}},
        {2, {{28, 2830, 920, 420}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legs);
        SetUp();
        EqualSpans(1);
        texts_.Everywhere({1}, 1, {4, 25, 0, 0, 4});
        texts_.Everywhere({1}, 2, {4, 25, 0, 0, 4});
        texts_.spaced[{1, 1}] = {10, 200, c.legs, 2};
        ASSERT_TRUE(Run());
        const int outer = Bar(1, detail::kStirrups, 2);
        ASSERT_GE(outer, 1);
        std::vector<int> marks = {outer};
        for (int m = outer + 1; m <= CFBSHEET.NMARK; ++m)
            if (CFBSHEET.SHEETBAR[m - 1][1] == 3)
                marks.push_back(m);
        std::vector<std::array<int, 4>> rows;
        for (const int m : marks) {
            const std::int32_t* r = CFBSHEET.SHEETBAR[m - 1];
            EXPECT_EQ(r[0], 10);
            int count = 0;
            for (int k = CFBSHEET.RTABSTART[0] + 1; k <= CFBSHEET.RTABSTART[1]; ++k)
                count += CFBSHEET.RTABMARK[k - 1] == m ? CFBSHEET.RTABCOUNT[k - 1] : 0;
            EXPECT_EQ(count, r[2]);
            rows.push_back({count, r[3], r[4], r[5]});
        }
        EXPECT_EQ(rows, c.rows);
        // The detail record keeps the set as it was detailed.
        EXPECT_EQ(Bar(1, detail::kStirrups, 4), 28 * c.legs / 2);
    }
}

// Two spans of 6000 (B 500, H 1000), 4B25 at the top and 6B25 at the bottom (rows of 2): the
// first support group runs through, the second ends 1500 into the spans at the middle support
// and at the first (within 0.45 L); none ends at the last support. Where the six bottom bars lie
// the section spreads six places, its inner stirrup round the middle two; elsewhere four (the top
// bars), round the middle two. The places run between the stirrup's corners, 40 + d + 12.5 from
// the faces: with 10 mm stirrups 375 / 5 = 75 and 375 / 3 = 125 apart, the inner stirrups 75 +
// 2 x 22.5 = 120 and 125 + 45 = 170 wide; with 12 mm ones 371 / 5 = 74.2 and 371 / 3 = 123.67,
// 74.2 + 2 x 24.5 = 123 and 123.67 + 49 = 173 wide; 920 high either way. Stirrups at 300 + 200 i
// (i 0..27): within 1500 of a support with its group (i 0..6 of both spans, i 21..27 of the first)
// round the bars of the section cut at that support (the first span's end zone round the second
// span's start section, whatever stirrups that section draws), the others round the mid-span
// section's (with the start zone reaching the through bars' 3000 and the end zone on the mid-span
// section they were 28 and 28 of equal stirrups; with other stirrups in the second span, the first
// span's end zone took the mid-span shape: 7 of 120 and 21 of 170).
TEST_F(DetailTest, InnerStirrupsFollowTheSectionOfTheirZone) {
    struct Case {
        std::array<int, 2> dias;                // the stirrups of the two spans
        std::vector<std::array<int, 3>> inners; // diameter, width, count
    };
    const Case cases[] = {
        {{10, 10}, {{10, 120, 21}, {10, 170, 35}}},
        {{10, 12}, {{10, 120, 14}, {10, 170, 14}, {12, 123, 7}, {12, 173, 21}}},
        {{12, 10}, {{10, 120, 7}, {10, 170, 21}, {12, 123, 14}, {12, 173, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A" << c.dias[0] << ", A" << c.dias[1]);
        SetUp();
        EqualSpans(2);
        texts_.Everywhere({1, 2}, 1, {6, 25, 0, 0, 6});
        texts_.Everywhere({1, 2}, 2, k4B25);
        for (const int e : {1, 2}) {
            texts_.spaced[{e, 1}] = {c.dias[static_cast<std::size_t>(e - 1)], 200, 4, 2};
            const int cuts[2][6] = {{3000, 1500, 1500, 3000, 1500, 1500},
                                    {3000, 1500, 1500, 3000, 0, 0}};
            for (int j = 1; j <= 6; ++j)
                At(CFBGJ.LCUT, e, j) = cuts[e - 1][j - 1];
        }
        ASSERT_TRUE(Run());
        std::vector<int> outers;
        for (const int k : {1, 2})
            outers.push_back(Bar(k, detail::kStirrups, 2));
        std::vector<std::array<int, 3>> inners;
        for (int m = 1; m <= CFBSHEET.NMARK; ++m) {
            const std::int32_t* r = CFBSHEET.SHEETBAR[m - 1];
            if (r[1] == 3 && std::find(outers.begin(), outers.end(), m) == outers.end()) {
                EXPECT_EQ(r[4], 920) << "mark " << m;
                inners.push_back({std::abs(r[0]), r[5], r[2]});
            }
        }
        std::sort(inners.begin(), inners.end());
        EXPECT_EQ(inners, c.inners);
    }
}

// A span of 6000 (B 500, H 1000, 500 columns) with an overhang of 1800 at its end on a section of
// its own (B 400, H 800), 4B25 at the top and the bottom, A10 at 200: the stirrups past the end
// support's axis stand in the overhang's web. Their outer stirrup at the 40 mm cover is 320 x 720
// (cut 2 (320 + 720) + 150 = 2230) beside the span's 420 x 920 (2830); their inner one holds the
// bars of the section cut at that support, four places 40 + 10 + 12.5 from the overhang's faces,
// (320 - 45) / 3 = 91.67 apart, round the middle two: 91.67 + 45 = 137 x 720 (cut 1864); the
// span's is 170 x 920 (2330). The positions run from 300 over 6000 - 100 - 500 + (1770 - 250)
// (the overhang's extension 30 short of its free end, less the column's half): 6920 / 200 + 1 =
// 35, at 300 + 200 i; past 6000 for i = 29..34, six. On the span's own section the overhang's
// stirrups keep the span's rows. An overhang before the span: its stirrups from 6000 - 250 - 50
// back at 200, past the start support's axis for i = 29..34.
TEST_F(DetailTest, OverhangStirrupsInAWebOfTheirOwn) {
    struct Case {
        int overhangSection, legs;
        bool overhangFirst; // the overhang before the span, its stirrups counted back from the end
        std::vector<std::array<int, 4>> rows; // cut length, height, width, count
    };
    const Case cases[] = {
        {2,
         4,
         false,
         {{1864, 720, 137, 6}, {2230, 720, 320, 6}, {2330, 920, 170, 29}, {2830, 920, 420, 29}}},
        {2,
         4,
         true,
         {{1864, 720, 137, 6}, {2230, 720, 320, 6}, {2330, 920, 170, 29}, {2830, 920, 420, 29}}},
        {2, 2, false, {{2230, 720, 320, 6}, {2830, 920, 420, 29}}},
        {1, 4, false, {{2330, 920, 170, 35}, {2830, 920, 420, 35}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.overhangSection << ", " << c.legs
                                        << " legs" << (c.overhangFirst ? ", overhang first" : ""));
        SetUp();
        Section(1, 500, 1000);
        Section(2, 400, 800);
        const int span = c.overhangFirst ? 2 : 1, overhang = 3 - span;
        Element(span, span, span + 1, 1, 6000.0F);
        Element(overhang, overhang, overhang + 1, -c.overhangSection, 1800.0F);
        Columns({span, span + 1});
        Sheet({{1, 2}});
        texts_.Everywhere({span}, 1, k4B25);
        texts_.Everywhere({span}, 2, k4B25);
        texts_.spaced[{span, 1}] = {10, 200, c.legs, 2};
        ASSERT_TRUE(Run());
        std::vector<std::array<int, 4>> rows;
        for (int m = 1; m <= CFBSHEET.NMARK; ++m) {
            const std::int32_t* r = CFBSHEET.SHEETBAR[m - 1];
            if (r[1] != 3)
                continue;
            EXPECT_EQ(r[0], 10);
            int count = 0;
            for (int k = CFBSHEET.RTABSTART[0] + 1; k <= CFBSHEET.RTABSTART[1]; ++k)
                count += CFBSHEET.RTABMARK[k - 1] == m ? CFBSHEET.RTABCOUNT[k - 1] : 0;
            EXPECT_EQ(count, r[2]);
            rows.push_back({r[3], r[4], r[5], count});
        }
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
    }
}

// When the inner stirrups' marks would not fit in the bar list's 150 rows, the sets stay as they
// are (the rows and the marks untouched) and the prompt says so.
TEST_F(DetailTest, StirrupSetsBeyondTheBarListStayAsTheyAre) {
    EqualSpans(1);
    texts_.Everywhere({1}, 2, {4, 25, 0, 0, 4});
    texts_.spaced[{1, 1}] = {10, 200, 4, 2};
    ASSERT_TRUE(Run());
    // The same sheet with the bar list full: its inner stirrup has no room.
    for (int m = CFBSHEET.NMARK; m < detail::kMaxSheetBars; ++m)
        CFBSHEET.SHEETBAR[m][0] = 8;
    CFBSHEET.NMARK = detail::kMaxSheetBars;
    const int outer = Bar(1, detail::kStirrups, 2);
    for (const int f : {3, 4, 5})
        CFBSHEET.SHEETBAR[outer - 1][f] = 0;
    const auto rows =
        std::vector<std::int32_t>(std::begin(CFBSHEET.RTABMARK), std::end(CFBSHEET.RTABMARK));
    detail::SplitStirrupSets(texts_);
    EXPECT_EQ(CFBSHEET.NMARK, detail::kMaxSheetBars);
    EXPECT_EQ(CFBSHEET.SHEETBAR[outer - 1][3], 0);
    EXPECT_EQ(rows, std::vector<std::int32_t>(std::begin(CFBSHEET.RTABMARK),
                                              std::end(CFBSHEET.RTABMARK)));
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_NE(host_.Prompts().back().find("超过上限"), std::string::npos) << host_.Prompts().back();
}

TEST_F(DetailTest, SideBarsAndTies) {
    struct Case {
        int H;
        std::pair<int, int> text;
        Piece sideBars, ties;
    };
    const Case cases[] = {
        // An empty text on a web of 940: no side bars, the ties keep their diameter.
        {1000, {0, 0}, {0, 0, 1, 0, 6420, 0, 0, 0}, {8, 0, 4, 0, 450, 0, 0, 0}},
        // Two a face: a tie every 400 on each pair, 15 x 2; marks 1 and 2.
        {1000, {16, 4}, {16, 1, 1, 4, 6420, 0, 0, 0}, {8, 2, 4, 30, 450, 0, 0, 0}},
        {500, {0, 0}, {}, {}},
        {500, {12, 2}, {12, 1, 1, 2, 6420, 0, 0, 0}, {8, 2, 4, 15, 450, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "H " << c.H << " side " << c.text.second << "x" << c.text.first);
        SetUp();
        EqualSpans(1);
        Section(1, 500, c.H);
        texts_.sideBars[1] = c.text;
        ASSERT_TRUE(Run());
        EXPECT_EQ(PieceOf(1, detail::kSideBars), c.sideBars);
        EXPECT_EQ(PieceOf(1, detail::kTies), c.ties);
    }
}

// Flange 1500 on a web of 500 (bars 1420 across, 40 cover at each end, overhang 480) over the span
// of 6000: across at 200, a bar at each end, 6000 / 200 + 1 = 31; along at 250 on each overhang,
// (480 / 250) x 2 + 2 = 4, 6000 long. The bars across are plain (negative) by their grade, the bars
// along by their diameter.
TEST_F(DetailTest, FlangeBars) {
    struct Case {
        SpacedText across, along;
        int acrossDia, alongDia;
    };
    const Case cases[] = {
        {{12, 200, 2, 1}, {8, 250, 2, 1}, -12, -8},
        {{12, 200, 2, 2}, {8, 250, 2, 2}, 12, -8},
        {{10, 200, 2, 1}, {12, 250, 2, 1}, -10, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "across " << c.across.dia << " grade " << c.across.grade
                                        << ", along " << c.along.dia);
        SetUp();
        EqualSpans(1);
        Section(1, 500, 1000, 1500);
        texts_.spaced[{1, 2}] = c.across;
        texts_.spaced[{1, 3}] = c.along;
        ASSERT_TRUE(Run());
        const Piece across = PieceOf(1, detail::kFlangeAcross);
        EXPECT_EQ(std::get<0>(across), c.acrossDia);
        EXPECT_EQ(std::get<2>(across), 5);
        EXPECT_EQ(std::get<3>(across), 31);
        EXPECT_EQ(std::get<4>(across), 1420); // 1500 less 40 cover at each end
        EXPECT_EQ(std::get<5>(across), 200);
        const Piece along = PieceOf(1, detail::kFlangeAlong);
        EXPECT_EQ(std::get<0>(along), c.alongDia);
        EXPECT_EQ(std::get<2>(along), 6);
        EXPECT_EQ(std::get<3>(along), 4);
        EXPECT_EQ(std::get<4>(along), 6000);
    }
}

// The bars across the flange of a beam are laid at their spacing from its start over the spans'
// runs end to end, so each is counted once whatever the spans: axis A of the demo, spans of 6000,
// 7200 and 6000 and an overhang of 1800 (its run 1770, 30 short of the free end), bars at 200
// over 6000 + 7200 + 6000 + 1770 = 20970: at 0, 200, ..., 20800, that is 20970 / 200 + 1 = 105
// bars, 31 in the first span (0 to 6000), 36 in the second (6200 to 13200) and 38 in the last
// (13400 to 20800); each span alone rounded down would give 30 + 36 + 38 = 104. A span whose
// text has no flange bars breaks the chain: the next span starts again with a bar at its start.
TEST_F(DetailTest, FlangeBarsAcrossCountedOverTheBeamsWholeRun) {
    struct Case {
        const char* name;
        bool middleWithout;
        std::array<int, 3> counts;
    };
    const Case cases[] = {
        {"all spans", false, {31, 36, 38}},
        {"the middle span without", true, {31, 0, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Section(1, 500, 1000, 1500);
        Element(1, 1, 2, 1, 6000.0F);
        Element(2, 2, 3, 1, 7200.0F);
        Element(3, 3, 4, 1, 6000.0F);
        Element(4, 4, 5, -1, 1800.0F);
        Columns({1, 2, 3, 4});
        Sheet({{1, 2, 3, 4}});
        for (int e = 1; e <= 3; ++e)
            texts_.spaced[{e, 2}] = {12, 200, 2, 2};
        if (c.middleWithout)
            texts_.spaced.erase({2, 2});
        ASSERT_TRUE(Run());
        int total = 0;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(std::get<3>(PieceOf(k, detail::kFlangeAcross)), c.counts[k - 1]) << k;
            total += std::get<3>(PieceOf(k, detail::kFlangeAcross));
        }
        if (!c.middleWithout) {
            EXPECT_EQ(total, 105);
            EXPECT_EQ(std::get<4>(PieceOf(3, detail::kFlangeAcross)), 1420);
        }
    }
}

// A crossing beam B 400 x H 800 under a span of H 1000, A10@200(4): m = INT(600 / 200 + 1) = 4;
// V 1000 kN, A 0.5, stirrups of 0.21 kN/mm²: 1000 x 0.5 / 0.21 / 4 = 595.24 mm² a position; the
// set's four legs each supply 78.54 - 50 / 4 = 66.04 beyond their share, 264.16 a position; the
// additional closed stirrups' two legs take (595.24 - 264.16) / 2 / 100 = 1.655 cm² each: 16 mm.
class CrossingBeamTest : public DetailTest {
protected:
    void CrossingBeamAt(int node, int element, int height = 800) {
        Section(2, 400, height);
        Element(element, node, 90, 2, 6000.0F, 7);
    }
    void Stirrups(const std::vector<int>& elements) {
        for (int e : elements)
            texts_.spaced[{e, 1}] = {10, 200, 4, 2};
    }
    // One span (element 1, B 500 x H 1000, A10@200(4)) from the crossing beam of 800 at node 1
    // to a column at node 2, alone on the sheet, with the shear V (kN) and A 0.5 at its start.
    void OneSpanOverALowerCrossing(float V) {
        Section(1, 500, 1000);
        Element(1, 1, 2, 1, 6000.0F);
        Columns({2});
        At(CFBDESIGN.ELECC, 1, 3) = 7;
        CrossingBeamAt(1, 3);
        Sheet({{1}});
        Stirrups({1});
        At(CFBDESIGN.VEND, 1, 1) = V;
        At(CFBDESIGN.AG, 1, 1) = 0.5F;
    }
};

TEST_F(CrossingBeamTest, AtTheBeamsFirstSupport) {
    struct Case {
        int crossingHeight, additional;
    };
    const Case cases[] = {
        {800, 16},
        // As high as the span: m = INT(400 / 200 + 1) = 3, 793.65 mm² a position,
        // (793.65 - 264.16) / 2 / 100 = 2.647 cm² a leg: 20 mm.
        {1000, 20},
        // Higher than the span: the span's stirrups need no additional ones there.
        {1001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "crossing beam H " << c.crossingHeight);
        SetUp();
        Section(1, 500, 1000);
        Element(1, 1, 2, 1, 6000.0F);
        Columns({2});
        At(CFBDESIGN.ELECC, 1, 3) = 7;
        CrossingBeamAt(1, 3, c.crossingHeight);
        Sheet({{1}});
        Stirrups({1});
        At(CFBDESIGN.VEND, 1, 1) = -1000.0F;
        At(CFBDESIGN.AG, 1, 1) = 0.5F;
        ASSERT_TRUE(Run());
        // Zone 6000 - 100 - 200 - 250 = 5450: 28 positions; the span's only bar, mark 1.
        EXPECT_EQ(PieceOf(1, detail::kStirrups),
                  (Piece{10, 1, 3, 56, 2630, 300, 940, c.additional}));
        // Scheduled with a mark of their own, as many as the plan counts on the one side of the
        // beam's first support, INT(zone / 200 + 1), detailed round the span's 440 x 940 grown
        // by their diameter less the span's 10 mm on each face, with the hooks of their diameter
        // (180): 16 mm 452 x 952, 2988; 20 mm 460 x 960, 3020. The table's row holds the bars
        // that the outer stirrup of the section holds (420 x 920 less 10 mm a face: 400 x 900
        // inside): 16 mm 432 x 932, 2908; 20 mm 440 x 940, 2940.
        const int count = c.crossingHeight == 800 ? 4 : 3;
        const int grown = 2 * (c.additional - 10);
        const Piece expected =
            c.additional > 0
                ? Piece{c.additional, 2, 3, count, 2940 + 4 * grown, 440 + grown, 940 + grown, 0}
                : Piece{};
        EXPECT_EQ(PieceOf(1, detail::kAdditionalStirrups), expected);
        if (c.additional > 0) {
            EXPECT_EQ(CFBSHEET.NMARK, 2);
            const std::int32_t* row = CFBSHEET.SHEETBAR[1];
            EXPECT_EQ((std::vector<int>(row, row + 6)),
                      (std::vector<int>{c.additional, 3, count, 2860 + 4 * grown, 920 + grown,
                                        420 + grown}));
        }
    }
}

// The additional stirrups' row weighs what a fabricator weighs: 16 mm under the crossing beam
// of 800 where the span's stirrups are 10 mm, 4 stirrups of 2.908 m at 1.58 kg/m, 18.38 kg: 18 kg
// in the table.
TEST_F(CrossingBeamTest, AdditionalStirrupsRowWeighedByHand) {
    OneSpanOverALowerCrossing(-1000.0F);
    ASSERT_TRUE(Run());
    // The beam's table: the span's stirrups (mark 1) and the additional ones (mark 2).
    ASSERT_EQ(CFBSHEET.RTABSTART[1] - CFBSHEET.RTABSTART[0], 2);
    const auto weight = [](int m) {
        const std::int32_t* row = CFBSHEET.SHEETBAR[m - 1];
        return std::lround(static_cast<double>(row[3]) * WEIGHT(std::abs(row[0])) / 1000.0 *
                           row[2]);
    };
    EXPECT_EQ(CFBSHEET.RTABMARK[1], 1);
    EXPECT_EQ(CFBSHEET.SHEETBAR[0][0], 10);
    EXPECT_EQ(CFBSHEET.RTABMARK[2], 2);
    EXPECT_EQ(CFBSHEET.RTABCOUNT[2], 4);
    EXPECT_EQ(CFBSHEET.SHEETBAR[1][0], 16);
    EXPECT_EQ(weight(2), 18);
}

// Additional stirrups round 8 mm span stirrups A8@200 (two legs) of a 500 x 1000 web: the
// section's outer stirrup 420 x 920 at the 40 mm cover holds the bars in 404 x 904, and so does
// every additional stirrup, whatever its diameter d: 404 + 2d by 904 + 2d over its faces. With A
// 0.5 the set's two legs supply 2 x (50.27 - 25) = 50.53 mm² beyond their share, 4 positions a
// side (zone 400 + 200 at 200), stirrups of 0.21 kN/mm²: q = (V x 0.5 / 0.21 / 4 - 50.53) / 200
// cm² a leg. Cut length 2 (w + h) + 150 to 10 mm, + 180 above; weight at the table's kg/m.
TEST_F(CrossingBeamTest, AdditionalStirrupsHoldTheCageWhateverTheirDiameter) {
    struct Case {
        float V;        // kN
        int dia, w, h;  // the row's outline over the stirrup's faces
        int length;     // mm
        long kilograms; // the table's weight of the 4
    };
    const Case cases[] = {
        // q = (178.57 - 50.53) / 200 = 0.640 cm²: 10 mm; 2 (424 + 924) + 150; 4 x 2.846 x 0.617.
        {300.0F, 10, 424, 924, 2846, 7},
        // q = (333.33 - 50.53) / 200 = 1.414 cm²: 14 mm; 2 (432 + 932) + 180; 4 x 2.908 x 1.21.
        {560.0F, 14, 432, 932, 2908, 14},
        // q = (928.57 - 50.53) / 200 = 4.390 cm²: 25 mm; 2 (454 + 954) + 180; 4 x 2.996 x 3.85.
        {1560.0F, 25, 454, 954, 2996, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dia << " mm");
        SetUp();
        OneSpanOverALowerCrossing(c.V);
        texts_.spaced[{1, 1}] = {8, 200, 2, 2};
        ASSERT_TRUE(Run());
        ASSERT_EQ(CFBSHEET.NMARK, 2);
        const std::int32_t* row = CFBSHEET.SHEETBAR[1];
        EXPECT_EQ((std::vector<int>(row, row + 6)),
                  (std::vector<int>{c.dia, 3, 4, c.length, c.h, c.w}));
        // Inside, the bars the span's stirrups hold.
        EXPECT_EQ(row[5] - 2 * c.dia, 404);
        EXPECT_EQ(row[4] - 2 * c.dia, 904);
        EXPECT_EQ(std::lround(row[3] * WEIGHT(c.dia) / 1000.0 * row[2]), c.kilograms);
    }
}

// A shear no bar of the table can carry in one closed stirrup a position: 20000 kN, 4 positions,
// (20000 x 0.5 / 0.21 / 4 - 264.16) / 2 / 100 = 58.2 cm² a leg. The sheet keeps the stirrups'
// diameter, as the plan does, and tells the engineer at which support.
TEST_F(CrossingBeamTest, AnAreaNoBarHoldsIsTold) {
    OneSpanOverALowerCrossing(20000.0F);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bar(1, detail::kStirrups, 8), 10);
    std::string told;
    for (const cadhost::HostMessage& m : host_.Messages())
        told += m.text;
    EXPECT_NE(told.find("单元1左支座附加箍筋每肢需58.2"), std::string::npos) << told;
}

TEST_F(CrossingBeamTest, AtAnInnerSupportTheShearOfTheEntryBefore) {
    Section(1, 500, 1000);
    Element(5, 1, 2, 1, 6000.0F);
    Element(2, 2, 3, 1, 6000.0F);
    Columns({1, 3});
    At(CFBDESIGN.ELECC, 2, 3) = 7;
    CrossingBeamAt(2, 8);
    Sheet({{5, 2}});
    Stirrups({5, 2});
    // The two end shears add up to the 1000 kN of the first support's case.
    At(CFBDESIGN.VEND, 5, 2) = 600.0F;
    At(CFBDESIGN.VEND, 2, 1) = 400.0F;
    At(CFBDESIGN.AG, 5, 2) = 0.5F;
    At(CFBDESIGN.AG, 2, 1) = 0.2F;
    At(CFBDESIGN.VEND, 1, 2) = 9.0E9F; // element 1 is no neighbour of element 2 here
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bar(2, detail::kStirrups, 8), 16);
    EXPECT_EQ(Bar(1, detail::kStirrups, 8), 0);
    // Both sides of the inner support, 4 positions each at the spans' 200.
    EXPECT_EQ(std::get<3>(PieceOf(2, detail::kAdditionalStirrups)), 8);
    EXPECT_EQ(std::get<3>(PieceOf(1, detail::kAdditionalStirrups)), 0);
}

// Beside an overhang there are none, as on the plan, whatever the crossing beam and though the
// overhang has a stirrup text: the plan asks the overhang as the second element of the support
// and finds none, and a beam framing in there takes them at its own end. The crossing at node 2,
// its shears adding up to 1000 kN: as an inner support between two spans 16 mm, 4 a side; at the
// beam's last support the span's own 1000 kN on the one side.
TEST_F(CrossingBeamTest, NoneAtTheSupportBesideAnOverhang) {
    enum class Layout { OVERHANG_AFTER, OVERHANG_BEFORE, SPANS, BEAM_ENDS };
    struct Case {
        Layout layout;
        int dia, count;
    };
    for (const Case c : {Case{Layout::OVERHANG_AFTER, 0, 0}, Case{Layout::OVERHANG_BEFORE, 0, 0},
                         Case{Layout::SPANS, 16, 8}, Case{Layout::BEAM_ENDS, 16, 4}}) {
        SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout));
        SetUp();
        Section(1, 500, 1000);
        // Element 1 from node 1 to the crossing at node 2, element 2 on to node 3.
        const bool before = c.layout == Layout::OVERHANG_BEFORE;
        const bool after = c.layout == Layout::OVERHANG_AFTER;
        Element(1, 1, 2, before ? -1 : 1, before ? 1500.0F : 6000.0F);
        Element(2, 2, 3, after ? -1 : 1, after ? 1500.0F : 6000.0F);
        Columns(before  ? std::vector<int>{3}
                : after ? std::vector<int>{1}
                        : std::vector<int>{1, 3});
        At(CFBDESIGN.ELECC, 1, 4) = 7;
        At(CFBDESIGN.ELECC, 2, 3) = 7;
        CrossingBeamAt(2, 4);
        Sheet({c.layout == Layout::BEAM_ENDS ? std::vector<int>{1} : std::vector<int>{1, 2}});
        Stirrups({1, 2});
        At(CFBDESIGN.VEND, 1, 2) = c.layout == Layout::BEAM_ENDS ? 1000.0F : 600.0F;
        At(CFBDESIGN.VEND, 2, 1) = 400.0F;
        At(CFBDESIGN.AG, 1, 2) = 0.5F;
        At(CFBDESIGN.AG, 2, 1) = 0.2F;
        ASSERT_TRUE(Run());
        int scheduled = 0, dia = 0;
        for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k) {
            scheduled += std::get<3>(PieceOf(k, detail::kAdditionalStirrups));
            dia = std::max(dia, Bar(k, detail::kStirrups, 8));
        }
        EXPECT_EQ(dia, c.dia);
        EXPECT_EQ(scheduled, c.count);
    }
}

TEST_F(DetailTest, EmptyTextsGiveNoPieces) {
    CFBCTRL.JWQ_ = 1;
    EqualSpans(2, 4000.0F);
    ASSERT_TRUE(Run());
    for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k)
        for (int j = 1; j <= 13; ++j)
            EXPECT_EQ(Bar(k, j, 1) * Bar(k, j, 4), 0) << "entry " << k << " piece " << j;
}

TEST_F(DetailTest, SheetBeyondTheDetailRecordIsRefused) {
    struct Case {
        int spans;
        bool accepted;
    };
    // One end entry per beam: 149 spans fill the 150 entries, 150 need 151.
    for (const Case c : {Case{149, true}, Case{150, false}}) {
        SCOPED_TRACE(testing::Message() << c.spans << " spans");
        SetUp();
        EqualSpans(c.spans);
        Bar(1, 1, 1) = 99;
        CFBSHEET.NLPMENTRY = -1;
        EXPECT_EQ(Run(), c.accepted);
        EXPECT_EQ(CFBSHEET.NLPMENTRY, c.accepted ? 150 : -1);
        EXPECT_EQ(Bar(1, 1, 1), c.accepted ? 0 : 99);
        if (!c.accepted) {
            ASSERT_FALSE(host_.Prompts().empty());
            EXPECT_EQ(host_.Prompts().back().rfind("所选梁的跨数超过150", 0), 0U);
        }
    }
}

TEST_F(DetailTest, DamagedSheetListsAreRefused) {
    struct Case {
        const char* what;
        int element, last;
    };
    const Case cases[] = {
        {"element 0", 0, 2},
        {"element beyond the design", 9, 2},
        {"last entry beyond the spans", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EqualSpans(2);
        CFBSHEET.SHEETSPAN[1] = c.element == 1 ? 2 : c.element;
        CFBSHEET.SHEETBEAM[0][2] = c.last;
        Bar(1, 1, 1) = 99;
        EXPECT_FALSE(Run());
        EXPECT_EQ(Bar(1, 1, 1), 99);
    }
}

} // namespace
