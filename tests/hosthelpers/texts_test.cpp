// Text helpers: significant lengths of blank-padded GBK fields, justification, number
// formatting within the field, and numbers read out of bar texts.
#include "helpersfixture.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

using TextsTest = HelpersTest;

// Builds a fixed-width field: the text is padded with pad up to len bytes, or cut there if longer.
// Lengths count bytes, so the expected 4 for two Chinese characters holds only while the literals
// are compiled to GBK.
std::string Field(const std::string& text, std::size_t len, char pad = ' ') {
    std::string f = text;
    f.resize(len, pad);
    return f;
}

TEST_F(TextsTest, TrimmedLengthTable) {
    struct Case {
        const char* what;
        std::string field;
        int expected;
    } cases[] = {
        {"blank field", Field("", 80), 0},
        {"command name", Field("FBEDITGJ", 80), 8},
        {"Chinese counts two bytes a character", Field("编号", 80), 4},
        {"inner blanks count", Field(" A B", 80), 4},
        {"NUL padding", Field("ZQ", 20, '\0'), 2},
        {"full field", "ABCD", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfgTrimmedLength(c.field.data(), static_cast<int>(c.field.size())), c.expected)
            << c.what;
    // A length of zero or less answers 0, whatever the text holds.
    EXPECT_EQ(cfgTrimmedLength("ABC", 0), 0);
    EXPECT_EQ(cfgTrimmedLength("ABC", -5), 0); // never negative
}

TEST_F(TextsTest, SignificantLengthStopsAtTheLastPrintableByte) {
    // The text proper is seven bytes; the CR, LF and tab after it count as little as the blanks
    // that fill the field.
    std::string line = Field("1 2 END\r\n\t", 80);
    EXPECT_EQ(cfgSignificantLength(line.data(), 80), 7);
    std::string kind = Field("条形基础", 20);
    // Four characters of two bytes each: bytes above ASCII must count as printable, or the answer
    // would be 0.
    EXPECT_EQ(cfgSignificantLength(kind.data(), 20), 8);
}

TEST_F(TextsTest, LeftJustifyMovesLeadingBlanksToTheEnd) {
    std::string f = Field("  1500+", 12);
    cfgLeftJustify(f.data(), 12);
    EXPECT_EQ(f, Field("1500+", 12));
    std::string blank = Field("", 12);
    cfgLeftJustify(blank.data(), 12);
    EXPECT_EQ(blank, Field("", 12));
}

TEST_F(TextsTest, FormatIntegerNeverWritesPastEightyBytes) {
    for (int value : {0, 7, -45, 123456, INT_MIN, INT_MAX}) {
        // Sixteen guard bytes follow the 80-byte field, so a write past the field shows as a
        // changed '#'.
        char buf[80 + 16];
        std::memset(buf, ' ', 80);
        std::memset(buf + 80, '#', 16);
        int n = -1;
        cfgFormatInteger(value, buf, n);
        std::string digits = std::to_string(value);
        ASSERT_EQ(n, static_cast<int>(digits.size()));
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), digits);
        EXPECT_EQ(buf[n], ' '); // the rest of the field is left as it was
        EXPECT_EQ(std::string(buf + 80, 16), std::string(16, '#'));
    }
}

TEST_F(TextsTest, FormatRealWritesDigitsWithinTheField) {
    char buf[7 + 4];
    std::memset(buf, ' ', 7);
    std::memset(buf + 7, '#', 4);
    int n = 0;
    cfgFormatReal(2400, buf, 7, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::string(buf, 7), "2400   ");
    // The sign and seven digits need eight bytes. The whole field turns into asterisks and n
    // becomes the field width, with the guard bytes behind it untouched.
    cfgFormatReal(-1234567, buf, 7, n); // eight bytes do not fit in seven
    EXPECT_EQ(n, 7);
    EXPECT_EQ(std::string(buf, 7), "*******");
    EXPECT_EQ(std::string(buf + 7, 4), "####");
}

TEST_F(TextsTest, ParseNumbersReadsBarTexts) {
    struct Case {
        const char* text;
        int count;
        int v[5];
    } cases[] = {
        {"4,20", 2, {4, 20}},   {"8-100(4)", 3, {8, 100, 4}}, {"-5,3", 2, {-5, 3}},
        {"12.5,7", 2, {12, 7}}, {"6", 3, {6, 0, 0}}, // numbers not in the text answer 0
        {"", 1, {0}},
    };
    for (const Case& c : cases) {
        std::string f = Field(c.text, 80);
        // -9 occurs in no expected result, so a slot left alone can be told from one set to 0.
        int v[5] = {-9, -9, -9, -9, -9};
        cfgParseNumbers(f.data(), 80, v, c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(v[i], c.v[i]) << c.text << " #" << i;
        for (int i = c.count; i < 5; ++i)
            EXPECT_EQ(v[i], -9) << "wrote past count: " << c.text;
    }
    // Grade bytes before the diameter separate like any other byte.
    std::string bars = Field("4\x82"
                             "20",
                             80);
    // The literal above is split after \x82 because a hex escape takes every hex digit that
    // follows it and would swallow the 20.
    int v[2] = {};
    cfgParseNumbers(bars.data(), 80, v, 2);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 20);
}

} // namespace
