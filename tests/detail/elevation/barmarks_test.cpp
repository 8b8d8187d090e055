// Hooks, dimensions, bar-mark leaders and callouts, dowel circles, the elevation's shared cell,
// the rebar-table hook and the two helpers no command calls.
#include "detail/elevation/barmarks.h"
#include "detail/sheet/pens.h"

#include "primtest.h"

#include <cmath>
#include <cstring>

namespace {

using primtest::Ent;
using primtest::PenOf;
using primtest::PrimitiveTest;

using BarMarksTest = PrimitiveTest;

TEST_F(BarMarksTest, HookLengthIsTruncatedFromAFloatNineTenths) {
    struct Case {
        int type;
        float n;
        float dx, dy;
    };
    const Case cases[] = {
        {1, 50.0F, 44, -44}, {2, 50.0F, -44, -44}, {3, 50.0F, 44, 44},
        {4, 50.0F, -44, 44}, {7, 25.0F, 22, -22},  {3, 100.0F, 89, 89}, // 89.99999...
    };
    for (const Case& c : cases) {
        GOU(1000.0F, 500.0F, c.type, c.n, 1212);
        EXPECT_EQ(Lines().back().v, (std::vector<float>{1000, 500, 1000 + c.dx, 500 + c.dy}))
            << c.type << " at 1:" << c.n;
    }
    EXPECT_EQ(Lines().back().pen.hostLayer, 0); // 999 and above leave the layer
    GOU(0.0F, 0.0F, 1, 50.0F, 12);
    EXPECT_EQ(Lines().back().pen.hostLayer, 12);
}

TEST_F(BarMarksTest, DimensionsVerticalHorizontalOrNone) {
    struct Case {
        const char* what;
        float x1, x2, y1, y2;
        int dir;
        std::vector<float> points; // measured points as handed over; empty: nothing drawn
        std::string text;
    };
    const Case cases[] = {
        {"vertical, 3 mm", 0, 100, 0, 3, 90, {}, ""},
        {"horizontal, 3 mm", 0, 3, 0, 100, 0, {}, ""},
        {"vertical, line right", 0, 100, 0, 800, 90, {0, 800, 0, 0}, "800"},
        {"vertical, line left, -90", 0, -100, 0, 800, -90, {0, 800, 0, 0}, "800"},
        {"vertical, line left, upside down", 0, -100, 800, 0, -90, {0, 800, 0, 0}, "800"},
        {"horizontal above", 0, 6000, 0, 500, 0, {0, 0, 6000, 0}, "6000"},
        {"horizontal above, dir 1", 6000, 0, 0, 500, 1, {6000, 0, 0, 0}, "6000"},
        {"horizontal below, right to left", 6000, 0, 0, -500, 0, {0, 0, 6000, 0}, "6000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        DIM8(c.x1, c.x2, c.y1, c.y2, 0, 0, c.dir, kScale);
        const auto dims = All(cadhost::EntityKind::DIMENSION);
        if (c.points.empty()) {
            EXPECT_TRUE(dims.empty());
            continue;
        }
        ASSERT_EQ(dims.size(), 1U);
        EXPECT_EQ(std::vector<float>(dims[0].v.begin(), dims[0].v.begin() + 4), c.points);
        EXPECT_EQ(dims[0].text, c.text);
    }
    // Two dimensions of 100 either side of an axis (narrower than the three characters of "100"):
    // each number stands outside its first end, away from the other (placement 100), where both
    // stood centred and ran together; a number that fits stays centred (no placement). Below
    // their points the points are handed over left to right: the number stands outside the end at
    // x1 all the same, the left end (100) or the right one (200), where it stood centred on both
    // ticks or lifted onto the chain above.
    struct Side {
        float x1, x2, y2;
        int placement;
        float first; // the first point handed over
    };
    for (const Side& side :
         {Side{-100, 0, 150, 100, -100}, Side{100, 0, 150, 100, 100}, Side{-2000, 0, 150, 0, -2000},
          Side{-100, 0, -150, 100, -100}, Side{100, 0, -150, 200, 0}, Side{2000, 0, -150, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << side.x1 << " to " << side.x2 << ", line at " << side.y2);
        Clear();
        DIM8(side.x1, side.x2, 0, side.y2, 0, 0, 0, kScale);
        const auto dims = All(cadhost::EntityKind::DIMENSION);
        ASSERT_EQ(dims.size(), 1U);
        EXPECT_EQ(dims[0].i0 % 1000 / 100 * 100, side.placement);
        EXPECT_EQ(dims[0].v[0], side.first);
    }
}

class BarLeaderTest : public PrimitiveTest {
protected:
    void SetUp() override {
        PrimitiveTest::SetUp();
        CFBSHEET.SHEETBAR[0][0] = 25;
        CFBSHEET.SHEETBAR[1][0] = 25;
        CFBSHEET.SHEETBAR[2][0] = 22;
        CFBSHEET.SHEETBAR[3][0] = 20;
    }
    // A rising leader at 1:50 from (0, 0) to (0, 500): circles of 125 centred at y 625, callouts
    // standing 140 under that.
    void Leader(int c1, int c2, int c3, int m1, int m2, int m3, float n = 50.0F) {
        ZGJBH(0.0F, 0.0F, 0.0F, 500.0F, c1, c2, c3, m1, m2, m3, 0.0F, 2, n, CFBSHEET.SHEETBAR);
    }
};

TEST_F(BarLeaderTest, CirclesWithARebarTable) {
    struct Case {
        int m1, m2, m3;
        std::vector<std::vector<float>> circles;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {3, 5, 0, {{0, 625, 125}, {250, 625, 125}}, {"3", "5"}}, // touching
        {3, 3, 0, {{0, 625, 125}}, {"3"}},
        {3, 5, 6, {{0, 625, 125}, {250, 625, 125}, {500, 625, 125}}, {"3", "5", "6"}},
        {3, 3, 6, {{0, 625, 125}, {250, 625, 125}}, {"3", "6"}},
    };
    for (const Case& c : cases) {
        Clear();
        Leader(2, 2, 2, c.m1, c.m2, c.m3);
        std::vector<std::vector<float>> circles;
        for (const Ent& e : Circles())
            circles.push_back(e.v);
        EXPECT_EQ(circles, c.circles) << c.m1 << c.m2 << c.m3;
        EXPECT_EQ(TextStrings(), c.texts);
        EXPECT_EQ(Lines().at(0).v, (std::vector<float>{0, 0, 0, 500}));
        EXPECT_EQ(PenOf(Lines()[0]), (std::vector<int>{4, 1, 180, 7, 1}));
    }
}

TEST_F(BarLeaderTest, CalloutsWithoutARebarTable) {
    CFBSHEET.NOBARTABLE = 1;
    const std::string g = primtest::kGrade2;
    struct Case {
        const char* what;
        int c1, c2, c3, m1, m2, m3;
        float n;
        std::vector<std::string> texts;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"same diameter", 2, 2, 0, 1, 2, 0, 50, {"4" + g + "25"}, {0}},
        {"25 and 22", 2, 2, 0, 1, 3, 0, 50, {"2" + g + "25", "+", "2" + g + "22"}, {0, 240, 480}},
        {"three diameters",
         2,
         2,
         1,
         1,
         3,
         4,
         50,
         {"2" + g + "25", "+", "2" + g + "22", "+", "1" + g + "20"},
         {0, 240, 480, 720, 960}},
        {"second and third alike",
         2,
         2,
         2,
         1,
         3,
         3,
         50,
         {"2" + g + "25", "+", "4" + g + "22"},
         {0, 240, 480}},
        {"negative scale", 3, 0, 0, 1, 0, 0, -50, {"2" + g + "25"}, {0}},
        {"no first mark", 2, 2, 0, 0, 3, 0, 50, {"+", "2" + g + "22"}, {240, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        float n = c.n;
        ZGJBH(0.0F, 0.0F, 0.0F, 500.0F, c.c1, c.c2, c.c3, c.m1, c.m2, c.m3, 0.0F, 2, n,
              CFBSHEET.SHEETBAR);
        EXPECT_EQ(n, 50.0F);
        EXPECT_TRUE(Circles().empty());
        EXPECT_EQ(TextStrings(), c.texts);
        std::vector<float> xs;
        for (const Ent& t : Texts()) {
            xs.push_back(std::round(t.v[0] * 100) / 100);
            EXPECT_EQ(t.v[1], 625.0F - 140.0F);
        }
        EXPECT_EQ(xs, c.xs);
    }
    // A falling leader hangs the circle's centre below its end and the text one paper mm
    // under that.
    Clear();
    float n = 50.0F;
    ZGJBH(0.0F, 500.0F, 0.0F, 0.0F, 2, 0, 0, 1, 0, 0, 0.0F, 2, n, CFBSHEET.SHEETBAR);
    ASSERT_EQ(Texts().size(), 1U);
    EXPECT_EQ(Texts()[0].v[1], -125.0F - 50.0F);
}

TEST_F(BarMarksTest, CalloutOfCountGradeAndDiameter) {
    struct Case {
        int c, d, cls;
        std::string text;
    };
    const Case cases[] = {
        {12, -8, 2, "12" + primtest::kGrade1 + "8"},   {3, 22, 3, "3" + primtest::kGrade3 + "22"},
        {4, 25, 2, "4" + primtest::kGrade2 + "25"},    {4, 25, 1, "4" + primtest::kGrade1 + "25"},
        {100, 25, 2, "**" + primtest::kGrade2 + "25"},
    };
    for (const Case& c : cases) {
        ZGSZJ1(c.c, c.d, 10.0F, 20.0F, 3, 2, c.cls, 45.0F, 50.0F);
        const Ent t = Texts().back();
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ((std::vector<float>{t.v[0], t.v[1], t.v[2], t.v[3], t.v[4]}),
                  (std::vector<float>{10, 20, detail::kCalloutWidth * 50.0F, 175, 45}));
        EXPECT_EQ((std::vector<int>{t.i0, t.i1}), (std::vector<int>{3, 2}));
        EXPECT_EQ(PenOf(t), (std::vector<int>{4, 1, 180, 7, 1}));
    }
}

TEST_F(BarMarksTest, DowelCirclesShowTheMarksOfTheirTableRows) {
    // Two beam tables end at row 40; the dowel table's rows 41 to 43 carry the marks 12 to 14.
    CFBSHEET.RTABSTART[2] = 40;
    for (int k = 0; k < 3; ++k)
        CFBSHEET.RTABMARK[40 + k] = 12 + k;
    const int rows[] = {1, 2, 3};
    std::memcpy(CFBSHEET.COLDOWEL[6], rows, sizeof rows);
    HZGJBH(7, 1000.0F, 300.0F, 50.0F, 2);
    std::vector<std::vector<float>> circles;
    for (const Ent& e : Circles()) {
        circles.push_back(e.v);
        EXPECT_EQ(e.pen.hostLayer, 107);
    }
    // Touching circles of 2.5 paper mm, the first one's left edge at x.
    EXPECT_EQ(circles, (std::vector<std::vector<float>>{
                           {1125, 300, 125}, {1375, 300, 125}, {1625, 300, 125}}));
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"12", "13", "14"}));
    // Nodes and table numbers outside the record draw nothing.
    Clear();
    HZGJBH(0, 0.0F, 0.0F, 50.0F, 2);
    HZGJBH(6001, 0.0F, 0.0F, 50.0F, 2);
    HZGJBH(7, 0.0F, 0.0F, 50.0F, 16);
    EXPECT_EQ(EntityCount(), 0U);
}

TEST_F(BarMarksTest, SharedCellOfTheElevation) {
    float v = 123.5F;
    COMMOMDATA_PX1(v, 1);
    EXPECT_EQ(CZQDAT.supportOffset, 123.5F);
    float other = -7.0F;
    COMMOMDATA_PX1(other, 2);
    EXPECT_EQ(other, -7.0F);
    EXPECT_EQ(CZQDAT.supportOffset, 123.5F);
    COMMOMDATA_PX1(other, 0);
    EXPECT_EQ(other, 123.5F);
}

TEST_F(BarMarksTest, TableHookLegs) {
    struct Case {
        int type;
        std::vector<float> first, second;
    };
    const Case cases[] = {
        {1, {10, 5, 10, 6.3F}, {10, 6.3F, 11.3F, 6.3F}},
        {2, {10, 5, 10, 3.7F}, {10, 3.7F, 11.3F, 3.7F}},
        {3, {10, 5, 10, 6.3F}, {10, 6.3F, 8.7F, 6.3F}},
        {4, {10, 5, 10, 3.7F}, {10, 3.7F, 8.7F, 3.7F}},
        {0, {10, 5, 10, 6.3F}, {10, 6.3F, 11.3F, 6.3F}},
    };
    for (const Case& c : cases) {
        Clear();
        JGOU(10.0F, 5.0F, c.type);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_EQ(lines[0].v, c.first) << c.type;
        EXPECT_EQ(lines[1].v, c.second) << c.type;
        EXPECT_EQ(lines[1].pen.hostLayer, 212);
    }
}

TEST_F(BarMarksTest, TextMeasure) {
    struct Case {
        const char* text;
        int k;
        float f;
    };
    const Case cases[] = {
        {"A         ", 1, 1.0F}, {"AB        ", 2, 0.9F}, {"ABC       ", 3, 0.7F},
        {"ABCD      ", 4, 0.5F}, {"ABCDEFGHIJ", 9, 0.5F}, {"          ", 0, 0.5F},
    };
    for (const Case& c : cases) {
        int k = 9;
        float f = 0.5F;
        CHARN(c.text, k, f);
        EXPECT_EQ(k, c.k) << c.text;
        EXPECT_EQ(f, c.f) << c.text;
    }
}

TEST_F(BarMarksTest, RaftTablePlacement) {
    int a = 0, kind = 0, answer = -1, rows = -1;
    float x = -1.0F, y = -1.0F;
    ASKSTEELTABLE(a, kind, answer, 12, x, y, rows);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(host_.Prompts().back(), "梁式基础没有钢筋表 \\");
    EXPECT_EQ(EntityCount(), 0U);

    // Two cursor moves and a click: the table of 12 rows (no extra rows) at the click.
    kind = 1;
    host_.Input().Push(cadhost::InputEvent::Point(50.0F, 60.0F, 2));
    host_.Input().Push(cadhost::InputEvent::Point(70.0F, 80.0F, 2));
    host_.Input().Push(cadhost::InputEvent::Point(300.0F, 400.0F, 0));
    ASKSTEELTABLE(a, kind, answer, 12, x, y, rows);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(host_.Prompts().back(), "请指示筏板钢筋表在图面上的位置？ \\");
    EXPECT_EQ((std::vector<float>{x, y}), (std::vector<float>{300, 400}));
    const auto rects = All(cadhost::EntityKind::RECT);
    ASSERT_EQ(rects.size(), 1U); // the dragged ones were temporary
    EXPECT_EQ(rects[0].v, (std::vector<float>{300, 400, 400, 317}));

    // Esc (an empty queue) ends the dragging instead of asking for ever.
    Clear();
    ASKSTEELTABLE(a, kind, answer, 2, x, y, rows);
    ASSERT_EQ(All(cadhost::EntityKind::RECT).size(), 1U);
    EXPECT_EQ(All(cadhost::EntityKind::RECT)[0].v, (std::vector<float>{0, 0, 100, -13}));
}

} // namespace
