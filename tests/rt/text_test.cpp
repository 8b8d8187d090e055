// Fixed-length GBK text fields: padding, comparison, search, upper-casing, code conversion.
#include "rt/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string Utf8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

TEST(TextTest, CopyPaddedPadsOrCutsToTheField) {
    char field[6];
    rt::CopyPadded(field, sizeof field, "AB");
    EXPECT_EQ(std::string_view(field, 6), "AB    ");
    rt::CopyPadded(field, sizeof field, "ABCDEFGH");
    EXPECT_EQ(std::string_view(field, 6), "ABCDEF");
    rt::CopyPadded(field, sizeof field, "");
    EXPECT_EQ(std::string_view(field, 6), "      ");
}

TEST(TextTest, TrimmedLengthIgnoresTrailingBlanksOnly) {
    EXPECT_EQ(rt::TrimmedLength("FBEDITGJ  "), 8u);
    EXPECT_EQ(rt::TrimmedLength("  A B "), 5u);
    EXPECT_EQ(rt::TrimmedLength("    "), 0u);
    EXPECT_EQ(rt::Trimmed("基础梁  "), "基础梁");
}

TEST(TextTest, FieldTextStopsAtTheFirstZeroByteAndDropsTrailingBlanks) {
    struct Case {
        const char* bytes;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {"JL1     ", 8, "JL1"}, {"JL1  \0xx", 8, "JL1"}, // bytes after the zero are not the text
        {" A B  ", 6, " A B"},                           // leading and inner blanks stay
        {"ABCDEF", 3, "ABC"},                            // never past the field's length
        {"\0BC", 3, ""},        {"ABC", 0, ""},          {"ABC", -4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::FieldText(c.bytes, c.length), c.expected) << c.bytes << " " << c.length;
    EXPECT_EQ(rt::FieldText(nullptr, 10), "");
}

TEST(TextTest, ComparePaddedPadsTheShorterWithBlanks) {
    struct Case {
        std::string_view a, b;
        int sign;
    };
    const Case cases[] = {
        {"ABC", "ABC  ", 0},
        {"", "    ", 0},
        {"ABC", "ABD", -1},
        {"ABD", "ABC  ", 1},
        {"A", "", 1},
        {"AB", "AB\t", 1}, // the pad blank (32) is above a tab (9)
        {"AB\t", "AB", -1},
        {"\xB0\xA1", "z", 1}, // bytes compare unsigned: a GBK byte is above
                              // every ASCII letter
        {"09", "09 ", 0},
        {"09", "012", 1},
    };
    for (const Case& c : cases) {
        const int r = rt::ComparePadded(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(rt::EqualPadded(c.a, c.b), c.sign == 0);
    }
}

TEST(TextTest, IndexFindsOnlyOnCharacterBoundaries) {
    EXPECT_EQ(rt::Index("4B20+2B18", "+"), 5u);
    EXPECT_EQ(rt::Index("4B20+2B18", "B18"), 7u);
    EXPECT_EQ(rt::Index("4B20", "C"), 0u);
    EXPECT_EQ(rt::Index("ABC", ""), 1u);
    // "乤" is 0x81 0x61: its trail byte is the letter a, which must not be found inside it.
    EXPECT_EQ(rt::Index("\x81\x61", "a"), 0u);
    EXPECT_EQ(rt::Index("\x81\x61"
                        "a",
                        "a"),
              3u);
    EXPECT_EQ(rt::Index("基础梁水平集中标注", "集中"), 11u);
}

TEST(TextTest, FindPaddedLooksUpATableOfFixedTexts) {
    const char table[] = "OPEN    CLOSE   NAME    ";
    EXPECT_EQ(rt::FindPadded(table, 3, 8, "CLOSE"), 2u);
    EXPECT_EQ(rt::FindPadded(table, 3, 8, "NAME        "), 3u);
    EXPECT_EQ(rt::FindPadded(table, 3, 8, "NAM"), 0u);
    EXPECT_EQ(rt::FindPadded(table, 3, 8, "CLOSED"), 0u);
}

TEST(TextTest, UpperGbkLeavesDoubleByteCharactersIntact) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"open ", "OPEN "},
        {"njj_", "NJJ_"},
        // Trail bytes that are lower-case letters: 乤 (81 61) and 誥 (D5 61).
        {"\x81\x61"
         "abc",
         "\x81\x61"
         "ABC"},
        {"x\xD5\x61y", "X\xD5\x61Y"},
        // A grade code before the digits of a diameter stands alone; the letters around it change.
        {"a\x82"
         "8@100b",
         "A\x82"
         "8@100B"},
        {"\x83 a", "\x83 A"},
        {"梁ab", "梁AB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::ToUpperGbk(c.in), c.out) << c.in;
    }
}

TEST(TextTest, GbkCharLengthTellsPairsFromGradeCodes) {
    EXPECT_EQ(rt::GbkCharLength("\x82"
                                "20",
                                0),
              1u);                                   // grade code before a digit
    EXPECT_EQ(rt::GbkCharLength("\x82", 0), 1u);     // at the end of the text
    EXPECT_EQ(rt::GbkCharLength("\x82\x7F", 0), 1u); // 0x7F is never a trail byte
    EXPECT_EQ(rt::GbkCharLength("\x82\x40", 0), 2u);
    EXPECT_EQ(rt::GbkCharLength("\x90\x5C", 0), 2u); // a trail byte that is a backslash
}

TEST(TextTest, FittingLengthNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string_view text;
        std::size_t maxBytes;
        std::size_t length;
    };
    const Case cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"abc", 0, 0},
        {"a梁b", 2, 1}, // the pair would cross the limit
        {"a梁b", 3, 3},
        {"梁梁", 3, 2},
        {"\x82"
         "20",
         1, 1},           // a grade code stands alone
        {"ab\xB0", 3, 3}, // a lead byte at the end stands alone
        {"", 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::FittingLength(c.text, c.maxBytes), c.length) << c.text << " " << c.maxBytes;
    }
}

TEST(TextTest, Utf8SequenceLengthTakesOnlyWholeSequences) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", 1},
        {Utf8(u8"é"), 2},
        {Utf8(u8"梁x"), 3},
        {Utf8(u8"\U0001F600"), 4},
        {"", 0},
        {"\xC0\x80", 0},         // a lead byte below C2
        {"\xF5\x80\x80\x80", 0}, // a lead byte above F4
        {"\xE6\xA2", 0},         // cut short
        {"\xE6\x41\x81", 0},     // a byte that does not continue it
        {"\x80", 0},             // a continuation byte alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::Utf8SequenceLength(c.text), c.length) << c.text;
    }
}

TEST(TextTest, EqualNoCaseFoldsAsciiLettersOnly) {
    EXPECT_TRUE(rt::EqualNoCase("Fbpf.T", "FBPF.T"));
    EXPECT_FALSE(rt::EqualNoCase("Fbpf.T", "FBPF.TX"));
    EXPECT_FALSE(rt::EqualNoCase("\x81\x61", "\x81\x41")); // two different characters
    EXPECT_TRUE(rt::EqualNoCase("施工图", "施工图"));
}

TEST(TextTest, GbkAndUtf8ConvertBothWays) {
    EXPECT_EQ(rt::GbkToUtf8("基础梁水平集中标注"), Utf8(u8"基础梁水平集中标注"));
    EXPECT_EQ(rt::Utf8ToGbk(Utf8(u8"请选择基础梁,[Esc]退出) \\")), "请选择基础梁,[Esc]退出) \\");
    // Grade codes show as the letters of the bar notation.
    EXPECT_EQ(rt::GbkToUtf8("4\x82"
                            "20+2\x83"
                            "18 \x84"
                            "6 \x85"),
              "4A20+2B18 C6 D");
}

TEST(TextTest, ConversionReplacesWhatTheOtherSideCannotHold) {
    EXPECT_EQ(rt::GbkToUtf8("a\xFF"
                            "b"),
              Utf8(u8"a\uFFFDb"));
    EXPECT_EQ(rt::GbkToUtf8("a\xA2\xA0"), Utf8(u8"a\uFFFD")); // a pair GBK leaves unassigned
    EXPECT_EQ(rt::GbkToUtf8("\xB0"), Utf8(u8"\uFFFD"));       // a lead byte at the end
    EXPECT_EQ(rt::Utf8ToGbk(Utf8(u8"a\U0001F600b")), "a?b");
    EXPECT_EQ(rt::Utf8ToGbk("a\xC3"), "a?");      // a cut UTF-8 sequence
    EXPECT_EQ(rt::Utf8ToGbk("\x80\x80x"), "??x"); // not UTF-8 at all
}

} // namespace
