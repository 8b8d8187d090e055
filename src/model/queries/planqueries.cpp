// Plan-geometry queries over the model records, the grid segments and the component store.
#include "model/queries/planqueries.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "model/geometry/footingoutline.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/plancmp.h"
#include "rt/point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using Record = std::array<int, 5>;
// Slots of a wall or strip footing record. Column rows are laid out differently: slot 0 is the
// node, 1 the type and 4 the rotation in degrees, so these names must not be used on them.
enum { SECTION, NODE_I, NODE_J, KEY, EXTRA };
// Room for the outline of one column as the host gives it.
constexpr int kOutlineRoom = 1024;

// The test is against the table size, not the current node count. A number outside the table gives
// a default point rather than an error, so a caller that must tell the two apart has to check the
// number itself.
rt::Point2 NodeAt(int n) {
    if (n < 1 || n > zqmain::kMaxPlanNodes)
        return {};
    return {CXY_PM_FDT.xy[n - 1][0], CXY_PM_FDT.xy[n - 1][1]};
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// Clamped to the table so that a loop up to this count cannot index outside the column rows.
int ColumnCount() {
    return std::clamp(CPMGJBZ.columnCount, 0, zqmain::kMaxPlanColumns);
}

// No range check: c must be from 1 to ColumnCount(), either from a loop over that count or after
// Valid().
const std::int16_t* Column(int c) {
    return CPMGJBZ.columns[c - 1];
}

// A positive link is a footing kind; a negative one is minus the node whose footing this node
// shares. With link -12 at node 15, the columns of node 15 are listed with those of node 12.
int NodeLink(int n) {
    return n >= 1 && n <= zqmain::kMaxPlanNodes ? CPLANCMP.nodeFootings[n - 1].link : 0;
}

// Gives start node, end node and axis line, in that order.
std::array<int, 3> Segment(int s) {
    std::array<int, 3> seg{};
    GETGRIDSEG(s, seg.data());
    return seg;
}

// The sign tells the table: positive is an index among the walls, negative is minus an index among
// the full walls, and 0 is no wall or a segment number out of range.
int SegmentWall(int s) {
    return s >= 1 && s <= model::kMaxGridSegments ? CCOLWALLINEPOINT.segmentWall[s - 1] : 0;
}

// A centre of 0 is read by the callers as a straight line.
int AxisCentre(int axisLine) {
    int n = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(axisLine, n, centre, arc);
    return centre;
}

} // namespace

// The record and thickness are cleared first, so a segment without a wall returns section 0 and
// callers can test that instead of a status. A segment wall of -7 reads full wall 7 and takes the
// thickness from FWA.
void GETWALLBYNET(const int& s, int* record, float& t) {
    std::fill(record, record + 5, 0);
    t = 0.0F;
    const int w = SegmentWall(s);
    if (w > 0) {
        GETENTITYDATA(model::KindNumber(model::ComponentKind::WALL), w, record);
        t = WALL(record[SECTION]);
    } else if (w < 0) {
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FULL_WALL), -w, record);
        t = FWA(record[SECTION]);
    }
}

// Combines the record's own offset, the offset of the wall on the same segment and the section's
// eccentricity. With factor -1, record offset 50, wall offset 20 and section value 10 the result
// is -50 + 20 - 10 = -40. A record without a section gives 0.
void GETTJECPARALLELWALL(const int* record, float& value, const int& factor) {
    int k = 0;
    const int segments = GETGRIDSEGNUM();
    for (int n = 1; n <= segments && k == 0; ++n) {
        const auto seg = Segment(n);
        // Start node and axis line decide the match; the end node is not compared, and the first
        // matching segment ends the search.
        if (seg[0] == record[NODE_I] && seg[2] == record[KEY])
            k = n;
    }
    Record wall{};
    float t = 0.0F;
    if (k != 0)
        GETWALLBYNET(k, wall.data(), t);
    const float e = wall[SECTION] != 0 ? static_cast<float>(wall[EXTRA]) : 0.0F;
    value = 0.0F;
    if (record[SECTION] > 0) {
        value = static_cast<float>(factor) * static_cast<float>(record[EXTRA]) + e -
                static_cast<float>(IGETTJSECEC(record[SECTION]));
    }
}

// The output i is also the loop counter, so on a match it is left at the footing's index. Without
// a match it is count + 1 and the record has section 0 but still carries the segment's nodes and
// axis line; callers test the section.
void GETTJONWAG(const int& s, int& i, int* record) {
    const auto seg = Segment(s);
    const int count = std::max(CPLANCMP.stripFootingCount, 0);
    for (i = 1; i <= count; ++i) {
        Record r{};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i, r.data());
        // The nodes must agree in order: a footing stored from the segment's end to its start is
        // not taken as lying on it.
        if (r[KEY] == seg[2] && r[NODE_I] == seg[0] && r[NODE_J] == seg[1]) {
            std::copy(r.begin(), r.end(), record);
            return;
        }
    }
    i = count + 1;
    const Record none{0, seg[0], seg[1], seg[2], 0};
    std::copy(none.begin(), none.end(), record);
}

// flag is 2 for the same segment, 1 for straight segments beside each other, -1 for the same line
// or parallel segments that do not face each other, and 0 otherwise. d may be set with a flag
// other than 1, so test flag before using it.
void PARALLELNETWIDTH(const int& s, const int& k, int& flag, float& d) {
    flag = 0;
    d = 0.0F;
    if (s == k) {
        flag = 2;
        return;
    }
    const auto segS = Segment(s), segK = Segment(k);
    const rt::Point2 p1 = NodeAt(segS[0]), p2 = NodeAt(segS[1]);
    const rt::Point2 p3 = NodeAt(segK[0]), p4 = NodeAt(segK[1]);
    const int c1 = AxisCentre(segS[2]), c2 = AxisCentre(segK[2]);
    if (segS[2] == segK[2]) {
        flag = -1;
        return;
    }
    if ((c1 == 0) != (c2 == 0))
        return;
    if (c1 != 0) {
        // Arcs: only arcs about one centre can be beside each other. Concentric arcs never count
        // as parallel walls; arcs within 10 mm of the same radius are the same line.
        if (c1 != c2)
            return;
        const rt::Point2 c = NodeAt(c1);
        // Both ends of an arc lie at its radius, so the start nodes suffice. Radii 5000 and 5240
        // leave flag 0 with d 240; radii 5000 and 5008 give flag -1.
        const double r1 = std::hypot(p1.x - c.x, p1.y - c.y);
        const double r2 = std::hypot(p3.x - c.x, p3.y - c.y);
        if (std::fabs(r1 - r2) <= 10.0)
            flag = -1;
        else
            d = static_cast<float>(r2 - r1);
        return;
    }
    const double a1 = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double a2 = std::atan2(p4.y - p3.y, p4.x - p3.x);
    const double l1 = cfgDistance(static_cast<float>(p1.x), static_cast<float>(p1.y),
                                  static_cast<float>(p2.x), static_cast<float>(p2.y));
    const double l2 = cfgDistance(static_cast<float>(p3.x), static_cast<float>(p3.y),
                                  static_cast<float>(p4.x), static_cast<float>(p4.y));
    // Directions may differ by about 18 degrees, and the absolute value lets segments drawn in
    // opposite directions count as parallel.
    if (std::fabs(std::cos(a1 - a2)) < 0.95)
        return;
    flag = 1;
    // The tolerance is relative to both lengths: two segments of about 6000 may differ by about 6.
    // Unequal lengths give -1, yet the distance is still computed below.
    if (std::fabs(l1 - l2) > 0.0005 * (l1 + l2)) {
        flag = -1;
    } else {
        // Equal lengths: beside each other only when k's midpoint lies square across from s's.
        const double m = std::atan2((p1.y + p2.y) - (p3.y + p4.y), (p1.x + p2.x) - (p3.x + p4.x));
        // The line joining the midpoints may lean about 3 degrees from square; beyond that the
        // segments are shifted along each other, and d stays 0.
        if (std::fabs(std::cos(m - a1)) > 0.05) {
            flag = -1;
            return;
        }
    }
    // The midpoint offset is projected on the normal of s, so d is positive when k lies to the
    // right of s's direction. For s from (0,0) to (1000,0) and k at y = -300, my is -300 and d is
    // 300.
    const double mx = ((p3.x + p4.x) - (p1.x + p2.x)) / 2.0;
    const double my = ((p3.y + p4.y) - (p1.y + p2.y)) / 2.0;
    d = static_cast<float>(mx * std::sin(a1) - my * std::cos(a1));
}

// Packs a wall, or a pair of walls whose footings meet, into one number: first thickness, gap and
// second thickness, each in tenths of the plan unit, as first * 100000 + gap * 100 + second. A
// lone wall gives its thickness alone with s2 = 0; no wall gives 0.
void COUNTWIDTHWALLSONNET(const int& s, int& code, int& s1, int& s2) {
    code = 0;
    s1 = s;
    s2 = 0;
    Record ws{};
    float t0 = 0.0F;
    GETWALLBYNET(s, ws.data(), t0);
    if (ws[SECTION] <= 0)
        return;
    // o0 and w0 are the offset and width used in the overlap test. They start from the wall and
    // take in the strip footing when there is one.
    float o0 = -static_cast<float>(ws[EXTRA]);
    float w0 = t0;
    Record fs{};
    int fi = 0;
    GETTJONWAG(s, fi, fs.data());
    if (fs[SECTION] > 0) {
        o0 -= static_cast<float>(fs[EXTRA]);
        w0 = static_cast<float>(IGETTJSECB(fs[SECTION]));
    }
    const int single = Round(t0 / 10.0F);
    if (fs[SECTION] == 0) {
        code = single;
        return;
    }
    float best = 1e10F;
    int kb = 0;
    const int segments = GETGRIDSEGNUM();
    for (int k = 1; k <= segments; ++k) {
        // Segments without a wall are dropped before the geometry is compared, so a bare grid line
        // between two walls cannot become the nearest neighbour.
        if (k == s || SegmentWall(k) == 0)
            continue;
        int f = 0;
        float d = 0.0F;
        PARALLELNETWIDTH(s, k, f, d);
        // Nearness is judged by magnitude, but best keeps its sign because the side of s decides
        // the order in the code. On a tie the lower segment number stays.
        if (f == 1 && std::fabs(d) < std::fabs(best)) {
            best = d;
            kb = k;
        }
    }
    Record wk{};
    float t = 0.0F;
    if (kb != 0)
        GETWALLBYNET(kb, wk.data(), t);
    // A parallel segment whose wall record has no section gives no second wall.
    if (kb == 0 || wk[SECTION] == 0) {
        code = single;
        return;
    }
    Record fk{};
    int ki = 0;
    GETTJONWAG(kb, ki, fk.data());
    const float t1 = t;
    float o1 = -static_cast<float>(wk[EXTRA]);
    float w1 = t;
    // Unlike s, the neighbour may lack a footing; its bare wall then stands in for the width and
    // offset.
    if (fk[SECTION] > 0) {
        o1 -= static_cast<float>(fk[EXTRA]);
        w1 = static_cast<float>(IGETTJSECB(fk[SECTION]));
    }
    // The strips meet when their centre lines are no further apart than half the sum of their
    // widths: 800 apart with widths of 900 each passes, since 800 is not above 900.
    const float gap = std::fabs(best + o1 - o0);
    const float half = (w0 + w1) * 0.5F;
    if (gap > half) {
        code = single;
        return;
    }
    // The clear gap between the facing sides: the segment distance less each half thickness,
    // corrected by the wall offsets.
    const float v = std::fabs(best) - (0.5F * WALL(ws[SECTION]) + static_cast<float>(ws[EXTRA])) -
                    (0.5F * WALL(wk[SECTION]) - static_cast<float>(wk[EXTRA]));
    // The sign of best puts the walls in a fixed order across s. For s of 240, neighbour of 360
    // and no offsets, best = 800 gives gap 500 and code 2405036; best = -800 gives 3605024 with s1
    // and s2 exchanged. Thicknesses are rounded, the gap is cut down.
    if (best > 0.0F) {
        code = single * 100000 + static_cast<int>(v / 10.0F) * 100 + Round(t1 / 10.0F);
        s1 = s;
        s2 = kb;
    } else {
        code = Round(t1 / 10.0F) * 100000 + static_cast<int>(std::fabs(v) / 10.0F) * 100 + single;
        s1 = kb;
        s2 = s;
    }
}

// Returns the lowest column index at the node, or 0 when none stands there.
int NO_COLONNODE(const int& node) {
    const int count = ColumnCount();
    for (int k = 1; k <= count; ++k) {
        if (Column(k)[0] == node)
            return k;
    }
    return 0;
}

void COLUMNLIST(const int& node, int* list, int& count, float& x0, float& y0, float& a, float& b,
                float& angle) {
    float xs[5], ys[5];
    int flag = 0;
    const int step = 1;
    // Must come before MANYCOLDATA, which takes flag as its mode and, when that is 1, keeps the
    // angle as handed over here.
    JOINTTODJPOLY(node, xs, ys, x0, y0, angle, flag, step);
    count = 0;
    const int columns = ColumnCount();
    // Collecting stops when the list is full, so list needs room for kMaxFootingColumns entries.
    for (int k = 1; k <= columns && count < model::kMaxFootingColumns; ++k) {
        const int n = Column(k)[0];
        if (n == node || NodeLink(n) == -node)
            list[count++] = k;
    }
    MANYCOLDATA(node, count, list, flag, x0, y0, a, b, angle);
}

// Finds the first node carrying the footing kind and lists its columns. node doubles as the loop
// counter: without a match it ends one past the node count, with count 0 and the list untouched.
void DJKINDTOCOLLIST(const int& kind, int& node, int& count, int* list) {
    count = 0;
    const int nodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    for (node = 1; node <= nodes; ++node) {
        if (NodeLink(node) == kind) {
            // The box values are dropped here, but the call still matters for the order it gives
            // the list, on which EQUALITYDJ relies.
            float x0 = 0.0F, y0 = 0.0F, a = 0.0F, b = 0.0F, angle = 0.0F;
            COLUMNLIST(node, list, count, x0, y0, a, b, angle);
            return;
        }
    }
    node = nodes + 1;
}

namespace {

// The box of the columns' outlines in the axes turned by theta.
struct Box {
    // The limits start inverted so that the first point sets all four.
    double umin = 1e10, umax = -1e10, vmin = 1e10, vmax = -1e10;
    bool empty = true;
    // c and s are the cosine and sine of theta. With theta at 90 degrees the point (100, 0)
    // becomes u = 0, v = -100.
    void Add(double x, double y, double c, double s) {
        const double u = x * c + y * s, v = y * c - x * s;
        umin = std::min(umin, u);
        umax = std::max(umax, u);
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
        empty = false;
    }
};

bool Valid(int column) {
    return column >= 1 && column <= ColumnCount();
}

// The angle of n > 1 columns from their rotations and the spread of their nodes.
double ColumnsAngle(int n, const int* list) {
    const int r0 = Column(list[0])[4];
    bool same = true;
    for (int i = 1; i < n; ++i)
        same = same && Column(list[i])[4] == r0;
    // Two columns are left to the next branch even when their rotations agree.
    if (n > 2 && same)
        return r0 * host::kPi / 180.0F;
    if (n == 2) {
        const double a1 = Column(list[0])[4] * host::kPi / 180.0F;
        const double a2 = Column(list[1])[4] * host::kPi / 180.0F;
        const double c = std::cos(a1 - a2);
        // Rotations within about 2 degrees of parallel or square to each other keep the first
        // column's angle. Rotations of 0 and 30 degrees fail both tests, and the line from the
        // first node to the second is used.
        if (std::fabs(c) < 0.0346 || std::fabs(c) > 0.9994)
            return a1;
        const rt::Point2 p = NodeAt(Column(list[0])[0]), q = NodeAt(Column(list[1])[0]);
        return std::atan2(q.y - p.y, q.x - p.x);
    }
    double mx = 0.0, my = 0.0;
    for (int i = 0; i < n; ++i) {
        const rt::Point2 p = NodeAt(Column(list[i])[0]);
        mx += p.x;
        my += p.y;
    }
    mx /= n;
    my /= n;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int i = 0; i < n; ++i) {
        const rt::Point2 p = NodeAt(Column(list[i])[0]);
        sxx += (p.x - mx) * (p.x - mx);
        syy += (p.y - my) * (p.y - my);
        sxy += (p.x - mx) * (p.y - my);
    }
    return 0.5 * std::atan2(-sxy, 0.5 * (sxx - syy));
}

// The box of one column from its type's outline, placed at the column.
void OneColumnBox(int c, double theta, float& x0, float& y0, float& a, float& b) {
    const std::int16_t type = Column(c)[1];
    float xs[kOutlineRoom] = {}, ys[kOutlineRoom] = {};
    int count = 0;
    if (type >= 1 && type <= zqmain::kMaxColumnTypes)
        cfgColumnOutline(CPMGJ.shapes[type - 1], count, xs, ys);
    count = std::clamp(count, 0, kOutlineRoom);
    double xmax = cfgMaxValue(count, xs), xmin = cfgMinValue(count, xs);
    double ymax = cfgMaxValue(count, ys), ymin = cfgMinValue(count, ys);
    // A single outline point has no extent of its own, so half the type's second value is added
    // each way: 600 gives 300 on every side.
    if (count == 1 && type >= 1 && type <= zqmain::kMaxColumnTypes) {
        const double half = 0.5 * CPMGJ.shapes[type - 1][1];
        xmax += half;
        ymax += half;
        xmin -= half;
        ymin -= half;
    }
    const double xc = 0.5 * (xmax + xmin), yc = 0.5 * (ymax + ymin);
    float dx = 0.0F, dy = 0.0F;
    cfgColumnSectionData(c, dx, dy, &CPMGJBZ.columns[0][0], &CXY_PM_FDT.xy[0][0],
                         CPMGJBZ.columnCount);
    // The outline's centre need not be the column's origin, so its offset is turned before the
    // column's position is added: a centre at (50, 0) turned by 90 degrees adds (0, 50). The sizes
    // a and b stay in the column's own axes.
    x0 = static_cast<float>(xc * std::cos(theta) - yc * std::sin(theta) + dx);
    y0 = static_cast<float>(xc * std::sin(theta) + yc * std::cos(theta) + dy);
    a = static_cast<float>(xmax - xmin);
    b = static_cast<float>(ymax - ymin);
}

} // namespace

// angle is in radians, read when mode is 1 and otherwise worked out from the columns. The list is
// the caller's and is reordered in place when it holds several columns.
void MANYCOLDATA(const int& node, const int& n, int* list, const int& mode, float& x0, float& y0,
                 float& a, float& b, float& angle) {
    const rt::Point2 at = NodeAt(node);
    // One bad index rejects the whole list, since Column() does not check; the result is then a
    // zero box at the node.
    bool valid = n > 0;
    for (int i = 0; i < n && valid; ++i)
        valid = Valid(list[i]);
    if (!valid) {
        x0 = static_cast<float>(at.x);
        y0 = static_cast<float>(at.y);
        a = b = angle = 0.0F;
        return;
    }
    double theta = angle;
    if (mode != 1) {
        if (n == 1) {
            theta = Column(list[0])[4] * host::kPi / 180.0F;
            angle = static_cast<float>(theta);
            OneColumnBox(list[0], theta, x0, y0, a, b);
            return;
        }
        theta = ColumnsAngle(n, list);
    }
    const double c = std::cos(theta), s = std::sin(theta);
    Box box;
    for (int i = 0; i < n; ++i) {
        float xs[kOutlineRoom] = {}, ys[kOutlineRoom] = {};
        int count = 0;
        cfgMemberOutline(list[i], count, xs, ys, &CPMGJ.shapes[0][0], &CPMGJBZ.columns[0][0],
                         &CXY_PM_FDT.xy[0][0], CPMGJBZ.columnCount);
        count = std::clamp(count, 0, kOutlineRoom);
        if (count == 1) {
            // A round column: its circle by eight points. The host gives the circle's diameter.
            const double r = 0.5 * xs[1];
            for (int j = 1; j <= 8; ++j) {
                // Steps of 45 degrees counted from theta put four of the eight points on the box
                // axes, so the box gets the full diameter whatever the angle.
                const double t = j * 0.7853982 + theta;
                box.Add(xs[0] + r * std::cos(t), ys[0] + r * std::sin(t), c, s);
            }
            continue;
        }
        for (int j = 0; j < count; ++j)
            box.Add(xs[j], ys[j], c, s);
    }
    angle = static_cast<float>(theta);
    if (box.empty) {
        x0 = static_cast<float>(at.x);
        y0 = static_cast<float>(at.y);
        a = b = 0.0F;
        return;
    }
    a = static_cast<float>(box.umax - box.umin);
    b = static_cast<float>(box.vmax - box.vmin);
    // The middle is found in the turned axes and then turned back to plan coordinates.
    const double uc = 0.5 * (box.umax + box.umin), vc = 0.5 * (box.vmax + box.vmin);
    x0 = static_cast<float>(uc * c - vc * s);
    y0 = static_cast<float>(uc * s + vc * c);

    // Along the box: ascending u, and u within 0.05 by v. The order is not transitive, so the
    // passes are bounded.
    auto uv = [&](int column, double& u, double& v) {
        const rt::Point2 p = NodeAt(Column(column)[0]);
        const double dx = p.x - x0, dy = p.y - y0;
        u = dx * c + dy * s;
        v = dy * c - dx * s;
    };
    bool exchanged = true;
    for (int pass = 0; exchanged && pass <= n * n; ++pass) {
        exchanged = false;
        for (int i = 0; i < n - 1; ++i) {
            for (int j = i + 1; j < n; ++j) {
                double ui = 0, vi = 0, uj = 0, vj = 0;
                uv(list[i], ui, vi);
                uv(list[j], uj, vj);
                // Columns at u 0 and 0.03 with v 500 and 100 are exchanged; at u 0 and 300 they
                // stay, whatever their v.
                if (uj + 0.05 < ui || (vj < vi && std::fabs(ui - uj) < 0.05)) {
                    std::swap(list[i], list[j]);
                    exchanged = true;
                }
            }
        }
    }
}

// Gives 1 when both kinds have equal dimensions and their columns agree pair by pair. The
// dimensions are compared exactly, without a tolerance. Two kinds that no node uses have empty
// column lists and can still be equal.
void EQUALITYDJ(const int& k1, const int& k2, int& result) {
    result = 0;
    if (k1 < 1 || k1 > model::kMaxFootingKinds || k2 < 1 || k2 > model::kMaxFootingKinds)
        return;
    const model::FootingKind& p = CPLANCMP.footingKinds[k1 - 1];
    const model::FootingKind& q = CPLANCMP.footingKinds[k2 - 1];
    if (p.code != q.code || p.stepCount != q.stepCount)
        return;
    const int steps = std::clamp(p.stepCount, 0, model::kMaxFootingSteps);
    for (int i = 0; i < steps; ++i) {
        if (p.stepWidth[i] != q.stepWidth[i] || p.stepLength[i] != q.stepLength[i] ||
            p.stepHeight[i] != q.stepHeight[i])
            return;
    }
    if (p.offsetX != q.offsetX || p.offsetY != q.offsetY || p.value20 != q.value20 ||
        p.value21 != q.value21 || p.value19 != q.value19)
        return;
    int lists[2][model::kMaxFootingColumns] = {};
    int counts[2] = {0, 0};
    const int kinds[2] = {k1, k2};
    for (int k = 0; k < 2; ++k) {
        int node = 0;
        DJKINDTOCOLLIST(kinds[k], node, counts[k], lists[k]);
    }
    if (counts[0] != counts[1])
        return;
    // Columns beyond the formula table count as formula 0, which keeps the index inside it.
    auto formula = [](int column) {
        return column <= model::kMaxFormulaColumns ? CS_KCL_STEL.columnFormula[column - 1] : 0;
    };
    // Pairing by position works because both lists were put in order along their own boxes by
    // MANYCOLDATA.
    for (int i = 0; i < counts[0]; ++i) {
        const std::int16_t* c = Column(lists[0][i]);
        const std::int16_t* d = Column(lists[1][i]);
        if (c[1] != d[1] || c[4] != d[4] || formula(lists[0][i]) != formula(lists[1][i]))
            return;
    }
    result = 1;
}

// n is 0 when any input is out of range. On success n is 4 but five points are written, the last
// repeating the first, so x and y need room for five.
void FD_POLY(const int& k, int& n, float* x, float* y, const int& step, const int* footings,
             const float* types, const float* coords) {
    n = 0;
    if (k < 1)
        return;
    const int* f = footings + std::ptrdiff_t{5} * (k - 1);
    const int p = f[0], t = f[1];
    if (k < 1 || t < 1 || t > model::kMaxFootingTypes || step < 1 || p < 1 ||
        p > zqmain::kMaxPlanNodes)
        return;
    const float* type = types + std::ptrdiff_t{40} * (t - 1);
    const int m = static_cast<int>(type[1]);
    // The step's entries of the type's first and second step lists, inside its 40 values.
    if (m < 0 || 8 + step + m > 40)
        return;
    const float r = static_cast<float>(f[4]);
    const float th = r * host::kRadiansPerDegree;
    const float dx = static_cast<float>(f[2]), dy = static_cast<float>(f[3]);
    const float* node = coords + std::ptrdiff_t{2} * (p - 1);
    // The footing's offsets are in its own axes and are turned by its rotation before they are
    // added to the node.
    const float cx = node[0] + dx * std::cos(th) - dy * std::sin(th);
    const float cy = node[1] + dy * std::cos(th) + dx * std::sin(th);
    // The two step lists follow each other, m entries apart: with m = 3 and step 2 the sizes are
    // type[9] and type[12].
    JUXIGD(cx, cy, type[8 + step - 1], type[8 + step + m - 1], r, x, y);
    n = 4;
    x[4] = x[0];
    y[4] = y[0];
}

void JUXIGD(const float& cx, const float& cy, const float& w, const float& h, const float& r,
            float* x, float* y) {
    const float al = r * host::kPi / 180.0F;
    const float ax = cx + 0.5F * w * std::cos(al), ay = cy + 0.5F * w * std::sin(al);
    const float bx = cx - 0.5F * w * std::cos(al), by = cy - 0.5F * w * std::sin(al);
    const float half = 0.5F * h;
    // The first side fills slots 1 and 0, the second 2 and 3, so that the corners run round the
    // rectangle; another order would cross the outline.
    cfgOffsetSegment(ax, ay, bx, by, x[1], y[1], x[0], y[0], half, 1);
    cfgOffsetSegment(ax, ay, bx, by, x[2], y[2], x[3], y[3], half, -1);
}

// n is 0 when there is no outline. A polygon writes n + 1 points, the last closing it, so x and y
// need that extra room.
void DAISPOLY(const int& i, const int& step, int& n, float* x, float* y) {
    n = 0;
    auto capAt = [](int c) -> const zqmain::PileCap* {
        return c >= 1 && c <= zqmain::kMaxPileCaps ? &CIDAIS.caps[c - 1] : nullptr;
    };
    const zqmain::PileCap* cap = capAt(i);
    // A cap may share the type of another; the references are followed at most once per cap.
    for (int hops = 0; cap != nullptr && cap->capType < 0; ++hops)
        cap = hops < zqmain::kMaxPileCaps ? capAt(-cap->capType) : nullptr;
    if (cap == nullptr)
        return;
    const int tau = cap->capType;
    if (tau < 1 || tau > zqmain::kMaxPileCapTypes || step < 1)
        return;
    const zqmain::PileCapType& type = CDAIS.types[tau - 1];
    if (type.stepCount < step || step > zqmain::kMaxPileCapSteps)
        return;
    const rt::Point2 node = NodeAt(cap->node);
    const float bx = static_cast<float>(node.x) + cap->offsetX;
    const float by = static_cast<float>(node.y) + cap->offsetY;
    const float beta = cap->rotation;
    // A round cap returns n = 1 with the centre in slot 0 and its size in x[1]; y[1] is not
    // written. Its size is read along row 0 by step, whereas polygons have a row for each step.
    if (type.shape == 0) {
        n = 1;
        x[0] = bx;
        y[0] = by;
        x[1] = type.outlineX[0][step - 1];
        return;
    }
    // Shape 2 stands for four points; for other values the magnitude is the point count, so -5
    // gives five.
    const int points = type.shape == 2 ? 4 : std::abs(type.shape);
    if (points > zqmain::kMaxCapOutlinePoints)
        return;
    n = points;
    for (int v = 1; v <= points + 1; ++v) {
        const int j = v <= points ? v : 1;
        const float hx =
            static_cast<float>((step - 1) * type.stepShiftX) + type.outlineX[step - 1][j - 1];
        const float hy =
            static_cast<float>((step - 1) * type.stepShiftY) + type.outlineY[step - 1][j - 1];
        // Step 1 has no shift and step 3 has two. The shifted point is turned about the cap's
        // base, whose own offset is not turned; rotation goes to cos and sin as radians, unlike
        // the column rotations.
        x[v - 1] = bx + hx * std::cos(beta) - hy * std::sin(beta);
        y[v - 1] = by + hx * std::sin(beta) + hy * std::cos(beta);
    }
}

// Inserts the foot of the perpendicular from (px, py) into the polyline, keeping the order along
// it. The arrays need room for one point more than n.
void CHUIZHU_PAIXU(float* x, float* y, int& n, const float& px, const float& py) {
    // Squared lengths (mm^2) within this of an end put the foot on that point.
    constexpr float e = 4.9F;
    // With fewer than two points there is no line to drop a perpendicular on.
    if (n < 2)
        return;
    float fx = 0.0F, fy = 0.0F, t = 0.0F, len2 = 0.0F;
    int k = 2;
    for (; k <= n; ++k) {
        int mode = 0;
        float distance = 0.0F;
        cfgGetPickSettings(mode, distance);
        float d = 0.0F;
        int onSegment = 0;
        cfgIntersectLines(x[k - 2], y[k - 2], x[k - 1], y[k - 1], px, py, fx, fy, d, onSegment,
                          distance);
        const float ex = x[k - 1] - x[k - 2], ey = y[k - 1] - y[k - 2];
        // t is the foot's position along the segment times the segment's length, so it compares
        // with len2 without a square root. On a segment of length 100 with the foot 30 along, t is
        // 3000 and len2 10000.
        t = (fx - x[k - 2]) * ex + (fy - y[k - 2]) * ey;
        if (t <= e)
            break;
        len2 = ex * ex + ey * ey;
        if (t <= len2)
            break;
    }
    if (std::fabs(t) <= e || std::fabs(t - len2) <= e)
        return;
    // Shifted from the back so that no point is overwritten before it is moved. If no segment
    // stopped the search, k is n + 1: nothing moves and the foot is appended after the last point.
    for (int j = n; j >= k; --j) {
        x[j] = x[j - 1];
        y[j] = y[j - 1];
    }
    x[k - 1] = fx;
    y[k - 1] = fy;
    ++n;
}

// A count of 1 means a round column, with its centre in slot 0 and its diameter in x[1], as
// MANYCOLDATA reads it. The returned count is capped at kColumnOutlineRoom.
int model::ColumnOutline(int c, float* x, float* y) {
    int count = 0;
    const int columns = std::clamp(CPMGJBZ.columnCount, 0, zqmain::kMaxPlanColumns);
    cfgMemberOutline(c, count, x, y, &CPMGJ.shapes[0][0], &CPMGJBZ.columns[0][0],
                     &CXY_PM_FDT.xy[0][0], columns);
    return std::min(count, kColumnOutlineRoom);
}
