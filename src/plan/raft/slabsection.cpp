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

} // namespace

void PBPM(const float& s, const int& slabCount, const int& outlines, const int& zoneSide) {
    P p1, p2;
    if (!PickLine(p1, p2))
        return;
    SelectLayer();
    const design::SlabRecord& slab = CSLABGJ;
    const P mid = 0.5F * (p1 + p2);
    if (slabCount > plan::kMaxSlabs)
        host::ShowPrompt(rt::StrCat("板数", slabCount, "超过", plan::kMaxSlabs, ", 只剖前",
                                    plan::kMaxSlabs, "块"));
    const int slabs = std::clamp(slabCount, 0, plan::kMaxSlabs);
    int chosen = 0;
    for (int i = 1; i <= slabs && chosen == 0; ++i) {
        const int n = std::clamp(slab.NBJ_10[i - 1], 0, design::kMaxOutlinePoints);
        int inside = 0;
        if (n > 0)
            cfgPointInPolygon(n, slab.XIB_10[i - 1], slab.YIB_10[i - 1], mid.x, mid.y, inside);
        if (inside != 0)
            chosen = i;
    }
    if (chosen == 0)
        return;

    const Line cut = LineOf(p1, p2, 5.0F);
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
    if (c.full) {
        host::ShowPrompt(rt::StrCat("剖切线与板边的交点超过", plan::kMaxSlabCrossings, "个, 不画"));
        return;
    }
    if (c.n < 2)
        return;
    Sort(c, cut.vertical);

    Drawer d;
    d.s = s;
    d.angle = cut.angle;
    d.along = {std::cos(d.angle * host::kDegree), std::sin(d.angle * host::kDegree)};
    d.down = {std::cos((d.angle - 90.0F) * host::kDegree),
              std::sin((d.angle - 90.0F) * host::kDegree)};
    d.up = {std::cos((d.angle + 90.0F) * host::kDegree),
            std::sin((d.angle + 90.0F) * host::kDegree)};
    d.beta = d.angle * host::kPi / 180.0F + 4.712389F;
    if (d.beta > 4.712388F && d.beta < 4.756F)
        d.beta = 4.712389F;

    int zoned = 0;
    for (int k = 0; k < c.n; ++k)
        zoned += c.list[static_cast<std::size_t>(k)].tag > 0 ? 1 : 0;
    const auto thick = static_cast<float>(slab.IBHD[chosen - 1]);
    const float elevation = slab.DBBG_10[chosen - 1];
    const bool lines = outlines != 0;

    float first = thick, last = thick;
    std::array<int, 3> further{};
    int stacked = 0;
    for (int k = 1; k < c.n; ++k) {
        const Cross& ca = c.list[static_cast<std::size_t>(k) - 1];
        const Cross& cb = c.list[static_cast<std::size_t>(k)];
        P a = ca.at, b = cb.at;
        const float h = std::min(std::hypot(b.x - a.x, b.y - a.y) / 2.0F, 800.0F);
        if (zoned == 0) {
            if (k % 2 == 0 || k > 9)
                continue;
            if (k == 1) {
                d.Thickness(a, thick, -2.0F * s, 3.0F * s);
                d.Mark(a + h * d.along + thick * d.down, elevation * 1000.0F);
                SelectLayer();
            }
            if (lines) {
                const P bd = b + thick * d.down, ad = a + thick * d.down;
                Segment(a, b);
                Segment(b, bd);
                Segment(bd, ad);
                Segment(ad, a);
            }
            continue;
        }
        float t = thick;
        if (ca.tag > 0 && ca.tag == cb.tag)
            t = static_cast<float>(slab.IBJHD[ca.tag - 1]);
        P ref = c.list[0].at;
        if (zoneSide == 1 && t > thick) {
            const P lift = (t - thick) * d.up;
            a = a + lift;
            b = b + lift;
            ref = ref + lift;
        }
        // The elevation at the underside of this thickness, as the marks show it.
        const float markValue =
            (elevation + static_cast<float>(rt::Nint(thick - t)) / 1000.0F) * 1000.0F;
        if (k == 1) {
            d.Thickness(a, t, -2.0F * s, 3.0F * s);
            d.Mark(a + h * d.along + t * d.down, markValue);
            SelectLayer();
            first = last = t;
            further = t == thick ? std::array<int, 3>{2, 4, 6} : std::array<int, 3>{2, 3, 5};
        } else if (std::find(further.begin(), further.end(), k) != further.end() && t != first &&
                   t != last) {
            ++stacked;
            d.Thickness(ref, t, -(8.0F * static_cast<float>(stacked) + 2.0F) * s, 2.0F * s);
            d.Mark(a + h * d.along + t * d.down, markValue);
            SelectLayer();
        }
        if (lines) {
            const P cc = a + t * d.down, dd = b + t * d.down;
            Segment(a, b);
            Segment(cc, dd);
            if (k == 1)
                Segment(a, cc);
            if (k == c.n - 1)
                Segment(b, dd);
            if (k > 1 && t != last) {
                if (zoneSide == 1)
                    Segment(a, cc + last * d.up);
                else
                    Segment(cc, a + last * d.down);
            }
        }
        last = t;
    }
}
