// The longitudinal bars of a beam cross section and the legs of its inner stirrups.
#include "detail/sections/sectionbars.h"

#include "design/code/barcentres.h"
#include "detail/sections/sidebarrows.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using detail::kMaxBarPositions;

bool IsPosition(int i, int nmax) {
    return i >= 1 && i <= nmax;
}

// A bar at position i with its vertical leader.
void DrawBar(const float* x, int i, int nmax, float y, float dy, float s) {
    if (!IsPosition(i, nmax))
        return;
    const float xi = x[i - 1];
    detail::UsePen(detail::kBarPen);
    detail::DrawBarDot(xi, y, s);
    detail::UsePen(detail::kLeaderPen);
    cfgDrawLine(xi, y, xi, y + dy);
}

// Bar positions spread evenly from xa to xb, filled from both ends inward; a single bar stands
// in the middle.
int SpreadPositions(float xa, float xb, int n, float* x) {
    std::fill(x, x + kMaxBarPositions, 0.0F);
    n = std::clamp(n, 0, kMaxBarPositions);
    if (n == 1) {
        x[0] = (xa + xb) / 2;
        return n;
    }
    if (n == 0)
        return n;
    const float step = (xb - xa) / static_cast<float>(n - 1);
    const int h = n / 2;
    for (int k = 1; k <= h; ++k) {
        x[k - 1] = xa + static_cast<float>(k - 1) * step;
        x[n - k] = xb - static_cast<float>(k - 1) * step;
    }
    if (n % 2 == 1)
        x[h] = xa + static_cast<float>(h) * step;
    return n;
}

// The two legs of an inner stirrup at x1 and x2 from ylo to yhi, with the 135° hook at the top
// of the right leg.
void DrawLegs(float x1, float x2, float ylo, float yhi, float s) {
    detail::UsePen(detail::kBarPen);
    cfgDrawLine(x1, ylo, x1, yhi);
    cfgDrawLine(x2, ylo, x2, yhi);
    cfgDrawLine(x2 - s, yhi, x2 - 2.5F * s, yhi - 1.5F * s);
    cfgDrawLine(x2, yhi - s, x2 - 1.5F * s, yhi - 2.5F * s);
}

// One face's row of first-layer bars: its first and last bar centre, and how far outside its
// bars' centres the stirrups' legs lie (ds + d/2 of that face's bars).
struct Row {
    float xa = 0, xb = 0;
    float legs = 0;
};

// Where a section's bars stand: each face's row, the heights of the two first layers and how
// the inner stirrups' legs lie around their bars. hugged false keeps the primitives' own form
// (JIALIJN); otherwise the legs lie outside their bars, from legLow to legHigh, and every layer
// puts a bar into each leg's corner.
struct Placement {
    Row bottom, top;
    float yBottom = 0, yTop = 0;
    float stepBottom = 0, stepTop = 0; // from a layer's centre to the next layer's
    bool hugged = false;
    float legLow = 0, legHigh = 0;
    float labelFloor = 0; // the height the bottom second layers' leaders keep over (0 none)

    // The height of the leader of the bottom second layer (at y) that runs out `rise` over it:
    // a paper millimetre over the label floor where that is higher, so that the callout standing
    // on it clears the flange's outline.
    float BottomSecondLeader(float y, float rise, float s) const {
        return labelFloor > 0.0F ? std::max(y + rise, labelFloor + s) : y + rise;
    }
};

// The left and right leg of an inner stirrup around positions a and z (from 1) of the bottom
// positions xb and the top positions xt: outside the bars of both faces, so that each leg
// touches the outer one of the two bars it ties and no bar stands across it.
std::pair<float, float> LegsAround(const Placement& p, const float* xb, const float* xt, int a,
                                   int z) {
    return {std::min(xb[a - 1] - p.bottom.legs, xt[a - 1] - p.top.legs),
            std::max(xb[z - 1] + p.bottom.legs, xt[z - 1] + p.top.legs)};
}

// The positions of one layer: all N positions, or, for a layer of fewer bars, those that the
// stirrups' legs hold and then pairs from the ends inward.
struct Layer {
    float x[kMaxBarPositions] = {};
    int n = 0;
};

void ChooseLayer(const float* all, int nAll, const bool* held, int count, Layer& out) {
    int heldCount = 0;
    for (int i = 0; i < nAll; ++i)
        heldCount += held[i] ? 1 : 0;
    if (count >= nAll || heldCount > count || count <= 0) {
        std::copy(all, all + nAll, out.x);
        out.n = nAll;
        return;
    }
    bool take[kMaxBarPositions] = {};
    std::copy(held, held + nAll, take);
    int left = count - heldCount;
    for (int k = 0; k < nAll / 2 && left >= 2; ++k) {
        if (take[k] || take[nAll - 1 - k])
            continue;
        take[k] = take[nAll - 1 - k] = true;
        left -= 2;
    }
    // An odd bar left over takes the free position nearest the axis (the axis itself when N is
    // odd): every bar stands on a position, at least a position's spacing from the next.
    if (left == 1) {
        for (int k = (nAll - 1) / 2; k >= 0; --k) {
            if (!take[k]) {
                take[k] = true;
                break;
            }
            if (!take[nAll - 1 - k]) {
                take[nAll - 1 - k] = true;
                break;
            }
        }
    }
    out.n = 0;
    for (int i = 0; i < nAll; ++i)
        if (take[i])
            out.x[out.n++] = all[i];
}

struct Face {
    const int* cnt;
    const int* mark;
    int cls;
    int n;
    const float* x;
    void Group(int count, float y, float dy, int kind, int k0, int skip) const {
        const int partner = CFBSHEET.partnerMarks[kind - 1];
        DK(count, y, dy, mark[kind - 1], partner, cls, n, x, k0, skip);
    }
    int C(int kind) const { return cnt[kind - 1]; }
    int M(int kind) const { return mark[kind - 1]; }
    // Two kinds labelled as one: the same bar mark and the same partner's mark.
    bool Alike(int kindA, int kindB) const {
        return M(kindA) == M(kindB) &&
               CFBSHEET.partnerMarks[kindA - 1] == CFBSHEET.partnerMarks[kindB - 1];
    }
};

// The groups' leaders 6.5 paper mm apart, so that their 3 mm circles do not meet (s the
// section's scale).
struct Leaders {
    float s, d1, d2, d3, d4;
    explicit Leaders(float scale)
        : s(scale), d1(15.0F * scale), d2(21.5F * scale), d3(28.0F * scale), d4(10.0F * scale) {}
};

// Bottom first layer at y, leaders downward; kinds whose marks agree share one leader and one
// label with their summed count. The second layer a step above over the first layer's bars; bars
// beyond its count go into a third; their leaders `lift` higher than their own rise.
void DrawBottomLayers(const Face& low, float y, float step, const Leaders& l, float lift) {
    const int t = low.C(5) + low.C(6) + low.C(7), t2 = low.C(8);
    if (low.M(5) == low.M(6) && low.M(6) == low.M(7)) {
        low.Group(t, y, -l.d1, 5, 0, 0);
    } else if (low.M(5) == low.M(6)) {
        low.Group(low.C(5) + low.C(6), y, -l.d1, 5, 0, 0);
        if (low.C(7) != 0)
            low.Group(low.C(7), y, -l.d2, 7, 2, 0);
    } else if (low.Alike(5, 7)) {
        low.Group(low.C(5) + low.C(7), y, -l.d1, 5, 0, 1);
        if (low.C(6) != 0)
            low.Group(low.C(6), y, -l.d2, 6, 1, 0);
    } else if (low.Alike(6, 7) && low.C(6) != 0) {
        low.Group(low.C(5), y, -l.d1, 5, 0, 0);
        low.Group(low.C(6) + low.C(7), y, -l.d2, 6, 1, 0);
    } else {
        low.Group(low.C(5), y, -l.d1, 5, 0, 0);
        if (low.C(6) != 0)
            low.Group(low.C(6), y, -l.d2, 6, 1, 0);
        if (low.C(7) != 0)
            low.Group(low.C(7), y, -l.d3, 7, 2, 0);
    }
    y += step;
    if (t2 > t) {
        low.Group(t, y, l.d4 + lift, 8, 0, 0);
        low.Group(t2 - t, y + step, 14.0F * l.s + lift, 8, 0, 0);
    } else if (t2 > 0) {
        low.Group(t2, y, l.d4 + lift, 8, 0, 0);
    }
}

// Top first layer at y, leaders upward; kinds whose marks agree share one leader and one label
// with their summed count. The second layer a step below, and a third below it for the surplus.
void DrawTopLayers(const Face& high, float y, float step, const Leaders& l) {
    const int u = high.C(1) + high.C(2) + high.C(3), u2 = high.C(4);
    const float e = 6.0F * l.s;
    if (high.M(1) == high.M(2) && high.M(2) == high.M(3)) {
        high.Group(u, y, l.d1 - e, 1, 0, 0);
    } else if (high.M(1) == high.M(3)) {
        high.Group(high.C(1) + high.C(3), y, l.d1 - e, 1, 0, 1);
        if (high.C(2) != 0)
            high.Group(high.C(2), y, l.d2 - e, 2, 1, 0);
    } else if (high.Alike(1, 2)) {
        high.Group(high.C(1) + high.C(2), y, l.d1 - e, 1, 0, 0);
        if (high.C(3) != 0)
            high.Group(high.C(3), y, l.d2 - e, 3, 2, 0);
    } else if (high.Alike(2, 3) && high.C(2) != 0) {
        high.Group(high.C(1), y, l.d1 - e, 1, 0, 0);
        high.Group(high.C(2) + high.C(3), y, l.d2 - e, 2, 1, 0);
    } else {
        high.Group(high.C(1), y, l.d1 - e, 1, 0, 0);
        if (high.C(2) != 0)
            high.Group(high.C(2), y, l.d2 - e, 2, 1, 0);
        if (high.C(3) != 0)
            high.Group(high.C(3), y, l.d3 - e, 3, 2, 0);
    }
    y -= step;
    if (u2 > u) {
        high.Group(u, y, e - l.d4, 4, 0, 0);
        high.Group(u2 - u, y - step, -11.0F * l.s, 4, 0, 0);
    } else if (u2 > 0) {
        high.Group(u2, y, e - l.d4, 4, 0, 0);
    }
}

// The positions (from 1) of the bars that the inner stirrups' legs stand around, two a stirrup,
// over n bar positions of a web of b mm: one stirrup from a 350 mm web, two from 800 mm. The
// number of inner stirrups.
int InnerStirrupLegs(int b, int n, int (&legs)[4]) {
    std::fill(std::begin(legs), std::end(legs), 0);
    if (b < 350)
        return 0;
    const int h = n / 2, q = h / 2 - 1;
    if (b < 800) {
        legs[0] = h - q;
        legs[1] = n % 2 == 1 ? h + q + 2 : h + q + 1;
        return 1;
    }
    const int f = n / 5, r = n % 5;
    const int e = r >= 3 ? 1 : 0;
    legs[0] = f + 1;
    legs[1] = n - f;
    legs[2] = 2 * f + e + 1;
    legs[3] = n - 2 * f - e;
    return 2;
}

// The bars of kinds 1 to 8 and the inner stirrups, placed as p says.
void DrawBars(const Placement& p, float yb, float yt, const int* cnt, const int* mark, int cls,
              int b, float xlim) {
    float x[kMaxBarPositions] = {}, xt[kMaxBarPositions] = {};
    bool held[kMaxBarPositions] = {};
    Layer bottom, top;
    const Leaders leaders(detail::SectionScale());
    CZQDAT.flangeRightX = xlim;
    CZQDAT.barFirstX = std::max(p.bottom.xa, p.top.xa);
    CZQDAT.barLastX = std::min(p.bottom.xb, p.top.xb);
    CZQDAT.barTopY = yt;
    const int t = cnt[4] + cnt[5] + cnt[6];
    const int u = cnt[0] + cnt[1] + cnt[2];
    // Each face's positions between its own outer bars, as many on both faces.
    const int n = SpreadPositions(p.bottom.xa, p.bottom.xb, std::max(t, u), x);
    SpreadPositions(p.top.xa, p.top.xb, n, xt);

    // Inner stirrups, each around two positions.
    std::fill(held, held + kMaxBarPositions, false);
    int legs[4] = {};
    const int pairs = InnerStirrupLegs(b, n, legs);
    if (p.hugged && n >= 1) {
        held[0] = held[n - 1] = true;
        for (int i = 0; i < 2 * pairs; ++i)
            if (IsPosition(legs[i], n))
                held[legs[i] - 1] = true;
    }
    ChooseLayer(x, n, held, p.hugged ? t : n, bottom);
    ChooseLayer(xt, n, held, p.hugged ? u : n, top);

    const float second = p.yBottom + p.stepBottom;
    DrawBottomLayers(Face{cnt, mark, cls, bottom.n, bottom.x}, p.yBottom, p.stepBottom, leaders,
                     p.BottomSecondLeader(second, leaders.d4, leaders.s) - (second + leaders.d4));
    for (std::size_t i = 0; i < static_cast<std::size_t>(pairs); ++i) {
        const int a = legs[2 * i], z = legs[2 * i + 1];
        if (!IsPosition(a, n) || !IsPosition(z, n))
            continue;
        if (!p.hugged) {
            JIALIJN(x[a - 1], x[z - 1], yb, yt);
        } else {
            const auto [left, right] = LegsAround(p, x, xt, a, z);
            DrawLegs(left, right, p.legLow, p.legHigh, leaders.s);
        }
    }
    DrawTopLayers(Face{cnt, mark, cls, top.n, top.x}, p.yTop, p.stepTop, leaders);
}

// The magnitude of a bar mark's diameter, 0 for no bar.
int MarkDiameter(int mk) {
    return mk >= 1 && mk <= detail::kMaxSheetBars ? std::abs(CFBSHEET.secondDiameters[mk - 1]) : 0;
}

} // namespace

namespace detail {

BarCover DesignCover(const int* mark) {
    // Every face keeps the code's 40 mm of a beam in the ground to the stirrup; the bars stand
    // where the design takes their centres (design::LayerCentre).
    BarCover c;
    c.stirrup = MarkDiameter(mark[8]);
    c.bottomBar = std::max({MarkDiameter(mark[4]), MarkDiameter(mark[5]), MarkDiameter(mark[6])});
    c.topBar = std::max({MarkDiameter(mark[0]), MarkDiameter(mark[1]), MarkDiameter(mark[2])});
    c.bottomBar2 = MarkDiameter(mark[7]);
    c.topBar2 = MarkDiameter(mark[3]);
    c.side = c.bottom = c.top = design::kBarCover;
    return c;
}

namespace {

// Where the bars of a section stand at the cover c between the web faces xl, xr, the underside
// yb and the top yt.
Placement AtCover(float xl, float xr, float yb, float yt, const BarCover& c) {
    // Each face's outer bars touch the stirrup, at cover + ds + d/2 of that face's own bars,
    // where the design measures their clear spacing (design::ClearSpacing).
    const auto ds = static_cast<float>(c.stirrup);
    auto row = [&](int d) {
        const float corner = ds + static_cast<float>(d) / 2.0F;
        return Row{xl + c.side + corner, xr - c.side - corner, corner};
    };
    Placement p;
    p.bottom = row(c.bottomBar);
    p.top = row(c.topBar);
    const float bottom1 = design::LayerCentre(c.stirrup, c.bottomBar, c.bottomBar2, 1, false);
    const float top1 = design::LayerCentre(c.stirrup, c.topBar, c.topBar2, 1, true);
    p.yBottom = yb + bottom1;
    p.yTop = yt - top1;
    p.stepBottom = design::LayerCentre(c.stirrup, c.bottomBar, c.bottomBar2, 2, false) - bottom1;
    p.stepTop = design::LayerCentre(c.stirrup, c.topBar, c.topBar2, 2, true) - top1;
    p.hugged = true;
    p.legLow = yb + c.bottom;
    p.legHigh = yt - c.top;
    p.labelFloor = c.labelFloor > 0.0F ? yb + c.labelFloor : 0.0F;
    return p;
}

} // namespace

InnerLeaders InnerLeadersOf(float yb, float yt, const int* cnt, const BarCover& c) {
    const Placement p = AtCover(0.0F, 0.0F, yb, yt, c);
    const float s = detail::SectionScale();
    InnerLeaders out;
    const auto add = [&out](float y) { out.y[static_cast<std::size_t>(out.n++)] = y; };
    // As DrawBars runs the second layers' leaders and their surplus's towards the middle.
    const int t = cnt[4] + cnt[5] + cnt[6], t2 = cnt[7];
    const float bottom2 = p.yBottom + p.stepBottom;
    const float lift = p.BottomSecondLeader(bottom2, 10.0F * s, s) - (bottom2 + 10.0F * s);
    if (t2 > 0)
        add(bottom2 + 10.0F * s + lift);
    if (t2 > t)
        add(bottom2 + p.stepBottom + 14.0F * s + lift);
    const int u = cnt[0] + cnt[1] + cnt[2], u2 = cnt[3];
    const float top2 = p.yTop - p.stepTop;
    if (u2 > 0)
        add(top2 - 4.0F * s);
    if (u2 > u)
        add(top2 - p.stepTop - 11.0F * s);
    return out;
}

void SectionBars(float xl, float xr, float yb, float yt, const int* cnt, const int* mark, int cls,
                 int b, float xlim, const BarCover& c) {
    DrawStirrupAt(xl + c.side, yb + c.bottom, xr - c.side, yt - c.top);
    DrawBars(AtCover(xl, xr, yb, yt, c), yb, yt, cnt, mark, cls, b, xlim);
}

SectionStirrups StirrupsOf(int b, int h, const int* cnt, const int* mark) {
    SectionStirrups out;
    const BarCover c = DesignCover(mark);
    const float bf = static_cast<float>(b), hf = static_cast<float>(h);
    const Placement p = AtCover(0.0F, bf, 0.0F, hf, c);
    out.outer = {bf - 2.0F * c.side, hf - c.bottom - c.top};
    out.stirrup = c.stirrup;
    const int t = cnt[4] + cnt[5] + cnt[6], u = cnt[0] + cnt[1] + cnt[2];
    float x[kMaxBarPositions], xt[kMaxBarPositions];
    const int n = SpreadPositions(p.bottom.xa, p.bottom.xb, std::max(t, u), x);
    SpreadPositions(p.top.xa, p.top.xb, n, xt);
    int legs[4] = {};
    const int pairs = InnerStirrupLegs(b, n, legs);
    for (std::size_t i = 0; i < static_cast<std::size_t>(pairs); ++i) {
        const int a = legs[2 * i], z = legs[2 * i + 1];
        if (!IsPosition(a, n) || !IsPosition(z, n))
            continue;
        const auto [left, right] = LegsAround(p, x, xt, a, z);
        out.inner[out.inners++] = {right - left, p.legHigh - p.legLow};
    }
    return out;
}

} // namespace detail

void MAINBAR(const float& xl, const float& xr, const float& yb, const float& yt, const int* cnt,
             const int* mark, const int& cls, const int& b, const float& xlim) {
    const float s = detail::SectionScale();
    Placement p;
    p.bottom = p.top = Row{xl + 2.0F * s, xr - 2.0F * s, 0.0F};
    p.yBottom = yb + 2.0F * s;
    p.yTop = yt - 2.0F * s;
    p.stepBottom = p.stepTop = 1.5F * s;
    DrawBars(p, yb, yt, cnt, mark, cls, b, xlim);
}

void DK(const int& n, const float& y, const float& dy, const int& mk, const int& pmk,
        const int& cls, const int& nmax, const float* x, const int& k0, const int& skip) {
    // A group without bars, or one that starts past the last position, has nothing to label.
    if (n <= 0 || !IsPosition(k0 + 1, nmax))
        return;
    const float s = detail::SectionScale();
    const float xb = CZQDAT.barLastX, yt = CZQDAT.barTopY, xlim = CZQDAT.flangeRightX;
    const int d =
        mk >= 1 && mk <= detail::kMaxSheetBars ? std::abs(CFBSHEET.secondDiameters[mk - 1]) : 0;
    const int all = n + 2 * skip;
    const int pairs = all / 2;
    for (int i = 1; i <= pairs; ++i) {
        if (skip == 1 && i == 2)
            continue;
        DrawBar(x, k0 + i, nmax, y, dy, s);
        DrawBar(x, nmax - k0 - i + 1, nmax, y, dy, s);
    }
    if (all % 2 == 1)
        DrawBar(x, k0 + pairs + 1, nmax, y, dy, s);

    const float ye = y + dy;
    const bool table = detail::SheetHasBarTable();
    float reach = table && k0 == 1 ? 25.0F * s : 20.0F * s;
    // A rising leader that ends inside the section clears the flange's end by 3 paper mm.
    if (ye < yt && dy > 0.0F && xb + reach - 3.0F * s < xlim)
        reach = xlim - xb + 3.0F * s;
    detail::UsePen(detail::kLeaderPen);
    cfgDrawLine(x[k0], ye, xb + reach, ye);
    if (table) {
        LABEL3(xb + reach + CZQDAT.sectionScale3, ye, mk, 3.0F, s, 1107);
        if (pmk > 0)
            ADD_LABEL(xb + reach + 12.0F * s, ye, pmk, s, 0.0F);
    }
    BarCallout(n, d, xb + 15.0F * s, ye + 0.3F * s, cls, 0.0F, detail::kCalloutWidth * s,
               detail::kCalloutHeight * s);
}

void JIALIJN(const float& xa, const float& xb, const float& y1, const float& y2) {
    const float s = detail::SectionScale();
    DrawLegs(xa - 0.85F * s, xb + 0.85F * s, y1 + 1.1F * s, y2 - 1.1F * s, s);
}
