// The splitter bar: where it stands between two panes or above the lower of five, how the panes
// are laid out beside it, the drag within its limits, the cursor, the paint and the message to
// the parent.
#include "settings/splitterbar.h"

#include "resources/bitmaps.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui::CPoint;
using ui::CRect;

bool Same(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const CRect& got, const CRect& want) {
    if (Same(got, want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << got.left << ", " << got.top << ", "
                                         << got.right << ", " << got.bottom << "}";
}

// The dialog the bar lives in: its client area starts at (100, 50) on the screen; it counts the
// bar's messages.
class Parent final : public ui::CWnd {
public:
    int moved = 0;

protected:
    std::intptr_t OnMessage(unsigned message, std::intptr_t w, std::intptr_t l) override {
        if (message == settings::kSplitterMovedMessage && w == 0 && l == 0)
            ++moved;
        return CWnd::OnMessage(message, w, l);
    }
};

class SplitterBar : public ::testing::Test {
protected:
    void SetUp() override {
        // Different values for each metric, so that one taken for another shows.
        ui::SetSystemMetric(ui::SM_CXFRAME, 6);
        ui::SetSystemMetric(ui::SM_CYFRAME, 8);
        ui::SetSystemMetric(ui::SM_CXBORDER, 1);
        ui::SetSystemMetric(ui::SM_CYBORDER, 2);
        parent_.CreateEx("", 0, CRect{100, 50, 700, 450}, nullptr, 0);
    }
    void TearDown() override { ui::ResetSystemMetrics(); }
    ui::CWnd& Pane(const CRect& r) {
        panes_.push_back(std::make_unique<ui::CWnd>());
        panes_.back()->CreateEx("", 0, r, &parent_, static_cast<int>(panes_.size()));
        return *panes_.back();
    }
    // The screen point of a point of the parent's client area.
    static CPoint Screen(int x, int y) { return CPoint{x + 100, y + 50}; }

    Parent parent_;
    std::vector<std::unique_ptr<ui::CWnd>> panes_;
    settings::CSplitterBar bar_;
};

TEST_F(SplitterBar, CreationPutsItOnTopWithTheParentsClientAreaAsLimits) {
    ASSERT_TRUE(bar_.Create(0, CRect{0, 100, 600, 104}, &parent_, 7, true));
    EXPECT_TRUE(bar_.IsOnTop());
    EXPECT_EQ(bar_.Minimum(), 0);
    EXPECT_EQ(bar_.Maximum(), 400);
    settings::CSplitterBar standing;
    standing.Create(0, CRect{100, 0, 104, 400}, &parent_, 8, false);
    EXPECT_EQ(standing.Maximum(), 600);
    EXPECT_STREQ(bar_.GetRuntimeClass()->name, "CSplitterBar");
    EXPECT_FALSE(bar_.GetRuntimeClass()->creatable);
    EXPECT_EQ(bar_.NcHitTest(Screen(5, 101)), ui::HTCLIENT);
}

TEST_F(SplitterBar, AHorizontalBarLiesBetweenTwoPanes) {
    ui::CWnd& top = Pane({10, 10, 300, 100});
    ui::CWnd& bottom = Pane({20, 120, 320, 300});
    bar_.Create(0, CRect{}, &parent_, 7, true);
    bar_.SetPanes(&top, &bottom);
    // Centre (100 + 120) / 2 = 110, the sizing frame 6 thick: 107 to 113.
    EXPECT_TRUE(RectIs(bar_.Placement(), {10, 107, 320, 113}));
    EXPECT_TRUE(RectIs(top.Placement(), {10, 10, 300, 108}));
    EXPECT_TRUE(RectIs(bottom.Placement(), {20, 112, 320, 300}));
    EXPECT_EQ(bar_.Minimum(), 10);
    EXPECT_EQ(bar_.Maximum(), 300);
}

TEST_F(SplitterBar, AVerticalBarStandsOnTheFirstPanesRightEdge) {
    ui::CWnd& left = Pane({10, 10, 200, 300});
    ui::CWnd& right = Pane({220, 10, 400, 300});
    bar_.Create(0, CRect{}, &parent_, 7, false);
    bar_.SetPanes(&left, &right);
    // The sizing frame's height metric, 8, half to each side of x = 200 (not of 210).
    EXPECT_TRUE(RectIs(bar_.Placement(), {196, 10, 204, 300}));
    // The vertical border metric 2.
    EXPECT_TRUE(RectIs(left.Placement(), {10, 10, 198, 300}));
    EXPECT_TRUE(RectIs(right.Placement(), {202, 10, 400, 300}));
    EXPECT_EQ(bar_.Minimum(), 10);
    EXPECT_EQ(bar_.Maximum(), 400);
}

TEST_F(SplitterBar, FivePanesOnAHorizontalBar) {
    std::vector<ui::CWnd*> upper;
    upper.reserve(4);
    for (int k = 0; k < 4; ++k)
        upper.push_back(&Pane({10 + 100 * k, 10, 100 + 100 * k, 100}));
    ui::CWnd& lower = Pane({10, 120, 380, 300});
    bar_.Create(0, CRect{}, &parent_, 7, true);
    bar_.SetPanes(upper[0], upper[1], upper[2], upper[3], &lower);
    // From the smaller left edge (10) to the larger right edge of upper 4 and the lower pane
    // (400 against 380).
    EXPECT_TRUE(RectIs(bar_.Placement(), {10, 107, 400, 113}));
    for (ui::CWnd* u : upper)
        EXPECT_EQ(u->Placement().bottom, 108);
    // The lower pane's right edge follows upper 4.
    EXPECT_TRUE(RectIs(lower.Placement(), {10, 112, 400, 300}));
    EXPECT_EQ(bar_.Minimum(), 10);
    EXPECT_EQ(bar_.Maximum(), 300);

    // Upper 4 grows: the bar and the lower pane follow it.
    upper[3]->MoveWindow({310, 10, 450, 108});
    bar_.UpdateBarExtent();
    EXPECT_EQ(bar_.Placement().right, 450);
    EXPECT_EQ(lower.Placement().right, 450);

    // MovePanes leaves the lower pane's right edge.
    lower.MoveWindow({10, 150, 300, 300});
    bar_.MovePanes(upper[0], nullptr, nullptr, nullptr, &lower);
    EXPECT_TRUE(RectIs(lower.Placement(), {10, 112, 300, 300}));
}

TEST_F(SplitterBar, FivePanesOnAVerticalBarMoveNothing) {
    std::vector<ui::CWnd*> panes;
    panes.reserve(5);
    for (int k = 0; k < 5; ++k)
        panes.push_back(&Pane({10 + 50 * k, 10, 50 + 50 * k, 100}));
    bar_.Create(0, CRect{300, 0, 304, 400}, &parent_, 7, false);
    parent_.ClearLog();
    bar_.SetPanes(panes[0], panes[1], panes[2], panes[3], panes[4]);
    EXPECT_TRUE(RectIs(bar_.Placement(), {300, 0, 304, 400}));
    for (ui::CWnd* p : panes)
        EXPECT_TRUE(p->Log().empty());
    bar_.MovePanes(panes[0], panes[1], panes[2], panes[3], panes[4]);
    for (ui::CWnd* p : panes)
        EXPECT_TRUE(p->Log().empty());
    EXPECT_EQ(parent_.Log(), (std::vector<std::string>{"invalidate"})); // repainted only
}

TEST_F(SplitterBar, ADragStopsAtTheMaximumAndTellsTheParentOnce) {
    ui::CWnd& top = Pane({10, 10, 300, 100});
    ui::CWnd& bottom = Pane({10, 120, 300, 300});
    bar_.Create(0, CRect{}, &parent_, 7, true);
    bar_.SetPanes(&top, &bottom);
    parent_.ClearLog();
    bar_.UserLButtonDown(Screen(50, 109));
    EXPECT_TRUE(bar_.IsDragging());
    EXPECT_EQ(ui::CWnd::GetCapture(), &bar_);
    EXPECT_EQ(ui::CWnd::GetCursor(), 133);
    bar_.UserMouseMove(Screen(50, 200), ui::MK_LBUTTON);
    bar_.UserLButtonUp(Screen(50, 350)); // past the bottom of the lower pane, 300
    EXPECT_FALSE(bar_.IsDragging());
    EXPECT_EQ(ui::CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(RectIs(bar_.Placement(), {10, 300, 300, 306}));
    EXPECT_EQ(parent_.moved, 1);
    // The drag rectangles follow the pointer, each clearing the last.
    const std::vector<std::string> drags{
        "drag rectangle 10 109 300 115 clearing 0 0 0 0",
        "drag rectangle 10 200 300 206 clearing 10 109 300 115",
        "drag rectangle 10 350 300 356 clearing 10 200 300 206",
    };
    std::vector<std::string> seen;
    for (const std::string& line : parent_.Log()) {
        if (line.starts_with("drag"))
            seen.push_back(line);
    }
    EXPECT_EQ(seen, drags);
    // The two panes follow the bar by the two-pane rule.
    EXPECT_EQ(top.Placement().bottom, 301);
    EXPECT_EQ(bottom.Placement().top, 305);
}

TEST_F(SplitterBar, EveryCompletedDragSendsTheMessageMovedOrNot) {
    ui::CWnd& left = Pane({10, 10, 200, 300});
    ui::CWnd& right = Pane({220, 10, 400, 300});
    bar_.Create(0, CRect{}, &parent_, 7, false);
    bar_.SetPanes(&left, &right);
    bar_.UserLButtonDown(Screen(196, 50)); // on the bar's left edge
    EXPECT_EQ(ui::CWnd::GetCursor(), 134);
    bar_.UserLButtonUp(Screen(196, 50));
    EXPECT_TRUE(RectIs(bar_.Placement(), {196, 10, 204, 300}));
    EXPECT_EQ(parent_.moved, 1);
    bar_.UserLButtonDown(Screen(200, 50));
    bar_.UserLButtonUp(Screen(5, 50)); // before the minimum, 10
    EXPECT_EQ(bar_.Placement().left, 10);
    EXPECT_EQ(parent_.moved, 2);
    // A release without a press is no drag.
    bar_.UserLButtonUp(Screen(100, 50));
    EXPECT_EQ(parent_.moved, 2);
}

TEST_F(SplitterBar, TheCursorChangesOnlyOverTheBarAndAPressElsewhereIsNoDrag) {
    bar_.Create(0, CRect{0, 100, 600, 106}, &parent_, 7, true);
    bar_.UserMouseMove(Screen(50, 103), 0);
    EXPECT_EQ(ui::CWnd::GetCursor(), 133);
    bar_.UserMouseMove(Screen(50, 140), 0);
    EXPECT_EQ(ui::CWnd::GetCursor(), 0);
    bar_.UserLButtonDown(Screen(50, 140));
    EXPECT_FALSE(bar_.IsDragging());
}

TEST_F(SplitterBar, PaintsARaisedEdgeOnlyWhenNeeded) {
    bar_.Create(0, CRect{0, 100, 600, 106}, &parent_, 7, true);
    bar_.UpdateWindow();
    EXPECT_EQ(bar_.DC().CallCount(), 0);
    bar_.Invalidate();
    bar_.UpdateWindow();
    const auto& ops = bar_.DC().Ops();
    ASSERT_EQ(ops.size(), 4U);
    EXPECT_EQ(ops[0].brush.color, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ops[1].brush.color, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ops[2].brush.color, ui::GetSysColor(ui::COLOR_BTNSHADOW));
    EXPECT_EQ(ops[3].brush.color, ui::GetSysColor(ui::COLOR_BTNSHADOW));
    EXPECT_FALSE(bar_.NeedsPaint());
}

} // namespace

// The cursors are pictures of their own: a double bar with an arrow across it, the sideways one
// the same turned a quarter, both pointing with the middle of the bar.
TEST(SplitterCursors, TheirPicturesPointWithTheMiddleOfTheBar) {
    const ui::CIcon& rows = res::LoadCursor(133);
    const ui::CIcon& columns = res::LoadCursor(134);
    const std::uint32_t black = ui::RGB(0, 0, 0), white = ui::RGB(255, 255, 255);
    struct Case {
        const ui::CIcon* cursor;
        int id;
    };
    for (const Case& c : {Case{&rows, 133}, Case{&columns, 134}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.cursor->id, c.id);
        EXPECT_EQ(c.cursor->image.width, 32);
        EXPECT_EQ(c.cursor->image.height, 32);
        EXPECT_EQ(c.cursor->hotX, 15);
        EXPECT_EQ(c.cursor->hotY, 15);
        EXPECT_EQ(c.cursor->image.GetPixel(15, 15), black) << "the hot spot is ink";
        EXPECT_EQ(c.cursor->image.GetPixel(0, 0), c.cursor->mask) << "a see-through corner";
    }
    // The up-and-down arrow's tips, outlined in white so that they show on a dark drawing.
    EXPECT_EQ(rows.image.GetPixel(15, 4), black);
    EXPECT_EQ(rows.image.GetPixel(15, 3), white);
    EXPECT_EQ(rows.image.GetPixel(15, 27), black);
    EXPECT_EQ(rows.image.GetPixel(4, 15), rows.mask) << "no arrow sideways";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(columns.image.GetPixel(x, y), rows.image.GetPixel(y, x)) << x << "," << y;
    EXPECT_TRUE(res::LoadCursor(135).IsEmpty());
}

// Over the bar the cursor is the bar's picture; the parent's window shows it with its hot spot on
// the pointer, and away from the bar the arrow (no picture) is back.
TEST_F(SplitterBar, TheBarsCursorIsDrawnWhereThePointerIs) {
    bar_.Create(0, CRect{0, 100, 600, 106}, &parent_, 7, true);
    bar_.UserMouseMove(Screen(50, 103), 0);
    EXPECT_EQ(ui::CWnd::GetCursorPicture(), &res::LoadCursor(133));
    ui::CDC window(600, 400);
    parent_.DrawCursorInto(window);
    ASSERT_EQ(window.Log().size(), 1U);
    EXPECT_TRUE(window.Log()[0].starts_with("Bitmap 133 0 0 32 32 35 88 mask")) << window.Log()[0];
    bar_.UserMouseMove(Screen(50, 140), 0);
    EXPECT_EQ(ui::CWnd::GetCursorPicture(), nullptr);
    window.Clear();
    parent_.DrawCursorInto(window);
    EXPECT_TRUE(window.Log().empty());
}
