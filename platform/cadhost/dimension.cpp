// The geometry of the host's dimension entities: the dimension line, extension lines, ticks and
// the text, from the two measured points, the record of ten reals and the code.
#include "cadhost/geometry.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

namespace {

void Segment(CPrimitiveSink& sink, double x1, double y1, double x2, double y2) {
    const double xy[4] = {x1, y1, x2, y2};
    sink.Polyline(xy, 2, false);
}

// The mark of a dimension end: a 45-degree tick centred on the point.
void Tick(CPrimitiveSink& sink, double x, double y, double ux, double uy, double half) {
    const double dx = half * (ux - uy), dy = half * (uy + ux);
    Segment(sink, x - dx, y - dy, x + dx, y + dy);
}

} // namespace

// ---- Dimensions
//
// Reals: x1 y1 x2 y2, then the record: character width, character height, half tick,
// position of the dimension line, extension length and overshoot of end 1, x of a placed text
// (else 0), extension length and overshoot of end 2, y of a placed text (else 0). The code is
// 1000000000 + 1000 + orientation (0 aligned, 1 horizontal, 2 vertical) + a placement addend:
//   100 the text goes outside end 1, 200 outside end 2, 400 above the dimension line one text
//   height higher, 800 centred as usual (these for a text longer than the dimension); 900 the
//   text's middle stands where the caller placed it, as a draughtsman drags a number clear of
//   what it would stand on.

namespace {

struct DimCode {
    int orientation;
    int placement;
};

constexpr int kPlacedText = 900;

DimCode SplitDimCode(int code) {
    int c = code % 1000000000;
    if (c < 0)
        c = -c;
    c %= 1000;
    return {c % 100 > 2 ? 0 : c % 100, (c / 100) * 100};
}

} // namespace

bool HasPlacedText(int code) {
    return SplitDimCode(code).placement == kPlacedText;
}

DimensionFrame DimensionGeometry(std::span<const float> v, int code) {
    DimensionFrame f{};
    if (v.size() < 14)
        return f;
    const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
    const double pos = v[4 + 3];
    const DimCode dc = SplitDimCode(code);
    f.orientation = dc.orientation;
    switch (dc.orientation) {
    case 1:
        f.d1x = x1, f.d1y = pos, f.d2x = x2, f.d2y = pos;
        break;
    case 2:
        f.d1x = pos, f.d1y = y1, f.d2x = pos, f.d2y = y2;
        break;
    default: {
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = len > 0.0 ? (x2 - x1) / len : 1.0;
        const double uy = len > 0.0 ? (y2 - y1) / len : 0.0;
        // A positive position lies on the right of the direction from point 1 to point 2.
        const double nx = uy, ny = -ux;
        f.d1x = x1 + pos * nx, f.d1y = y1 + pos * ny;
        f.d2x = x2 + pos * nx, f.d2y = y2 + pos * ny;
        break;
    }
    }
    double ang = std::atan2(f.d2y - f.d1y, f.d2x - f.d1x) / kDeg;
    if (f.d1x == f.d2x && f.d1y == f.d2y)
        ang = dc.orientation == 2 ? 90.0 : 0.0;
    // Keep the text readable: its direction within (-90, 90], a line a hundredth of a degree off
    // the vertical counted as vertical (read from the right, not the left).
    constexpr double kVertical = 0.01;
    if (ang > 90.0 + kVertical)
        ang -= 180.0;
    if (ang <= -90.0 + kVertical)
        ang += 180.0;
    f.angleDeg = ang;
    const double charH = v[4 + 1];
    const double gap = 0.25 * std::fabs(charH);
    const double c = std::cos(ang * kDeg), s = std::sin(ang * kDeg);
    // Text above the line (on the left of its reading direction).
    double mx = 0.5 * (f.d1x + f.d2x), my = 0.5 * (f.d1y + f.d2y);
    const double len = std::hypot(f.d2x - f.d1x, f.d2y - f.d1y);
    switch (dc.placement) {
    case 100:
    case 200: {
        // Outside the end, along the line: shift by half the line plus room for the text.
        const double sign = (dc.placement == 100) ? -1.0 : 1.0;
        // Which end is end 1 along the reading direction.
        const double along = (f.d2x - f.d1x) * c + (f.d2y - f.d1y) * s >= 0.0 ? 1.0 : -1.0;
        const double shift = 0.5 * len + 2.0 * std::fabs(v[4]);
        mx += sign * along * shift * c;
        my += sign * along * shift * s;
        break;
    }
    case 400:
        mx += -s * std::fabs(charH);
        my += c * std::fabs(charH);
        break;
    case kPlacedText: {
        // The caller's point is the text's middle; the anchor is its baseline's middle.
        const double half = 0.5 * std::fabs(charH);
        f.tx = v[4 + 6] + s * half;
        f.ty = v[4 + 9] - c * half;
        return f;
    }
    default:
        break;
    }
    f.tx = mx - s * gap;
    f.ty = my + c * gap;
    return f;
}

void FlattenDimension(std::span<const float> v, int code, std::string_view text,
                      CPrimitiveSink& sink) {
    if (v.size() < 14)
        return;
    const DimensionFrame f = DimensionGeometry(v, code);
    const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
    const float* r = v.data() + 4;
    Segment(sink, f.d1x, f.d1y, f.d2x, f.d2y);
    // Extension lines: from the dimension line towards the measured point, with the overshoot
    // past the dimension line; an overshoot of -1 suppresses the line.
    auto extension = [&](double px, double py, double dx, double dy, double len, double over) {
        if (over == -1.0)
            return;
        const double l = std::hypot(px - dx, py - dy);
        if (l <= 0.0)
            return;
        const double tx = (px - dx) / l, ty = (py - dy) / l;
        Segment(sink, dx + tx * len, dy + ty * len, dx - tx * over, dy - ty * over);
    };
    extension(x1, y1, f.d1x, f.d1y, std::fabs(r[4]), r[5]);
    extension(x2, y2, f.d2x, f.d2y, std::fabs(r[7]), r[8]);
    const double len = std::hypot(f.d2x - f.d1x, f.d2y - f.d1y);
    const double ux = len > 0.0 ? (f.d2x - f.d1x) / len : std::cos(f.angleDeg * kDeg);
    const double uy = len > 0.0 ? (f.d2y - f.d1y) / len : std::sin(f.angleDeg * kDeg);
    const double half = std::fabs(r[2]);
    if (half > 0.0) {
        Tick(sink, f.d1x, f.d1y, ux, uy, half);
        Tick(sink, f.d2x, f.d2y, ux, uy, half);
    }
    if (!text.empty() && r[1] != 0.0) {
        TextRun t;
        t.bytes = text;
        t.chinese = std::any_of(text.begin(), text.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        t.x = f.tx;
        t.y = f.ty;
        t.width = std::fabs(r[0]);
        t.height = std::fabs(r[1]);
        t.angleDeg = f.angleDeg;
        t.hAlign = 2;
        t.vAlign = 1;
        sink.Text(t);
    }
}

} // namespace cadhost
