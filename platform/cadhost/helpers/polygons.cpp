// Polygons and small plan shapes: point location, offsets, orientation, areas, line cuts, the
// outlines of rectangles and shape-7 piles, brick step codes and bar-number labels.
#include "cadhost/hosthelpers.h"
#include "geom2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace cadhost {

using geom::Pt;

namespace {

// The host's step codes hold three-digit lengths only from here on, so that a five-digit code
// such as 12060 reads as 120 and 60 (the module's own combined-size split switches at 10000).
constexpr long long kStepCodeThreeDigitsFrom = 100000;

float F(double v) {
    return static_cast<float>(v);
}

void WriteBack(const std::vector<Pt>& pts, int& n, float* x, float* y) {
    n = static_cast<int>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        x[i] = F(pts[i].x);
        y[i] = F(pts[i].y);
    }
}

// Drops points that lie within tol of the point kept before them (exact repeats when tol is
// 0); with closed, also the last points that repeat the first.
std::vector<Pt> DropRepeats(const std::vector<Pt>& pts, double tol, bool closed) {
    std::vector<Pt> out;
    out.reserve(pts.size());
    for (const Pt& p : pts) {
        if (!out.empty()) {
            double d = geom::Dist(out.back(), p);
            if (d == 0.0 || d < tol)
                continue;
        }
        out.push_back(p);
    }
    while (closed && out.size() > 1) {
        double d = geom::Dist(out.back(), out.front());
        if (d != 0.0 && d >= tol)
            break;
        out.pop_back();
    }
    return out;
}

// Each edge of the closed polygon moved outward by dist, corners where the moved edges meet.
// Very sharp corners are cut off at 100 times the distance instead of running off.
std::vector<Pt> OffsetClosed(const std::vector<Pt>& poly, double dist) {
    std::size_t n = poly.size();
    double orient = geom::SignedArea(poly) >= 0.0 ? 1.0 : -1.0;
    // Outward is to the right of a counter-clockwise edge.
    auto outward = [&](Pt a, Pt b) {
        Pt d = b - a;
        double l = geom::Len(d);
        return Pt{d.y / l * orient, -d.x / l * orient};
    };
    std::vector<Pt> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        Pt prev = poly[(i + n - 1) % n];
        Pt cur = poly[i];
        Pt next = poly[(i + 1) % n];
        Pt n1 = outward(prev, cur);
        Pt n2 = outward(cur, next);
        Pt a1 = prev + n1 * dist, a2 = cur + n1 * dist;
        Pt b1 = cur + n2 * dist, b2 = next + n2 * dist;
        double t = 0.0, u = 0.0;
        Pt p = cur + n1 * dist;
        if (geom::LineCrossing(a1, a2, b1, b2, t, u)) {
            Pt c = a1 + (a2 - a1) * t;
            if (geom::Dist(c, cur) <= 100.0 * std::fabs(dist))
                p = c;
        }
        out[i] = p;
    }
    return out;
}

void Rotate(Pt& p, double cosA, double sinA) {
    Pt r{p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
    p = r;
}

} // namespace

void CHostHelpers::PointInPolygon(const int& n, const float* x, const float* y, const float& px,
                                  const float& py, int& inside) {
    inside = geom::Locate(n, x, y, {px, py}) > 0 ? 1 : 0;
}

void CHostHelpers::LocatePointInPolygon(const int& n, const float* x, const float* y,
                                        const float& px, const float& py, int& code) {
    code = geom::Locate(n, x, y, {px, py});
}

void CHostHelpers::RemoveDuplicatePoints(int& n, float* x, float* y, const float& tolerance,
                                         const float& distance) {
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    if (pts.size() < 2)
        return;
    double tol = std::fabs(tolerance);
    bool closedByCaller = geom::Dist(pts.front(), pts.back()) <= tol;
    std::vector<Pt> poly = DropRepeats(pts, tol, true);
    if (distance != 0.0F && poly.size() >= 3 && std::isfinite(distance)) {
        poly = OffsetClosed(poly, distance);
        poly = DropRepeats(poly, tol, true);
    }
    if (closedByCaller && !poly.empty())
        poly.push_back(poly.front());
    WriteBack(poly, n, x, y);
}

void CHostHelpers::OffsetPolyline(int& n, float* x, float* y, const float& tolerance) {
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    if (pts.size() < 3)
        return;
    double tol = std::fabs(tolerance);
    std::vector<Pt> out{pts.front()};
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        if (geom::Dist(out.back(), pts[i]) >= tol)
            out.push_back(pts[i]);
    // The last point stays; an interior point too close to it gives way.
    if (out.size() > 1 && geom::Dist(out.back(), pts.back()) < tol)
        out.pop_back();
    out.push_back(pts.back());
    WriteBack(out, n, x, y);
}

void CHostHelpers::OrientPolygon(const int& n, float* x, float* y, float* value, const int& flag) {
    if (flag != 1 && flag != -1)
        return;
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    // A closing point that repeats the first stays the closing point.
    std::size_t m = pts.size();
    if (m >= 2 && geom::Dist(pts.front(), pts.back()) == 0.0)
        --m;
    if (m < 3)
        return;
    pts.resize(m);
    double area = geom::SignedArea(pts);
    if (area == 0.0 || (area > 0.0) == (flag == 1))
        return;
    // The first point stays first; the sides run the other way round.
    std::vector<float> vals;
    if (value != nullptr)
        vals.assign(value, value + m);
    for (std::size_t k = 1; k < m; ++k) {
        x[k] = F(pts[m - k].x);
        y[k] = F(pts[m - k].y);
    }
    if (value != nullptr)
        for (std::size_t k = 0; k < m; ++k)
            value[k] = -vals[(2 * m - k - 1) % m];
}

void CHostHelpers::ArcPoints(const float& x, const float& y, const float& width, const float& depth,
                             const float& rotation, const int& n, float* px, float* py) {
    if (n < 4 || px == nullptr || py == nullptr)
        return;
    double w = width / 2.0, d = depth / 2.0;
    double c = std::cos(rotation), s = std::sin(rotation);
    Pt corners[4] = {{-w, -d}, {w, -d}, {w, d}, {-w, d}};
    for (int i = 0; i < 4; ++i) {
        Rotate(corners[i], c, s);
        px[i] = F(x + corners[i].x);
        py[i] = F(y + corners[i].y);
    }
    if (n >= 5) {
        px[4] = px[0];
        py[4] = py[0];
    }
}

void CHostHelpers::PolygonArea(const int& n, const float* x, const float* y, float& area, float& r2,
                               float& r3) {
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    if (pts.empty()) {
        area = 0.0F;
        return;
    }
    double a = geom::SignedArea(pts);
    area = F(std::fabs(a));
    if (a == 0.0) {
        r2 = F(pts.front().x);
        r3 = F(pts.front().y);
        return;
    }
    double cx = 0.0, cy = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Pt& p = pts[i];
        const Pt& q = pts[(i + 1) % pts.size()];
        double k = geom::Cross(p, q);
        cx += (p.x + q.x) * k;
        cy += (p.y + q.y) * k;
    }
    r2 = F(cx / (6.0 * a));
    r3 = F(cy / (6.0 * a));
}

void CHostHelpers::PolygonBounds(const int& n, const float* x, const float* y, float& a, float& b) {
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    if (pts.empty())
        return;
    a = x[0];
    b = y[0];
    if (pts.size() < 3)
        return;
    double orient = geom::SignedArea(pts) >= 0.0 ? 1.0 : -1.0;
    // A point just inside, off the middle of an edge, towards the polygon's interior.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Pt p = pts[i], q = pts[(i + 1) % pts.size()];
        double len = geom::Dist(p, q);
        if (len < 0.2)
            continue;
        Pt inward{-(q.y - p.y) / len * orient, (q.x - p.x) / len * orient};
        Pt c = (p + q) * 0.5 + inward * std::min(1.0, 0.01 * len);
        if (geom::Locate(pts, c) == 1) {
            a = F(c.x);
            b = F(c.y);
            return;
        }
    }
}

void CHostHelpers::LinePolygonIntersection(const int& n, const float* x, const float* y, float& x1,
                                           float& y1, float& x2, float& y2, int& edge) {
    std::vector<Pt> pts = geom::ToPoints(n, x, y);
    Pt a{x1, y1}, b{x2, y2};
    struct Hit {
        double t;
        int edge;
    };
    std::vector<Hit> hits;
    for (std::size_t i = 0; pts.size() >= 2 && i < pts.size(); ++i) {
        Pt p = pts[i], q = pts[(i + 1) % pts.size()];
        double t = 0.0, u = 0.0;
        if (!geom::LineCrossing(a, b, p, q, t, u))
            continue;
        if (u < 0.0 || u > 1.0)
            continue;
        hits.push_back({t, static_cast<int>(i) + 1});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& l, const Hit& r) { return l.t < r.t; });
    if (hits.size() < 2 || hits.back().t - hits.front().t <= 0.0) {
        edge = -1;
        return;
    }
    Pt first = a + (b - a) * hits.front().t;
    Pt last = a + (b - a) * hits.back().t;
    x1 = F(first.x);
    y1 = F(first.y);
    x2 = F(last.x);
    y2 = F(last.y);
    edge = hits.front().edge;
}

void CHostHelpers::PileOutline(const float& x, const float& y, const float& angleRad, const int& c,
                               const int& a, const int& b, float& r1, float& r2, float& r3,
                               float& r4, int& n, float* px, float* py, float* arcs,
                               const int& option) {
    if (px == nullptr || py == nullptr)
        return;
    if (a <= 0 || b <= 0) {
        n = 0;
        return;
    }
    double ha = a / 2.0, hb = b / 2.0;
    double rc = std::clamp(static_cast<double>(c), 0.0, std::min(ha, hb));
    std::vector<Pt> pts;
    std::vector<double> vals;
    if (rc == 0.0) {
        pts = {{-ha, -hb}, {ha, -hb}, {ha, hb}, {-ha, hb}};
        vals.assign(4, 0.0);
    } else {
        // Corner centres counter-clockwise from the lower right, each arc turning 90 degrees.
        Pt centres[4] = {
            {ha - rc, -hb + rc}, {ha - rc, hb - rc}, {-ha + rc, hb - rc}, {-ha + rc, -hb + rc}};
        int chords = option == 72 ? 18 : 1;
        for (int k = 0; k < 4; ++k) {
            double start = (k - 1) * geom::kPi / 2.0;
            for (int j = 0; j <= chords; ++j) {
                double ang = start + j * (geom::kPi / 2.0) / chords;
                pts.push_back(centres[k] + Pt{rc * std::cos(ang), rc * std::sin(ang)});
                // With arc values the corner is one side; its end point starts a straight side.
                vals.push_back(option == 72 || j == chords ? 0.0 : rc);
            }
        }
    }
    pts.push_back(pts.front());
    vals.push_back(0.0);
    double cs = std::cos(angleRad), sn = std::sin(angleRad);
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Pt p = pts[i];
        Rotate(p, cs, sn);
        p = p + Pt{x, y};
        px[i] = F(p.x);
        py[i] = F(p.y);
        if (arcs != nullptr)
            arcs[i] = F(vals[i]);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    n = static_cast<int>(pts.size());
    r1 = F(minX);
    r2 = F(minY);
    r3 = F(maxX);
    r4 = F(maxY);
}

void CHostHelpers::SectionOutline(const float& code, float& p, float& q) {
    double v = std::fabs(static_cast<double>(code));
    if (!std::isfinite(v) || v > 2.0e9)
        v = 0.0;
    long long k = std::llround(v);
    // Two lengths of up to three digits each from kStepCodeThreeDigitsFrom on, else a length
    // before its last two digits: 6060 is 60 and 60, 12060 is 120 and 60, 120060 is 120 and 60.
    long long div = k >= kStepCodeThreeDigitsFrom ? 1000 : 100;
    long long first = std::max(k / div, k % div);
    long long second = std::min(k / div, k % div);
    if (first <= 30)
        first = 60;
    if (second <= 1)
        second = first;
    if (second <= 30)
        second = 60;
    p = static_cast<float>(first);
    q = static_cast<float>(second);
}

void CHostHelpers::LabelPosition(const int& number, const float& radius, float& height, int& count,
                                 char* text, int textLen) {
    if (text != nullptr && textLen > 0)
        std::memset(text, ' ', static_cast<std::size_t>(textLen));
    int digits = number >= 100 ? 3 : number >= 10 ? 2 : 1;
    if (number < 1 || number > 999 || text == nullptr || textLen < digits) {
        count = 0;
        height = 0.0F;
        return;
    }
    char buf[4];
    int v = number;
    for (int i = digits - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    std::memcpy(text, buf, static_cast<std::size_t>(digits));
    count = digits;
    // Digits of width 0.6 h side by side: the box's half-diagonal equals the radius, with a
    // tenth of it left free.
    double half = 0.3 * digits;
    height = F(0.9 * std::fabs(radius) / std::sqrt(half * half + 0.25));
}

} // namespace cadhost
