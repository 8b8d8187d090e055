// Section and material constants of concrete after several design codes.
#include "design/code/codeconstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Es of the bars: plain bars (fy up to 299) have the higher modulus.
float BarModulus(float fy) {
    // Bars with fy 300 already fall on the 2.0e5 side.
    return fy <= 299.0f ? 2.1e5f : 2.0e5f;
}

} // namespace

// Up to fcuk 50 the concrete constants stay flat; above it they change linearly, and alpha1, beta1
// and betac level off at 80. At 65 they are 0.97, 0.77 and 0.9, with ecu 0.00315. Es, beta1 and
// ecu must be set before xib and r, which use them.
void GET_XIB_ARFA_BATA_GBJ10(const float& fcuk, const float& fy, float& Es, float& xib,
                             float& alpha1, float& betac, float& beta1, float& ecu, float& e0,
                             float& n, float& r) {
    Es = BarModulus(fy);
    const float u = (fcuk - 50.0f) * 0.06f / 30.0f;
    alpha1 = std::clamp(1.0f - u, 0.94f, 1.0f);
    beta1 = std::clamp(0.8f - u, 0.74f, 0.8f);
    betac = std::clamp(1.0f - (fcuk - 50.0f) * 0.2f / 30.0f, 0.8f, 1.0f);
    ecu = std::min(0.0033f - (fcuk - 50.0f) * 1.0e-5f, 0.0033f);
    e0 = std::max(0.002f + 0.5f * (fcuk - 50.0f) * 1.0e-5f, 0.002f);
    // From fy 389 up a further strain of 0.002 enters and lowers xib: fy 400 at fcuk 50 gives 0.8
    // / 2.212 = 0.362.
    if (fy < 389.0f)
        xib = beta1 / (1.0f + fy / (Es * ecu));
    else
        xib = beta1 / (1.0f + 0.002f / ecu + fy / (Es * ecu));
    n = std::min(2.0f - (fcuk - 50.0f) / 60.0f, 2.0f);
    // Needs fy below ecu · Es, which is 660 for ribbed bars up to fcuk 50; fy 360 gives 1.2.
    r = fy / (ecu * Es - fy);
}

void GET_XIB_ARFA_BATA_JGJ12(const float& fcuk, const float& fy, float& Es, float& xib,
                             float& alpha1, float& betac, float& beta1, float& ecu, float& e0,
                             float& n, float& r) {
    Es = BarModulus(fy);
    // Here the linear range runs from 40 to 60, so fcuk 50 gives alpha1 0.98, beta1 0.74 and e0
    // 0.0022.
    alpha1 = std::clamp(1.0f - (fcuk - 40.0f) * 0.04f / 20.0f, 0.96f, 1.0f);
    betac = 1.0f;
    beta1 = std::clamp(0.75f - (fcuk - 40.0f) * 0.02f / 20.0f, 0.73f, 0.75f);
    ecu = 0.0033f;
    e0 = std::clamp(0.002f + (fcuk - 40.0f) * 0.0004f / 20.0f, 0.002f, 0.0024f);
    // The constant 1.6060606 is 1 + 0.002 / 0.0033, the same added strain as in the function
    // above.
    if (fy < 389.0f)
        xib = beta1 / (fy / Es / 0.0033f + 1.0f);
    else
        xib = beta1 / (fy / Es / 0.0033f + 1.6060606f);
    n = 2.0f;
    r = fy / (0.0033f * Es - fy);
}

void GET_EC_JGJ12(const float& fcu, const float& rho, float& Ec, float& second, float& third) {
    Ec = 2.02f * rho * std::sqrt(fcu) * 10000.0f;
    second = Ec * 5.0f / 12.0f;
    third = (rho + 150.0f) / 100.0f;
}

void GET_SIGAMACON(const float& fc, const float& n, const float& e0, const float& ec,
                   float& sigma) {
    // The branch keeps the base of the power positive, since a negative base with a fractional n
    // gives NaN. Half of e0 with n 2 gives 0.75 fc.
    if (ec < e0)
        sigma = fc * (1.0f - std::pow(1.0f - ec / e0, n));
    else
        sigma = fc;
}

// Changes fy in place, so a second call compounds: 210 becomes 315, then 378.
void MODIFY_FY(float& fy) {
    if (fy <= 210.0f)
        fy = fy * 1.5f;
    else if (fy <= 300.0f)
        fy = fy * 1.35f;
    else
        fy = fy * 1.2f;
}

void GET_MATE_ACI99(const float& fcp, const float& fy, const float& wc, float& fc85, float& Ec,
                    float& Es, float& n, float& e0, float& ecu, float& m, float& rho1, float& one,
                    float& beta1) {
    fc85 = 0.85f * fcp;
    const float root = std::sqrt(fcp);
    // The general formula would give about 4743 · root at 2300, so normal concrete is picked out
    // by exact comparison.
    if (wc == 2300.0f || wc <= 0.0f)
        Ec = 4700.0f * root;
    else
        Ec = std::pow(wc, 1.5f) * 0.043f * root;
    Es = 2.0e5f;
    n = 2.0f;
    e0 = 2.0f * fcp / (4700.0f * root);
    ecu = 0.003f;
    // 600 is ecu · Es (0.003 · 2.0e5), and fy must stay below it.
    m = fy / (600.0f - fy);
    one = 1.0f;
    // Loses 0.05 for every 7 N/mm² above 30 and reaches the floor of 0.65 at 58.
    beta1 = std::max(std::min(0.85f - (fcp - 30.0f) * 0.05f / 7.0f, 0.85f), 0.65f);
    rho1 = fcp * beta1 * one / fy * 612.0f / (612.0f + fy);
}

void GET_MATE_BS81(const float& fcu, const float& fy, float& fc45, float& Ec, float& Es, float& n,
                   float& e0, float& ecu, float& m, float& one, float& factor09) {
    const float s = std::sqrt(fcu / 1.5f);
    fc45 = 0.45f * fcu;
    Ec = 5500.0f * s;
    Es = 2.0e5f;
    n = 2.0f;
    e0 = 0.00024f * s;
    ecu = 0.0035f;
    // The limit is 700 here because ecu is 0.0035.
    m = fy / (700.0f - fy);
    one = 1.0f;
    factor09 = 0.9f;
}

void TWGET_STRENGHTH_FACTOR(const float& /*unused1*/, const float& /*unused2*/, const float& Pu,
                            const float& fcp, const float& fy, const float& Ag, const float& phi0,
                            float& phi) {
    // Dividing by 1000 turns N into kN to match Pu: fcp 30, Ag 250000 and phi0 0.7 give 1071 kN.
    const float p0 = 0.1f * fcp * Ag / phi0 / 1000.0f;
    if (fy > 420.0f || Pu > p0) {
        phi = phi0;
        return;
    }
    // Falls linearly from 0.9 at no load; half of p0 gives 0.825. The upper bound below also holds
    // a negative Pu at 0.9.
    phi = 0.9f - 0.15f * Pu / p0;
    phi = std::max(phi, phi0);
    phi = std::min(phi, 0.9f);
}
