// A point (or a vector) of the plane in double precision, for the geometry of plans, outlines and
// model descriptions; the host's and the numeric routines' arguments stay 32-bit reals.
#pragma once

#include <cmath>

namespace rt {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

inline Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point2 operator*(Point2 a, double s) {
    return {a.x * s, a.y * s};
}
inline double Dot(Point2 a, Point2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Cross(Point2 a, Point2 b) {
    return a.x * b.y - a.y * b.x;
}
inline double Len(Point2 a) {
    return std::hypot(a.x, a.y);
}
inline double Dist(Point2 a, Point2 b) {
    return Len(b - a);
}

} // namespace rt
