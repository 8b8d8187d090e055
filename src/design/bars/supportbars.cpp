// Support bars: required areas and the crack-width iteration, one choice per beam, cut-off
// lengths of the bar groups after the anchorage rules.
#include "design/bars/supportbars.h"

#include "design/bars/barsets.h"
#include "design/bars/midspanbars.h"
#include "design/code/anchorage.h"
#include "design/code/barcentres.h"
#include "design/code/crackwidth.h"
#include "design/code/material.h"
#include "design/results/elementdata.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using design::Ag;
using design::At;
using design::BarSet;

constexpr float kSupportLimit = 990.0f; // cm², the over-reinforcement limit of a support

float& Asup(int e, int c) {
    return At(CFBSECGJ.ASUP, e, c);
}

// The largest positive station area of column base + j for stations first..last (0 when none).
float LargestPositive(int e, int base, int first, int last) {
    float a = 0.0f;
    for (int j = first; j <= last; ++j)
        a = std::max(a, Ag(e, base + j));
    return a;
}

// The largest station area of column base + j, stations first..last, and of start.
float LargestOf(float start, int e, int base, int first, int last) {
    for (int j = first; j <= last; ++j)
        start = std::max(start, Ag(e, base + j));
    return start;
}

// Raises one end's two areas after the ratio r of its width to the allowed width.
void RaiseEnd(float r, float& a1, float& a2) {
    if (r <= 1.0f)
        return;
    if (a1 < 0.1f) {
        a1 = 2.0f;
        a2 = 2.0f;
        return;
    }
    a1 = design::RaisedArea(r, a1);
    a2 = design::RaisedArea(r, a2);
}

// Step 1 for element e: the factored areas, raised until both support widths are allowed.
void SupportAreas(int e) {
    const float zk = CFBCTRL.ZKDL_;
    Asup(e, 1) = LargestPositive(e, 2, 1, 4) * zk;
    Asup(e, 3) = LargestPositive(e, 2, 6, 9) * zk;
    Asup(e, 2) = std::max(LargestPositive(e, 13, 1, 4) * zk, Asup(e, 1));
    Asup(e, 4) = std::max(LargestPositive(e, 13, 6, 9) * zk, Asup(e, 3));
    const float b = design::SectionWidth(design::ElementSection(e));
    const float wlim = CFBSECGJ.WLIM;
    if (design::SupportWidthComputed(e) &&
        design::SectionCanCrack(e, 60.0f,
                                At(CFBSPAN.MEND, e, 1) > 0.0f || At(CFBSPAN.MEND, e, 3) > 0.0f)) {
        for (int round = 1;; ++round) {
            design::SetSupportSet(e, 1, design::ChooseSet(Asup(e, 1), Asup(e, 2), b));
            design::SetSupportSet(e, 2, design::ChooseSet(Asup(e, 3), Asup(e, 4), b));
            float ws = 0.0f, we = 0.0f;
            CRACKGJUL(e, 1, ws, we);
            if (ws <= wlim && we <= wlim)
                break;
            // Past the over-reinforcement limit or a fixed count, more bars cannot be the answer.
            if (round >= design::kMaxCrackRounds || Asup(e, 1) > kSupportLimit ||
                Asup(e, 3) > kSupportLimit) {
                design::ReportIterationStopped(e);
                break;
            }
            RaiseEnd(ws / wlim, Asup(e, 1), Asup(e, 2));
            RaiseEnd(we / wlim, Asup(e, 3), Asup(e, 4));
        }
    }
    design::SetSupportSet(e, 1, BarSet{});
    design::SetSupportSet(e, 2, BarSet{});
}

// The count of the set still needed for area a at a support of the beam whose largest area is
// amax.
int ReducedCount(const BarSet& set, float amax, float a) {
    if (design::BelowMerge(amax, a))
        return set.N;
    int n = 0;
    NOG(set.W, set.N, n, a, set.I, set.M);
    return n;
}

// Step 2 for continuous beam k: one choice at the governing support, counts cut elsewhere.
void BeamChoice(int k) {
    const int n = std::abs(design::Beamseg(k, 0));
    float amax = 0.0f, amax2 = 0.0f;
    int mStar = 0;
    for (int m = 1; m <= n; ++m) {
        float a = 0.0f, a2 = 0.0f;
        GMX(k, m, a, a2);
        if (a > amax) {
            amax = a;
            amax2 = a2;
            mStar = m;
        }
        const int e = std::abs(design::Beamseg(k, m));
        if (e != 0 && design::Nextseg(e) == 0) {
            a = LargestOf(std::max(a, Asup(e, 3)), e, 2, 6, 9);
            a2 = LargestOf(std::max(a2, Asup(e, 4)), e, 13, 6, 9);
            if (a > amax) {
                amax = a;
                amax2 = a2;
                mStar = m;
            }
        }
    }
    if (mStar == 0)
        return;
    const int eStar = std::abs(design::Beamseg(k, mStar));
    BarSet set =
        design::ChooseSet(amax, amax2, design::SectionWidth(design::ElementSection(eStar)));
    for (int m = 1; m <= n; ++m) {
        const int e = std::abs(design::Beamseg(k, m));
        if (e == 0)
            continue;
        float a = 0.0f, a2 = 0.0f;
        GMX(k, m, a, a2);
        BarSet here = set;
        here.N = ReducedCount(set, amax, a);
        if (design::Prevseg(e) != 0)
            design::SetSupportSet(std::abs(design::Prevseg(e)), 2, here);
        design::SetSupportSet(e, 1, here);
        if (design::Nextseg(e) == 0 || m == n) {
            GMX(-k, m, a, a2);
            here.N = ReducedCount(set, amax, a);
            design::SetSupportSet(e, 2, here);
        }
    }
}

} // namespace

int design::SupportAnchorage(int e) {
    return MainBarAnchorage(CFBCTRL.IR_, DIA(At(CFBGJ.ISUP, e, 1)), CFBCTRL.IG0_);
}

void design::SupportCutOffs(int e, int s, const CutOffValues& v, int L[5]) {
    const BarSet set = design::SupportSet(e, s);
    const float V = At(CFBDESIGN.VEND, e, s);
    const float h0p = V < v.vc ? 0.0f : v.h0;
    const float la12 = 1.2f * static_cast<float>(v.la);
    const int LD = rt::Int(la12 + h0p);
    const int LDlong = rt::Int(la12 + 1.7f * h0p);
    const int nf = set.N <= 12 ? 1 : 2;
    // A results file may give an element of any length up to the readers' bound: an eighth of it
    // is bounded so that four of them, and a bar's anchorage on top, stay within an int.
    const int l8 = std::min(v.l8, std::numeric_limits<int>::max() / 8);
    int stations[4], dist[4];
    int T = 0;
    for (int i = 0; i < 4; ++i) {
        stations[i] = s == 1 ? 2 + i : 8 - i;
        dist[i] = (i + 1) * l8;
        if (Ag(e, 2 + stations[i]) > 0.0f)
            T = dist[i];
    }
    for (int g = 1; g <= 4; ++g)
        L[g] = 0;
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, set.N, set.W, set.I, set.M);
    const int N2 = C[0] + C[1];
    int N = set.N;
    int NN = N;
    bool stopped = false;
    for (int i = 0; i < 4 && !stopped; ++i) {
        const float A = std::max(Ag(e, 2 + stations[i]), 0.0f);
        NOG(set.W, N, NN, A, set.I, set.M);
        if (NN != N && NN <= set.W && set.I != 0) {
            const int G = NN > N2 ? 4 : (NN > 2 ? 3 : 2);
            int cut = std::max(LD, 20 * DIA(set.I) + dist[i]);
            if (cut < T && cut < LDlong)
                cut = LDlong;
            L[G] = IQZ(cut);
            if ((NN == 2 && N > N2) || (NN == N2 && N > set.W))
                L[G + 1] = L[G];
            if (NN == 2 && N > set.W)
                L[G + 2] = L[G];
            N = NN;
        }
        stopped = set.I != 0 && NN == N2;
    }
    const int half = rt::Int(v.gl / 2.0f);
    if (!stopped) {
        int G = 0;
        if (NN > set.W && set.N > set.W)
            G = 4;
        else if (NN > N2 && set.N > N2)
            G = 3;
        for (int g = nf + 2; g <= G; ++g)
            L[g] = half;
    }
    for (int g = 2; g <= nf + 1; ++g)
        L[g] = half;
    if (L[3] != 0 && set.W == 4 && set.N > 4)
        L[3] = 0;
}

namespace {

// A cantilever's bars have nothing to stop at before its free end: every group of the root's set
// runs to it, so the free end carries the same set and each group present reaches half the
// length from both ends, as a group that runs through an element does.
void RunToFreeEnd(int e, int freeEnd) {
    const BarSet set = design::SupportSet(e, 3 - freeEnd);
    design::SetSupportSet(e, freeEnd, set);
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, set.N, set.W, set.I, set.M);
    const int half = rt::Int(At(CFBSPAN.GL, e) / 2.0f);
    for (int g = 2; g <= 4; ++g) {
        const int reach = C[g - 1] > 0 ? half : 0;
        At(CFBGJ.LCUT, e, g - 1) = reach;
        At(CFBGJ.LCUT, e, g + 2) = reach;
    }
}

// Step 3 for continuous beam k: the cut-off lengths of every element at both ends.
void BeamCutOffs(int k) {
    const int n = std::abs(design::Beamseg(k, 0));
    float fc = 0.0f, ft = 0.0f, fck = 0.0f, ftk = 0.0f, Ec = 0.0f;
    MATERIAL_PARAMETER_GBJ10(static_cast<float>(CFBCTRL.IR_), fc, ft, fck, ftk, Ec);
    for (int m = 1; m <= n; ++m) {
        const int e = std::abs(design::Beamseg(k, m));
        if (e == 0)
            continue;
        const int J = design::ElementSection(e);
        design::CutOffValues v{};
        v.gl = At(CFBSPAN.GL, e);
        v.l8 = rt::Nint(v.gl / 8.0f);
        const float h = design::SectionHeight(J);
        const int b = rt::Nint(design::SectionWidth(J));
        v.la = design::SupportAnchorage(e);
        for (int s = 1; s <= 2; ++s) {
            // The effective depth from the centroid of this end's bars.
            v.h0 = h - design::SetCentre(design::SupportSet(e, s), At(CFBGJ.STIRD, e), false);
            v.vc = 0.7f * ft * static_cast<float>(b) * v.h0 / 1000.0f;
            int L[5] = {};
            design::SupportCutOffs(e, s, v, L);
            for (int g = 2; g <= 4; ++g)
                At(CFBGJ.LCUT, e, (s - 1) * 3 + g - 1) = L[g];
        }
        if (const int freeEnd = design::CantileverFreeEnd(e); freeEnd != 0)
            RunToFreeEnd(e, freeEnd);
    }
}

// The support sets of e raised, at each end whose width is above the allowed width, to the next
// sets of the bar table until it is allowed or none fits; the neighbour sharing that support
// gets the same set.
void RaiseSupportSets(int e) {
    if (!design::SupportWidthComputed(e))
        return;
    const float b = design::SectionWidth(design::ElementSection(e));
    const float wlim = CFBSECGJ.WLIM;
    for (int s = 1; s <= 2; ++s) {
        const int shared = std::abs(s == 1 ? design::Prevseg(e) : design::Nextseg(e));
        for (int round = 0; round < design::kMaxCrackRounds; ++round) {
            float w[3] = {};
            CRACKGJUL(e, 1, w[1], w[2]);
            BarSet next;
            if (w[s] <= wlim || !design::NextSet(design::SupportSet(e, s), b,
                                                 design::SupportStirrup(e, s), false, next))
                break;
            design::SetSupportSet(e, s, next);
            if (shared >= 1 && shared <= design::kMaxElements)
                design::SetSupportSet(shared, 3 - s, next);
        }
    }
}

} // namespace

namespace design {

bool NextSet(const BarSet& set, float b, int ds, bool top, BarSet& next) {
    const float area = SetArea(set);
    for (float a = std::max(area, 0.1f) * 1.01f; a <= kSupportLimit; a *= 1.01f) {
        next = ChooseSet(a, a, b);
        if (SetArea(next) > area * 1.0001f && LayersFit(next, b, ds, top))
            return true;
    }
    return false;
}

int SupportStirrup(int e, int s) {
    const int shared = std::abs(s == 1 ? Prevseg(e) : Nextseg(e));
    const int own = At(CFBGJ.STIRD, e);
    return shared >= 1 && shared <= kMaxElements ? std::max(own, At(CFBGJ.STIRD, shared)) : own;
}

bool CrackSelectionOn() {
    return CFBSECGJ.WLIM > 0.05f && CFBSECGJ.WLIM <= 1.0f;
}

float RaisedArea(float r, float a) {
    if (r > 2.0f)
        return a * 1.3f;
    if (r > 1.5f)
        return a * 1.15f;
    return a + 2.0f;
}

bool BelowMerge(float amax, float a) {
    // In double, as the comparison was always made: a ratio of exactly 0.2 stays below the
    // stored 0.2 (which lies slightly above it).
    return (static_cast<double>(amax) - a) / amax < static_cast<double>(CFBCTRL.GBXSL_);
}

} // namespace design

void GMX(const int& k, const int& m, float& r, float& s) {
    r = 0.0f;
    s = 0.0f;
    const int kk = std::abs(k);
    const float zk = CFBCTRL.ZKDL_;
    const int e = m >= 0 && m <= design::kMaxSpans ? std::abs(design::Beamseg(kk, m)) : 0;
    int v = e > 0 ? std::abs(design::Prevseg(e)) : 0;
    if (k < 0)
        v = e;
    if (e == 0 && m >= 1)
        v = std::abs(design::Beamseg(kk, m - 1));
    // The support carries at least the minimum bars of the sections that meet at it, their
    // flanges in tension.
    float minimum = 0.0f;
    if (v > 0) {
        r = LargestOf(std::max(r, Asup(v, 3) / zk), v, 2, 6, 9);
        s = LargestOf(std::max(s, Asup(v, 4) / zk), v, 13, 6, 9);
        minimum = design::SupportMinimumBarArea(design::ElementSection(v));
    }
    if (e != 0 && k > 0) {
        r = LargestOf(std::max(r, Asup(e, 1) / zk), e, 2, 1, 4);
        s = LargestOf(std::max(s, Asup(e, 2) / zk), e, 13, 1, 4);
        minimum = std::max(minimum, design::SupportMinimumBarArea(design::ElementSection(e)));
    }
    if (r > kSupportLimit)
        design::OverReinforced(3, e != 0 && k > 0 ? e : v);
    r = std::max(r, minimum);
    s = std::max(s, minimum);
    if (r == 0.0f)
        r = 1.0f;
    if (s == 0.0f)
        s = 1.0f;
    r *= zk;
    s *= zk;
}

void BEUJ() {
    if (CFBCTRL.ZKDL_ <= 0.0f)
        CFBCTRL.ZKDL_ = 1.0f;
    const int nb = std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
    for (int e = 1; e <= nb; ++e)
        for (int c = 1; c <= 4; ++c)
            Asup(e, c) = 0.0f;
    if (design::CrackSelectionOn())
        for (int e = 1; e <= nb; ++e)
            SupportAreas(e);
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    for (int k = 1; k <= lines; ++k) {
        BeamChoice(k);
        // The per-line choice may leave a width above the allowed one: raise those sets.
        if (design::CrackSelectionOn())
            for (int m = 1; m <= std::abs(design::Beamseg(k, 0)); ++m)
                if (const int e = std::abs(design::Beamseg(k, m)); e >= 1 && e <= nb)
                    RaiseSupportSets(e);
        BeamCutOffs(k);
    }
    for (int e = 1; e <= nb; ++e) {
        const float gl = At(CFBSPAN.GL, e);
        const int half = rt::Int(gl / 2.0f);
        for (int c = 1; c <= 3; ++c) {
            int& a = At(CFBGJ.LCUT, e, c);
            int& b = At(CFBGJ.LCUT, e, c + 3);
            if (c == 1 || static_cast<float>(a) >= 0.45f * gl ||
                static_cast<float>(b) >= 0.45f * gl) {
                if (a != 0)
                    a = half;
                if (b != 0)
                    b = half;
            }
        }
    }
}
