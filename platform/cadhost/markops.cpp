// The headless host's dimension, mark and symbol operations: dimension entities, bar marks,
// symbol inserts and the axis marks, each one entity of the drawing target.
#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "cadhost/styles.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

// ==== Dimension entities, marks and symbols

void CHeadlessHost::DrawSymbol(const int& symbolId, const int& mode, const float& baseX,
                               const float& baseY, const float& baseZ, const float* placement) {
    const Added a = Add(EntityKind::SYMBOL, 12, symbolId, mode);
    if (a.drawing == nullptr)
        return;
    a.values[0] = baseX;
    a.values[1] = baseY;
    a.values[2] = baseZ;
    static constexpr float kIdentity[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    const float* p = placement != nullptr ? placement : kIdentity;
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
    // The module's dimension pen names layer 0 until a caller chooses one: such a dimension goes
    // on the suite's dimension layer, not on the drawing's layer "0".
    const EntityAttr saved = pen_;
    const int dimensionLayer = pen_.layer == 0 ? DimensionLayer() : 0;
    if (dimensionLayer != 0) {
        pen_.layer = dimensionLayer;
        StateChanged();
    }
    const Added ad = Add(EntityKind::DIMENSION, 17, code);
    if (dimensionLayer != 0) {
        pen_ = saved;
        StateChanged();
    }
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
        double ang = std::atan2(py - yc, px - xc) / kDeg;
        while (ang < from)
            ang += 360.0;
        while (ang >= from + 360.0)
            ang -= 360.0;
        if (ang > to + tol / std::max(static_cast<double>(r), 1e-9) / kDeg)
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

// A circled bar number: the mark's size is the height of its digits on paper (times the scale),
// the circle round them twice that across, so that a mark of size 2.5 reads as every other
// 2.5 mm text of the drawing and its callers' leaders, which end one size from the centre,
// meet the circle.
void CHeadlessHost::DrawRebarMark(const float& x, const float& y, const int& kind,
                                  const float& size, const float& scale, const int& flag) {
    const float s = scale > 0.0F ? scale : 1.0F;
    const Added a = Add(EntityKind::REBAR_MARK, 5, kind, flag);
    if (a.drawing == nullptr)
        return;
    a.values[0] = x;
    a.values[1] = y;
    a.values[2] = 2.0F * size * s; // the circle's diameter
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
    a.values[3] = static_cast<float>(a1 / kDeg);
    a.values[4] = static_cast<float>(a2 / kDeg);
    a.values[5] = 0.0F;
    a.values[6] = 3.5F * std::max(std::fabs(scale), 1e-3F);
    // Kind 1 dimensions the angle between the two directions (the value is then a radius): in
    // degrees to two decimals at most, with the degree sign (GBK).
    std::string text;
    if (kind == 1) {
        const long long hundredths = std::llround(std::fabs(a2 - a1) / kDeg * 100.0);
        text = rt::StrCat(hundredths / 100);
        if (const long long part = hundredths % 100; part != 0)
            text += rt::StrCat(".", part / 10, part % 10 != 0 ? rt::StrCat(part % 10) : "");
        text += "\xA1\xE3";
    } else {
        text = rt::StrCat(static_cast<long long>(std::llround(value)));
    }
    Finish(a, text.data(), text.size());
}

} // namespace cadhost
