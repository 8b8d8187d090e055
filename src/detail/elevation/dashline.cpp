// The dashed line of the beam elevation.
#include "detail/elevation/dashline.h"

#include "detail/sheet/sheet.h"
#include "host/cfg.h"

#include "rt/numbers.h"

#include <cmath>

void DASHL(const float& x1, const float& y1, const float& x2, const float& y2, const float& half) {
    if (CLPMSCALE.word2 == 1.0F)
        cfgSetLayer(200);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    float xe = x1;
    float ye = y1;
    // A dash length of 0, or one so small that the dashes could not be drawn in reasonable time,
    // leaves the line solid.
    constexpr double kMaxDashes = 100000.0;
    if (half > 0.0F && len > 0.0F && static_cast<double>(len) / 4.0 / half < kMaxDashes) {
        const float ux = dx / len;
        const float uy = dy / len;
        const int n = rt::Int(len / 2.0F / half);
        const float dash = 2.0F * half;
        for (int i = 0; i < (n + 1) / 2; ++i) {
            const float s = 2.0F * dash * static_cast<float>(i);
            const float xs = x1 + ux * s;
            const float ys = y1 + uy * s;
            xe = xs + ux * dash;
            ye = ys + uy * dash;
            cfgDrawLine(xs, ys, xe, ye);
        }
    }
    cfgDrawLine(xe, ye, x2, y2);
}
