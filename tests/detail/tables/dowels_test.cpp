// Column dowel statistics: the split into long and short dowels, their lengths by splice method,
// the sheet's dowel table shared by equal dowels, the lap of the formulas' bar class, and the
// table's room.
#include "detail/tables/dowels.h"

#include "design/results/records.h"
#include "detail/sheet/sheet.h"
#include "model/file/records.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;

struct SplitCase {
    int a, b, p1, q1, p2, q2;
};

TEST(LongShort, PairsGoAlternatelyToTheTwoKinds) {
    const SplitCase cases[] = {
        {4, 0, 2, 2, 0, 0}, {3, 0, 2, 1, 0, 0}, {5, 3, 5, 0, 0, 3}, {0, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 0, 0}, {0, 4, 0, 0, 2, 2}, {2, 2, 2, 0, 0, 2}, {6, 0, 4, 2, 0, 0},
    };
    for (const SplitCase& c : cases) {
        int a = c.a, b = c.b, p1 = 0, q1 = 0, p2 = 0, q2 = 0;
        LONGSHORT(a, b, p1, q1, p2, q2);
        EXPECT_EQ((std::vector<int>{a, b, p1, q1, p2, q2}),
                  (std::vector<int>{0, 0, c.p1, c.q1, c.p2, c.q2}))
            << c.a << "," << c.b;
    }
}

// One dowel entry as the table holds it.
struct Entry {
    int dia, count, length, leg;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (int i = 0; i < CFBSHEET.NDOWEL; ++i) {
        EXPECT_EQ(CFBSHEET.DOWELKIND[i], 1);
        EXPECT_EQ(CFBSHEET.DOWELSPARE[i], 0);
        out.push_back({CFBSHEET.DOWELDIA[i], CFBSHEET.DOWELCOUNT[i], CFBSHEET.DOWELLEN[i],
                       CFBSHEET.DOWELHOOK[i]});
    }
    return out;
}

std::vector<int> SlotsOf(int node) {
    return {CFBSHEET.COLDOWEL[node - 1], CFBSHEET.COLDOWEL[node - 1] + 8};
}

class DowelTest : public ::testing::Test {
protected:
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};

    void SetUp() override {
        CFBSHEET = {};
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
        std::memset(&CS_KCL_STEL, 0, sizeof CS_KCL_STEL);
        CPROJECT.columnCount = 0;
        std::memset(CPROJECT.columns, 0, sizeof CPROJECT.columns);
        MAXCOLDIA = 25;
        CFBCTRL.IHZL_ = 30;
        CFBCTRL.KZDJ_ = 2;
    }
    void TearDown() override {
        CFBSHEET = {};
        std::memset(&CS_KCL_STEL, 0, sizeof CS_KCL_STEL);
        CPROJECT.columnCount = 0;
        std::memset(CPROJECT.columns, 0, sizeof CPROJECT.columns);
        MAXCOLDIA = 14;
    }

    // Formula f: corner bar, the two side-bar fields and the stirrup, blank-padded.
    static void Formula(int f, const char* corner, const char* side1, const char* side2) {
        char* text = CS_KCL_STEL.formulas[f - 1];
        std::memset(text, ' ', 32);
        std::copy_n(corner, std::strlen(corner), text);
        std::copy_n(side1, std::strlen(side1), text + 4);
        std::copy_n(side2, std::strlen(side2), text + 16);
        std::copy_n("A10", 3, text + 28);
        CS_KCL_STEL.formulaCount = std::max(CS_KCL_STEL.formulaCount, f);
    }
    // A column of type `type` (plan sizes 7 and 8) with formula f on node c, the next in the
    // model's column list (whose table keeps the formula by column), and one beam element e of
    // depth `depth` mm there (the section table in metres, as while the sheet is drawn).
    static void Column(int c, int f, int type, int size7, int size8, int e, int depth) {
        At(CFBDESIGN.LZ, c, 1) = type;
        At(CFBDESIGN.NZ, type, 7) = size7;
        At(CFBDESIGN.NZ, type, 8) = size8;
        int k = 0;
        while (k < CPROJECT.columnCount && CPROJECT.columns[k][0] != c)
            ++k;
        CPROJECT.columnCount = std::max(CPROJECT.columnCount, k + 1);
        CPROJECT.columns[k][0] = static_cast<std::int16_t>(c);
        CS_KCL_STEL.columnFormula[k] = f;
        At(CFBDESIGN.JBEM, c, 1) = e;
        At(CFBSPAN.IBEM1, e, 4) = -e; // a cantilever's sign does not matter
        At(CFBSPAN.BEE, e, 2) = static_cast<float>(depth - 200) / 1000.0F;
        At(CFBSPAN.BEE, e, 4) = 0.2F;
        At(CFBSPAN.BEE, e, 5) = 0.2F;
    }
    bool Said(const std::string& part) const {
        return std::any_of(
            host_.Messages().begin(), host_.Messages().end(),
            [&](const cadhost::HostMessage& m) { return m.text.find(part) != std::string::npos; });
    }
};

struct DowelLengthCase {
    const char* what;
    int method, L, S, size7, size8, depth, maxDia;
    int longLength, shortLength;
};

TEST_F(DowelTest, LengthsBySpliceMethod) {
    const DowelLengthCase cases[] = {
        {"two laps", 1, 1000, 875, 600, 400, 1500, 25, 4050, 3050},
        {"flash butt welding", 2, 1000, 875, 800, 300, 1200, 25, 2825, 1950},
        {"lap welding: 10 d more", 3, 1000, 875, 800, 300, 1200, 25, 3075, 2200},
        {"zone at least 500", 1, 700, 500, 300, 400, 1000, 20, 2850, 2150},
    };
    for (const DowelLengthCase& c : cases) {
        CFBSHEET = {};
        MAXCOLDIA = c.maxDia;
        Formula(1, "B25", "2B25", "2B25");
        Column(7, 1, 3, c.size7, c.size8, 11, c.depth);
        COLSTELSTAT(7, 3, c.L, c.S, c.method);
        // 12 bars: LONGSHORT(4, 0) makes side 1's corners long and its two middle bars short;
        // side 2 (its face's corners counted with side 1) LONGSHORT(2 + 2, 0) less the two
        // corners: its two middle bars short. Doubled: 4 long and 8 short.
        const int leg = 10 * c.maxDia;
        EXPECT_EQ(Entries(),
                  (std::vector<Entry>{{25, 4, c.longLength, leg}, {25, 8, c.shortLength, leg}}))
            << c.what;
        EXPECT_EQ(SlotsOf(7), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0})) << c.what;
    }
}

TEST_F(DowelTest, EntryWeightIsCountTimesBarWithLegTimesUnitWeight) {
    Formula(1, "B25", "2B25", "2B25");
    Column(7, 1, 3, 600, 400, 11, 1500);
    COLSTELSTAT(7, 3, 1000, 875, 1);
    // 4 x (4050 + 250) / 1000 x 3.85 = 66.22; 8 x 3.3 x 3.85 = 101.64.
    EXPECT_EQ(CFBSHEET.DOWELWEIGHT[0], 66);
    EXPECT_EQ(CFBSHEET.DOWELWEIGHT[1], 102);
}

TEST_F(DowelTest, EqualDowelsOfTwoColumnsShareEntries) {
    Formula(1, "B25", "2B25", "2B25");
    Column(3, 1, 1, 600, 400, 4, 1500);
    Column(9, 1, 2, 400, 600, 8, 1500);
    COLSTELSTAT(3, 1, 1000, 875, 1);
    COLSTELSTAT(9, 2, 1000, 875, 1);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{25, 8, 4050, 250}, {25, 16, 3050, 250}}));
    EXPECT_EQ(SlotsOf(3), SlotsOf(9));
    // A deeper beam makes other lengths: new entries.
    Column(12, 1, 1, 600, 400, 13, 1600);
    COLSTELSTAT(12, 1, 1000, 875, 1);
    EXPECT_EQ(CFBSHEET.NDOWEL, 4);
    EXPECT_EQ(SlotsOf(12), (std::vector<int>{3, 4, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DowelTest, SingleLapGivesOneShortEntryPerDiameter) {
    // Corners B25, side 1: 2B25 + 2B20, side 2: 2B22: 4 + 4 of 25, 4 of 22, 4 of 20.
    Formula(1, "B25", "2B25+2B20", "2B22");
    Column(5, 1, 1, 600, 400, 6, 1500);
    for (const int method : {0, 7, -1}) { // an unknown method is a single lap
        CFBSHEET = {};
        COLSTELSTAT(5, 1, 1000, 875, method);
        EXPECT_EQ(Entries(),
                  (std::vector<Entry>{{25, 8, 3050, 250}, {22, 4, 3050, 250}, {20, 4, 3050, 250}}))
            << method;
    }
}

TEST_F(DowelTest, StaggeredSplitOverTwoDiameters) {
    Formula(1, "B25", "2B25+2B20", "2B22");
    Column(5, 1, 1, 600, 400, 6, 1500);
    COLSTELSTAT(5, 1, 1000, 875, 1);
    // Field 1: LONGSHORT(4, 2) gives 4 long bars of 25 and 2 short of 20; field 2 (2B22, its
    // corners counted with field 1): LONGSHORT(2 + 2, 0) gives 2 long and 2 short, less the 2
    // long corners: 2 short of 22. Doubled.
    EXPECT_EQ(Entries(),
              (std::vector<Entry>{{25, 8, 4050, 250}, {22, 4, 3050, 250}, {20, 4, 3050, 250}}));
}

// Corners of another diameter than side 1's bars are dowels of their own, the first two of the
// face: long when the splices are staggered, short with a single lap. C22 corners with 2C20 a
// side: 4 of 22 and 8 of 20, as the column holds them.
TEST_F(DowelTest, CornersOfTheirOwnDiameter) {
    Formula(1, "C22", "2C20", "2C20");
    Column(5, 1, 1, 600, 400, 6, 1500);
    COLSTELSTAT(5, 1, 1000, 875, 1);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{22, 4, 4050, 250}, {20, 8, 3050, 250}}));
    EXPECT_EQ(SlotsOf(5), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0}));
    CFBSHEET = {};
    COLSTELSTAT(5, 1, 1000, 875, 0);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{22, 4, 3050, 250}, {20, 8, 3050, 250}}));
}

TEST_F(DowelTest, NodeWithoutColumnOrFormulaAddsNothing) {
    Formula(1, "B25", "2B25", "2B25");
    Column(5, 0, 1, 600, 400, 6, 1500); // no formula
    COLSTELSTAT(5, 1, 1000, 875, 1);
    COLSTELSTAT(5, 0, 1000, 875, 1); // no column
    COLSTELSTAT(0, 1, 1000, 875, 1);
    COLSTELSTAT(9000, 1, 1000, 875, 1);
    EXPECT_EQ(CFBSHEET.NDOWEL, 0);
}

TEST_F(DowelTest, LapLengthFollowsTheFormulasBarClass) {
    // C30, seismic grade 2, 25 mm: class 3 la = 0.14 x 360 / 1.433 x 25 = 879, x 1.15 = 1010;
    // lap 1.4 x 1010 = 1414 -> 1410. Class 2: 732 -> 841 -> 840; 1176 -> 1170.
    // Depth 1500, zone 600: long = 2050 + 2 L, short = 2050 + L.
    struct ClassCase {
        const char* corner;
        const char* side;
        int longLength, shortLength;
    };
    const ClassCase cases[] = {{"C25", "2C25", 4870, 3460}, {"B25", "2B25", 4390, 3220}};
    for (const ClassCase& c : cases) {
        CFBSHEET = {};
        Formula(1, c.corner, c.side, c.side);
        Column(5, 1, 1, 600, 400, 6, 1500);
        CFBCTRL.LJFF_ = 1;
        COLUMSTEEL(10);
        EXPECT_EQ(MAXCOLDIA, 25);
        EXPECT_EQ(Entries(),
                  (std::vector<Entry>{{25, 4, c.longLength, 250}, {25, 8, c.shortLength, 250}}))
            << c.corner;
    }
}

TEST_F(DowelTest, ColumnSteelStartsAfreshAndNeedsAFormula) {
    Formula(1, "B12", "2B12", "2B12");
    Column(5, 1, 1, 600, 400, 6, 1500);
    CFBSHEET.NDOWEL = 3;
    CFBSHEET.COLDOWEL[99][0] = 2;
    COLUMSTEEL(10);
    EXPECT_EQ(MAXCOLDIA, 14); // never below 14
    EXPECT_EQ(CFBSHEET.COLDOWEL[99][0], 0);
    ASSERT_EQ(CFBSHEET.NDOWEL, 1); // single lap (LJFF_ 0)
    EXPECT_EQ(CFBSHEET.DOWELHOOK[0], 140);

    // The corners count among the column's bars.
    Formula(1, "B16", "2B12", "2B12");
    COLUMSTEEL(10);
    EXPECT_EQ(MAXCOLDIA, 16);

    CS_KCL_STEL.formulaCount = 0;
    COLUMSTEEL(10);
    EXPECT_EQ(CFBSHEET.NDOWEL, 0);
}

TEST_F(DowelTest, FullTableIsReportedAndNothingWrittenPastIt) {
    Formula(1, "B25", "2B25", "2B25");
    // 26 columns of different depths, two entries each: the 26th finds no room.
    for (int c = 1; c <= 26; ++c)
        Column(c, 1, 1, 600, 400, c, 1000 + 10 * c);
    CFBCTRL.LJFF_ = 1;
    COLUMSTEEL(26);
    EXPECT_EQ(CFBSHEET.NDOWEL, detail::kMaxDowelTypes);
    EXPECT_EQ(SlotsOf(25), (std::vector<int>{49, 50, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SlotsOf(26), (std::vector<int>(8, 0)));
    EXPECT_TRUE(Said("柱插筋表超过50项"));
    const auto reports = std::count_if(
        host_.Messages().begin(), host_.Messages().end(),
        [](const cadhost::HostMessage& m) { return m.text.find("50") != std::string::npos; });
    EXPECT_EQ(reports, 1);
}

} // namespace
