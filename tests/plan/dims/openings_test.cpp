// Wall openings: the edges drawn from the wall's first node with its section's thickness, the
// openings refused, the opening a pick finds (200 mm, a second opening on one wall), the label's
// texts and the side its shelf takes.
#include "plan/dims/openings.h"

#include "plan/dims/membersearch.h"

#include "dimtest.h"
#include "host/cfg.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace dimtest;

class OpeningTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        CPAPERPARA.planScale = 100.0F;
        CDRAWSIZE.openingCount = 0;
        SETWALSECDATA(1, 240.0F);
    }
    void TearDown() override {
        CDRAWSIZE.openingCount = 0;
        DimTest::TearDown();
    }
    // A wall of section 1 with eccentricity e from (x1, y1) (its node i) to (x2, y2).
    int Wall(float x1, float y1, float x2, float y2, int e = 0) {
        const int line = Line(x1, y1, x2, y2);
        return Component(kWall, CXY_PM_FDT.nodeCount - 1, CXY_PM_FDT.nodeCount, line, e, 1);
    }
    void Enter(int walls) {
        const std::array<float, 1> unused{};
        HDK(CXY_PM_FDT.xy, walls, unused.data());
    }
    static void Opening(float d, float w, int wall) {
        const int j = ++CDRAWSIZE.openingCount;
        CDRAWSIZE.openingDistance[j - 1] = d;
        CDRAWSIZE.openingWidth[j - 1] = w;
        CDRAWSIZE.openingWall[j - 1] = static_cast<float>(wall);
    }
    // Prompt-line texts other than the command's own prompt and question.
    int Messages() const {
        const auto all = host_.Prompts();
        return static_cast<int>(all.size()) - Prompted("请选择开洞所在的墙 \\") -
               Prompted("距左(或下)节点距离和洞宽( 米 )");
    }
    std::vector<Ent> Lines() { return All(EntityKind::LINE); }
};

// ---- Entering

struct EdgeCase {
    const char* what;
    float x1, x2; // the wall runs along y = 0 from x1 (node i) to x2
    int e;
    float edge1, edge2; // x of the edges
    float yFrom, yTo;   // each edge across the wall
};

TEST_F(OpeningTest, EdgesFromTheFirstNodeAcrossTheWall) {
    const EdgeCase cases[] = {
        {"node i on the left", 0, 6000, 0, 500, 1700, 120, -120},
        // Running towards -x the wall's left is -y: e = 30 moves the faces there.
        {"node i on the right, eccentric", 6000, 0, 30, 5500, 4300, -150, 90},
    };
    for (const EdgeCase& c : cases) {
        DimTest::Empty();
        SETWALSECDATA(1, 240.0F);
        host_.FindDrawing(1)->Clear();
        CDRAWSIZE.openingCount = 0;
        Wall(c.x1, 0, c.x2, 0, c.e);
        Point(3000, 20);
        Push(InputEvent::Numbers({0.5F, 1.2F}));
        Key("DEL");
        Enter(1);
        const auto l = Lines();
        ASSERT_EQ(l.size(), 2U) << c.what;
        EXPECT_NEAR(l[0].v[0], c.edge1, 0.01F) << c.what;
        EXPECT_NEAR(l[0].v[2], c.edge1, 0.01F) << c.what;
        EXPECT_NEAR(l[1].v[0], c.edge2, 0.01F) << c.what;
        EXPECT_NEAR(l[0].v[1], c.yFrom, 0.01F) << c.what;
        EXPECT_NEAR(l[0].v[3], c.yTo, 0.01F) << c.what;
        ASSERT_EQ(CDRAWSIZE.openingCount, 1) << c.what;
        EXPECT_FLOAT_EQ(CDRAWSIZE.openingDistance[0], 0.5F);
        EXPECT_FLOAT_EQ(CDRAWSIZE.openingWidth[0], 1.2F);
        EXPECT_FLOAT_EQ(CDRAWSIZE.openingWall[0], 1.0F);
    }
}

// A wall whose section number is negative takes the thickness of the wall it names; its own
// nodes and eccentricity place the edges.
TEST_F(OpeningTest, WallBorrowingASectionTakesItsThickness) {
    SETWALSECDATA(2, 300.0F);
    const int first = Line(0, 3000, 6000, 3000);
    Component(kWall, 1, 2, first, 0, 2);
    const int second = Line(0, 0, 6000, 0);
    Component(kWall, 3, 4, second, 30, -1);
    Point(3000, 20);
    Push(InputEvent::Numbers({0.5F, 1.2F}));
    Key("DEL");
    Enter(2);
    const auto l = Lines();
    ASSERT_EQ(l.size(), 2U);
    for (const Ent& e : l) {
        EXPECT_FLOAT_EQ(e.v[1], 180.0F);
        EXPECT_FLOAT_EQ(e.v[3], -120.0F);
    }
    ASSERT_EQ(CDRAWSIZE.openingCount, 1);
    EXPECT_FLOAT_EQ(CDRAWSIZE.openingWall[0], 2.0F);
}

struct RefusedCase {
    const char* what;
    float d, w;
    int before; // openings already in the list
};

TEST_F(OpeningTest, OpeningsThatCannotBeAreRefusedWithAMessage) {
    const RefusedCase cases[] = {
        {"negative distance", -0.1F, 1.0F, 0},
        {"no width", 1.0F, 0.0F, 0},
        {"past the wall's end", 5.0F, 1.1F, 0},
        {"a 101st opening", 1.0F, 1.0F, 100},
    };
    for (const RefusedCase& c : cases) {
        DimTest::Empty();
        SETWALSECDATA(1, 240.0F);
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        Wall(0, 0, 6000, 0);
        CDRAWSIZE.openingCount = c.before;
        Point(3000, 20);
        Push(InputEvent::Numbers({c.d, c.w}));
        Key("DEL");
        Enter(1);
        EXPECT_TRUE(Lines().empty()) << c.what;
        EXPECT_EQ(CDRAWSIZE.openingCount, c.before) << c.what;
        EXPECT_EQ(Messages(), 1) << c.what;
    }
    // Up to the wall's end exactly is taken.
    host_.FindDrawing(1)->Clear();
    CDRAWSIZE.openingCount = 0;
    Point(3000, 20);
    Push(InputEvent::Numbers({5.0F, 1.0F}));
    Key("DEL");
    Enter(1);
    EXPECT_EQ(CDRAWSIZE.openingCount, 1);
}

// A wall on an arc is found by the pick but takes no opening: the question is not asked, nothing
// is drawn or listed, and the command waits for the next wall.
TEST_F(OpeningTest, WallOnAnArcTakesNoOpening) {
    const int centre = Node(0, 0);
    const int i = Node(3000, 0), j = Node(0, 3000);
    Component(kWall, i, j, AppendAxisLine({i, j}, centre), 0, 1);
    const float onArc = 3000.0F * std::sqrt(0.5F);
    int number = 0;
    float angle = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
    QBHAO(onArc, onArc, CXY_PM_FDT.xy[0], 1, number, angle, fx, fy, d);
    ASSERT_EQ(number, 1) << "the pick finds the arc wall";
    Point(onArc, onArc);
    Key("DEL");
    Enter(1);
    EXPECT_EQ(Prompted("距左(或下)节点距离和洞宽( 米 )"), 0);
    EXPECT_EQ(Prompted("请选择开洞所在的墙 \\"), 2);
    EXPECT_EQ(CDRAWSIZE.openingCount, 0);
    EXPECT_TRUE(Lines().empty());
}

// A wall borrowing the section of a wall on an arc lies on that arc too: no opening, as above.
TEST_F(OpeningTest, WallBorrowingAnArcWallsSectionTakesNoOpening) {
    const int centre = Node(0, 0);
    const int i = Node(3000, 0), j = Node(0, 3000);
    const int k = Node(-3000, 0), l = Node(0, -3000);
    Component(kWall, i, j, AppendAxisLine({i, j}, centre), 0, 1);
    Component(kWall, k, l, AppendAxisLine({k, l}), 0, -1);
    const float onArc = -3000.0F * std::sqrt(0.5F);
    Point(onArc, onArc);
    Key("DEL");
    Enter(2);
    EXPECT_EQ(Prompted("距左(或下)节点距离和洞宽( 米 )"), 0);
    EXPECT_EQ(CDRAWSIZE.openingCount, 0);
    EXPECT_TRUE(Lines().empty());
}

// ---- Finding

struct FindCase {
    const char* what;
    float x, y;
    int number;
};

TEST_F(OpeningTest, PickFindsTheOpeningWithinTwoHundred) {
    Wall(0, 0, 6000, 0);
    Opening(0.5F, 1.2F, 1); // 500 to 1700
    Opening(3.0F, 1.0F, 1); // 3000 to 4000, on the same wall
    const FindCase cases[] = {
        {"200.0 across", 1000.0F, 200.0F, 1},
        {"200.1 across", 1000.0F, 200.1F, 0},
        {"the second opening on the wall", 3500.0F, 50.0F, 2},
        {"beside both openings on the wall's line", 2400.0F, 0.0F, 0},
        {"200 beyond the first's far edge", 1900.0F, 0.0F, 1},
    };
    for (const FindCase& c : cases) {
        int number = -1;
        SELECTDK(c.x, c.y, CXY_PM_FDT.xy, number);
        EXPECT_EQ(number, c.number) << c.what;
    }
}

// ---- Labels

struct TextCase {
    const char* what;
    float h, w, z;
    const char* first;
    const char* second;
};

TEST_F(OpeningTest, LabelTexts) {
    const TextCase cases[] = {
        // 1000 x 0.9F is 899.99997 in double precision: single precision keeps 900.
        {"2.1 x 0.9", 2.1F, 0.9F, -1.5F, "2100x 900", "-1.500"},
        {"five digits fill with asterisks", 12.5F, 0.9F, 0.0F, "****x 900", " 0.000"},
        {"an elevation that does not fit", 1.0F, 1.5F, -12.0F, "1000x1500", "******"},
    };
    for (const TextCase& c : cases) {
        std::array<char, 9> first{};
        std::array<char, 6> second{};
        plan::OpeningTexts(c.h, c.w, c.z, first.data(), second.data());
        EXPECT_EQ(std::string(first.data(), 9), c.first) << c.what;
        EXPECT_EQ(std::string(second.data(), 6), c.second) << c.what;
    }
}

struct ShelfCase {
    const char* what;
    float x1; // the wall from x1 (node i) to 6000 - x1 along y = 0
    float labelX;
    float shelfEnd; // x of the shelf's far end: 25 paper mm at 1:100
};

TEST_F(OpeningTest, LabelShelfRunsAwayFromTheOpening) {
    const ShelfCase cases[] = {
        {"dragged forward", 0, 2000, 4500},
        {"dragged back: towards node i", 0, 0, -2500},
        {"wall the other way, dragged towards node i", 6000, 2000, 4500},
    };
    for (const ShelfCase& c : cases) {
        DimTest::Empty();
        host_.FindDrawing(1)->Clear();
        CDRAWSIZE.openingCount = 0;
        Wall(c.x1, 0, 6000 - c.x1, 0);
        Opening(c.x1 == 0 ? 0.5F : 4.3F, 1.2F, 1);
        Point(1000, 50);
        Push(InputEvent::Numbers({2.1F, -1.5F}));
        Point(c.labelX, 800, 2);
        Point(c.labelX, 800, 0);
        Key("DEL");
        BDK(CXY_PM_FDT.xy);
        const auto l = Lines();
        ASSERT_EQ(l.size(), 2U) << c.what;
        EXPECT_FLOAT_EQ(l[0].v[0], 1000.0F) << c.what;
        EXPECT_FLOAT_EQ(l[0].v[2], c.labelX) << c.what;
        EXPECT_NEAR(l[1].v[2], c.shelfEnd, 0.1F) << c.what;
        const auto t = All(EntityKind::TEXT);
        ASSERT_EQ(t.size(), 2U) << c.what;
        EXPECT_EQ(t[0].text, "2100x1200") << c.what;
        EXPECT_EQ(t[1].text, "-1.500") << c.what;
        EXPECT_NEAR(t[0].v[0], (c.labelX + c.shelfEnd) / 2.0F, 0.1F) << c.what;
        int xorMode = 9999;
        cfgSetXorMode(xorMode);
        EXPECT_EQ(xorMode, 0) << c.what;
    }
}

TEST_F(OpeningTest, MissedOpeningSaysSoAndAsksAgain) {
    Wall(0, 0, 6000, 0);
    Opening(0.5F, 1.2F, 1);
    Point(5000, 50);
    Point(1000, 50);
    Push(InputEvent::Esc());
    BDK(CXY_PM_FDT.xy);
    EXPECT_EQ(Prompted("开洞没有选中,请重新输入. \\"), 1);
    EXPECT_EQ(Prompted("请选择所要标注的开洞 \\"), 2);
    EXPECT_TRUE(Everything().empty());
}

} // namespace
