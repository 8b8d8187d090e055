// The headless host's drawing operations: every call becomes one entity of the drawing target
// (the current drawing, the temporary graphics or a preview), stamped with the current pen.
#include "cadhost/headless.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;

int Clamp(int n, int textLen) {
    return std::clamp(n, 0, std::max(textLen, 0));
}

} // namespace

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
    double s = std::atan2(ay - uy, ax - ux) / DEG;
    double e = std::atan2(cy - uy, cx - ux) / DEG;
    double m = std::atan2(by - uy, bx - ux) / DEG;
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

// Draws the footing's outline and answers the direction (degrees, within (-90, 90]) of the
// outline edge nearest to the label point, so that the label runs along it.
void CHeadlessHost::DrawCapOutline(const int& n, const float* x, const float* y, const float& px,
                                   const float& py, float& angle) {
    if (n <= 1 || x == nullptr || y == nullptr)
        return;
    AddPoints(EntityKind::POLYGON, n, x, y, 2);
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
            double a = std::atan2(dy, dx) / DEG;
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

// A square frame of the given size centred on the point, drawn with its own pen.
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
    }
    pen_ = saved;
    StateChanged();
}

// ==== Dimension entities, marks and symbols

void CHeadlessHost::DrawSymbol(const int& symbolId, const int& mode, const float& baseX,
                               const float& baseY, const float& baseZ, const float* placement) {
    const Added a = Add(EntityKind::SYMBOL, 12, symbolId, mode);
    if (a.drawing == nullptr)
        return;
    a.values[0] = baseX;
    a.values[1] = baseY;
    a.values[2] = baseZ;
    static constexpr float IDENTITY[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    const float* p = placement != nullptr ? placement : IDENTITY;
    std::copy(p, p + 9, a.values + 3);
    Finish(a);
}

void CHeadlessHost::LoadSymbolFile(int& n, const char* /*name*/, int /*nameLen*/, char* path,
                                   int pathLen) {
    n = 0;
    if (path == nullptr || pathLen <= 0)
        return;
    const int len = std::min(static_cast<int>(symbolFolder_.size()), pathLen);
    std::fill(path, path + pathLen, ' ');
    std::copy(symbolFolder_.begin(), symbolFolder_.begin() + len, path);
    n = len;
}

void CHeadlessHost::MirrorDrawing(const int& /*value*/) {}

void CHeadlessHost::GetSymbolExtent(const int& symbolId, float& x1, float& y1, float& z1, float& x2,
                                    float& y2, float& z2) {
    x1 = y1 = z1 = x2 = y2 = z2 = 0.0F;
    const CDrawing* sym = Symbol(symbolId);
    if (sym == nullptr)
        return;
    const Extents e = DrawingExtents(*sym, Symbols());
    if (e.empty)
        return;
    x1 = static_cast<float>(e.x1);
    y1 = static_cast<float>(e.y1);
    x2 = static_cast<float>(e.x2);
    y2 = static_cast<float>(e.y2);
}

void CHeadlessHost::EndTransform() {}

void CHeadlessHost::InsertSymbolFile(const char* path, int pathLen, const int& symbolId,
                                     float* extent, int& status) {
    status = 1;
    if (!reader_ || path == nullptr || pathLen <= 0)
        return;
    std::string name(path, static_cast<std::size_t>(pathLen));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    CDrawing loaded(symbolId);
    std::string error;
    if (!reader_(name, loaded, error)) {
        Note(rt::StrCat("InsertSymbolFile: ", error));
        return;
    }
    DefineSymbol(symbolId) = std::move(loaded);
    status = 0;
    if (extent != nullptr) {
        float e[6];
        GetSymbolExtent(symbolId, e[0], e[1], e[2], e[3], e[4], e[5]);
        std::copy(e, e + 6, extent);
    }
}

void CHeadlessHost::LoadSymbolDrawing(const char* path, int pathLen, const int& symbolId,
                                      const int& /*zero*/, const char* /*name*/, int /*nameLen*/,
                                      int& value, int& status) {
    float extent[6];
    InsertSymbolFile(path, pathLen, symbolId, extent, status);
    value = 0;
}

void CHeadlessHost::DrawDimension(const int& n, const char* text, int textLen, const float* record,
                                  const float& x1, const float& y1, const float& x2,
                                  const float& y2, const float& zero, const float& a,
                                  const float& b, const int& code) {
    const int bytes = text == nullptr ? 0 : Clamp(n, textLen);
    const Added ad = Add(EntityKind::DIMENSION, 17, code);
    if (ad.drawing == nullptr)
        return;
    ad.values[0] = x1;
    ad.values[1] = y1;
    ad.values[2] = x2;
    ad.values[3] = y2;
    if (record != nullptr) {
        std::copy(record, record + 10, ad.values + 4);
    } else {
        std::fill(ad.values + 4, ad.values + 14, 0.0F);
    }
    ad.values[14] = zero;
    ad.values[15] = a;
    ad.values[16] = b;
    Finish(ad, text, static_cast<std::size_t>(bytes));
}

// Where the segment (x1, y1)-(x2, y2) meets the arc: count is the number of meeting points
// (0 none), (x, y) the first along the segment and second the arc angle (degrees) there.
void CHeadlessHost::DrawArcDimension(const float& xc, const float& yc, const float& r,
                                     const float& fromDeg, const float& toDeg, const float& x1,
                                     const float& y1, const float& x2, const float& y2,
                                     const float& tolerance, float& x, float& y, float& second,
                                     int& count) {
    count = 0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double fx = x1 - xc, fy = y1 - yc;
    const double qa = dx * dx + dy * dy;
    if (qa <= 0.0)
        return;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - static_cast<double>(r) * r;
    double disc = qb * qb - 4.0 * qa * qc;
    const double tol = std::max(static_cast<double>(tolerance), 0.0);
    if (disc < 0.0) {
        if (disc < -4.0 * qa * tol * tol * 4.0)
            return;
        disc = 0.0;
    }
    const double root = std::sqrt(disc);
    const double len = std::sqrt(qa);
    const double tt = tol / len;
    double from = fromDeg, to = toDeg;
    if (to < from)
        to += 360.0;
    bool first = true;
    for (double t : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
        if (t < -tt || t > 1.0 + tt)
            continue;
        const double px = x1 + t * dx, py = y1 + t * dy;
        double ang = std::atan2(py - yc, px - xc) / DEG;
        while (ang < from)
            ang += 360.0;
        while (ang >= from + 360.0)
            ang -= 360.0;
        if (ang > to + tol / std::max(static_cast<double>(r), 1e-9) / DEG)
            continue;
        if (first) {
            x = static_cast<float>(px);
            y = static_cast<float>(py);
            second = static_cast<float>(ang);
            first = false;
        }
        ++count;
        if (root == 0.0)
            break;
    }
}

// A circled bar number: circle of size times scale, the number inside.
void CHeadlessHost::DrawRebarMark(const float& x, const float& y, const int& kind,
                                  const float& size, const float& scale, const int& flag) {
    const float s = scale > 0.0F ? scale : 1.0F;
    const Added a = Add(EntityKind::REBAR_MARK, 5, kind, flag);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x;
    a.values[1] = y;
    a.values[2] = size * s;
    a.values[3] = s;
    a.values[4] = 0.0F;
    const std::string number = rt::StrCat(kind);
    Finish(a, number.data(), number.size());
}

// The caller's buffers hold the chain; the host only appends (their size is the caller's).
void CHeadlessHost::DimPlanChain(int& count, float* xs, float* ys, const float& x, const float& y,
                                 const float& /*angleRad*/) {
    if (xs == nullptr || ys == nullptr || count < 0)
        return;
    xs[count] = x;
    ys[count] = y;
    ++count;
}

// One dimension entity between each two consecutive points of the chain, measured along the
// angle, the dimension line through (x, y).
void CHeadlessHost::DimPlanLine(const int& count, const float* xs, const float* ys,
                                const float& angleRad, const float& /*offset*/, const float& x,
                                const float& y, const float& gap, const float& scale,
                                const float& textWidth, const float& textHeight) {
    if (xs == nullptr || ys == nullptr || count < 2)
        return;
    const double c = std::cos(angleRad), s = std::sin(angleRad);
    const double sc = std::fabs(scale) > 0.0F ? std::fabs(scale) : 1.0;
    const bool horizontal = std::fabs(s) < 1e-6;
    const bool vertical = std::fabs(c) < 1e-6;
    for (int i = 0; i + 1 < count; ++i) {
        const double ax = xs[i], ay = ys[i], bx = xs[i + 1], by = ys[i + 1];
        const double along = (bx - ax) * c + (by - ay) * s;
        if (std::fabs(along) < 1e-6)
            continue;
        // Along a slanted direction the second point is projected onto the first one's line,
        // so that both ends stand on one base line.
        const double pbx = ax + along * c, pby = ay + along * s;
        // Signed distance from the points' line to (x, y), positive on the right.
        const double off = (x - ax) * s - (y - ay) * c;
        const double g = std::fabs(gap);
        auto ext = [g](double d) { return static_cast<float>(std::max(std::fabs(d) - g, 0.0)); };
        float rec[10] = {textWidth, textHeight, static_cast<float>(1.5 * sc * 0.7071),
                         0.0F,      ext(off),   static_cast<float>(2.0 * sc),
                         0.0F,      ext(off),   static_cast<float>(2.0 * sc),
                         0.0F};
        int code = 1000001000;
        double ex = pbx, ey = pby;
        if (horizontal) {
            rec[3] = y;
            rec[4] = ext(y - ay);
            rec[7] = ext(y - by);
            ex = bx, ey = by;
            code += 1;
        } else if (vertical) {
            rec[3] = x;
            rec[4] = ext(x - ax);
            rec[7] = ext(x - bx);
            ex = bx, ey = by;
            code += 2;
        } else {
            rec[3] = static_cast<float>(off);
        }
        const std::string text = rt::StrCat(static_cast<long long>(std::llround(std::fabs(along))));
        const int n = static_cast<int>(text.size());
        const float fx1 = static_cast<float>(ax), fy1 = static_cast<float>(ay);
        const float fx2 = static_cast<float>(ex), fy2 = static_cast<float>(ey);
        const float zero = 0.0F;
        DrawDimension(n, text.data(), n, rec, fx1, fy1, fx2, fy2, zero, zero, zero, code);
    }
}

void CHeadlessHost::DrawPileMark(const int& /*layer1*/, const int& /*layer2*/,
                                 const int& /*number1*/, const int& /*number2*/, int& word) {
    // The pile dimension tells the host that an axis was deselected; nothing is drawn.
    word = 0;
}

// The point halfway out along the angle in a sector of radius r: o1 its distance from the
// centre, (o2, o3) its offset.
void CHeadlessHost::DrawArcSample(const float& /*a*/, const float& /*b*/, const float& r,
                                  const float& angleRad, float& o1, float& o2, float& o3) {
    o1 = 0.5F * r;
    o2 = o1 * std::cos(angleRad);
    o3 = o1 * std::sin(angleRad);
}

// A marker dot on the arc of the given radius at the angle.
void CHeadlessHost::DrawAxisBubble(const float& cx, const float& cy, const float& radius,
                                   const float& angleRad, const float& scale) {
    const Added a = Add(EntityKind::AXIS_BUBBLE, 3);
    if (a.drawing == nullptr)
        return;
    a.values[0] = cx + radius * std::cos(angleRad);
    a.values[1] = cy + radius * std::sin(angleRad);
    a.values[2] = 0.5F * std::max(std::fabs(scale), 1e-3F);
    Finish(a);
}

// The radial line of an axis from the node circle to the label circle.
void CHeadlessHost::DrawAxisLabel(const float& angleRad, const float& cx, const float& cy,
                                  const float& radius, const float& nodeRadius,
                                  const float& /*scale*/) {
    const Added a = Add(EntityKind::AXIS_LABEL, 5);
    if (a.drawing == nullptr)
        return;
    const float c = std::cos(angleRad), s = std::sin(angleRad);
    a.values[0] = cx + nodeRadius * c;
    a.values[1] = cy + nodeRadius * s;
    a.values[2] = cx + radius * c;
    a.values[3] = cy + radius * s;
    a.values[4] = 0.0F;
    Finish(a);
}

// An arc dimension: the arc (kind 0; kind 1 only writes the text) and the rounded value at
// the middle angle.
void CHeadlessHost::DrawAxisDim(const float& value, const float& a1, const float& a2,
                                const float& cx, const float& cy, const float& radius,
                                const float& scale, const int& kind) {
    const Added a = Add(EntityKind::ARC_DIMENSION, 7, 0, kind);
    if (a.drawing == nullptr)
        return;
    a.values[0] = cx;
    a.values[1] = cy;
    a.values[2] = radius;
    a.values[3] = static_cast<float>(a1 / DEG);
    a.values[4] = static_cast<float>(a2 / DEG);
    a.values[5] = 0.0F;
    a.values[6] = 3.5F * std::max(std::fabs(scale), 1e-3F);
    const std::string text = rt::StrCat(static_cast<long long>(std::llround(value)));
    Finish(a, text.data(), text.size());
}

// ==== Three-dimensional solids: kept with their plan outline first

void CHeadlessHost::Draw3DCylinder(const float& cx, const float& cy, const float& level,
                                   const float& radius, const float& startDeg, const float& endDeg,
                                   const float& height, const float& topRadius, const int& flag) {
    const Added a = Add(EntityKind::CYLINDER_3D, 8, flag);
    if (a.drawing == nullptr)
        return;
    const float v[8] = {cx, cy, level, radius, startDeg, endDeg, height, topRadius};
    std::copy(v, v + 8, a.values);
    Finish(a);
}

namespace {

// Reals of an outline solid: the point count, the points, then the further values.
template <std::size_t N>
void PutOutline(float* out, int n, const float* x, const float* y, const float (&more)[N]) {
    out[0] = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        out[1 + 2 * i] = x[i];
        out[2 + 2 * i] = y[i];
    }
    std::copy(more, more + N, out + 1 + 2 * n);
}

} // namespace

void CHeadlessHost::Draw3DTaperedPrism(const int& n, const float* x, const float* y,
                                       const float& x0, const float& y0, const float& z0,
                                       const float& x1, const float& y1, const float& z1,
                                       const float& scale, const int& flag) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[7] = {x0, y0, z0, x1, y1, z1, scale};
    const Added a = Add(EntityKind::PRISM_3D, 1 + 2 * static_cast<std::size_t>(n) + 7, flag);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

void CHeadlessHost::Draw3DFace(const int& n, const float* x, const float* y, const float* z,
                               const int& attr) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const auto count = static_cast<std::size_t>(n);
    const Added a = Add(EntityKind::FACE_3D, 3 * count, attr);
    if (a.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        a.values[3 * i] = x[i];
        a.values[3 * i + 1] = y[i];
        a.values[3 * i + 2] = z != nullptr ? z[i] : 0.0F;
    }
    Finish(a);
}

void CHeadlessHost::Draw3DPolyFace(const int& n, const float* x, const float* y, const float* z,
                                   const int& attr) {
    Draw3DFace(n, x, y, z, attr);
}

void CHeadlessHost::Draw3DBars(const int& n, const float* x, const float* y, const float* z,
                               const int& a, const int* /*values*/, const int& b) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const auto count = static_cast<std::size_t>(n);
    const Added ad = Add(EntityKind::BARS_3D, 3 * count, a, b);
    if (ad.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        ad.values[3 * i] = x[i];
        ad.values[3 * i + 1] = y[i];
        ad.values[3 * i + 2] = z != nullptr ? z[i] : 0.0F;
    }
    Finish(ad);
}

void CHeadlessHost::Draw3DPrism(const int& n, const float* x, const float* y, const float& x0,
                                const float& y0, const float& z0, const float& x1, const float& y1,
                                const float& z1, const int& flag, const int& colour) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[6] = {x0, y0, z0, x1, y1, z1};
    const Added a =
        Add(EntityKind::PRISM_3D, 1 + 2 * static_cast<std::size_t>(n) + 6, flag, colour);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

void CHeadlessHost::Draw3DSlab(const int& n, const float* x, const float* y, const float& xs,
                               const float& ys, const float& z1, const float& xe, const float& ye,
                               const float& z2, const int& flag, const int& colour) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[6] = {xs, ys, z1, xe, ye, z2};
    const Added a = Add(EntityKind::SLAB_3D, 1 + 2 * static_cast<std::size_t>(n) + 6, flag, colour);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

namespace {

// Reals of a slab edge or hole: na, the points of ring a, za, nb, the points of ring b, zb.
std::size_t TwoRingSize(int na, int nb) {
    return 4 + 2 * static_cast<std::size_t>(std::max(na, 0)) +
           2 * static_cast<std::size_t>(std::max(nb, 0));
}

void PutTwoRings(float* out, int na, const float* xa, const float* ya, float za, int nb,
                 const float* xb, const float* yb, float zb) {
    std::size_t k = 0;
    out[k++] = static_cast<float>(std::max(na, 0));
    for (int i = 0; i < na; ++i) {
        out[k++] = xa[i];
        out[k++] = ya[i];
    }
    out[k++] = za;
    out[k++] = static_cast<float>(std::max(nb, 0));
    for (int i = 0; i < nb; ++i) {
        out[k++] = xb[i];
        out[k++] = yb[i];
    }
    out[k++] = zb;
}

} // namespace

void CHeadlessHost::Draw3DSlabEdge(const int& na, const float* xa, const float* ya, const float& za,
                                   const int& nb, const float* xb, const float* yb, const float& zb,
                                   const int& count, const int& code) {
    const int ka = xa != nullptr && ya != nullptr ? na : 0;
    const int kb = xb != nullptr && yb != nullptr ? nb : 0;
    const Added a = Add(EntityKind::SLAB_EDGE_3D, TwoRingSize(ka, kb), count, code);
    if (a.drawing == nullptr)
        return;
    PutTwoRings(a.values, ka, xa, ya, za, kb, xb, yb, zb);
    Finish(a);
}

void CHeadlessHost::Draw3DSlabHole(const int& na, const float* xa, const float* ya, const float& za,
                                   const int& nb, const float* xb, const float* yb, const float& zb,
                                   const int& code) {
    const int ka = xa != nullptr && ya != nullptr ? na : 0;
    const int kb = xb != nullptr && yb != nullptr ? nb : 0;
    const Added a = Add(EntityKind::SLAB_HOLE_3D, TwoRingSize(ka, kb), 0, code);
    if (a.drawing == nullptr)
        return;
    PutTwoRings(a.values, ka, xa, ya, za, kb, xb, yb, zb);
    Finish(a);
}

} // namespace cadhost
