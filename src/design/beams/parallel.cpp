// ZIFPARAL: parallel segments, their distance and their overlap or union along the first one.
#include "design/beams/parallel.h"

#include <algorithm>
#include <cmath>

// Compares two segments in a frame that starts at A's first end and runs along A. Length and
// direction are checked first, then B's signed distance is taken, and mode decides how B's
// projections onto A become the output segment. The work is done in double and narrowed to float
// at the outputs.
void ZIFPARAL(const int& mode, const float& xa1, const float& ya1, const float& xa2,
              const float& ya2, const float& xb1, const float& yb1, const float& xb2,
              const float& yb2, const float& tol, float& ox1, float& oy1, float& ox2, float& oy2,
              float& d, int& flag) {
    // Both early returns below leave d and the output points unwritten, so a caller must check
    // flag before reading them.
    flag = 0;
    const double la = std::hypot(double{xa2} - xa1, double{ya2} - ya1);
    const double lb = std::hypot(double{xb2} - xb1, double{yb2} - yb1);
    if (!(std::min(la, lb) > tol))
        return;
    const double ta = std::atan2(double{ya2} - ya1, double{xa2} - xa1);
    const double tb = std::atan2(double{yb2} - yb1, double{xb2} - xb1);
    const double c = std::cos(ta - tb);
    // The cosine's magnitude lets opposite directions pass too. tol also sets the angle: 1 gives a
    // limit of 0.99, about 8 degrees.
    if (!(std::abs(c) >= 1.0 - 0.01 * tol))
        return;
    flag = 1;
    const double ca = std::cos(ta);
    const double sa = std::sin(ta);
    const double mxb = (double{xb1} + xb2) / 2.0;
    const double myb = (double{yb1} + yb2) / 2.0;
    // Projection onto A's left normal (-sa, ca): with A from (0, 0) to (10, 0) and B's midpoint at
    // (5, 3) it is 3.
    const double dist = ca * (myb - ya1) - sa * (mxb - xa1);
    d = static_cast<float>(dist);

    if (mode == -1) {
        const double px1 = xb1 + sa * dist, py1 = yb1 - ca * dist;
        const double px2 = xb2 + sa * dist, py2 = yb2 - ca * dist;
        // The ends are swapped when B runs against A, so the output follows A's direction.
        const bool reversed = c <= 0.0;
        ox1 = static_cast<float>(reversed ? px2 : px1);
        oy1 = static_cast<float>(reversed ? py2 : py1);
        ox2 = static_cast<float>(reversed ? px1 : px2);
        oy2 = static_cast<float>(reversed ? py1 : py2);
        return;
    }

    const double mxa = (double{xa1} + xa2) / 2.0;
    const double mya = (double{ya1} + ya2) / 2.0;
    // Lengths 10 and 4 are apart once their midpoints lie 7 or more apart along A, so touching end
    // to end counts as apart.
    if (std::abs(ca * (mxb - mxa) + sa * (myb - mya)) >= (la + lb) / 2.0)
        flag = 2;
    double x1 = xa1, y1 = ya1, x2 = xa2, y2 = ya2;
    auto along = [&](double x, double y) { return ca * (x - x1) + sa * (y - y1); };
    const double e1 = along(xb1, yb1);
    const double e2 = along(xb2, yb2);
    if (mode == -2) {
        const double p1 = e1 <= 0.0 || e1 >= la ? 0.0 : e1;
        const double p2 = e2 <= 0.01 || e2 >= la ? la : e2;
        const double lo = p2 <= p1 ? p2 : p1;
        const double hi = p2 <= p1 ? p1 : p2;
        // The far end is set first because both ends are measured from the start point, which the
        // next lines move.
        x2 = x1 + ca * hi;
        y2 = y1 + sa * hi;
        x1 = x1 + ca * lo;
        y1 = y1 + sa * lo;
    } else {
        // Each end of B beyond the current span along A widens it to that end's projection.
        auto widen = [&](double e) {
            const double span = ca * (x2 - x1) + sa * (y2 - y1);
            if (e > span) {
                x2 = x1 + ca * e;
                y2 = y1 + sa * e;
            } else if (e < 0.0) {
                x1 = x1 + ca * e;
                y1 = y1 + sa * e;
            }
        };
        widen(e1);
        // Measured afresh instead of reusing e2, because the first call may have moved the start.
        // With A over 0 to 10 and B from -4 to 12, the start goes to -4, then 16 exceeds the span
        // of 14 and the end goes to 12.
        widen(along(xb2, yb2));
    }
    if (mode == 0 || mode == -2) {
        const double half = dist / 2.0;
        x1 -= sa * half;
        y1 += ca * half;
        x2 -= sa * half;
        y2 += ca * half;
    }
    ox1 = static_cast<float>(x1);
    oy1 = static_cast<float>(y1);
    ox2 = static_cast<float>(x2);
    oy2 = static_cast<float>(y2);
    if (mode == -2 && std::hypot(x2 - x1, y2 - y1) < 1.0)
        flag = 0;
}
