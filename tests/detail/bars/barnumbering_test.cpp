// Bar marks, the beams' rebar-table rows, the sections of the detail drawings with their drawing
// numbers and pairs, the dashed line and the list search; the capacities of the sheet's tables.
#include "detailfixture.h"

#include "detail/bars/barnumbering.h"
#include "detail/elevation/dashline.h"
#include "host/cfg.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace detailtest;
using detail::Bar;

void SetPiece(int k, int j, const Piece& p) {
    const std::array<int, 8> f = {std::get<0>(p), std::get<1>(p), std::get<2>(p), std::get<3>(p),
                                  std::get<4>(p), std::get<5>(p), std::get<6>(p), std::get<7>(p)};
    for (int i = 1; i <= 8; ++i)
        Bar(k, j, i) = f[static_cast<std::size_t>(i - 1)];
}

std::vector<int> MarkRow(int m) {
    return {std::begin(CFBSHEET.SHEETBAR[m - 1]), std::end(CFBSHEET.SHEETBAR[m - 1])};
}

// ---- Bar marks ----

TEST_F(DetailTest, PiecesShareAMarkWhenTheirBarsAreEqual) {
    struct PlacedPiece {
        int k, j;
        Piece piece;
        int mark; // expected
    };
    struct Case {
        const char* what;
        std::vector<PlacedPiece> pieces;
        int count;
        std::vector<std::vector<int>> rows; // SHEETBAR rows 1..count
    };
    const Piece corner{25, 0, 1, 2, 6420, 419, 419, 0};
    const Case cases[] = {
        {"corner pieces 2 + 2 in two spans",
         {{1, 5, corner, 1}, {2, 5, corner, 1}},
         1,
         {{25, 1, 4, 6420, 419, 419}}},
        {"diameter 0 starts no mark; count 0 joins one",
         {{1, 1, {0, 0, 1, 2, 6420, 419, 419, 0}, 0},
          {1, 5, {25, 0, 1, 0, 6420, 419, 419, 0}, 1},
          {2, 5, {25, 0, 1, 3, 6420, 419, 419, 0}, 1}},
         1,
         {{25, 1, 3, 6420, 419, 419}}},
        // A plain bar, another shape, length or end part: marks of their own, numbered by entry
        // then kind; field 8 does not matter.
        {"other bars",
         {{2, 1, corner, 4},
          {1, 9, {-25, 0, 1, 2, 6420, 419, 419, 0}, 3},
          {1, 1, {25, 0, 2, 2, 6420, 419, 419, 0}, 1},
          {1, 2, {25, 0, 1, 2, 6430, 419, 419, 0}, 2},
          {2, 2, {25, 0, 1, 2, 6420, 419, 418, 0}, 5},
          {2, 3, {25, 0, 1, 2, 6420, 418, 419, 0}, 6},
          {3, 1, {25, 0, 1, 5, 6420, 419, 419, 77}, 4}},
         6,
         {{25, 2, 2, 6420, 419, 419},
          {25, 1, 2, 6430, 419, 419},
          {-25, 1, 2, 6420, 419, 419},
          {25, 1, 7, 6420, 419, 419},
          {25, 1, 2, 6420, 419, 418},
          {25, 1, 2, 6420, 418, 419}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const PlacedPiece& p : c.pieces)
            SetPiece(p.k, p.j, p.piece);
        int count = 0;
        GANGJINGUIB(1, 3, 13, count);
        EXPECT_EQ(count, c.count);
        for (const PlacedPiece& p : c.pieces)
            EXPECT_EQ(Bar(p.k, p.j, 2), p.mark) << "entry " << p.k << " kind " << p.j;
        for (int m = 1; m <= c.count; ++m)
            EXPECT_EQ(MarkRow(m), c.rows[static_cast<std::size_t>(m - 1)]) << "mark " << m;
    }
}

TEST_F(DetailTest, MarksFollowTheCountGivenAndStayWithinTheEntries) {
    SetPiece(1, 1, {20, 0, 1, 2, 3000, 0, 0, 0});
    SetPiece(2, 1, {22, 0, 1, 2, 3000, 0, 0, 0});
    SetPiece(3, 1, {20, 0, 1, 2, 3000, 0, 0, 0});
    int count = 4;
    GANGJINGUIB(2, 3, 13, count);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(Bar(1, 1, 2), 0);
    EXPECT_EQ(Bar(2, 1, 2), 5);
    EXPECT_EQ(Bar(3, 1, 2), 6);
    EXPECT_EQ(MarkRow(5), (std::vector<int>{22, 1, 2, 3000, 0, 0}));
    // A negative count is taken as none: the marks start at 1, inside the table.
    count = -3;
    GANGJINGUIB(1, 1, 13, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Bar(1, 1, 2), 1);
    EXPECT_EQ(MarkRow(1), (std::vector<int>{20, 1, 2, 3000, 0, 0}));
}

// 150 marks fill the table; a 151st is refused with both numbers and nothing is marked.
TEST_F(DetailTest, MarksBeyondTheTableAreRefused) {
    for (const int pieces : {150, 151}) {
        SCOPED_TRACE(testing::Message() << pieces << " different bars");
        SetUp();
        host_.ClearMessages();
        for (int p = 0; p < pieces; ++p)
            SetPiece(p / 13 + 1, p % 13 + 1, {20, 0, 1, 1, 1000 + 10 * p, 0, 0, 0});
        int count = 0;
        GANGJINGUIB(1, 12, 13, count);
        if (pieces == 150) {
            EXPECT_EQ(count, 150);
            EXPECT_EQ(Bar(12, 7, 2), 150);
            EXPECT_EQ(MarkRow(150), (std::vector<int>{20, 1, 1, 2490, 0, 0}));
            continue;
        }
        EXPECT_EQ(count, 0);
        EXPECT_EQ(Bar(1, 1, 2), 0);
        EXPECT_EQ(Bar(12, 8, 2), 0);
        EXPECT_EQ(MarkRow(1), (std::vector<int>{0, 0, 0, 0, 0, 0}));
        ASSERT_FALSE(host_.Prompts().empty());
        EXPECT_EQ(host_.Prompts().back().rfind("钢筋编号需要151个,超过上限150个", 0), 0U);
    }
}

// ---- The beams' rebar-table rows ----

// Two beams: entries 1-2 and 3, with end entries 4 (of 2) and 5 (of 3).
TEST_F(DetailTest, RebarTableRowsPerBeamSortedAndSummed) {
    Sheet({{1, 2}, {3}});
    CFBSHEET.NLPMENTRY = 5;
    At(CFBSHEET.LPMEND, 2) = 4;
    At(CFBSHEET.LPMEND, 3) = 5;
    SetPiece(1, 1, {25, 7, 1, 2, 0, 0, 0, 0});
    SetPiece(1, 9, {10, 3, 3, 30, 0, 0, 0, 0});
    SetPiece(2, 1, {25, 7, 1, 3, 0, 0, 0, 0});
    SetPiece(2, 6, {0, 7, 1, 2, 0, 0, 0, 0});  // absorbed: not counted again
    SetPiece(2, 11, {8, 5, 4, 0, 0, 0, 0, 0}); // no bars
    SetPiece(4, 6, {22, 9, 1, 2, 0, 0, 0, 0});
    SetPiece(3, 1, {25, 7, 1, 4, 0, 0, 0, 0});
    SetPiece(5, 7, {20, 1, 1, 2, 0, 0, 0, 0});
    LLGJBIAO();
    EXPECT_EQ(
        (std::vector<int>{CFBSHEET.RTABSTART[0], CFBSHEET.RTABSTART[1], CFBSHEET.RTABSTART[2]}),
        (std::vector<int>{1, 4, 6}));
    const std::vector<int> marks(CFBSHEET.RTABMARK + 1, CFBSHEET.RTABMARK + 6);
    const std::vector<int> counts(CFBSHEET.RTABCOUNT + 1, CFBSHEET.RTABCOUNT + 6);
    EXPECT_EQ(marks, (std::vector<int>{3, 7, 9, 1, 7}));
    EXPECT_EQ(counts, (std::vector<int>{30, 5, 2, 2, 4}));
}

TEST_F(DetailTest, RebarTableRowAddedOrAppendedWithinTheRows) {
    CFBSHEET.RTABMARK[4] = 12;
    CFBSHEET.RTABCOUNT[4] = 3;
    int n = 1;
    PARTTABLE(12, 4, 4, n); // row 5 holds mark 12
    EXPECT_EQ(n, 1);
    EXPECT_EQ(CFBSHEET.RTABCOUNT[4], 7);
    PARTTABLE(2, 6, 4, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(CFBSHEET.RTABMARK[5], 2);
    EXPECT_EQ(CFBSHEET.RTABCOUNT[5], 6);
    // The last row is 600: a pair after it is not written.
    n = 1;
    PARTTABLE(3, 1, 598, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(CFBSHEET.RTABMARK[599], 3);
    PARTTABLE(4, 1, 598, n);
    EXPECT_EQ(n, 2);
}

// 15 beams of 40 marks need rows up to 601 (row 1 unused); 39 marks in the last beam fit.
TEST_F(DetailTest, RebarTableRowsBeyondTheTableAreRefused) {
    for (const int lastBeamMarks : {39, 40}) {
        SCOPED_TRACE(testing::Message() << lastBeamMarks << " marks in the last beam");
        SetUp();
        host_.ClearMessages();
        std::vector<std::vector<int>> beams;
        beams.reserve(15);
        for (int b = 0; b < 15; ++b)
            beams.push_back({4 * b + 1, 4 * b + 2, 4 * b + 3, 4 * b + 4});
        Sheet(beams);
        CFBSHEET.NLPMENTRY = 60;
        for (int b = 0; b < 15; ++b) {
            const int marks = b == 14 ? lastBeamMarks : 40;
            for (int m = 1; m <= marks; ++m)
                SetPiece(4 * b + (m - 1) / 13 + 1, (m - 1) % 13 + 1, {20, m, 1, 1, 0, 0, 0, 0});
        }
        LLGJBIAO();
        if (lastBeamMarks == 39) {
            EXPECT_EQ(CFBSHEET.RTABSTART[15], 600);
            EXPECT_EQ(CFBSHEET.RTABMARK[599], 39);
            continue;
        }
        EXPECT_EQ(CFBSHEET.RTABSTART[1], 1);
        EXPECT_EQ(CFBSHEET.RTABSTART[15], 1);
        EXPECT_EQ(CFBSHEET.RTABMARK[1], 0);
        ASSERT_FALSE(host_.Prompts().empty());
        EXPECT_EQ(host_.Prompts().back().rfind("钢筋表需要601行,超过上限600行", 0), 0U);
    }
}

// ---- Sections ----

// One span of 6000 on section 1; the mid-span cut takes the support rows that reach beyond
// INT(0.45 x 6000) = 2700 from either support, the last such row counting.
TEST_F(DetailTest, MidSpanSectionTakesTheRowsReachingBeyondTheLimit) {
    struct Case {
        std::array<int, 6> reaches; // LCUT 1..6
        int rows;                   // support rows in the mid-span cut: pieces 1 .. 4 + rows
    };
    const Case cases[] = {
        {{2700, 0, 0, 0, 0, 0}, 1},    {{2701, 0, 0, 0, 0, 0}, 2}, {{0, 0, 0, 2701, 0, 0}, 2},
        {{0, 2800, 0, 0, 0, 0}, 3},    {{0, 0, 0, 0, 0, 2701}, 4}, {{2701, 0, 2701, 0, 0, 0}, 4},
        {{3000, 2701, 0, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "reaches " << c.reaches[0] << " " << c.reaches[1] << " " << c.reaches[2]
                     << " / " << c.reaches[3] << " " << c.reaches[4] << " " << c.reaches[5]);
        SetUp();
        EqualSpans(1);
        for (int j = 1; j <= 8; ++j)
            SetPiece(1, j, {25, j, 1, 2, 0, 0, 0, 0});
        for (int r = 1; r <= 6; ++r)
            At(CFBGJ.LCUT, 1, r) = c.reaches[static_cast<std::size_t>(r - 1)];
        int nsect = 0, sect = 0;
        LPOMGUIB(1, 5, nsect, sect);
        ASSERT_EQ(sect, 1);
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(CFBSHEET.SECTAB[0][j], j <= 4 + c.rows ? 2000 + j : 0) << "piece " << j;
        LPOMGUIB(1, 8, nsect, sect);
        ASSERT_EQ(sect, c.rows == 4 ? 1 : 2); // the support cut takes all eight
        EXPECT_EQ(CFBSHEET.SECTAB[sect - 1][8], 2008);
    }
}

TEST_F(DetailTest, SectionSignatureOfAnEntry) {
    EqualSpans(1);
    At(CFBSPAN.IBEM1, 1, 4) = 1;
    At(CFBDESIGN.ELCLASS, 1) = 2;
    SetPiece(1, 1, {25, 4, 1, 3, 0, 0, 0, 0});
    SetPiece(1, 9, {10, 6, 3, 40, 0, 0, 0, 0});
    SetPiece(1, 10, {16, 7, 1, 4, 0, 0, 0, 0});
    SetPiece(1, 11, {8, 8, 4, 30, 0, 0, 0, 0});
    SetPiece(1, 12, {12, 9, 5, 20, 0, 0, 0, 0});
    SetPiece(1, 13, {10, 10, 6, 8, 0, 0, 0, 0});
    int nsect = 0, sect = 0;
    LPOMGUIB(1, 8, nsect, sect);
    ASSERT_EQ(sect, 1);
    EXPECT_EQ(std::vector<int>(std::begin(CFBSHEET.SECTAB[0]), std::end(CFBSHEET.SECTAB[0])),
              (std::vector<int>{1, 3004, 0, 0, 0, 0, 0, 0, 0, 6, 4007, 8, 9, 10, 2}));
    // The same cut again is found; an overhang entry has none.
    LPOMGUIB(1, 8, nsect, sect);
    EXPECT_EQ(nsect, 1);
    EXPECT_EQ(sect, 1);
    At(CFBSPAN.IBEM1, 1, 4) = -1;
    LPOMGUIB(1, 8, nsect, sect);
    EXPECT_EQ(sect, 0);
    EXPECT_EQ(nsect, 1);
}

// A span with the support bars of its first support in row 2 (reach 2000, short of the limit)
// and of its last support in row 3 (the end entry): three sections.
TEST_F(DetailTest, SectionsOfASpanAndItsEndEntry) {
    EqualSpans(1);
    texts_.Everywhere({1}, 2, k4B25);
    texts_.Everywhere({1}, 1, k4B25);
    texts_.Everywhere({1}, 3, {6, 25, 0, 0, 6});
    texts_.spaced[{1, 1}] = {10, 200, 4, 2};
    At(CFBGJ.LCUT, 1, 1) = 2000;
    At(CFBGJ.LCUT, 1, 5) = 1500;
    ASSERT_TRUE(Run());
    ASSERT_EQ(At(CFBSHEET.LPMEND, 1), 2);
    EXPECT_EQ(CFBSHEET.NSECT, 3);
    EXPECT_EQ((std::vector<int>{CFBSHEET.SPANCODE[0][0], CFBSHEET.SPANCODE[1][0],
                                CFBSHEET.SPANCODE[0][1], CFBSHEET.SPANCODE[1][1]}),
              (std::vector<int>{1, 2, 3, 0}));
    // The end entry carries the span's top, corner and stirrup pieces besides its own row 2 and
    // row 3 support bars, and keeps its own additional-stirrup field.
    for (int j : {1, 2, 5, 9})
        EXPECT_EQ(Bar(2, j, 2), Bar(1, j, 2)) << "kind " << j;
    EXPECT_EQ(Bar(2, 9, 4), Bar(1, 9, 4));
    const int* end = CFBSHEET.SECTAB[2];
    EXPECT_EQ(end[1], CFBSHEET.SECTAB[0][1]); // top piece 1
    EXPECT_EQ(end[5], CFBSHEET.SECTAB[0][5]); // corner
    EXPECT_EQ(end[6] / 1000, 2);              // row 2 of the last support
    EXPECT_EQ(end[7] / 1000, 2);              // row 3
    EXPECT_EQ(end[9], CFBSHEET.SECTAB[0][9]); // stirrups
    EXPECT_EQ(CFBSHEET.SECTAB[1][6], 0);      // mid-span: row 2 does not reach
}

// 50 spans on sections of their own make 50 sections; 51 are refused with both numbers.
TEST_F(DetailTest, SectionsBeyondTheTableAreRefused) {
    for (const int spans : {50, 51}) {
        SCOPED_TRACE(testing::Message() << spans << " spans");
        SetUp();
        host_.ClearMessages();
        std::vector<int> elements;
        for (int e = 1; e <= spans; ++e) {
            Section(e, 500, 1000);
            Element(e, e, e + 1, e, 6000.0F);
            elements.push_back(e);
        }
        Sheet({elements});
        texts_.Everywhere(elements, 2, k4B25);
        EXPECT_EQ(Run(), spans == 50);
        if (spans == 50) {
            EXPECT_EQ(CFBSHEET.NSECT, 50);
            EXPECT_EQ(CFBSHEET.SPANCODE[0][50], 50); // the end entry's cut is the last span's
            continue;
        }
        EXPECT_EQ(CFBSHEET.NSECT, 0);
        EXPECT_EQ(CFBSHEET.SECTAB[0][0], 0);
        EXPECT_EQ(CFBSHEET.SPANCODE[0][0], 0);
        ASSERT_FALSE(host_.Prompts().empty());
        EXPECT_EQ(host_.Prompts().back().rfind("剖面需要51个,超过上限50个", 0), 0U);
    }
}

// ---- Drawing numbers and pairs ----

// Two sections against each other; marks 1-4 of 25, 25, 20, 20 mm.
TEST_F(DetailTest, SectionsLookingAlikeShareADrawingNumber) {
    using Row = std::array<int, 15>;
    struct Case {
        const char* what;
        Row second;
        bool same;
    };
    const Row first{1, 2001, 2003, 0, 0, 0, 0, 0, 0, 5, 4006, 7, 8, 9, 0};
    const Case cases[] = {
        {"equal", first, true},
        {"another section type", {2, 2001, 2003, 0, 0, 0, 0, 0, 0, 5, 4006, 7, 8, 9, 0}, false},
        {"other marks of the same diameters",
         {1, 2002, 2004, 0, 0, 0, 0, 0, 0, 5, 4006, 7, 8, 9, 0},
         true},
        {"another count", {1, 3001, 2003, 0, 0, 0, 0, 0, 0, 5, 4006, 7, 8, 9, 0}, false},
        {"another diameter", {1, 2003, 2003, 0, 0, 0, 0, 0, 0, 5, 4006, 7, 8, 9, 0}, false},
        {"other stirrups, ties, flange bars and class",
         {1, 2001, 2003, 0, 0, 0, 0, 0, 0, 1, 4006, 2, 3, 4, 1},
         true},
        {"another side-bar count", {1, 2001, 2003, 0, 0, 0, 0, 0, 0, 5, 2006, 7, 8, 9, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int dias[4] = {25, 25, 20, 20};
        for (int m = 1; m <= 4; ++m)
            CFBSHEET.SHEETBAR[m - 1][0] = dias[m - 1];
        CFBSHEET.SHEETBAR[5][0] = 16;
        std::copy(first.begin(), first.end(), CFBSHEET.SECTAB[0]);
        std::copy(c.second.begin(), c.second.end(), CFBSHEET.SECTAB[1]);
        std::copy(first.begin(), first.end(), CFBSHEET.SECTAB[2]);
        int nnum = 0;
        GUIBPM(nnum, 3);
        EXPECT_EQ(nnum, c.same ? 1 : 2);
        EXPECT_EQ((std::vector<int>{CFBSHEET.SECNUM[0], CFBSHEET.SECNUM[1], CFBSHEET.SECNUM[2]}),
                  (std::vector<int>{1, c.same ? 1 : 2, 1}));
    }
}

// The detailing end to end: two spans with equal bars on sections 1 and 2 of equal sizes.
TEST_F(DetailTest, EqualBarsOnOtherSectionsGetOtherDrawingNumbers) {
    EqualSpans(2);
    Section(2, 500, 1000);
    At(CFBSPAN.IBEM1, 2, 4) = 2;
    texts_.Everywhere({1, 2}, 2, k4B25);
    texts_.Everywhere({1, 2}, 1, k4B25);
    ASSERT_TRUE(Run());
    const int s1 = CFBSHEET.SPANCODE[1][0];
    const int s2 = CFBSHEET.SPANCODE[1][1];
    ASSERT_NE(s1, s2);
    EXPECT_NE(CFBSHEET.SECNUM[s1 - 1], CFBSHEET.SECNUM[s2 - 1]);
}

TEST_F(DetailTest, SectionsPairedOnlyWithARebarTable) {
    struct Case {
        bool pairing;
        std::vector<int> order, pairs;
    };
    const Case cases[] = {
        {true, {1, 2, 4}, {3, 5, 0, 0, 0}},
        {false, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairing ? "paired" : "not paired");
        SetUp();
        CFBSHEET.NSECT = 5;
        const int numbers[5] = {1, 2, 1, 1, 2};
        std::copy(std::begin(numbers), std::end(numbers), CFBSHEET.SECNUM);
        CFBSHEET.SECPAIR[0] = 9;
        detail::PairSections(c.pairing);
        EXPECT_EQ(CFBSHEET.NSECDRAW, static_cast<int>(c.order.size()));
        EXPECT_EQ(std::vector<int>(CFBSHEET.SECORDER, CFBSHEET.SECORDER + c.order.size()), c.order);
        EXPECT_EQ(std::vector<int>(CFBSHEET.SECPAIR, CFBSHEET.SECPAIR + 5), c.pairs);
    }
}

// The sheet's no-table switch turns the pairing off in the detailing's run.
TEST_F(DetailTest, NoRebarTableSwitchTurnsThePairingOff) {
    for (const int noTable : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "NOBARTABLE " << noTable);
        SetUp();
        EqualSpans(3);
        texts_.Everywhere({1, 2, 3}, 2, k4B25);
        CFBSHEET.NOBARTABLE = noTable;
        ASSERT_TRUE(Run());
        // The three spans' mid-span cuts look alike.
        ASSERT_EQ(CFBSHEET.SECNUM[CFBSHEET.SPANCODE[1][0] - 1],
                  CFBSHEET.SECNUM[CFBSHEET.SPANCODE[1][2] - 1]);
        int partners = 0;
        for (int n = 1; n <= CFBSHEET.NSECT; ++n)
            partners += CFBSHEET.SECPAIR[n - 1] != 0 ? 1 : 0;
        EXPECT_EQ(partners > 0, noTable == 0);
        EXPECT_EQ(CFBSHEET.NSECDRAW, CFBSHEET.NSECT - partners);
    }
}

// ---- Dashed line and list search ----

TEST_F(DetailTest, DashedLine) {
    struct Case {
        const char* what;
        float half;
        int lineType;
    };
    // A positive half dash: one line in the dashed line type; none: one solid line. The pen is
    // as it was afterwards, whatever the line drawn.
    const Case cases[] = {{"half 25", 25, 3}, {"diagonal", 60, 3}, {"half 0: solid", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cadhost::CDrawing* drawing = host_.FindDrawing(1);
        ASSERT_NE(drawing, nullptr);
        drawing->Clear();
        cfgSetPen(22, 1, 180, 8, 1);
        DASHL(0.0F, 0.0F, 300.0F, 400.0F, c.half);
        ASSERT_EQ(drawing->Size(), 1U);
        const auto v = drawing->Values(drawing->At(0));
        EXPECT_EQ((std::array<float, 4>{v[0], v[1], v[2], v[3]}),
                  (std::array<float, 4>{0, 0, 300, 400}));
        const cadhost::EntityAttr& a = drawing->Attr(drawing->At(0));
        EXPECT_EQ(a.lineType, c.lineType);
        EXPECT_EQ(a.layer, 22);
        EXPECT_EQ(a.colour, 8);
        int layer = 9999, lineType = 0, width = 0, colour = 0, tag = 0;
        cfgSetPen(layer, lineType, width, colour, tag);
        EXPECT_EQ(lineType, 1);
    }
    // The switch record's second word 1.0 sends the line to host layer 200.
    cadhost::CDrawing* drawing = host_.FindDrawing(1);
    CLPMSCALE.word2 = 1.0F;
    DASHL(0.0F, 0.0F, 1000.0F, 0.0F, 25.0F);
    CLPMSCALE.word2 = 0.0F;
    EXPECT_EQ(drawing->Attr(drawing->At(drawing->Size() - 1)).hostLayer, 200);
}

TEST(ListSearch, FirstPositionOfTheValue) {
    const std::int16_t list[5] = {4, 7, 9, 7, 1};
    struct Case {
        int n, value, expected;
    };
    const Case cases[] = {{5, 7, 2}, {5, 1, 5}, {4, 1, -1}, {0, 4, -1}, {5, 3, -1}};
    for (const Case& c : cases) {
        int pos = -1;
        NUMBE(c.n, c.value, pos, list);
        EXPECT_EQ(pos, c.expected) << "n " << c.n << " value " << c.value;
    }
}

} // namespace
