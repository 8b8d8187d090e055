// Text utilities of the drawings: notation to drawn form, squeezing a field, and the number texts
// of elevations and small values.
#include "annotation/plan/textutils.h"

#include "design/results/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class SpacingSign {
public:
    explicit SpacingSign(int v) : saved_(CFBCTRL.LABELSW[5]) { CFBCTRL.LABELSW[5] = v; }
    ~SpacingSign() { CFBCTRL.LABELSW[5] = saved_; }
    SpacingSign(const SpacingSign&) = delete;
    SpacingSign& operator=(const SpacingSign&) = delete;

private:
    int saved_;
};

std::string Converted(std::string text, int n, int sign) {
    SpacingSign s(sign);
    TIHUANZF(text.data(), n, static_cast<int>(text.size()));
    return text;
}

TEST(Tihuanzf, GradeLettersAndSpacingSign) {
    struct Case {
        std::string text;
        int n, sign;
        std::string drawn;
    };
    const Case cases[] = {
        {"A8-100(4)", 9, 1,
         "\x82"
         "8@100(4)"},
        {"A8@100", 6, 0,
         "\x82"
         "8-100"},
        {"4B20+2C18/2D16", 14, 0,
         "4\x83"
         "20+2\x84"
         "18/2\x85"
         "16"},
        // Only characters 1..n.
        {"A8-100 B10-200", 6, 1,
         "\x82"
         "8@100 B10-200"},
        // A field that starts with NUL is left alone, "@" and all.
        {std::string("\0A8@100", 7), 7, 0, std::string("\0A8@100", 7)},
        // The trail byte of a double-byte character ("A" in 0xB0 0x41, "@" in 0xB0 0x40) stays.
        {"\xB0"
         "A"
         "\xB0"
         "@A8@1",
         8, 0,
         "\xB0"
         "A"
         "\xB0"
         "@\x82"
         "8-1"},
        // A grade byte stands alone: the "@" after it is a spacing sign, not a trail byte.
        {"\x83"
         "@100",
         5, 0,
         "\x83"
         "-100"},
        // A count larger than the field stops at the field.
        {"A8-1", 40, 1,
         "\x82"
         "8@1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Converted(c.text, c.n, c.sign), c.drawn) << c.text;
}

TEST(IndexZf, SqueezesAndMeasures) {
    struct Case {
        std::string field;
        int n;
        std::string squeezed;
        int length;
    };
    const Case cases[] = {
        {"  4B25+2B20" + std::string(29, ' '), 40, "4B25+2B20" + std::string(31, ' '), 9},
        {"4B25  +2B20  ", 13, "4B25+2B20    ", 9},
        {"\t\x01 A8-100 ", 10, "A8-100    ", 6},
        {std::string("\0 4B25", 6), 6, std::string("\0 4B25", 6), 0},
        {std::string("4B25\0xx", 7), 7, std::string("4B25\0xx", 7), 4},
        // Bytes 128..255 are text: a Chinese name counts two a character.
        {" \xB5\xD8\xC1\xBA 1", 7,
         "\xB5\xD8\xC1\xBA"
         "1  ",
         5},
        {"      ", 6, "      ", 0},
    };
    for (const Case& c : cases) {
        std::string f = c.field;
        EXPECT_EQ(INDEX_ZF(c.n, f.data(), static_cast<int>(f.size())), c.length) << c.field;
        EXPECT_EQ(f, c.squeezed) << c.field;
    }
}

TEST(Dch2, ElevationTexts) {
    struct Case {
        float v;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {-1.5F, "-1.500", 6},  {-12.5F, "-12.500", 7},  {2.3F, "2.300", 5},
        {0.35F, "0.350", 5},   {9.9996F, "*****", 5},   {0.0F, " 0.000", 6},
        {12.25F, "12.250", 6}, {999.5F, "999.500", 7},  {1234.5F, "1234.500", 8},
        {-0.2F, "-0.200", 6},  {-150.F, "-150.000", 8}, {-1500.F, "-1500.000", 9},
        {10.0F, "10.000", 6},  {100.0F, "100.000", 7},  {-10.0F, "-10.000", 7},
    };
    for (const Case& c : cases) {
        char field[12];
        std::memset(field, 'x', sizeof field);
        int width = -1;
        DCH2(c.v, field, width, sizeof field);
        EXPECT_EQ(width, c.width) << c.v;
        EXPECT_EQ(std::string(field, sizeof field),
                  c.text + std::string(sizeof field - c.text.size(), ' '))
            << c.v;
    }
}

TEST(Dch2, NeverWritesPastTheField) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    int width = -1;
    DCH2(-12.5F, buffer, width, 4);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "-12.xxxx");
    EXPECT_EQ(width, 4);
}

TEST(Zfbh2, TwoDecimalsAndTheCharactersToShow) {
    struct Case {
        float x;
        std::string text;
        int n;
    };
    const Case cases[] = {
        {0.254F, "0.25", 4},
        {0.3F, "0.30", 4},
        {1.006F, "1.01", 4},
        {56.78F, "56.78", 5},
        {12.0F, "12.00", 3},
        {0.0F, "0.00", 2},
        {10.0F, "10.00", 3},
        {100.0F, "100.00", 4},
        // A small negative keeps its minus sign.
        {-0.5F, "-.50", 4},
        // -1 and less do not fit the width of values below 10.
        {-1.0F, "0***", 2},
    };
    for (const Case& c : cases) {
        char field[100];
        std::memset(field, 'x', sizeof field);
        int n = -7;
        ZFBH2(c.x, field, 100, n, sizeof field);
        EXPECT_EQ(n, c.n) << c.x;
        // 80 characters written: the number, then blanks; the rest of the field untouched.
        EXPECT_EQ(std::string(field, 80), c.text + std::string(80 - c.text.size(), ' ')) << c.x;
        EXPECT_EQ(field[80], 'x');
    }
}

} // namespace
