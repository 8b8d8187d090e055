// Transverse flange bars: the continuous beams grouped into flange types by their largest
// flange area, and a diameter and spacing for each type.
#include "design/bars/flangebars.h"

#include "design/driver/driversteps.h"
#include "design/results/records.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Diameter + spacing / 1000, and area per metre as the stored table has it.
constexpr float kCodes[kFlangeChoices] = {
    8.300f,  8.250f,  8.200f,  10.300f, 8.170f,  10.250f, 8.150f,  12.300f, 8.130f,  10.200f,
    12.250f, 10.170f, 8.100f,  14.300f, 10.150f, 12.200f, 10.130f, 14.250f, 12.170f, 16.300f,
    12.150f, 14.200f, 10.100f, 16.250f, 18.300f, 12.130f, 14.170f, 16.200f, 18.250f, 14.150f,
    20.300f, 12.100f, 16.170f, 14.130f, 20.250f, 22.300f, 18.200f, 16.150f, 18.170f, 22.250f,
    14.100f, 16.130f, 20.200f, 25.300f, 18.150f, 20.170f, 22.200f, 18.130f, 25.250f, 16.100f,
    28.300f, 20.150f, 22.170f, 30.300f, 20.130f, 25.200f, 28.250f, 22.150f, 18.100f, 32.300f,
    30.250f, 25.170f, 22.130f, 28.200f, 20.100f, 32.250f, 25.150f, 36.300f, 30.200f, 28.170f,
    25.130f, 22.100f, 32.200f, 36.250f, 28.150f, 30.170f, 30.150f, 28.130f, 25.100f, 36.200f,
    32.150f, 30.130f, 28.100f, 32.130f, 36.150f, 30.100f, 36.130f, 32.100f, 36.100f};
constexpr float kAreas[kFlangeChoices] = {
    1.68f,  2.01f,  2.51f,  2.62f,  2.96f,  3.14f,  3.35f,  3.77f,  3.87f,  3.93f,  4.52f,  4.62f,
    5.02f,  5.13f,  5.24f,  5.66f,  6.04f,  6.15f,  6.65f,  6.70f,  7.54f,  7.70f,  7.85f,  8.04f,
    8.48f,  8.70f,  9.06f,  10.05f, 10.18f, 10.26f, 10.47f, 11.31f, 11.83f, 11.84f, 12.57f, 12.67f,
    12.72f, 13.40f, 14.97f, 15.21f, 15.40f, 15.47f, 15.71f, 16.36f, 16.97f, 18.48f, 19.01f, 19.58f,
    19.64f, 20.11f, 20.53f, 20.94f, 22.36f, 23.56f, 24.17f, 24.54f, 24.63f, 25.34f, 25.45f, 26.81f,
    28.27f, 28.88f, 29.24f, 30.79f, 31.42f, 32.17f, 32.73f, 33.93f, 35.34f, 36.22f, 37.76f, 38.01f,
    40.21f, 40.72f, 41.05f, 41.58f, 47.12f, 47.37f, 49.09f, 50.89f, 53.62f, 54.37f, 61.58f, 61.87f,
    67.86f, 70.69f, 78.30f, 80.42f, 101.79f};

constexpr double kFinestStep = 0.020833334f; // 1/48: at most 48 flange types
constexpr int kMaxThresholds = 50;
// A footing slab's bars stand at most 200 mm apart and carry at least 0.15 % of the flange's
// root section, a metre of the flange at its thickness at the web face.
constexpr int kMaxSpacing = 200; // mm
constexpr float kMinRatio = 0.0015f;

// The least flange bar area of element e in cm²/m: of its section's flange root, mm² per metre
// divided by 100.
float RootMinimum(int e) {
    const int J = std::abs(design::At(CFBSPAN.IBEM1, e, 4));
    if (J < 1 || J > design::kMaxSections)
        return 0.0f;
    return kMinRatio * design::At(CFBSPAN.BEE, J, 4) * 1000.0f / 100.0f;
}

} // namespace

float FLGCODE(int i) {
    return i >= 1 && i <= kFlangeChoices ? kCodes[i - 1] : 0.0f;
}

float FLGAREA(int i) {
    return i >= 1 && i <= kFlangeChoices ? kAreas[i - 1] : 0.0f;
}

void FlangeChoice(int i, int& diameter, int& spacing) {
    const float code = FLGCODE(i);
    diameter = rt::Int(code);
    spacing = rt::Nint((code - static_cast<float>(diameter)) * 1000.0f);
}

void YYPJ() {
    using design::At;
    const int dmin = CFBCTRL.IG2_ > 1 ? 12 : 8;
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    auto& seg = CFBSECGJ.BEAMSEG;
    auto count = [&](int k) { return std::clamp(seg[0][k - 1], 0, design::kMaxSpans); };

    // The largest flange area of each beam and the largest minimum of its flange roots, from its
    // elements of kind 1.
    float area[design::kMaxBeamGroups] = {};
    float minimum[design::kMaxBeamGroups] = {};
    float fmax = 0.0f;
    for (int k = 1; k <= lines; ++k) {
        float f = 0.0f, least = 0.0f;
        for (int m = 1; m <= count(k); ++m) {
            const int e = seg[m][k - 1];
            if (e >= 1 && e <= design::kMaxElements && At(CFBDESIGN.LTYPE, e, 2) == 1) {
                f = std::max(f, At(CFBDESIGN.AG, e, 12));
                least = std::max(least, RootMinimum(e));
            }
        }
        area[k - 1] = f;
        minimum[k - 1] = least;
        fmax = std::max(fmax, f);
    }

    // The thresholds, from the stored 32-bit step in double arithmetic; a step that is not
    // positive and finite gives no thresholds, so every beam keeps type 0.
    double step = CFBCTRL.GBXSL_;
    if (!(1.0 / step + 2.0 <= kMaxThresholds))
        step = kFinestStep;
    const int nt = std::max(0, rt::Int(1.0 / step + 2.0));
    double threshold[kMaxThresholds + 1] = {};
    for (int t = 1; t <= nt; ++t)
        threshold[t] = fmax - (t - 1) * step * fmax;

    // Each beam's type: the band of thresholds its area falls in; 0 when it falls in none. A
    // type's bars cover its threshold and the root minimum of every beam given that type.
    int type[design::kMaxBeamGroups] = {};
    double need[kMaxThresholds + 1] = {};
    for (int t = 1; t <= nt; ++t)
        need[t] = threshold[t];
    for (int k = 1; k <= lines; ++k) {
        const float f = area[k - 1];
        if (f == 0.0f)
            continue;
        for (int t = 1; t < nt && type[k - 1] == 0; ++t) {
            if (threshold[t + 1] < f && f <= threshold[t])
                type[k - 1] = t;
        }
        if (type[k - 1] != 0)
            need[type[k - 1]] = std::max(need[type[k - 1]], static_cast<double>(minimum[k - 1]));
    }

    // Each type's bars: the first choice of the allowed diameters and spacings that covers it.
    for (int t = 1; t <= nt; ++t) {
        for (int c = 1; c <= kFlangeChoices; ++c) {
            int d = 0, s = 0;
            FlangeChoice(c, d, s);
            if (d >= dmin && s <= kMaxSpacing && FLGAREA(c) >= need[t]) {
                At(CFBSPAN.FLGDIA, t) = static_cast<float>(d);
                At(CFBSPAN.FLGSPC, t) = static_cast<float>(s);
                break;
            }
        }
    }

    for (int k = 1; k <= lines; ++k) {
        for (int m = 1; m <= count(k); ++m) {
            const int e = seg[m][k - 1];
            if (e >= 1 && e <= design::kMaxElements)
                At(CFBDESIGN.AG, e, 12) = static_cast<float>(type[k - 1]);
        }
    }
}
