// The geometry of a component's outline: its band (axis and edges), the corners its edges make
// with the neighbours at its end nodes, and the cuts at the columns standing on those nodes.
#pragma once

#include "host/constants.h"
#include "model/geometry/outline.h"
#include "rt/point.h"

#include <cmath>
#include <optional>
#include <vector>

namespace model::edges {

using V = rt::Point2;

inline double AngleOf(V c, V p) {
    return std::atan2(p.y - c.y, p.x - c.x);
}

// A component's band: its axis and the geometry its edges are built from.
struct Band {
    AxisData a;
    V pi, pj;
    bool arc = false;
    // Straight: direction and left normal, length.
    V u, n;
    double len = 0;
    // Arc (counter-clockwise from node i to node j): centre, radius, node angles (radians).
    V c;
    double r = 0, thI = 0, thJ = 0;
    double Sign() const { return arc ? -1.0 : 1.0; }
};

// An edge: a line (point p at node i, direction u) or a circle (centre c, radius r).
struct Edge {
    bool arc = false;
    V p, u;
    V c;
    double r = 0;
};

struct Corner {
    V p;
    V closing;
    int flag = 0;
    int code = 0;
};

bool MakeBand(const ComponentRef& ref, float m, float h, Band& b);

Edge EdgeAt(const Band& b, double off);

// The corner of this band's side s at one end against the neighbour there.
Corner MakeCorner(const ComponentRef& self, const Band& b, bool atI, int s, int neighbour,
                  double ext);

// The column (or isolated footing) standing on a node as an outline; empty when none.
std::vector<V> ColumnOutline(const ComponentRef& ref, int node);

// Moves corner a of a straight edge a-b (or of an arc edge) to where the edge leaves the
// column outline, the crossing nearest b when there are two.
void CutAtColumn(const Band& b, const Edge& edge, V& a, V other, const std::vector<V>& poly);

// Where this straight band's side-s edge meets the facing edge of neighbour nb at one end: the
// distance along the axis from node i; nothing when the edges do not meet.
std::optional<double> MeetAlong(const ComponentRef& self, const Band& b, bool atI, int s, int nb);

// A neighbour that continues this component on its axis line is passed over for the component
// after it on the same side, when that one's edge already meets this component's edge within
// its length (a continuation shorter than the widths meeting there).
int RefineNeighbour(const ComponentRef& self, const Band& b, bool atI, int s, int n);

} // namespace model::edges
