// The headless host's drawing operations: every call becomes one entity of the drawing target
// (the current drawing, the temporary graphics or a preview), stamped with the current pen.
#include "cadhost/geometry.h"
#include "cadhost/headless.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace cadhost {

// ---- Adding entities

CDrawing* CHeadlessHost::Target() {
    if (drawTarget_ > 0 && drawTarget_ <= static_cast<int>(previews_.size())) {
        return &previews_[static_cast<std::size_t>(drawTarget_ - 1)].list;
    }
    if (recording_ == 0 || xor_ != 0)
        return &temp_;
    return Current();
}

CHeadlessHost::Added CHeadlessHost::Add(EntityKind kind, std::size_t nValues, int i0, int i1) {
    CDrawing* d = Target();
    if (d == nullptr)
        return {};
    if (attrDrawing_ != d || attrVersion_ != stateVersion_) {
        EntityAttr a = pen_;
        a.ucs = ucsActive_ ? d->InternUcs(ucs_) : 0;
        a.recorded = recording_ != 0 ? 1 : 0;
        a.xorDrawn = xor_ != 0 ? 1 : 0;
        attrIndex_ = d->InternAttr(a);
        attrDrawing_ = d;
        attrVersion_ = stateVersion_;
    }
    const CDrawing::NewEntity ne = d->AddEntity(kind, attrIndex_, nValues, i0, i1);
    return {d, ne.index, ne.values};
}

void CHeadlessHost::Finish(const Added& a, const char* text, std::size_t nText) {
    if (a.drawing == nullptr)
        return;
    if (text != nullptr && nText > 0)
        a.drawing->SetText(a.index, text, nText);
    if (a.drawing == &temp_ && xor_ != 0)
        temp_.CancelXorPair(a.index);
}

void CHeadlessHost::AddText(EntityKind kind, int n, const char* text, int textLen, float x, float y,
                            float width, float height, int hAlign, int vAlign, float angleDeg) {
    const int bytes = text == nullptr ? 0 : Clamp(n, textLen);
    const Added a = Add(kind, 5, hAlign, vAlign);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x;
    a.values[1] = y;
    a.values[2] = width;
    a.values[3] = height;
    a.values[4] = angleDeg;
    Finish(a, text, static_cast<std::size_t>(bytes));
}

void CHeadlessHost::AddPoints(EntityKind kind, int n, const float* x, const float* y, int i0,
                              int i1, std::size_t extra) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const auto count = static_cast<std::size_t>(n);
    const Added a = Add(kind, 2 * count + extra, i0, i1);
    if (a.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        a.values[2 * i] = x[i];
        a.values[2 * i + 1] = y[i];
    }
    Finish(a);
}

// ==== Lines, curves and areas

namespace {

// Host layer 0 is drawn in the background colour: a rectangle drawn there exactly over a live
// rectangle of another host layer paints it out, and neither stays in the drawing (the block
// layout's way of moving a block). Over nothing it is an ordinary rectangle. Only rectangles
// are looked for, so the ordinary entities of host layer 0 cost no search.
void PaintOut(CDrawing& d, std::uint32_t index) {
    const Entity& n = d.At(index);
    const EntityAttr& pen = d.Attr(n);
    const std::span<const float> v = d.Values(n);
    for (std::size_t i = index; i-- > 0;) {
        const Entity& e = d.At(i);
        if (e.IsErased() || e.kind != EntityKind::RECT || e.i0 != n.i0)
            continue;
        const EntityAttr& a = d.Attr(e);
        if (a.hostLayer == pen.hostLayer || a.ucs != pen.ucs || a.recorded == 0)
            continue;
        const std::span<const float> w = d.Values(e);
        if (std::equal(v.begin(), v.end(), w.begin(), w.end())) {
            d.Erase(i);
            d.Erase(index);
            return;
        }
    }
}

} // namespace

void CHeadlessHost::DrawLine(const float& x1, const float& y1, const float& x2, const float& y2) {
    const Added a = Add(EntityKind::LINE, 4);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x1;
    a.values[1] = y1;
    a.values[2] = x2;
    a.values[3] = y2;
    Finish(a);
}

void CHeadlessHost::DrawPolyline(const int& n, const float* x, const float* y) {
    AddPoints(EntityKind::POLYLINE, n, x, y, 0);
}

void CHeadlessHost::DrawRect(const float& x1, const float& y1, const float& x2, const float& y2,
                             const int& mode) {
    const Added a = Add(EntityKind::RECT, 4, mode);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x1;
    a.values[1] = y1;
    a.values[2] = x2;
    a.values[3] = y2;
    Finish(a);
    if (a.drawing == Current() && pen_.hostLayer == kEraseHostLayer)
        PaintOut(*a.drawing, a.index);
}

void CHeadlessHost::DrawArc(const float& cx, const float& cy, const float& r, const float& startDeg,
                            const float& endDeg) {
    const Added a = Add(EntityKind::ARC, 5);
    if (a.drawing == nullptr)
        return;
    a.values[0] = cx;
    a.values[1] = cy;
    a.values[2] = r;
    a.values[3] = startDeg;
    a.values[4] = endDeg;
    Finish(a);
}

void CHeadlessHost::DrawCircle(const float& cx, const float& cy, const float& r) {
    const Added a = Add(EntityKind::CIRCLE, 3);
    if (a.drawing == nullptr)
        return;
    a.values[0] = cx;
    a.values[1] = cy;
    a.values[2] = r;
    Finish(a);
}

void CHeadlessHost::DrawFilledCircle(const float& cx, const float& cy, const float& r,
                                     const int& fill) {
    const Added a = Add(EntityKind::FILLED_CIRCLE, 3, fill);
    if (a.drawing == nullptr)
        return;
    a.values[0] = cx;
    a.values[1] = cy;
    a.values[2] = r;
    Finish(a);
}

// The arc from (x1, y1) through (x3, y3) to (x2, y2); three points on a line give the segment.
void CHeadlessHost::DrawDiagonalMark(const float& x1, const float& y1, const float& x2,
                                     const float& y2, const float& x3, const float& y3) {
    const double ax = x1, ay = y1, bx = x3, by = y3, cx = x2, cy = y2;
    const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by),
                                   std::fabs(cx), std::fabs(cy), 1.0});
    if (std::fabs(d) < 1e-9 * scale * scale) {
        DrawLine(x1, y1, x2, y2);
        return;
    }
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double r = std::hypot(ax - ux, ay - uy);
    double s = std::atan2(ay - uy, ax - ux) / kDeg;
    double e = std::atan2(cy - uy, cx - ux) / kDeg;
    double m = std::atan2(by - uy, bx - ux) / kDeg;
    auto norm = [](double v, double from) {
        while (v < from)
            v += 360.0;
        while (v >= from + 360.0)
            v -= 360.0;
        return v;
    };
    // Counter-clockwise from s to e must pass the middle point; otherwise the arc runs the
    // other way round, from e to s.
    e = norm(e, s);
    m = norm(m, s);
    if (m > e)
        std::swap(s, e);
    e = norm(e, s);
    const float fx = static_cast<float>(ux), fy = static_cast<float>(uy);
    DrawArc(fx, fy, static_cast<float>(r), static_cast<float>(s), static_cast<float>(e));
}

void CHeadlessHost::DrawPolygon(const int& n, const float* x, const float* y, const int& mode) {
    AddPoints(EntityKind::POLYGON, n, x, y, mode);
}

void CHeadlessHost::DrawOutline2D(const int& n, const float* x, const float* y, const float* arcs,
                                  const int& flag) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    // One point stands for a circle: its centre, and its diameter as the second x value.
    if (n == 1) {
        DrawCircle(x[0], y[0], 0.5F * x[1]);
        return;
    }
    const auto count = static_cast<std::size_t>(n);
    const Added a = Add(EntityKind::OUTLINE, 3 * count, flag);
    if (a.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        a.values[3 * i] = x[i];
        a.values[3 * i + 1] = y[i];
        a.values[3 * i + 2] = arcs != nullptr ? arcs[i] : 0.0F;
    }
    Finish(a);
}

void CHeadlessHost::OrientPolygon(const int& n, float* x, float* y, float* value, const int& flag) {
    CHostHelpers::OrientPolygon(n, x, y, value, flag);
    DrawOutline2D(n, x, y, value, 1);
}

// Answers the direction (degrees, within (-90, 90]) of the outline edge nearest to the label
// point, so that the label runs along it. It draws nothing: the footing plan draws the outline's
// sides itself.
void CHeadlessHost::DrawCapOutline(const int& n, const float* x, const float* y, const float& px,
                                   const float& py, float& angle) {
    if (n <= 1 || x == nullptr || y == nullptr)
        return;
    double best = HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double dx = x[j] - x[i], dy = y[j] - y[i];
        const double l2 = dx * dx + dy * dy;
        if (l2 <= 0.0)
            continue;
        const double t = std::clamp(((px - x[i]) * dx + (py - y[i]) * dy) / l2, 0.0, 1.0);
        const double d = std::hypot(px - (x[i] + t * dx), py - (y[i] + t * dy));
        if (d < best) {
            best = d;
            double a = std::atan2(dy, dx) / kDeg;
            if (a > 90.0)
                a -= 180.0;
            if (a <= -90.0)
                a += 180.0;
            angle = static_cast<float>(a);
        }
    }
}

void CHeadlessHost::DrawHatchRect(const float& x1, const float& y1, const float& x2,
                                  const float& y2, const int& pattern) {
    const Added a = Add(EntityKind::HATCH_RECT, 4, pattern);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x1;
    a.values[1] = y1;
    a.values[2] = x2;
    a.values[3] = y2;
    Finish(a);
}

// ==== Texts

void CHeadlessHost::DrawText(const int& n, const char* text, int textLen, const float& x,
                             const float& y, const float& width, const float& height,
                             const int& hAlign, const int& vAlign, const float& angleDeg) {
    AddText(EntityKind::TEXT, n, text, textLen, x, y, width, height, hAlign, vAlign, angleDeg);
}

void CHeadlessHost::DrawChineseText(const int& n, const char* text, int textLen, const float& x,
                                    const float& y, const float& width, const float& height,
                                    const int& hAlign, const int& vAlign, const float& angleDeg) {
    AddText(EntityKind::CHINESE_TEXT, n, text, textLen, x, y, width, height, hAlign, vAlign,
            angleDeg);
}

// The user places a text frame: the next point of the input gives its alignment point.
void CHeadlessHost::PlaceTextBlock(float& x, float& y, const float& /*length*/,
                                   const float& /*height*/, const float& /*angleRad*/,
                                   const int& /*hAlign*/, const int& /*vAlign*/, int& status) {
    const InputEvent e = TakePoint(status, "PlaceTextBlock", false);
    if (e.kind == InputKind::POINT || e.kind == InputKind::PICK) {
        x = e.values[0];
        y = e.values[1];
        status = e.status;
        return;
    }
    status = 1;
}

// A square frame of the given size centred on the point, drawn with its own pen: a selection
// mark. A second mark at the same place removes the first, whatever the XOR mode.
void CHeadlessHost::DrawFramedText(const int& layer, const int& lineType, const int& width,
                                   const int& colour, const int& tag, const float& x,
                                   const float& y, const float& size) {
    const EntityAttr saved = pen_;
    pen_.layer = layer;
    pen_.lineType = lineType;
    pen_.width = width;
    pen_.colour = colour;
    pen_.tag = tag;
    StateChanged();
    const Added a = Add(EntityKind::FRAMED_TEXT, 5);
    if (a.drawing != nullptr) {
        const float h = 0.5F * size;
        a.values[0] = x - h;
        a.values[1] = y - h;
        a.values[2] = x + h;
        a.values[3] = y + h;
        a.values[4] = size;
        Finish(a);
        if (a.drawing != &temp_ || xor_ == 0)
            a.drawing->CancelXorPair(a.index);
    }
    pen_ = saved;
    StateChanged();
}

} // namespace cadhost
