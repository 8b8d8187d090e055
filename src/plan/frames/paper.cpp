// Paper and frame sizes of the plan, the detail sheets and the legend.
#include "plan/frames/paper.h"

#include "host/cfg.h"

#include <cmath>

namespace {

struct FrameRow {
    float width;
    float height;
};

// PAPSIZ: frame width and the paper's side from which the frame height is taken.
constexpr FrameRow kPapsiz[] = {
    {1154.0F, 841.0F}, {806.0F, 594.0F}, {559.0F, 420.0F}, {390.0F, 297.0F}, {180.0F, 297.0F}};

} // namespace

void PAPSIZ(const float& paper, float& frameWidth, float& frameHeight, float& margin,
            float& lengtheningStep, float& heightFactor) {
    // Reduced in whole units, but 1.0 itself stays (a doubled height).
    if (heightFactor > 1.0F && std::isfinite(heightFactor))
        heightFactor -= std::ceil(heightFactor - 1.0F);
    const float g = heightFactor;
    int k = 2;
    float m = 35.0F;
    if (std::fabs(paper - 2.0F) < 0.1F) {
        // Near A2 the paper is taken without lengthening of the width.
        frameWidth = kPapsiz[2].width;
        frameHeight = kPapsiz[2].height * (1.0F + g) - 20.0F;
    } else {
        // A paper number too large for an integer selects no row, like any other outside 0-4.
        const bool representable = std::fabs(paper) < 1.0e6F;
        k = representable ? static_cast<int>(paper) : -1;
        if (k >= 0 && k <= 4) {
            frameWidth = kPapsiz[k].width;
            frameHeight = kPapsiz[k].height * (1.0F + g) - (k <= 2 ? 20.0F : 10.0F);
        }
        const float f = representable ? std::fabs(paper - static_cast<float>(k)) : 0.0F;
        m = k <= 2 ? 35.0F : 30.0F;
        frameWidth = (frameWidth + m) * (1.0F + f) - m;
    }
    lengtheningStep = (frameWidth + m) / 8.0F;
    margin = k == 3 || k == 4 ? 5.0F : 10.0F;
}

void PAPSIZN(const int& paper, float& frameWidth, float& frameHeight, float& margin,
             float& bindingMargin, float& lengtheningStep, const float& widthFactor,
             const float& heightFactor) {
    cfgGetPaperSize(paper, widthFactor, heightFactor, frameWidth, frameHeight, bindingMargin,
                    margin, lengtheningStep);
}
