// The host's paper table: frame sizes and margins of A0 to A4 with their lengthening factors.
#include "cadhost/hosthelpers.h"

#include <cmath>

namespace cadhost {

namespace {

struct PaperRow {
    float frameWidth; // inner frame, along the long side (A4: upright, the short side)
    float shortSide;  // the paper's height before lengthening
    float margin;     // the three sides without binding
};

// A0 to A4; the binding margin is 25 on every paper.
constexpr PaperRow kPapers[] = {
    {1154.0F, 841.0F, 10.0F}, {806.0F, 594.0F, 10.0F}, {559.0F, 420.0F, 10.0F},
    {390.0F, 297.0F, 5.0F},   {180.0F, 297.0F, 5.0F},
};
constexpr float kBindingMargin = 25.0F;

// A factor as a fraction of the paper's side: below 0 (or not a number) none, above 1 reduced
// by whole units, 1 itself kept (a doubled side).
double Factor(float f) {
    if (!(f > 0.0F) || !std::isfinite(f))
        return 0.0;
    double v = f;
    if (v > 1.0)
        v -= std::ceil(v - 1.0);
    return v;
}

} // namespace

void CHostHelpers::GetPaperSize(const int& paper, const float& widthFactor,
                                const float& heightFactor, float& frameWidth, float& frameHeight,
                                float& bindingMargin, float& margin, float& lengtheningStep) {
    if (paper < 0 || paper > 4)
        return;
    const PaperRow& row = kPapers[paper];
    double m = kBindingMargin + row.margin;
    double w = (row.frameWidth + m) * (1.0 + Factor(widthFactor)) - m;
    double h = row.shortSide * (1.0 + Factor(heightFactor)) - 2.0 * row.margin;
    frameWidth = static_cast<float>(w);
    frameHeight = static_cast<float>(h);
    bindingMargin = kBindingMargin;
    margin = row.margin;
    lengtheningStep = static_cast<float>((w + m) / 8.0);
}

} // namespace cadhost
