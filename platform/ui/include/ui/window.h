// Child windows: rectangles in the parent's client coordinates and on the screen, system
// metrics and colours, the mouse messages a test sends as the user would, mouse capture, the
// cursor, repainting and messages to the parent. Each window keeps a log a test can read.
#pragma once

#include "ui/bitmap.h"
#include "ui/dc.h"
#include "ui/grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct CPoint {
    int x = 0, y = 0;
};

inline bool PtInRect(const CRect& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// System metrics and colours the windows use; tests may give the metrics other values.
enum SystemMetric : int {
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};
int GetSystemMetrics(int index);
void SetSystemMetric(int index, int value);
// The standard values: borders 1, sizing frames 4.
void ResetSystemMetrics();

// Hit-test answer of a window's client area.
inline constexpr int HTCLIENT = 1;
// Mouse-message key state: the left button is down.
inline constexpr unsigned MK_LBUTTON = 0x1U;

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A window at rect (in the parent's client coordinates; on the screen for a window without
    // a parent). Answers false when the window exists already.
    bool CreateEx(std::string_view title, unsigned style, const CRect& rect, CWnd* parent, int id);
    bool HasWindow() const { return created_; }
    CWnd* GetParent() const { return parent_; }
    int GetDlgCtrlID() const { return id_; }
    unsigned Style() const { return style_; }

    // The rectangle on the screen; the client rectangle (origin 0, 0); conversions.
    CRect GetWindowRect() const;
    CRect GetClientRect() const { return {0, 0, rect_.Width(), rect_.Height()}; }
    CPoint ClientToScreen(CPoint p) const;
    CPoint ScreenToClient(CPoint p) const;
    CRect ScreenToClient(const CRect& r) const;
    // The place in the parent's client coordinates.
    const CRect& Placement() const { return rect_; }

    // Moves the window (parent client coordinates); with repaint it is painted again.
    void MoveWindow(const CRect& r, bool repaint = true);
    // Puts the window above its siblings without moving or sizing it.
    void BringToTop() { onTop_ = true; }
    bool IsOnTop() const { return onTop_; }
    // The whole client area needs painting; ValidateRect clears that.
    void Invalidate();
    void ValidateRect() { needsPaint_ = false; }
    bool NeedsPaint() const { return needsPaint_; }
    // Paints now when part of the window needs it.
    void UpdateWindow();
    CDC& DC() { return dc_; }

    // Mouse capture (one window at a time) and the cursor shown: a cursor resource (which
    // outlives the windows), or null for the system's arrow. GetCursor answers its resource id
    // (0 for the arrow).
    void SetCapture();
    static void ReleaseCapture();
    static CWnd* GetCapture();
    static void SetCursor(const CIcon* cursor);
    static int GetCursor();
    static const CIcon* GetCursorPicture();
    // The window's picture with the cursor drawn where the last message's pointer was, when it
    // lies inside the window: its hot spot on that pixel.
    void DrawCursorInto(CDC& dc) const;
    // The screen position of the message being handled.
    static CPoint GetMessagePos();

    // Sends a message to this window: OnMessage answers it.
    std::intptr_t SendMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam);
    // The parent's framework drawing of a drag rectangle (a halftone frame): the new one drawn,
    // the last one cleared.
    void DrawDragRect(const CRect& rect, const CRect& last);

    // ---- The user's mouse at a screen point: sets the message position and runs the handler
    // with the point in this window's client coordinates. The cursor message comes first, as the
    // system sends it before each mouse message.
    void UserMouseMove(CPoint screen, unsigned keys);
    void UserLButtonDown(CPoint screen);
    void UserLButtonUp(CPoint screen);

    // The hit-test message at a screen point.
    int NcHitTest(CPoint screen) { return OnNcHitTest(screen); }

    // Moves, repaints, messages received and drag rectangles, one line each.
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

protected:
    // ---- Message handlers; the defaults do what the framework's default handling does here.
    virtual int OnCreate() { return 0; }
    virtual void OnPaint() { ValidateRect(); }
    virtual int OnNcHitTest(CPoint /*screen*/) { return HTCLIENT; }
    // True when the handler set the cursor.
    virtual bool OnSetCursor() { return false; }
    virtual void OnLButtonDown(unsigned /*keys*/, CPoint /*client*/) {}
    virtual void OnMouseMove(unsigned /*keys*/, CPoint /*client*/) {}
    virtual void OnLButtonUp(unsigned /*keys*/, CPoint /*client*/) {}
    virtual std::intptr_t OnMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam);
    void Note(std::string line) { log_.push_back(std::move(line)); }

private:
    void SetMessagePos(CPoint screen);

    bool created_ = false;
    CWnd* parent_ = nullptr;
    int id_ = 0;
    unsigned style_ = 0;
    CRect rect_;
    bool onTop_ = false;
    bool needsPaint_ = false;
    CDC dc_;
    std::vector<std::string> log_;
};

} // namespace ui
