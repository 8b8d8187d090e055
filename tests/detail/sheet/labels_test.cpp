// Numbered circles, the partner's bracketed mark, the section caption, break lines and the
// stirrup callout.
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"

#include "primtest.h"

#include <cmath>

namespace {

using primtest::Ent;
using primtest::PenOf;
using primtest::PrimitiveTest;

using LabelsTest = PrimitiveTest;

TEST_F(LabelsTest, NumberedCircle) {
    LABEL3(100.0F, 200.0F, 12, 3.0F, kScale, 107);
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 1U);
    EXPECT_EQ(circles[0].v, (std::vector<float>{100, 200, 60}));
    EXPECT_EQ(circles[0].pen.hostLayer, 107);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "12");
    EXPECT_EQ((std::vector<float>{texts[0].v[0], texts[0].v[1]}), (std::vector<float>{100, 200}));
    EXPECT_FLOAT_EQ(texts[0].v[2], 0.6F * texts[0].v[3]);
    EXPECT_EQ((std::vector<int>{texts[0].i0, texts[0].i1}), (std::vector<int>{2, 2}));
    // The digits fit the circle: half the text's diagonal stays inside the radius.
    EXPECT_LT(std::hypot(texts[0].v[2], texts[0].v[3] / 2), 60.0F);
    // At a height of the standard series.
    EXPECT_EQ(texts[0].v[3], detail::StandardTextHeight(texts[0].v[3], kScale));
    // A layer of 999 or more leaves the current one; a mark of 0 gives an empty circle.
    LABEL3(0.0F, 0.0F, 0, 2.5F, kScale, 1107);
    EXPECT_EQ(Circles().back().pen.hostLayer, 107);
    EXPECT_EQ(Texts().size(), 1U);
    // The forms with an angle: LABEL4 with wider digits, LABEL_LM sized by the digit count.
    LABEL4(0.0F, 0.0F, 5, 3.0F, kScale, 1107, 90.0F);
    EXPECT_FLOAT_EQ(Texts().back().v[2], 0.7F * Texts().back().v[3]);
    EXPECT_EQ(Texts().back().v[4], 90.0F);
    // Its heights 1.2, 1.1 and 0.9 times the radius of 3 paper mm (3.6, 3.3, 2.7) taken down to
    // the standard series: 3.5, 2.5, 2.5.
    const std::pair<int, float> lm[] = {{7, 3.5F}, {42, 2.5F}, {123, 2.5F}};
    for (const auto& [n, height] : lm) {
        LABEL_LM(0.0F, 0.0F, n, 3.0F, kScale, 5, 30.0F);
        EXPECT_FLOAT_EQ(Texts().back().v[3], height * kScale) << n;
    }
}

TEST(StandardTextHeight, TheLargestOfTheSeriesNotAboveTheHeight) {
    struct Case {
        float paper, expected; // paper mm
    };
    // The heights the sheet had (2.0, 2.88, 3.34, 3.46, 3.86) and the series itself.
    const Case cases[] = {{2.0F, 2.5F},  {2.88F, 2.5F}, {3.34F, 2.5F}, {3.46F, 2.5F},
                          {3.86F, 3.5F}, {3.5F, 3.5F},  {5.0F, 5.0F},  {9.0F, 7.0F}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(detail::StandardTextHeight(c.paper * 20.0F, 20.0F), c.expected * 20.0F)
            << c.paper;
}

TEST_F(LabelsTest, PartnerMarkInBrackets) {
    struct Case {
        float angle;
        float dx, dy;
    };
    const Case cases[] = {{0.0F, 86.0F, 0.0F}, {90.0F, 0.0F, 86.0F}};
    for (const Case& c : cases) {
        Clear();
        ADD_LABEL(500.0F, 300.0F, 4, kScale, c.angle);
        ASSERT_EQ(Circles().size(), 1U);
        EXPECT_FLOAT_EQ(Circles()[0].v[2], 60.0F);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 3U);
        EXPECT_EQ(texts[1].text, "(");
        EXPECT_EQ((std::vector<float>{texts[1].v[0], texts[1].v[1]}),
                  (std::vector<float>{500 - c.dx, 300 - c.dy}));
        EXPECT_EQ(texts[2].text, ")");
        EXPECT_EQ((std::vector<float>{texts[2].v[0], texts[2].v[1]}),
                  (std::vector<float>{500 + c.dx, 300 + c.dy}));
        EXPECT_EQ((std::vector<float>{texts[2].v[2], texts[2].v[3], texts[2].v[4]}),
                  (std::vector<float>{50, 70, c.angle}));
    }
}

TEST_F(LabelsTest, StirrupCalloutWritesTheSpacingsOwnDigits) {
    struct Case {
        int d, p, cls;
        std::string text;
    };
    const Case cases[] = {
        {8, 100, 1, primtest::kGrade1 + "8@100"},
        {12, 200, 2, primtest::kGrade2 + "12@200"},
        {10, 150, 3, primtest::kGrade3 + "10@150"},
        {8, 125, 1, primtest::kGrade1 + "8@125"}, // not 120
        {8, 80, 1, primtest::kGrade1 + "8@80"},
        {8, 1000, 1, primtest::kGrade1 + "8@1000"},
    };
    for (const Case& c : cases) {
        ZZJJJ_KUB(c.d, c.p, 10.0F, 20.0F, 0.0F, c.cls, kScale);
        const Ent t = Texts().back();
        EXPECT_EQ(t.text, c.text) << c.p;
        EXPECT_EQ((std::vector<float>{t.v[0], t.v[1], t.v[2], t.v[3]}),
                  (std::vector<float>{10, 20, detail::kCalloutWidth * kScale, 70}));
        EXPECT_EQ((std::vector<int>{t.i0, t.i1}), (std::vector<int>{2, 1}));
        EXPECT_EQ(PenOf(t), (std::vector<int>{4, 1, 180, 7, 1}));
    }
}

TEST_F(LabelsTest, ElevationStirrupCallout) {
    struct Case {
        int d, s, grade;
        std::string text;
    };
    const Case cases[] = {
        {8, 200, 1, primtest::kGrade1 + "8@200"}, // 6 characters
        {12, 150, 2, primtest::kGrade2 + "12@150"},
        {10, 100, 3, primtest::kGrade3 + "10@100"},
        {10, 100, 4, primtest::kGrade3 + "10@100"},
        // A spacing in tens plus "0" would print 120, " 90" and lose 1000.
        {8, 125, 1, primtest::kGrade1 + "8@125"},
        {8, 90, 1, primtest::kGrade1 + "8@90"},
        {10, 1000, 2, primtest::kGrade2 + "10@1000"},
    };
    for (const Case& c : cases) {
        Clear();
        ZZJJJ1(c.d, c.s, 300.0F, -560.0F, 2, 3, 90.0F, c.grade, kScale);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1U) << c.s;
        EXPECT_EQ(texts[0].text, c.text) << c.s;
        EXPECT_EQ(texts[0].v,
                  (std::vector<float>{300, -560, detail::kCalloutWidth * kScale, 70, 90}))
            << c.s;
        EXPECT_EQ((std::vector<int>{texts[0].i0, texts[0].i1}), (std::vector<int>{2, 3}));
        EXPECT_EQ(PenOf(texts[0]), (std::vector<int>{4, 1, 180, 7, 1}));
    }
    // Spacings of 100 to 990 in steps of 10 read as before: the tens, then "0".
    for (int s = 100; s <= 990; s += 10) {
        Clear();
        ZZJJJ1(8, s, 0.0F, 0.0F, 2, 3, 0.0F, 1, kScale);
        std::string expected = primtest::kGrade1;
        expected.append("8@").append(std::to_string(s / 10)).append("0");
        EXPECT_EQ(Texts().at(0).text, expected);
    }
    // While the layout suppresses texts nothing is drawn.
    Clear();
    CLPMSCALE.word1 = 1;
    ZZJJJ1(8, 200, 0.0F, 0.0F, 2, 3, 0.0F, 1, kScale);
    CLPMSCALE.word1 = 0;
    EXPECT_EQ(EntityCount(), 0U);
}

TEST_F(LabelsTest, SectionCaptionWithAndWithoutPartner) {
    struct Case {
        int m;
        std::string text;
        float half; // of the underline, paper mm
    };
    // One text with the section scale; the underline 18 paper mm or the text's length.
    const Case cases[] = {
        {0, "3-3 1:20", 10.0F}, {3, "3-3 1:20", 10.0F}, {15, "3-3 (15-15) 1:20", 20.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        Clear();
        DDM(0.0F, 400.0F, -800.0F, 3, c.m);
        EXPECT_EQ(TextStrings(), std::vector<std::string>{c.text});
        const auto texts = Texts();
        // Centred on the middle of the web, standing 14 paper mm under y.
        EXPECT_EQ((std::vector<float>{texts[0].v[0], texts[0].v[1], texts[0].v[3]}),
                  (std::vector<float>{200, -1062, 70}));
        EXPECT_EQ((std::vector<int>{texts[0].i0, texts[0].i1}), (std::vector<int>{2, 1}));
        EXPECT_EQ(PenOf(texts[0]), (std::vector<int>{7, 1, 2, 15, 1}));
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        const float h = c.half * kScale;
        EXPECT_EQ(lines[0].v, (std::vector<float>{200 - h, -1080, 200 + h, -1080}));
    }
    EXPECT_EQ(SectionCaption(11, 15, 20.0F), "11-11 (15-15) 1:20");
    EXPECT_EQ(SectionCaption(1, 0, 0.0F), "1-1");
}

TEST_F(LabelsTest, BreakLines) {
    PODNX(100.0F, 500.0F, 0.0F, 0, 33, kScale);
    PODNX(100.0F, 0.0F, 500.0F, 1, 34, kScale);
    const auto lines = All(cadhost::EntityKind::POLYLINE);
    ASSERT_EQ(lines.size(), 2U);
    // Vertical: overruns by 2 paper mm, swings 2 to each side.
    EXPECT_EQ(lines[0].v,
              (std::vector<float>{100, 540, 100, 270, 140, 260, 60, 240, 100, 230, 100, -40}));
    EXPECT_EQ(lines[0].pen.hostLayer, 33);
    // Horizontal: swings 1 to each side.
    EXPECT_EQ(lines[1].v,
              (std::vector<float>{-40, 100, 230, 100, 240, 120, 260, 80, 270, 100, 540, 100}));
    EXPECT_EQ(lines[1].pen.hostLayer, 34);
}

TEST_F(LabelsTest, DraftCircleOfASpan) {
    DRAW_DRAFT1(1, 1, 0, 50.0F, 60.0F);
    ASSERT_EQ(Circles().size(), 1U);
    EXPECT_EQ(Circles()[0].v, (std::vector<float>{50, 60, 1000}));
}

} // namespace
