// The device context stand-in: drawing calls logged as they come and replayed through cairo
// when the picture is saved.
#include "ui/dc.h"

#include "cadhost/export.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace ui {

namespace {

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string Hex(std::uint32_t c) {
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
    if (rop == R2_NOT) {
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        SetColour(cr, colour);
    }
}

void SetPen(cairo_t* cr, const DcPen& pen) {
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
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
}

// The ellipse of a box as a cairo path (counter-clockwise on the screen when `ccw`).
void EllipsePath(cairo_t* cr, const int* v, double from, double to, bool whole) {
    const double cx = (v[0] + v[2]) / 2.0, cy = (v[1] + v[3]) / 2.0;
    const double rx = std::abs(v[2] - v[0]) / 2.0, ry = std::abs(v[3] - v[1]) / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    if (whole)
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    else
        cairo_arc_negative(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

void Render(cairo_t* cr, const CDC::Op& op) {
    const int* v = op.v;
    switch (op.kind) {
    case CDC::Op::FILL:
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        SetColour(cr, op.brush.color);
        cairo_rectangle(cr, v[0], v[1], v[2] - v[0], v[3] - v[1]);
        cairo_fill(cr);
        break;
    case CDC::Op::LINE:
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        cairo_move_to(cr, v[0] + 0.5, v[1] + 0.5);
        cairo_line_to(cr, v[2] + 0.5, v[3] + 0.5);
        cairo_stroke(cr);
        break;
    case CDC::Op::ELLIPSE:
        EllipsePath(cr, v, 0, 0, true);
        if (!op.brush.hollow) {
            SetRop(cr, op.rop, op.brush.color);
            cairo_fill_preserve(cr);
        }
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        cairo_stroke(cr);
        break;
    case CDC::Op::ARC: {
        // Screen y grows downward: the counter-clockwise arc runs through falling cairo angles.
        const double cx = (v[0] + v[2]) / 2.0, cy = (v[1] + v[3]) / 2.0;
        const double from = std::atan2(v[5] - cy, v[4] - cx);
        const double to = std::atan2(v[7] - cy, v[6] - cx);
        EllipsePath(cr, v, from, to, false);
        SetRop(cr, op.rop, op.pen.color);
        SetPen(cr, op.pen);
        cairo_stroke(cr);
        break;
    }
    case CDC::Op::TEXT: {
        if (op.font.height <= 0)
            break;
        SetRop(cr, op.rop, op.textColor);
        cairo_set_font_face(cr, cadhost::CjkFontFace());
        const double h = op.font.height;
        const double w = op.font.width > 0 ? 2.0 * op.font.width : h;
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, w, h);
        cairo_set_font_matrix(cr, &m);
        cairo_save(cr);
        cairo_translate(cr, v[0], v[1]);
        cairo_rotate(cr, -op.font.escapement / 10.0 * std::numbers::pi / 180.0);
        cairo_move_to(cr, 0, 0.85 * h);
        cairo_show_text(cr, rt::GbkToUtf8(op.text).c_str());
        cairo_restore(cr);
        break;
    }
    }
}

CDC::Op MakeOp(CDC::Op::Kind kind, std::initializer_list<int> values) {
    CDC::Op op;
    op.kind = kind;
    std::copy(values.begin(), values.end(), op.v);
    return op;
}

} // namespace

void CDC::Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    Clear();
}

void CDC::Clear() {
    ops_.clear();
    log_.clear();
}

void CDC::Record(Op op, std::string line) {
    op.pen = pen_;
    op.brush = brush_;
    op.font = font_;
    op.textColor = textColor_;
    op.rop = rop_;
    ops_.push_back(std::move(op));
    log_.push_back(std::move(line));
}

int CDC::SetROP2(int mode) {
    const int old = rop_;
    if (mode != rop_)
        log_.push_back(rt::StrCat("SetROP2 ", mode));
    rop_ = mode;
    return old;
}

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
    brush_ = DcBrush{false, color};
    Record(std::move(op),
           rt::StrCat("FillSolidRect ", left, " ", top, " ", right, " ", bottom, " ", Hex(color)));
    brush_ = keep;
}

void CDC::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void CDC::LineTo(int x, int y) {
    Record(MakeOp(Op::LINE, {x_, y_, x, y}),
           rt::StrCat("Line ", x_, " ", y_, " ", x, " ", y, " ", Hex(pen_.color)));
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
    Record(std::move(op), rt::StrCat("Text ", x, " ", y, " ", Hex(textColor_), " \"", text, "\""));
}

bool CDC::SavePng(const std::string& path, std::string& error) const {
    if (width_ <= 0 || height_ <= 0) {
        error = "the window has no client area";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(surface);
    // A window that was never painted shows the system's dialog grey.
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    for (const Op& op : ops_)
        Render(cr, op);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = cadhost::WriteImagePng(cairo_image_surface_get_data(surface), width_, height_,
                                           cairo_image_surface_get_stride(surface), path, error);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace ui
