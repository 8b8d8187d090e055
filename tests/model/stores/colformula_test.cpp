// Column bar formulas: bar groups, "+"-joined lists with equal groups merged, the side-bar
// queries of a formula, stirrup texts with either grade form, and the bounds of the lists.
#include "model/stores/colformula.h"

#include "hostguard.h"
#include "model/file/records.h"

#include "cadhost/headless.h"

#include "formulatext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Trimmed lengths and numbers come from the host's text helpers.
class FormulaTest : public ::testing::Test {
protected:
    // The formula table is a global record shared by the tests, so it is zeroed on both sides of
    // each one.
    void SetUp() override { CS_KCL_STEL = {}; }
    void TearDown() override { CS_KCL_STEL = {}; }
    // The default formula of the model reader.
    static std::string Default() { return FormulaText("B22", "2B22", "2B22", "A10"); }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

struct Group {
    int count, grade, diameter;
    bool operator==(const Group&) const = default;
};

// Reads one bar group. The outputs start at -1, so the three zeros that mean "no group" can be
// told from outputs never written.
Group Parse(const std::string& text) {
    Group g{-1, -1, -1};
    STLCHTONCD(text.data(), static_cast<int>(text.size()), g.count, g.grade, g.diameter);
    return g;
}

// Reads a joined list into arrays of ten, the most groups GETNIDCOLSTL writes, and returns the
// first n as a vector.
std::vector<Group> Split(const std::string& text) {
    int n = -1;
    std::array<int, 10> c{}, g{}, d{};
    GETNIDCOLSTL(text.data(), static_cast<int>(text.size()), n, c.data(), g.data(), d.data());
    std::vector<Group> out;
    // n starts at -1; a negative count turned into size_t would ask for an enormous reservation.
    out.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        out.push_back({c[static_cast<std::size_t>(i)], g[static_cast<std::size_t>(i)],
                       d[static_cast<std::size_t>(i)]});
    return out;
}

TEST_F(FormulaTest, OneBarGroup) {
    struct Case {
        std::string text;
        Group group;
    };
    // A missing count means one bar, and a group that cannot be read gives three zeros. Byte 0x83
    // is 131, so its grade is 131 - 129 = 2. The literals are split after the hex escape because
    // the digits that follow would otherwise be read as part of it.
    const Case cases[] = {
        {"4B22", {4, 2, 22}},
        {"B22", {1, 2, 22}},
        {"4b22", {0, 0, 0}},
        {"12C25    ", {12, 3, 25}},
        {"2A08", {2, 1, 8}},
        {"4\x83"
         "20",
         {4, 2, 20}},
        {"\x85"
         "32",
         {1, 4, 32}},
        {"3D", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"4B0", {0, 0, 0}},
        {"2\x81"
         "20",
         {0, 0, 0}},
        {"2\x86"
         "20",
         {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.group) << c.text;
}

TEST_F(FormulaTest, GroupsJoinedByPlus) {
    struct Case {
        std::string text;
        std::vector<Group> groups;
    };
    // Equal groups merge into the place of the first one, even with another group between them. An
    // unreadable group is skipped and reading goes on: 2B22+4b22+1B22 gives 2 + 1 = 3 bars.
    const Case cases[] = {
        {"2B22+2B22", {{4, 2, 22}}},
        {"2B22+2B20", {{2, 2, 22}, {2, 2, 20}}},
        {"2B22+   ", {{2, 2, 22}}},
        {"2B22+4b22+1B22", {{3, 2, 22}}},
        {"2B22+2C22+2B22", {{4, 2, 22}, {2, 3, 22}}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.groups) << c.text;
}

TEST_F(FormulaTest, ListsNeverRunPastTheirRoom) {
    // 20 different groups fill an 80-byte field: the callers' lists hold 10 and 20.
    std::string text;
    for (int d = 10; d < 36; ++d)
        text += (text.empty() ? "" : "+") + std::string("B") + std::to_string(d);
    // Each group takes four bytes with its plus sign, so 80 bytes keep B10 to B29, twenty of the
    // 26 groups.
    text.resize(80, ' ');
    // Two entries longer than the limit, so a write past the tenth group would replace the -7 in
    // c[10].
    std::array<int, 12> c{}, g{}, d{};
    c.fill(-7);
    int n = 0;
    GETNIDCOLSTL(text.data(), 80, n, c.data(), g.data(), d.data());
    EXPECT_EQ(n, 10);
    EXPECT_EQ(c[10], -7);
    EXPECT_EQ(d[9], 19);
    EXPECT_EQ(NUMCOLSTLFML(text.data(), 80), 20);
    // The bar count above covers all twenty groups, but the largest diameter comes from the first
    // ten, B10 to B19.
    EXPECT_EQ(MAXIDCOLSTLFML(text.data(), 80), 19);
    // Equal groups merge before the room is counted.
    std::string same;
    // Fifteen groups exceed a list of ten, yet they merge into a single one of 15 x 2 = 30 bars.
    for (int i = 0; i < 15; ++i)
        same += (same.empty() ? "" : "+") + std::string("2B22");
    EXPECT_EQ(Split(same), (std::vector<Group>{{30, 2, 22}}));
}

TEST_F(FormulaTest, CountsAndLargestDiameter) {
    const std::string text = "2B22+3B25+1B22";
    EXPECT_EQ(NUMCOLSTLFML(text.data(), static_cast<int>(text.size())), 6);
    EXPECT_EQ(MAXIDCOLSTLFML(text.data(), static_cast<int>(text.size())), 25);
    EXPECT_EQ(MAXIDCOLSTLFML("    ", 4), 0);
}

TEST_F(FormulaTest, SideBarsOfAFormula) {
    std::memcpy(CS_KCL_STEL.formulas[0], Default().data(), 32);
    const std::string second = FormulaText("B25", "2B25+2B20", "4C22", "A10");
    std::memcpy(CS_KCL_STEL.formulas[1], second.data(), 32);
    CS_KCL_STEL.formulaCount = 2;
    struct Case {
        int f, k;
        std::array<int, 4> bars;
    };
    // Two corner bars are added to the first group's count whatever its diameter: 4C22 gives 6
    // bars of 22 beside a B25 corner. A side or formula number out of range leaves just those 2.
    const Case cases[] = {
        {1, 1, {4, 22, 0, 0}}, {1, 2, {4, 22, 0, 0}}, {2, 1, {4, 25, 2, 20}}, {2, 2, {6, 22, 0, 0}},
        {2, 3, {2, 0, 0, 0}},  {0, 1, {2, 0, 0, 0}},  {201, 1, {2, 0, 0, 0}}, {-4, 1, {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<int, 4> bars{-1, -1, -1, -1};
        GETCOLGJ(c.f, c.k, bars.data());
        EXPECT_EQ(bars, c.bars) << "formula " << c.f << " side " << c.k;
    }
}

TEST_F(FormulaTest, SideBarsOfAFormulaTextWithItsCornerBar) {
    std::string corner25 = Default();
    // Replaces exactly four characters, blank included, so the fields behind the corner bar keep
    // their places.
    corner25.replace(0, 4, "B25 ");
    struct Case {
        std::string text;
        int k;
        std::array<int, 4> bars;
    };
    // On side 1 the two corner bars join a group of equal diameter, 2 + 2 = 4 of 22, or stand
    // first as a group of their own, 2 of 25. Side 2 leaves them out, and side 3 gives zeros.
    const Case cases[] =
        {
            {Default(), 1, {4, 22, 0, 0}},  {corner25, 1, {2, 25, 2, 22}},
            {corner25, 2, {2, 22, 0, 0}},   {Default(), 3, {0, 0, 0, 0}},
            {"B22 2B22", 1, {4, 22, 0, 0}}, // a short text: its missing fields are empty
        };
    for (const Case& c : cases) {
        std::array<int, 4> bars{-1, -1, -1, -1};
        GETCOLGJBYCHAR(c.text.data(), static_cast<int>(c.text.size()), bars.data(), c.k);
        EXPECT_EQ(bars, c.bars) << c.text << " side " << c.k;
    }
}

TEST_F(FormulaTest, StirrupTexts) {
    struct Case {
        std::string text;
        std::array<int, 3> values; // grade, diameter, spacing
    };
    // Either @ or - separates the spacing. Without a separator or a diameter all three values are
    // 0, while an unknown grade letter zeroes the grade alone and a missing spacing just the
    // spacing.
    const Case cases[] = {
        {"A10@100", {1, 10, 100}},
        {"A10-100", {1, 10, 100}},
        {"D12@150  ", {4, 12, 150}},
        // The grade symbols: grade = byte - 129, not byte - 64.
        {"\x82"
         "10@100",
         {1, 10, 100}},
        {"\x83"
         "8-200",
         {2, 8, 200}},
        {"\x85"
         "12@150",
         {4, 12, 150}},
        {"A10@", {1, 10, 0}},
        {"A10", {0, 0, 0}},
        {"A@100", {0, 0, 0}},
        {"x10@100", {0, 10, 100}},
    };
    for (const Case& c : cases) {
        std::array<int, 3> v{-1, -1, -1};
        STLCHTOCDS(c.text.data(), static_cast<int>(c.text.size()), v[0], v[1], v[2]);
        EXPECT_EQ(v, c.values) << c.text;
    }
}

TEST_F(FormulaTest, TextLengthStopsAtTheZeroByteAndTheField) {
    int n = -1;
    GETTEXTLEN("B22\0B25", 7, 0, n);
    EXPECT_EQ(n, 3);
    GETTEXTLEN("B22B25", 4, 0, n);
    EXPECT_EQ(n, 4);
    // A zero byte inside a group ends it.
    const char group[] = {'4', 'B', '\0', '2', '2'};
    EXPECT_EQ(Parse(std::string(group, 5)), (Group{0, 0, 0}));
}

} // namespace
