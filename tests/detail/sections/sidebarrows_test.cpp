// The stirrup outline, rows of side bars with their tie bars, and elevation marks.
#include "detail/sections/sidebarrows.h"

#include "primtest.h"

namespace {

using primtest::Ent;
using primtest::PenOf;
using primtest::PrimitiveTest;

using SideBarsTest = PrimitiveTest;

// In the order SetPen takes them: layer, line type, width, colour, tag. The row test also uses
// this pen to tell bars from leaders.
const std::vector<int> kSideBarPen = {22, 1, 350, 12, 1};
const std::vector<int> kLeaderPen = {4, 1, 180, 7, 1};

TEST_F(SideBarsTest, StirrupInsetWithItsHook) {
    // Both entry points must draw the same stirrup. Clear empties the drawing between passes, so
    // the counts below cover one form at a time.
    for (int form = 0; form < 2; ++form) {
        Clear();
        if (form == 0)
            HOOP(0.0F, 0.0F, 400.0F, 800.0F);
        else
            HOOPKUB(0.0F, 0.0F, 400.0F, 800.0F);
        const auto outline = All(cadhost::EntityKind::POLYLINE);
        ASSERT_EQ(outline.size(), 1U);
        // A closed loop 24 units inside the 400 x 800 section, from the upper left corner down and
        // round, with the first point repeated at the end.
        EXPECT_EQ(outline[0].v, (std::vector<float>{24, 776, 24, 24, 376, 24, 376, 776, 24, 776}));
        EXPECT_EQ(PenOf(outline[0]), kSideBarPen);
        const auto hook = Lines();
        ASSERT_EQ(hook.size(), 2U);
        // The hook's two parallel legs start 20 units either side of the upper right corner (376,
        // 776), and each runs 30 left and 30 down into the section.
        EXPECT_EQ(hook[0].v, (std::vector<float>{356, 776, 326, 746}));
        EXPECT_EQ(hook[1].v, (std::vector<float>{376, 756, 346, 726}));
    }
}

TEST_F(SideBarsTest, RowsWithAndWithoutRebarTable) {
    struct Case {
        const char* what;
        bool table;
        // A partner number equal to nSide, or zero, adds nothing; a different one (9 beside 7)
        // adds a second circle and the bracket texts. With nSide zero the side bars get no
        // callout.
        int nSide, nPartner, nTie, tieRow;
        // Compared in drawing order, so the tie bars' texts come before the side bars'.
        std::vector<std::string> texts;
        std::vector<std::vector<float>> circles; // centres
    };
    const std::string side = "2" + primtest::kGrade2 + "12";
    const std::string tie = primtest::kGrade1 + "8@400";
    const Case cases[] = {
        {"tie row with table",
         true,
         7,
         9,
         8,
         1,
         {"8", tie, "7", "9", "(", ")", side},
         {{900, 570}, {-360, 430}, {-520, 430}}},
        {"other row with table", true, 7, 7, 0, 0, {"7"}, {{-360, 430}}},
        {"tie row without table", false, 7, 9, 8, 1, {tie, side}, {}},
        {"other row without table", false, 7, 0, 0, 0, {side}, {}},
        {"no side bars", true, 0, 0, 0, 0, {}, {}},
        {"no side bars without table", false, 0, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        // The flag is inverted: 0 means there is a bar table, and the callouts then carry numbers
        // in circles. It is set on every pass because the previous case leaves its own value.
        CFBSHEET.NOBARTABLE = c.table ? 0 : 1;
        YAOJIN(0.0F, 400.0F, 500.0F, c.nSide, c.nPartner, c.nTie, 12, c.tieRow, 8, 2);
        EXPECT_EQ(TextStrings(), c.texts);
        std::vector<std::vector<float>> centres;
        for (const Ent& e : Circles())
            centres.push_back({e.v[0], e.v[1]});
        EXPECT_EQ(centres, c.circles);
        // Every row: the two side bars 2 paper mm inside the faces and the tie bar above them
        // with its two returns below.
        const auto dots = Dots();
        ASSERT_EQ(dots.size(), 2U);
        EXPECT_EQ((std::vector<float>{dots[0].v[0], dots[0].v[1], dots[1].v[0]}),
                  (std::vector<float>{40, 500, 360}));
        std::vector<std::vector<float>> bars, leaders;
        // Any line not in the side bar pen lands among the leaders, so a bar drawn with a wrong
        // pen fails both comparisons.
        for (const Ent& l : Lines())
            (PenOf(l) == kSideBarPen ? bars : leaders).push_back(l.v);
        EXPECT_EQ(bars, (std::vector<std::vector<float>>{
                            {20, 520, 380, 520}, {20, 480, 70, 480}, {330, 480, 380, 480}}));
        std::vector<std::vector<float>> expected;
        // The tie bar's leader starts on the bar at y 520 and ends at x 840; with a table the
        // circle's centre lies 60 units further on, at 900.
        if (c.tieRow == 1)
            expected = {{280, 520, 440, 570}, {440, 570, 840, 570}};
        if (c.nSide != 0) {
            // One leader drops from each dot to y 430, and a shared line runs left from the
            // right-hand one to -300, 60 units short of the circle at -360.
            expected.push_back({40, 500, 70, 430});
            expected.push_back({360, 500, 330, 430});
            expected.push_back({330, 430, -300, 430});
        }
        EXPECT_EQ(leaders, expected);
    }
    // The callouts' places: the tie bars' on their leader right of the section, the side bars' on
    // theirs to the left, 7 paper mm apart in height and never on one line.
    Clear();
    CFBSHEET.NOBARTABLE = 1;
    YAOJIN(0.0F, 400.0F, 500.0F, 7, 0, 8, 12, 1, 8, 2);
    const auto texts = Texts();
    EXPECT_EQ((std::vector<float>{texts[0].v[0], texts[0].v[1], texts[1].v[0], texts[1].v[1]}),
              (std::vector<float>{640, 580, -140, 430}));
}

TEST_F(SideBarsTest, UncalledRowDrawsLeadersOnRequest) {
    // The side bar diameter is 0 here, so the side bars get leaders but no text. The lines are two
    // of the tie leader, three of the tie bar and three of the side leaders.
    YAOJINKUB(0.0F, 400.0F, 500.0F, 1, 0, 8, 0, 1, 10, 0);
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"8", primtest::kGrade1 + "10@400"}));
    EXPECT_EQ(Lines().size(), 2U + 3U + 3U);
    Clear();
    YAOJINKUB(0.0F, 400.0F, 500.0F, 0, 0, 0, 0, 0, 10, 0);
    EXPECT_EQ(Lines().size(), 3U);
    EXPECT_EQ(Dots().size(), 2U);
}

TEST_F(SideBarsTest, ElevationMarks) {
    struct Case {
        // Level in millimetres, printed in metres with three decimals: 12345 gives 12.345. The
        // -0.4 case rounds to zero and must read as zero, not as "-0.000".
        float v;
        int k;
        // The magnitude is the scale; a negative sign turns the symbol downwards.
        float s;
        // The zero literals are split after the sign because a hex escape takes in every hex digit
        // that follows, including the text's own 0.
        std::string text;
    };
    // At 1:50: the symbol 2.5 paper mm high, its top line run 16 paper mm to the side of k, the
    // text 3.5 paper mm high centred 8 paper mm along it, standing on it or hanging below it;
    // zero reads "±0.000" (GBK).
    const Case cases[] = {
        {0.0F, 1, 50.0F,
         "\xA1\xC0"
         "0.000"},
        {-0.4F, 1, 50.0F,
         "\xA1\xC0"
         "0.000"},
        {12345.0F, 1, 50.0F, "12.345"},
        {1500.0F, -1, 50.0F, "1.500"},
        {-2350.0F, 1, -50.0F, "-2.350"},
        {-2350.0F, -1, -50.0F, "-2.350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Clear();
        HEIGHT_KUB(1000.0F, 2000.0F, c.v, c.k, c.s);
        const float d = c.s < 0 ? -1.0F : 1.0F;
        const float k = static_cast<float>(c.k);
        // 2.5 paper mm at 1:50 is 125 units, so the top line is at 2125 upright and at 1875
        // hanging.
        const float top = 2000 + 125 * d;
        const auto symbol = All(cadhost::EntityKind::POLYLINE);
        ASSERT_EQ(symbol.size(), 1U);
        // For k = -1 and s = -50 the points are (875, 1875), (1000, 2000), (1125, 1875) and (200,
        // 1875).
        EXPECT_EQ(symbol[0].v, (std::vector<float>{1000 + 125 * k, top, 1000, 2000, 1000 - 125 * k,
                                                   top, 1000 + 800 * k, top}));
        EXPECT_EQ(PenOf(symbol[0]), (std::vector<int>{5, 1, 180, 7, 1}));
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ((std::vector<float>{texts[0].v[0], texts[0].v[1], texts[0].v[2], texts[0].v[3]}),
                  (std::vector<float>{1000 + 400 * k, top, 125, 175}));
        EXPECT_EQ((std::vector<int>{texts[0].i0, texts[0].i1}),
                  (std::vector<int>{2, d > 0 ? 1 : 3}));
    }
}

} // namespace
