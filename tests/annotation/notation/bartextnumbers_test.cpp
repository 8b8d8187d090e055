// Bar texts read into numbers the simple way (bar groups, longitudinal texts, stirrup texts),
// bar groups folded into two diameters, lengths rounded to 5 mm and a bar record appended.
#include "annotation/notation/bartextnumbers.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// The numbers of the texts are read by the host's helper.
class BarTextTest : public ::testing::Test {
protected:
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

// An 80-character field holding text, blank-padded, followed by sentinel bytes that no routine
// may touch.
struct Field {
    char bytes[96];
    explicit Field(const std::string& text) {
        std::memset(bytes, ' ', 80);
        std::memset(bytes + 80, '#', sizeof bytes - 80);
        std::memcpy(bytes, text.data(), text.size());
    }
    std::string Text(int n) const { return {bytes, static_cast<std::size_t>(n)}; }
    bool SentinelsIntact() const {
        for (std::size_t i = 80; i < sizeof bytes; ++i)
            if (bytes[i] != '#')
                return false;
        return true;
    }
};

TEST_F(BarTextTest, OneBarGroup) {
    struct Case {
        const char* text;
        int n, d, g;
    };
    const Case cases[] = {
        {"(2B25)", 2, -25, 2}, // in parentheses: diameter negative
        {"4B20+2B18", 4, 20, 2}, {"3C22", 3, 22, 3}, {"2d16", 2, 16, 4},
        {"4a12", 4, 12, 1},      {"4 20", 4, 20, 1}, // no grade letter: the first two numbers
        {"B20", 0, 0, 2}, // one number only: count 20, diameter 0, so count 0
        {"0B20", 0, 0, 2},       {"", 0, 0, 1},
    };
    for (const Case& c : cases) {
        Field f(c.text);
        int L = static_cast<int>(std::strlen(c.text));
        int n = -9, d = -9, g = -9;
        GETNUMANDDIA(f.bytes, L, n, d, g, 80);
        EXPECT_EQ((std::array<int, 3>{n, d, g}), (std::array<int, 3>{c.n, c.d, c.g})) << c.text;
    }
    // The parentheses and blanks go, the length follows and the grade letter became a comma.
    Field f("( 2B25 )");
    int L = 8, n = 0, d = 0, g = 0;
    GETNUMANDDIA(f.bytes, L, n, d, g, 80);
    EXPECT_EQ(L, 4);
    EXPECT_EQ(f.Text(4), "2,25");
    EXPECT_EQ(d, -25);
}

TEST_F(BarTextTest, LongitudinalTextIntoFourGroups) {
    using G = std::array<int, 12>;
    struct Case {
        const char* text;
        G g;
    };
    const Case cases[] = {
        {"4B20+2B18/2B16", {4, 2, 2, 0, 20, 18, 16, 0, 2, 2, 2, 0}},
        {"4B20/2B16+2B14", {4, 0, 2, 2, 20, 0, 16, 14, 2, 0, 2, 2}}, // group 2 empty
        {"4B20+2B18", {4, 2, 0, 0, 20, 18, 0, 0, 2, 2, 0, 0}},
        {"6C25/2C25/2C22", {6, 0, 2, 2, 25, 0, 25, 22, 3, 0, 3, 3}},
        {"2B25+(2B20)", {2, 2, 0, 0, 25, -20, 0, 0, 2, 2, 0, 0}},
        {"4B20/", {4, 0, 0, 0, 20, 0, 0, 0, 2, 0, 0, 0}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const Field f(c.text);
        G g;
        g.fill(-9);
        TRANS_STEEL(f.bytes, static_cast<int>(std::strlen(c.text)), g.data());
        EXPECT_EQ(g, c.g) << c.text;
        EXPECT_EQ(f.Text(static_cast<int>(std::strlen(c.text))), c.text) << "text changed";
    }
    // Only characters 1..L count.
    const Field f("4B20+2B18/2B16");
    G g{};
    TRANS_STEEL(f.bytes, 4, g.data());
    EXPECT_EQ(g, (G{4, 0, 0, 0, 20, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(BarTextTest, StirrupText) {
    using H = std::array<int, 5>;
    struct Case {
        std::string text;
        H h;
    };
    const Case cases[] = {
        {"A8-100(4)", {8, 100, 100, 1, 4}},
        {"C10-100/200(6)", {10, 100, 200, 3, 6}},
        {"B12-150", {12, 150, 150, 2, 2}},
        {"A8-200*4", {8, 200, 200, 1, 4}},
        {"d10-100/200", {10, 100, 200, 4, 2}},
        {"B 12 - 150 (4)", {12, 150, 150, 2, 4}},
        // Character 1 is always the grade letter: a leading digit is lost.
        {"8-100(4)", {100, 4, 4, 1, 2}},
        // The last text that leaves room for the 7 characters the reading appends.
        {"A8-200" + std::string(67, ' '), {8, 200, 200, 1, 2}},
    };
    for (const Case& c : cases) {
        Field f(c.text);
        int L = static_cast<int>(c.text.size());
        H h;
        h.fill(-9);
        TRANS_HOOP(f.bytes, L, h.data());
        EXPECT_EQ(h, c.h) << c.text;
        EXPECT_TRUE(f.SentinelsIntact()) << c.text;
    }
    // The field is rewritten and L is the length of what the reading left.
    Field f("B12-150");
    int L = 7;
    H h{};
    TRANS_HOOP(f.bytes, L, h.data());
    EXPECT_EQ(L, 9);
    EXPECT_EQ(f.Text(9), "12,150,2,");
}

TEST_F(BarTextTest, StirrupTextWithoutRoomOrEmptyReadsAsZeros) {
    const std::string cases[] = {"A8-200" + std::string(68, ' '), "", "     "};
    for (const std::string& text : cases) {
        Field f(text);
        const Field before(text);
        int L = static_cast<int>(text.size());
        std::array<int, 5> h;
        h.fill(-9);
        TRANS_HOOP(f.bytes, L, h.data());
        EXPECT_EQ(h, (std::array<int, 5>{})) << '"' << text << '"';
        EXPECT_EQ(L, static_cast<int>(text.size()));
        EXPECT_EQ(std::memcmp(f.bytes, before.bytes, sizeof f.bytes), 0);
    }
}

TEST(MergeSteel, FourGroupsIntoTwoDiameters) {
    using G = std::array<int, 8>;
    struct Case {
        const char* what;
        G in;
        std::array<int, 4> n1n2d1d2;
        G out;
    };
    const Case cases[] = {
        {"one diameter", {4, 0, 0, 0, 25, 0, 0, 0}, {4, 0, 25, 0}, {4, 0, 0, 0, 25, 0, 0, 0}},
        {"groups of d1 join the first",
         {4, 2, 2, 0, 25, 20, 25, 0},
         {6, 2, 25, 20},
         {4, 2, 0, 0, 25, 20, 25, 0}},
        {"second diameter gathered",
         {2, 2, 2, 2, 25, 20, 20, 20},
         {2, 6, 25, 20},
         {2, 2, 0, 0, 25, 20, 20, 20}},
        // Three diameters cannot be two: the last group present decides the second.
        {"last present wins",
         {4, 2, 2, 2, 25, 20, 18, 20},
         {4, 2, 25, 18},
         {4, 2, 2, 0, 25, 20, 18, 20}},
        {"fourth group alone",
         {4, 0, 0, 2, 25, 0, 0, 16},
         {4, 2, 25, 16},
         {4, 0, 0, 2, 25, 0, 0, 16}},
    };
    for (const Case& c : cases) {
        G g = c.in;
        int n1 = -9, n2 = -9, d1 = -9, d2 = -9;
        MERGESTEEL(g.data(), n1, n2, d1, d2);
        EXPECT_EQ((std::array<int, 4>{n1, n2, d1, d2}), c.n1n2d1d2) << c.what;
        EXPECT_EQ(g, c.out) << c.what;
    }
}

TEST(Quzheng, LengthsRoundedToFive) {
    const std::pair<int, int> cases[] = {
        {1233, 1230},
        {1234, 1235},
        {1237, 1235},
        {1238, 1240},
        {1230, 1230},
        {1239, 1240},
        {0, 0},
        {8, 10},
        {-1237, -1230}, // negative: truncated only
        {-1238, -1230},
        // Lengths whose thousandfold leaves 32 bits round like the others.
        {5000004, 5000005},
        {2147483639, 2147483640},
    };
    for (const auto& [in, out] : cases) {
        int L = in;
        QUZHENG(L);
        EXPECT_EQ(L, out) << in;
    }
}

TEST(FillSteelDat0, AppendsAcceptedRecordsWithinTheTable) {
    constexpr int kRoom = 2;
    constexpr std::size_t kRows = kRoom + 1;
    std::array<int, kRows * 10> table{};
    table.fill(-1); // the row past the room must stay untouched
    int count = 0, index = 0;
    FILLSTEELDAT0(count, table.data(), 1, 2, 0, 0, 0, 6, 7, 8, 9, 10, index, kRoom);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ((std::array<int, 10>{table[0], table[1], table[2], table[3], table[4], table[5],
                                   table[6], table[7], table[8], table[9]}),
              (std::array<int, 10>{1, 2, 0, 0, 0, 6, 7, 8, 9, 10}));
    struct Refused {
        const char* what;
        std::array<int, 10> v;
    };
    const Refused refused[] = {
        {"v1 is 0", {0, 2, 0, 0, 0, 0, 7, 0, 9, 0}},
        {"v7 is 0", {1, 2, 0, 0, 0, 0, 0, 0, 9, 0}},
        {"v9 is 0", {1, 2, 0, 0, 0, 0, 7, 0, 0, 0}},
        {"v2..v5 sum to 0", {1, 2, -2, 0, 0, 0, 7, 0, 9, 0}},
    };
    for (const Refused& r : refused) {
        const auto& v = r.v;
        index = 0;
        FILLSTEELDAT0(count, table.data(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                      v[9], index, kRoom);
        EXPECT_EQ(index, -1) << r.what;
        EXPECT_EQ(count, 1) << r.what;
    }
    FILLSTEELDAT0(count, table.data(), 3, 0, 0, 0, 4, 0, 7, 0, 9, 0, index, kRoom);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(table[10], 3);
    // The table is full: nothing is written past it.
    FILLSTEELDAT0(count, table.data(), 5, 1, 0, 0, 0, 0, 7, 0, 9, 0, index, kRoom);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(count, 2);
    for (int i = 20; i < 30; ++i)
        EXPECT_EQ(table[static_cast<std::size_t>(i)], -1);
}

} // namespace
