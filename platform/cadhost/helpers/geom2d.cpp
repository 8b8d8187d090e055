// Plane-geometry pieces shared by the helpers: crossings, distances, polygon location.
#include "geom2d.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace cadhost::geom {

bool LineCrossing(Pt p1, Pt p2, Pt p3, Pt p4, double& t, double& u) {
    Pt r = p2 - p1;
    Pt s = p4 - p3;
    double denom = Cross(r, s);
    double scale = Len(r) * Len(s);
    // Parallel within a relative angle of about 1e-9 rad, or a zero-length line.
    if (scale == 0.0 || std::fabs(denom) <= 1e-9 * scale)
        return false;
    Pt q = p3 - p1;
    t = Cross(q, s) / denom;
    u = Cross(q, r) / denom;
    return true;
}

namespace {

// The point of the segment ab nearest to p (a when the segment has no length).
Pt NearestOnSegment(Pt p, Pt a, Pt b) {
    const Pt ab = b - a;
    const double l2 = Dot(ab, ab);
    if (l2 == 0.0)
        return a;
    double t = Dot(p - a, ab) / l2;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return a + ab * t;
}

// Squared distance from p to the segment ab (to a when the segment has no length).
double SquaredDistToSegment(Pt p, Pt a, Pt b) {
    const Pt d = p - NearestOnSegment(p, a, b);
    return Dot(d, d);
}

} // namespace

double DistToSegment(Pt p, Pt a, Pt b) {
    return Dist(p, NearestOnSegment(p, a, b));
}

double SignedArea(const std::vector<Pt>& poly) {
    double s = 0.0;
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        s += Cross(poly[i], poly[(i + 1) % n]);
    return s / 2.0;
}

int Locate(const Pt* poly, std::size_t n, Pt p, double tol) {
    if (n == 0)
        return 0;
    // A point farther than tol outside the points' box is neither on the boundary nor inside.
    double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, poly[i].x);
        x1 = std::max(x1, poly[i].x);
        y0 = std::min(y0, poly[i].y);
        y1 = std::max(y1, poly[i].y);
    }
    if (p.x < x0 - tol || p.x > x1 + tol || p.y < y0 - tol || p.y > y1 + tol)
        return 0;
    // Distances compared squared: no square root per vertex and edge.
    const double tol2 = tol * tol;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt d = poly[i] - p;
        if (Dot(d, d) <= tol2)
            return 3;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (SquaredDistToSegment(p, poly[i], poly[(i + 1) % n]) <= tol2)
            return 2;
    if (n < 3)
        return 0;
    // Crossing count of the ray towards +x; each edge is taken half-open in y.
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt& a = poly[i];
        const Pt& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            double xc = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < xc)
                inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

int Locate(const std::vector<Pt>& poly, Pt p, double tol) {
    return Locate(poly.data(), poly.size(), p, tol);
}

int Locate(int n, const float* x, const float* y, Pt p, double tol) {
    constexpr int kOnStack = 32;
    if (n <= 0 || x == nullptr || y == nullptr)
        return 0;
    if (n > kOnStack)
        return Locate(ToPoints(n, x, y), p, tol);
    std::array<Pt, kOnStack> pts;
    for (int i = 0; i < n; ++i)
        pts[static_cast<std::size_t>(i)] = {x[i], y[i]};
    return Locate(pts.data(), static_cast<std::size_t>(n), p, tol);
}

std::vector<Pt> ToPoints(int n, const float* x, const float* y) {
    std::vector<Pt> pts;
    if (n <= 0 || x == nullptr || y == nullptr)
        return pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pts.push_back({x[i], y[i]});
    return pts;
}

} // namespace cadhost::geom
