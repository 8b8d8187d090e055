// The pile-plan title: the scale text rounded into its field, a shorter scale after a longer one,
// the layers and the line of the scale below the name, and a title given up.
#include "plan/labels/piletitle.h"

#include "../dims/dimtest.h"
#include "host/attributes.h"
#include "host/cfg.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dimtest;

class PileTitleTest : public DimTest {
protected:
    static int LayerOf(std::string_view name) {
        int pen[5] = {};
        GETLAYERBYNAME(name.data(), static_cast<int>(name.size()), pen);
        return pen[0];
    }
};

struct ScaleCase {
    float scale;
    const char* text;
};

TEST_F(PileTitleTest, ScaleIsRoundedIntoTheField) {
    // In this order: the 50 after the 100s draws no digit of theirs.
    const ScaleCase cases[] = {{99.5F, "1: 100"}, {100.4F, "1: 100"}, {50.0F, "1: 50"}};
    for (const ScaleCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        Point(0, 0, 2);
        Point(1000, 2000, 0);
        TEXTFILENAMEHDB(c.scale);
        const auto t = All(EntityKind::TEXT);
        ASSERT_EQ(t.size(), 2U) << c.scale;
        EXPECT_EQ(t[0].text, "桩 位 平 面 图") << c.scale;
        EXPECT_EQ(t[1].text, c.text) << c.scale;
    }
}

TEST_F(PileTitleTest, NameLineAndScaleLineBelowIt) {
    Point(1000, 2000, 2);
    Point(1000, 2000, 0);
    TEXTFILENAMEHDB(100.0F);
    float w = 0.0F, h = 0.0F, sw = 0.0F, sh = 0.0F;
    GETTEXTSIZEBYNAME("图名", static_cast<int>(std::string_view("图名").size()), w, h, 100.0F);
    GETTEXTSIZEBYNAME("比例尺", static_cast<int>(std::string_view("比例尺").size()), sw, sh,
                      100.0F);
    const auto t = All(EntityKind::TEXT);
    const auto l = All(EntityKind::LINE);
    ASSERT_EQ(t.size(), 2U);
    ASSERT_EQ(l.size(), 2U);
    EXPECT_EQ(t[0].text, "桩 位 平 面 图");
    EXPECT_FLOAT_EQ(t[0].v[0], 1000.0F);
    EXPECT_FLOAT_EQ(t[0].v[1], 2000.0F);
    // The name's line: 14 characters of the name style, centred.
    EXPECT_FLOAT_EQ(l[0].v[0], 1000.0F - 7.0F * w);
    EXPECT_FLOAT_EQ(l[0].v[2], 1000.0F + 7.0F * w);
    // 1.5 heights of the scale style lower, 6 characters of its width.
    EXPECT_FLOAT_EQ(t[1].v[1], 2000.0F - 1.5F * sh);
    EXPECT_FLOAT_EQ(l[1].v[1], 2000.0F - 1.5F * sh);
    EXPECT_FLOAT_EQ(l[1].v[2] - l[1].v[0], 6.0F * sw);
    EXPECT_EQ(t[0].pen.layer, LayerOf("基础图名"));
    EXPECT_EQ(t[1].pen.layer, LayerOf("基础比例尺"));
    EXPECT_NE(t[0].pen.layer, t[1].pen.layer);
}

TEST_F(PileTitleTest, TitleGivenUpLeavesNothing) {
    for (const InputEvent& end : {InputEvent::Point(500, 500, 1), InputEvent::Esc()}) {
        Point(100, 100, 2);
        Push(end);
        TEXTFILENAMEHDB(100.0F);
        EXPECT_TRUE(Everything().empty());
        int xorMode = 9999;
        cfgSetXorMode(xorMode);
        EXPECT_EQ(xorMode, 0);
    }
}

} // namespace
