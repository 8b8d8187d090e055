// Layer pens, text sizes, dimension sizes and dash patterns by name, and what an unknown name
// or a broken table gives.
#include "suitetest.h"

#include "host/attributes.h"

#include <cstring>
#include <string>

namespace {

using suitetest::SuiteHostTest;
using suitetest::TempSuite;

// Tables are UTF-8 files; the test's own literals are GBK.
std::string Utf8(const char8_t* text) {
    // char8_t is a type of its own, so the pointer needs the cast before std::string takes it; the
    // bytes stay as they are.
    return std::string(reinterpret_cast<const char*>(text));
}

// Passes the length in bytes, since the callee goes by the length and not by a zero byte.
void SetLayer(const std::string& name) {
    SETLAYERBYNAME(name.data(), static_cast<int>(name.size()));
}

// Tests over a complete set of small tables, written before a test asks for its first name.
class Attributes : public SuiteHostTest {
protected:
    void SetUp() override {
        SuiteHostTest::SetUp();
        // A row is name, layer number, colour, a further number, width in millimetres and an
        // optional remark, which may contain blanks.
        suite_.Write("layers.txt", Utf8(u8"# test layers\n"
                                        u8"细线   11  7 1 0.18  细\n"
                                        u8"中线   12  3 2 0.35\n"
                                        u8"粗线   13  1 3 0.5   粗线 带空格的说明\n"
                                        u8"极细线 14  2 1 0.05\n"
                                        u8"附加箍筋 15 1 1 0.25\n"));
        // The heading decides what the rows below it are: a width and a height for text, a single
        // value for dimensions. 比例尺 has sizes of its own so that a test can see they are not used.
        suite_.Write("textsizes.txt", Utf8(u8"[字符宽高]\n"
                                           u8"说明   2.5 3.5\n"
                                           u8"比例尺 9   9\n"
                                           u8"钢筋标注 2 3\n"
                                           u8"[尺寸标注]\n"
                                           u8"尺寸外伸线 2\n"));
        // A row is number, name and the dash values. The tests ask by Chinese names: 点划线 gives row
        // 2 and 虚线 row 3.
        suite_.Write("linetypes.txt", "2 dashdot 10 2 1 2\n3 dashed 4 -2\n");
    }
    TempSuite suite_;
};

TEST_F(Attributes, LayerWidthsBecomePixels) {
    struct Case {
        const char* layer;
        std::array<int, 5> pen;
    };
    const Case cases[] = {
        {"细线", {11, 1, 1, 7, 0}},
        {"中线", {12, 2, 2, 3, 0}},
        {"粗线", {13, 3, 3, 1, 0}},
        {"极细线", {14, 1, 1, 2, 0}}, // 0.05 mm rounds to 0 pixels, raised to 1
    };
    for (const Case& c : cases) {
        // The old pen has values no layer here gives, with 42 in the last place, so the expected 0
        // there shows that it was written too.
        host_.pen = {-1, -1, -1, -1, 42};
        SetLayer(c.layer);
        EXPECT_EQ(host_.pen, c.pen) << c.layer;

        int record[5] = {-1, -1, -1, -1, -1};
        // Reading a layer must give the same five numbers as setting it.
        GETLAYERBYNAME(c.layer, static_cast<int>(std::strlen(c.layer)), record);
        EXPECT_EQ((std::array<int, 5>{record[0], record[1], record[2], record[3], record[4]}),
                  c.pen)
            << c.layer;
    }
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(Attributes, NameIsTheFieldWithoutTrailingBlanks) {
    // A layer asked for with a trailing blank, in a longer blank-padded field.
    char field[40];
    std::memset(field, ' ', sizeof field);
    // Nine bytes: four characters of two bytes and one blank, without a zero byte. The rest of the
    // field is blank as well, so the name ends only where the trailing blanks are cut off.
    std::memcpy(field, "附加箍筋 ", 9);
    SETLAYERBYNAME(field, static_cast<int>(sizeof field));
    EXPECT_EQ(host_.pen[0], 15);
    // Only the given length counts: "细线" cut to its first character is another name.
    SETLAYERBYNAME("细线", 2);
    EXPECT_NE(host_.pen[0], 11);
}

TEST_F(Attributes, UnknownLayerDrawsOnTheFallbackLayerAndSaysSoOnce) {
    SetLayer("没有的图层");
    EXPECT_EQ(host_.pen, (std::array<int, 5>{commonutil::kFallbackLayer, 1, 1,
                                             commonutil::kFallbackColour, 0}));
    ASSERT_EQ(host_.prompts.size(), 1U);
    EXPECT_NE(host_.prompts[0].find("没有的图层"), std::string::npos);
    EXPECT_NE(host_.prompts[0].find("990"), std::string::npos);

    int record[5] = {};
    // Reading and setting share the record of reported names, so the same unknown name gives no
    // second message through either of them.
    GETLAYERBYNAME("没有的图层", 10, record);
    SetLayer("没有的图层");
    EXPECT_EQ(host_.prompts.size(), 1U) << "reported once per name";
    SetLayer("另一个");
    EXPECT_EQ(host_.prompts.size(), 2U);
    // The way back from number to name also works for the fallback layer, which has no row in the
    // table.
    EXPECT_EQ(commonutil::LayerNameOf(commonutil::kFallbackLayer), "未定义图层");
    EXPECT_EQ(commonutil::LayerNameOf(13), "粗线");
}

TEST_F(Attributes, TextSizesScaleFromOneUp) {
    struct Case {
        float scale;
        float width, height;
    };
    // A scale below 1 counts as 1: 0.5 and 0 both give the table's 2 x 3, while 100 gives 200 x
    // 300.
    const Case cases[] = {
        {0.5F, 2.0F, 3.0F}, {0.0F, 2.0F, 3.0F}, {1.0F, 2.0F, 3.0F}, {100.0F, 200.0F, 300.0F}};
    for (const Case& c : cases) {
        float w = -1.0F, h = -1.0F;
        GETTEXTSIZEBYNAME("钢筋标注", 8, w, h, c.scale);
        EXPECT_FLOAT_EQ(w, c.width) << c.scale;
        EXPECT_FLOAT_EQ(h, c.height) << c.scale;
    }
}

TEST_F(Attributes, ScaleStyleIsAnsweredAsNoteStyle) {
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("比例尺", 6, w, h, 100.0F);
    // 2.5 x 100 from the note row; its own row would give 900.
    EXPECT_FLOAT_EQ(w, 250.0F);
    EXPECT_FLOAT_EQ(h, 350.0F);
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(Attributes, UnknownStyleTakesTheNoteSizesAndSaysSo) {
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("没有的字型", 10, w, h, 2.0F);
    // The note sizes are scaled like any others: 2.5 x 2 and 3.5 x 2.
    EXPECT_FLOAT_EQ(w, 5.0F);
    EXPECT_FLOAT_EQ(h, 7.0F);
    ASSERT_EQ(host_.prompts.size(), 1U);
    EXPECT_NE(host_.prompts[0].find("没有的字型"), std::string::npos);
}

TEST_F(Attributes, DimensionSizeReplacesTheCallersValue) {
    struct Case {
        float scale;
        float value;
    };
    for (const Case& c : {Case{0.0F, 2.0F}, Case{0.5F, 2.0F}, Case{100.0F, 200.0F}}) {
        // 77 is no possible result, so it shows whether the value was replaced.
        float value = 77.0F;
        GETDIMSIZEBYNAME("尺寸外伸线", 10, value, c.scale);
        EXPECT_FLOAT_EQ(value, c.value) << c.scale;
    }
    // A setting the table does not have leaves the caller's default, and is reported.
    float value = 8.0F;
    GETDIMSIZEBYNAME("轴线圈直径", 10, value, 100.0F);
    // The caller's default stays as it is and is not multiplied by the scale, which would give
    // 800.
    EXPECT_FLOAT_EQ(value, 8.0F);
    EXPECT_EQ(host_.prompts.size(), 1U);
}

TEST_F(Attributes, LineTypeValuesAndCountComeBackInTheCallersOrder) {
    // The call is not told the size of the array, so the array has room for the longest pattern
    // allowed.
    float values[host::kMaxLineTypeValues] = {};
    int count = -1;
    GETLINETYPEBYNAME("点划线", 6, values, count);
    ASSERT_EQ(count, 4);
    EXPECT_FLOAT_EQ(values[0], 10.0F);
    EXPECT_FLOAT_EQ(values[1], 2.0F);
    EXPECT_FLOAT_EQ(values[2], 1.0F);
    EXPECT_FLOAT_EQ(values[3], 2.0F);

    GETLINETYPEBYNAME("虚线", 4, values, count);
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(values[0], 4.0F);
    // A negative value comes back with its sign.
    EXPECT_FLOAT_EQ(values[1], -2.0F);

    GETLINETYPEBYNAME("双点划线", 8, values, count);
    // The count is set to 0 for a pattern without a row, so the 2 of the call before does not
    // remain.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host_.prompts.size(), 1U);
}

TEST_F(Attributes, PaletteColourComponentsAreQuartered) {
    SETPALETTECOLOUR(0x00FF8043, 17);
    // The lowest byte comes first: 0x43, 0x80 and 0xFF become 16, 32 and 63, which brings 0 to 255
    // down to 0 to 63. The index 17 is passed on unchanged.
    EXPECT_EQ(host_.colour, (std::array<int, 4>{0x43 / 4, 0x80 / 4, 0xFF / 4, 17}));
}

// ---- Tables that are missing or broken

class BrokenTables : public SuiteHostTest {
protected:
    // Starts without tables; each test writes just those it needs, and the others count as
    // missing.
    TempSuite suite_;
};

TEST_F(BrokenTables, BadLinesAreReportedAndTheGoodOnesKept) {
    suite_.Write("layers.txt", Utf8(u8"好的 20 7 1 0.25\n"
                                    u8"缺字段 21 7\n"
                                    u8"坏数 x 7 1 0.25\n"
                                    u8"太大 99999999999 7 1 0.25\n"
                                    u8"太宽 22 7 1 1e30\n"
                                    u8"好的 23 7 1 0.25\n"
                                    u8"也好 24 7 1 0.5\n"));
    // Three of the four lines are refused: a row before any heading, a heading without its closing
    // bracket and a width that is not a number.
    suite_.Write("textsizes.txt", Utf8(u8"孤儿 1 2\n[字符宽高\n[字符宽高]\n说明 nan 3\n"));
    SetLayer("也好");
    EXPECT_EQ(host_.pen[0], 24);
    SetLayer("好的");
    EXPECT_EQ(host_.pen[0], 20) << "the first definition wins";
    const auto problems = commonutil::TableProblems();
    EXPECT_EQ(problems.size(), 9U); // five layer lines, three size lines, no line types
    for (int line : {2, 3, 4, 5, 6}) {
        bool named = false;
        for (const auto& p : problems)
            named |= p.find("layers.txt:" + std::to_string(line)) != std::string::npos;
        EXPECT_TRUE(named) << "line " << line;
    }
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("说明", 4, w, h, 1.0F);
    EXPECT_FLOAT_EQ(h, 3.5F) << "the built-in note size";
}

TEST_F(BrokenTables, MissingAndOversizedTablesGiveFallbacks) {
    // One byte more than 1 MiB. A line of # alone is a comment and would not be reported, so the
    // message can only come from the size.
    suite_.Write("layers.txt", std::string((1U << 20) + 1, '#'));
    SetLayer("基础钢筋线");
    EXPECT_EQ(host_.pen[0], commonutil::kFallbackLayer);
    float values[host::kMaxLineTypeValues] = {};
    int count = -1;
    GETLINETYPEBYNAME("虚线", 4, values, count);
    EXPECT_EQ(count, 0);
    const auto problems = commonutil::TableProblems();
    // One problem for each table, in the order layers, text sizes, line types.
    ASSERT_EQ(problems.size(), 3U);
    EXPECT_NE(problems[0].find("larger than"), std::string::npos);
    EXPECT_NE(problems[1].find("textsizes.txt"), std::string::npos);
}

TEST_F(BrokenTables, TooManyDashValuesAreRefused) {
    suite_.Write("linetypes.txt", "2 long 1 1 1 1 1 1 1 1 1 1 1 1 1\n3 dashed 4 -2\n");
    float values[host::kMaxLineTypeValues + 4];
    // Filled with a value the table does not contain: the -7 left in the first place shows that a
    // pattern with too many values is refused whole, not cut to the values that fit.
    std::fill(std::begin(values), std::end(values), -7.0F);
    int count = -1;
    GETLINETYPEBYNAME("点划线", 6, values, count);
    EXPECT_EQ(count, 0);
    EXPECT_FLOAT_EQ(values[0], -7.0F);
}

} // namespace
