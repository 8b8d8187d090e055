// Directions of segments and intersections of offset lines in tenths of a degree.
#include "drawkit/directions.h"

#include "host/constants.h"
#include "rt/numbers.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float kTenthsPerRadian = 1800.0F / host::kPiCut;

// A line y = k x + b, or the vertical x = px.
struct Line {
    bool vertical;
    float px, py, k, b;
};

Line MovedLine(int x, int y, int dir, int offset) {
    const float t = static_cast<float>(dir) / kTenthsPerRadian;
    Line l{};
    l.px = static_cast<float>(x) - static_cast<float>(offset) * std::sin(t);
    l.py = static_cast<float>(y) + static_cast<float>(offset) * std::cos(t);
    l.vertical = dir == 900;
    if (!l.vertical) {
        l.k = std::tan(t);
        l.b = l.py - l.k * l.px;
    }
    return l;
}

} // namespace

void ANGL(const int& x1, const int& y1, const int& x2, const int& y2, int& line, int& pointed) {
    const float dx = static_cast<float>(x2) - static_cast<float>(x1);
    const float dy = static_cast<float>(y2) - static_cast<float>(y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0F)
        return;
    // The rise seen from the point with the smaller x.
    float rise = 0.0F;
    if (x1 > x2)
        rise = static_cast<float>(y1) - static_cast<float>(y2);
    else if (x1 == x2)
        rise = std::fabs(static_cast<float>(y1) - static_cast<float>(y2));
    else
        rise = dy;
    const float sine = std::fmax(-1.0F, std::fmin(1.0F, rise / length));
    line = rt::Nint(std::asin(sine) * kTenthsPerRadian);
    if (line == -900)
        line = -899; // a vertical line is always 900
    const int a = std::abs(line);
    if (dx >= 0.0F && dy >= 0.0F)
        pointed = line;
    else if (dx < 0.0F && dy >= 0.0F)
        pointed = 1800 - a;
    else if (dx <= 0.0F && dy < 0.0F)
        pointed = 1800 + a;
    else
        pointed = 3600 - a;
}

void QJD(const int& x1, const int& y1, const int& dir1, const int& offset1, const int& x2,
         const int& y2, const int& dir2, const int& offset2, int& x, int& y) {
    const Line l1 = MovedLine(x1, y1, dir1, offset1);
    const Line l2 = MovedLine(x2, y2, dir2, offset2);
    float rx = l2.px;
    float ry = l2.py;
    if (l1.vertical && !l2.vertical) {
        rx = l1.px;
        ry = l2.k * rx + l2.b;
    } else if (!l1.vertical && l2.vertical) {
        rx = l2.px;
        ry = l1.k * rx + l1.b;
    } else if (!l1.vertical && !l2.vertical && l1.k != l2.k) {
        rx = (l2.b - l1.b) / (l1.k - l2.k);
        ry = l1.k * rx + l1.b;
    }
    // Both vertical, or parallel: the moved point of line 2 (no intersection to divide out).
    x = rt::Nint(rx);
    y = rt::Nint(ry);
}
