// The rebar notation: reading longitudinal and spaced-bar texts, the store's writers of support
// and top bars, normalising, steel areas, and the writers no command reaches.
#include "annotation/notation/notation.h"

#include "annotation/store/mainfbpf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// "4B20" for a slot, "-" for an empty one.
std::string Slot(const RebarLayer& l) {
    if (l.count == 0 && l.grade == 0 && l.diameter == 0)
        return "-";
    return std::to_string(l.count) + static_cast<char>(l.grade + 64) + std::to_string(l.diameter);
}

std::vector<std::string> Slots(const CRebarNotation& n) {
    std::vector<std::string> s;
    for (const RebarLayer& l : n.m_layers)
        s.push_back(Slot(l));
    return s;
}

struct BarsCase {
    const char* text;
    bool asWritten;
    bool result;
    int mark;
    std::vector<std::string> slots;
};

class ParseBarsTest : public ::testing::TestWithParam<BarsCase> {};

TEST_P(ParseBarsTest, ReadsSlots) {
    const BarsCase& c = GetParam();
    CRebarNotation n;
    char buffer[64] = {};
    std::strncpy(buffer, c.text, sizeof buffer - 1);
    EXPECT_EQ(n.ParseBars(buffer, c.asWritten), c.result);
    EXPECT_EQ(n.m_nMark, c.mark);
    EXPECT_EQ(Slots(n), c.slots);
}

const std::vector<std::string> kNone = {"-", "-", "-", "-", "-", "-"};

INSTANTIATE_TEST_SUITE_P(
    Notation, ParseBarsTest,
    ::testing::Values(
        // Row-count form: the second row count refills row 1 when read bottom first.
        BarsCase{"4B20+2B18,2/4", false, true, -1, {"2B18", "-", "4B20", "-", "-", "-"}},
        BarsCase{"4B20+2B18,2/4", true, true, -1, {"4B20", "-", "2B18", "-", "-", "-"}},
        BarsCase{"2B25+4B20,2/4", false, true, -1, {"2B20", "-", "2B25", "2B20", "-", "-"}},
        BarsCase{"10B20,4/6", true, true, -1, {"4B20", "-", "6B20", "-", "-", "-"}},
        BarsCase{"10B20,4/6", false, true, -1, {"6B20", "-", "4B20", "-", "-", "-"}},
        // Plain form.
        BarsCase{"4B20+2B18/2B16", true, true, -1, {"4B20", "2B18", "2B16", "-", "-", "-"}},
        BarsCase{"4B20+2B18/2B16", false, true, -1, {"2B16", "-", "4B20", "2B18", "-", "-"}},
        BarsCase{"g2b14", true, true, 0, {"2B14", "-", "-", "-", "-", "-"}},
        BarsCase{"N4B12", true, true, 1, {"4B12", "-", "-", "-", "-", "-"}},
        BarsCase{"2B20+2B18+2B16", true, true, -1, {"2B20", "2B16", "-", "-", "-", "-"}},
        BarsCase{"4E20", true, true, -1, kNone},
        // Parenthesised groups are read as bars.
        BarsCase{"4B20+(2B18)", true, true, -1, {"4B20", "2B18", "-", "-", "-", "-"}},
        BarsCase{"(2B25)/4B20", true, true, -1, {"2B25", "-", "4B20", "-", "-", "-"}},
        // Rows past the third are not read; three rows read bottom first swap rows 1 and 3.
        BarsCase{"2B20/2B18/2B16/2B14", true, true, -1, {"2B20", "-", "2B18", "-", "2B16", "-"}},
        BarsCase{"2B20/2B18/2B16/2B14", false, true, -1, {"2B16", "-", "2B18", "-", "2B20", "-"}},
        // A fourth group before the row counts is not read.
        BarsCase{
            "2B25+2B22+2B20+2B18,2/2/2", true, true, -1, {"2B25", "-", "2B22", "-", "2B20", "-"}}));

TEST(ParseBars, EmptyTextChangesNothing) {
    CRebarNotation n;
    n.m_nMark = 7;
    n.m_layers[2] = {3, 2, 16};
    char empty[4] = {};
    EXPECT_FALSE(n.ParseBars(empty, true));
    EXPECT_EQ(n.m_nMark, 7);
    EXPECT_EQ(Slot(n.m_layers[2]), "3B16");
}

TEST(ParseBars, ReadsTheFirst39Characters) {
    CRebarNotation n;
    std::string fits = std::string(35, '0') + "4B20"; // 39 characters
    EXPECT_TRUE(n.ParseBars(fits.data(), true));
    EXPECT_EQ(Slot(n.m_layers[0]), "4B20");
    std::string longer = std::string(36, '0') + "4B20"; // the 40th character is not read
    EXPECT_TRUE(n.ParseBars(longer.data(), true));
    EXPECT_EQ(Slot(n.m_layers[0]), "4B2");
}

TEST(ParseBars, UpperCasesTheBufferAndLeavesPastThe39thCharacter) {
    CRebarNotation n;
    char text[] = "g2b14";
    n.ParseBars(text, true);
    EXPECT_STREQ(text, "G2B14");
    char longText[] = "2b20/2b20/2b20/2b20/2b20/2b20/2b20/2b2b2b";
    n.ParseBars(longText, true);
    EXPECT_STREQ(longText, "2B20/2B20/2B20/2B20/2B20/2B20/2B20/2B2B2b");
}

struct HoopCase {
    const char* text;
    bool result;
    int grade, dia, spacing, legs, spacing2, legs2;
};

class ParseStirrupTest : public ::testing::TestWithParam<HoopCase> {};

TEST_P(ParseStirrupTest, ReadsHoopFields) {
    const HoopCase& c = GetParam();
    CRebarNotation n;
    // A previous reading's values, to show what a parse leaves alone.
    n.m_nHoopGrade = 3;
    n.m_nHoopDia = 99;
    n.m_nHoopSpacing = 99;
    char buffer[64] = {};
    std::strncpy(buffer, c.text, sizeof buffer - 1);
    EXPECT_EQ(n.ParseStirrup(buffer), c.result);
    EXPECT_EQ(n.m_nHoopGrade, c.grade);
    EXPECT_EQ(n.m_nHoopDia, c.dia);
    EXPECT_EQ(n.m_nHoopSpacing, c.spacing);
    EXPECT_EQ(n.m_nHoopLegs, c.legs);
    EXPECT_EQ(n.m_nHoopSpacing2, c.spacing2);
    EXPECT_EQ(n.m_nHoopLegs2, c.legs2);
}

INSTANTIATE_TEST_SUITE_P(Notation, ParseStirrupTest,
                         ::testing::Values(HoopCase{"A8-100(4)", true, 1, 8, 100, 4, 0, 0},
                                           HoopCase{"a8-100", true, 1, 8, 100, 2, 0, 0},
                                           HoopCase{"12-200", true, 3, 12, 200, 2, 0, 0},
                                           HoopCase{"A10-100/200(4)", true, 1, 10, 100, 2, 200, 4},
                                           HoopCase{"A8-100*6", true, 1, 8, 100, 6, 0, 0},
                                           HoopCase{"8", false, 3, 99, 99, 0, 0, 0},
                                           HoopCase{"", false, 3, 99, 99, 0, 0, 0}));

class WritersTest : public ::testing::Test {
protected:
    void SetUp() override { store_.m_nGradeMain = 2; }
    CMain_Fbpf store_;
};

TEST_F(WritersTest, SupportAndTopBars) {
    struct Case {
        int n[4], d[4], r[4];
        const char* support;
        const char* top;
    };
    const Case cases[] = {
        {{2, 2, 2, 0}, {20, 20, 18, 0}, {1, 1, 0, 0}, "4B20+(2B18)", "4B20+2B18"},
        {{4, 0, 0, 2}, {20, 0, 0, 18}, {1, 1, 0, 0}, "4B20+2B18,2/4", "4B20+2B18,4/2"},
        {{0, 0, 0, 2}, {0, 0, 0, 18}, {0, 0, 0, 0}, "2B18,2/0", "2B18,0/2"},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, "", ""},
        // Cut-off layers from the second on: bracketed from the change of flag.
        {{2, 2, 2, 0}, {25, 22, 20, 0}, {1, 0, 0, 0}, "2B25+(2B22)+(2B20)", "2B25+2B22+2B20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store_.FormatSupportBars(c.n, c.d, c.r), c.support) << c.support;
        EXPECT_EQ(store_.FormatTopBars(c.n, c.d), c.top) << c.top;
    }
}

TEST_F(WritersTest, GradeOfTheMainBars) {
    store_.m_nGradeMain = 3;
    EXPECT_EQ(store_.FormatTopBars({4, 0, 0, 0}, {25, 0, 0, 0}), "4C25");
    // No grade chosen yet: no letter, and the text reads as no bars.
    store_.m_nGradeMain = 0;
    EXPECT_EQ(store_.FormatTopBars({4, 0, 0, 0}, {25, 0, 0, 0}), "425");
}

TEST(NormaliseBars, MergesAndDropsParentheses) {
    struct Case {
        const char* text;
        const char* normal;
        float area;
    };
    // Areas by hand: trunc(n d^2 pi / 4 + area so far), group by group.
    const Case cases[] = {
        {"4B25+(2B25),2/4", "6B25,2/4", 2944},      // 1963.49 -> 1963; + 981.75 -> 2944
        {"4B25+(2B20)", "4B25+2B20", 2591},         // 1963 + 628.32 -> 2591
        {"4B20+2B18", "4B20+2B18", 1764},           // 1256.64 -> 1256; + 508.94 -> 1764
        {"4X25+2B20,2/4", ",2/4", 628},             // no letter in the first group: only the tail
        {"1B20+1B20+1B20+1B20+1B20", "4B20", 1256}, // four groups at most: 314 628 942 1256
        {"", "", 0},
        // Every group keeps its own grade; only groups of one grade and one diameter merge.
        {"4C25", "4C25", 1963},
        {"4B25+2C20", "4B25+2C20", 2591},
        {"4C25+(2B20)", "4C25+2B20", 2591},
        {"2B25+2C25", "2B25+2C25", 1962},                     // 981.75 -> 981; + 981.75 -> 1962
        {"2B25+(2B25)+2C20", "4B25+2C20", 2590},              // 981, 1962, + 628.32 -> 2590
        {"2C25+2B20+(2C20),2/4", "2C25+2B20+2C20,2/4", 2237}, // 981, 1609, 2237
        // The plain form's rows are each kept, normalised on their own; the area is every row's.
        {"4C25/2C22", "4C25/2C22", 2723},             // 1963 + 760.27 -> 2723
        {"4C25+(2C25)/2C22+2C22", "6C25/4C22", 4464}, // 1963, 2944, 3704, 4464
        {"2C20/2C20/2C20", "2C20/2C20/2C20", 1884},   // 628, 1256, 1884
        {"4B25+(2B25),2/4", "6B25,2/4", 2944},        // the row-count form is one row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMain_Fbpf::NormaliseBars(c.text), c.normal) << c.text;
        EXPECT_EQ(CMain_Fbpf::BarArea(c.text), c.area) << c.text;
    }
}

TEST(AnchorLength, DesignCodeFormula) {
    struct Case {
        int d, concrete, kind, seismic, length;
    };
    const Case cases[] = {
        {20, 30, 2, 0, 587},                       // 0.14 * 300 * 20 / 1.43 = 587.41
        {20, 30, 2, 2, 675},                       // 587 * 1.15 = 675.05
        {20, 30, 2, 1, 675}, {20, 30, 2, 3, 616},  // 587 * 1.05 = 616.35
        {20, 30, 2, 4, 587}, {28, 30, 3, 0, 1086}, // 1.1 * 0.14 * 360 * 28 / 1.43 = 1085.54
        {25, 30, 3, 0, 881}, // no factor at 25: 0.14 * 360 * 25 / 1.43 = 881.12
        {10, 15, 1, 0, 305}, // C15 as C20: 0.16 * 210 * 10 / 1.10 = 305.45
        {10, 25, 1, 0, 265}, // 336 / 1.27 = 264.57
        {10, 35, 9, 0, 321}, // other kinds as 3: 504 / 1.57 = 321.02
        {10, 50, 2, 0, 246}, // other concrete as C40: 420 / 1.71 = 245.61
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRebarNotation::AnchorLength(c.d, c.concrete, c.kind, c.seismic), c.length)
            << c.d << " C" << c.concrete << " kind " << c.kind << " seismic " << c.seismic;
}

TEST(FormatBars, SlotsInPlainForm) {
    CRebarNotation n;
    RebarLayer layers[6] = {{4, 2, 20}, {}, {2, 2, 18}, {}, {}, {}};
    n.FormatBars(layers);
    EXPECT_STREQ(n.m_szBars, "4B20/2B18");
    // Without slot 1 the text continues the field; a slot of count 0 is written only by the
    // second variant, a grade outside 1..4 by neither.
    RebarLayer rest[6] = {{}, {2, 2, 16}, {0, 3, 12}, {}, {2, 5, 10}, {}};
    n.FormatBars(rest);
    EXPECT_STREQ(n.m_szBars, "4B20/2B18+2B16");
    std::strcpy(n.m_szBars, "");
    n.FormatBarsZero(rest);
    EXPECT_STREQ(n.m_szBars, "2B16/0C12");
}

TEST(FormatStirrup, SpacingsAndLegs) {
    CRebarNotation n;
    n.FormatStirrup({8, 1, 100, 4, 200, 2});
    EXPECT_STREQ(n.m_szHoop, "A8-100(4)/200(2)");
    n.FormatStirrup({10, 2, 150, 0, 0, 0});
    EXPECT_STREQ(n.m_szHoop, "B10-150");
    // Without a first part the rest is appended to the earlier text.
    n.FormatStirrup({0, 2, 150, 6, 0, 0});
    EXPECT_STREQ(n.m_szHoop, "B10-150(6)");
}

TEST(ParseList, NumbersSeparatedBySlashes) {
    CRebarNotation n;
    EXPECT_TRUE(n.ParseList("100/200/300"));
    EXPECT_EQ(std::vector<int>(n.m_nList, n.m_nList + 6),
              (std::vector<int>{100, 200, 300, 0, 0, 0}));
    EXPECT_TRUE(n.ParseList("1/2/3/4/5/6/7"));
    EXPECT_EQ(std::vector<int>(n.m_nList, n.m_nList + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(n.ParseList(""));
}

} // namespace
