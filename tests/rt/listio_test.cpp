// List-directed records: reading numbers and texts separated by blanks or commas, writing numbers.
#include "rt/listio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using rt::IoStatus;
using rt::ListReader;

TEST(ListReadTest, NumbersAndQuotedTexts) {
    ListReader reader("1, 2.5 'abc' \"d e\"\n");
    std::int32_t i = 0;
    float f = 0.0F;
    char a[5];
    char b[4];
    // A text item is a buffer with its size; it is filled up with blanks and gets no terminating
    // zero, so the checks below pass the length explicitly.
    ASSERT_EQ(reader.Read({i, f, {a, sizeof a}, {b, sizeof b}}), IoStatus::OK);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(f, 2.5F);
    EXPECT_EQ(std::string_view(a, 5), "abc  ");
    EXPECT_EQ(std::string_view(b, 4), "d e ");
    // The only line was used up by the first read, so there is nothing left to start on.
    EXPECT_EQ(reader.Read({i}), IoStatus::END);
}

// Three integer items read from one text; -1 marks an item left as it was.
struct IntCase {
    std::string_view text;
    IoStatus status;
    std::int32_t a, b, c;
};

TEST(ListReadTest, SeparatorsNullValuesRepeatsAndSlash) {
    // A read goes on over line ends until its items are filled. "3*7" gives 7 three times and "2*
    // 8" skips two items before the 8; a slash ends the read with OK and leaves the remaining
    // items alone. A bad value stops the read there, but items already stored keep their new
    // values, as in "1 2x 3". A repeat count of 0 and a number too large for 32 bits are bad
    // values.
    const IntCase cases[] = {
        {"1 2 3", IoStatus::OK, 1, 2, 3},
        {"1,2,3", IoStatus::OK, 1, 2, 3},
        {"  1 ,  2 ,3  ", IoStatus::OK, 1, 2, 3},
        {"1\t2\t3", IoStatus::OK, 1, 2, 3},
        {"1,,3", IoStatus::OK, 1, -1, 3},
        {",5", IoStatus::END, -1, 5, -1}, // the third item finds the end of the text
        {",,,", IoStatus::OK, -1, -1, -1},
        {"1,\n2\n3", IoStatus::OK, 1, 2, 3}, // a comma before the end of a line is no null value
        {"1\n\n2 3 4 5", IoStatus::OK, 1, 2, 3},
        {"3*7", IoStatus::OK, 7, 7, 7},
        {"2*7 8", IoStatus::OK, 7, 7, 8},
        {"2* 8", IoStatus::OK, -1, -1, 8},
        {"1 / 2 3", IoStatus::OK, 1, -1, -1},
        {"+4 -5 0", IoStatus::OK, 4, -5, 0},
        {"1 2\r\n", IoStatus::END, 1, 2, -1},
        {"", IoStatus::END, -1, -1, -1},
        {"1 2.5 3", IoStatus::BAD_VALUE, 1, -1, -1},
        {"1 '2' 3", IoStatus::BAD_VALUE, 1, -1, -1},
        {"1 2x 3", IoStatus::BAD_VALUE, 1, -1, -1},
        {"1 99999999999 3", IoStatus::BAD_VALUE, 1, -1, -1},
        {"0*1", IoStatus::BAD_VALUE, -1, -1, -1},
    };
    for (const IntCase& c : cases) {
        ListReader reader(c.text);
        // No text in the table contains -1, so a -1 afterwards means the item wasn't stored. The
        // third variable is d because c names the case.
        std::int32_t a = -1, b = -1, d = -1;
        EXPECT_EQ(reader.Read({a, b, d}), c.status) << c.text;
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
        EXPECT_EQ(d, c.c) << c.text;
    }
}

TEST(ListReadTest, RealForms) {
    const struct {
        std::string_view text;
        double value;
    } cases[] = {
        {"2.5", 2.5},     {"3", 3.0},       {"-.5", -0.5},    {"+1.", 1.0}, {"1.5e2", 150.0},
        {"1.5D2", 150.0}, {"1.5d-1", 0.15}, {"2E+3", 2000.0}, {"0.0", 0.0},
    };
    for (const auto& c : cases) {
        // A start of -1.0 makes the "0.0" case prove that a zero was really stored.
        double d = -1.0;
        ListReader reader(c.text);
        EXPECT_EQ(reader.Read({d}), IoStatus::OK) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
    }
    float f = 1.0F;
    ListReader bad("abc");
    EXPECT_EQ(bad.Read({f}), IoStatus::BAD_VALUE);
    // A word where a number is wanted leaves the old value in place.
    EXPECT_EQ(f, 1.0F);
}

TEST(ListReadTest, TextsInFixedFields) {
    // Inside quotes a doubled quote stands for one, and comma and slash are plain characters,
    // though outside they would separate items or end the read.
    ListReader reader("usershp  'it''s' \"a,b/c\" TOOLONGNAME 'open\nB12 ZQ\n");
    char f1[9], f2[9], f3[9], f4[9], f5[9];
    ASSERT_EQ(reader.Read({{f1, 9}, {f2, 9}, {f3, 9}, {f4, 9}, {f5, 9}}), IoStatus::OK);
    EXPECT_EQ(std::string_view(f1, 9), "usershp  ");
    EXPECT_EQ(std::string_view(f2, 9), "it's     ");
    EXPECT_EQ(std::string_view(f3, 9), "a,b/c    ");
    EXPECT_EQ(std::string_view(f4, 9), "TOOLONGNA"); // cut to the field
    EXPECT_EQ(std::string_view(f5, 9), "open     "); // an unclosed quote ends with its line
    // Each read starts a new line; a number is a text for a text item.
    ASSERT_EQ(reader.Read({{f1, 9}, {f2, 9}}), IoStatus::OK);
    EXPECT_EQ(std::string_view(f1, 9), "B12      ");
    EXPECT_EQ(std::string_view(f2, 9), "ZQ       ");
}

TEST(ListReadTest, EachReadStartsAtTheNextLine) {
    ListReader reader("1 2 3\n4\n");
    std::int32_t v = 0;
    ASSERT_EQ(reader.Read({v}), IoStatus::OK);
    EXPECT_EQ(v, 1);
    // The 2 and 3 left on the first line are dropped, so this read gets 4.
    ASSERT_EQ(reader.Read({v}), IoStatus::OK);
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Read({v}), IoStatus::END);
    EXPECT_EQ(v, 4);
}

TEST(ListWriteTest, NumbersReadBackExactly) {
    // Each value is written in its own type: 0.1F comes out as 0.1, not as the longer digits it
    // has once widened to double. 0.0 keeps its decimal point, which sets it apart from an
    // integer.
    const rt::ListValue values[] = {2, 0.0F, -2.5, 0.1F, 1e20F, 20051026};
    const std::string text = rt::FormatListRecord(values);
    EXPECT_EQ(text, " 2 0.0 -2.5 0.1 1e+20 20051026\n");
    // The starting values differ from those expected, so an item that is skipped fails its check.
    std::int32_t i = 0, stamp = 0;
    float zero = 1.0F, tenth = 0.0F, big = 0.0F;
    double d = 0.0;
    ListReader reader(text);
    ASSERT_EQ(reader.Read({i, zero, d, tenth, big, stamp}), IoStatus::OK);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(zero, 0.0F);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(tenth, 0.1F);
    EXPECT_EQ(big, 1e20F);
    EXPECT_EQ(stamp, 20051026);
}

TEST(ListWriteTest, LongListsContinueOnTheNextLines) {
    std::vector<rt::ListValue> values;
    values.reserve(40);
    for (std::int32_t k = 0; k < 40; ++k) {
        // Each number has nine digits and a blank before it, so 40 of them need 400 characters, at
        // least five lines of 80.
        values.emplace_back(10000 * 10000 + k);
    }
    const std::string text = rt::FormatListRecord(values);
    std::size_t start = 0;
    int lines = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        EXPECT_LE(nl - start, 80u);
        start = nl + 1;
        ++lines;
    }
    EXPECT_GT(lines, 1);
    // The last line end is also the last character of the text, so no unfinished line follows it.
    EXPECT_EQ(start, text.size());
    std::int32_t back[40] = {};
    // Each item is built from an element of back and stores into it, so back must outlive the
    // list.
    std::vector<rt::ListItem> items(std::begin(back), std::end(back));
    ListReader reader(text);
    // One read takes the numbers from all the lines, which is what lets a long record be broken
    // anywhere between values.
    ASSERT_EQ(reader.Read(items), IoStatus::OK);
    EXPECT_EQ(back[0], 100000000);
    EXPECT_EQ(back[39], 100000039);
    EXPECT_TRUE(reader.AtEnd());
    // An empty list still writes its line end, so records and reads stay in step.
    EXPECT_EQ(rt::FormatListRecord({}), "\n");
}

} // namespace
