// The splitter bar: placement between its panes, the layout rules, painting, the resize cursor
// and the drag.
#include "settings/splitterbar.h"

#include "resources/bitmaps.h"
#include "resources/dialogs.h"

#include <algorithm>

namespace settings {

namespace {

// Keeps a draggable bar between two panes, or between four upper panes and one lower pane, and
// resizes the panes to meet it. Create fixes the direction; SetPanes then stores the panes, places
// the bar and records the travel limits min_ and max_. A press starts a drag that shows only an
// outline; the release moves the bar, lays out the panes by the rule in layout_ and then tells the
// parent. PaneRect and InParent bring positions into the parent's client coordinates, in which the
// placing and the limits are worked out.
int Border() {
    return ui::GetSystemMetrics(ui::SM_CXBORDER);
}

} // namespace

const RuntimeClass& CSplitterBar::ClassInfo() {
    static constexpr RuntimeClass kInfo{"CSplitterBar", false};
    return kInfo;
}

bool CSplitterBar::Create(unsigned style, const ui::CRect& rect, ui::CWnd* parent, int id,
                          bool horizontal) {
    // Stored before the window is created, because OnCreate reads it to choose the axis of the
    // limits.
    horizontal_ = horizontal;
    return CreateEx("", style, rect, parent, id);
}

int CSplitterBar::OnCreate() {
    start_ = GetWindowRect();
    BringToTop();
    // Until SetPanes takes limits from the panes, the bar may travel over the parent's whole
    // client area.
    if (const ui::CWnd* parent = GetParent()) {
        const ui::CRect c = parent->GetClientRect();
        min_ = horizontal_ ? c.top : c.left;
        max_ = horizontal_ ? c.bottom : c.right;
    }
    return 0;
}

// The pane must not be null; callers that allow empty slots test for that first. Without a parent
// the screen rectangle is returned unchanged.
ui::CRect CSplitterBar::PaneRect(const ui::CWnd* pane) const {
    const ui::CWnd* parent = GetParent();
    return parent != nullptr ? parent->ScreenToClient(pane->GetWindowRect())
                             : pane->GetWindowRect();
}

ui::CPoint CSplitterBar::InParent(ui::CPoint client) const {
    const ui::CPoint screen = ClientToScreen(client);
    const ui::CWnd* parent = GetParent();
    return parent != nullptr ? parent->ScreenToClient(screen) : screen;
}

void CSplitterBar::SetPanes(ui::CWnd* first, ui::CWnd* second) {
    first_ = first;
    second_ = second;
    layout_ = Layout::TWO;
    // Both panes must exist here, although LayOutTwo itself accepts missing ones.
    const ui::CRect a = PaneRect(first);
    const ui::CRect b = PaneRect(second);
    ui::CRect bar;
    if (horizontal_) {
        const int thickness = ui::GetSystemMetrics(ui::SM_CXFRAME);
        const int centre = (a.bottom + b.top) / 2;
        // The bar is centred on the gap and spans the wider of the two panes. With a.bottom 100,
        // b.top 110 and thickness 4, the centre is 105 and the bar runs from 103 to 107.
        bar = {std::min(a.left, b.left), centre - thickness / 2, std::max(a.right, b.right),
               centre + thickness / 2};
        min_ = a.top;
        max_ = b.bottom;
    } else {
        // On the first pane's right edge, not between the panes.
        const int thickness = ui::GetSystemMetrics(ui::SM_CYFRAME);
        bar = {a.right - thickness / 2, a.top, a.right + thickness / 2, a.bottom};
        min_ = a.left;
        max_ = b.right;
    }
    MoveWindow(bar, true);
    LayOutTwo();
}

void CSplitterBar::SetPanes(ui::CWnd* upper1, ui::CWnd* upper2, ui::CWnd* upper3, ui::CWnd* upper4,
                            ui::CWnd* lower) {
    upper_ = {upper1, upper2, upper3, upper4};
    first_ = upper1;
    second_ = lower;
    layout_ = Layout::FIVE;
    // A vertical bar only remembers the five panes; its place and limits stay as they were. For a
    // horizontal one upper1, upper4 and lower must not be null, while upper2 and upper3 may be.
    if (!horizontal_)
        return;
    const ui::CRect u1 = PaneRect(upper1);
    const ui::CRect u4 = PaneRect(upper4);
    const ui::CRect lo = PaneRect(lower);
    const int thickness = ui::GetSystemMetrics(ui::SM_CXFRAME);
    const int centre = (u1.bottom + lo.top) / 2;
    MoveWindow({std::min(u1.left, lo.left), centre - thickness / 2, std::max(u4.right, lo.right),
                centre + thickness / 2},
               true);
    LayOutFive();
    min_ = u1.top;
    max_ = lo.bottom;
}

void CSplitterBar::LayOutTwo() {
    if (first_ != nullptr && second_ != nullptr) {
        const ui::CRect bar = Placement();
        ui::CRect a = PaneRect(first_);
        ui::CRect b = PaneRect(second_);
        if (horizontal_) {
            // Each pane reaches one border width under the bar, so that their edges overlap. A bar
            // from 103 to 107 with a border of 1 puts the upper pane's bottom at 104 and the lower
            // pane's top at 106.
            a.bottom = bar.top + Border();
            b.top = bar.bottom - Border();
        } else {
            const int border = ui::GetSystemMetrics(ui::SM_CYBORDER);
            a.right = bar.left + border;
            b.left = bar.right - border;
        }
        first_->MoveWindow(a, true);
        second_->MoveWindow(b, true);
    }
    if (ui::CWnd* parent = GetParent())
        parent->Invalidate();
}

void CSplitterBar::LayOutFive() {
    // The fourth upper pane is required because its right edge also sets the lower pane's right
    // edge.
    if (horizontal_ && second_ != nullptr && upper_[3] != nullptr) {
        const ui::CRect bar = Placement();
        for (ui::CWnd* pane : upper_) {
            if (pane == nullptr)
                continue;
            ui::CRect r = PaneRect(pane);
            r.bottom = bar.top + Border();
            pane->MoveWindow(r, true);
        }
        ui::CRect lo = PaneRect(second_);
        lo.top = bar.bottom - Border();
        lo.right = PaneRect(upper_[3]).right;
        second_->MoveWindow(lo, true);
    }
    if (ui::CWnd* parent = GetParent())
        parent->Invalidate();
}

void CSplitterBar::MovePanes(ui::CWnd* upper1, ui::CWnd* upper2, ui::CWnd* upper3, ui::CWnd* upper4,
                             ui::CWnd* lower) {
    // Works on the panes passed in and stores none of them, so the limits and the remembered panes
    // do not change. Null panes are skipped, and unlike in LayOutFive the lower pane keeps its
    // right edge.
    if (horizontal_) {
        const ui::CRect bar = Placement();
        for (ui::CWnd* pane : {upper1, upper2, upper3, upper4}) {
            if (pane == nullptr)
                continue;
            ui::CRect r = PaneRect(pane);
            r.bottom = bar.top + Border();
            pane->MoveWindow(r, true);
        }
        if (lower != nullptr) {
            ui::CRect lo = PaneRect(lower);
            lo.top = bar.bottom - Border();
            lower->MoveWindow(lo, true);
        }
    }
    if (ui::CWnd* parent = GetParent())
        parent->Invalidate();
}

void CSplitterBar::UpdateBarExtent() {
    if (!horizontal_ || upper_[0] == nullptr || upper_[3] == nullptr || second_ == nullptr)
        return;
    ui::CRect bar = Placement();
    // Only the right edge follows the panes; the bar's left, top and bottom stay.
    bar.right = std::max(PaneRect(upper_[3]).right, PaneRect(second_).right);
    MoveWindow(bar, true);
    LayOutFive();
    // LayOutFive moves only the edges next to the bar and the lower pane's right edge, so these
    // outer edges are still the true limits.
    min_ = PaneRect(upper_[0]).top;
    max_ = PaneRect(second_).bottom;
}

// A raised edge: highlight along the top and left, shadow along the bottom and right.
void CSplitterBar::OnPaint() {
    if (!NeedsPaint())
        return;
    ui::CDC& dc = DC();
    const ui::CRect c = GetClientRect();
    const std::uint32_t light = ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
    const std::uint32_t shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW);
    // The strips are one pixel wide and stop short of each other, leaving the top right and bottom
    // left corner pixels and the inside unpainted here.
    dc.FillSolidRect(c.left, c.top, c.right - 1, c.top + 1, light);
    dc.FillSolidRect(c.left, c.top, c.left + 1, c.bottom - 1, light);
    dc.FillSolidRect(c.left + 1, c.bottom - 1, c.right, c.bottom, shadow);
    dc.FillSolidRect(c.right - 1, c.top + 1, c.right, c.bottom, shadow);
    ValidateRect();
}

int CSplitterBar::OnNcHitTest(ui::CPoint /*screen*/) {
    // Reporting the whole bar as client area makes mouse presses arrive as client messages, which
    // the drag handlers need.
    return ui::HTCLIENT;
}

bool CSplitterBar::OnSetCursor() {
    // Both the rectangle and the message position are in screen coordinates. Returning true ends
    // the cursor handling, so no default cursor replaces this one.
    if (!ui::PtInRect(GetWindowRect(), GetMessagePos()))
        return false;
    SetCursor(&res::LoadCursor(horizontal_ ? res::kSplitRowCursor : res::kSplitColumnCursor));
    return true;
}

// The drag rectangle: the bar's size, its leading edge at the pointer, the rest from where the
// bar stood when the drag began.
void CSplitterBar::DrawDrag(ui::CPoint inParent) {
    ui::CWnd* parent = GetParent();
    const ui::CRect from = parent != nullptr ? parent->ScreenToClient(start_) : start_;
    drag_ = from;
    if (horizontal_) {
        // Only the axis of travel follows the pointer: a bar 4 high with the pointer at y 150
        // gives 150 to 154. The limits are not applied to the outline, only on release.
        drag_.top = inParent.y;
        drag_.bottom = inParent.y + from.Height();
    } else {
        drag_.left = inParent.x;
        drag_.right = inParent.x + from.Width();
    }
    if (parent != nullptr)
        parent->DrawDragRect(drag_, lastDrag_);
    lastDrag_ = drag_;
}

void CSplitterBar::OnLButtonDown(unsigned /*keys*/, ui::CPoint client) {
    if (!ui::PtInRect(GetClientRect(), client))
        return;
    // Capture keeps the moves and the release coming to the bar when the pointer leaves it.
    SetCapture();
    dragging_ = true;
    start_ = GetWindowRect();
    // Emptied so that the first outline has no earlier one from a previous drag to replace.
    lastDrag_ = {};
    DrawDrag(InParent(client));
}

void CSplitterBar::OnMouseMove(unsigned keys, ui::CPoint client) {
    if ((keys & ui::MK_LBUTTON) != 0 && dragging_)
        DrawDrag(InParent(client));
}

void CSplitterBar::OnLButtonUp(unsigned /*keys*/, ui::CPoint client) {
    if (!dragging_)
        return;
    const ui::CPoint at = InParent(client);
    DrawDrag(at);
    ui::CRect bar = Placement();
    if (horizontal_) {
        // The inner std::max keeps the upper bound from falling below the lower, which std::clamp
        // does not allow. With limits 50 and 400, a release at 30 puts the bar's top at 50.
        const int y = std::clamp(at.y, min_, std::max(min_, max_));
        bar = {bar.left, y, bar.right, y + bar.Height()};
    } else {
        const int x = std::clamp(at.x, min_, std::max(min_, max_));
        bar = {x, bar.top, x + bar.Width(), bar.bottom};
    }
    // The bar moves before the layout, because both layout methods take the pane edges from its
    // placement.
    MoveWindow(bar, true);
    UpdateWindow();
    ReleaseCapture();
    dragging_ = false;
    // A bar set up with two panes keeps them beside it; the five-pane rule would reach panes it
    // never had.
    if (layout_ == Layout::TWO)
        LayOutTwo();
    else
        LayOutFive();
    // Sent last, so that the parent finds the bar and the panes already in their new places.
    if (ui::CWnd* parent = GetParent())
        parent->SendMessage(kSplitterMovedMessage, 0, 0);
}

} // namespace settings
