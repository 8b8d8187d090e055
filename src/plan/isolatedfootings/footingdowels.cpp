// Anchorage, lap and dowel lengths of the isolated-footing details.
#include "plan/isolatedfootings/footingdowels.h"

#include "design/code/anchorage.h"
#include "design/code/roundten.h"
#include "model/stores/colformula.h"
#include "rt/numbers.h"

#include <algorithm>

namespace {

// The column's bar formula is first reduced to two bar counts and one diameter, from which
// DowelLengths fills the caller's table through Entry. Row 1 comes from the splice rule plus the
// footing height or depth, row 2 from the anchorage the footing height does not already provide.
// DAJIE_LEN only parses and forwards, so callers that hold the bars can enter at DowelLengths. No
// state is kept between calls; results go to return values or to the caller's references and
// array.
int& Entry(int* lengths, int row, int group) {
    return lengths[(group - 1) * 2 + row - 1];
}

// Mechanical anchorage from la: laJ = 0.7 la and its seismic length laJE.
void MechanicalAnchorage(int la, int seismic, int& laJ, int& laJE) {
    // Float product cut to an integer before the seismic step, so both results build on the
    // shortened value: la 705 gives 493.
    laJ = rt::Int(static_cast<float>(la) * 0.7f);
    laJE = design::SeismicAnchorage(laJ, seismic);
}

} // namespace

namespace plan::footing {

ColumnBars ColumnBarsOf(const char* formula, int formulaLen) {
    const model::Slice corner = model::FormulaPart(formula, formulaLen, 1, 4);
    const model::Slice side1 = model::FormulaPart(formula, formulaLen, 5, 16);
    const model::Slice side2 = model::FormulaPart(formula, formulaLen, 17, 28);
    // The 2 adds the corner bars to side 1 only; side 2 counts just its own. Side-2 diameters do
    // not enter the largest.
    return {
        NUMCOLSTLFML(side1.text, side1.len) + 2, NUMCOLSTLFML(side2.text, side2.len),
        std::max(MAXIDCOLSTLFML(corner.text, corner.len), MAXIDCOLSTLFML(side1.text, side1.len))};
}

SpliceLengths DowelSplice(int mode, float c0, int d, int laE) {
    const float dd = static_cast<float>(d);
    const float anchorage = static_cast<float>(laE);
    switch (mode) {
    case 1:
        return {c0 + 1.6f * anchorage, 0.0f};
    case 2:
        return {c0, 35.0f * dd};
    case 3:
        return {c0 + 10.0f * dd, 35.0f * dd};
    default:
        // With laE 800 the first group ends 1120 above c0 and the second 1456 higher.
        return {c0 + 1.4f * anchorage, 1.82f * anchorage};
    }
}

float DowelLength(const SpliceLengths& splice, int baseFlag, float hf, float zb) {
    // zb is negative below 0.000, so subtracting it adds the depth: base 1300 and zb -2000 give
    // 3300.
    return baseFlag == 0 ? splice.base + hf : splice.base - zb;
}

DowelAnchorages DowelAnchorage(float grade, int d, int seismic) {
    // Adding 0.49 before rounding lifts a fractional grade to the next integer, while a whole one
    // stays: 25.3 becomes 26, 25.0 stays 25.
    const int concrete = rt::Nint(grade + 0.49f);
    const int barClass = 2;
    const int cover = 0;
    int la = 0, ll = 0, laJ = 0;
    DowelAnchorages a;
    MGUCD(concrete, d, seismic, barClass, cover, la, a.laE, ll);
    MechanicalAnchorage(la, seismic, laJ, a.laJE);
    return a;
}

} // namespace plan::footing

void MGUCD(const int& grade, const int& d, const int& seismic, const int& barClass,
           const int& cover, int& la, int& laE, int& ll) {
    int seismicLength = 0;
    design::AnchorageLengths(grade, d, seismic, barClass, cover, true, la, seismicLength);
    // The lap factor is 1.0, so ll comes out equal to laE.
    ll = IQZ_10(rt::Int(static_cast<float>(seismicLength) * 1.0f));
    laE = IQZ_10(seismicLength);
}

void MGUCD_J(const int& grade, const int& d, const int& seismic, const int& barClass,
             const int& cover, int& laJ, int& laJE) {
    int la = 0;
    int laE = 0;
    int ll = 0;
    MGUCD(grade, d, seismic, barClass, cover, la, laE, ll);
    MechanicalAnchorage(la, seismic, laJ, laJE);
}

void DAJIE_LEN(const float& b, const float& h, const int& mode, const int& baseFlag,
               const float& hf, const float& zb, const char* formula, int formulaLen, int* lengths,
               const float& grade, const int& seismic) {
    plan::footing::DowelLengths(plan::footing::ColumnBarsOf(formula, formulaLen), b, h, mode,
                                baseFlag, hf, zb, lengths, grade, seismic);
}

void plan::footing::DowelLengths(const ColumnBars& bars, float b, float h, int mode, int baseFlag,
                                 float hf, float zb, int* lengths, float grade, int seismic) {
    const int d = bars.largest;
    const auto [laE, laJE] = DowelAnchorage(grade, d, seismic);

    // c0 is the larger column side but at least 500: a 400 × 600 column gives 600.
    const SpliceLengths splice = DowelSplice(mode, std::max({b, h, 500.0f}), d, laE);
    const float stagger = splice.stagger;
    const float L = DowelLength(splice, baseFlag, hf, zb);

    const int side1Count = bars.side1;
    const int side2Count = bars.side2;
    const int straight = rt::Int(L);
    for (int g = 1; g <= 4; ++g)
        Entry(lengths, 1, g) = straight;
    // With corner bars alone all groups keep one length. Any further bar staggers group 1, but
    // group 4 only follows when side 2 has its own bars; groups 2 and 3 stay short.
    if (side1Count > 2 || side2Count > 2) {
        Entry(lengths, 1, 1) = rt::Int(L + stagger);
        if (side2Count > 2)
            Entry(lengths, 1, 4) = rt::Int(L + stagger);
    }

    const int minBend = std::max(10 * d, 100);
    const int cornerBend = IQZ_10(rt::Nint(static_cast<float>(laJE) - (hf - 100.0f)));
    // Group 1 always gets a bend, even where the height suffices: d 20, laJE 600 and hf 900 give
    // -200, raised to 200.
    Entry(lengths, 2, 1) = std::max(cornerBend, minBend);
    int other = 0;
    if (hf < 1399.0f) {
        const int t = IQZ_10(rt::Nint(static_cast<float>(laJE) - (hf - 100.0f)));
        other = t <= 0 ? 0 : std::max(t, minBend);
    } else {
        const int t = IQZ_10(rt::Nint(0.8f * static_cast<float>(laE) - (hf - 100.0f)));
        // A negative result is kept here, unlike below 1399: laE 800 and hf 1500 give 640 - 1400 =
        // -760, an end 760 short of the bottom.
        other = t > 0 ? std::max(t, minBend) : t;
    }
    for (int g = 2; g <= 4; ++g)
        Entry(lengths, 2, g) = other;
}

float COLCUTLENGTH(const int& baseFlag, const float& zb, const float& hf) {
    if (baseFlag == 0)
        return 0.0f;
    const float depth = -(zb + hf);
    if (depth <= 1000.0f)
        return 0.0f;
    // Leaves 850 of the depth drawn: zb -3000 and hf 600 give depth 2400, of which 1550 is cut.
    return depth + 150.0f - 1000.0f;
}
