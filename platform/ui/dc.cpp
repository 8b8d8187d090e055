// The device context stand-in: drawing calls logged as they come and replayed through cairo
// when the picture is saved.
#include "ui/dc.h"

#include "ui/bitmap.h"

#include "cadhost/export.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <numbers>

namespace ui {

namespace {

// The bit that marks a pixel of an image op as left out (colours use the low 24 bits).
constexpr std::uint32_t kLeftOut = 0xFF000000U;

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string Hex(std::uint32_t c) {
    // Red is the lowest byte and comes out first, so 0x00112233 gives "#332211".
    static const char* digits = "0123456789ABCDEF";
    const unsigned parts[3] = {c & 0xFFU, (c >> 8) & 0xFFU, (c >> 16) & 0xFFU};
    std::string s = "#";
    for (unsigned p : parts) {
        s += digits[p >> 4];
        s += digits[p & 0xFU];
    }
    return s;
}

void SetColour(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, (c & 0xFFU) / 255.0, ((c >> 8) & 0xFFU) / 255.0,
                         ((c >> 16) & 0xFFU) / 255.0);
}

// The raster operation: copy, or the inverse of what is there (drawn as a difference with white).
void SetRop(cairo_t* cr, int rop, std::uint32_t colour) {
    // The difference with white is 1 minus what is there, so the pen's own colour plays no part
    // and drawing the same shape twice restores the picture.
    if (rop == R2_NOT) {
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        SetColour(cr, colour);
    }
}

void SetPen(cairo_t* cr, const DcPen& pen) {
    // A pen of width 0 still draws a line one pixel wide.
    const double w = pen.width < 1 ? 1.0 : pen.width;
    cairo_set_line_width(cr, w);
    static const double dash[] = {6, 2};
    static const double dot[] = {1, 2};
    static const double dashDot[] = {6, 2, 1, 2};
    switch (pen.style) {
    case PS_DASH:
        cairo_set_dash(cr, dash, 2, 0);
        break;
    case PS_DOT:
        cairo_set_dash(cr, dot, 2, 0);
        break;
    case PS_DASHDOT:
        cairo_set_dash(cr, dashDot, 4, 0);
        break;
    default:
        // The dash pattern stays set in the cairo context, so a solid pen has to clear what an
        // earlier op left.
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
}

// The ellipse of a box as a cairo path (counter-clockwise on the screen when `ccw`).
void EllipsePath(cairo_t* cr, const int* v, double from, double to, bool whole) {
    // Centre and half sizes are taken with abs, so the corners of the box may come in either
    // order.
    const double cx = (v[0] + v[2]) / 2.0, cy = (v[1] + v[3]) / 2.0;
    const double rx = std::abs(v[2] - v[0]) / 2.0, ry = std::abs(v[3] - v[1]) / 2.0;
    // A box without width or height adds no path. Scaling by 0 would put the cairo context into
    // its error state and stop the drawing after it.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would join the arc to a current point left over from earlier,
    // such as the one after a text.
    cairo_new_sub_path(cr);
    if (whole)
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    else
        cairo_arc_negative(cr, 0, 0, 1, from, to);
    // The path survives the restore while the scaling does not, so the caller's stroke keeps an
    // even pen width all around.
    cairo_restore(cr);
}

// Declared ahead because the calls are recursive: a picture op holds a whole CDC, whose ops come
// back through here.
void Render(cairo_t* cr, const CDC::Op& op);

// The font of a text: the CJK face, `width` the average (half-width) character's width.
void SetFont(cairo_t* cr, const DcFont& font) {
    cairo_set_font_face(cr, cadhost::CjkFontFace());
    const double h = font.height;
    // The font matrix takes the width of a full-width character, twice the average one: height 16
    // and width 6 give 12 by 16. Without a width the characters are as wide as they are high.
    const double w = font.width > 0 ? 2.0 * font.width : h;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, w, h);
    cairo_set_font_matrix(cr, &m);
}

// A window's picture: the dialog grey of a window never painted, then its drawing calls.
void RenderPicture(cairo_t* cr, const CDC& dc) {
    // The operator is set anew because an op drawn earlier on the same context, such as an R2_NOT
    // line, may have left another one.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_rectangle(cr, 0, 0, dc.Width(), dc.Height());
    cairo_fill(cr);
    for (const CDC::Op& op : dc.Ops())
        Render(cr, op);
}

// The pixels of a bitmap part as a cairo image, the left-out ones transparent.
void RenderImage(cairo_t* cr, const CDC::Op& op) {
    const int w = op.v[2], h = op.v[3];
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed the pixels of a row, so the row is found on the
        // byte pointer before the cast.
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c =
                op.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)];
            // Swaps red and blue for cairo's ARGB order and makes the pixel opaque: 0x00112233
            // becomes 0xFF332211.
            row[x] = (c & kLeftOut) != 0
                         ? 0U
                         : 0xFF000000U | (c & 0xFFU) << 16 | (c & 0xFF00U) | (c >> 16 & 0xFFU);
        }
    }
    // Cairo has to be told that the pixels were written directly, or it may draw from stale data.
    cairo_surface_mark_dirty(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, image, op.v[0], op.v[1]);
    cairo_paint(cr);
    // This gives up only the reference held here; the context keeps its own as long as the image
    // is its source.
    cairo_surface_destroy(image);
}

void RenderOp(cairo_t* cr, const CDC::Op& op);

// The save and restore confine a clip to its op. Inside a picture op, cairo intersects it with the
// clip already set, so a nested drawing cannot leave the picture's box.
void Render(cairo_t* cr, const CDC::Op& op) {
    if (!op.clipped) {
        RenderOp(cr, op);
        return;
    }
    cairo_save(cr);
    // The clip is stored as edges and cairo wants a width and height. IntersectClipRect keeps
    // right and bottom from falling below left and top, so neither is negative.
    cairo_rectangle(cr, op.clip[0], op.clip[1], op.clip[2] - op.clip[0], op.clip[3] - op.clip[1]);
    cairo_clip(cr);
    RenderOp(cr, op);
    cairo_restore(cr);
}

void RenderOp(cairo_t* cr, const CDC::Op& op) {
    const int* v = op.v;
    switch (op.kind) {
    case CDC::Op::IMAGE:
        RenderImage(cr, op);
        break;
    case CDC::Op::PICTURE:
        cairo_save(cr);
        // The picture's ops count from its own corner, so the origin moves there first, and the
        // clip cuts off whatever reaches past its size.
        cairo_translate(cr, v[0], v[1]);
        cairo_rectangle(cr, 0, 0, op.picture->Width(), op.picture->Height());
        cairo_clip(cr);
        RenderPicture(cr, *op.picture);
        cairo_restore(cr);
        break;
    case CDC::Op::FILL:
        // A fill replaces what is there whatever raster operation is selected. Right and bottom
        // are exclusive: 0 to 10 covers ten pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        SetColour(cr, op.brush.color);
        cairo_rectangle(cr, v[0], v[1], v[2] - v[0], v[3] - v[1]);
        cairo_fill(cr);
        break;
    case CDC::Op::LINE:
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        // The half pixel moves the line onto pixel centres: a line of width 1 at y = 3 covers just
        // row 3, where it would otherwise be smeared over rows 2 and 3.
        cairo_move_to(cr, v[0] + 0.5, v[1] + 0.5);
        cairo_line_to(cr, v[2] + 0.5, v[3] + 0.5);
        cairo_stroke(cr);
        break;
    case CDC::Op::ELLIPSE:
        EllipsePath(cr, v, 0, 0, true);
        if (!op.brush.hollow) {
            SetRop(cr, op.rop, op.brush.color);
            // The path is preserved for the outline, which is stroked over the fill.
            cairo_fill_preserve(cr);
        }
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        cairo_stroke(cr);
        break;
    case CDC::Op::ARC: {
        // Screen y grows downward: the counter-clockwise arc runs through falling cairo angles.
        const double cx = (v[0] + v[2]) / 2.0, cy = (v[1] + v[3]) / 2.0;
        // Only the direction of the two points from the centre counts, not their distance. In the
        // box 0 0 10 10, the points (10, 5) and (5, 0) give 0 and -90 degrees, the upper right
        // quarter.
        const double from = std::atan2(v[5] - cy, v[4] - cx);
        const double to = std::atan2(v[7] - cy, v[6] - cx);
        EllipsePath(cr, v, from, to, false);
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        cairo_stroke(cr);
        break;
    }
    case CDC::Op::TEXT: {
        // A font without a positive height draws nothing, in line with GetTextExtent, which gives
        // 0 for it.
        if (op.font.height <= 0)
            break;
        SetRop(cr, op.rop, op.textColor);
        SetFont(cr, op.font);
        const double h = op.font.height;
        cairo_save(cr);
        cairo_translate(cr, v[0], v[1]);
        // The escapement is in tenths of a degree counter-clockwise, while cairo's angles turn
        // clockwise on a screen with y downward, hence the sign: 900 makes the text run upward.
        cairo_rotate(cr, -op.font.escapement / 10.0 * std::numbers::pi / 180.0);
        // The position of the op is the top of the text but cairo draws from the baseline, taken
        // at 0.85 of the height: 17 pixels down for a height of 20. Being set after the rotation,
        // the offset turns with the text.
        cairo_move_to(cr, 0, 0.85 * h);
        cairo_show_text(cr, rt::GbkToUtf8(op.text).c_str());
        cairo_restore(cr);
        break;
    }
    }
}

// The values must fit into op.v; Arc passes the longest list here, eight numbers.
CDC::Op MakeOp(CDC::Op::Kind kind, std::initializer_list<int> values) {
    CDC::Op op;
    op.kind = kind;
    std::copy(values.begin(), values.end(), op.v);
    return op;
}

} // namespace

// A new size drops what was recorded, even if it equals the old one. The selected pen, brush, font
// and colours stay.
void CDC::Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    Clear();
}

void CDC::Clear() {
    ops_.clear();
    log_.clear();
    clipped_ = false;
}

// Copies the drawing state into the op, so a pen, brush or clip selected later does not change a
// call already recorded. The log also takes lines from state changes, so its entries do not match
// the ops one to one.
void CDC::Record(Op op, std::string line) {
    op.pen = pen_;
    op.brush = brush_;
    op.font = font_;
    op.textColor = textColor_;
    op.rop = rop_;
    op.clipped = clipped_;
    std::copy(std::begin(clip_), std::end(clip_), std::begin(op.clip));
    ops_.push_back(std::move(op));
    log_.push_back(std::move(line));
}

int CDC::SetROP2(int mode) {
    const int old = rop_;
    // Only a change is logged, whereas SelectPen, SelectBrush and SelectFont log each call.
    if (mode != rop_)
        log_.push_back(rt::StrCat("SetROP2 ", mode));
    rop_ = mode;
    return old;
}

// The old pen is returned by value, so the caller can select it again when done.
DcPen CDC::SelectPen(const DcPen& pen) {
    const DcPen old = pen_;
    pen_ = pen;
    log_.push_back(rt::StrCat("Pen ", pen.style, " ", pen.width, " ", Hex(pen.color)));
    return old;
}

DcBrush CDC::SelectBrush(const DcBrush& brush) {
    const DcBrush old = brush_;
    brush_ = brush;
    log_.push_back(brush.hollow ? std::string("Brush hollow")
                                : rt::StrCat("Brush ", Hex(brush.color)));
    return old;
}

DcFont CDC::SelectFont(const DcFont& font) {
    DcFont old = font_;
    font_ = font;
    log_.push_back(
        rt::StrCat("Font ", font.height, " ", font.width, " ", font.escapement, " ", font.face));
    return old;
}

// Leaves no log line of its own; TextOut writes the colour into its line.
std::uint32_t CDC::SetTextColor(std::uint32_t color) {
    const std::uint32_t old = textColor_;
    textColor_ = color;
    return old;
}

int CDC::SetBkMode(int mode) {
    const int old = bkMode_;
    bkMode_ = mode;
    return old;
}

int CDC::SetMapMode(int mode) {
    const int old = mapMode_;
    mapMode_ = mode;
    return old;
}

void CDC::FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) {
    Op op = MakeOp(Op::FILL, {left, top, right, bottom});
    const DcBrush keep = brush_;
    // Record takes the brush from the context, so the colour is put there for the one call and the
    // caller's brush comes back after it.
    brush_ = DcBrush{false, color};
    Record(std::move(op),
           rt::StrCat("FillSolidRect ", left, " ", top, " ", right, " ", bottom, " ", Hex(color)));
    brush_ = keep;
}

// Records nothing; the point only serves as the start of the next LineTo.
void CDC::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void CDC::LineTo(int x, int y) {
    Record(MakeOp(Op::LINE, {x_, y_, x, y}),
           rt::StrCat("Line ", x_, " ", y_, " ", x, " ", y, " ", Hex(pen_.color)));
    // The end becomes the next start: MoveTo(1, 1), LineTo(5, 1), LineTo(5, 9) draws two joined
    // lines.
    x_ = x;
    y_ = y;
}

void CDC::Ellipse(int left, int top, int right, int bottom) {
    Record(MakeOp(Op::ELLIPSE, {left, top, right, bottom}),
           rt::StrCat("Ellipse ", left, " ", top, " ", right, " ", bottom, " ", Hex(pen_.color),
                      " ", brush_.hollow ? std::string("hollow") : Hex(brush_.color)));
}

void CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    Record(MakeOp(Op::ARC, {left, top, right, bottom, x1, y1, x2, y2}),
           rt::StrCat("Arc ", left, " ", top, " ", right, " ", bottom, " ", x1, " ", y1, " ", x2,
                      " ", y2, " ", Hex(pen_.color)));
}

void CDC::TextOut(int x, int y, std::string_view text) {
    Op op = MakeOp(Op::TEXT, {x, y});
    op.text = text;
    // The line is built from the parameter and not from op.text, because the op is moved from in
    // the same call.
    Record(std::move(op), rt::StrCat("Text ", x, " ", y, " ", Hex(textColor_), " \"", text, "\""));
}

// A clip can only shrink until SelectClipRgn lifts it: 0 0 100 100 followed by 50 50 200 80 leaves
// 50 50 100 80.
void CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    if (clipped_) {
        left = std::max(left, clip_[0]);
        top = std::max(top, clip_[1]);
        right = std::min(right, clip_[2]);
        bottom = std::min(bottom, clip_[3]);
    }
    clipped_ = true;
    clip_[0] = left;
    clip_[1] = top;
    // Rectangles that do not meet give an empty clip and not a reversed one: 0 to 10 with 20 to 30
    // becomes 20 to 20. It still counts as a clip, so nothing drawn under it shows.
    clip_[2] = std::max(left, right);
    clip_[3] = std::max(top, bottom);
    log_.push_back(rt::StrCat("Clip ", clip_[0], " ", clip_[1], " ", clip_[2], " ", clip_[3]));
}

void CDC::SelectClipRgn() {
    if (clipped_)
        log_.push_back("Clip none");
    clipped_ = false;
}

int CDC::GetTextExtent(std::string_view text) const {
    if (font_.height <= 0 || text.empty())
        return 0;
    // Cairo measures only through a context, so one is made on a surface of a single pixel. The
    // font is set by the same SetFont as in drawing, which keeps measured and drawn widths alike.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    SetFont(cr, font_);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, rt::GbkToUtf8(text).c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Rounded up, so a box of this width holds the whole advance. The escapement does not enter
    // into it.
    return static_cast<int>(std::ceil(extents.x_advance));
}

void CDC::DrawBitmap(int x, int y, const CBitmap& source, int sx, int sy, int w, int h, bool masked,
                     std::uint32_t mask) {
    // The part is cut to what the source has: 16 columns from column 24 of a bitmap 32 wide become
    // 8. A negative start is not shifted but gives an empty image.
    w = std::clamp(w, 0, std::max(source.width - sx, 0));
    h = std::clamp(h, 0, std::max(source.height - sy, 0));
    if (sx < 0 || sy < 0)
        w = h = 0;
    Op op = MakeOp(Op::IMAGE, {x, y, w, h});
    op.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // The pixels are copied into the op, so the source may change afterwards. Cutting them
            // to 24 bits keeps a colour from being taken for kLeftOut.
            const std::uint32_t c = source.GetPixel(sx + col, sy + row) & 0xFFFFFFU;
            op.pixels.push_back(masked && c == (mask & 0xFFFFFFU) ? kLeftOut : c);
        }
    }
    Record(std::move(op),
           rt::StrCat("Bitmap ", source.id, " ", sx, " ", sy, " ", w, " ", h, " ", x, " ", y,
                      masked ? rt::StrCat(" mask ", Hex(mask)) : std::string()));
}

void CDC::DrawPicture(int x, int y, const CDC& picture) {
    Op op = MakeOp(Op::PICTURE, {x, y, picture.Width(), picture.Height()});
    // The op owns a copy as the picture stands now, so later calls on the original do not show up
    // here.
    op.picture = std::make_shared<const CDC>(picture);
    Record(std::move(op), rt::StrCat("Picture ", x, " ", y, " ", picture.Width(), " ",
                                     picture.Height(), " (", picture.CallCount(), " calls)"));
}

bool CDC::SavePng(const std::string& path, std::string& error) const {
    if (width_ <= 0 || height_ <= 0) {
        error = "the window has no client area";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(surface);
    RenderPicture(cr, *this);
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const bool ok = cadhost::WriteImagePng(cairo_image_surface_get_data(surface), width_, height_,
                                           cairo_image_surface_get_stride(surface), path, error);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace ui
