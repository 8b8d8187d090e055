// A dialog's client area drawn as a whole: its toolbar, controls and grids, for a picture of the
// window.
#include "ui/dialog.h"

#include <algorithm>

namespace ui {

namespace {

// The toolbar band keeps this much room round its buttons; a thin line closes it below.
constexpr int kToolBarMargin = 3;
constexpr int kButtonGap = 1;
// The same value serves as font height and as line height when Caption centres a text vertically,
// so changing it moves both together.
constexpr int kTextHeight = 12;

// The font is built on the first call and then shared, so callers hold a reference and must not
// expect a copy of their own.
const DcFont& DialogFont() {
    static const DcFont font{kTextHeight, 6, 0, "宋体"};
    return font;
}

// Draws a one-pixel edge just inside r, whose right and bottom lie outside it. For {0, 0, 10, 10}
// the first pen goes (0,9), (0,0), (9,0), and the second carries on from there to (9,9) and (0,9).
// Light then dark looks raised, dark then light sunken.
void Frame(CDC& dc, const CRect& r, std::uint32_t topLeft, std::uint32_t bottomRight) {
    dc.SelectPen(DcPen{PS_SOLID, 1, topLeft});
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectPen(DcPen{PS_SOLID, 1, bottomRight});
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left, r.bottom - 1);
}

// A text in the dialog's font, from the left or centred in the rectangle.
void Caption(CDC& dc, const CRect& r, std::string_view text, bool centred) {
    if (text.empty())
        return;
    dc.SelectFont(DialogFont());
    dc.SetTextColor(RGB(0, 0, 0));
    // The font has to be selected before the text is measured. A text 40 wide centred in a
    // rectangle 100 wide with left 10 starts at 10 + 30 = 40; one wider than the rectangle starts
    // left of it.
    const int width = dc.GetTextExtent(text);
    const int x = centred ? r.left + (r.Width() - width) / 2 : r.left + 2;
    dc.TextOut(x, r.top + (r.Height() - kTextHeight) / 2, text);
}

// Whether a control of that kind stands over the grids (the editing controls placed on cells).
bool OverGrids(ControlKind kind) {
    switch (kind) {
    case ControlKind::EDIT:
    case ControlKind::DROPLIST:
    case ControlKind::BUTTON:
    case ControlKind::CHECKBOX:
    case ControlKind::RADIO:
    case ControlKind::LISTVIEW:
        return true;
    default:
        return false;
    }
}

// A picture, when given, replaces the standard look altogether; with null the control is drawn by
// its kind.
void PaintControl(CDC& dc, const CControl& c, const CDC* picture) {
    const CRect& r = c.rect;
    const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t shadow = GetSysColor(COLOR_BTNSHADOW);
    const std::uint32_t white = RGB(255, 255, 255);
    if (picture != nullptr) {
        dc.DrawPicture(r.left, r.top, *picture);
        return;
    }
    switch (c.Kind()) {
    case ControlKind::STATIC:
        Caption(dc, r, c.GetWindowText(), false);
        break;
    case ControlKind::GROUPBOX:
        // The frame starts half a text height down, 6 pixels, so that its top line runs through
        // the middle of the caption.
        Frame(dc, CRect{r.left, r.top + kTextHeight / 2, r.right, r.bottom}, shadow, shadow);
        Caption(dc, CRect{r.left + 6, r.top, r.right, r.top + kTextHeight}, c.GetWindowText(),
                false);
        break;
    case ControlKind::PICTURE:
        Frame(dc, r, shadow, white);
        break;
    case ControlKind::EDIT:
    case ControlKind::DROPLIST:
    case ControlKind::COMBO:
    case ControlKind::LISTVIEW:
        dc.FillSolidRect(r.left, r.top, r.right, r.bottom, white);
        Frame(dc, r, shadow, white);
        // A list view passes an empty text, on which Caption returns at once, so only its white
        // box and edge appear.
        Caption(dc, r, c.Kind() == ControlKind::LISTVIEW ? std::string() : c.ShownValue(), false);
        break;
    default: // buttons: an icon in the middle, else the caption
        dc.FillSolidRect(r.left, r.top, r.right, r.bottom, face);
        Frame(dc, r, white, shadow);
        // The hot spot is added to the corner of the centred image. An image 16 wide with hotX 8,
        // in a button 24 wide at left 100, is drawn at 100 + 4 + 8 = 112.
        if (const CIcon* icon = c.Icon(); icon != nullptr && !icon->IsEmpty())
            icon->Draw(dc, r.left + (r.Width() - icon->image.width) / 2 + icon->hotX,
                       r.top + (r.Height() - icon->image.height) / 2 + icon->hotY);
        else
            Caption(dc, r, c.GetWindowText(), true);
        break;
    }
}

} // namespace

// The button size is a minimum: the layout methods below take the larger of it and the image size.
void CDialog::SetToolBarImages(const CImageList& images, int buttonWidth, int buttonHeight) {
    toolbarImages_ = images;
    buttonWidth_ = buttonWidth;
    buttonHeight_ = buttonHeight;
}

// Without buttons the band has no height. Otherwise buttons 22 high with images 16 high give 22 +
// 2 * 3 + 2 = 30, the last two rows being the closing line.
CRect CDialog::ToolBarRect() const {
    if (toolbar_.empty())
        return CRect{0, 0, clientWidth_, 0};
    const int height = std::max(buttonHeight_, toolbarImages_.Height());
    return CRect{0, 0, clientWidth_, height + 2 * kToolBarMargin + 2};
}

// The place follows from the id's index in the toolbar: with buttons 24 wide, the third starts at
// 3 + 1 + 2 * 25 = 54. A repeated id yields its first place, and an unknown one leaves rect
// untouched.
bool CDialog::GetToolBarButtonRect(int id, CRect& rect) const {
    const auto it = std::find(toolbar_.begin(), toolbar_.end(), id);
    if (it == toolbar_.end())
        return false;
    const int i = static_cast<int>(it - toolbar_.begin());
    const int w = std::max(buttonWidth_, toolbarImages_.Width());
    const int h = std::max(buttonHeight_, toolbarImages_.Height());
    rect.left = kToolBarMargin + 1 + i * (w + kButtonGap);
    rect.top = kToolBarMargin;
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return true;
}

// Later steps cover earlier ones, so the order matters: background, toolbar, controls below the
// grids, grids, then the controls that stand on them.
void CDialog::PaintWindow(CDC& dc) const {
    dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), GetSysColor(COLOR_BTNFACE));
    if (!toolbar_.empty()) {
        const CRect band = ToolBarRect();
        // In a frame two rows high the upper row takes the shadow colour and the lower one white,
        // which gives an engraved line.
        Frame(dc, CRect{band.left, band.bottom - 2, band.right, band.bottom},
              GetSysColor(COLOR_BTNSHADOW), RGB(255, 255, 255));
        for (std::size_t i = 0; i < toolbar_.size(); ++i) {
            CRect button;
            GetToolBarButtonRect(toolbar_[i], button);
            // Each button shows its image in the middle, inside a raised edge.
            toolbarImages_.Draw(dc, static_cast<int>(i),
                                button.left + (button.Width() - toolbarImages_.Width()) / 2,
                                button.top + (button.Height() - toolbarImages_.Height()) / 2);
            Frame(dc, button, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
        }
    }
    const auto paintControls = [&](bool over) {
        for (const CControl& c : controls_) {
            if (!c.IsWindowVisible() || c.rect.Width() <= 0 || c.rect.Height() <= 0 ||
                OverGrids(c.Kind()) != over)
                continue;
            const CDC* own = FindControlDC(c.Id());
            // A control's own picture counts only when it has a width; otherwise the control falls
            // back to the standard look.
            PaintControl(dc, c, own != nullptr && own->Width() > 0 ? own : nullptr);
        }
    };
    paintControls(false);
    for (const CGridCtrl* grid : grids_) {
        const CRect& r = grid->WindowRect();
        if (!grid->HasWindow() || r.Width() <= 0 || r.Height() <= 0)
            continue;
        // The grid paints into a picture of its own size, and only the copy below moves it to its
        // place in the window.
        CDC picture(r.Width(), r.Height());
        grid->Paint(picture);
        dc.DrawPicture(r.left, r.top, picture);
    }
    paintControls(true);
}

} // namespace ui
