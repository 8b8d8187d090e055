// Host settings for work on the reopened plan: snap angles, grid spacing and the dash patterns
// of line types 2 to 7 at the plan, footing-detail and beam-detail scales.
#include "plan/entries.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr std::array<float, 8> kSnapAngles = {-60.0F, -45.0F, -30.0F, 0.0F,
                                              30.0F,  45.0F,  60.0F,  90.0F};
constexpr float kGridSpacing = 500.0F;

// Defines the host line type as the library's pattern of the name times the scale.
void DefineScaled(std::string_view name, int typeNo, float scale) {
    std::array<float, host::kMaxLineTypeValues> values{};
    int count = 0;
    GETLINETYPEBYNAME(name.data(), static_cast<int>(name.size()), values.data(), count);
    count = std::clamp(count, 0, host::kMaxLineTypeValues);
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] *= scale;
    cfgDefineLineType(typeNo, count, values.data());
}

} // namespace

void SetPlanSnapAngles() {
    cfgSetSnapAngles(static_cast<int>(kSnapAngles.size()), kSnapAngles.data());
}

void SETF9F10() {
    SetPlanSnapAngles();
    cfgSetGridSpacing(kGridSpacing, kGridSpacing, kGridSpacing);
}

void TYPE_LINE(const float& scale1, const float& scale2, const float& scale3) {
    // Dash-dot at each scale, then dashed at each scale. A scale that is not a positive number
    // would give dashes of no length (or none at all): its two line types are left as they were,
    // said on the prompt line unless the scale is 0, not set yet (the detail scale before any
    // detail sheet).
    const std::array<float, 3> scales = {scale1, scale2, scale3};
    for (std::size_t k = 0; k < scales.size(); ++k) {
        const float scale = scales[k];
        if (!(scale > 0.0F && std::isfinite(scale))) {
            if (scale != 0.0F)
                host::ShowPrompt(rt::StrCat("比例 1:", rt::FormatF(scale, 0, 1), " 无效, 线型",
                                            2 + 2 * k, "和", 3 + 2 * k, "未按比例设置"));
            continue;
        }
        DefineScaled("点划线", 2 + 2 * static_cast<int>(k), scale);
    }
    for (std::size_t k = 0; k < scales.size(); ++k) {
        const float scale = scales[k];
        if (scale > 0.0F && std::isfinite(scale))
            DefineScaled("虚线", 3 + 2 * static_cast<int>(k), scale);
    }
}
