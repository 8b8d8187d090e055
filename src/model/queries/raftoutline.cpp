// Raft outlines from the raft items' bounding grid segments and the queries built on them.
#include "model/queries/raftoutline.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "model/stores/gridsegstore.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using model::kMaxRaftOutline;
// Room of the host's polygon sets' start indices.
constexpr int kSetStarts = 201;

// Positions in the five-int component records that GETENTITYDATA fills. KEY is compared with a
// grid segment's axis line and EXTRA serves as a beam's shift from that line.
enum { SECTION, NODE_I, NODE_J, KEY, EXTRA };

// Items count from 1 and nothing is checked here, so the caller must already have tested i, by
// IsItem or against ItemCount().
const model::RaftItem& Item(int i) {
    return CIRAFT.items[i - 1];
}

// Clamped to the table's room, so loops up to this count stay inside CIRAFT.items even when the
// stored count is out of range.
int ItemCount() {
    return std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
}

// Tests the table's capacity, not the count in use: slots past ItemCount() also pass, and
// PLASHTORAFT can fill those.
bool IsItem(int i) {
    return i >= 1 && i <= model::kMaxRaftItems;
}

// Gives {first node, second node, axis line}. The order of the nodes matters, because beams are
// matched to segments in the same order.
std::array<int, 3> Segment(int s) {
    std::array<int, 3> seg{};
    GETGRIDSEG(s, seg.data());
    return seg;
}

// The centre node of an arc axis line, 0 for a straight one. The rest of the file uses this 0 as
// its test for straight edges.
int AxisCentre(int axisLine) {
    int v1 = 0, centre = 0, v2 = 0;
    cfgNodeOnPolygon(axisLine, v1, centre, v2, CJAN.nodeList, CJAN.lineStart);
    return centre;
}

float NodeX(int n) {
    return CXY_PM_FDT.xy[n - 1][0];
}
float NodeY(int n) {
    return CXY_PM_FDT.xy[n - 1][1];
}

float Atan2Of(int from, int to) {
    return std::atan2(NodeY(to) - NodeY(from), NodeX(to) - NodeX(from));
}

// Bounded by the node count and by the array's room, because NodeX and NodeY index the coordinates
// without a check.
bool IsNode(int n) {
    return n >= 1 && n <= std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
}

// Every entry of a raft item names an existing grid segment between existing nodes; otherwise
// the item is reported and has no outline.
bool EntriesValid(int i) {
    // Must pass before RawVertices or GETRAFTCOORD touch the item, as they index entries, nodes
    // and centres unchecked. The entry count comes first because the loop below relies on it.
    const model::RaftItem& item = Item(i);
    if (item.entryCount < 0 || item.entryCount > model::kMaxRaftItemEntries) {
        host::ShowPrompt(rt::StrCat("筏板第", i, "项的边数", item.entryCount, "超出范围, 不画"));
        return false;
    }
    const int segments = GETGRIDSEGNUM();
    for (int j = 1; j <= item.entryCount; ++j) {
        const int s = item.entries[j - 1];
        if (s < 1 || s > segments) {
            host::ShowPrompt(rt::StrCat("筏板第", i, "项第", j, "边的网格线段", s, "不存在, 不画"));
            return false;
        }
        const auto seg = Segment(s);
        if (!IsNode(seg[0]) || !IsNode(seg[1])) {
            host::ShowPrompt(rt::StrCat("筏板第", i, "项第", j, "边的节点不存在, 不画"));
            return false;
        }
        const int centre = AxisCentre(seg[2]);
        // A centre of 0 is a straight axis line and is valid; just a nonzero centre has to be an
        // existing node.
        if (centre != 0 && !IsNode(centre)) {
            host::ShowPrompt(
                rt::StrCat("筏板第", i, "项第", j, "边的圆心节点", centre, "不存在, 不画"));
            return false;
        }
    }
    return true;
}

// The edge of one entry, as GETRAFTCOORD gives it.
struct Edge {
    int n1 = 0, n2 = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int centre = 0;
    float offset = 0;
};

Edge EdgeOf(int i, int m, int j, float sigma) {
    Edge e;
    GETRAFTCOORD(i, m, j, e.n1, e.n2, e.x1, e.y1, e.x2, e.y2, e.centre, e.offset, sigma);
    return e;
}

// The tangent test of a corner: exactly one of the two edges is an arc and the straight one runs
// along the arc's tangent at the corner node c.
bool IsTangent(const Edge& a, const Edge& p, int c) {
    // Equal truth values mean two straight edges or two arcs, and neither pair has the tangent
    // case.
    if ((a.centre == 0) == (p.centre == 0))
        return false;
    // alpha becomes the direction of the radius at the corner, beta that of the straight edge.
    // Both use the bare grid nodes, not the offset edges.
    float alpha = 0.0F, beta = 0.0F;
    if (a.centre == 0) {
        alpha = Atan2Of(p.centre, c);
        beta = Atan2Of(a.n2, a.n1);
    } else {
        alpha = Atan2Of(a.centre, c);
        beta = Atan2Of(p.n2, p.n1);
    }
    // This is cos(beta - (alpha + 90 degrees)), so it is 1 or -1 when the straight edge is square
    // to the radius. The absolute value ignores which way the segment is stored, and 0.996 admits
    // about 5 degrees of deviation.
    const float kappa = std::cos(beta) * std::cos(alpha + host::kHalfPi) +
                        std::sin(beta) * std::sin(alpha + host::kHalfPi);
    return std::fabs(kappa) >= 0.996F;
}

// The corner point of edge a against edge p from the host.
bool ClipCorner(const Edge& a, const Edge& p, int code, float& x, float& y) {
    float px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    int status = 0;
    cfgClipOutline(a.x1, a.y1, a.x2, a.y2, a.centre, a.offset, p.x1, p.y1, p.x2, p.y2, p.centre,
                   p.offset, px1, py1, px2, py2, code, status, &CXY_PM_FDT.xy[0][0]);
    // The last digit of code picks the end of edge a: 1 its first node, otherwise its second. The
    // point is written even when the host reports status 1, so a caller that cares must look at
    // the result.
    x = code % 10 == 1 ? px1 : px2;
    y = code % 10 == 1 ? py1 : py2;
    return status != 1;
}

// Work lists of one outline: two vertices a corner before the closing pass.
struct Work {
    std::vector<float> x = std::vector<float>(2 * model::kMaxRaftItemEntries + 2);
    std::vector<float> y = std::vector<float>(2 * model::kMaxRaftItemEntries + 2);
    std::vector<float> a = std::vector<float>(2 * model::kMaxRaftItemEntries + 2);
    std::vector<int> b = std::vector<int>(2 * model::kMaxRaftItemEntries + 2);
    std::vector<int> corners = std::vector<int>(model::kMaxRaftItemEntries + 1);
};

// The entries form a closed ring from 1 to n: with n = 4, the one before 1 is 4.
int Before(int j, int n) {
    return j == 1 ? n : j - 1;
}

// The raw vertices of item i on side m: two per corner, one from each edge.
int RawVertices(int i, int m, float sigma, Work& w) {
    const model::RaftItem& item = Item(i);
    const int n = item.entryCount;
    auto axis = [&](int j) { return Segment(item.entries[j - 1])[2]; };
    auto offset = [&](int j, int s) { return static_cast<float>(item.entryPairs[j - 1][s - 1]); };
    // Two entries differ when they lie on different axis lines or when their offsets on side s are
    // more than tol apart.
    auto differs = [&](int j, int k, int s, float tol) {
        return axis(j) != axis(k) || std::fabs(offset(j, s) - offset(k, s)) > tol;
    };

    // Walks backwards from entry 1 to the beginning of its run of entries on one line with one
    // side-1 offset. With n = 5 and entries 5, 1, 2 in one run, entry 1 matches 5, entry 5 differs
    // from 4, and start becomes 5.
    int start = 1;
    {
        int j = 1;
        bool found = false;
        for (int t = 0; t < n && !found; ++t) {
            if (differs(j, Before(j, n), 1, 0.01F)) {
                start = j;
                found = true;
            } else {
                j = Before(j, n);
            }
        }
        if (!found)
            start = 1;
    }

    int corners = 0;
    // Collects the entries at which a new edge begins. Neighbours on the same straight line with
    // equal side-1 offsets merge, while arc entries stay separate even on one axis line. Four
    // sides of a rectangle with start 1 give the corners 2, 3, 4, 1.
    for (int q = 1; q <= n; ++q) {
        int a = start + q - 1;
        if (a > n)
            a -= n;
        const int b = a % n + 1;
        const bool sameStraight = axis(a) == axis(b) && AxisCentre(axis(a)) == 0 &&
                                  std::fabs(offset(a, 1) - offset(b, 1)) <= 0.01F;
        if (!sameStraight)
            w.corners[static_cast<std::size_t>(corners++)] = b;
    }
    // Happens for an item without entries or with all of them merged on one straight line; neither
    // encloses an area.
    if (corners == 0)
        return 0;
    // Repeats the first corner at the end so that the last one finds its next corner without
    // wrapping. This is the extra element in the size of corners.
    w.corners[static_cast<std::size_t>(corners)] = w.corners[0];

    int v = 0; // vertices written, from element 0
    for (int q = 0; q < corners; ++q) {
        // Entry a begins at this corner and p ends there. The first vertex is placed on a, the
        // second on the edge that arrives at the next corner.
        const int a = w.corners[static_cast<std::size_t>(q)];
        const int p = Before(a, n);
        const int next = w.corners[static_cast<std::size_t>(q) + 1];
        const Edge ea = EdgeOf(i, m, a, sigma);
        const Edge ep = EdgeOf(i, m, p, sigma);
        const auto k = static_cast<std::size_t>(v);
        // The radius of the offset arc that starts at this vertex, 0 for a straight edge. It is
        // negated below when the outline runs the arc from its second node to its first.
        w.a[k] = ea.centre == 0 ? 0.0F
                                : ea.offset + cfgDistance(NodeX(ea.n1), NodeY(ea.n1),
                                                          NodeX(ea.centre), NodeY(ea.centre));
        // The last digit tells which end of ea is at the corner, the tens digit which end of ep.
        // With ea from 7 to 8 and ep from 8 to 9 the shared node is 8 and the code is 12; with ea
        // from 5 to 6 and ep from 4 to 5 it is 21.
        int code = 1;
        if (ea.n2 == ep.n1 || ea.n2 == ep.n2) {
            w.b[k] = ea.n2;
            w.a[k] = -w.a[k];
            code = 2;
        } else {
            w.b[k] = ea.n1;
        }
        code += ep.n1 == ea.n1 || ep.n1 == ea.n2 ? 10 : 20;
        // Where a line touches an arc tangentially, different offsets leave the two edges almost
        // parallel, with no usable intersection. The vertex is then set square off the end of its
        // own edge, and the outline steps from one edge to the other.
        if (IsTangent(ea, ep, w.b[k]) &&
            std::fabs(std::fabs(ea.offset) - std::fabs(ep.offset)) >= 5.0F)
            QXPYN(code, ea.x1, ea.y1, ea.x2, ea.y2, ea.centre, ea.offset, w.x[k], w.y[k]);
        else
            ClipCorner(ea, ep, code, w.x[k], w.y[k]);
        ++v;

        // The vertex of this edge at the next corner.
        const int e = Before(next, n);
        // When both entries share the axis line and the offset on side m, the outline runs
        // straight through and the next corner's first vertex is enough.
        if (!differs(e, next, m, 0.1F))
            continue;
        const Edge ee = EdgeOf(i, m, e, sigma);
        const Edge eb = EdgeOf(i, m, next, sigma);
        const auto k2 = static_cast<std::size_t>(v);
        if (ee.n2 == eb.n1 || ee.n2 == eb.n2) {
            w.b[k2] = ee.n2;
            code = 22;
        } else {
            w.b[k2] = ee.n1;
            code = 21;
        }
        if (IsTangent(ee, eb, w.b[k2]) &&
            std::fabs(std::fabs(ee.offset) - std::fabs(eb.offset)) >= 5.0F) {
            QXPYN(code, ee.x1, ee.y1, ee.x2, ee.y2, ee.centre, ee.offset, w.x[k2], w.y[k2]);
            // What follows this vertex is the short link to the next edge's first vertex, which is
            // straight, so it carries no radius even if the edge arriving here is an arc.
            w.a[k2] = 0.0F;
            ++v;
        } else if (ClipCorner(ee, eb, code, w.x[k2], w.y[k2])) {
            w.a[k2] = 0.0F;
            ++v;
        }
    }
    return v;
}

} // namespace

namespace model {

// Returns null after a prompt when the item or its type does not exist, so callers must test the
// result. The pointer refers to the shared table and is not owned by the caller.
const Raft* RaftTypeOf(int item) {
    if (!IsItem(item)) {
        host::ShowPrompt(rt::StrCat("筏板第", item, "项不存在"));
        return nullptr;
    }
    const int type = Item(item).raft;
    const int count = std::clamp(CRAFT.raftCount, 0, kMaxRafts);
    // Ordinary items must name a counted type, while items past the count must name one past
    // raftCount, where PLASHTORAFT puts its types. With 3 rafts, slab 2 uses type 5, which an
    // ordinary item may not name.
    const bool inTable =
        item <= ItemCount() ? type >= 1 && type <= count : type > count && type <= kMaxRafts;
    if (!inTable) {
        host::ShowPrompt(rt::StrCat("筏板第", item, "项的筏板类型", type, "不存在, 不画"));
        return nullptr;
    }
    return &CRAFT.rafts[type - 1];
}

} // namespace model

// The output arrays need room for kMaxRaftOutline points. On failure n is 0 and the arrays are
// left alone.
void RAFTPOLY_J(const int& i, const int& m, int& n, float* x, float* y, float* a, int* b,
                const int& f, const float& sigma) {
    n = 0;
    const int count = ItemCount();
    // Numbers past the item count mean rectangular slabs: with 6 items, i = 8 is slab 2. Their
    // sides are straight, so the radii are 0, and b is not written.
    if (i > count) {
        PLASHPOLY(i - count, m, n, x, y);
        std::fill(a, a + n, 0.0F);
        return;
    }
    // m is checked because it indexes the offset pair of an entry, and i before EntriesValid
    // because that reads the item at once.
    if (i < 1 || (m != 1 && m != 2) || !EntriesValid(i))
        return;
    Work w;
    int v = RawVertices(i, m, sigma, w);
    // Has to come before the join and the copying out, since those arrays hold only
    // kMaxRaftOutline points while the work lists are sized from the entry limit.
    if (v > kMaxRaftOutline) {
        host::ShowPrompt(
            rt::StrCat("筏板第", i, "项的边界点数", v, "超过", kMaxRaftOutline, ", 不画"));
        return;
    }
    if (f >= 1 && v > 0) {
        std::array<float, kMaxRaftOutline> jx{}, jy{};
        std::array<int, kMaxRaftOutline> jb{};
        int joined = 0;
        cfgRaftPolygonJoin(v, w.x.data(), w.y.data(), w.a.data(), w.b.data(), joined, jx.data(),
                           jy.data(), jb.data());
        // Clamped before it is used as a copy length, as the count comes from the host.
        v = std::clamp(joined, 0, kMaxRaftOutline);
        std::copy_n(jx.begin(), v, w.x.begin());
        std::copy_n(jy.begin(), v, w.y.begin());
        std::copy_n(jb.begin(), v, w.b.begin());
    }
    // Closing pass: of two vertices at one node within 5.0 of each other the first goes.
    for (int k = 0; k < v; ++k) {
        // The later vertex survives because it carries the radius of the edge that starts there.
        // Node 0 does not exist, so 0 can mark a dropped vertex. A lone vertex is its own
        // neighbour and is dropped too, leaving n = 0.
        const int next = (k + 1) % v;
        const auto ks = static_cast<std::size_t>(k), ns = static_cast<std::size_t>(next);
        if (cfgDistance(w.x[ks], w.y[ks], w.x[ns], w.y[ns]) < 5.0F && w.b[ks] == w.b[ns])
            w.b[ks] = 0;
    }
    for (int k = 0; k < v; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (w.b[ks] == 0)
            continue;
        x[n] = w.x[ks];
        y[n] = w.y[ks];
        a[n] = w.a[ks];
        b[n] = w.b[ks];
        ++n;
    }
}

void RAFTPOLY(const int& i, int& n, float* x, float* y, float* a, const int& f,
              const float& sigma) {
    std::array<int, kMaxRaftOutline> nodes{}; // the outline's nodes, which no caller reads
    RAFTPOLY_J(i, 1, n, x, y, a, nodes.data(), f, sigma);
}

// Uses the second offset of the entries, where RAFTPOLY uses the first.
void RAFTPOLY_B(const int& i, int& n, float* x, float* y, float* a, const int& f,
                const float& sigma) {
    std::array<int, kMaxRaftOutline> nodes{};
    RAFTPOLY_J(i, 2, n, x, y, a, nodes.data(), f, sigma);
}

void RAFTPOLY_TB(const int& i, const int& m, int& n, float* x, float* y, float* a, const int& f,
                 const float& sigma) {
    std::array<int, kMaxRaftOutline> nodes{};
    RAFTPOLY_J(i, m, n, x, y, a, nodes.data(), f, sigma);
}

// Gives the bare node coordinates and leaves the offset for the caller to apply. i, j and m are
// not checked. A sigma of 0 or more selects the stored offset and its size has no effect; a
// negative one selects the beam's face or, without a beam, its own size.
void GETRAFTCOORD(const int& i, const int& m, const int& j, int& na, int& nb, float& x1, float& y1,
                  float& x2, float& y2, int& centre, float& offset, const float& sigma) {
    const model::RaftItem& item = Item(i);
    const auto seg = Segment(item.entries[j - 1]);
    na = seg[0];
    nb = seg[1];
    x1 = NodeX(na);
    y1 = NodeY(na);
    x2 = NodeX(nb);
    y2 = NodeY(nb);
    centre = AxisCentre(seg[2]);
    const int stored = item.entryPairs[j - 1][m - 1];
    offset = static_cast<float>(stored);
    if (sigma >= 0.0F)
        return;
    const int beams = std::max(CIFBEAM.count, 0);
    // The first beam with the same two nodes in the same order on the same axis line decides.
    for (int k = 1; k <= beams; ++k) {
        std::array<int, 5> r{};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), k, r.data());
        if (r[NODE_I] != na || r[NODE_J] != nb || r[KEY] != seg[2])
            continue;
        int web = 0, h = 0, bottom = 0, f1 = 0, f2 = 0, v7 = 0;
        float elevation = 0.0F;
        GETFBEAMDATA(r[SECTION], web, h, bottom, f1, f2, elevation, v7);
        const float half = 0.5F * static_cast<float>(web);
        // Half the beam's width is added on the side given by the sign of the stored offset, with
        // 0 counting as positive. A beam shifted by 50 and 400 wide gives -150 for a negative
        // stored offset and 250 otherwise.
        offset = static_cast<float>(r[EXTRA]) + (stored < 0 ? -half : half);
        return;
    }
    // Without a beam only the sign of the stored offset is kept: sigma -300 with -500 stored gives
    // -300.
    offset = stored < 0 ? -std::fabs(sigma) : std::fabs(sigma);
}

// Moves one end of an edge square to it, using just the last digit of code to choose the end. On a
// line from (0, 0) to (1000, 0), offset 200 and code 1 give (0, 200), so positive is left of the
// direction from first to second node.
void QXPYN(const int& code, const float& x1, const float& y1, const float& x2, const float& y2,
           const int& centre, const float& offset, float& x, float& y) {
    const bool first = code % 10 == 1;
    const float px = first ? x1 : x2, py = first ? y1 : y2;
    if (centre == 0) {
        const float phi = std::atan2(y2 - y1, x2 - x1) + host::kHalfPi;
        x = px + offset * std::cos(phi);
        y = py + offset * std::sin(phi);
        return;
    }
    // On an arc the end moves along its radius, outwards for a positive offset. The radius is
    // measured at the first node whichever end is wanted.
    const float cx = NodeX(centre), cy = NodeY(centre);
    const float r = cfgDistance(x1, y1, cx, cy);
    const float phi = std::atan2(py - cy, px - cx);
    x = cx + (r + offset) * std::cos(phi);
    y = cy + (r + offset) * std::sin(phi);
}

void PLASHPOLY(const int& k, const int& mode, int& n, float* x, float* y) {
    n = 0;
    if (k < 1 || k > model::kMaxRectSlabItems) {
        host::ShowPrompt(rt::StrCat("矩形板第", k, "项不存在, 不画"));
        return;
    }
    const model::RectSlabItem& s = CPLASH.items[k - 1];
    // Mode 1 gives the slab's own size; other modes add the margin on both sides, so 2000 with a
    // margin of 100 becomes 2200.
    const int grow = mode == 1 ? 0 : 2 * s.margin;
    const auto width = static_cast<float>(s.sizeX + grow);
    const auto depth = static_cast<float>(s.sizeY + grow);
    n = 4;
    cfgArcPoints(s.x, s.y, width, depth, s.rotation, n, x, y);
}

// The new type goes into slot raftCount + k without raising raftCount. RAFTPOLY_J and RaftTypeOf
// work out slabs from the item number, so they agree with what is stored here when r is the item
// count + k.
void PLASHTORAFT(const int& k, const int& r) {
    const int types = std::clamp(CRAFT.raftCount, 0, model::kMaxRafts);
    if (k < 1 || k > model::kMaxRectSlabItems || !IsItem(r) || types + k > model::kMaxRafts) {
        host::ShowPrompt(rt::StrCat("矩形板第", k, "项不能成为筏板第", r, "项: 超出筏板表的容量"));
        return;
    }
    const model::RectSlabItem& s = CPLASH.items[k - 1];
    model::RaftItem& item = CIRAFT.items[r - 1];
    item.raft = types + k;
    item.entryCount = 4;
    item.slopeFactor = s.slopeFactor;

    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    int p = 0;
    const int count = ItemCount();
    // The lowest-numbered raft whose side-1 outline contains the slab's reference point becomes
    // the parent; p stays 0 when there is none.
    for (int q = 1; q <= count && p == 0; ++q) {
        int n = 0, inside = 0;
        RAFTPOLY(q, n, px.data(), py.data(), pa.data(), 1, 1.0F);
        if (n > 0)
            cfgPointInPolygon(n, px.data(), py.data(), s.x, s.y, inside);
        if (inside == 1)
            p = q;
    }
    // A negative link names the containing raft. The parent's link is set to r only while it is 0,
    // so a parent that is itself contained keeps its own parent and an earlier link is not
    // replaced.
    item.link = -p;
    if (p != 0 && Item(p).link == 0)
        CIRAFT.items[p - 1].link = r;

    model::Raft& type = CRAFT.rafts[types + k - 1];
    type.thickness = static_cast<float>(s.thickness);
    type.bottomElevation = 0.0F;
    // The depth is taken from the parent's top down to the slab's top, and 0.001 turns mm into m.
    // A parent with bottom -5.0 and thickness 1200, a depth of 300 and a slab of 500 give -5.0 +
    // 0.4 = -4.6. Without a parent the bottom stays 0.
    if (p != 0) {
        if (const model::Raft* parent = model::RaftTypeOf(p))
            type.bottomElevation =
                parent->bottomElevation + (parent->thickness - static_cast<float>(s.depth) -
                                           static_cast<float>(s.thickness)) *
                                              0.001F;
    }
}

namespace {

// Clips the outline (n points in x, y, with room for kMaxRaftOutline) to the side-2 outline of item
// p.
void ClipToParentBottom(int p, int& n, float* x, float* y) {
    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    int np = 0;
    RAFTPOLY_TB(p, 2, np, px.data(), py.data(), pa.data(), 1, 1.0F);
    // Start indices count from 1 and a set ends just before the next start, so n points form one
    // set {1, n + 1}. After the clip only the first resulting set is kept.
    std::array<int, kSetStarts> starts{1, n + 1};
    int sets = 1, word = 0;
    cfgClipPolygons(sets, starts.data(), x, y, np, px.data(), py.data(), word);
    n = sets >= 1 ? starts[1] - starts[0] : 0;
}

} // namespace

// Returns 0 both for an item without a parent and for a faulty link; fault, which may be null, is
// written only in the second case. Its text continues a sentence that the caller begins with the
// item.
int model::RaftParent(int i, std::string* fault) {
    if (!IsItem(i))
        return 0;
    const auto parentOf = [](int item) {
        // The lower bound is tested before the sign is turned, which keeps the negation from
        // overflowing for extreme stored values.
        const std::int32_t link = Item(item).link;
        return link < 0 && link > -model::kMaxRaftItems - 1 ? -link : 0;
    };
    const int p = parentOf(i);
    const auto tell = [fault](std::string text) {
        if (fault != nullptr)
            *fault = std::move(text);
        return 0;
    };
    // A negative link that still gave no parent is out of range. It is widened to 64 bits because
    // the smallest 32-bit value has no positive counterpart.
    if (p == 0)
        return Item(i).link < 0
                   ? tell(rt::StrCat("的所属筏板", -static_cast<std::int64_t>(Item(i).link),
                                     "不存在"))
                   : 0;
    if (p == i)
        return tell("的所属筏板是它自己");
    // Up the parents: coming back to i is a ring; the walk is bounded by the item count.
    int q = p;
    // With item 2 in 5 and 5 in 2, the first step from 5 finds 2 again and reports a mutual pair.
    // A ring higher up that misses i is no fault of i: the step limit ends the walk and p is
    // returned.
    for (int steps = 0; steps < model::kMaxRaftItems; ++steps) {
        const int next = parentOf(q);
        if (next == i)
            return tell(q == p ? rt::StrCat("和第", p, "项互为所属筏板")
                               : rt::StrCat("的所属筏板", p, "经第", q, "项又属于它自己"));
        if (next == 0 || next == q)
            break;
        q = next;
    }
    return p;
}

void SUBRAFTSHAPE(const int& i, const int& mode, int& n, float* x, float* y, float& elevation) {
    n = 0;
    elevation = 0.0F;
    const model::Raft* type = model::RaftTypeOf(i);
    if (type == nullptr)
        return;
    std::array<float, kMaxRaftOutline> arcs{};
    RAFTPOLY_TB(i, mode == 1 ? 1 : 2, n, x, y, arcs.data(), 1, 1.0F);
    const int p = model::RaftParent(i);
    // The clip uses the parent's side-2 outline in all modes, the top outline of mode 1 included.
    if (p != 0 && n > 0)
        ClipToParentBottom(p, n, x, y);
    // Elevations are stored in m and thicknesses in mm; the result is in mm.
    elevation = type->bottomElevation * 1000.0F;
    if (mode == 1)
        elevation += type->thickness;
    if (mode != 3)
        return;
    const model::Raft* parent = p != 0 ? model::RaftTypeOf(p) : nullptr;
    // Without a parent there is no bottom to slope up to, so mode 3 gives the item's own top
    // elevation with the side-2 outline.
    if (parent == nullptr) {
        elevation += type->thickness;
        return;
    }
    const float e2 = parent->bottomElevation * 1000.0F;
    // The height from this bottom up to the parent's, times the slope factor: bottoms at -5800 and
    // -5000 with factor 0.5 give 400. The outline is clipped again after the host call that
    // receives this value.
    const float d = (e2 - elevation) * Item(i).slopeFactor;
    if (n > 0) {
        cfgRemoveDuplicatePoints(n, x, y, 0.001F, d);
        ClipToParentBottom(p, n, x, y);
    }
    elevation = e2;
}

// nodeRafts needs room for the plan's nodes and segmentBeams for its grid segments; 0 marks a node
// without raft or a segment without beam.
void HAVERAFTNJWG(int* nodeRafts, int* segmentBeams) {
    const int nodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    const int segments = GETGRIDSEGNUM();
    std::fill(nodeRafts, nodeRafts + nodes, 0);
    std::fill(segmentBeams, segmentBeams + segments, 0);
    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    const int count = ItemCount();
    for (int r = 1; r <= count; ++r) {
        int n = 0;
        RAFTPOLY(r, n, px.data(), py.data(), pa.data(), 1, 1.0F);
        if (n == 0)
            continue;
        for (int k = 1; k <= nodes; ++k) {
            int code = 0;
            cfgLocatePointInPolygon(n, px.data(), py.data(), NodeX(k), NodeY(k), code);
            // Later rafts overwrite earlier ones, so a node inside rafts 1 and 3 ends with 3.
            if (code > 0)
                nodeRafts[k - 1] = r;
        }
    }
    const int beams = std::max(CIFBEAM.count, 0);
    for (int b = 1; b <= beams; ++b) {
        std::array<int, 5> rec{};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), b, rec.data());
        for (int k = 1; k <= segments; ++k) {
            // Here the first beam wins, the reverse of the node list above.
            if (segmentBeams[k - 1] != 0)
                continue;
            const auto seg = Segment(k);
            if (seg[2] == rec[KEY] && seg[0] == rec[NODE_I] && seg[1] == rec[NODE_J])
                segmentBeams[k - 1] = b;
        }
    }
}

// Expects the segment list filled by HAVERAFTNJWG. When several segments at the node carry beams,
// the lowest-numbered segment decides.
int JHAVEFBEAM(const int& node, const int* segmentBeams) {
    const int segments = GETGRIDSEGNUM();
    for (int k = 1; k <= segments; ++k) {
        const auto seg = Segment(k);
        if ((seg[0] == node || seg[1] == node) && segmentBeams[k - 1] > 0)
            return segmentBeams[k - 1];
    }
    return 0;
}

void RAFTUPELEVATBYNODE(const int& node, float& elevation) {
    elevation = 0.0F;
    if (!IsNode(node))
        return;
    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    const int count = ItemCount();
    // Contained items first: their tops lie inside their containers' outlines.
    for (const bool contained : {true, false}) {
        // Two passes over the same items. In a single pass a container with a lower number would
        // be hit first and hide the raft set into it.
        for (int r = 1; r <= count; ++r) {
            if ((Item(r).link < 0) != contained)
                continue;
            int n = 0, code = 0;
            RAFTPOLY(r, n, px.data(), py.data(), pa.data(), 1, 1.0F);
            if (n > 0)
                cfgLocatePointInPolygon(n, px.data(), py.data(), NodeX(node), NodeY(node), code);
            if (code <= 0)
                continue;
            // The top in m: thickness 800 on a bottom of -5.2 gives -4.4. The search ends at the
            // first raft hit even if its type is missing, and the elevation is then 0.
            if (const model::Raft* type = model::RaftTypeOf(r))
                elevation = type->thickness * 0.001F + type->bottomElevation;
            return;
        }
    }
}

int IRAFTWITHPILE(const int& i) {
    const int piles = std::clamp(CPILE.pileCount, 0, zqmain::kMaxPiles);
    if (piles == 0)
        return 0;
    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    int n = 0;
    RAFTPOLY(i, n, px.data(), py.data(), pa.data(), 1, 1.0F);
    if (n == 0)
        return 0;
    for (int k = 0; k < piles; ++k) {
        int code = 0;
        cfgLocatePointInPolygon(n, px.data(), py.data(), CPILE.piles[k].x, CPILE.piles[k].y, code);
        // Only code 1 counts here, whereas the node and beam tests in this file accept codes above
        // it too.
        if (code == 1)
            return 1;
    }
    return 0;
}

// status is 2 when beams and slab bands are mixed, 0 when a chosen member has practically no
// offset, and otherwise 1, also when nothing was found. list needs room for the item's entries;
// offsets is not filled for status 2.
void RAFTSIDEFBEAM(const int& i, int* list, float* offsets, int& count, int& status) {
    count = 0;
    status = 1;
    if (i < 1 || i > ItemCount())
        return;
    std::array<float, kMaxRaftOutline> px{}, py{}, pa{};
    int n = 0;
    RAFTPOLY(i, n, px.data(), py.data(), pa.data(), 1, 1.0F);
    const model::RaftItem& item = Item(i);
    std::fill(list, list + item.entryCount, 0);
    if (n == 0)
        return;

    struct Candidate {
        int number; // a slab band as minus its number
        int nodeI, nodeJ;
    };
    std::vector<Candidate> candidates;
    auto inside = [&](float x, float y) {
        int code = 0;
        cfgLocatePointInPolygon(n, px.data(), py.data(), x, y, code);
        return code >= 1;
    };
    auto collect = [&](model::ComponentKind kind, int total, int sign) {
        for (int k = 1; k <= total; ++k) {
            // The limit covers both kinds together, and beams are collected first, so slab bands
            // get the room the beams leave.
            if (static_cast<int>(candidates.size()) == model::kMaxRaftItemEntries)
                return;
            std::array<int, 5> r{};
            GETENTITYDATA(model::KindNumber(kind), k, r.data());
            if (!IsNode(r[NODE_I]) || !IsNode(r[NODE_J]))
                continue;
            // The midpoint is tested as well because in an L-shaped raft both ends can lie inside
            // while the member crosses the open corner.
            const float mx = (NodeX(r[NODE_I]) + NodeX(r[NODE_J])) / 2.0F;
            const float my = (NodeY(r[NODE_I]) + NodeY(r[NODE_J])) / 2.0F;
            if (inside(NodeX(r[NODE_I]), NodeY(r[NODE_I])) &&
                inside(NodeX(r[NODE_J]), NodeY(r[NODE_J])) && inside(mx, my))
                candidates.push_back({sign * k, r[NODE_I], r[NODE_J]});
        }
    };
    collect(model::ComponentKind::FOUNDATION_BEAM, std::max(CIFBEAM.count, 0), 1);
    collect(model::ComponentKind::SLAB_BAND, std::max(CISLABBAND.count, 0), -1);
    if (candidates.empty())
        return;

    const int c = static_cast<int>(candidates.size());
    // The host takes the node pairs as 16-bit numbers, so node numbers must not exceed 32767.
    std::vector<std::int16_t> pairs(2 * candidates.size());
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        pairs[2 * k] = static_cast<std::int16_t>(candidates[k].nodeI);
        pairs[2 * k + 1] = static_cast<std::int16_t>(candidates[k].nodeJ);
    }
    std::vector<std::int16_t> positions(candidates.size()), lengths(candidates.size()),
        starts(candidates.size());
    int chains = 0, hostStatus = 0;
    cfgRaftEdgeBeams(-1, CXY_PM_FDT.nodeCount, &CXY_PM_FDT.xy[0][0], c, pairs.data(), chains,
                     positions.data(), lengths.data(), starts.data(), hostStatus);
    std::vector<const Candidate*> chosen;
    if (hostStatus == 0 && chains > 0) {
        // Chain g occupies lengths[g] places in positions from starts[g], counted from 1: start 3
        // and length 2 mean places 3 and 4. Those places hold candidate numbers, also from 1.
        for (int g = 0; g < std::min(chains, c); ++g) {
            for (int t = 1; t <= lengths[static_cast<std::size_t>(g)]; ++t) {
                const int at = starts[static_cast<std::size_t>(g)] + t - 1;
                // Host indices are checked before use, and count stops at the entry count, which
                // is the room of list.
                if (at < 1 || at > c || count >= std::max(item.entryCount, 0))
                    continue;
                const int pos = positions[static_cast<std::size_t>(at) - 1];
                if (pos < 1 || pos > c)
                    continue;
                // Kept in step with list, so chosen[t] supplies the nodes for list[t] when the
                // offsets are looked up.
                chosen.push_back(&candidates[static_cast<std::size_t>(pos) - 1]);
                list[count++] = chosen.back()->number;
            }
        }
    }
    status = 0;
    for (int t = 1; t < count; ++t) {
        // Beams are positive and bands negative, so a product below 1 means mixed kinds: 3 and -2
        // give -6.
        if (list[0] * list[t] < 1) {
            status = 2;
            return;
        }
    }
    status = 1;
    for (int t = 0; t < count; ++t) {
        offsets[t] = 0.0F;
        for (int j = 1; j <= item.entryCount; ++j) {
            const auto seg = Segment(item.entries[j - 1]);
            // The first entry with the same nodes in the same order supplies its side-1 offset. A
            // member matching no entry keeps 0, which also turns status to 0 below.
            if (seg[0] == chosen[static_cast<std::size_t>(t)]->nodeI &&
                seg[1] == chosen[static_cast<std::size_t>(t)]->nodeJ) {
                offsets[t] = static_cast<float>(item.entryPairs[j - 1][0]);
                break;
            }
        }
        if (std::fabs(offsets[t]) < 0.1F)
            status = 0;
    }
}
