// Bar callouts, stirrup callouts, elevation marks and texts along a segment.
#include "drawkit/marks.h"

#include "drawkittest.h"

#include <cmath>
#include <string>

namespace {

using drawkittest::DrawkitTest;
using drawkittest::Text;

// The grade-symbol bytes of grades 1 and 2.
const std::string kGrade1 = "\x82";
const std::string kGrade2 = "\x83";

using MarkTest = DrawkitTest;

TEST_F(MarkTest, BarCalloutIsCountGradeAndDiameter) {
    ZGSZJ(4, 20, 100.0F, 50.0F, 2, 30.0F, 20.0F);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1U);
    const Text& t = texts[0];
    EXPECT_EQ(t.text, "4" + kGrade2 + "20");
    EXPECT_FALSE(t.chinese);
    EXPECT_EQ((std::array<float, 5>{t.x, t.y, t.width, t.height, t.angle}),
              (std::array<float, 5>{100.0F, 50.0F, 2.2F * 20, 3.0F * 20, 30.0F}));
    EXPECT_EQ(t.hAlign, 2);
    EXPECT_EQ(t.vAlign, 1);
    // A scale below 1 leaves the style's sizes.
    ZGSZJ(12, 8, 0.0F, 0.0F, 1, 0.0F, 0.5F);
    EXPECT_EQ(Texts()[1].text, "12" + kGrade1 + "8");
    // Scaling by 0.5 would have given 1.1.
    EXPECT_FLOAT_EQ(Texts()[1].width, 2.2F);
}

TEST_F(MarkTest, StirrupCallout) {
    struct Case {
        int code, spacing;
        std::string text;
    };
    // The code holds the grade in the hundreds and the diameter in the rest: 215 is grade 2 with
    // diameter 15, and 108 is grade 1 with diameter 8.
    const Case cases[] = {
        {108, 200, kGrade1 + "8@200"},
        {8, 200, kGrade1 + "8@200"}, // grade 0 is raised to 1
        {215, 150, kGrade2 + "15@150"},
    };
    for (const Case& c : cases) {
        ZZJJJ(c.code, c.spacing, 0.0F, 0.0F, 0.0F, 1.0F);
        EXPECT_EQ(Texts().back().text, c.text) << c.code;
    }
}

TEST_F(MarkTest, ElevationTextInMetres) {
    // The value is divided by 1000 and rounded to three places, so 1999.6 becomes "2.000". A value
    // that rounds to zero loses its minus sign: -0.0005 gives "0.000", while -1 still gives
    // "-0.001".
    const std::pair<float, const char*> cases[] = {
        {-1500.0F, "-1.500"}, {12345.0F, "12.345"}, {0.0F, "0.000"},
        {-0.0005F, "0.000"},  {-1.0F, "-0.001"},    {1999.6F, "2.000"},
    };
    for (const auto& [elevation, text] : cases) {
        HEIGHT(0.0F, 0.0F, elevation, 1, 1.0F, 0.0F);
        EXPECT_EQ(Texts().back().text, text) << elevation;
    }
}

TEST_F(MarkTest, ElevationMarkAboveAndBelow) {
    struct Case {
        int side;
        float size;
        float dx, dy, run; // mark frame at scale 10: tip, top line and text
        int vAlign;
    };
    // Side and size change sign together, which negates all three offsets and moves the text's
    // vertical alignment from 1 to 3. The offsets are 2.5 and 16 times the size.
    const Case cases[] = {{1, 10.0F, 25.0F, 25.0F, 160.0F, 1},
                          {-1, -10.0F, -25.0F, -25.0F, -160.0F, 3}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the single polyline found below is the one just drawn.
        host_.FindDrawing(1)->Clear();
        HEIGHT(1000.0F, 2000.0F, -1500.0F, c.side, c.size, 0.0F);
        const auto lines = Live(cadhost::EntityKind::POLYLINE);
        ASSERT_EQ(lines.size(), 1U);
        const auto v = Drawing().Values(*lines[0]);
        // Four points in drawing order: one end of the top line, the tip at the given position,
        // the top line again on the other side, and its far end where the text sits.
        const std::array<float, 8> expected = {1000 + c.dx, 2000 + c.dy, 1000,         2000,
                                               1000 - c.dx, 2000 + c.dy, 1000 + c.run, 2000 + c.dy};
        ASSERT_EQ(v.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(v[k], expected[k], 1e-3) << "side " << c.side << " value " << k;
        EXPECT_EQ(Drawing().Attr(*lines[0]).layer, 524); // "基础标高"
        const Text t = Texts().back();
        // The text is centred between the tip and the far end: with a run of 160 it stands at
        // 1080.
        EXPECT_NEAR(t.x, 1000 + c.run / 2, 1e-3);
        EXPECT_NEAR(t.y, 2000 + c.dy, 1e-3);
        EXPECT_EQ(t.vAlign, c.vAlign);
        // The height stays positive for the size of -10 as well.
        EXPECT_FLOAT_EQ(t.height, 30.0F); // "标高标注" at scale 10
    }
}

TEST_F(MarkTest, ElevationMarkTurnsWithItsAngle) {
    HEIGHT_TEXT(0.0F, 0.0F, "1.5 ", 4, 1, 1.0F, 90.0F, 2);
    const auto v = Drawing().Values(*Live(cadhost::EntityKind::POLYLINE)[0]);
    // The top line's end (16, 2.5) turned by 90 degrees.
    EXPECT_NEAR(v[6], -2.5F, 1e-4);
    // A quarter turn takes (x, y) to (-y, x), so (16, 2.5) becomes (-2.5, 16). Values 6 and 7 are
    // the fourth point of the polyline.
    EXPECT_NEAR(v[7], 16.0F, 1e-4);
    const Text t = Texts().back();
    EXPECT_TRUE(t.chinese);
    EXPECT_EQ(t.text, "1.5");
    EXPECT_FLOAT_EQ(t.angle, 90.0F);
    // A text that ends in a zero byte loses it.
    HEIGHT_TEXT(0.0F, 0.0F, "12\0  ", 5, 1, 1.0F, 0.0F, 1);
    EXPECT_EQ(Texts().back().text, "12");
}

TEST_F(MarkTest, TextAlongASegmentStaysReadable) {
    struct Case {
        float degrees;
        float angle;
        int vAlign;
    };
    // Directions outside the readable half are turned round: 135 becomes -45, 180 becomes 0 and
    // 270 becomes 90. The vertical alignment is 3 for 135, 180 and -45, and 1 for the others, so 0
    // and 180 share an angle but not an alignment.
    const Case cases[] = {{45.0F, 45.0F, 1}, {135.0F, -45.0F, 3}, {180.0F, 0.0F, 3},
                          {90.0F, 90.0F, 1}, {-45.0F, -45.0F, 3}, {270.0F, 90.0F, 1},
                          {0.0F, 0.0F, 1}};
    for (const Case& c : cases) {
        const double a = c.degrees * 3.14159265358979 / 180.0;
        // The second end lies 200 from the first in the direction of the case; the text is
        // expected at the middle of the two.
        const float x2 = 100.0F + static_cast<float>(200.0 * std::cos(a));
        const float y2 = 50.0F + static_cast<float>(200.0 * std::sin(a));
        DRAWZFBYLINE(4, "1500", 4, 2.0F, 3.0F, 100.0F, 50.0F, x2, y2);
        const Text t = Texts().back();
        EXPECT_NEAR(t.angle, c.angle, 1e-3) << c.degrees;
        EXPECT_EQ(t.vAlign, c.vAlign) << c.degrees;
        EXPECT_NEAR(t.x, (100.0F + x2) / 2, 1e-3);
        EXPECT_NEAR(t.y, (50.0F + y2) / 2, 1e-3);
        EXPECT_EQ(t.text, "1500");
    }
    // Ends this close count as one point without a direction. The text gets angle 0 and alignment
    // 1 where the raw difference would have given 45 degrees.
    DRAWZFBYLINE(2, "15", 2, 2.0F, 3.0F, 0.0F, 0.0F, 0.00005F, 0.00005F);
    EXPECT_FLOAT_EQ(Texts().back().angle, 0.0F);
    EXPECT_EQ(Texts().back().vAlign, 1);
    // A first argument of 0 draws no text, even though the segment has a length and the string has
    // characters.
    const std::size_t before = Texts().size();
    DRAWZFBYLINE(0, "15", 2, 2.0F, 3.0F, 0.0F, 0.0F, 10.0F, 0.0F);
    EXPECT_EQ(Texts().size(), before);
}

} // namespace
