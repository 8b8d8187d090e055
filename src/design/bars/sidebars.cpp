// Side bars of the element webs: count per face and diameter from the web height, the minimum
// web ratio and, when asked, the torsion longitudinal area.
#include "design/bars/barsets.h"
#include "design/driver/driversteps.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <cmath>

namespace {

// Bars per face beyond which no area is worth growing for: only a corrupt section or torsion
// area gets there, and the growth stops instead of running on.
constexpr int kMaxSideBars = 100;
constexpr int kStartDiameter = 12;
constexpr int kBigDiameter = 16;
constexpr int kBigDiameterHeight = 1200; // mm
constexpr int kMinWeb = 450;             // mm
constexpr int kWebCover = 60;            // mm
constexpr int kIndex25 = 4;              // table index below which diameters are 25 mm or more

int TableIndex(int d) {
    int i = 1;
    while (i < 12 && DIA(i) != d)
        ++i;
    return i;
}

// Grows count n and diameter d (table index i) until n bars of d give `needed` mm²: larger
// diameters up to 25 mm first, then more bars. False when the count limit stops it first.
bool Grow(int& n, int& d, int& i, float needed, bool stopAtTableTop) {
    for (;;) {
        const float as = static_cast<float>(n * d * d) * 0.785f;
        if ((stopAtTableTop && i <= 1) || as >= needed)
            return true;
        if (n >= kMaxSideBars)
            return false;
        if (i < kIndex25) {
            ++n;
        } else {
            --i;
            d = DIA(i);
        }
    }
}

} // namespace

void DYAOJIN(const int& nb, const int& torsionToSideBars) {
    using design::At;
    for (int e = 1; e <= nb; ++e) {
        int n = 0;
        int d = -kStartDiameter;
        const int j = std::abs(At(CFBSPAN.IBEM1, e, 4));
        int b = 0, h = 0, web = 0;
        if (j >= 1 && j <= design::kMaxSections) {
            b = rt::Nint(At(CFBSPAN.BEE, j, 1));
            h = rt::Nint((At(CFBSPAN.BEE, j, 4) + At(CFBSPAN.BEE, j, 5)) * 0.5f +
                         At(CFBSPAN.BEE, j, 2));
            web = rt::Nint(At(CFBSPAN.BEE, j, 2)) - kWebCover;
        }
        if (h >= kBigDiameterHeight)
            d = kBigDiameter;
        int i = TableIndex(std::abs(d));
        bool bounded = true;
        if (web >= kMinWeb) {
            n = rt::Nint(static_cast<float>(web) / 200.0f) - 1;
            const float req = static_cast<float>(b) * 0.001f * static_cast<float>(web);
            bounded = Grow(n, d, i, req, true);
        }
        if (torsionToSideBars != 0) {
            const float torsion = At(CFBDESIGN.AG, e, 13);
            if (!std::isfinite(torsion)) {
                design::PromptElementWarning(
                    e, rt::StrCat("单元", e, "抗扭纵筋面积无效，未加到腰筋上"));
            } else {
                bounded = Grow(n, d, i, torsion * 50.0f, false) && bounded;
            }
        }
        if (!bounded)
            design::PromptElementWarning(
                e, rt::StrCat("单元", e, "腰筋超过", kMaxSideBars, "根，截面或抗扭纵筋面积有误"));
        At(CFBGJ.SIDEN, e) = n;
        At(CFBGJ.SIDED, e) = d;
    }
}
