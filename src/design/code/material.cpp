// Material values of concrete and reinforcing bars after the concrete design code.
#include "design/code/material.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Coefficient of variation of the concrete strength by grade / 5, for grades C10 to C60.
constexpr float kStrengthVariation[13] = {0.0f,  0.0f,  0.24f, 0.21f, 0.18f, 0.16f, 0.14f,
                                          0.13f, 0.12f, 0.12f, 0.11f, 0.11f, 0.10f};

} // namespace

void MATERIAL_PARAMETER_GBJ10(const float& fcuk, float& fc, float& ft, float& fck, float& ftk,
                              float& Ec) {
    fc = 0.0f;
    ft = 0.0f;
    fck = 0.0f;
    ftk = 0.0f;
    Ec = 0.0f;
    const float t = fcuk;
    // A grade of 0 gives zeros by the formulas; below 0 (or NaN) they would give a negative
    // strength and a NaN, so such a grade has no strength either.
    if (!(t > 0.0f))
        return;
    const float ac1 = std::clamp(0.76f + (t - 50.0f) * 0.06f / 30.0f, 0.76f, 0.82f);
    const float ac2 = std::clamp(1.0f - (t - 40.0f) * 0.13f / 40.0f, 0.87f, 1.0f);
    fck = 0.88f * ac1 * ac2 * t;
    fc = fck / 1.4f;
    const int i = std::clamp(rt::Int(t / 5.0f), 2, 12);
    const float delta = std::clamp(kStrengthVariation[i], 0.10f, 0.24f);
    ftk = 0.3476f * std::pow(t, 0.55f) * std::pow(1.0f - 1.645f * delta, 0.45f) * ac2;
    ft = ftk / 1.4f;
    Ec = 100000.0f / (2.2f + 34.7f / t);
}

void BAR_PARAMETER_GBJ10(const int& barClass, float& fy, float& fyk, float& Es) {
    fy = 210.0f;
    fyk = 235.0f;
    Es = 2.0e5f;
    if (barClass <= 1) {
        Es = 2.1e5f;
    } else if (barClass == 2) {
        fy = 300.0f;
        fyk = 335.0f;
    } else if (barClass <= 9) {
        fy = 360.0f;
        fyk = 400.0f;
    } else if (barClass == 11) {
        fy = 340.0f;
        fyk = 550.0f;
        Es = 1.9e5f;
    }
}
