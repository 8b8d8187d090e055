// Anchorage lengths of bars after the concrete design code.
#include "design/code/anchorage.h"

#include "design/code/material.h"
#include "design/code/roundten.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cstdint>

namespace {

// Works out anchorage lengths in whole millimetres, truncating after each factor. AnchorageLengths
// takes the strengths from the material functions, applies the diameter and cover factors, then
// the floor, and passes the result to SeismicAnchorage. MGUCD1 wraps it and cuts the seismic
// length to tens; MainBarAnchorage runs MGUCD1 twice and compares the basic lengths.
constexpr int kMinAnchorage = 250;

} // namespace

namespace design {

int SeismicAnchorage(int length, int seismic) {
    if (seismic == 1 || seismic == 2)
        return rt::Int(static_cast<float>(length) * 1.15f);
    if (seismic == 3)
        return rt::Int(static_cast<float>(length) * 1.05f);
    return length;
}

void AnchorageLengths(int grade, int d, int seismic, int barClass, int cover, bool diameterFirst,
                      int& la, int& laE) {
    float fy = 0.0f;
    float fyk = 0.0f;
    float es = 0.0f;
    BAR_PARAMETER_GBJ10(barClass, fy, fyk, es);
    float fc = 0.0f;
    float ft = 0.0f;
    float fck = 0.0f;
    float ftk = 0.0f;
    float ec = 0.0f;
    MATERIAL_PARAMETER_GBJ10(static_cast<float>(grade), fc, ft, fck, ftk, ec);
    // Plain bars take 0.16; every ribbed class (also those above 3) takes 0.14.
    const float alpha = barClass <= 1 ? 0.16f : 0.14f;
    la = 0;
    if (ft > 0.0f) {
        const float dd = static_cast<float>(d);
        // C30, class 2 and d 20 give 0.14 · 300 / 1.433 · 20 = 586. The two orders can differ in
        // the last float bit, which truncation may turn into 1 mm.
        la = rt::Int(diameterFirst ? dd * alpha * fy / ft : alpha * fy / ft * dd);
    }
    if (barClass > 1) {
        if (d > 25)
            la = rt::Int(static_cast<float>(la) * 1.1f);
        if (static_cast<std::int64_t>(cover) > 3 * static_cast<std::int64_t>(d))
            la = rt::Int(static_cast<float>(la) * 0.8f);
    }
    // The floor precedes the seismic factor, so a bar held at 250 gets 287 for seismic grade 1 or
    // 2.
    if (la < kMinAnchorage)
        la = kMinAnchorage;
    laE = SeismicAnchorage(la, seismic);
}

int MainBarAnchorage(int grade, int d, int barClass) {
    int la2 = 0, laClass = 0, laE = 0, laE2 = 0;
    // At cover 50 ribbed bars up to d 16 take the 0.8 factor (50 > 48); from d 17 they do not.
    MGUCD1(grade, d, 2, 2, 50, la2, laE, laE2);
    MGUCD1(grade, d, 2, barClass, 50, laClass, laE, laE2);
    return std::max(la2, laClass);
}

} // namespace design

void MGUCD1(const int& grade, const int& d, const int& seismic, const int& barClass,
            const int& cover, int& la, int& laE, int& laE2) {
    int seismicLength = 0;
    design::AnchorageLengths(grade, d, seismic, barClass, cover, false, la, seismicLength);
    laE = IQZ_10(seismicLength);
    laE2 = IQZ_10(rt::Int(static_cast<float>(seismicLength) * 1.0f));
}
