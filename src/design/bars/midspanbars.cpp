// Mid-span bars and stirrups of every element, the stirrup diameter for an area, and the
// over-reinforcement warnings.
#include "design/bars/midspanbars.h"

#include "design/bars/barsets.h"
#include "design/bars/supportbars.h"
#include "design/code/crackwidth.h"
#include "design/code/material.h"
#include "design/code/ratiolimits.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using design::Ag;
using design::At;
using design::BarSet;

constexpr float kMidLimit = 900.0f;      // cm², the over-reinforcement limit at mid-span
constexpr float kStirrupLimit = 9000.0f; // the over-reinforcement limit of the stirrup areas

// What is over-reinforced, by warning kind 1..6.
constexpr const char* kOverReinforcedKinds[6] = {"柱筋", "梁筋", "支座", "节点", "挑梁", "箍筋"};

} // namespace

namespace {

// max(0.2 %, 45 ft / fy %) of a flexural member without seismic design, with the design's
// concrete grade and main-bar class.
float MinimumRatio() {
    float fc = 0.0f, ft = 0.0f, fck = 0.0f, ftk = 0.0f, Ec = 0.0f;
    MATERIAL_PARAMETER_GBJ10(static_cast<float>(CFBCTRL.IR_), fc, ft, fck, ftk, Ec);
    float fy = 0.0f, fyk = 0.0f, Es = 0.0f;
    BAR_PARAMETER_GBJ10(CFBCTRL.IG0_, fy, fyk, Es);
    constexpr int kBeam = 1, kDesignCase = 1, kNoSeismic = 5;
    float rhoMax = 0.0f, rhoMin = 0.002f, rhoS = 0.0f, rhoW = 0.0f;
    GET_RMIN_RMAX_GBJ10(kBeam, kDesignCase, CFBCTRL.IR_, fc, ft, fy, fy, kNoSeismic, 0.0f, rhoMax,
                        rhoMin, rhoS, rhoW);
    return rhoMin;
}

} // namespace

float design::MinimumBarArea(int J) {
    return design::SectionWidth(J) * MinimumRatio() * design::SectionHeight(J) / 100.0f;
}

float design::SupportMinimumBarArea(int J) {
    const float b = design::SectionWidth(J);
    float area = b * design::SectionHeight(J);
    // A beam in a slab (slab on top) has its flange at the top, compressed at the supports.
    if (design::IsSection(J) && CSLABGJ.LDH_ != 1) {
        const float bf = At(CFBSECGJ.BEEC, J, 3);
        const float hf = (At(CFBSECGJ.BEEC, J, 4) + At(CFBSECGJ.BEEC, J, 5)) / 2.0f;
        if (bf > b && hf > 0.0f)
            area += (bf - b) * hf;
    }
    return MinimumRatio() * area / 100.0f;
}

float design::RequiredMidSpanArea(int e) {
    float a = 0.0f;
    for (int j = 1; j <= 9; ++j)
        if (Ag(e, 2 + j) < 0.0f)
            a = std::max(a, -Ag(e, 2 + j));
    const int J = design::ElementSection(e);
    // The minimum ratio holds whatever the analysis asks for, not only when it asks nothing.
    a = std::max(a, design::MinimumBarArea(J));
    if (Ag(e, 1) > kStirrupLimit || Ag(e, 2) > kStirrupLimit)
        design::OverReinforced(6, e);
    if (a > kMidLimit)
        design::OverReinforced(2, e);
    return a * CFBCTRL.SKDL_;
}

namespace {

// Step 2 for e: the area raised until the mid-span width is allowed.
void MidSpanCrack(int e, float& amid) {
    const float b = design::SectionWidth(design::ElementSection(e));
    const float wlim = CFBSECGJ.WLIM;
    if (design::MidSpanWidthComputed(e) &&
        design::SectionCanCrack(e, 50.0f, At(CFBSPAN.MEND, e, 2) != 0.0f)) {
        for (int round = 1;; ++round) {
            design::SetMidSet(e, design::ChooseSet(amid, amid, b));
            float w = 0.0f, w2 = 0.0f;
            CRACKGJUL(e, 0, w, w2);
            if (w <= wlim)
                break;
            if (round >= design::kMaxCrackRounds || amid > kMidLimit * CFBCTRL.SKDL_) {
                design::ReportIterationStopped(e);
                break;
            }
            amid = design::RaisedArea(w / wlim, amid);
        }
    }
    design::SetMidSet(e, BarSet{});
}

// The mid-span set of e raised to the next sets of the bar table while its width is above the
// allowed width and a set fits.
void RaiseMidSet(int e) {
    if (!design::MidSpanWidthComputed(e) || design::MidSet(e).N <= 0)
        return;
    const float b = design::SectionWidth(design::ElementSection(e));
    for (int round = 0; round < design::kMaxCrackRounds; ++round) {
        float w = 0.0f, unused = 0.0f;
        CRACKGJUL(e, 0, w, unused);
        BarSet next;
        if (w <= CFBSECGJ.WLIM ||
            !design::NextSet(design::MidSet(e), b, At(CFBGJ.STIRD, e), true, next))
            return;
        design::SetMidSet(e, next);
    }
}

// Step 3 for continuous beam k: one choice for the element with the largest area.
void BeamChoice(int k, const std::vector<float>& amid) {
    const int n = design::Beamseg(k, 0);
    float amax = -0.01f;
    int eStar = 0;
    for (int m = 1; m <= n; ++m) {
        const int e = std::abs(design::Beamseg(k, m));
        if (e != 0 && amid[static_cast<std::size_t>(e)] > amax) {
            amax = amid[static_cast<std::size_t>(e)];
            eStar = e;
        }
    }
    if (eStar == 0)
        return;
    const BarSet base =
        design::ChooseSet(amax, amax, design::SectionWidth(design::ElementSection(eStar)));
    for (int m = 1; m <= n; ++m) {
        const int e = std::abs(design::Beamseg(k, m));
        if (e == 0)
            continue;
        const float a = amid[static_cast<std::size_t>(e)];
        if (!design::BelowMerge(amax, a))
            design::SetMidSet(
                e, design::ChooseSet(a, a, design::SectionWidth(design::ElementSection(e))));
        else
            design::SetMidSet(e, base);
    }
}

} // namespace

float design::StirrupArea(int e, float ft) {
    const int J = design::ElementSection(e);
    const int L = rt::Nint(At(CFBSPAN.GL, e));
    const int h = rt::Nint(design::SectionHeight(J));
    const int b = rt::Nint(design::SectionWidth(J));
    float asv = std::max(Ag(e, 1), Ag(e, 2));
    const float gl = At(CFBSPAN.GL, e);
    if (CFBCTRL.JWQ_ == 0 || h <= 0 || static_cast<float>(L) / static_cast<float>(h) < 4.0f)
        return asv;
    const BarSet mid = design::MidSet(e);
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, mid.N, mid.W, mid.I, mid.M);
    const float d = static_cast<float>(DIA(mid.I));
    const float asb = static_cast<float>(C[1]) * d * d * 0.785f / 100.0f;
    if (asb < 0.001f)
        return asv;
    const float hf = static_cast<float>(h);
    const float sina = h >= 800 ? 0.866f : 0.707f;
    const float fyb = CFBCTRL.IG0_ == 1 ? 2100.0f : 3000.0f;
    const float fyv = CFBCTRL.IG1_ >= 2 ? 3000.0f : 2100.0f;
    const float vsb = static_cast<float>(CFBCTRL.LGJJJ_) * fyb * 0.8f * asb * sina / 10.0f;
    const float h0 = hf / 10.0f - 5.0f;
    float a0 = asv;
    asv = (h0 * 1.25f * fyv * a0 - vsb) / 1.25f / fyv / h0;
    const float v1 = At(CFBDESIGN.VEND, e, 1);
    const float v2 = At(CFBDESIGN.VEND, e, 2);
    const float vm = std::max(std::abs(v1), std::abs(v2));
    if (v1 + v2 != 0.0f) {
        float x = gl * vm / std::abs(v1 + v2);
        const float q = (vm - 0.7f * ft * static_cast<float>(b) * (hf - 50.0f) / 1000.0f) / vm;
        if (q >= 0.0f) {
            x = q * x;
            const float p = (x - hf) / x;
            if (p >= 0.0f) {
                a0 *= p;
                asv = std::max(asv, a0);
            }
        }
    }
    return std::max(asv, 0.0f);
}

namespace {

// Step 4 for e: the stirrup diameter; without the help of bent-up bars (whose mid-span set is
// not chosen yet) for the bar centres of the crack-width selection, which it can only deepen.
void Stirrup(int e, float ft, bool bentUp) {
    const int J = design::ElementSection(e);
    const int h = rt::Nint(design::SectionHeight(J));
    const int b = rt::Nint(design::SectionWidth(J));
    const float asv =
        bentUp ? design::StirrupArea(e, ft) : std::max(design::Ag(e, 1), design::Ag(e, 2));
    int d = 0;
    GUD(asv / 2.0f, 12, d, static_cast<float>(b));
    d = std::max(d, 8);
    if (h >= 1300)
        d = std::max(d, 10);
    At(CFBGJ.STIRD, e) = d;
}

// Whether a column stands at the end node of e.
bool ColumnAtEnd(int e) {
    const int node = At(CFBSECGJ.NODESEG, e, 2);
    if (node < 1 || node > design::kMaxNodes)
        return false;
    const int c = At(CFBDESIGN.LZ, node, 1);
    return c >= 1 && c <= design::kMaxColumnTypes && At(CFBDESIGN.NZ, c, 7) != 0;
}

// Whether any element on a beam has a moment to check a width with.
bool AnyMoment(int nb) {
    for (int e = 1; e <= nb; ++e)
        for (int c = 1; c <= 3; ++c)
            if (At(CFBSPAN.MEND, e, c) != 0.0f)
                return true;
    return false;
}

} // namespace

void CHAOJIN(const int& kind) {
    if (kind < 1 || kind > 6)
        return;
    char field[24] = {};
    std::size_t n = 0;
    for (const char* part : {"警告信息", ",", kOverReinforcedKinds[kind - 1], "超筋! "}) {
        const std::size_t len = std::strlen(part);
        std::memcpy(field + n, part, std::min(len, sizeof field - n));
        n = std::min(n + len, sizeof field);
    }
    design::Warn(CFBCTRL.NWARN[kind - 1], field, static_cast<int>(sizeof field));
}

void design::OverReinforced(int kind, int e) {
    CHAOJIN(kind);
    if (kind >= 1 && kind <= 6)
        FileElementWarning(e, rt::StrCat(kOverReinforcedKinds[kind - 1], "超筋!"));
}

void design::Warn(std::int32_t& shown, const char* text, int length) {
    if (CFBCTRL.IDESMODE == 13)
        return;
    if (shown == 0) {
        int type = 5;
        cfgShowMessage(text, length, type);
        shown = 1;
    } else {
        cfgShowPrompt(text, length);
        ++shown;
    }
}

void GUD(const float& A, const int& imax, int& d, const float& B) {
    float a = A;
    if (B > 800.0f)
        a = A / 3.0f;
    else if (B >= 350.0f)
        a = A / 2.0f;
    int index = 13;
    if (a > AREA(1)) {
        index = 1;
    } else {
        for (int i = 1; i <= 12; ++i)
            if (AREA(i + 1) < a && a <= AREA(i)) {
                index = i;
                break;
            }
        index = std::min(index, imax);
    }
    d = DIA(index);
}

void BELJ() {
    if (CFBCTRL.SKDL_ <= 0.0f)
        CFBCTRL.SKDL_ = 1.0f;
    float fc = 0.0f, ft = 0.0f, fck = 0.0f, ftk = 0.0f, Ec = 0.0f;
    MATERIAL_PARAMETER_GBJ10(static_cast<float>(CFBCTRL.IR_), fc, ft, fck, ftk, Ec);
    const int nb = std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
    std::vector<float> amid(static_cast<std::size_t>(nb) + 1, 0.0f);
    for (int e = 1; e <= nb; ++e) {
        At(CFBGJ.TOPTHRU, e) = 0;
        amid[static_cast<std::size_t>(e)] = design::RequiredMidSpanArea(e);
    }
    // Every element with a section, a cantilever (negative number) as well, gets the stirrups of
    // its own shear; nothing is kept from an earlier run. Section 0 has no row in the section
    // table: such an element takes a neighbour's below.
    auto stirrups = [&](bool bentUp) {
        for (int e = 1; e <= nb; ++e) {
            At(CFBGJ.STIRD, e) = 0;
            if (design::IsSection(design::ElementSection(e)))
                Stirrup(e, ft, bentUp);
        }
    };
    stirrups(false);
    if (design::CrackSelectionOn()) {
        // Results without moments give every width 0: say so rather than pass them as checked.
        if (nb > 0 && !AnyMoment(nb))
            host::ShowPrompt("所选内力无弯矩, 未验算裂缝宽度");
        for (int e = 1; e <= nb; ++e)
            MidSpanCrack(e, amid[static_cast<std::size_t>(e)]);
    }
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    for (int k = 1; k <= lines; ++k)
        BeamChoice(k, amid);
    // The per-line choice may leave a width above the allowed one: the next sets until it is not.
    if (design::CrackSelectionOn())
        for (int e = 1; e <= nb; ++e)
            RaiseMidSet(e);
    stirrups(true);
    std::vector<int> FL(static_cast<std::size_t>(nb) + 1, 0);
    bool any = false;
    for (int e = 1; e <= nb; ++e) {
        if (ColumnAtEnd(e))
            continue;
        FL[static_cast<std::size_t>(e - 1)] = 1;
        const int next = std::abs(design::Nextseg(e));
        if (next > 0 && next <= nb)
            FL[static_cast<std::size_t>(next - 1)] = 1;
        any = true;
    }
    if (any)
        LTONGGJ(1, FL.data());
    for (int e = 1; e <= nb; ++e) {
        if (At(CFBGJ.STIRD, e) != 0)
            continue;
        int t = 0;
        if (design::Prevseg(e) > 0)
            t = design::Prevseg(e);
        if (design::Nextseg(e) > 0)
            t = design::Nextseg(e);
        if (t > 0 && t <= nb)
            At(CFBGJ.STIRD, e) = At(CFBGJ.STIRD, t);
    }
}
