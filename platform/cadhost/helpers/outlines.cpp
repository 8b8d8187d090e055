// Plan outlines and the plan's lists: column outlines, the corners of raft edges, chains of
// beams along a raft edge, and the axis lines of the axis-node list.
#include "cadhost/hosthelpers.h"
#include "geom2d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace cadhost {

using geom::Pt;

namespace {

float F(double v) {
    return static_cast<float>(v);
}

// One axis line of the axis-node list, or an invalid one when its entry runs off the list.
struct AxisLine {
    bool valid = false;
    int signedCount = 0;
    int centre = 0;
    // Points into the caller's list and owns nothing, so it must not outlive that list.
    const std::int16_t* nodes = nullptr;
    int count = 0;
};

// Each position is checked against the list's capacity before it is read. With the list -1, 3, 11,
// 12, 13 and start 2, the count is 3 and the nodes are 11, 12, 13. With -2, -3, 40, 21, 22, 23 and
// start 2, the count is -3, the centre 40 and the nodes 21, 22, 23.
AxisLine ReadAxisLine(int key, const std::int16_t* nodeList, const std::int32_t* lineStarts) {
    AxisLine line;
    if (nodeList == nullptr || lineStarts == nullptr)
        return line;
    if (key < 1 || key > CHostHelpers::kMaxAxisLines)
        return line;
    long pos = lineStarts[key - 1]; // position of the signed count, from 1
    if (pos < 1 || pos > CHostHelpers::kMaxAxisNodeList)
        return line;
    int n = nodeList[pos - 1];
    // The position counts from 1, so used as an index from 0 it already points one past the signed
    // count.
    long first = pos; // index (from 0) of the first node
    int centre = 0;
    if (n < 0) {
        if (pos + 1 > CHostHelpers::kMaxAxisNodeList)
            return line;
        centre = nodeList[pos];
        ++first;
    }
    int count = std::abs(n);
    if (first + count > CHostHelpers::kMaxAxisNodeList)
        return line;
    // The fields are filled only after the last check, so an invalid line keeps its zero count and
    // null nodes.
    line.valid = true;
    line.signedCount = n;
    line.centre = centre;
    line.nodes = nodeList + first;
    line.count = count;
    return line;
}

// Answers false and leaves p alone for a node number outside 1..kMaxNodes. Node 3 is read from
// elements 4 and 5.
bool NodePoint(int node, const float* nodeXY, Pt& p) {
    if (nodeXY == nullptr || node < 1 || node > CHostHelpers::kMaxNodes)
        return false;
    const float* xy = nodeXY + std::ptrdiff_t{2} * (node - 1);
    p = {xy[0], xy[1]};
    return true;
}

// The column-type outline in its own axes (see the header's shape records).
int ShapeOutline(const std::int16_t* shape, std::vector<Pt>& pts, double& diameter) {
    // The returned count also tells the kind: 4 a rectangle, 1 a round section whose size is in
    // diameter, 0 no outline. Callers test for 1 to know when the diameter must be passed on.
    pts.clear();
    diameter = 0.0;
    if (shape == nullptr)
        return 0;
    if (shape[0] == 1 && shape[1] > 0 && shape[2] > 0) {
        // Dividing by 2.0 keeps the half millimetre of odd sizes: 455 gives 227.5.
        double w = shape[1] / 2.0, h = shape[2] / 2.0;
        pts = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        return 4;
    }
    if (shape[0] == 2 && shape[1] > 0) {
        diameter = shape[1];
        pts = {{0.0, 0.0}};
        return 1;
    }
    return 0;
}

// A raft edge moved by its offset: a line (centre 0) or a circle about the centre node.
struct OffsetEdge {
    // Selects which fields count: c and r for an arc, a and b for a straight edge.
    bool arc = false;
    Pt a, b; // the moved line's points
    Pt c;    // the arc's centre
    double r = 0.0;
};

OffsetEdge MoveEdge(Pt p1, Pt p2, int centre, double offset, const float* nodeXY) {
    OffsetEdge e;
    Pt c;
    // A centre number that is not a usable node, or a centre lying on p1, makes the edge straight.
    if (centre > 0 && NodePoint(centre, nodeXY, c) && geom::Dist(p1, c) > 0.0) {
        e.arc = true;
        e.c = c;
        // The radius comes from p1 alone. A positive offset widens the arc: 3000 with an offset of
        // 200 becomes 3200.
        e.r = geom::Dist(p1, c) + offset;
        return e;
    }
    double len = geom::Dist(p1, p2);
    // An edge without length has no left side; the zero vector leaves it where it is.
    Pt left = len > 0.0 ? Pt{-(p2.y - p1.y) / len, (p2.x - p1.x) / len} : Pt{};
    e.a = p1 + left * offset;
    e.b = p2 + left * offset;
    return e;
}

// The point of the moved edge that belongs to the node k of the edge.
Pt EdgePointAt(const OffsetEdge& e, Pt k, Pt p1, Pt p2) {
    // On an arc the node slides along its ray from the centre to the moved radius; on a line it
    // takes the moved end whose original lies nearer.
    if (e.arc) {
        double l = geom::Dist(k, e.c);
        return l > 0.0 ? e.c + (k - e.c) * (e.r / l) : k;
    }
    return geom::Dist(k, p1) <= geom::Dist(k, p2) ? e.a : e.b;
}

void LineCircle(Pt a, Pt b, Pt c, double r, std::vector<Pt>& out) {
    Pt d = b - a;
    double l2 = geom::Dot(d, d);
    if (l2 == 0.0)
        return;
    // t0 is the parameter of the centre's foot on the infinite line, and h2 the squared half
    // chord. Dividing h2 by l2 before the root turns it into a parameter too. For the line (0, 3)
    // to (10, 3) and a circle of radius 5 about the origin, t0 = 0, h2 = 16 and s = 0.4, giving
    // (-4, 3) and (4, 3).
    double t0 = geom::Dot(c - a, d) / l2;
    Pt foot = a + d * t0;
    double h2 = r * r - geom::Dot(foot - c, foot - c);
    if (h2 < 0.0)
        return;
    double s = std::sqrt(h2 / l2);
    out.push_back(a + d * (t0 - s));
    out.push_back(a + d * (t0 + s));
}

void CircleCircle(Pt c1, double r1, Pt c2, double r2, std::vector<Pt>& out) {
    double d = geom::Dist(c1, c2);
    if (d == 0.0)
        return;
    // Signed distance from c1 to the common chord, measured towards c2. Radii 5 and 5 with centres
    // 6 apart give a = 3 and h = 4, so the points lie 3 along and 4 to either side.
    double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    double h2 = r1 * r1 - a * a;
    // Negative both when the circles are too far apart and when one lies inside the other.
    if (h2 < 0.0)
        return;
    double h = std::sqrt(h2);
    Pt u = (c2 - c1) * (1.0 / d);
    Pt m = c1 + u * a;
    out.push_back(m + Pt{-u.y, u.x} * h);
    out.push_back(m - Pt{-u.y, u.x} * h);
}

// Compares the edges after their offsets, so parallel grid lines moved onto each other count as
// one. Two straight edges match when both points of f lie near e's line, whatever their direction
// or extent.
bool SameCurve(const OffsetEdge& e, const OffsetEdge& f) {
    constexpr double kSame = 0.01;
    if (e.arc != f.arc)
        return false;
    if (e.arc)
        return geom::Dist(e.c, f.c) <= kSame && std::fabs(e.r - f.r) <= kSame;
    double len = geom::Dist(e.a, e.b);
    if (len == 0.0)
        return false;
    auto off = [&](Pt p) { return std::fabs(geom::Cross(e.b - e.a, p - e.a)) / len; };
    return off(f.a) <= kSame && off(f.b) <= kSame;
}

} // namespace

void CHostHelpers::ColumnOutline(const std::int16_t* shape, int& n, float* x, float* y) {
    std::vector<Pt> pts;
    double diameter = 0.0;
    int count = ShapeOutline(shape, pts, diameter);
    // The count is set before the arrays are looked at, so it is answered even without them.
    n = count;
    if (count == 0 || x == nullptr || y == nullptr)
        return;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        x[i] = F(pts[i].x);
        y[i] = F(pts[i].y);
    }
    // A round section reports one point but uses two elements of x, so the caller's array needs
    // room for both.
    if (count == 1)
        x[1] = F(diameter);
}

void CHostHelpers::ColumnSectionData(const int& column, float& dx, float& dy,
                                     const std::int16_t* columns, const float* nodeXY,
                                     const int& columnCount) {
    // An invalid column, or one whose node is out of range, leaves dx and dy as the caller set
    // them.
    if (columns == nullptr || column < 1 || column > std::min(columnCount, kMaxColumns))
        return;
    const std::int16_t* rec = columns + std::ptrdiff_t{5} * (column - 1);
    Pt node;
    if (!NodePoint(rec[0], nodeXY, node))
        return;
    double a = rec[4] * geom::kPi / 180.0;
    double ex = rec[2], ey = rec[3];
    // The offsets are turned with the column before they are added: node (1000, 2000), offsets
    // (100, 0) and 90 degrees give (1000, 2100).
    dx = F(node.x + ex * std::cos(a) - ey * std::sin(a));
    dy = F(node.y + ex * std::sin(a) + ey * std::cos(a));
}

void CHostHelpers::MemberOutline(const int& column, int& n, float* x, float* y,
                                 const std::int16_t* shapes, const std::int16_t* columns,
                                 const float* nodeXY, const int& columnCount) {
    // Set first so that each early return below means no outline.
    n = 0;
    if (columns == nullptr || shapes == nullptr || x == nullptr || y == nullptr)
        return;
    if (column < 1 || column > std::min(columnCount, kMaxColumns))
        return;
    const std::int16_t* rec = columns + std::ptrdiff_t{5} * (column - 1);
    int type = rec[1];
    Pt node;
    if (type < 1 || type > kMaxColumnTypes || !NodePoint(rec[0], nodeXY, node))
        return;
    std::vector<Pt> pts;
    double diameter = 0.0;
    int count = ShapeOutline(shapes + std::ptrdiff_t{10} * (type - 1), pts, diameter);
    if (count == 0)
        return;
    double a = rec[4] * geom::kPi / 180.0;
    double c = std::cos(a), s = std::sin(a);
    auto place = [&](Pt p) {
        // The offset is added before turning, which keeps the outline's centre equal to
        // ColumnSectionData's answer. With the node at the origin, offsets (100, 0) and 90
        // degrees, the corner (-200, -300) becomes (-100, -300) and lands at (300, -100).
        Pt local{p.x + rec[2], p.y + rec[3]};
        return node + Pt{local.x * c - local.y * s, local.x * s + local.y * c};
    };
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Pt p = place(pts[i]);
        x[i] = F(p.x);
        y[i] = F(p.y);
    }
    if (count == 1)
        x[1] = F(diameter);
    n = count;
}

void CHostHelpers::ClipOutline(const float& ax1, const float& ay1, const float& ax2,
                               const float& ay2, const int& aCentre, const float& aOffset,
                               const float& px1, const float& py1, const float& px2,
                               const float& py2, const int& pCentre, const float& pOffset,
                               float& x1, float& y1, float& x2, float& y2, const int& code,
                               int& status, const float* nodeXY) {
    Pt a1{ax1, ay1}, a2{ax2, ay2}, p1{px1, py1}, p2{px2, py2};
    OffsetEdge ea = MoveEdge(a1, a2, aCentre, aOffset, nodeXY);
    OffsetEdge ep = MoveEdge(p1, p2, pCentre, pOffset, nodeXY);
    // Only the last decimal digit matters and the sign is dropped: 21 and -21 both choose the
    // first node, 12 the second.
    Pt corner = std::abs(code) % 10 == 1 ? a1 : a2;
    std::vector<Pt> hits;
    if (!ea.arc && !ep.arc) {
        double t = 0.0, u = 0.0;
        // The crossing is not limited to the edges' extent, so they are lengthened or shortened to
        // meet. An edge (0, 0) to (1000, 0) and one from (1000, 0) to (1000, 800), both offset by
        // 100, become the lines y = 100 and x = 900 and meet at (900, 100).
        if (geom::LineCrossing(ea.a, ea.b, ep.a, ep.b, t, u))
            hits.push_back(ea.a + (ea.b - ea.a) * t);
    } else if (ea.arc && ep.arc) {
        CircleCircle(ea.c, ea.r, ep.c, ep.r, hits);
    } else if (ea.arc) {
        LineCircle(ep.a, ep.b, ea.c, ea.r, hits);
    } else {
        LineCircle(ea.a, ea.b, ep.c, ep.r, hits);
    }
    Pt result;
    if (hits.empty()) {
        result = EdgePointAt(ea, corner, a1, a2);
        status = SameCurve(ea, ep) ? 1 : 0;
    } else {
        // A circle can give two crossings; the one nearest the unmoved corner node belongs to this
        // corner.
        result = *std::min_element(hits.begin(), hits.end(), [&](Pt l, Pt r) {
            return geom::Dist(l, corner) < geom::Dist(r, corner);
        });
        status = 0;
    }
    x1 = x2 = F(result.x);
    y1 = y2 = F(result.y);
}

void CHostHelpers::RaftPolygonJoin(const int& n, const float* x, const float* y,
                                   const float* /*arcs*/, const int* nodes, int& nOut, float* xOut,
                                   float* yOut, int* nodesOut) {
    // Without the coordinate arrays nothing is written, not even nOut.
    if (x == nullptr || y == nullptr || xOut == nullptr || yOut == nullptr)
        return;
    int m = std::clamp(n, 0, kMaxRaftPoints);
    for (int i = 0; i < m; ++i) {
        xOut[i] = x[i];
        yOut[i] = y[i];
        // The node list is optional on both sides; without an input list the entries are filled
        // with 0.
        if (nodesOut != nullptr)
            nodesOut[i] = nodes != nullptr ? nodes[i] : 0;
    }
    nOut = m;
}

void CHostHelpers::RaftEdgeBeams(const int& /*mode*/, const int& /*nodeCount*/,
                                 const float* /*nodeXY*/, const int& candidates,
                                 const std::int16_t* nodePairs, int& chains,
                                 std::int16_t* positions, std::int16_t* lengths,
                                 std::int16_t* starts, int& status) {
    chains = 0;
    // Positions and starts are stored as int16 counting from 1, so 32767 is the largest candidate
    // number that fits. The arrays may be null only when there are no candidates.
    if (candidates < 0 || candidates > 32767 ||
        (candidates > 0 && (nodePairs == nullptr || positions == nullptr || lengths == nullptr ||
                            starts == nullptr))) {
        status = 1;
        return;
    }
    int m = candidates;
    auto nodeOf = [&](int c, int end) { return static_cast<int>(nodePairs[2 * c + end]); };
    // How many candidates meet at each node: 2 means the chain runs through it.
    auto degree = [&](int node) {
        // Both ends are counted, so a candidate that joins a node to itself adds 2 there.
        int d = 0;
        for (int c = 0; c < m; ++c)
            d += (nodeOf(c, 0) == node) + (nodeOf(c, 1) == node);
        return d;
    };
    std::vector<bool> used(static_cast<std::size_t>(m), false);
    int written = 0;
    // Follows one chain from an unused candidate, entering it at fromNode. written runs on across
    // calls, so the chains lie one after another in positions: after a first chain of 3 the next
    // one starts at 4.
    auto walk = [&](int first, int fromNode) {
        starts[chains] = static_cast<std::int16_t>(written + 1);
        int len = 0;
        int c = first;
        int from = fromNode;
        while (c >= 0) {
            used[static_cast<std::size_t>(c)] = true;
            positions[written++] = static_cast<std::int16_t>(c + 1);
            ++len;
            // The end that was not entered is the way on.
            int to = nodeOf(c, 0) == from ? nodeOf(c, 1) : nodeOf(c, 0);
            int next = -1;
            // The chain goes on only through a node shared by exactly two candidate ends; a free
            // end or a branch stops it. In a ring the walk stops when it returns to its first
            // candidate, which is already marked as used.
            if (degree(to) == 2)
                for (int k = 0; k < m; ++k)
                    if (!used[static_cast<std::size_t>(k)] &&
                        (nodeOf(k, 0) == to || nodeOf(k, 1) == to)) {
                        next = k;
                        break;
                    }
            from = to;
            c = next;
        }
        lengths[chains] = static_cast<std::int16_t>(len);
        ++chains;
    };
    // Open chains from their ends (or from a branch), then the closed rings that remain.
    for (int c = 0; c < m; ++c) {
        if (used[static_cast<std::size_t>(c)])
            continue;
        // For the pairs 1-2, 3-2 and 3-4, nodes 2 and 3 have degree 2, so the walk starts at node
        // 1 and gives positions 1, 2, 3 as one chain. A candidate inside a chain is passed over
        // here and picked up by the walk from that chain's end.
        if (degree(nodeOf(c, 0)) != 2)
            walk(c, nodeOf(c, 0));
        else if (degree(nodeOf(c, 1)) != 2)
            walk(c, nodeOf(c, 1));
    }
    // This pass must come second: started earlier, it could enter an open chain in its middle and
    // break it in two.
    for (int c = 0; c < m; ++c)
        if (!used[static_cast<std::size_t>(c)])
            walk(c, nodeOf(c, 0));
    status = 0;
}

void CHostHelpers::NodeOnPolygon(const int& axisLine, int& v1, int& centre, int& v2,
                                 const std::int16_t* nodeList, const std::int32_t* lineStarts) {
    AxisLine line = ReadAxisLine(axisLine, nodeList, lineStarts);
    // An invalid line answers the same zeros as a line with no nodes.
    if (!line.valid) {
        v1 = 0;
        centre = 0;
        v2 = 0;
        return;
    }
    v1 = line.signedCount;
    centre = line.centre;
    v2 = line.signedCount < 0 ? 1 : 0;
}

void CHostHelpers::ArcAxisPoints(const int& n1, const int& n2, int& axis,
                                 const std::int16_t* nodeList, const std::int32_t* lineStarts,
                                 const int& extra, const float* /*nodeXY*/, const int& /*mode*/) {
    // An axis that is already known is kept; only a negative one asks for a search.
    if (axis >= 0)
        return;
    int lines = std::clamp(extra, 0, kMaxAxisLines);
    int holdingBoth = 0;
    for (int k = 1; k <= lines; ++k) {
        AxisLine line = ReadAxisLine(k, nodeList, lineStarts);
        // Straight lines have a positive count and are passed over.
        if (!line.valid || line.signedCount >= 0)
            continue;
        int i1 = -1, i2 = -1;
        for (int i = 0; i < line.count; ++i) {
            if (line.nodes[i] == n1 && i1 < 0)
                i1 = i;
            if (line.nodes[i] == n2 && i2 < 0)
                i2 = i;
        }
        if (i1 < 0 || i2 < 0)
            continue;
        // Neighbours in either order end the search. On an arc line with nodes 7, 8, 9 the pair 8,
        // 7 matches at once, while 7, 9 is only remembered, so a later line on which they are
        // neighbours still wins.
        if (std::abs(i1 - i2) == 1) {
            axis = k;
            return;
        }
        if (holdingBoth == 0)
            holdingBoth = k;
    }
    if (holdingBoth != 0)
        axis = holdingBoth;
}

int CHostHelpers::CompareNodes(const int& node, const int& key, const std::int16_t* nodeList,
                               const std::int32_t* lineStarts) {
    AxisLine line = ReadAxisLine(key, nodeList, lineStarts);
    if (!line.valid)
        return 0;
    // The scan starts after the count and the centre node, so an arc's centre does not count as
    // lying on the line. A repeated node answers its first position.
    for (int i = 0; i < line.count; ++i)
        if (line.nodes[i] == node)
            return i + 1;
    return 0;
}

} // namespace cadhost
