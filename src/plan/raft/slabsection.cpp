// The flat-slab section: a cut line picked across the plan, the slab its midpoint lies in cut by
// it, and the section drawn in place on one side of the line with thickness dimensions and
// elevation marks, deeper or raised under the thickened zones it crosses.
#include "design/results/records.h"
#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/raft/cutsections.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {
constexpr float kNoCrossing = 1.0e8F;
constexpr std::string_view kLayer = "基础板剖面";

struct P {
    float x = 0.0F, y = 0.0F;
};
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator*(float k, P a) {
    return {k * a.x, k * a.y};
}

// A line as y = k x + b with its angle in degrees, or vertical (angle 90, the line x = b).
struct Line {
    bool vertical = false;
    float k = 0.0F, b = 0.0F, angle = 90.0F;
};

Line LineOf(P v, P w, float threshold) {
    Line l;
    if (std::fabs(v.x - w.x) < threshold) {
        l.vertical = true;
        l.b = v.x;
        return l;
    }
    l.k = (w.y - v.y) / (w.x - v.x);
    l.b = v.y - l.k * v.x;
    l.angle = std::atan(l.k) * 180.0F / host::kPi;
    return l;
}

P Crossing(const Line& cut, const Line& edge, P v) {
    const P none{kNoCrossing, kNoCrossing};
    if (!cut.vertical && !edge.vertical) {
        if (cut.k == edge.k)
            return std::fabs(cut.b - edge.b) < 1.0F ? v : none;
        const float x = (edge.b - cut.b) / (cut.k - edge.k);
        return {x, cut.k * x + cut.b};
    }
    if (cut.vertical && edge.vertical)
        return std::fabs(edge.b - cut.b) < 1.0F ? v : none;
    if (cut.vertical)
        return {cut.b, edge.k * cut.b + edge.b};
    return {edge.b, cut.k * edge.b + cut.b};
}

struct Cross {
    P at;
    int tag = 0;
};

struct Crossings {
    std::array<Cross, plan::kMaxSlabCrossings> list{};
    int n = 0;
    bool full = false;
};

// The crossings of the cut line with a closed outline of n points (the closing copy added here).
void AddCrossings(const Line& cut, const float* xs, const float* ys, int n, int tag, Crossings& c) {
    for (int v = 0; v < n; ++v) {
        const P pv{xs[v], ys[v]};
        const P pw{xs[(v + 1) % n], ys[(v + 1) % n]};
        const Line edge = LineOf(pv, pw, 1.0F);
        const P x = Crossing(cut, edge, pv);
        const bool on = std::fabs(edge.angle) <= 45.0F
                            ? std::min(pv.x, pw.x) <= x.x && x.x < std::max(pv.x, pw.x)
                            : std::min(pv.y, pw.y) <= x.y && x.y < std::max(pv.y, pw.y);
        if (!on)
            continue;
        if (c.n == plan::kMaxSlabCrossings) {
            c.full = true;
            return;
        }
        c.list[static_cast<std::size_t>(c.n++)] = {x, tag};
    }
}

// Ordered along the line: by x, by y for a vertical line; each pass takes the first smallest.
void Sort(Crossings& c, bool vertical) {
    auto key = [&](const Cross& e) { return vertical ? e.at.y : e.at.x; };
    for (int p = 0; p < c.n; ++p) {
        int m = p;
        for (int q = p + 1; q < c.n; ++q)
            if (key(c.list[static_cast<std::size_t>(q)]) < key(c.list[static_cast<std::size_t>(m)]))
                m = q;
        std::swap(c.list[static_cast<std::size_t>(p)], c.list[static_cast<std::size_t>(m)]);
    }
}

// Picks the cut line; false when the user gave it up.
bool PickLine(P& p1, P& p2) {
    cfgCancelCommand();
    host::ShowPrompt("请用光标点取平板剖切线的位置(按DEL退出) \\");
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, p1.x, p1.y, status);
    if (cfgIsCancelled() != 0 || status == 1)
        return false;
    cfgSetLayer(114);
    cfgSetXorMode(1);
    P p = p1;
    for (int reports = 0;; ++reports) {
        if (reports == host::kMaxCursorReports) {
            host::ShowPrompt("光标移动次数过多, 放弃剖切");
            cfgSetXorMode(0);
            return false;
        }
        status = 2;
        cfgDrawLine(p1.x, p1.y, p.x, p.y);
        P q = p;
        cfgGetPoint(0, 0.0F, 0.0F, q.x, q.y, status);
        const bool cancelled = cfgIsCancelled() != 0;
        cfgDrawLine(p1.x, p1.y, p.x, p.y);
        p = q;
        if (status == 1 || cancelled) {
            cfgSetXorMode(0);
            return false;
        }
        if (status == 0)
            break;
    }
    cfgSetXorMode(0);
    p2 = p;
    return true;
}

void SelectLayer() {
    host::UseLayer(kLayer);
}

void Segment(P a, P b) {
    cfgDrawLine(a.x, a.y, b.x, b.y);
}

// The drawing of one section: the line's directions and the scale's sizes.
struct Drawer {
    float s = 0.0F;
    float angle = 0.0F; // degrees
    P along, down, up;
    float beta = 0.0F; // direction of the thickness dimensions, radians

    void Thickness(P at, float t, float offset, float extension) const {
        DIM_NEF(at.x, at.y, t, beta, offset, extension, s, 0, 3, -s / 1.1F);
    }
    void Mark(P at, float elevationMm) const {
        HEIGHT(at.x, at.y, elevationMm, 1, -s / 1.1F, angle);
    }
};

// The slab whose outline holds the point (from 1), 0 for none; of more slabs than the section
// handles only the first are looked at, as the prompt line says.
int SlabHolding(P at, int slabCount) {
    const design::SlabRecord& slab = CSLABGJ;
    if (slabCount > plan::kMaxSlabs)
        host::ShowPrompt(rt::StrCat("板数", slabCount, "超过", plan::kMaxSlabs, ", 只剖前",
                                    plan::kMaxSlabs, "块"));
    const int slabs = std::clamp(slabCount, 0, plan::kMaxSlabs);
    for (int i = 1; i <= slabs; ++i) {
        const int n = std::clamp(slab.NBJ_10[i - 1], 0, design::kMaxOutlinePoints);
        int inside = 0;
        if (n > 0)
            cfgPointInPolygon(n, slab.XIB_10[i - 1], slab.YIB_10[i - 1], at.x, at.y, inside);
        if (inside != 0)
            return i;
    }
    return 0;
}

// The crossings of the cut line with slab `chosen`'s outline (tag 0) and with the outlines of
// its thickened zones (tag: the zone), in the order of the outlines.
Crossings CutCrossings(const Line& cut, int chosen) {
    const design::SlabRecord& slab = CSLABGJ;
    Crossings c;
    AddCrossings(cut, slab.XIB_10[chosen - 1], slab.YIB_10[chosen - 1],
                 std::clamp(slab.NBJ_10[chosen - 1], 0, design::kMaxOutlinePoints), 0, c);
    const int zones = std::clamp(slab.IAREA, 0, plan::kMaxSlabZones);
    for (int g = 1; g <= zones && !c.full; ++g) {
        if (slab.IDXS[g - 1] != chosen)
            continue;
        AddCrossings(cut, slab.XJH_10[g - 1], slab.YJH_10[g - 1],
                     std::clamp(slab.NJH_10[g - 1], 0, design::kMaxHolePoints), g, c);
    }
    return c;
}

// The drawer of a section along a line at `angle` degrees at the plan scale s; the thickness
// dimensions point down the section.
Drawer DrawerAlong(float s, float angle) {
    Drawer d;
    d.s = s;
    d.angle = angle;
    d.along = {std::cos(angle * host::kDegree), std::sin(angle * host::kDegree)};
    d.down = {std::cos((angle - 90.0F) * host::kDegree), std::sin((angle - 90.0F) * host::kDegree)};
    d.up = {std::cos((angle + 90.0F) * host::kDegree), std::sin((angle + 90.0F) * host::kDegree)};
    d.beta = angle * host::kPi / 180.0F + 4.712389F;
    if (d.beta > 4.712388F && d.beta < 4.756F)
        d.beta = 4.712389F;
    return d;
}

// What the section draws of the chosen slab: its thickness (mm) and elevation (m), whether the
// section lines are drawn, and the side its thickened zones take.
struct SlabCut {
    const design::SlabRecord& slab;
    float thick = 0.0F;
    float elevation = 0.0F;
    bool lines = false;
    int zoneSide = 0;
};

// Half the length of the piece between crossings a and b, at most 800 mm: where its mark goes.
float MarkOffset(P a, P b) {
    return std::min(std::hypot(b.x - a.x, b.y - a.y) / 2.0F, 800.0F);
}

// A slab of one thickness: the solid pieces are every other gap between the crossings, the
// first five drawn; the first gets the thickness dimension and the elevation mark.
void DrawUniformSlab(const Drawer& d, const Crossings& c, const SlabCut& cut) {
    const float thick = cut.thick;
    for (int k = 1; k < c.n; ++k) {
        if (k % 2 == 0 || k > 9)
            continue;
        const P a = c.list[static_cast<std::size_t>(k) - 1].at;
        const P b = c.list[static_cast<std::size_t>(k)].at;
        if (k == 1) {
            d.Thickness(a, thick, -2.0F * d.s, 3.0F * d.s);
            d.Mark(a + MarkOffset(a, b) * d.along + thick * d.down, cut.elevation * 1000.0F);
            SelectLayer();
        }
        if (cut.lines) {
            const P bd = b + thick * d.down, ad = a + thick * d.down;
            Segment(a, b);
            Segment(b, bd);
            Segment(bd, ad);
            Segment(ad, a);
        }
    }
}

// The walk along a section with thickened zones: the first piece's thickness, the last piece's,
// the pieces whose other thickness is dimensioned and marked, and how many were so far.
struct ZoneWalk {
    float first = 0.0F;
    float last = 0.0F;
    std::array<int, 3> further{};
    int stacked = 0;
};

// The lines of piece k (from a to b, t thick) of n - 1: its top and underside, the ends of the
// section, and the step from the previous piece's thickness.
void ZonedPieceLines(const Drawer& d, P a, P b, float t, int k, int n, float last, int zoneSide) {
    const P cc = a + t * d.down, dd = b + t * d.down;
    Segment(a, b);
    Segment(cc, dd);
    if (k == 1)
        Segment(a, cc);
    if (k == n - 1)
        Segment(b, dd);
    if (k > 1 && t != last) {
        if (zoneSide == 1)
            Segment(a, cc + last * d.up);
        else
            Segment(cc, a + last * d.down);
    }
}

// Piece k of a slab with thickened zones: a piece between two crossings of one zone takes the
// zone's thickness, raised above the slab's top on zoneSide 1. The first piece is dimensioned
// and marked; of the next pieces some (by the first's thickness) are, when their thickness
// differs from the first's and the previous one's, their dimensions stacked at the first crossing.
void DrawZonedPiece(const Drawer& d, const Crossings& c, const SlabCut& cut, int k, ZoneWalk& w) {
    const Cross& ca = c.list[static_cast<std::size_t>(k) - 1];
    const Cross& cb = c.list[static_cast<std::size_t>(k)];
    P a = ca.at, b = cb.at;
    const float h = MarkOffset(a, b);
    const float thick = cut.thick;
    float t = thick;
    if (ca.tag > 0 && ca.tag == cb.tag)
        t = static_cast<float>(cut.slab.IBJHD[ca.tag - 1]);
    P ref = c.list[0].at;
    if (cut.zoneSide == 1 && t > thick) {
        const P lift = (t - thick) * d.up;
        a = a + lift;
        b = b + lift;
        ref = ref + lift;
    }
    // The elevation at the underside of this thickness, as the marks show it.
    const float markValue =
        (cut.elevation + static_cast<float>(rt::Nint(thick - t)) / 1000.0F) * 1000.0F;
    if (k == 1) {
        d.Thickness(a, t, -2.0F * d.s, 3.0F * d.s);
        d.Mark(a + h * d.along + t * d.down, markValue);
        SelectLayer();
        w.first = w.last = t;
        w.further = t == thick ? std::array<int, 3>{2, 4, 6} : std::array<int, 3>{2, 3, 5};
    } else if (std::find(w.further.begin(), w.further.end(), k) != w.further.end() &&
               t != w.first && t != w.last) {
        ++w.stacked;
        d.Thickness(ref, t, -(8.0F * static_cast<float>(w.stacked) + 2.0F) * d.s, 2.0F * d.s);
        d.Mark(a + h * d.along + t * d.down, markValue);
        SelectLayer();
    }
    if (cut.lines)
        ZonedPieceLines(d, a, b, t, k, c.n, w.last, cut.zoneSide);
    w.last = t;
}

} // namespace

void PBPM(const float& s, const int& slabCount, const int& outlines, const int& zoneSide) {
    P p1, p2;
    if (!PickLine(p1, p2))
        return;
    SelectLayer();
    const int chosen = SlabHolding(0.5F * (p1 + p2), slabCount);
    if (chosen == 0)
        return;

    const Line line = LineOf(p1, p2, 5.0F);
    Crossings c = CutCrossings(line, chosen);
    if (c.full) {
        host::ShowPrompt(rt::StrCat("剖切线与板边的交点超过", plan::kMaxSlabCrossings, "个, 不画"));
        return;
    }
    if (c.n < 2)
        return;
    Sort(c, line.vertical);

    const Drawer d = DrawerAlong(s, line.angle);
    const design::SlabRecord& slab = CSLABGJ;
    const SlabCut cut{.slab = slab,
                      .thick = static_cast<float>(slab.IBHD[chosen - 1]),
                      .elevation = slab.DBBG_10[chosen - 1],
                      .lines = outlines != 0,
                      .zoneSide = zoneSide};
    const bool zoned =
        std::any_of(c.list.begin(), c.list.begin() + c.n, [](const Cross& x) { return x.tag > 0; });
    if (!zoned) {
        DrawUniformSlab(d, c, cut);
        return;
    }
    ZoneWalk walk{.first = cut.thick, .last = cut.thick};
    for (int k = 1; k < c.n; ++k)
        DrawZonedPiece(d, c, cut, k, walk);
}
