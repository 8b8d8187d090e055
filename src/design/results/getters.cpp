// Getters of the beam design's state for the annotation store, the bar detailing and the detail
// sheets.
#include "design/results/getters.h"
#include "design/results/records.h"

#include "drawkit/dimvars.h"
#include "zqmain/records.h"

using design::At;

namespace {

// The tie-bar diameters (mm), entry 12 - v for switch value v; the last entry is no bar.
constexpr int kTieDiameters[13] = {32, 28, 25, 22, 20, 18, 16, 14, 12, 10, 8, 6, 0};

bool IsBeam(int b) {
    return b >= 1 && b <= design::kMaxBeams;
}
bool IsSpan(int s) {
    return s >= 1 && s <= design::kMaxSpans;
}

} // namespace

void GETJHGJINF_SGT(float& f) {
    f = static_cast<float>(CDIMVARS.IBZDONE);
}

void GETLJJZJ_SGT(int& d) {
    const int entry = 12 - At(CFBCTRL.LABELSW, 7);
    d = entry >= 1 && entry <= 13 ? kTieDiameters[entry - 1] : 0;
}

void GETFBSPANJDZB(const int& b, const int& s, int& ni, int& nj) {
    ni = 0;
    nj = 0;
    if (!IsBeam(b) || !IsSpan(s))
        return;
    ni = At(CCFBSPAN.ICFBSPAN, 10, b, s);
    nj = At(CCFBSPAN.ICFBSPAN, 11, b, s);
}

void GETFBJDZB(const int& b, int& /*x*/, int& ni, int& nj) {
    ni = 0;
    nj = 0;
    if (!IsBeam(b) || !IsSpan(At(CCFBSPAN.NCFBSPAN, b)))
        return;
    ni = At(CCFBSPAN.ICFBSPAN, 10, b, 1);
    nj = At(CCFBSPAN.ICFBSPAN, 11, b, At(CCFBSPAN.NCFBSPAN, b));
}

void GETJDZB(const int& n, float& x, float& y) {
    x = 0.0F;
    y = 0.0F;
    if (n < 1 || n > zqmain::kMaxPlanNodes)
        return;
    x = CXY_PM_FDT.xy[n - 1][0];
    y = CXY_PM_FDT.xy[n - 1][1];
}

void GETFBNUM(int& n) {
    n = CCFBSPAN.NCFB;
}

void GETFBSPNUM(const int& b, int& n) {
    n = IsBeam(b) ? At(CCFBSPAN.NCFBSPAN, b) : 0;
}

void GETCOMMONDATA_M2(int& v) {
    v = CFBCTRL.M2_;
}

void GETCOMMONDATA_LJFF(int& v) {
    v = CFBCTRL.LJFF_;
}
