// The geometry of a component's outline: bands and edges, their intersections, the corners
// against the neighbours of the node stars, and the cuts at the columns on the end nodes.
#include "model/geometry/outlineedges.h"
#include "host/constants.h"
#include "model/stores/componentkind.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/queries/nodestar.h"
#include "model/queries/planqueries.h"
#include "model/stores/sectiontable.h"
#include "rt/strcat.h"

#include <algorithm>
#include <bit>

namespace model::edges {

// Edges closer to parallel than this (radians) do not meet: the step rule applies instead.
constexpr double kParallel = 0.005;
// A corner of straight edges lies at most this many widths from the edge's end at the node.
constexpr double kMaxMitre = 10.0;
// Edges that pass within this distance (mm) of each other touch.
constexpr double kTouch = 0.5;
// The most points of a column outline the cut takes.
constexpr int kMaxColumnPoints = 1024;

V Polar(V c, double r, double ang) {
    return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
}

bool MakeBand(const ComponentRef& ref, float m, float h, Band& b) {
    if (!GetAxisData(ref, m, h, b.a))
        return false;
    b.pi = {b.a.xi, b.a.yi};
    b.pj = {b.a.xj, b.a.yj};
    b.arc = b.a.IsArc();
    if (b.arc) {
        b.c = {b.a.cx, b.a.cy};
        b.r = Len(b.pi - b.c);
        b.thI = AngleOf(b.c, b.pi);
        b.thJ = AngleOf(b.c, b.pj);
        if (b.thJ < b.thI)
            b.thJ += 2 * host::kPiDouble;
        if (b.r < 1e-6)
            b.arc = false; // a centre on the node: taken as straight
    }
    b.len = Len(b.pj - b.pi);
    b.u = b.len > 1e-9 ? (b.pj - b.pi) * (1.0 / b.len) : V{1, 0};
    b.n = {-b.u.y, b.u.x};
    return true;
}

Edge EdgeAt(const Band& b, double off) {
    Edge e;
    e.arc = b.arc;
    if (b.arc) {
        e.c = b.c;
        e.r = b.r + off;
    } else {
        e.p = b.pi + b.n * off;
        e.u = b.u;
    }
    return e;
}

// The point of a band's edge at an end node, lengthened beyond it by ext.
V EdgeEnd(const Band& b, const Edge& e, bool atI, double ext) {
    if (b.arc) {
        double ang = atI ? b.thI - ext / b.r : b.thJ + ext / b.r;
        return Polar(e.c, e.r, ang);
    }
    return e.p + e.u * (atI ? -ext : b.len + ext);
}

std::vector<V> Intersect(const Edge& a, const Edge& b) {
    std::vector<V> out;
    if (!a.arc && !b.arc) {
        double cr = Cross(a.u, b.u);
        if (std::fabs(cr) < std::sin(kParallel))
            return out;
        double t = Cross(b.p - a.p, b.u) / cr;
        out.push_back(a.p + a.u * t);
        return out;
    }
    if (a.arc && b.arc) {
        V d = b.c - a.c;
        double dist = Len(d);
        // Circles that touch within the tolerance meet at one point.
        if (dist < 1e-9 || dist > a.r + b.r + kTouch || dist < std::fabs(a.r - b.r) - kTouch)
            return out;
        double x = (dist * dist + a.r * a.r - b.r * b.r) / (2 * dist);
        double hh = std::sqrt(std::max(0.0, a.r * a.r - x * x));
        V m = a.c + d * (x / dist);
        V perp{-d.y / dist, d.x / dist};
        out.push_back(m + perp * hh);
        out.push_back(m - perp * hh);
        return out;
    }
    const Edge& line = a.arc ? b : a;
    const Edge& circ = a.arc ? a : b;
    V w = line.p - circ.c;
    double bq = Dot(w, line.u);
    double cq = Dot(w, w) - circ.r * circ.r;
    // A line that touches the circle within the tolerance (a tangent continuation) meets it.
    double gap = std::sqrt(std::max(0.0, Dot(w, w) - bq * bq)) - circ.r;
    if (gap > kTouch)
        return out;
    double s = std::sqrt(std::max(0.0, bq * bq - cq));
    out.push_back(line.p + line.u * (-bq + s));
    out.push_back(line.p + line.u * (-bq - s));
    return out;
}

// The facing edge of neighbour nb as seen from this band's end (side s, q = -1 at node i).
struct Facing {
    Band band;
    Edge edge;
    int o = 1;
};

std::optional<Facing> FacingEdge(const ComponentRef& self, const Band& b, int nbIndex, V endPt,
                                 int s, int q) {
    ComponentRef nref = self;
    nref.index = nbIndex;
    nref.rec = g_ComponentSet.GetRecord(self.kind, nbIndex);
    Facing f;
    if (!MakeBand(nref, 1.0F, 1.0F, f.band))
        return std::nullopt;
    f.o = Len(f.band.pi - endPt) <= Len(f.band.pj - endPt) ? 1 : -1;
    double sigma = b.Sign() * f.band.Sign();
    double off = f.band.a.offset + s * q * f.o * sigma * f.band.a.width / 2.0;
    f.edge = EdgeAt(f.band, off);
    return f;
}

// The corner of this band's side s at one end against the neighbour there.
Corner MakeCorner(const ComponentRef& self, const Band& b, bool atI, int s, int neighbour,
                  double ext) {
    Corner c;
    int u = atI ? 1 : 2;
    Edge edge = EdgeAt(b, b.a.offset + s * b.a.width / 2.0);
    V endPt = atI ? b.pi : b.pj;
    if (neighbour == self.index) {
        c.p = EdgeEnd(b, edge, atI, ext);
        c.code = u;
        return c;
    }
    int q = atI ? -1 : 1;
    std::optional<Facing> f = FacingEdge(self, b, neighbour, endPt, s, q);
    V ownEnd = EdgeEnd(b, edge, atI, 0.0);
    if (!f) {
        c.p = ownEnd;
        c.code = u;
        return c;
    }
    c.code = 10 * (f->o == 1 ? 1 : 2) + u;
    std::vector<V> xs = Intersect(edge, f->edge);
    if (!xs.empty()) {
        V x = *std::min_element(xs.begin(), xs.end(),
                                [&](V p1, V p2) { return Len(p1 - ownEnd) < Len(p2 - ownEnd); });
        // Straight edges meeting at a very flat or very sharp angle would make a spike many
        // widths long: they are closed like edges that do not meet.
        double reach = kMaxMitre * std::max(b.a.width, f->band.a.width) + 1.0;
        if (b.arc || f->band.arc || Len(x - ownEnd) <= reach) {
            c.p = x;
            return c;
        }
    }
    // The edges do not meet (a component continuing another of a different width or offset):
    // both edges reach half-way across the gap between the nodes, and the closing point joins
    // them.
    const Band& nb = f->band;
    double di = Len(nb.pi - endPt);
    double dj = Len(nb.pj - endPt);
    double gap = std::min(di, dj);
    c.p = EdgeEnd(b, edge, atI, gap / 2.0);
    if (std::fabs(di - dj) > 1e-9) {
        c.closing = EdgeEnd(nb, f->edge, di < dj, gap / 2.0);
        c.flag = 1;
    }
    return c;
}

// The column (or isolated footing) standing on a node as an outline; empty when none.
std::vector<V> ColumnOutline(const ComponentRef& ref, int node) {
    std::vector<V> pts;
    const ModelArrayRefs& arrays = g_SectionTable.ModelArrays();
    bool strip = ref.columns == ColumnSource::STRIP_FOOTING;
    const std::int32_t* perNode =
        strip ? CHzComponent::FootingArray() : CHzComponent::ColumnArray();
    const std::int32_t* records = strip ? arrays.footings : arrays.columns;
    const std::int32_t* countPtr = strip ? arrays.footingCount : arrays.columnCount;
    if (ref.columns == ColumnSource::NONE || perNode == nullptr || records == nullptr ||
        countPtr == nullptr || node < 1 || node > PlanNodeCount())
        return pts;
    int col = perNode[node - 1];
    if (col < 1 || col > *countPtr)
        return pts;
    const std::int32_t* rec = records + std::ptrdiff_t{5} * (col - 1);
    int type = rec[1];
    if (type < 0 && -type <= *countPtr)
        type = records[5 * (-type - 1) + 1];
    if (type <= 0)
        return pts;
    int shape = 0;
    int count = 0;
    double b = 0, h = 0;
    auto round = [](double v) {
        double n = std::trunc(v);
        return static_cast<int>(v - n > 0.49999 ? n + 1 : n);
    };
    if (strip) {
        const std::int32_t* types = arrays.footingTypes;
        const std::int32_t* typeCount = arrays.footingTypeCount;
        if (types == nullptr || typeCount == nullptr || type > *typeCount)
            return pts;
        shape = 2;
        count = 4;
        b = types[23 * (type - 1) + 1];
        h = types[23 * (type - 1) + 6];
    } else {
        const CHzComponent::ColumnShape* s = CHzComponent::ColumnShapeAt(type);
        if (s == nullptr)
            return pts;
        shape = round((*s)[1]);
        count = round((*s)[2]);
        b = (*s)[3];
        h = (*s)[4];
    }
    double nx = 0, ny = 0;
    NodePoint(node, nx, ny);
    // Footing records hold their offsets and rotation as integers; the model reader hands the
    // columns' over as float32 words.
    auto value = [strip, rec](int word) -> double {
        return strip ? static_cast<float>(rec[word]) : std::bit_cast<float>(rec[word]);
    };
    double rot = value(4) / host::kDegreesPerRadianDouble;
    // The offsets lie along the column's own axes: they turn with it about the node.
    V centre{nx + value(2) * std::cos(rot) - value(3) * std::sin(rot),
             ny + value(2) * std::sin(rot) + value(3) * std::cos(rot)};
    if (shape == 1) {
        if (count <= 2)
            return pts;
        if (count > kMaxColumnPoints) {
            host::ShowPrompt(rt::StrCat("柱", col, "的外形点数", count, "超过", kMaxColumnPoints,
                                        "，构件未在柱边截断"));
            return pts;
        }
        for (int k = 0; k < count; ++k)
            pts.push_back(Polar({0, 0}, b / 2.0, 2 * host::kPiDouble * k / count));
    } else if (shape == 2) {
        pts = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
    } else {
        return pts; // no stored point list for other shapes
    }
    for (V& p : pts)
        p = centre +
            V{p.x * std::cos(rot) - p.y * std::sin(rot), p.x * std::sin(rot) + p.y * std::cos(rot)};
    if (ref.kind == model::KindNumber(model::ComponentKind::TIE_BEAM)) {
        // Tie beams keep their distance from the column.
        std::vector<float> xs, ys;
        for (const V& p : pts) {
            xs.push_back(static_cast<float>(p.x));
            ys.push_back(static_cast<float>(p.y));
        }
        xs.resize(xs.size() * 2 + 2);
        ys.resize(ys.size() * 2 + 2);
        int n = static_cast<int>(pts.size());
        cfgRemoveDuplicatePoints(n, xs.data(), ys.data(), 0.001F, CZQDAT.modelItem7);
        n = std::clamp(n, 0, static_cast<int>(xs.size()));
        pts.clear();
        for (int k = 0; k < n; ++k)
            pts.push_back({xs[static_cast<std::size_t>(k)], ys[static_cast<std::size_t>(k)]});
    }
    return pts;
}

// Moves corner a of a straight edge a-b (or of an arc edge) to where the edge leaves the
// column outline, the crossing nearest b when there are two.
void CutAtColumn(const Band& b, const Edge& edge, V& a, V other, const std::vector<V>& poly) {
    std::optional<V> best;
    double bestDist = 0;
    std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        V p = poly[k];
        V d = poly[(k + 1) % n] - p;
        double dl = Len(d);
        if (dl < 1e-9)
            continue;
        std::vector<V> cand;
        if (!b.arc) {
            V e = other - a;
            double el = Len(e);
            if (el < 1e-9)
                return;
            double ang = std::acos(std::clamp(std::fabs(Dot(e, d)) / (el * dl), 0.0, 1.0));
            if (ang < 0.1)
                continue;
            double cr = Cross(e, d);
            double t = Cross(p - a, d) / cr;
            double s = Cross(p - a, e) / cr;
            if (t >= -1e-9 && t <= 1 + 1e-9 && s >= -1e-9 && s <= 1 + 1e-9)
                cand.push_back(a + e * t);
        } else {
            Edge side{false, p, d * (1.0 / dl), {}, 0};
            double a0 = AngleOf(edge.c, a);
            double a1 = AngleOf(edge.c, other);
            for (V x : Intersect(edge, side)) {
                double s = Dot(x - p, side.u);
                if (s < -1e-9 || s > dl + 1e-9)
                    continue;
                V tangent{-(x.y - edge.c.y), x.x - edge.c.x};
                double tl = Len(tangent);
                double ang = std::acos(std::clamp(std::fabs(Dot(tangent, side.u)) / tl, 0.0, 1.0));
                if (ang < 0.1)
                    continue;
                // Within the arc between the two corners (counter-clockwise from the lower).
                double lo = std::min(a0, a1), hi = std::max(a0, a1);
                double ax = AngleOf(edge.c, x);
                double span = std::fmod(hi - lo + 4 * host::kPiDouble, 2 * host::kPiDouble);
                double at = std::fmod(ax - lo + 4 * host::kPiDouble, 2 * host::kPiDouble);
                if (at <= span + 1e-9)
                    cand.push_back(x);
            }
        }
        for (V x : cand) {
            double dist = Len(x - other);
            if (!best || dist < bestDist) {
                best = x;
                bestDist = dist;
            }
        }
    }
    if (best)
        a = *best;
}

// Where this straight band's side-s edge meets the facing edge of neighbour nb at one end: the
// distance along the axis from node i; nothing when the edges do not meet.
std::optional<double> MeetAlong(const ComponentRef& self, const Band& b, bool atI, int s, int nb) {
    Edge edge = EdgeAt(b, b.a.offset + s * b.a.width / 2.0);
    V endPt = atI ? b.pi : b.pj;
    std::optional<Facing> f = FacingEdge(self, b, nb, endPt, s, atI ? -1 : 1);
    if (!f)
        return std::nullopt;
    std::vector<V> xs = Intersect(edge, f->edge);
    if (xs.empty())
        return std::nullopt;
    V own = EdgeEnd(b, edge, atI, 0.0);
    V x = *std::min_element(xs.begin(), xs.end(),
                            [&](V p1, V p2) { return Len(p1 - own) < Len(p2 - own); });
    return Dot(x - edge.p, edge.u);
}

// A neighbour that continues this component on its axis line is passed over for the component
// after it on the same side, when that one's edge already meets this component's edge within
// its length (a continuation shorter than the widths meeting there).
int RefineNeighbour(const ComponentRef& self, const Band& b, bool atI, int s, int n) {
    if (n == self.index || b.arc)
        return n;
    HzRecord rn = g_ComponentSet.GetRecord(self.kind, n);
    if (rn.key != self.rec.key || ArcCentreOfKey(rn.key) != 0)
        return n;
    ComponentRef nref = self;
    nref.index = n;
    nref.rec = rn;
    Band nb;
    if (!MakeBand(nref, 1.0F, 1.0F, nb))
        return n;
    V endPt = atI ? b.pi : b.pj;
    bool startsHere = Len(nb.pi - endPt) <= Len(nb.pj - endPt);
    int far = startsHere ? rn.nodeJ : rn.nodeI;
    int sn = Dot(nb.u, b.u) > 0 ? s : -s; // n's side on the same side of the line
    NodeStar star = FindChain(self.kind, n, far);
    int cnt = std::clamp(star.Count(), 0, kMaxStarMembers);
    int m = n;
    for (int k = 1; k <= cnt; ++k) {
        if (star.Member(k) != n)
            continue;
        int next = star.Member(k == cnt ? 1 : k + 1);
        int prev = star.Member(k == 1 ? cnt : k - 1);
        bool farIsI = !startsHere;
        m = farIsI ? (sn == 1 ? next : prev) : (sn == 1 ? prev : next);
        break;
    }
    if (m == n || m == self.index)
        return n;
    std::optional<double> t = MeetAlong(self, b, atI, s, m);
    if (!t)
        return n;
    double along = atI ? b.len - *t : *t; // from the far node towards the shared node
    return along >= 0.0 && along <= b.len ? m : n;
}

} // namespace model::edges
