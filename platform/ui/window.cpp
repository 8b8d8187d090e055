// Child windows of the window stand-in: rectangles, metrics, mouse messages, capture, cursor.
#include "ui/window.h"

#include "rt/strcat.h"

#include <map>

namespace ui {

namespace {

// Models child windows whose rectangles are stored relative to their parent and turned into screen
// positions on demand. Capture, cursor and last pointer position are kept once for all windows,
// not per window. The User methods play the mouse: each records the screen position first, then
// calls the handlers of the window it was called on, in client coordinates. Repainting is only
// flagged by a move or Invalidate and happens when UpdateWindow calls OnPaint.
std::map<int, int>& Metrics() {
    static std::map<int, int> metrics;
    return metrics;
}

CWnd* g_capture = nullptr;
// Not owned: GetCursor and DrawCursorInto read through this pointer, so the icon must outlive its
// time as cursor.
const CIcon* g_cursor = nullptr;
CPoint g_messagePos;

std::string RectText(const CRect& r) {
    return rt::StrCat(r.left, ' ', r.top, ' ', r.right, ' ', r.bottom);
}

} // namespace

// A value stored by SetSystemMetric wins over the defaults below, even a stored 0.
int GetSystemMetrics(int index) {
    const auto it = Metrics().find(index);
    if (it != Metrics().end())
        return it->second;
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    default:
        return 0;
    }
}

void SetSystemMetric(int index, int value) {
    Metrics()[index] = value;
}

void ResetSystemMetrics() {
    Metrics().clear();
}

std::uint32_t GetSysColor(int index) {
    switch (index) {
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_BTNSHADOW:
        return RGB(128, 128, 128);
    default:
        return RGB(240, 240, 240);
    }
}

// Without this, GetCapture would hand out a pointer to a destroyed window.
CWnd::~CWnd() {
    if (g_capture == this)
        g_capture = nullptr;
}

bool CWnd::CreateEx(std::string_view /*title*/, unsigned style, const CRect& rect, CWnd* parent,
                    int id) {
    if (created_)
        return false;
    // Set before OnCreate runs, so a second call is refused even when OnCreate reported failure.
    created_ = true;
    parent_ = parent;
    style_ = style;
    id_ = id;
    rect_ = rect;
    dc_.Resize(rect.Width(), rect.Height());
    return OnCreate() == 0;
}

CRect CWnd::GetWindowRect() const {
    if (parent_ == nullptr)
        return rect_;
    // Recurses through ClientToScreen up to the window without a parent: a child at left 10 in a
    // top window at left 100 gets 110.
    const CPoint origin = parent_->ClientToScreen(CPoint{0, 0});
    return {rect_.left + origin.x, rect_.top + origin.y, rect_.right + origin.x,
            rect_.bottom + origin.y};
}

CPoint CWnd::ClientToScreen(CPoint p) const {
    const CRect w = GetWindowRect();
    return {p.x + w.left, p.y + w.top};
}

CPoint CWnd::ScreenToClient(CPoint p) const {
    const CRect w = GetWindowRect();
    return {p.x - w.left, p.y - w.top};
}

CRect CWnd::ScreenToClient(const CRect& r) const {
    const CPoint a = ScreenToClient(CPoint{r.left, r.top});
    const CPoint b = ScreenToClient(CPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(const CRect& r, bool repaint) {
    rect_ = r;
    // A move that keeps the size leaves the drawing surface alone.
    if (dc_.Width() != r.Width() || dc_.Height() != r.Height())
        dc_.Resize(r.Width(), r.Height());
    Note(rt::StrCat("move ", RectText(r), repaint ? " repaint" : ""));
    if (repaint)
        needsPaint_ = true;
}

void CWnd::Invalidate() {
    needsPaint_ = true;
    Note("invalidate");
}

void CWnd::UpdateWindow() {
    if (needsPaint_)
        OnPaint();
}

void CWnd::SetCapture() {
    g_capture = this;
}

void CWnd::ReleaseCapture() {
    g_capture = nullptr;
}

CWnd* CWnd::GetCapture() {
    return g_capture;
}

void CWnd::SetCursor(const CIcon* cursor) {
    g_cursor = cursor;
}

int CWnd::GetCursor() {
    return g_cursor != nullptr ? g_cursor->id : 0;
}

const CIcon* CWnd::GetCursorPicture() {
    return g_cursor;
}

void CWnd::DrawCursorInto(CDC& dc) const {
    const CPoint p = ScreenToClient(g_messagePos);
    // Right and bottom edges are exclusive: on a surface 100 wide, x 99 draws and x 100 does not.
    if (g_cursor == nullptr || p.x < 0 || p.y < 0 || p.x >= dc.Width() || p.y >= dc.Height())
        return;
    g_cursor->Draw(dc, p.x, p.y);
}

CPoint CWnd::GetMessagePos() {
    return g_messagePos;
}

void CWnd::SetMessagePos(CPoint screen) {
    g_messagePos = screen;
}

std::intptr_t CWnd::SendMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    return OnMessage(message, wParam, lParam);
}

std::intptr_t CWnd::OnMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    Note(rt::StrCat("message ", message, ' ', wParam, ' ', lParam));
    return 0;
}

void CWnd::DrawDragRect(const CRect& rect, const CRect& last) {
    Note(rt::StrCat("drag rectangle ", RectText(rect), " clearing ", RectText(last)));
}

void CWnd::UserMouseMove(CPoint screen, unsigned keys) {
    // Must precede OnSetCursor, so that an override can read the new position through
    // GetMessagePos. Capture is not consulted here; the caller picks the receiving window.
    SetMessagePos(screen);
    // The system asks the window under the pointer (or the capturing one) for its cursor.
    if (!OnSetCursor())
        SetCursor(nullptr);
    OnMouseMove(keys, ScreenToClient(screen));
}

void CWnd::UserLButtonDown(CPoint screen) {
    SetMessagePos(screen);
    if (!OnSetCursor())
        SetCursor(nullptr);
    OnLButtonDown(MK_LBUTTON, ScreenToClient(screen));
}

void CWnd::UserLButtonUp(CPoint screen) {
    SetMessagePos(screen);
    // Key flags are 0 because the left button is no longer down; the cursor stays as it was.
    OnLButtonUp(0, ScreenToClient(screen));
}

} // namespace ui
