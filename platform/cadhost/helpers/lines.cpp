// Points, lines and distances: angles, polar points, feet of perpendiculars, crossings, offsets.
#include "cadhost/hosthelpers.h"
#include "geom2d.h"

#include <cmath>

namespace cadhost {

using geom::Pt;

namespace {

// Answers are computed in double and narrowed here once, at the end, so rounding to single
// precision does not build up between steps.
float F(double v) {
    return static_cast<float>(v);
}

// Foot of the perpendicular from p on the line ab, as its parameter t along ab; false when the
// line has no length.
bool FootParam(Pt a, Pt b, Pt p, double& t) {
    Pt ab = b - a;
    double l2 = geom::Dot(ab, ab);
    if (l2 == 0.0)
        return false;
    // t is 0 at a and 1 at b and is not limited to that range, so a foot beyond an end gives a
    // value below 0 or above 1. For a (0, 0), b (10, 0) and p (3, 4) it is 30 / 100 = 0.3.
    t = geom::Dot(p - a, ab) / l2;
    return true;
}

// Whether parameter t lies on a segment of the given length, allowing tol beyond each end.
bool OnSegment(double t, double length, double tol) {
    // The tolerance is a length while t is a fraction of the segment, so it is divided by the
    // length first: 5 on a segment of 200 allows t from -0.025 to 1.025. A zero length gets no
    // slack, which avoids dividing by zero.
    double slack = length > 0.0 ? std::fabs(tol) / length : 0.0;
    return t >= -slack && t <= 1.0 + slack;
}

} // namespace

void CHostHelpers::LineAngle(float& angleDeg, const float& x1, const float& y1, const float& x2,
                             const float& y2) {
    // Widening before the subtraction keeps the difference of two large, close coordinates from
    // being rounded to single precision.
    double dx = static_cast<double>(x2) - x1;
    double dy = static_cast<double>(y2) - y1;
    if (dx == 0.0 && dy == 0.0) {
        angleDeg = 0.0F;
        return;
    }
    double a = std::atan2(dy, dx) * 180.0 / geom::kPi;
    // atan2 answers from -180 to 180, so downward directions need a full turn added: (0, -1) gives
    // -90 and becomes 270.
    if (a < 0.0)
        a += 360.0;
    float r = F(a);
    // A tiny negative angle rounds up to 360 in single precision.
    if (r >= 360.0F)
        r = 0.0F;
    angleDeg = r;
}

void CHostHelpers::PolarPoint(const float& x0, const float& y0, const float& angleRad,
                              const float& distance, float& x, float& y) {
    double a = angleRad;
    double xr = x0 + distance * std::cos(a);
    double yr = y0 + distance * std::sin(a);
    // Both coordinates are computed before either is written, so an output that shares storage
    // with an input cannot disturb the other coordinate.
    x = F(xr);
    y = F(yr);
}

float CHostHelpers::Distance(const float& x1, const float& y1, const float& x2, const float& y2) {
    return F(geom::Dist({x1, y1}, {x2, y2}));
}

float CHostHelpers::Interpolate(const float& a, const float& b, const float& t) {
    // t is not limited to 0..1 and values outside it extrapolate: a = 10, b = 20, t = 1.5 gives
    // 25.
    double r = a + static_cast<double>(t) * (static_cast<double>(b) - a);
    return F(r);
}

void CHostHelpers::DistancePointLine(float& d, const float& x1, const float& y1, const float& x2,
                                     const float& y2, const float& px, const float& py) {
    Pt a{x1, y1}, b{x2, y2}, p{px, py};
    double len = geom::Dist(a, b);
    if (len == 0.0) {
        d = F(geom::Dist(a, p));
        return;
    }
    // The cross product is the area of the parallelogram over the line and the point; divided by
    // the base length it leaves the height. IntersectLines does the same but keeps the sign.
    d = F(std::fabs(geom::Cross(b - a, p - a)) / len);
}

void CHostHelpers::ProjectPoint(const float& x1, const float& y1, const float& x2, const float& y2,
                                const float& px, const float& py, const float& /*tolerance*/,
                                float& fx, float& fy, float& d) {
    // The foot is exact: the dimension drag takes directions from it, which a foot snapped onto
    // an end point would lose.
    Pt a{x1, y1}, b{x2, y2}, p{px, py};
    double t = 0.0;
    // The foot may lie beyond either end, as t is used unclamped.
    Pt foot = FootParam(a, b, p, t) ? a + (b - a) * t : a;
    fx = F(foot.x);
    fy = F(foot.y);
    double len = geom::Dist(a, b);
    d = F(len == 0.0 ? geom::Dist(a, p) : std::fabs(geom::Cross(b - a, p - a)) / len);
}

void CHostHelpers::IntersectLines(const float& x1, const float& y1, const float& x2,
                                  const float& y2, const float& px, const float& py, float& fx,
                                  float& fy, float& d, int& onSegment, const float& tolerance) {
    Pt a{x1, y1}, b{x2, y2}, p{px, py};
    double t = 0.0;
    if (!FootParam(a, b, p, t)) {
        // No direction: the line is its one point; the distance has no side.
        fx = x1;
        fy = y1;
        d = F(geom::Dist(a, p));
        // With no length to scale a slack by, the tolerance acts as a radius around the single
        // point.
        onSegment = geom::Dist(a, p) <= std::fabs(tolerance) ? 1 : 0;
        return;
    }
    double len = geom::Dist(a, b);
    Pt foot = a + (b - a) * t;
    fx = F(foot.x);
    fy = F(foot.y);
    // The sign tells the side: for (0, 0) to (10, 0) the point (3, 4) gives 40 / 10 = 4, and (3,
    // -4) gives -4.
    d = F(geom::Cross(b - a, p - a) / len);
    // Only the foot's place along the line counts here; a point far off to the side still answers
    // 1 when its foot falls between the ends.
    onSegment = OnSegment(t, len, tolerance) ? 1 : 0;
}

void CHostHelpers::OffsetSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                                 float& ox1, float& oy1, float& ox2, float& oy2,
                                 const float& distance, const int& side) {
    Pt a{x1, y1}, b{x2, y2};
    double len = geom::Dist(a, b);
    if (len == 0.0) {
        // No direction to be parallel to: the segment stays where it is.
        ox1 = x1;
        oy1 = y1;
        ox2 = x2;
        oy2 = y2;
        return;
    }
    // The unit direction turned a quarter counter-clockwise: a line running along +x has (0, 1) as
    // its left.
    Pt left{-(b.y - a.y) / len, (b.x - a.x) / len};
    // Only the sign of side is used, and 0 counts as left. For (0, 0) to (100, 0), distance 50 and
    // side -1 give s = -50 and a segment at y = -50.
    double s = static_cast<double>(distance) * (side < 0 ? -1.0 : 1.0);
    Pt oa = a + left * s;
    Pt ob = b + left * s;
    ox1 = F(oa.x);
    oy1 = F(oa.y);
    ox2 = F(ob.x);
    oy2 = F(ob.y);
}

void CHostHelpers::CircleFrom3Points(const float& x1, const float& y1, const float& x2,
                                     const float& y2, float& a, float& b, float& c) {
    double dx1 = x1, dy1 = y1, dx2 = x2, dy2 = y2;
    a = F(dy1 - dy2);
    b = F(dx2 - dx1);
    // The products are formed in double because they grow with the square of the coordinates. For
    // (0, 5) to (10, 5) the line is a = 0, b = 10, c = -50; the point (3, 9) then gives (90 - 50)
    // / 10 = 4, on the left.
    c = F(dx1 * dy2 - dx2 * dy1);
}

void CHostHelpers::IntersectWithTolerance(const float& x1, const float& y1, const float& x2,
                                          const float& y2, const float& x3, const float& y3,
                                          const float& x4, const float& y4, float& x, float& y) {
    Pt p1{x1, y1}, p2{x2, y2};
    double t = 0.0, u = 0.0;
    if (!geom::LineCrossing(p1, p2, {x3, y3}, {x4, y4}, t, u))
        return;
    Pt c = p1 + (p2 - p1) * t;
    x = F(c.x);
    y = F(c.y);
}

void CHostHelpers::IntersectSegments(const float& x1, const float& y1, const float& x2,
                                     const float& y2, const float& x3, const float& y3,
                                     const float& x4, const float& y4, const float& tolerance,
                                     float& x, float& y, int& code, int& second) {
    Pt p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};
    double tol = std::fabs(tolerance);
    double l1 = geom::Dist(p1, p2);
    double l2 = geom::Dist(p3, p4);
    double t = 0.0, u = 0.0;
    if (!geom::LineCrossing(p1, p2, p3, p4, t, u)) {
        // The parallel answer is set first and raised to code 2 only after the checks below have
        // passed.
        second = 0;
        code = -2;
        // A zero-length segment has no direction to compare, and leaving here also keeps l1 = 0
        // out of the division below.
        if (l1 == 0.0 || l2 == 0.0)
            return;
        // Parallel: collinear segments that overlap meet along the overlap.
        Pt dir = (p2 - p1) * (1.0 / l1);
        if (std::fabs(geom::Cross(dir, p3 - p1)) > geom::kOnEdge)
            return;
        // Both ends of the second segment are measured along the first from p1. They are ordered
        // by fmin and fmax because the second may run the other way: 150 back to 40 against a
        // first segment of length 100 gives lo = 40, hi = 100 and the point at 40.
        double s3 = geom::Dot(p3 - p1, dir);
        double s4 = geom::Dot(p4 - p1, dir);
        double lo = std::fmax(0.0, std::fmin(s3, s4));
        double hi = std::fmin(l1, std::fmax(s3, s4));
        // A gap up to the tolerance still counts as meeting; the point may then lie just past the
        // first segment's end.
        if (lo > hi + tol)
            return;
        Pt c = p1 + dir * lo;
        x = F(c.x);
        y = F(c.y);
        code = 2;
        second = 3;
        return;
    }
    Pt c = p1 + (p2 - p1) * t;
    x = F(c.x);
    y = F(c.y);
    bool on1 = OnSegment(t, l1, tol);
    bool on2 = OnSegment(u, l2, tol);
    // A crossing at t = 0.5 and u = 1.4 with no tolerance gives second = 1 and code = -1; (x, y)
    // is already written by then.
    second = (on1 ? 1 : 0) + (on2 ? 2 : 0);
    code = on1 && on2 ? 1 : -1;
}

void CHostHelpers::ClipSegmentToPolygon(const float& x1, const float& y1, const float& x2,
                                        const float& y2, const float& x3, const float& y3,
                                        const float& x4, const float& y4, const float& tolerance,
                                        float& x, float& y, int& code, int& status) {
    Pt p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};
    double t = 0.0, u = 0.0;
    if (!geom::LineCrossing(p1, p2, p3, p4, t, u)) {
        code = -1;
        status = 0;
        return;
    }
    Pt c = p1 + (p2 - p1) * t;
    x = F(c.x);
    y = F(c.y);
    code = 1;
    double tol = std::fabs(tolerance);
    // Each parameter is tested with its own segment's length, since the same tolerance is a
    // different fraction of each.
    status = OnSegment(t, geom::Dist(p1, p2), tol) && OnSegment(u, geom::Dist(p3, p4), tol) ? 1 : 0;
}

void CHostHelpers::ClipSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                               const float& a1, const float& b1, const float& a2, const float& b2,
                               float& cx1, float& cy1, float& cx2, float& cy2) {
    Pt p1{x1, y1}, p2{x2, y2};
    // The whole segment is the default answer, so the early returns below need to write nothing.
    cx1 = x1;
    cy1 = y1;
    cx2 = x2;
    cy2 = y2;
    double t = 0.0, u = 0.0;
    if (!geom::LineCrossing(p1, p2, {a1, b1}, {a2, b2}, t, u))
        return;
    // There is no tolerance here, but a touch exactly at an end counts as a crossing.
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return;
    Pt c = p1 + (p2 - p1) * t;
    // Only the start moves: (0, 0) to (100, 0) cut by (30, -10) to (30, 10) gives (30, 0) to (100,
    // 0).
    cx1 = F(c.x);
    cy1 = F(c.y);
}

void CHostHelpers::SplitSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                                const float& px, const float& py, float& ax, float& ay, float& bx,
                                float& by, int& status) {
    Pt a{x1, y1}, b{x2, y2}, p{px, py};
    double t = 0.0;
    if (!FootParam(a, b, p, t)) {
        ax = bx = x1;
        ay = by = y1;
        status = 0;
        return;
    }
    Pt foot = a + (b - a) * t;
    ax = bx = F(foot.x);
    ay = by = F(foot.y);
    // The foot is written even when it lies outside: for (0, 0) to (10, 0) and the point (12, 5),
    // t = 1.2, both inner ends are (12, 0) and the status is 0.
    status = t > 0.0 && t < 1.0 ? 1 : 0;
}

} // namespace cadhost
