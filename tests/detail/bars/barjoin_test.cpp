// Joining and merging bar pieces across spans, and the marks of the absorbed pieces, on beams of
// 6000 mm spans between 500 mm columns (C30, 360 MPa main bars: la(25) = 879 mm).
#include "detailfixture.h"

#include <array>

namespace {

using namespace detailtest;
using detail::Bar;

// Bottom support row 2 (piece 6): the first span's reach 2000 from its start and a reach from its
// end; the second span's reach 1500 from its start. Limit INT(0.45 x 6000) = 2700.
TEST_F(DetailTest, SupportBarsJoinedOnlyBeyondTheLimit) {
    struct Case {
        int reach;
        RawBars secondText;
        Piece first, second;
        bool joined;
    };
    const Case cases[] = {
        // Marks: 1 the corner bars, 2 and 3 the support bars.
        {2700,
         k4B25,
         {25, 2, 1, 2, 210 + 2000, 419, 0, 210},
         {25, 3, 1, 2, 2700 + 1500, 0, 0, 2700},
         false},
        // Joined: 210 before the support + 6000 + 1500 beyond the next; the second is absorbed
        // and shows the first's mark.
        {2701, k4B25, {25, 2, 1, 2, 7710, 419, 0, 210}, {0, 2, 1, 2, 7710, 0, 0, 6210}, true},
        // The second span's text has no second row (edited after the design): nothing to join
        // with, the first span's bar keeps its length.
        {2800, {2, 25, 0, 0, 2}, {25, 2, 1, 2, 210 + 2000, 419, 0, 210}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << c.reach);
        SetUp();
        EqualSpans(2);
        texts_.Everywhere({1}, 1, k4B25);
        texts_.Everywhere({2}, 1, c.secondText);
        At(CFBGJ.LCUT, 1, 1) = 2000;
        At(CFBGJ.LCUT, 1, 4) = c.reach;
        At(CFBGJ.LCUT, 2, 1) = 1500;
        ASSERT_TRUE(Run());
        EXPECT_EQ(PieceOf(1, 6), c.first);
        EXPECT_EQ(PieceOf(2, 6), c.second);
        // The absorbed piece follows its holder's mark; another keeps its own.
        const int own = Bar(2, 6, 2);
        Bar(1, 6, 2) = 5;
        detail::PropagateMarks();
        EXPECT_EQ(Bar(2, 6, 2), c.joined ? 5 : own);
    }
}

TEST_F(DetailTest, SupportBarJoinedIntoTheEndEntry) {
    EqualSpans(1);
    texts_.Everywhere({1}, 1, k4B25);
    texts_.Everywhere({1}, 3, {3, 25, 0, 0, 3});
    At(CFBGJ.LCUT, 1, 1) = 2000;
    At(CFBGJ.LCUT, 1, 4) = 2800;
    ASSERT_TRUE(Run());
    ASSERT_EQ(At(CFBSHEET.LPMEND, 1), 2);
    // The end entry's bar reaches 2800 + 210 over the last support: 210 + 6000 + 210. Absorbed,
    // it shows the holder's mark and count.
    EXPECT_EQ(PieceOf(1, 6), (Piece{25, 2, 1, 2, 6420, 419, 0, 210}));
    EXPECT_EQ(PieceOf(2, 6), (Piece{0, 2, 1, 2, 6420, 0, 419, 6210}));
}

TEST_F(DetailTest, BottomCornerBarsBecomeOneBar) {
    EqualSpans(3);
    texts_.Everywhere({1, 2, 3}, 1, k4B25);
    ASSERT_TRUE(Run());
    // 6210 + 6000 + 6210, with the legs of both beam ends; one mark.
    EXPECT_EQ(PieceOf(1, 5), (Piece{25, 1, 1, 2, 18420, 419, 419, 0}));
    EXPECT_EQ(PieceOf(2, 5), (Piece{0, 1, 1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(PieceOf(3, 5), (Piece{0, 1, 1, 2, 0, 0, 419, 0}));
    Bar(1, 5, 2) = 7;
    detail::PropagateMarks();
    EXPECT_EQ(Bar(2, 5, 2), 7);
    EXPECT_EQ(Bar(3, 5, 2), 7);
}

// Two spans whose top bars run through, heights 800 and H2.
TEST_F(DetailTest, TopBarsMergedWhileHeightsAgree) {
    struct Case {
        int H2;
        Piece first, second;
    };
    const Case cases[] = {
        // Each stops at the inner support centre line: 6000 + 210 each, one bar of 12420.
        {830, {25, 1, 1, 2, 12420, 419, 419, 0}, {0, 1, 1, 2, 0, 0, 419, 0}},
        {831, {25, 1, 1, 2, 6210, 419, 0, 0}, {25, 2, 1, 2, 6210, 419, 419, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H2 " << c.H2);
        SetUp();
        Section(1, 500, 800);
        Section(2, 500, c.H2);
        Element(1, 1, 2, 1, 6000.0F);
        Element(2, 2, 3, 2, 6000.0F);
        Columns({1, 2, 3});
        Sheet({{1, 2}});
        At(CFBGJ.TOPTHRU, 1) = 1;
        At(CFBGJ.TOPTHRU, 2) = 1;
        texts_.Everywhere({1, 2}, 2, k4B25);
        ASSERT_TRUE(Run());
        EXPECT_EQ(PieceOf(1, 1), c.first);
        EXPECT_EQ(PieceOf(2, 1), c.second);
        EXPECT_EQ(PieceOf(2, 2), c.second);
    }
}

// Three spans of H 1000 whose top bars run through: 6210 + 6000 + 6210 of top bars.
TEST_F(DetailTest, SideBarsMergedWhileDiameterAndCountAgree) {
    struct Case {
        std::array<std::pair<int, int>, 3> texts; // diameter, count
        std::array<int, 3> dias, lengths, marks;
    };
    const Case cases[] = {
        // Marks: 1 the top bars, 3 the ties; the side bars' holders 2 and 4.
        {{{{16, 4}, {16, 4}, {14, 4}}}, {16, 0, 14}, {12210, 0, 6210}, {2, 2, 4}},
        {{{{16, 4}, {16, 6}, {16, 6}}}, {16, 16, 0}, {6210, 12210, 0}, {2, 4, 4}},
    };
    for (const Case& c : cases) {
        SetUp();
        EqualSpans(3);
        for (int e = 1; e <= 3; ++e) {
            At(CFBGJ.TOPTHRU, e) = 1;
            texts_.sideBars[e] = c.texts[static_cast<std::size_t>(e - 1)];
        }
        texts_.Everywhere({1, 2, 3}, 2, k4B25);
        ASSERT_TRUE(Run());
        EXPECT_EQ(Bar(1, 1, 5), 18420);
        EXPECT_EQ(Bar(2, 1, 1), 0);
        EXPECT_EQ(Bar(3, 1, 1), 0);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(Bar(k, detail::kSideBars, 1), c.dias[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(Bar(k, detail::kSideBars, 5), c.lengths[static_cast<std::size_t>(k - 1)]);
        }
        // The absorbed pieces show their holder's mark.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(Bar(k, 1, 2), 1) << "entry " << k;
            EXPECT_EQ(Bar(k, detail::kSideBars, 2), c.marks[static_cast<std::size_t>(k - 1)])
                << "entry " << k;
        }
    }
}

// Spans of H 1000: from L / H = 4 on the top piece 2 is a bent-up bar of its own.
TEST_F(DetailTest, BentUpPieceKeptOutOfTheTopMerge) {
    for (const int L : {6000, 4000}) {
        SCOPED_TRACE(testing::Message() << "L " << L);
        SetUp();
        CFBCTRL.JWQ_ = 1;
        EqualSpans(2, static_cast<float>(L));
        At(CFBGJ.TOPTHRU, 1) = 1;
        At(CFBGJ.TOPTHRU, 2) = 1;
        texts_.Everywhere({1, 2}, 2, k4B25);
        ASSERT_TRUE(Run());
        EXPECT_EQ(Bar(1, 1, 5), 2 * L + 420);
        EXPECT_EQ(Bar(2, 1, 1), 0);
        // Each span keeps its own bent-up bar, and its own mark.
        EXPECT_EQ(Bar(2, 2, 1), 25);
        EXPECT_EQ(Bar(2, 2, 3), 2);
        Bar(1, 1, 2) = 1;
        Bar(1, 2, 2) = 2;
        Bar(2, 2, 2) = 9;
        detail::PropagateMarks();
        EXPECT_EQ(Bar(2, 2, 2), 9);
        EXPECT_EQ(Bar(2, 1, 2), 1);
    }
}

// An overhang within a beam's entries: the span before it owns no end entry, so its support bar
// has nothing to join with and keeps its own length.
TEST_F(DetailTest, JoinWithoutAnEndEntryIsSkipped) {
    Section(1, 500, 1000);
    Element(1, 1, 2, 1, 6000.0F);
    Element(2, 2, 3, -1, 1500.0F);
    Element(3, 3, 4, 1, 6000.0F);
    Columns({1, 2, 3, 4});
    Sheet({{1, 2, 3}});
    texts_.Everywhere({1, 3}, 1, k4B25);
    At(CFBGJ.LCUT, 1, 1) = 2000;
    At(CFBGJ.LCUT, 1, 4) = 2800;
    ASSERT_TRUE(Run());
    ASSERT_EQ(At(CFBSHEET.LPMEND, 1), 0);
    EXPECT_EQ(PieceOf(1, 6), (Piece{25, 2, 1, 2, 210 + 2000, 419, 0, 210}));
    Bar(1, 6, 2) = 5;
    detail::PropagateMarks();
    EXPECT_EQ(Bar(4, 6, 2), 0);
}

} // namespace
