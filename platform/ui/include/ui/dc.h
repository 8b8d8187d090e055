// A window's device context: the drawing calls a dialog makes into one of its controls, kept as
// a log a test can read and rendered to a PNG picture of the control's client area.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// System colours: the dialog face, button shadows and highlights.
enum SystemColour : int { COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_BTNHIGHLIGHT = 20 };
std::uint32_t GetSysColor(int index);

struct CBitmap;

// Colours are 0x00BBGGRR, red in the low byte.
constexpr std::uint32_t RGB(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFFU) | (g & 0xFFU) << 8 | (b & 0xFFU) << 16;
}

// Raster operations, pen styles, background and mapping modes of the drawing calls.
inline constexpr int R2_NOT = 6;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int TRANSPARENT = 1;
inline constexpr int MM_TEXT = 1;

struct DcPen {
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t color = 0;
};

struct DcBrush {
    bool hollow = false;
    std::uint32_t color = 0xFFFFFFU;
};

struct DcFont {
    int height = 0;     // pixels
    int width = 0;      // average character width, pixels
    int escapement = 0; // tenths of a degree, counter-clockwise
    std::string face;
};

class CDC {
public:
    CDC(int width = 0, int height = 0) { Resize(width, height); }

    // A new client size clears the picture (the window is drawn again after a size change).
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Each call answers what it replaces, as the system's do.
    int SetROP2(int mode);
    DcPen SelectPen(const DcPen& pen);
    DcBrush SelectBrush(const DcBrush& brush);
    DcFont SelectFont(const DcFont& font);
    std::uint32_t SetTextColor(std::uint32_t color);
    int SetBkMode(int mode);
    int SetMapMode(int mode);

    void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Ellipse(int left, int top, int right, int bottom);
    // The counter-clockwise arc of the ellipse in the box from the ray through (x1, y1) to the
    // ray through (x2, y2).
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    // A GBK text whose top-left corner is (x, y), in the selected font and text colour.
    void TextOut(int x, int y, std::string_view text);
    // The w x h part of a bitmap from (sx, sy) to (x, y), cut to the bitmap; with `masked`, its
    // pixels of the mask colour are left out.
    void DrawBitmap(int x, int y, const CBitmap& source, int sx, int sy, int w, int h, bool masked,
                    std::uint32_t mask);
    // The following calls draw only inside the rectangle (and any clip rectangle before it);
    // SelectClipRgn() draws everywhere again.
    void IntersectClipRect(int left, int top, int right, int bottom);
    void SelectClipRgn();
    // The width in pixels of a GBK text in the selected font.
    int GetTextExtent(std::string_view text) const;
    // Another window's picture with its top-left corner at (x, y), clipped to its size.
    void DrawPicture(int x, int y, const CDC& picture);

    // One line per call, GBK: "LineTo 110 40", "Ellipse 8 8 12 12", ...
    const std::vector<std::string>& Log() const { return log_; }
    int CallCount() const { return static_cast<int>(ops_.size()); }
    void Clear();

    // Writes the client area as an RGB PNG (temporary file renamed into place); false with a
    // message on failure.
    bool SavePng(const std::string& path, std::string& error) const;

    // What a drawing call did, with the state it was drawn in; rendered in order.
    struct Op {
        enum Kind { FILL, LINE, ELLIPSE, ARC, TEXT, IMAGE, PICTURE } kind = LINE;
        int v[8] = {};
        std::string text;
        // IMAGE: v[2] x v[3] colours, 0xFF000000 on a pixel left out; PICTURE: the window drawn.
        std::vector<std::uint32_t> pixels;
        std::shared_ptr<const CDC> picture;
        bool clipped = false;
        int clip[4] = {}; // left, top, right, bottom
        DcPen pen;
        DcBrush brush;
        DcFont font;
        std::uint32_t textColor = 0;
        int rop = R2_COPYPEN;
    };
    const std::vector<Op>& Ops() const { return ops_; }

private:
    void Record(Op op, std::string line);

    int width_ = 0, height_ = 0;
    int rop_ = R2_COPYPEN, bkMode_ = 2, mapMode_ = MM_TEXT;
    int x_ = 0, y_ = 0;
    DcPen pen_;
    DcBrush brush_;
    DcFont font_;
    std::uint32_t textColor_ = 0;
    bool clipped_ = false;
    int clip_[4] = {};
    std::vector<Op> ops_;
    std::vector<std::string> log_;
};

} // namespace ui
