// Small plane-geometry pieces shared by the helpers' sources: points, crossings, polygon tests.
// Computed in double precision; the host's arguments are 32-bit reals.
#pragma once

#include "rt/angles.h"
#include "rt/point.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace cadhost::geom {

using Pt = rt::Point2;
using rt::Cross;
using rt::Dist;
using rt::Dot;
using rt::Len;

// Boundary tolerance of the polygon tests, in plan millimetres.
constexpr double kOnEdge = 0.001;
using rt::kPi;

// The crossing of the lines p1p2 and p3p4 as parameters along each (p = p1 + t (p2 - p1),
// p = p3 + u (p4 - p3)); false for parallel or degenerate lines.
bool LineCrossing(Pt p1, Pt p2, Pt p3, Pt p4, double& t, double& u);

// Distance from p to the segment ab (to a when the segment has no length).
double DistToSegment(Pt p, Pt a, Pt b);

// Signed area, positive for counter-clockwise points.
double SignedArea(const std::vector<Pt>& poly);

// 0 outside, 1 strictly inside, 2 on an edge, 3 on a vertex (within tol).
int Locate(const Pt* poly, std::size_t n, Pt p, double tol = kOnEdge);
int Locate(const std::vector<Pt>& poly, Pt p, double tol = kOnEdge);
// The same on the caller's arrays (nothing allocated for up to 32 points); 0 for n <= 0.
int Locate(int n, const float* x, const float* y, Pt p, double tol = kOnEdge);

// The caller's arrays as points; an empty list for n <= 0 or missing arrays.
std::vector<Pt> ToPoints(int n, const float* x, const float* y);

} // namespace cadhost::geom
