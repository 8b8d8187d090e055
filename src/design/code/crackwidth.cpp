// Crack widths of beam sections and elements, and the roundings of the cut-off lengths.
#include "design/code/crackwidth.h"

#include "design/bars/barsets.h"
#include "design/code/barcentres.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "host/constants.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>

namespace {

// Height of section J of the section table as read from the results.
float ResultSectionHeight(int J) {
    using design::At;
    return (At(CFBSPAN.BEE, J, 4) + At(CFBSPAN.BEE, J, 5)) * 0.5f + At(CFBSPAN.BEE, J, 2);
}

// w02 of the set in section J under moment M (kN·m) with its centroid at as from the tension
// face and its outermost bars on the stirrup ds.
float SetWidth(const design::BarSet& set, int J, float M, float as, int ds) {
    if (!design::IsSection(J))
        return 0.0f;
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    float area = 0.0f;
    LIAGAG(set.I, set.N, set.M, set.W, na, d1, nb, d2, area);
    const float s2 = static_cast<float>(na * d1 * d1 + nb * d2 * d2);
    const float s1 = static_cast<float>(na * d1 + nb * d2);
    if (s1 <= 0.0f)
        return 0.0f;
    const float nuA = CFBCTRL.IG0_ == 1 ? 1.0f : 0.7f;
    const float nuB = CFBCTRL.IG0_ == 1 ? 0.7f : 1.0f;
    const float deq = s2 / s1;
    const float As = s2 * host::kPiCut / 4.0f;
    const float b = design::At(CFBSPAN.BEE, J, 1);
    const float h = ResultSectionHeight(J);
    const float deqB = deq / nuB;
    float w89 = 0.0f, w02 = 0.0f;
    const float cs = design::BarEdgeCover(ds);
    CRACKWIDE(h, b, deq, nuA, deqB, As, CFBSPAN.ES0, CFBSPAN.FTK0, M, as, cs, w89, w02);
    return w02;
}

float& Mend(int e, int c) {
    return design::At(CFBSPAN.MEND, e, c);
}
int& Ibem1(int e, int c) {
    return design::At(CFBSPAN.IBEM1, e, c);
}

} // namespace

void CRACKWIDE(const float& h, const float& b, const float& d, const float& nu, const float& deq,
               const float& As, const float& Es, const float& ftk, const float& M, const float& as,
               const float& cs, float& w89, float& w02) {
    // The stress at the centroid's lever arm 0.87 h0; the cover term from the outermost bars'
    // edge (GB 50010 clause 7.1.2: c_s, not less than 20 and not more than 65).
    const float sigma = M * 1.0e6f / (0.87f * (h - as) * As);
    const float c = std::max(cs, 20.0f);
    const float c2 = std::min(c, 65.0f);
    const float rho = std::max(As / (0.5f * b * h), 0.01f);
    const float psi = std::min(1.1f - 0.65f * ftk / (rho * sigma), 1.0f);
    const float psi1 = std::max(psi, 0.4f);
    const float psi2 = std::max(psi, 0.2f);
    w89 = 2.1f * psi1 * sigma / Es * (2.7f * c + 0.1f * d / rho) * nu;
    w02 = 2.1f * psi2 * sigma / Es * (1.9f * c2 + 0.08f * deq / rho);
}

void CRACKGJUL(const int& e, const int& mode, float& w1, float& w2) {
    w1 = 0.0f;
    w2 = 0.0f;
    if (mode == 0) {
        if (!design::MidSpanWidthComputed(e))
            return;
        const design::BarSet mid = design::MidSet(e);
        const int ds = design::At(CFBGJ.STIRD, e);
        w1 = SetWidth(mid, Ibem1(e, 4), std::abs(Mend(e, 2)), design::SetCentre(mid, ds, true), ds);
        return;
    }
    if (!design::SupportWidthComputed(e))
        return;
    const int J = std::abs(Ibem1(e, 4));
    const int ds = design::At(CFBGJ.STIRD, e);
    const design::BarSet start = design::SupportSet(e, 1), end = design::SupportSet(e, 2);
    if (design::SupportEndWidthComputed(e, 1))
        w1 =
            SetWidth(start, J, std::max(Mend(e, 1), 0.0f), design::SetCentre(start, ds, false), ds);
    if (design::SupportEndWidthComputed(e, 2))
        w2 = SetWidth(end, J, std::max(Mend(e, 3), 0.0f), design::SetCentre(end, ds, false), ds);
}

int IQZ(const int& n) {
    const int a = n / 50 * 50;
    return a == n ? a : a + 50;
}

int IQZ_FZ(const float& x, const int& n) {
    // In double: in a float the tolerance is lost once x / n passes 32, and a multiple of n
    // would be rounded up to the next one.
    return n * rt::Nint(static_cast<double>(x) / n + 0.499999);
}

namespace design {

bool MidSpanWidthComputed(int e) {
    return Elkind(e) <= 2 && At(CFBSPAN.K_30, e) != 1 && Mend(e, 2) <= 0.0f && Ibem1(e, 4) >= 0;
}

bool SupportWidthComputed(int e) {
    return e > 0 && Elkind(e) <= 2 && At(CFBSPAN.K_30, e) != 1;
}

bool SupportEndWidthComputed(int e, int s) {
    // A free cantilever end has no support: its position code tells which end is free, and so
    // does the beam line's link to it.
    return SupportWidthComputed(e) && (Ibem1(e, 4) >= 0 || Ibem1(e, 4 + s) != 0) &&
           design::CantileverFreeEnd(e) != s;
}

bool SectionCanCrack(int e, float as, bool loaded) {
    const int J = std::abs(Ibem1(e, 4));
    const float bChosen = SectionWidth(ElementSection(e));
    if (IsSection(J) && bChosen > 0.0f && At(CFBSPAN.BEE, J, 1) > 0.0f &&
        ResultSectionHeight(J) > as)
        return true;
    if (loaded)
        PromptElementWarning(e, rt::StrCat("单元", e, "截面无有效高度或宽度, 未按裂缝宽度选筋"));
    return false;
}

void ReportIterationStopped(int e) {
    PromptElementWarning(e, rt::StrCat("单元", e, "按裂缝宽度选筋已达超筋限值, 取最后一次配筋"));
}

} // namespace design
