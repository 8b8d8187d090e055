// Width and length dimensions of design-model members: the widths each model kind takes and where
// the web pair goes, the sizes at 1:100, the side of a length dimension and its 65/35 split, and
// the dragged preview line in four directions, cancelled and clicked.
#include "plan/dims/beamdims.h"

#include "dimtest.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace dimtest;

constexpr float kU = 100.0F / 1.1F; // the size unit at 1:100

class BeamDimTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        Clear(CSLABGJ.LTYPE);
        Clear(CFBDESIGN.LWT);
        Clear(CFBSPAN.BEE);
        // Section 1: web 500, overall 1800.
        design::At(CFBSPAN.BEE, 1, 1) = 500.0F;
        design::At(CFBSPAN.BEE, 1, 3) = 1800.0F;
    }
    void TearDown() override {
        Clear(CSLABGJ.LTYPE);
        Clear(CFBDESIGN.LWT);
        Clear(CFBSPAN.BEE);
        DimTest::TearDown();
    }
    // Member m from (x1, y1) along the angle (radians), 6000 long, of section 1; direction in
    // tenths of a degree in its table.
    static void Member(int m, float x1, float y1, float angle) {
        const int i = 2 * m - 1, j = 2 * m;
        design::At(CFBSPAN.JXY, i, 1) = static_cast<int>(x1);
        design::At(CFBSPAN.JXY, i, 2) = static_cast<int>(y1);
        design::At(CFBSPAN.JXY, j, 1) =
            static_cast<int>(std::lround(x1 + 6000.0F * std::cos(angle)));
        design::At(CFBSPAN.JXY, j, 2) =
            static_cast<int>(std::lround(y1 + 6000.0F * std::sin(angle)));
        design::At(CFBSPAN.IBEM1, m, 1) =
            static_cast<int>(std::lround(angle * 1800.0F / 3.1415927F));
        design::At(CFBSPAN.IBEM1, m, 2) = i;
        design::At(CFBSPAN.IBEM1, m, 3) = j;
        design::At(CFBSPAN.IBEM1, m, 4) = 1;
    }
    static float Length(const Dim& d) { return std::hypot(d.x2 - d.x1, d.y2 - d.y1); }
};

// ---- Widths

struct WidthCase {
    const char* what;
    int kind;
    int ltype;   // "LTYPE" column 2 of the member; -1: type 0 and the section negated
    float angle; // radians
    std::vector<std::string> texts;
    float webShift; // where the web pair starts, along the member from the foot (size units)
};

TEST_F(BeamDimTest, WidthsOfEachModelKind) {
    const WidthCase cases[] = {
        {"kind 0 at 0 rad: overall at the foot, web 5u back",
         0,
         0,
         0.0F,
         {"900", "900", "250", "250"},
         -5.0F},
        {"kind 0 at 0.5 rad: web 5u forward", 0, 0, 0.5F, {"900", "900", "250", "250"}, 5.0F},
        {"kind 1: the web at the foot only", 1, 0, 0.0F, {"250", "250"}, 0.0F},
        {"kind 3 (walls): the web at the foot only", 3, 0, 0.0F, {"250", "250"}, 0.0F},
        {"kind 4, type 1: both pairs", 4, 1, 0.0F, {"900", "900", "250", "250"}, -5.0F},
        {"kind 4, type 2: the web at the foot", 4, 2, 0.0F, {"250", "250"}, 0.0F},
        {"kind 0, a cantilever (section negated)",
         0,
         -1,
         0.0F,
         {"900", "900", "250", "250"},
         -5.0F},
    };
    for (const WidthCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        Member(1, 0.0F, 0.0F, c.angle);
        design::At(CSLABGJ.LTYPE, 1, 2) = std::max(c.ltype, 0);
        if (c.ltype < 0)
            design::At(CFBSPAN.IBEM1, 1, 4) = -1;
        const float fx = 3000.0F * std::cos(c.angle), fy = 3000.0F * std::sin(c.angle);
        Point(fx - 50.0F * std::sin(c.angle), fy + 50.0F * std::cos(c.angle));
        Key("DEL");
        BZEFLIG(1, 100.0F, c.kind);
        const auto d = Dims();
        ASSERT_EQ(Texts(), c.texts) << c.what;
        EXPECT_NEAR(d[0].x1, fx, 1.0F) << c.what;
        EXPECT_NEAR(d[0].y1, fy, 1.0F) << c.what;
        // Across the member: the first towards its left, the second towards its right.
        EXPECT_NEAR(d[0].x2 - d[0].x1, -std::sin(c.angle) * Length(d[0]), 0.5F) << c.what;
        EXPECT_NEAR(d[1].y2 - d[1].y1, -std::cos(c.angle) * Length(d[1]), 0.5F) << c.what;
        if (d.size() == 4) {
            const float along = c.webShift * kU;
            EXPECT_NEAR(d[2].x1, fx + along * std::cos(c.angle), 1.0F) << c.what;
            EXPECT_NEAR(d[2].y1, fy + along * std::sin(c.angle), 1.0F) << c.what;
        }
        EXPECT_EQ(CDIMVARS.IDIMLAYER, 120);
        EXPECT_EQ(CZQDAT.labelMode, c.kind == 4 ? 0 : c.kind) << c.what;
        EXPECT_FLOAT_EQ(CZQDAT.labelHeight, kU);
    }
}

TEST_F(BeamDimTest, WidthPromptNamesAWallInKindThree) {
    Key("DEL");
    BZEFLIG(1, 100.0F, 3);
    Key("DEL");
    BZEFLIG(1, 100.0F, 1);
    EXPECT_EQ(Prompted("移动光标点取需标尺寸的墙(按DEL退出)\\"), 1);
    EXPECT_EQ(Prompted("移动光标点取需标尺寸的梁(按DEL退出)\\"), 1);
}

// A 500 web, no eccentricity, 1:100: 250 each side, extension 3 x 100 / 1.1 = 272.7 beyond the
// 0.1 offset. An eccentricity of 60 moves the axis: 310 on its left, 190 on its right.
TEST_F(BeamDimTest, WidthSizesAtOneToAHundred) {
    Member(1, 0.0F, 0.0F, 0.0F);
    Point(3000.0F, 40.0F);
    Key("DEL");
    BZEFLIG(1, 100.0F, 1);
    auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    EXPECT_FLOAT_EQ(Length(d[0]), 250.0F);
    EXPECT_NEAR(std::fabs(d[0].position), 0.1F + 3.0F * kU, 0.01F);
    EXPECT_NEAR(std::fabs(d[1].position), 272.8F, 0.05F);
    host_.FindDrawing(1)->Clear();
    design::At(CFBDESIGN.LWT, 1) = 60;
    Point(3000.0F, 40.0F);
    Key("DEL");
    BZEFLIG(1, 100.0F, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"310", "190"}));
}

TEST_F(BeamDimTest, KindsWithoutWidthTablesSayWhy) {
    Member(1, 0.0F, 0.0F, 0.0F);
    Point(3000.0F, 40.0F);
    Point(3000.0F, 40.0F);
    Key("DEL");
    BZEFLIG(1, 100.0F, 6);
    EXPECT_TRUE(Dims().empty());
    int messages = 0;
    for (const std::string& p : host_.Prompts())
        messages += p.find("没有梁宽数据") != std::string::npos ? 1 : 0;
    EXPECT_EQ(messages, 2);
}

// ---- Lengths

struct LengthCase {
    const char* what;
    float angle;
    float px, py;   // where the dimension line is dragged
    float position; // the dimension's position word: negative on the member's left
};

TEST_F(BeamDimTest, LengthLineAtSixtyFivePercentOnTheDraggedSide) {
    const LengthCase cases[] = {
        {"level, dragged up", 0.0F, 3000.0F, 1000.0F, -1000.0F},
        {"level, dragged down", 0.0F, 3000.0F, -1000.0F, 1000.0F},
        {"vertical, dragged right", 1.5707964F, 1000.0F, 3000.0F, 1000.0F},
        {"vertical, dragged left", 1.5707964F, -1000.0F, 3000.0F, -1000.0F},
    };
    for (const LengthCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        Member(1, 0.0F, 0.0F, c.angle);
        Point(3000.0F * std::cos(c.angle) + 30.0F, 3000.0F * std::sin(c.angle) + 30.0F);
        Push(InputEvent::Point(c.px, c.py, 2));
        Push(InputEvent::Point(c.px, c.py, 0));
        Key("DEL");
        BZEFLIGC(1, 100.0F);
        const auto d = Dims();
        ASSERT_EQ(d.size(), 1U) << c.what;
        EXPECT_EQ(d[0].text, "6000") << c.what;
        EXPECT_FLOAT_EQ(d[0].position, c.position) << c.what;
        // The extension lines: 650 of the 1000, 350 clear of the member.
        EXPECT_FLOAT_EQ(All(EntityKind::DIMENSION)[0].v[8], 650.0F) << c.what;
    }
}

TEST_F(BeamDimTest, CancelledLengthDragDrawsNothingAndAsksForAMemberAgain) {
    Member(1, 0.0F, 0.0F, 0.0F);
    Point(3000.0F, 30.0F);
    Push(InputEvent::Point(3000.0F, 800.0F, 2));
    Key("DEL"); // the drag given up
    Key("DEL"); // the member prompt: leave
    BZEFLIGC(1, 100.0F);
    EXPECT_TRUE(Dims().empty());
    EXPECT_EQ(Prompted("移动光标点取需标尺寸的梁(按DEL退出)\\"), 2);
    EXPECT_EQ(Prompted("用光标点取尺寸线位置(按DEL放弃)\\"), 1);
}

// ---- The dragged preview line

struct DragCase {
    const char* what;
    float x2, y2; // the segment runs from (0, 0)
    float px, py; // the cursor
};

TEST_F(BeamDimTest, PreviewLinePassesThroughTheCursorInFourDirections) {
    const DragCase cases[] = {
        {"east", 4000, 0, 1500, 700},        {"north", 0, 4000, -700, 1500},
        {"west", -4000, 0, -1500, -700},     {"south", 0, -4000, 700, -1500},
        {"north-east", 3000, 3000, 0, 1000},
    };
    for (const DragCase& c : cases) {
        cfgSetLayer(7);
        Push(InputEvent::Point(c.px + 300.0F, c.py + 300.0F, 2));
        Push(InputEvent::Point(c.px, c.py, 0));
        float x1 = 0.0F, y1 = 0.0F, x2 = c.x2, y2 = c.y2, d = 0.0F;
        int status = -1;
        JHDX2(x1, y1, x2, y2, d, status);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_FLOAT_EQ(x2, c.px) << c.what;
        EXPECT_FLOAT_EQ(y2, c.py) << c.what;
        // The line's start lies |d| across from (0, 0), and the cursor lies on the line.
        EXPECT_NEAR(std::hypot(x1, y1), std::fabs(d), 0.01F) << c.what;
        const float cross = c.x2 * (c.py - y1) - c.y2 * (c.px - x1);
        EXPECT_NEAR(cross / std::hypot(c.x2, c.y2), 0.0F, 0.01F) << c.what;
        EXPECT_GT(std::fabs(d), 100.0F) << c.what;
        int xorMode = 9999, layer = 9999;
        cfgSetXorMode(xorMode);
        cfgSetLayer(layer);
        EXPECT_EQ(xorMode, 0) << c.what;
        EXPECT_EQ(layer, 7) << c.what;
        // Every preview line was erased again: nothing stays.
        EXPECT_TRUE(Everything().empty()) << c.what;
    }
}

TEST_F(BeamDimTest, CancelledPreviewLeavesTheOutputsAndTheHostAsTheyWere) {
    cfgSetLayer(9);
    Push(InputEvent::Point(100.0F, 500.0F, 2));
    Key("DEL");
    float x1 = 0.0F, y1 = 0.0F, x2 = 4000.0F, y2 = 0.0F, d = 0.0F;
    int status = 0;
    JHDX2(x1, y1, x2, y2, d, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(x2, 4000.0F);
    EXPECT_EQ(d, 0.0F);
    int xorMode = 9999, layer = 9999;
    cfgSetXorMode(xorMode);
    cfgSetLayer(layer);
    EXPECT_EQ(xorMode, 0);
    EXPECT_EQ(layer, 9);
    EXPECT_TRUE(Everything().empty());
}

} // namespace
