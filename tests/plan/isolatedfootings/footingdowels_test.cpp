// Anchorage, lap and dowel lengths of the footing details, worked by hand from the code's rules.
#include "design/code/anchorage.h"
#include "plan/isolatedfootings/footingdowels.h"

#include "../hosthelpers/helpersfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(FootingAnchorage, BasicSeismicAndLapLengths) {
    struct Case {
        int grade, d, seismic, barClass, cover;
        int la, laE, ll;
    };
    const Case cases[] = {
        {30, 20, 2, 2, 50, 586, 670, 670},
        {30, 28, 2, 2, 50, 902, 1030, 1030},
        {20, 25, 1, 2, 100, 762, 870, 870},
        {30, 12, 4, 1, 50, 281, 280, 280},
        {30, 20, 3, 3, 50, 703, 730, 730},
        // la below 250 (113 for a 6 mm bar in C80) is raised to 250; 287.5 truncates to 280.
        {80, 6, 1, 2, 0, 250, 280, 280},
        {80, 6, 2, 2, 0, 250, 280, 280},
        {80, 6, 3, 2, 0, 250, 260, 260},
        {80, 6, 4, 2, 0, 250, 250, 250},
        {0, 20, 2, 2, 0, 250, 280, 280},   // a grade without strength: the floor
        {30, 20, 2, 5, 50, 703, 800, 800}, // class 5: a ribbed bar, α 0.14
    };
    for (const Case& c : cases) {
        int la = -1, laE = -1, ll = -1;
        MGUCD(c.grade, c.d, c.seismic, c.barClass, c.cover, la, laE, ll);
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " d " << c.d << " seismic "
                                        << c.seismic << " class " << c.barClass);
        EXPECT_EQ(la, c.la);
        EXPECT_EQ(laE, c.laE);
        EXPECT_EQ(ll, c.ll);
    }
}

TEST(FootingAnchorage, MechanicalAnchorage) {
    // la 586: laJ = 0.7 × 586 = 410.2 → 410; neither length is rounded to 10.
    struct Case {
        int seismic;
        int laJ, laJE;
    };
    const Case cases[] = {
        {1, 410, 471}, {2, 410, 471}, {3, 410, 430}, {4, 410, 410}, {0, 410, 410}};
    for (const Case& c : cases) {
        int laJ = -1, laJE = -1;
        MGUCD_J(30, 20, c.seismic, 2, 50, laJ, laJE);
        EXPECT_EQ(laJ, c.laJ) << c.seismic;
        EXPECT_EQ(laJE, c.laJE) << c.seismic;
    }
}

// The bar formula is read through the host's text helpers.
class Dowels : public HelpersTest {};

// A 32-character column formula from its corner, side 1 and side 2 fields.
std::string Formula(const std::string& corner, const std::string& side1, const std::string& side2) {
    auto field = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return field(corner, 4) + field(side1, 12) + field(side2, 12) + field("A8", 4);
}

using Table = std::array<int, 8>; // row 1 and row 2 of groups 1..4

Table DowelTable(float b, float h, int mode, int baseFlag, float hf, float zb, const std::string& f,
                 float grade, int seismic) {
    Table t;
    t.fill(-12345);
    DAJIE_LEN(b, h, mode, baseFlag, hf, zb, f.data(), static_cast<int>(f.size()), t.data(), grade,
              seismic);
    return t;
}

// C30 (stored 30.0), 22 mm bars, seismic grade 2, cover 0: la 644, laE 740, laJ 450, laJE 517.
// Column 400 × 400: c0 = 500. Mode 0: base 500 + 1.4 × 740 = 1536, stagger 1.82 × 740 = 1346.8;
// footing 800 high: L = 2336. Mode 1: base 500 + 1.6 × 740, no stagger. Mode 2: base c0, stagger
// 35d = 770. Mode 3: base c0 + 10d. Bottom ends at hf 800: the corner bend is
// max(IQZ_10(517 - 700), 10d, 100) = 220; the other bars reach the bottom straight (0).
TEST_F(Dowels, GroupLengthsBySpliceMode) {
    struct Case {
        const char* what;
        int mode, baseFlag;
        std::string formula;
        Table expected;
    };
    const std::string corner = Formula("B22", "", "");
    const std::string side1 = Formula("B22", "2B22", "");
    const std::string both = Formula("B22", "2B22", "4B20");
    // The side-2 count is its bars alone: two bars do not exceed 2.
    const std::string pair2 = Formula("B22", "", "2B20");
    const std::string side1Pair2 = Formula("B22", "2B22", "2B20");
    const Case cases[] = {
        {"corner bars only", 0, 0, corner, {2336, 220, 2336, 0, 2336, 0, 2336, 0}},
        {"side 1: group 1 longer, not 4", 0, 0, side1, {3682, 220, 2336, 0, 2336, 0, 2336, 0}},
        {"both sides: 1 and 4 longer", 0, 0, both, {3682, 220, 2336, 0, 2336, 0, 3682, 0}},
        {"side 2 of two bars alone", 0, 0, pair2, {2336, 220, 2336, 0, 2336, 0, 2336, 0}},
        {"side 2 of two bars", 0, 0, side1Pair2, {3682, 220, 2336, 0, 2336, 0, 2336, 0}},
        {"laps at one section", 1, 0, both, {2484, 220, 2484, 0, 2484, 0, 2484, 0}},
        {"butt welds", 2, 0, both, {2070, 220, 1300, 0, 1300, 0, 2070, 0}},
        {"lap welds", 3, 0, both, {2290, 220, 1520, 0, 1520, 0, 2290, 0}},
        {"mode 7 as mode 0", 7, 0, both, {3682, 220, 2336, 0, 2336, 0, 3682, 0}},
        {"mode -1 as mode 0", -1, 0, side1, {3682, 220, 2336, 0, 2336, 0, 2336, 0}},
        {"column from 0.000: base - zb", 0, 1, corner, {3036, 220, 3036, 0, 3036, 0, 3036, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DowelTable(400, 400, c.mode, c.baseFlag, 800, -1500, c.formula, 30.0f, 2),
                  c.expected);
    }
    // A column side above 500 sets c0: 700 + 800 with butt welds.
    const Table wide = {1500, 220, 1500, 0, 1500, 0, 1500, 0};
    EXPECT_EQ(DowelTable(600, 700, 2, 0, 800, -1500, corner, 30.0f, 2), wide);
    EXPECT_EQ(DowelTable(700, 600, 2, 0, 800, -1500, corner, 30.0f, 2), wide);
}

TEST_F(Dowels, BottomEnds) {
    const std::string f = Formula("B22", "2B22", "");
    struct Case {
        const char* what;
        float hf;
        int corner, others;
    };
    const Case cases[] = {
        // 517 - 200 = 317 → 310 for the corner and the other bars.
        {"shallow footing: bends", 300, 310, 310},
        // 517 - 300 = 217 → 210, raised to 10d = 220.
        {"bend at least 10d", 400, 220, 220},
        // Below 1399 with laJE < hf - 100: straight to the bottom.
        {"hf 1398", 1398, 220, 0},
        // From 1399: 0.8 × 740 - 1300 = -708 → -700: the bars stop 700 short of the bottom.
        {"hf 1400", 1400, 220, -700},
        {"hf 1399", 1399, 220, -700},
    };
    for (const Case& c : cases) {
        const Table t = DowelTable(400, 400, 0, 0, c.hf, -3000, f, 30.0f, 2);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t[1], c.corner);
        EXPECT_EQ(t[3], c.others);
        EXPECT_EQ(t[5], c.others);
        EXPECT_EQ(t[7], c.others);
    }
    // C10, 32 mm, seismic 1: la 1912 × 1.1 = 2103, laE 2418 → 2410; 0.8 × 2410 - 1300 = 628 → 620
    // from 1399 on.
    const Table deep = DowelTable(400, 400, 0, 0, 1400, -3000, Formula("B32", "", ""), 10.0f, 1);
    EXPECT_EQ(deep[3], 620);
}

TEST_F(Dowels, StoredGradeRoundsUp) {
    // 29.6 + 0.49 rounds to 30, as the stored 30.0 does; 29.0 + 0.49 gives 29.
    const std::string f = Formula("B22", "", "");
    EXPECT_EQ(DowelTable(400, 400, 2, 0, 800, 0, f, 29.6f, 2),
              DowelTable(400, 400, 2, 0, 800, 0, f, 30.0f, 2));
    // C29 (δ 0.16): ft 1.3790, la 22 × 0.14 × 300 / 1.3790 = 670; laJE = int(468 × 1.15) = 538.
    const Table c29 = DowelTable(400, 400, 2, 0, 300, 0, f, 29.0f, 2);
    EXPECT_EQ(c29[1], 330); // 538 - 200 = 338 → 330
}

TEST(ColumnCut, LengthLeftOut) {
    struct Case {
        int baseFlag;
        float zb, hf;
        float expected;
    };
    const Case cases[] = {
        {1, -2500, 600, 1050.0f},                        // depth 1900
        {1, -1500, 600, 0.0f},                           // depth 900
        {1, -1600, 600, 0.0f},                           // depth exactly 1000
        {1, -1601, 600, 151.0f},  {0, -2500, 600, 0.0f}, // the column starts at the footing top
    };
    for (const Case& c : cases)
        EXPECT_EQ(COLCUTLENGTH(c.baseFlag, c.zb, c.hf), c.expected) << c.zb;
}

} // namespace
