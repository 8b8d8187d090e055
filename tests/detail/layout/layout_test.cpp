// The layout of the detail sheet: elevation bands and their room for the column stubs, the rebar
// tables at the right or below with the column dowel table, the section cell and the passes that
// draw the sections smaller, the split of long beams, a redraw of a split sheet, and the sheets
// that are refused. Numbers worked by hand on paper 1 (806 x 574) unless said.
#include "layoutfixture.h"

#include "detail/layout/layoutsteps.h"
#include "detail/sheet/papersize.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using layouttest::LayoutTest;

class Layout : public LayoutTest {
protected:
    std::vector<float> Extent(int item) const {
        return {ext_[item - 1][0], ext_[item - 1][1], ext_[item - 1][2], ext_[item - 1][3]};
    }
    std::vector<float> Position(int item) const { return {pos_[item - 1][0], pos_[item - 1][1]}; }
    std::vector<float> Table(int t) const { return {tpos_[t - 1][0], tpos_[t - 1][1]}; }
    std::size_t Questions() const { return driver_.Messages().size(); }
};

// Two spans of 6000 with sections at 1:50: 6000 + 6000 + 2 x 700 = 13400, 268 on paper; the
// depth 1200 with 1800 for the stubs, 60 on paper; the next band 72 + 60 + 10 lower.
TEST_F(Layout, ElevationBandsFromTheTop) {
    Beam({6000, 6000});
    Beam({6000, 6000});
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ((std::vector<float>{L_, B_, m_}), (std::vector<float>{806, 574, 10}));
    EXPECT_EQ(Position(1), (std::vector<float>{20, 494}));
    EXPECT_EQ(Extent(1), (std::vector<float>{0, 444, 328, 574}));
    EXPECT_EQ(Position(2), (std::vector<float>{20, 352}));
    EXPECT_EQ(Extent(2), (std::vector<float>{0, 302, 328, 432}));
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(nrbtab_, 2);
    EXPECT_EQ(Title(2), "JL1");
}

TEST_F(Layout, RoomForTheColumnStubsBySpliceAndBars) {
    struct Case {
        int splice, faceDowels;
        float stubs;
    } const cases[] = {{0, 2, 1800}, {0, 0, 1800}, {0, 3, 3200},
                       {1, 0, 3200}, {2, 0, 2400}, {3, 9, 2400}};
    Beam({6000, 6000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stubs);
        CFBCTRL.LJFF_ = c.splice;
        faceDowels_ = c.faceDowels;
        ASSERT_EQ(Run(), 0);
        EXPECT_FLOAT_EQ(pos_[0][1], 574.0F - (1200.0F + c.stubs) / 50.0F - 20.0F);
    }
}

// A band of 641 + 50 leaves exactly 115 for the tables at the right; 1 mm more goes below
// (Y = 142 there).
TEST_F(Layout, TablesAtTheRightWhileTheyHave115) {
    struct Case {
        int span;
        std::vector<float> table;
    } const cases[] = {{15325, {696, 556}}, {15350, {5, 414}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        SetUp();
        Beam({c.span, c.span});
        ASSERT_EQ(Run(), 0);
        EXPECT_EQ(nt_, 1);
        EXPECT_EQ(trows_[0], 2);
        EXPECT_EQ(Table(1), c.table);
        // The table is item n + ns + 1: two rows of 7 under a title of 18.
        const float tx = c.table[0];
        const float ty = c.table[1];
        EXPECT_EQ(Extent(2), (std::vector<float>{tx, ty - 32, tx + 110, ty}));
        EXPECT_EQ(Position(2), c.table);
    }
}

// A table of 69 rows takes 518 of the 524 of its column (7 x 69 + 35): the next, whole, does not
// fit into the 6 left and opens a column to the left.
TEST_F(Layout, NextTableColumnToTheLeft) {
    Beam({6000, 6000}, 1, 69);
    Beam({6000, 6000});
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Table(1), (std::vector<float>{696, 556}));
    EXPECT_EQ(Table(2), (std::vector<float>{586, 556}));
}

// Paper 0 at 1:100, the first beam 1064 long: the tables go below the bands (112 each). Five
// tables of 20 rows (175 each, whole) take a column each, 261 high, whatever the count of the
// layout before; from six tables on, the first column that opens takes all the rest (under six
// bands of 149 the first column is lower than one table).
TEST_F(Layout, ColumnsBelowStopFromSixTablesOfThisSheet) {
    struct Case {
        int beams;
        std::vector<float> xs, ys;
    } const cases[] = {
        {5, {5, 115, 225, 335, 445}, {243, 243, 243, 243, 243}},
        {6, {115, 115, 115, 115, 115, 115}, {131, -44, -219, -394, -569, -744}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beams);
        SetUp();
        CLPMSET.LPMSHEETNO = 0;
        es_ = 100.0F;
        Beam({50000, 50000}, 1, 20);
        for (int b = 2; b <= c.beams; ++b)
            Beam({6000, 6000}, 1, 20);
        nt_ = 9; // the table count of an earlier layout
        ASSERT_EQ(Run(), 0);
        ASSERT_EQ(nt_, c.beams);
        std::vector<float> xs;
        std::vector<float> ys;
        for (int t = 1; t <= nt_; ++t) {
            xs.push_back(tpos_[t - 1][0]);
            ys.push_back(tpos_[t - 1][1]);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
    }
}

// The dowel table follows the last beam table's row 6, whose mark 7 is the largest.
TEST_F(Layout, DowelTableAfterTheBeamTables) {
    Beam({6000, 6000});
    Beam({6000, 6000}, 1, 3);
    CFBSHEET.RTABMARK[5] = 7;
    CFBSHEET.NDOWEL = 2;
    const std::int32_t dowels[2][7] = {{20, 1, 8, 1500, 300, 0, 99}, {25, 1, 4, 1800, 0, 0, 99}};
    for (int i = 0; i < 2; ++i) {
        auto& s = CFBSHEET;
        std::int32_t* fields[7] = {s.DOWELDIA,  s.DOWELKIND,  s.DOWELCOUNT, s.DOWELLEN,
                                   s.DOWELHOOK, s.DOWELSPARE, s.DOWELWEIGHT};
        for (int f = 0; f < 7; ++f)
            fields[f][i] = dowels[i][f];
    }
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(nt_, 3);
    EXPECT_EQ(CFBSHEET.RTABSTART[3], 8);
    EXPECT_EQ(trows_[2], 2);
    EXPECT_EQ((std::vector<int>{CFBSHEET.RTABMARK[5], CFBSHEET.RTABMARK[6], CFBSHEET.RTABCOUNT[6],
                                CFBSHEET.RTABMARK[7], CFBSHEET.RTABCOUNT[7]}),
              (std::vector<int>{7, 8, 8, 9, 4}));
    EXPECT_EQ(std::vector<int>(CFBSHEET.SHEETBAR[7], CFBSHEET.SHEETBAR[7] + 6),
              (std::vector<int>{20, 1, 8, 1500, 300, 0}));
    EXPECT_EQ(std::vector<int>(CFBSHEET.SHEETBAR[8], CFBSHEET.SHEETBAR[8] + 6),
              (std::vector<int>{25, 1, 4, 1800, 0, 0}));
    EXPECT_EQ(CFBSHEET.NDETAILGRP, 5);

    // Without dowels only the beam tables.
    SetUp();
    Beam({6000, 6000});
    Beam({6000, 6000});
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(nt_, 2);
    EXPECT_EQ(CFBSHEET.RTABSTART[3], 0);
}

TEST_F(Layout, WithoutRebarTablesNoTablePlaced) {
    Beam({6000, 6000});
    CFBSHEET.NOBARTABLE = 1;
    Figures(2, 1);
    tpos_[0][0] = -1.0F;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(nt_, 0);
    EXPECT_EQ(tpos_[0][0], -1.0F);
    EXPECT_EQ(CFBSHEET.NDETAILGRP, 3);
}

// Web 500 x 1200, flange 1800 of 300 at 1:20. Own flanges: w = 1840, ov = 670 (not below
// 28 x 20), e = 600, CW = 2440 / 20 = 122, CH = (1500 + 1520) / 20 = 151, XOFF = 1170 / 20. Other
// kinds: w = 500 + 400, ov = 200, e = 900, CW = 90, XOFF = 660 / 20. A figure showing section 2
// takes section 2's type, whatever section 1's is.
TEST_F(Layout, SectionCellFromTheDrawnSections) {
    struct Case {
        int kind;
        int drawn;
        float cw, ch, xoff;
    } const cases[] = {{0, 1, 122, 151, 58.5F}, {1, 1, 90, 151, 33}, {0, 2, 122, 151, 58.5F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.drawn);
        SetUp();
        CLPMSET.LPMSHEETNO = 0;
        CFBCTRL.M2_ = c.kind;
        Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
        Type(3, 0.2F, 0.2F);
        Beam({6000, 6000});
        Figures(1, 2);
        if (c.drawn == 2) {
            CFBSHEET.SECTAB[0][0] = 3;
            CFBSHEET.SECTAB[1][0] = 2;
            CFBSHEET.SECORDER[0] = 2;
        }
        ASSERT_EQ(Run(), 0);
        EXPECT_FLOAT_EQ(ext_[1][2] - ext_[1][0], c.cw);
        EXPECT_FLOAT_EQ(ext_[1][3] - ext_[1][1], c.ch);
        EXPECT_FLOAT_EQ(pos_[1][0] - ext_[1][0], c.xoff);
        EXPECT_FLOAT_EQ(pos_[1][1] - ext_[1][1], 51.0F);
        EXPECT_EQ(CFBSHEET.DETAILBOX[1][6], 20.0F);
    }
}

TEST_F(Layout, SectionsThatFitAskNothing) {
    CLPMSET.LPMSHEETNO = 0;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({6000, 6000});
    Figures(4, 2);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(scale_, 20.0F);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(CFBSHEET.DETAILBOX[k - 1][6], 20.0F);
}

// Twelve large sections on A4, where even the room of their marks and titles does not hold them
// at the smallest scale of the passes: nothing to ask, the sheet is refused with the reason and
// the section scale as it came.
TEST_F(Layout, SectionsThatNeverFitAreRefusedWithoutAQuestion) {
    CLPMSET.LPMSHEETNO = 4;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({3000});
    Figures(12, 2);
    CFBSHEET.NDETAILGRP = 77;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(scale_, 20.0F);
    EXPECT_EQ(CFBSHEET.NDETAILGRP, 77);
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts().back().rfind("图纸上没有放剖面的地方", 0), 0U);
}

// Twelve large sections on A2 would fit only below 1:30, where the figures shrink under their
// marks and texts: nothing to ask, the sheet is refused as one with no room for them.
TEST_F(Layout, SectionsReadableOnlyBelowOneToThirtyAreRefused) {
    CLPMSET.LPMSHEETNO = 2;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({3000});
    Figures(12, 2);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(scale_, 20.0F);
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts().back().rfind("图纸上没有放剖面的地方", 0), 0U);
    // Asked for 1:30 at the start, the sections are not drawn smaller either.
    SetUp();
    CLPMSET.LPMSHEETNO = 2;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({3000});
    Figures(12, 2);
    scale_ = 30.0F;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(scale_, 30.0F);
}

// Eight large sections on A2, which hold them once the figures are drawn smaller: asked once;
// on Yes each pass's cell shrinks the figure only (flange 1800 + 2R wide, overhang (that - 500) /
// 2, room 30R plus what the overhang lacks of 28R), so no two cells overlap and all stay on the
// sheet; on No the sheet is refused, as the sections do not fit at the scale given.
TEST_F(Layout, SectionsDrawnSmallerAskOnceAndKeepTheRoomOfTheirMarks) {
    constexpr int kFigures = 8;
    CLPMSET.LPMSHEETNO = 2;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({3000});
    Figures(kFigures, 2);
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(Questions(), 1U);
    EXPECT_EQ(driver_.Messages()[0], "剖面太多图纸放不下,是否缩小剖面比例?");
    const float raised = scale_;
    EXPECT_GT(raised, 20.0F);
    EXPECT_EQ(CFBSHEET.DETAILBOX[1][6], raised);
    const float w = 1800.0F + 2.0F * raised;
    const float room = 30.0F * raised + std::max(0.0F, 28.0F * raised - (w - 500.0F) / 2.0F);
    EXPECT_NEAR(ext_[1][2] - ext_[1][0], (w + room) / raised, 0.01F);
    EXPECT_NEAR(ext_[1][3] - ext_[1][1], (1500.0F + 76.0F * raised) / raised, 0.01F);
    for (int a = 1; a <= kFigures; ++a) {
        const float* p = ext_[a];
        EXPECT_GE(p[0], 0.0F);
        EXPECT_GE(p[1], 0.0F);
        EXPECT_LE(p[2], L_);
        EXPECT_LE(p[3], B_);
        for (int b = a + 1; b <= kFigures; ++b) {
            const float* q = ext_[b];
            const bool apart = p[2] <= q[0] + 0.01F || q[2] <= p[0] + 0.01F ||
                               p[3] <= q[1] + 0.01F || q[3] <= p[1] + 0.01F;
            EXPECT_TRUE(apart) << "figures " << a << " and " << b;
        }
    }

    SetUp();
    CLPMSET.LPMSHEETNO = 2;
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({3000});
    Figures(kFigures, 2);
    CFBSHEET.NDETAILGRP = 77;
    driver_.QueueMessageBox(ui::IDNO);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Questions(), 1U);
    EXPECT_EQ(scale_, 20.0F);
    EXPECT_EQ(nt_, 0);
    EXPECT_EQ(CFBSHEET.NDETAILGRP, 77);
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts().back().rfind("剖面太多图纸放不下,请选更大的图纸", 0), 0U);
}

// Three bands of 134 leave 172 under them, one row of cells of 122 x 151 (web 500 x 1200, flange
// 1800, 1:20). Right of the elevations (x 686) the area is 120 wide, narrower than a cell: it
// holds none, so at 1:20 only the five cells that the row beside the title block holds find a
// place and the user is asked once. At the smaller scale every cell lies inside its area: under
// the elevations, or right of them.
TEST_F(Layout, NoCellInAnAreaNarrowerThanACell) {
    CFBSHEET.NOBARTABLE = 1;
    Type(1, 0.5F, 0.8F);
    Type(2, 0.5F, 1.2F, 1.8F, 0.3F, 0.3F);
    Beam({15200, 15200});
    Beam({6000, 6000});
    Beam({6000, 6000});
    Figures(6, 2);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Questions(), 1U);
    EXPECT_GT(scale_, 20.0F);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const float* box = ext_[2 + k];
        const bool below = box[3] <= 172.0F && box[0] >= 0.0F && box[2] <= 806.0F;
        const bool right = box[0] >= 686.0F && box[2] <= 806.0F && box[3] <= 574.0F;
        EXPECT_TRUE(below || right) << box[0] << " " << box[1] << " " << box[2] << " " << box[3];
    }
}

// A section wider than the sheet at 1:20 (25 m of flange): no area holds its cell, so the user is
// asked once and the figure drawn smaller lies inside the sheet.
TEST_F(Layout, SectionWiderThanTheSheetDrawnSmaller) {
    Type(2, 0.5F, 0.5F, 17.0F);
    Beam({6000, 6000});
    Figures(1, 2);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Questions(), 1U);
    EXPECT_GT(scale_, 20.0F);
    EXPECT_GE(ext_[1][0], 0.0F);
    EXPECT_LE(ext_[1][2], L_);
}

// ---- The passes in a room given directly: cells 100 wide (insertion point 50 in) at 1:20, the
// first cell of a row 50 in, no question asked.

struct Placed {
    bool all = false;
    std::vector<std::vector<float>> at; // the insertion points, figure by figure
};

Placed PlaceInRoom(const detail::SheetRoom& room, int ns, float cellHeight) {
    const detail::SectionCell fixed{100.0F, cellHeight, 50.0F, 51.0F};
    detail::SectionCell cell = fixed;
    float ss = 20.0F;
    float figure[detail::kMaxSectionFigures][2] = {};
    Placed out;
    out.all = detail::PlaceSections(
                  room, ns, [&](float) { return fixed; }, cell, ss, figure) ==
              detail::SectionsPlaced::PLACED;
    for (int k = 0; k < ns; ++k)
        out.at.push_back({figure[k][0], figure[k][1]});
    return out;
}

// Under the elevations 600 x 300, right of them 300 x 200: the area below takes 3/4 of the
// figures and 2.5 more, in two rows (cells of 100 x 100), the last row one cell short for the
// title block; the rest go right of the elevations (y above 300).
TEST(PlaceSections, TheAreaUnderTheElevationsTakesItsShareByArea) {
    const detail::SheetRoom room{.L = 900.0F,
                                 .B = 500.0F,
                                 .Y = 200.0F,
                                 .XM = 300.0F,
                                 .xr = 600.0F,
                                 .xre = 600.0F,
                                 .taken = {}};
    struct Case {
        int ns, below;
        float apart;
    } const cases[] = {
        // 7.5 + 2.5 = 10 cells: rows of 5, 600 / 5 apart.
        {10, 9, 120.0F},
        // 5.25 + 2.5 = 7.75, 7 cells: rows of 3.
        {7, 5, 200.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ns);
        const Placed p = PlaceInRoom(room, c.ns, 100.0F);
        ASSERT_TRUE(p.all);
        const auto below = std::count_if(p.at.begin(), p.at.end(),
                                         [](const std::vector<float>& a) { return a[1] < 300.0F; });
        EXPECT_EQ(below, c.below);
        // Row 1 from x 50, 300 - 75 - 50 + 51 high.
        EXPECT_EQ(p.at[0], (std::vector<float>{50.0F, 226.0F}));
        EXPECT_EQ(p.at[1], (std::vector<float>{50.0F + c.apart, 226.0F}));
    }
}

// No room under the elevations (50 < the cell's 200): two figures right of them, in an area
// from x 200 and y 50, 450 high. One column of two cells 225 high, unless the column is more than
// 2.5 x 225 = 562.5 wide: then the two stand side by side, 450 high, the width halved.
TEST(PlaceSections, CellsMuchWiderThanHighTakeAnotherColumn) {
    struct Case {
        float width;
        std::vector<std::vector<float>> at;
    } const cases[] = {
        // 200 + 562 / 2 - 50 + 50; 500 - 112.5 + 51 - 100 and 225 lower.
        {562.0F, {{481.0F, 338.5F}, {481.0F, 113.5F}}},
        // Columns of 281.5: 200 + 140.75 and 200 + 422.25; 500 - 225 + 51 - 100.
        {563.0F, {{340.75F, 226.0F}, {622.25F, 226.0F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const detail::SheetRoom room{.L = 900.0F,
                                     .B = 500.0F,
                                     .Y = 450.0F,
                                     .XM = 200.0F,
                                     .xr = 200.0F + c.width,
                                     .xre = 200.0F + c.width,
                                     .taken = {}};
        const Placed p = PlaceInRoom(room, 2, 200.0F);
        ASSERT_TRUE(p.all);
        EXPECT_EQ(p.at, c.at);
    }
}

// The area under the elevations starting right of the tables (x 225) on a sheet 549 long: its
// cells come down beside the title block (x from 369, 50 high), in one row or in the last row of
// two, so none may stand where it reaches over the block: the row holds what fits left of it
// (one cell of 100 where the first stands 50 in, two on a longer sheet), the rest go right of
// the elevations where there is room, else the sheet is refused. No cell placed on the block.
TEST(PlaceSections, CellsRightOfTheTablesKeepOffTheTitleBlock) {
    struct Case {
        float L, Y, XM, cellHeight;
        int ns;
        bool all;
    } const cases[] = {
        // 154 under the elevations, one row; right of them 74 wide: no room for the third.
        {549.0F, 236.0F, 475.0F, 110.0F, 3, false},
        // Sheet 700: two left of the block, the third right of the elevations (225 x 236).
        {700.0F, 236.0F, 475.0F, 110.0F, 3, true},
        // 290 under the elevations, two rows of four cells 100 high on a sheet 700: the last
        // row holds the two left of the block, the seventh goes right of the elevations.
        {700.0F, 100.0F, 475.0F, 100.0F, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        SCOPED_TRACE(c.ns);
        const detail::SheetRoom room{.L = c.L,
                                     .B = 390.0F,
                                     .Y = c.Y,
                                     .XM = c.XM,
                                     .xr = c.L,
                                     .xre = c.L,
                                     .cl = 225.0F,
                                     .taken = {}};
        const Placed p = PlaceInRoom(room, c.ns, c.cellHeight);
        EXPECT_EQ(p.all, c.all);
        if (!p.all)
            continue;
        for (const std::vector<float>& at : p.at) {
            const float right = at[0] - 50.0F + 100.0F, bottom = at[1] - 51.0F;
            EXPECT_TRUE(right <= c.L - detail::kTitleBlockWidth ||
                        bottom >= detail::kTitleBlockHeight)
                << at[0] << " " << at[1];
            EXPECT_GE(at[0] - 50.0F, 225.0F);
        }
    }
}

// The floor of the passes at its edge. One figure 6000 wide with 40 of room for its marks, a cell
// of 6000 / s + 40 at 1:s, on a sheet with no elevations and no tables: the area under the (no)
// elevations is the sheet's width L, and an area narrower than a cell holds none. L = 240 holds it
// at exactly 1:30 (200 + 40), asked once from 1:20 or 1:25 and not at all from 1:30; L = 230 would
// need 1:35 (171.4 + 40 = 211.4, where 1:30 gives 240): refused as one with no room, nothing asked,
// the scale as it came. From 1:22 the passes reach 1:27 only (1:32 is below the floor): 1:27
// (262.2) does not fit 240, 1:22 + 5 = 1:27 does fit a sheet of 265.
TEST_F(Layout, SectionFloorAtItsEdge) {
    struct Case {
        float L, from;
        detail::SectionsPlaced placed;
        std::size_t asked;
        float scale;
    } const cases[] = {
        {240.0F, 20.0F, detail::SectionsPlaced::PLACED, 1, 30.0F},
        {240.0F, 25.0F, detail::SectionsPlaced::PLACED, 1, 30.0F},
        {240.0F, 30.0F, detail::SectionsPlaced::PLACED, 0, 30.0F},
        {230.0F, 20.0F, detail::SectionsPlaced::NO_ROOM, 0, 20.0F},
        {230.0F, 30.0F, detail::SectionsPlaced::NO_ROOM, 0, 30.0F},
        {240.0F, 22.0F, detail::SectionsPlaced::NO_ROOM, 0, 22.0F},
        {265.0F, 22.0F, detail::SectionsPlaced::PLACED, 1, 27.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.L << " from 1:" << c.from);
        SetUp();
        const detail::SheetRoom room{.L = c.L, .B = 500.0F, .xr = c.L, .xre = c.L, .taken = {}};
        const detail::CellAtScale cellAt = [](float ss) {
            return detail::SectionCell{6000.0F / ss + 40.0F, 100.0F, 20.0F, 50.0F};
        };
        float ss = c.from;
        detail::SectionCell cell = cellAt(ss);
        float figure[detail::kMaxSectionFigures][2] = {};
        EXPECT_EQ(detail::PlaceSections(room, 1, cellAt, cell, ss, figure), c.placed);
        EXPECT_EQ(Questions(), c.asked);
        EXPECT_FLOAT_EQ(ss, c.scale);
        if (c.placed == detail::SectionsPlaced::PLACED) {
            EXPECT_FLOAT_EQ(cell.CW, 6000.0F / c.scale + 40.0F);
        }
    }
}

// 6000 / 8000 / 9000 at 1:20: split before the third span (14700 / 20 + 55 = 790, 24400 / 20 +
// 55 = 1275 > 806); the first part, 15400 / 20 + 50 = 820 long with its new end, is asked about
// and split again. Parts of 420, 520 and 570 fit.
TEST_F(Layout, LongBeamSplitWhereTheUserAgrees) {
    es_ = 20.0F;
    Beam({6000, 8000, 9000});
    driver_.QueueMessageBox(ui::IDYES);
    driver_.QueueMessageBox(ui::IDYES);
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(Questions(), 2U);
    EXPECT_EQ(driver_.Messages()[1], "梁长超出图纸,是否将该梁分成两段画?");
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 3);
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(std::vector<int>(CFBSHEET.SHEETBEAM[b - 1], CFBSHEET.SHEETBEAM[b - 1] + 3),
                  (std::vector<int>{1, b, b}));
        EXPECT_EQ(Name(b), "JL1");
        EXPECT_EQ(CFBSHEET.SHEETCONT[b - 1], b < 3 ? 1 : 0);
    }
    EXPECT_EQ(ext_[0][2], 430.0F);
    EXPECT_EQ(ext_[1][2], 530.0F);
    EXPECT_EQ(ext_[2][2], 580.0F);
    // One beam table, as picked.
    EXPECT_EQ(nrbtab_, 1);
    EXPECT_EQ(CLPMSET.NRBTAB, 1);
    EXPECT_EQ(nt_, 1);
}

// A span longer than the sheet cannot be split: Yes asks once and draws it whole. A beam kept
// whole is not asked about again when a later beam's split lays the bands out anew.
TEST_F(Layout, BeamThatCannotBeSplitIsAskedAboutOnce) {
    es_ = 20.0F;
    Beam({20000});
    ASSERT_EQ(Run(), 0); // unanswered: Yes
    EXPECT_EQ(Questions(), 1U);
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 1);
    EXPECT_EQ(ext_[0][2], 21400.0F / 20.0F + 60.0F);

    SetUp();
    es_ = 20.0F;
    Beam({20000}, 1, 2, "JL1");
    Beam({6000, 8000, 9000}, 1, 2, "JL2");
    driver_.QueueMessageBox(ui::IDNO);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Questions(), 3U); // JL1 once, JL2 and its first part
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 4);
    EXPECT_EQ(Name(1), "JL1");
    EXPECT_EQ(Name(4), "JL2");
}

// A redraw of the sheet split above counts and titles its tables as the first layout did, and
// the dowel table keeps its rows and marks. A new sheet of three beams counts three.
TEST_F(Layout, RedrawOfASplitSheetKeepsItsTables) {
    es_ = 20.0F;
    Beam({6000, 8000, 9000});
    std::memcpy(CFBSHEET.RTABNAME[1], "OLD", 3);
    CFBSHEET.NDOWEL = 1;
    CFBSHEET.DOWELDIA[0] = 20;
    CFBSHEET.DOWELCOUNT[0] = 8;
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 3);
    EXPECT_EQ(nt_, 2);
    EXPECT_EQ(CFBSHEET.RTABSTART[2], 4);
    EXPECT_EQ(CFBSHEET.RTABMARK[3], 3);

    driver_.ClearLog();
    nt_ = 0;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(CLPMSET.NRBTAB, 1);
    EXPECT_EQ(nt_, 2);
    EXPECT_EQ(Title(1), "JL1");
    EXPECT_EQ(Title(2), "OLD");
    EXPECT_EQ(CFBSHEET.RTABSTART[2], 4);
    EXPECT_EQ(CFBSHEET.RTABMARK[3], 3);
    EXPECT_EQ(CFBSHEET.RTABMARK[4], 0);
    EXPECT_EQ(CFBSHEET.SHEETCONT[0], 1);

    // Picked afresh and detailed, one table per beam; the picking counts the three beams.
    CFBSHEET.NDOWEL = 0;
    CFBSHEET.RTABSTART[2] = 3;
    CFBSHEET.RTABSTART[3] = 3;
    CLPMSET.NRBTAB = 3;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(nrbtab_, 3);
    EXPECT_EQ(CFBSHEET.SHEETCONT[0], 0);
    EXPECT_EQ(Title(2), "JL1");
}

TEST_F(Layout, SheetsThatAreRefused) {
    struct Case {
        const char* why;
        int paper;
        float es, scale;
        int ns;
        int beams;
        int dowels;
        const char* message;
    } const cases[] = {
        {"paper 6", 6, 50, 20, 0, 1, 0, "图纸号应为0到5"},
        {"paper -1", -1, 50, 20, 0, 1, 0, "图纸号应为0到5"},
        {"elevation scale 0", 1, 0, 20, 0, 1, 0, "立面和剖面的比例应大于0"},
        {"section scale 0", 1, 50, 0, 0, 1, 0, "立面和剖面的比例应大于0"},
        {"section scale -5", 1, 50, -5, 0, 1, 0, "立面和剖面的比例应大于0"},
        {"51 items", 1, 50, 20, 50, 1, 0, "立面、剖面和钢筋表超过50个"},
        {"16 tables", 1, 50, 20, 0, 15, 1, "钢筋表超过15个"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        host_.ClearMessages();
        CLPMSET.LPMSHEETNO = c.paper;
        es_ = c.es;
        scale_ = c.scale;
        for (int b = 1; b <= c.beams; ++b)
            Beam({6000});
        Figures(c.ns, 1);
        CFBSHEET.NDOWEL = c.dowels;
        CFBSHEET.NDETAILGRP = 77;
        pos_[0][0] = -1.0F;
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(scale_, c.scale);
        EXPECT_EQ(nt_, 0);
        EXPECT_EQ(CFBSHEET.NDETAILGRP, 77);
        ASSERT_FALSE(host_.Prompts().empty());
        EXPECT_EQ(host_.Prompts().back().rfind(c.message, 0), 0U) << host_.Prompts().back();
        if (c.paper != 1 || c.es <= 0 || c.scale <= 0) {
            EXPECT_EQ(pos_[0][0], -1.0F);
        }
    }
}

// Sections of no finite size never fit: nothing is asked and the sheet is refused, with the
// section scale as it came.
TEST_F(Layout, NoRoomForTheSectionsEndsThePasses) {
    Type(2, INFINITY, INFINITY, INFINITY);
    Beam({6000, 6000});
    Figures(2, 2);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Questions(), 0U);
    EXPECT_EQ(scale_, 20.0F);
    ASSERT_FALSE(host_.Prompts().empty());
    EXPECT_EQ(host_.Prompts().back().rfind("图纸上没有放剖面的地方", 0), 0U);
}

// The dowel table that does not fit is refused before anything is written.
TEST_F(Layout, DowelTableBeyondTheListsIsRefused) {
    struct Case {
        const char* why;
        int nb, lastStart, largestMark, dowels;
        const char* message;
    } const cases[] = {
        {"16th table", 15, 40, 20, 1, "钢筋表超过15个"},
        {"row 601", 2, 599, 20, 2, "钢筋表的行数超过600"},
        {"mark 151", 2, 40, 149, 2, "钢筋编号超过150"},
        {"rows going back", 2, -3, 20, 1, "钢筋表的行数据有误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        host_.ClearMessages();
        CFBSHEET.RTABSTART[0] = 1;
        CFBSHEET.RTABSTART[c.nb] = c.lastStart;
        if (c.nb > 1)
            CFBSHEET.RTABSTART[c.nb - 1] = 1;
        CFBSHEET.RTABMARK[0] = c.largestMark;
        CFBSHEET.NDOWEL = c.dowels;
        CFBSHEET.DOWELDIA[0] = 20;
        const auto before = std::make_unique<detail::SheetRecord>(CFBSHEET);
        int ncol = -1;
        EXPECT_EQ(ADDCOLGJB(c.nb, CFBSHEET.SHEETBAR, CFBSHEET.RTABMARK, CFBSHEET.RTABCOUNT,
                            CFBSHEET.RTABSTART, ncol),
                  1);
        EXPECT_EQ(ncol, 0);
        EXPECT_EQ(std::memcmp(before->SHEETBAR, CFBSHEET.SHEETBAR, sizeof CFBSHEET.SHEETBAR), 0);
        EXPECT_EQ(std::memcmp(before->RTABMARK, CFBSHEET.RTABMARK, sizeof CFBSHEET.RTABMARK), 0);
        EXPECT_EQ(std::memcmp(before->RTABCOUNT, CFBSHEET.RTABCOUNT, sizeof CFBSHEET.RTABCOUNT), 0);
        EXPECT_EQ(std::memcmp(before->RTABSTART, CFBSHEET.RTABSTART, sizeof CFBSHEET.RTABSTART), 0);
        ASSERT_FALSE(host_.Prompts().empty());
        EXPECT_EQ(host_.Prompts().back().rfind(c.message, 0), 0U) << host_.Prompts().back();
    }
}

} // namespace

namespace {

// Measured, every item keeps 3 mm clear of the frame's centring marks, which reach 5 mm into the
// frame from the middle of each side: 8 mm from the frame on every paper. An elevation as wide
// as the frame less 16 mm fits with nothing asked, standing 8 mm from its left and top edges;
// half a millimetre wider it does not (one span: asked once, kept whole), and is drawn still
// clear of the marks' reach; 3.5 mm wider it would reach into it: refused. The section figures
// beside it keep the same clearance.
TEST_F(Layout, MeasuredItemsKeepClearOfTheCentringMarks) {
    struct Case {
        int paper;
        float wider; // than the frame less 16 mm
        int figures;
    } const cases[] = {{0, 0.0F, 6}, {1, 0.0F, 4}, {2, 0.0F, 0}, {3, 0.0F, 0}, {4, 0.0F, 0},
                       {0, 0.5F, 0}, {4, 0.5F, 0}, {0, 3.5F, 0}, {4, 3.5F, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper * 10 + static_cast<int>(c.wider * 10.0F));
        SetUp();
        CLPMSET.LPMSHEETNO = c.paper;
        CFBSHEET.NOBARTABLE = 1;
        Beam({6000});
        Figures(c.figures, 1);
        float frameWidth = 0.0F, frameHeight = 0.0F, margin = 0.0F, f1 = 0.0F, f2 = 0.0F;
        PAPSIZ_LM(c.paper, frameWidth, frameHeight, margin, f1, f2);
        const float width = frameWidth - 16.0F + c.wider;
        detail::ItemReaches reaches;
        reaches.elevation = [width](int) {
            return detail::ItemReach{-40.0F, -60.0F, width - 40.0F, 50.0F, false};
        };
        reaches.sections = [](float) {
            return detail::ItemReach{-30.0F, -51.0F, 60.0F, 80.0F, false};
        };
        const detail::ItemReachScope scope(reaches);
        const int status = Run();
        EXPECT_EQ(Questions(), c.wider > 0.0F ? 1U : 0U);
        if (c.wider > 3.0F) {
            EXPECT_EQ(status, 1);
            continue;
        }
        ASSERT_EQ(status, 0);
        if (c.wider > 0.0F) {
            EXPECT_FLOAT_EQ(ext_[0][2], frameWidth - 8.0F + c.wider);
            continue;
        }
        EXPECT_EQ(L_, frameWidth);
        EXPECT_EQ(B_, frameHeight);
        EXPECT_FLOAT_EQ(ext_[0][0], 8.0F);
        EXPECT_FLOAT_EQ(ext_[0][2], frameWidth - 8.0F);
        EXPECT_FLOAT_EQ(ext_[0][3], frameHeight - 8.0F);
        for (int k = 1; k <= 1 + c.figures; ++k) {
            SCOPED_TRACE(k);
            // A figure's cell holds the 3 mm round the figure itself.
            const float gap = k == 1 ? 0.0F : 3.0F;
            EXPECT_GE(ext_[k - 1][0] + gap, 8.0F - 1.0E-3F);
            EXPECT_GE(ext_[k - 1][1] + gap, 8.0F - 1.0E-3F);
            EXPECT_LE(ext_[k - 1][2] - gap, frameWidth - 8.0F + 1.0E-3F);
            EXPECT_LE(ext_[k - 1][3] - gap, frameHeight - 8.0F + 1.0E-3F);
        }
    }
}

} // namespace
