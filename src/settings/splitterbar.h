// The splitter bar: a thin child window the user drags to share a dialog's room between panes,
// either two panes (beside or above each other) or four upper panes side by side above one
// lower pane. The parent hears of every completed drag with message 2024.
#pragma once

#include "ui/window.h"

#include <array>

namespace settings {

// Sent to the parent after every drag, both parameters 0.
inline constexpr unsigned kSplitterMovedMessage = 2024;

// The class's run-time information: known by name, not creatable by name.
struct RuntimeClass {
    const char* name;
    bool creatable;
};

class CSplitterBar final : public ui::CWnd {
public:
    CSplitterBar() = default;
    static const RuntimeClass& ClassInfo();
    const RuntimeClass* GetRuntimeClass() const { return &ClassInfo(); }

    // horizontal: the bar lies across and moves up and down; else it stands and moves sideways.
    bool Create(unsigned style, const ui::CRect& rect, ui::CWnd* parent, int id, bool horizontal);
    // Two panes: the bar is placed between them and they are laid out beside it.
    void SetPanes(ui::CWnd* first, ui::CWnd* second);
    // Four upper panes (left to right) and the lower pane; horizontal bars only (a vertical bar
    // stores them and moves nothing).
    void SetPanes(ui::CWnd* upper1, ui::CWnd* upper2, ui::CWnd* upper3, ui::CWnd* upper4,
                  ui::CWnd* lower);
    void MovePanes(ui::CWnd* upper1, ui::CWnd* upper2, ui::CWnd* upper3, ui::CWnd* upper4,
                   ui::CWnd* lower);
    // The bar follows the right edge of upper 4 and the lower pane.
    void UpdateBarExtent();

    bool IsHorizontal() const { return horizontal_; }
    bool IsDragging() const { return dragging_; }
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }

protected:
    int OnCreate() override;
    void OnPaint() override;
    int OnNcHitTest(ui::CPoint screen) override;
    bool OnSetCursor() override;
    void OnLButtonDown(unsigned keys, ui::CPoint client) override;
    void OnMouseMove(unsigned keys, ui::CPoint client) override;
    void OnLButtonUp(unsigned keys, ui::CPoint client) override;

private:
    enum class Layout { NONE, TWO, FIVE };
    // A pane's window rectangle in the parent's client coordinates.
    ui::CRect PaneRect(const ui::CWnd* pane) const;
    // The pointer of a message in the parent's client coordinates.
    ui::CPoint InParent(ui::CPoint client) const;
    void LayOutTwo();
    void LayOutFive();
    void DrawDrag(ui::CPoint inParent);

    bool horizontal_ = false;
    bool dragging_ = false;
    Layout layout_ = Layout::NONE;
    ui::CRect start_;    // screen
    ui::CRect lastDrag_; // parent client
    ui::CRect drag_;
    ui::CWnd* first_ = nullptr;
    ui::CWnd* second_ = nullptr;
    std::array<ui::CWnd*, 4> upper_{};
    int min_ = 0, max_ = 0;
};

} // namespace settings
