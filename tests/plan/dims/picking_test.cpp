// Cursor picking: the selection modes and their [Tab] cycle, piles and pile caps by point and by
// area, the room of the pick list, footings and line components under the cursor, the dragged
// text.
#include "plan/dims/picking.h"

#include "host/constants.h"
#include "plan/dims/commandsteps.h"

#include "dimtest.h"
#include "model/geometry/footingoutline.h"

#include <array>

namespace {

using namespace dimtest;

class PickingTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        plan::SelectionMode() = plan::kSelectDirect;
    }
    void Fence(std::vector<float> xy) {
        InputEvent e;
        e.kind = cadhost::InputKind::FENCE;
        e.values = std::move(xy);
        Push(std::move(e));
    }
    struct Selection {
        int n = 0;
        std::array<float, plan::kMaxSelectPoints> x{}, y{};
        int status = -1;
    };
    Selection Select(std::array<int, 4> off = {0, 0, 0, 0}) {
        Selection s;
        SELECTCOORD(s.n, s.x.data(), s.y.data(), off.data(), s.status);
        return s;
    }
    std::vector<int> SnapAll(int kind, int capacity = 100) {
        std::vector<int> list(static_cast<std::size_t>(capacity) + 1, -7);
        int m = -1, status = 0;
        SNAPPILEALL(kind, list.data(), m, status, capacity);
        EXPECT_EQ(list[static_cast<std::size_t>(capacity)], -7) << "written past the room";
        list.resize(static_cast<std::size_t>(std::max(m, 0)));
        return list;
    }
};

TEST_F(PickingTest, WindowCornersComeInOneOrderWhateverTheirOrder) {
    plan::SelectionMode() = plan::kSelectWindow;
    Push(InputEvent::Window(500, 800, 100, 200));
    const Selection s = Select();
    EXPECT_EQ(s.status, 0);
    ASSERT_EQ(s.n, 4);
    EXPECT_EQ((std::vector<float>(s.x.begin(), s.x.begin() + 4)),
              (std::vector<float>{500, 100, 100, 500}));
    EXPECT_EQ((std::vector<float>(s.y.begin(), s.y.begin() + 4)),
              (std::vector<float>{800, 800, 200, 200}));
    EXPECT_EQ(Prompted("窗口方式选择.请用光标输入对角坐标.\\"), 1);
}

// [Tab] steps window -> fence -> direct -> window when the line mode is off, and the mode
// reached is where the next selection starts.
TEST_F(PickingTest, TabCyclesTheEnabledModesAndTheModeIsRemembered) {
    plan::SelectionMode() = plan::kSelectWindow;
    Key("TAB"); // window -> fence
    Key("TAB"); // fence -> direct (line skipped)
    Key("TAB"); // direct -> window
    Key("TAB"); // window -> fence
    Fence({0, 0, 1000, 0, 1000, 1000});
    const Selection s = Select({0, 0, 1, 0});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.n, 4); // three vertices and the first again
    EXPECT_EQ(plan::SelectionMode(), plan::kSelectFence);
    EXPECT_EQ(Prompted("直线方式选择.请用光标输入直线第一点坐标.\\"), 0);
    EXPECT_EQ(Prompted("窗口方式选择.请用光标输入对角坐标.\\"), 2);
    EXPECT_EQ(Prompted("直接选择.请用光标选择目标.\\"), 1);
    // The next selection starts in the fence mode; [Tab] takes it to the direct pick.
    Key("TAB");
    Point(10, 20);
    const Selection next = Select({0, 0, 1, 0});
    EXPECT_EQ(next.n, 1);
    EXPECT_EQ(next.x[0], 10.0F);
    EXPECT_EQ(plan::SelectionMode(), plan::kSelectDirect);
}

TEST_F(PickingTest, LineModeTakesTwoPointsAndDirectPickOne) {
    plan::SelectionMode() = plan::kSelectLine;
    Point(1, 2);
    Point(3, 4);
    Selection s = Select();
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.x[1], 3.0F);
    plan::SelectionMode() = plan::kSelectLine;
    Key("DEL"); // the first point abandoned
    s = Select();
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(s.status, 1);
}

// Every mode switched off would step for ever: nothing is asked, status 1.
TEST_F(PickingTest, EveryModeOffIsRefused) {
    Point(1, 2);
    const Selection s = Select({1, 1, 1, 1});
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(host_.Prompts().empty());
    EXPECT_EQ(host_.Input().Size(), 1U);
}

TEST_F(PickingTest, DirectPickTakesTheFirstPileAndEveryCapWithinTolerance) {
    const int t = PileType(400);
    Pile(t, 1000, 1000);
    Pile(t, 1100, 1000); // overlaps pile 1 at (1050, 1000)
    Pile(t, 5000, 0);
    const int n1 = Node(1050, 1050);
    const int n2 = Node(1000, 900);
    Cap(1, n1, 0, 0);
    Cap(1, n2, 100, 0); // centre (1100, 900): 111.8 from the point, beyond the tolerance
    Cap(1, n2, 0, 150); // centre (1000, 1050): 70.7
    Point(1050, 1000);
    EXPECT_EQ(SnapAll(3), (std::vector<int>{1, 10001, 10003}));
    Point(1050, 1000);
    EXPECT_EQ(SnapAll(2), (std::vector<int>{10001, 10003}));
    Point(3000, 3000); // nothing there
    EXPECT_TRUE(SnapAll(3).empty());
}

TEST_F(PickingTest, AreaSelectionTakesPilesThenCapsInsideIt) {
    const int t = PileType(400);
    Pile(t, 100, 100);
    Pile(t, 2000, 100); // outside
    Pile(t, 900, 900);
    Cap(1, Node(0, 0), 500, 500);
    plan::SelectionMode() = plan::kSelectWindow;
    Push(InputEvent::Window(0, 0, 1000, 1000));
    EXPECT_EQ(SnapAll(3), (std::vector<int>{1, 3, 10001}));
}

struct BadArea {
    const char* what;
    std::vector<float> fence;
};

// A fence of fewer than three vertices encloses nothing; an unknown pile type has no circle.
TEST_F(PickingTest, DegenerateSelectionsTakeNothing) {
    const int t = PileType(400);
    Pile(t, 100, 100);
    Pile(99, 3000, 3000); // unknown type
    Cap(1, Node(100, 100), 0, 0);
    const BadArea cases[] = {
        {"two vertices", {0, 0, 1000, 1000}}, {"one vertex", {100, 100}}, {"none", {}}};
    for (const BadArea& c : cases) {
        plan::SelectionMode() = plan::kSelectFence;
        Fence(c.fence);
        EXPECT_TRUE(SnapAll(3).empty()) << c.what;
    }
    Point(3000, 3000);
    EXPECT_TRUE(SnapAll(1).empty()) << "unknown pile type";
}

// The list has room for capacity codes: a selection that does not fit keeps what fits, says so
// and writes nothing beyond.
TEST_F(PickingTest, ThePickListIsNotWrittenPastItsRoom) {
    const int t = PileType(400);
    for (int k = 0; k < 5; ++k)
        Pile(t, 100.0F * static_cast<float>(k), 0);
    plan::SelectionMode() = plan::kSelectWindow;
    Push(InputEvent::Window(-50, -50, 1000, 50));
    EXPECT_EQ(SnapAll(1, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Prompted("选中的桩太多,其余的没有选上.\\"), 1);
}

TEST_F(PickingTest, ContinuedSelectionAppendsUntilTheUserStops) {
    const int t = PileType(400);
    Pile(t, 0, 0);
    Pile(t, 1000, 0);
    Pile(t, 2000, 0);
    Point(1000, 0);
    Point(0, 0);
    Key("DEL");
    std::array<int, 4> list{-7, -7, -7, -7};
    int count = -1, status = 0;
    CONTINUESNAPPILE(list.data(), count, status, 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(list, (std::array<int, 4>{2, 1, -7, -7}));
    // Esc ends the loop as well.
    Point(2000, 0);
    Push(InputEvent::Esc());
    status = 0;
    CONTINUESNAPPILE(list.data(), count, status, 3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], 3);
}

TEST_F(PickingTest, PointOnAGridSegmentOrArc) {
    const int a = Node(0, 0), b = Node(6000, 0);
    const int c = Node(0, 0), i = Node(5000, 0), j = Node(0, 5000);
    struct Case {
        const char* what;
        float x, y;
        int centre;
        int expected;
    };
    const Case cases[] = {
        {"on the line", 3000, 99, 0, 1},
        {"at the tolerance", 3000, 100, 0, 0},
        {"beyond the segment, on its line", 9000, 0, 0, 1},
        {"on the arc", 3535.5F, 3535.5F, c, 1},
        {"the arc's centre counts", 0, 0, c, 1},
        {"past the arc's end", 3535.5F, -3535.5F, c, 0},
        {"off the arc's circle", 3000, 3000, c, 0},
    };
    for (const Case& k : cases) {
        const int first = k.centre == 0 ? a : i;
        const int last = k.centre == 0 ? b : j;
        EXPECT_EQ(IFLAGP_IN_GRID(k.x, k.y, first, last, k.centre, 100.0F), k.expected) << k.what;
    }
}

TEST_F(PickingTest, ComponentUnderTheCursor) {
    const int l1 = Line(0, 0, 6000, 0);
    const int l2 = Line(0, 3000, 6000, 3000);
    Component(kWall, 1, 2, l1, 0, 1);
    Component(kWall, 3, 4, l2, 0, 1);
    int number = -1;
    GETHZCOMPONETBYCURSOR(kWall, 2000, 2950, number, 2);
    EXPECT_EQ(number, 2);
    GETHZCOMPONETBYCURSOR(kWall, 2000, 2950, number, 1); // only the first searched
    EXPECT_EQ(number, 0);
}

TEST_F(PickingTest, FootingUnderTheCursor) {
    CPLANCMP.footingKindCount = 1;
    auto& kind = CPLANCMP.footingKinds[0];
    kind.stepCount = 1;
    kind.stepWidth[0] = 2000;
    kind.stepLength[0] = 1000;
    Node(0, 0);
    const int n2 = Node(5000, 0);
    CPLANCMP.nodeFootings[n2 - 1].link = 1;
    int node = -1;
    GETDJBYCURSOR(5900, 400, node);
    EXPECT_EQ(node, n2);
    GETDJBYCURSOR(5000, 600, node); // beyond the 1000 length
    EXPECT_EQ(node, 0);
}

TEST_F(PickingTest, DraggedTextIsPlacedWhereTheUserLeavesIt) {
    const char text[] = "LL1";
    Point(500, 600, 2); // the cursor moves
    Point(700, 800, 0); // placed
    float x = 100, y = 200;
    int status = -1;
    INTERACTIVETEXT(3, text, 3, 300, 400, x, y, 0, status);
    EXPECT_EQ(status, 0);
    const auto texts = All(EntityKind::TEXT);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text.substr(0, 3), "LL1");
    EXPECT_EQ(texts[0].v[0], 500.0F); // the anchor of the last step
    EXPECT_EQ(texts[0].v[1], 600.0F);
    EXPECT_FALSE(host_.IsXor());
}

TEST_F(PickingTest, DraggingWithoutEndStopsAtThePickBudgetAsCancelled) {
    const char text[] = "LL1";
    for (int k = 0; k <= host::kMaxAnswers; ++k)
        Point(500, 600, 2);
    Point(700, 800, 0); // never reached
    float x = 100, y = 200;
    int status = -1;
    INTERACTIVETEXT(3, text, 3, 300, 400, x, y, 0, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(All(EntityKind::TEXT).empty());
    EXPECT_EQ(host_.Input().Size(), 2U) << "the last move and the placing point are left";
    EXPECT_FALSE(host_.IsXor());
}

TEST_F(PickingTest, TextsOfNoOrTooManyCharactersAreNotPlaced) {
    const std::string text(257, 'A');
    for (int n : {0, 257}) {
        Point(700, 800);
        float x = 0, y = 0;
        int status = -1;
        INTERACTIVETEXT(n, text.data(), static_cast<int>(text.size()), 300, 400, x, y, 0, status);
        EXPECT_EQ(status, -1) << n;
        EXPECT_EQ(host_.Input().Size(), 1U) << n;
        host_.Input().Clear();
    }
    EXPECT_TRUE(Everything().empty());
    Push(InputEvent::Esc());
    float x = 0, y = 0;
    int status = -1;
    INTERACTIVETEXT(3, text.data(), 3, 300, 400, x, y, 0, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Everything().empty());
}

} // namespace
