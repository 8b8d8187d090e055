// The detail sheet driver's preparation: spans drawn as repeats, flange groups of the sections,
// the element values of the elevations, the column sizes, the drawing limits and paper sizes.
#include "detail/sheet/sheetsteps.h"

#include "cadhost/headless.h"
#include "design/results/records.h"
#include "detail/tables/dowels.h"
#include "hostguard.h"
#include "model/file/records.h"

#include "formulatext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;

class SheetSteps : public ::testing::Test {
protected:
    void SetUp() override {
        CFBSHEET = {};
        CLPMDRAW = {};
        CFBCTRL = {};
        CFBSPAN = {};
        CFBDESIGN = {};
        CFBSECGJ = {};
        CS_KCL_STEL = {};
    }
    void TearDown() override { SetUp(); }

    cadhost::CHeadlessHost host_; // measures the formulas' texts
    ScopedHost useHost_{&host_};

    // One sheet beam of n spans on elements 1..n, every span 6000 long, no columns, the same
    // section cuts; element e's next element is e + 1 unless listed in noNext.
    static void EqualSpans(int n, const std::vector<int>& noNext = {}) {
        CFBCTRL.NB_ = n;
        CFBSHEET.NSHEETBEAM = 1;
        CFBSHEET.NSHEETSPAN = n;
        CFBSHEET.SHEETBEAM[0][0] = n;
        CFBSHEET.SHEETBEAM[0][1] = 1;
        CFBSHEET.SHEETBEAM[0][2] = n;
        for (int p = 1; p <= n; ++p) {
            At(CFBSHEET.SHEETSPAN, p) = p;
            CLPMDRAW.ELEMLEN[p] = 6000;
            CLPMDRAW.ELEMNEXT[p] = p + 1;
            At(CFBSHEET.SPANCODE, p, 1) = 1;
            At(CFBSHEET.SPANCODE, p, 2) = 2;
        }
        for (int e : noNext)
            CLPMDRAW.ELEMNEXT[e] = 0;
    }
    static std::vector<int> Marked(int n) {
        std::vector<int> marks;
        GBLIG(CFBSHEET.NSHEETSPAN, CFBSHEET.NSHEETBEAM, CFBSHEET.SHEETBEAM, CFBSHEET.SHEETSPAN,
              CFBSHEET.SPANCODE, CFBSHEET.SPANSAME);
        for (int p = 1; p <= n; ++p)
            marks.push_back(At(CFBSHEET.SPANSAME, p));
        return marks;
    }

    // Section i of the section table with its flange code and its two flange bar values.
    static void FlangeSection(int i, int code, int across, int along) {
        CFBSHEET.SECTAB[i - 1][0] = 1;
        CFBSHEET.SECTAB[i - 1][12] = across;
        CFBSHEET.SECTAB[i - 1][13] = along;
        CFBSHEET.SECTAB[i - 1][14] = code;
    }
    static void SetFormulas(const std::vector<std::string>& formulas) {
        for (std::size_t f = 0; f < formulas.size(); ++f)
            std::memcpy(CS_KCL_STEL.formulas[f], formulas[f].data(), 32);
        CS_KCL_STEL.formulaCount = static_cast<std::int32_t>(formulas.size());
    }
};

TEST_F(SheetSteps, RepeatedSpansAreMarkedBetweenTheSecondAndTheLastSpan) {
    // Four equal spans whose third has a next element: only position 3 is drawn as a repeat.
    EqualSpans(4);
    EXPECT_EQ(Marked(4), (std::vector<int>{0, 0, 1, 0}));
    // Without a next element after the third span it is drawn in full too.
    EqualSpans(4, {3});
    EXPECT_EQ(Marked(4), (std::vector<int>{0, 0, 0, 0}));
    // Three spans are always drawn in full.
    EqualSpans(3);
    EXPECT_EQ(Marked(3), (std::vector<int>{0, 0, 0}));
    // Six equal spans: 3, 4 and 5 repeat the second.
    EqualSpans(6);
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 0, 1, 1, 1, 0}));
}

TEST_F(SheetSteps, ARepeatEndsAtALengthCodeOrColumnChange) {
    // A longer fourth span breaks the run: it and the span after it are drawn in full.
    EqualSpans(6);
    CLPMDRAW.ELEMLEN[4] = 7200;
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    // A change of the mid-span cut at 4: the span before it is drawn in full again, and the
    // run starts afresh at 4.
    EqualSpans(6);
    for (int p = 4; p <= 6; ++p)
        At(CFBSHEET.SPANCODE, p, 2) = 3;
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 0, 0, 0, 1, 0}));
    // A different support cut at 4 and 5 ends the run without clearing the span before; 5
    // repeats 4.
    EqualSpans(6);
    At(CFBSHEET.SPANCODE, 4, 1) = 9;
    At(CFBSHEET.SPANCODE, 5, 1) = 9;
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 0, 1, 0, 1, 0}));
    // A span with different columns at its two ends repeats nothing.
    EqualSpans(5);
    CLPMDRAW.ELEMCOLJ[2] = 1;
    CLPMDRAW.ELEMCOLI[3] = 1;
    EXPECT_EQ(Marked(5), (std::vector<int>{0, 0, 0, 0, 0}));
    // The same column at every node repeats as without columns.
    EqualSpans(5);
    for (int e = 1; e <= 5; ++e)
        CLPMDRAW.ELEMCOLI[e] = CLPMDRAW.ELEMCOLJ[e] = 2;
    EXPECT_EQ(Marked(5), (std::vector<int>{0, 0, 1, 1, 0}));
    // A column 150 off its axis at the node between 3 and 4: spans 3 and 4 keep their length
    // between the nodes (the node moved with the column) but not between their axes, 5850 and
    // 6150; neither repeats the span before it, and 6 repeats 5.
    SetUp();
    EqualSpans(7);
    At(CFBDESIGN.ELECC, 3, 2) = -150;
    At(CFBDESIGN.ELECC, 4, 1) = -150;
    EXPECT_EQ(Marked(7), (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));
    // The same offset at both ends of every span repeats as without it.
    SetUp();
    EqualSpans(6);
    for (int e = 1; e <= 6; ++e)
        At(CFBDESIGN.ELECC, e, 1) = At(CFBDESIGN.ELECC, e, 2) = 100;
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 0, 1, 1, 1, 0}));
}

TEST_F(SheetSteps, SectionsWithEqualFlangeBarsReferToTheFirst) {
    const struct {
        const char* what;
        int code2, across2, along2;
        int ref2;
    } cases[] = {
        {"equal code and bars", 1, 28005, 8006, -1},
        {"other flange code", 2, 28005, 8006, 0},
        {"other transverse mark", 1, 28007, 8006, 0},
        {"other count, same marks", 1, 30005, 9006, -1},
        {"no longitudinal bar", 1, 28005, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        CFBSHEET.NSECDRAW = 2;
        At(CFBSHEET.SECORDER, 1) = 1;
        At(CFBSHEET.SECORDER, 2) = 2;
        FlangeSection(1, 1, 28005, 8006);
        FlangeSection(2, c.code2, c.across2, c.along2);
        CLPMDRAW.FLANGEREF[1] = 99;
        detail::SheetSectionCount();
        YIYUANGUIB();
        EXPECT_EQ(CLPMDRAW.FLANGEREF[0], 0) << c.what;
        EXPECT_EQ(CLPMDRAW.FLANGEREF[1], c.ref2) << c.what;
    }
}

TEST_F(SheetSteps, FlangeGroupsByTwinAndByDiameterWithoutTable) {
    // Section 3 matches section 1's twin (section 2), not section 1: it refers to the twin.
    CFBSHEET.NSECDRAW = 3;
    for (int i = 1; i <= 3; ++i)
        At(CFBSHEET.SECORDER, i) = i;
    At(CFBSHEET.SECPAIR, 1) = 2;
    FlangeSection(1, 1, 28005, 8006);
    FlangeSection(2, 1, 28007, 8008);
    FlangeSection(3, 1, 28007, 8008);
    detail::SheetSectionCount();
    YIYUANGUIB();
    EXPECT_EQ(CLPMDRAW.FLANGEREF[2], -2);

    // Without a rebar table the sections are the first of each drawing number, and flange bars
    // compare by diameter: marks 5 and 7 are both 12 mm (one of them plain).
    SetUp();
    CFBSHEET.NOBARTABLE = 1;
    CFBSHEET.NSECT = 3;
    CFBSHEET.NSECNUM = 2;
    At(CFBSHEET.SECNUM, 1) = 1;
    At(CFBSHEET.SECNUM, 2) = 1;
    At(CFBSHEET.SECNUM, 3) = 2;
    CFBSHEET.SHEETBAR[4][0] = 12;
    CFBSHEET.SHEETBAR[6][0] = -12;
    FlangeSection(1, 1, 28005, 0);
    FlangeSection(3, 1, 28007, 0);
    EXPECT_EQ(detail::SheetSectionCount(), 2);
    EXPECT_EQ(At(CFBSHEET.SECORDER, 1), 1);
    EXPECT_EQ(At(CFBSHEET.SECORDER, 2), 3);
    YIYUANGUIB();
    EXPECT_EQ(CLPMDRAW.FLANGEREF[2], -1);
}

TEST_F(SheetSteps, ElementValuesOfTheElevations) {
    // Elements 1..3 on nodes 1-2, 2-3, 3-4; element 2 is on a beam line (first link code -5,
    // second 3) with element 3, which shares its first link code.
    CFBCTRL.NB_ = 3;
    for (int e = 1; e <= 3; ++e) {
        At(CFBSPAN.IBEM1, e, 2) = e;
        At(CFBSPAN.IBEM1, e, 3) = e + 1;
        At(CFBSECGJ.PREVSEGD, e) = 7;
        At(CFBSECGJ.NEXTSEGD, e) = 8;
    }
    At(CFBSPAN.IBEM1, 2, 5) = -5;
    At(CFBSPAN.IBEM1, 2, 6) = 3;
    At(CFBSPAN.IBEM1, 3, 5) = -5;
    At(CFBSPAN.GL, 1) = 7199.6F;
    At(CFBDESIGN.LZ, 2, 1) = 4; // column type 4 on node 2
    detail::SetElementDrawingValues();
    EXPECT_EQ(CLPMDRAW.ELEMLEN[1], 7200);
    EXPECT_EQ(CLPMDRAW.ELEMCOLJ[1], 4);
    EXPECT_EQ(CLPMDRAW.ELEMCOLI[2], 4);
    EXPECT_EQ(CLPMDRAW.ELEMCOLI[1], 0);
    EXPECT_EQ((std::vector<int>{CLPMDRAW.ELEMPREV[2], CLPMDRAW.ELEMNEXT[2]}),
              (std::vector<int>{1, 3}));
    // Elements with a non-negative first link code keep the stored chain.
    EXPECT_EQ((std::vector<int>{CLPMDRAW.ELEMPREV[1], CLPMDRAW.ELEMNEXT[1]}),
              (std::vector<int>{7, 8}));
    // A neighbour of an element kind above 2 (a slab band, say) is no neighbour.
    At(CFBDESIGN.LTYPE, 1, 2) = 3;
    At(CFBDESIGN.LTYPE, 3, 2) = 3;
    detail::SetElementDrawingValues();
    EXPECT_EQ((std::vector<int>{CLPMDRAW.ELEMPREV[2], CLPMDRAW.ELEMNEXT[2]}),
              (std::vector<int>{0, 0}));
    // A second link code of 1 keeps the stored previous element.
    At(CFBSPAN.IBEM1, 2, 6) = 1;
    At(CFBDESIGN.LTYPE, 1, 2) = 0;
    detail::SetElementDrawingValues();
    EXPECT_EQ(CLPMDRAW.ELEMPREV[2], 7);
}

TEST_F(SheetSteps, ColumnBarDiameterAndCountForTheLayout) {
    // A formula whose side-1 diameter is 12 and no column value above 14: 14.
    SetFormulas({FormulaText("B12", "2B12", "2B12", "A8")});
    CFBDESIGN.NBZ_ = 1;
    At(CFBDESIGN.NZ, 1, 2) = 10;
    detail::LargestColumnBarCount();
    EXPECT_EQ(MAXCOLDIA, 14);
    // A plain 16 in the column table (negative) and a 25 in a formula: 25; the count is the
    // larger side of the formulas (4 + 2 on side 1, 6 on side 2) plus 2 against the table's 5.
    SetFormulas({FormulaText("B25", "2B25+2B20", "4C22", "A10")});
    At(CFBDESIGN.NZ, 1, 2) = -16;
    At(CFBDESIGN.NZ, 1, 3) = 5;
    EXPECT_EQ(detail::LargestColumnBarCount(), 8);
    EXPECT_EQ(MAXCOLDIA, 25);
    // Corners larger than the side bars: the corners' 28.
    SetFormulas({FormulaText("C28", "2C20", "2C20", "A10")});
    detail::LargestColumnBarCount();
    EXPECT_EQ(MAXCOLDIA, 28);
    SetFormulas({});
    EXPECT_EQ(detail::LargestColumnBarCount(), 5);
    EXPECT_EQ(MAXCOLDIA, 16);
}

TEST_F(SheetSteps, DrawingLimitsKeepThreeQuartersOfTheWidth) {
    const struct {
        float w, h, m, width, height;
    } cases[] = {
        {400.0F, 100.0F, 10.0F, 435.0F, 326.25F},
        {400.0F, 400.0F, 10.0F, 435.0F, 420.0F},
        {806.0F, 574.0F, 10.0F, 841.0F, 630.75F},
    };
    for (const auto& c : cases) {
        const detail::SheetLimits l = detail::DrawingLimits(c.w, c.h, c.m);
        EXPECT_FLOAT_EQ(l.width, c.width);
        EXPECT_FLOAT_EQ(l.height, c.height);
    }
}

TEST_F(SheetSteps, PaperSizesBySheetNumber) {
    const struct {
        float p, width, height, margin, extra;
    } cases[] = {
        {0.0F, 1154.0F, 821.0F, 10.0F, 0.0F},  {1.0F, 806.0F, 574.0F, 10.0F, 0.0F},
        {2.0F, 559.0F, 400.0F, 10.0F, 144.0F}, {2.05F, 559.0F * 1.05F, 400.0F, 10.0F, 144.0F},
        {3.0F, 390.0F, 287.0F, 5.0F, 105.0F},  {1.5F, 1209.0F, 574.0F, 10.0F, 0.0F},
        {5.0F, 100.0F, 50.0F, 10.0F, -1.0F}, // an unknown number keeps what it was given
    };
    for (const auto& c : cases) {
        float width = 100.0F, height = 50.0F, margin = 0.0F, extra = -1.0F;
        PAPSIZ1(c.p, width, height, margin, extra);
        EXPECT_NEAR(width, c.width, 0.01F) << c.p;
        EXPECT_FLOAT_EQ(height, c.height) << c.p;
        EXPECT_FLOAT_EQ(margin, c.margin) << c.p;
        EXPECT_FLOAT_EQ(extra, c.extra) << c.p;
    }
}

} // namespace
