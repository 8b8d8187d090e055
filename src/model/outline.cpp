// Outlines of plan line components: axis data, the corners against the neighbours of the node
// stars, free ends, column cuts, arc angles; the text angle and the lengths of an outline.
#include "model/outline.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/nodestar.h"
#include "model/planqueries.h"
#include "model/records.h"
#include "model/sections.h"
#include "rt/strcat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace model {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;
// Edges closer to parallel than this (radians) do not meet: the step rule applies instead.
constexpr double kParallel = 0.005;
// A corner of straight edges lies at most this many widths from the edge's end at the node.
constexpr double kMaxMitre = 10.0;
// Edges that pass within this distance (mm) of each other touch.
constexpr double kTouch = 0.5;
// The most points of a column outline the cut takes.
constexpr int kMaxColumnPoints = 1024;

struct V {
    double x = 0, y = 0;
};
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, double k) {
    return {a.x * k, a.y * k};
}
double Cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
double Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
double Len(V a) {
    return std::hypot(a.x, a.y);
}
V Polar(V c, double r, double ang) {
    return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
}
double AngleOf(V c, V p) {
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
            b.thJ += 2 * kPi;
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

struct Corner {
    V p;
    V closing;
    int flag = 0;
    int code = 0;
};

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
    double rot = value(4) / kDeg;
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
            pts.push_back(Polar({0, 0}, b / 2.0, 2 * kPi * k / count));
    } else if (shape == 2) {
        pts = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
    } else {
        return pts; // no stored point list for other shapes
    }
    for (V& p : pts)
        p = centre +
            V{p.x * std::cos(rot) - p.y * std::sin(rot), p.x * std::sin(rot) + p.y * std::cos(rot)};
    if (ref.kind == model::kTieBeam) {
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
                double span = std::fmod(hi - lo + 4 * kPi, 2 * kPi);
                double at = std::fmod(ax - lo + 4 * kPi, 2 * kPi);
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

} // namespace

// ==== Axis data ===============================================================================

bool GetAxisData(const ComponentRef& c, float m, float h, AxisData& a) {
    a.nodeI = c.rec.nodeI;
    a.nodeJ = c.rec.nodeJ;
    a.section = c.rec.section >= 0 ? c.rec.section
                                   : g_ComponentSet.GetRecord(c.kind, -c.rec.section).section;
    a.centre = ArcCentreOfKey(c.rec.key);
    if (!NodePoint(a.nodeI, a.xi, a.yi) || !NodePoint(a.nodeJ, a.xj, a.yj))
        return false;
    if (a.centre != 0 && !NodePoint(a.centre, a.cx, a.cy))
        a.centre = 0;
    a.width = g_SectionTable.GetSectionWidth(c.kind, a.section) * static_cast<double>(m);
    a.offset = c.rec.extra * static_cast<double>(h);
    if (c.kind == model::kStripFooting) {
        // A strip footing sits eccentrically under the wall on its grid line.
        const int rec[5] = {a.section, c.rec.nodeI, c.rec.nodeJ, c.rec.key, c.rec.extra};
        float value = 0.0F;
        GETTJECPARALLELWALL(rec, value, static_cast<int>(std::lround(h)));
        a.offset = value;
    }
    if (c.kind == model::kFoundationBeam) {
        const CFBeamSection* s = g_SectionTable.FBeam(a.section);
        if (c.web)
            a.width = s != nullptr ? s->b : 0;
        else if (s != nullptr)
            a.offset -= s->value7;
    }
    return true;
}

// ==== The outline =============================================================================

namespace {

// The neighbours of a component in the stars of its end nodes, by side: the member that closes
// its side +1 and its side -1 at node i and at node j.
struct Neighbours {
    int plusAtI = 0, minusAtI = 0, plusAtJ = 0, minusAtJ = 0;
};

// The members after and before the component in a node star (swapped for an arc, whose sides
// turn the other way); false when the component is not in the star.
bool StarNeighbours(const NodeStar& star, int index, bool arc, int& next, int& prev) {
    const int count = std::clamp(star.Count(), 0, kMaxStarMembers);
    for (int k = 1; k <= count; ++k)
        if (star.Member(k) == index) {
            next = star.Member(k == count ? 1 : k + 1);
            prev = star.Member(k == 1 ? count : k - 1);
            if (arc)
                std::swap(next, prev);
            return true;
        }
    return false;
}

// A side whose edge, running from a neighbour on another line to a continuation on this line,
// meets the first neighbour beyond the far end shrinks to the corner at that far end.
// collapse[q]: the corner q (closing-point order) takes the corner at its side's other end.
std::array<bool, 4> CollapsedCorners(const ComponentRef& c, const Band& b, const Neighbours& n) {
    std::array<bool, 4> collapse{};
    if (b.arc)
        return collapse;
    for (int side : {1, -1}) {
        const int atI = side == 1 ? n.plusAtI : n.minusAtI;
        const int atJ = side == 1 ? n.plusAtJ : n.minusAtJ;
        if (atI == c.index || atJ == c.index)
            continue;
        const int keyI = g_ComponentSet.GetRecord(c.kind, atI).key;
        const int keyJ = g_ComponentSet.GetRecord(c.kind, atJ).key;
        bool beyondJ = false, beforeI = false;
        if (keyI != c.rec.key && keyJ == c.rec.key) {
            std::optional<double> t = MeetAlong(c, b, true, side, atI);
            beyondJ = t && *t > b.len;
        }
        if (keyJ != c.rec.key && keyI == c.rec.key) {
            std::optional<double> t = MeetAlong(c, b, false, side, atJ);
            beforeI = t && *t < 0.0;
        }
        if (beyondJ != beforeI)
            collapse[static_cast<std::size_t>(side == 1 ? (beyondJ ? 0 : 1) : (beyondJ ? 2 : 3))] =
                true;
    }
    return collapse;
}

// The columns standing on the end nodes, from the per-node array the component is cut at.
void SetEndColumns(const ComponentRef& c, const Band& b, Outline& o) {
    if (c.columns == ColumnSource::NONE)
        return;
    const std::int32_t* perNode = c.columns == ColumnSource::STRIP_FOOTING
                                      ? CHzComponent::FootingArray()
                                      : CHzComponent::ColumnArray();
    if (perNode == nullptr)
        return;
    if (b.a.nodeI >= 1 && b.a.nodeI <= PlanNodeCount())
        o.columnI = perNode[b.a.nodeI - 1];
    if (b.a.nodeJ >= 1 && b.a.nodeJ <= PlanNodeCount())
        o.columnJ = perNode[b.a.nodeJ - 1];
}

// Cuts both edges at the outlines of the columns on the end nodes.
void CutCornersAtColumns(const ComponentRef& c, const Band& b, std::array<Corner, 4>& corners) {
    const std::vector<V> columnI = ColumnOutline(c, b.a.nodeI);
    const std::vector<V> columnJ = ColumnOutline(c, b.a.nodeJ);
    for (int side : {1, -1}) {
        const Edge edge = EdgeAt(b, b.a.offset + side * b.a.width / 2.0);
        Corner& atI = corners[side == 1 ? 0 : 2];
        Corner& atJ = corners[side == 1 ? 1 : 3];
        if (!columnI.empty())
            CutAtColumn(b, edge, atI.p, atJ.p, columnI);
        if (!columnJ.empty())
            CutAtColumn(b, edge, atJ.p, atI.p, columnJ);
    }
}

void PutPair(Outline& o, int pair, double x, double y) {
    o.rec[static_cast<std::size_t>(pair)] = {static_cast<float>(x), static_cast<float>(y)};
}

// Corner codes, closing flags and closing points of the four corners.
void StoreCorners(const std::array<Corner, 4>& corners, Outline& o) {
    for (std::size_t q = 0; q < 4; ++q) {
        o.cornerCode[q] = corners[q].code;
        o.closeFlag[q] = corners[q].flag;
        PutPair(o, static_cast<int>(9 + q), corners[q].closing.x, corners[q].closing.y);
    }
    o.codePlus = corners[0].code;
    o.codeMinus = corners[2].code;
}

// A straight outline: the corners of side -1, then of side +1, and the open part of a wall.
void PutStraightRecord(const Band& b, const std::array<Corner, 4>& corners, const OutlineParams& p,
                       bool part, Outline& o) {
    PutPair(o, 1, corners[2].p.x, corners[2].p.y);
    PutPair(o, 2, corners[3].p.x, corners[3].p.y);
    PutPair(o, 3, corners[0].p.x, corners[0].p.y);
    PutPair(o, 4, corners[1].p.x, corners[1].p.y);
    if (!part)
        return;
    int pair = 5;
    for (int side : {-1, 1}) {
        const Edge edge = EdgeAt(b, b.a.offset + side * b.a.width / 2.0);
        for (double d : {static_cast<double>(p.part1), static_cast<double>(p.part2)}) {
            const V pt = edge.p + edge.u * d;
            PutPair(o, pair++, pt.x, pt.y);
        }
    }
}

// An arc outline: start and end angles (degrees) of both edges with their radii, and the open
// part of a wall as angles. An edge whose start passes its end vanishes (its code becomes 0).
void PutArcRecord(const Band& b, const std::array<Corner, 4>& corners, const OutlineParams& p,
                  bool part, Outline& o) {
    const double radiusPlus = b.r + b.a.offset + b.a.width / 2.0;
    const double radiusMinus = b.r + b.a.offset - b.a.width / 2.0;
    auto degrees = [&](V pt) {
        const double a = AngleOf(b.c, pt) * kDeg;
        return a < 0 ? a + 360.0 : a;
    };
    double startPlus = degrees(corners[0].p), endPlus = degrees(corners[1].p);
    double startMinus = degrees(corners[2].p), endMinus = degrees(corners[3].p);
    auto settle = [](double& start, double end, int& code) {
        if (start - end > 180.0)
            start -= 360.0;
        if (start > end)
            code = 0;
    };
    settle(startPlus, endPlus, o.codePlus);
    settle(startMinus, endMinus, o.codeMinus);
    PutPair(o, 1, startMinus, radiusMinus);
    PutPair(o, 2, endMinus, radiusPlus);
    PutPair(o, 3, startPlus, 0);
    PutPair(o, 4, endPlus, 0);
    if (part) {
        PutPair(o, 5, (b.thI + p.part1 / b.r) * kDeg, 0);
        PutPair(o, 6, (b.thI + p.part2 / b.r) * kDeg, 0);
        PutPair(o, 7, (b.thI + p.part1 / b.r) * kDeg, 0);
        PutPair(o, 8, (b.thI + p.part2 / b.r) * kDeg, 0);
    }
}

} // namespace

bool ComputeOutline(const ComponentRef& c, const OutlineParams& p, Outline& out) {
    Band b;
    if (!MakeBand(c, p.widthMul, p.offsetMul, b))
        return false;
    const NodeStar starI = FindChain(c.kind, c.index, b.a.nodeI);
    const NodeStar starJ = FindChain(c.kind, c.index, b.a.nodeJ);
    Neighbours n;
    if (!StarNeighbours(starI, c.index, b.arc, n.plusAtI, n.minusAtI) ||
        !StarNeighbours(starJ, c.index, b.arc, n.minusAtJ, n.plusAtJ))
        return false;
    double freeEnd = p.freeEnd == 1.0F ? b.a.width / 2.0 : p.freeEnd;
    if (b.arc && b.r < 1e-9)
        freeEnd = 0;
    const std::array<bool, 4> collapse = CollapsedCorners(c, b, n);
    n.plusAtI = RefineNeighbour(c, b, true, 1, n.plusAtI);
    n.plusAtJ = RefineNeighbour(c, b, false, 1, n.plusAtJ);
    n.minusAtI = RefineNeighbour(c, b, true, -1, n.minusAtI);
    n.minusAtJ = RefineNeighbour(c, b, false, -1, n.minusAtJ);
    // Corners in the order of the closing points: node i +1, node j +1, node i -1, node j -1.
    std::array<Corner, 4> corners{MakeCorner(c, b, true, 1, n.plusAtI, freeEnd),
                                  MakeCorner(c, b, false, 1, n.plusAtJ, freeEnd),
                                  MakeCorner(c, b, true, -1, n.minusAtI, freeEnd),
                                  MakeCorner(c, b, false, -1, n.minusAtJ, freeEnd)};
    Outline o;
    o.arc = b.arc;
    o.cx = static_cast<float>(b.c.x);
    o.cy = static_cast<float>(b.c.y);
    SetEndColumns(c, b, o);
    CutCornersAtColumns(c, b, corners);
    for (std::size_t q = 0; q < 4; ++q)
        if (collapse[q])
            corners[q].p = corners[q ^ 1U].p;
    o.starI = std::max(1, starI.Count());
    o.starJ = std::max(1, starJ.Count());
    StoreCorners(corners, o);
    const bool part = p.part && p.part2 > 0.0F;
    if (b.arc)
        PutArcRecord(b, corners, p, part, o);
    else
        PutStraightRecord(b, corners, p, part, o);
    out = o;
    return true;
}

// ==== Text angle ==============================================================================

float NormaliseTextAngle(float a) {
    int n = static_cast<int>(a);
    if (a - static_cast<float>(n) > 0.49999F)
        ++n;
    n %= 180;
    if (n <= -89)
        n += 180;
    if (n > 90.1)
        n -= 180;
    return static_cast<float>(n);
}

float TextAngle(const Outline& o) {
    const auto& r = o.rec;
    float a = 0.0F;
    if (o.arc) {
        float s = r[1][0];
        float e = r[2][0];
        while (e < s)
            e += 360.0F;
        while (e >= s + 360.0F)
            e -= 360.0F;
        a = (s + e) / 2.0F + 90.0F;
    } else if (std::hypot(r[2][0] - r[1][0], r[2][1] - r[1][1]) > 0.001F) {
        cfgLineAngle(a, r[1][0], r[1][1], r[2][0], r[2][1]);
    } else if (std::hypot(r[4][0] - r[3][0], r[4][1] - r[3][1]) > 0.001F) {
        cfgLineAngle(a, r[3][0], r[3][1], r[4][0], r[4][1]);
    }
    return NormaliseTextAngle(a);
}

// ==== Lengths =================================================================================

double MeasureOutline(const ComponentRef& c, const Outline& o, int type) {
    AxisData a;
    if (!GetAxisData(c, 1.0F, 1.0F, a))
        return 0.0;
    const auto& r = o.rec;
    double nodeDist = std::hypot(a.xj - a.xi, a.yj - a.yi);
    double e = c.rec.extra;
    auto span = [](double s, double en) {
        double d = (en - s) / kDeg;
        return d < 0 ? d + 2 * kPi : d;
    };
    double axis = nodeDist, meanEdge = 0, centre = 0;
    if (!o.arc) {
        auto dist = [&](int p, int q) { return std::hypot(r[q][0] - r[p][0], r[q][1] - r[p][1]); };
        double lPlus = dist(3, 4), lMinus = dist(1, 2);
        meanEdge = (lPlus + lMinus) / 2.0;
        double w1 = dist(1, 3), w2 = dist(2, 4);
        double w = (w1 + w2) / 2.0;
        double l = nodeDist;
        centre = w > 1e-9 ? ((w / 2 - e) * (l + lPlus) + (w / 2 + e) * (l + lMinus)) / (2 * w)
                          : (l + meanEdge) / 2.0;
    } else {
        double ri = std::hypot(a.xi - a.cx, a.yi - a.cy);
        double rj = std::hypot(a.xj - a.cx, a.yj - a.cy);
        double ti = std::atan2(a.yi - a.cy, a.xi - a.cx) * kDeg;
        double tj = std::atan2(a.yj - a.cy, a.xj - a.cx) * kDeg;
        axis = (ri + rj) / 2.0 * span(ti, tj);
        double rPlus = r[2][1], rMinus = r[1][1];
        double lPlus = rPlus * span(r[3][0], r[4][0]);
        double lMinus = rMinus * span(r[1][0], r[2][0]);
        meanEdge = (lPlus + lMinus) / 2.0;
        double w = rPlus - rMinus;
        double l = (rPlus - w / 2 + e) * span(ti, tj);
        centre = std::fabs(w) > 1e-9
                     ? ((w / 2 - e) * (l + lPlus) + (w / 2 + e) * (l + lMinus)) / (2 * w)
                     : l;
    }
    switch (type) {
    case 1:
        return c.kind == model::kStripFooting ? centre : nodeDist;
    case 2:
        return meanEdge;
    case 3:
        return c.kind == model::kStripFooting ? axis : centre;
    default:
        return 0.0;
    }
}

} // namespace model
