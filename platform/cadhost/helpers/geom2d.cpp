// Plane-geometry pieces shared by the helpers: crossings, distances, polygon location.
#include "geom2d.h"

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

double DistToSegment(Pt p, Pt a, Pt b) {
    Pt ab = b - a;
    double l2 = Dot(ab, ab);
    if (l2 == 0.0)
        return Dist(p, a);
    double t = Dot(p - a, ab) / l2;
    if (t < 0.0)
        t = 0.0;
    if (t > 1.0)
        t = 1.0;
    return Dist(p, a + ab * t);
}

double SignedArea(const std::vector<Pt>& poly) {
    double s = 0.0;
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        s += Cross(poly[i], poly[(i + 1) % n]);
    return s / 2.0;
}

int Locate(const std::vector<Pt>& poly, Pt p, double tol) {
    std::size_t n = poly.size();
    if (n == 0)
        return 0;
    for (const Pt& v : poly)
        if (Dist(v, p) <= tol)
            return 3;
    for (std::size_t i = 0; i < n; ++i)
        if (DistToSegment(p, poly[i], poly[(i + 1) % n]) <= tol)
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
