// Support-bar continuity (LPFDD): cut-off lengths of bar groups 3 and 4 snapped onto the extension
// length, and groups that reach past it made to run through the element with equal bar counts.
#include "design/bars/supportcontinuity.h"

#include "design/bars/barsets.h"
#include "design/bars/elementbars.h"
#include "design/code/anchorage.h"
#include "design/driver/driversteps.h"
#include "design/results/elementdata.h"
#include "design/results/records.h"
#include "rt/numbers.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

using design::At;

namespace {

std::array<int, design::kMaxElements + 1> g_extend{};

// An element number of the chain that names an element: PREVSEG and NEXTSEG of 0 or below mean
// none, and a number past the records is treated as none rather than read out of bounds.
bool IsElement(int e) {
    return e > 0 && e <= design::kMaxElements;
}

// A support set unfolded into its two diameters (n1 of d1, n2 of d2), its area (cm²) and its
// bar groups. The area and the groups stay as the step found them; the counts and diameters
// follow what the through groups make of them.
struct Unfolded {
    int n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    float area = 0.0f;
    int C[4] = {}, D[4] = {};
};

Unfolded Unfold(int e, int s) {
    Unfolded u;
    const int& N = At(CFBGJ.NSUP, e, s);
    const int& W = At(CFBGJ.NSUP1, e, s);
    const int& I = At(CFBGJ.ISUP, e, s);
    const int& M = At(CFBGJ.MSUP, e, s);
    LIAGAG(I, N, M, W, u.n1, u.d1, u.n2, u.d2, u.area);
    int R = 0;
    RR1(u.C, u.D, R, N, W, I, M);
    return u;
}

// Writes the bars (n1 of d1, n2 of d2) into support set s of element e, keeping its first layer.
void WriteSet(int e, int s, const Unfolded& u) {
    INVERAG(u.n1, u.d1, u.n2, u.d2, At(CFBGJ.NSUP, e, s), At(CFBGJ.ISUP, e, s),
            At(CFBGJ.MSUP, e, s), At(CFBGJ.NSUP1, e, s));
}

// Tolerance of comparing two sets' areas (cm²): the table's areas have three decimals, so sets of
// different area differ by at least 0.001, and rounding never makes equal areas look unequal.
constexpr float kAreaTolerance = 0.0005f;

// Writes the bars of `taker` into set s of element e, the end that took the count difference. The
// count arithmetic may leave the set with less area than it had when the step began (a change of
// diameter that drops bars); a support then keeps no less steel than its design chose: the set
// takes the other end's set as it stands, first layer included, which holds at least that area
// and makes the bars continuous. `taker` then carries the other end's bars for what follows.
void WriteTaken(int e, int s, Unfolded& taker, const Unfolded& other) {
    WriteSet(e, s, taker);
    if (design::SetArea(design::SupportSet(e, s)) >= taker.area - kAreaTolerance)
        return;
    design::SetSupportSet(e, s, design::SupportSet(e, 3 - s));
    taker.n1 = other.n1;
    taker.d1 = other.d1;
    taker.n2 = other.n2;
    taker.d2 = other.d2;
}

// The set `to` takes the delta bars that `from` has more in group g: as more main bars when
// `from`'s group g carries its main diameter, else as more second bars, taking `from`'s diameter.
// The count that gives way is kept at zero (second bars) or at least minMain (main bars).
void TakeDifference(Unfolded& to, const Unfolded& from, int g, int delta, int minMain) {
    if (from.D[g - 1] == from.d1) {
        to.n1 += delta;
        if (to.n1 > 0) {
            if (to.d1 == 0) {
                to.d1 = from.d1;
            } else if (to.d1 != from.d1) {
                to.d1 = from.d1;
                to.n2 = to.n2 - to.n1 + delta;
                if (to.n2 < 0) {
                    to.n2 = 0;
                    to.d2 = 0;
                }
            }
        }
    } else {
        to.n2 += delta;
        if (to.n2 > 0) {
            if (to.d2 == 0) {
                to.d2 = from.d2;
            } else if (to.d2 != from.d2) {
                to.d2 = from.d2;
                to.n1 = std::max(to.n1 - to.n2 + delta, minMain);
            }
        }
    }
}

// The values of element e that both groups' steps share.
struct Span {
    int e, p, q;
    float Xs, Xe;
    int H, Hp, Hq;
    Unfolded start, end;
};

// Cut-off columns of group g (3 or 4): at the start g - 1, at the end g + 2.
int& Cut(int e, int c) {
    return At(CFBGJ.LCUT, e, c);
}

// Makes group g of element e run through: both cut-offs at half the length, the smaller set takes
// the difference of the group's counts (never ending with less area), and the neighbour on that
// support takes the same bars unless its own group already runs through. nearTolerance is the
// neighbour q's allowance.
void MakeThrough(Span& sp, int g, int minMain, float nearTolerance) {
    const int cs = g - 1, ce = g + 2;
    const int delta = std::abs(sp.start.C[g - 1] - sp.end.C[g - 1]);
    Cut(sp.e, cs) = sp.H;
    Cut(sp.e, ce) = sp.H;
    if (sp.start.area <= sp.end.area) {
        TakeDifference(sp.start, sp.end, g, delta, minMain);
        WriteTaken(sp.e, 1, sp.start, sp.end);
        if (IsElement(sp.p) && Cut(sp.p, cs) < sp.Hp &&
            static_cast<float>(Cut(sp.p, ce)) < sp.Xs + 10.0f) {
            // No further than the neighbour's middle, where its other end's bars take over.
            Cut(sp.p, ce) = std::min(rt::Int(sp.Xs), sp.Hp);
            WriteSet(sp.p, 2, sp.start);
        }
    } else {
        TakeDifference(sp.end, sp.start, g, delta, minMain);
        WriteTaken(sp.e, 2, sp.end, sp.start);
        if (IsElement(sp.q) && Cut(sp.q, ce) < sp.Hq &&
            static_cast<float>(Cut(sp.q, cs)) < sp.Xe + nearTolerance) {
            Cut(sp.q, cs) = std::min(rt::Int(sp.Xe), sp.Hq);
            WriteSet(sp.q, 1, sp.end);
        }
    }
}

void Group3(Span& sp) {
    const int e = sp.e;
    const float Xs = sp.Xs, Xe = sp.Xe;
    auto L = [e](int c) { return static_cast<float>(Cut(e, c)); };
    if (L(5) < Xe + 10.0f && L(2) > 1.0f && L(2) <= Xs + 10.0f)
        Cut(e, 2) = rt::Int(Xs);
    if (L(2) < Xs + 10.0f && L(5) > 1.0f && L(5) <= Xe + 10.0f)
        Cut(e, 5) = rt::Int(Xe);
    const float h1 = static_cast<float>(sp.H - 1);
    // An extension past the element's middle meets the other end's: the group runs through.
    const bool pastMiddle = L(2) > static_cast<float>(sp.H) || L(5) > static_cast<float>(sp.H);
    if (pastMiddle || (L(2) > Xs && (L(2) < h1 || L(5) < h1)) ||
        (L(5) > Xe && (L(5) < h1 || L(2) < h1)))
        MakeThrough(sp, 3, 2, 10.0f);
}

void Group4(Span& sp) {
    const int e = sp.e;
    const float Xs = sp.Xs, Xe = sp.Xe;
    auto L = [e](int c) { return static_cast<float>(Cut(e, c)); };
    if (L(3) > 1.0f && (L(2) <= Xs || L(3) <= Xs + 10.0f) && (L(5) <= Xe || L(6) < Xe + 10.0f))
        Cut(e, 3) = rt::Int(Xs);
    if (L(6) > 1.0f && (L(5) <= Xe || L(6) <= Xe + 10.0f) && (L(2) <= Xs || L(3) < Xs + 10.0f))
        Cut(e, 6) = rt::Int(Xe);
    const float h1 = static_cast<float>(sp.H - 1);
    const bool pastMiddle = L(3) > static_cast<float>(sp.H) || L(6) > static_cast<float>(sp.H);
    if (pastMiddle || (L(3) > Xs && L(2) > Xs && (L(3) < h1 || L(6) < h1)) ||
        (L(6) > Xe && L(5) > Xe && (L(6) < h1 || L(3) < h1)))
        // The following element's group 4 counts as near its extension within 5 mm only.
        MakeThrough(sp, 4, 4, 5.0f);
}

void Treat(int e) {
    Span sp{};
    sp.e = e;
    sp.p = design::Prevseg(e);
    sp.q = design::Nextseg(e);
    const float ang = static_cast<float>(At(CFBSECGJ.ANGSEG, e)) / 10.0f;
    sp.start = Unfold(e, 1);
    sp.end = Unfold(e, 2);
    const int la =
        design::MainBarAnchorage(CFBCTRL.IR_, std::max(sp.start.d1, sp.end.d1), CFBCTRL.IG0_);
    float X = 0.0f, X1 = 0.0f, X2 = 0.0f;
    BEAMLENGTH(e, ang, At(CFBSECGJ.NODESEG, e, 1), At(CFBSECGJ.NODESEG, e, 2), X, sp.H, X1, X2, la);
    sp.Xe = X;
    if (IsElement(sp.q)) {
        float Xq = 0.0f;
        BEAMLENGTH(sp.q, ang, At(CFBSECGJ.NODESEG, sp.q, 1), At(CFBSECGJ.NODESEG, sp.q, 2), Xq,
                   sp.Hq, X1, X2, la);
        sp.Xe = std::max(X, Xq);
    }
    sp.Xs = X;
    if (IsElement(sp.p)) {
        sp.Xs = std::max(X, static_cast<float>(g_extend[static_cast<std::size_t>(sp.p)]));
        sp.Hp = rt::Int(At(CFBSPAN.GL, sp.p) / 2.0f);
    }
    g_extend[static_cast<std::size_t>(e)] = rt::Int(sp.Xe);
    Group3(sp);
    Group4(sp);
}

} // namespace

int& design::Extend(int e) {
    assert(e >= 0 && e <= design::kMaxElements);
    return g_extend[static_cast<std::size_t>(e)];
}

void LPFDD() {
    g_extend.fill(0);
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    for (int k = 1; k <= lines; ++k) {
        const int count = std::clamp(design::Beamseg(k, 0), 0, design::kMaxSpans);
        for (int j = 1; j <= count; ++j) {
            const int e = design::Beamseg(k, j);
            if (!IsElement(e) || design::Elkind(e) > 2)
                continue;
            // The free start of a cantilever keeps its bars, and so does every cantilever whose
            // neighbour marks it free: its groups already run to the free end, and an extension
            // past it has nothing to reach.
            if ((design::Secseg(e) < 0 && design::Prevseg(e) == 0) ||
                design::CantileverFreeEnd(e) != 0)
                continue;
            Treat(e);
        }
    }
}
