// "LMBDIMBLK": the user drags the detail groups of the sheet (elevations, sections, rebar tables)
// with the cursor; the sheet's record of each group's box and origin follows the move.
#include "detail/entries.h"
#include "detail/sheet/sheet.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <algorithm>
#include <cmath>

namespace {

// A reference point names a group when it lies this close to the group's origin in x and y.
constexpr float kOriginTolerance = 0.02F;
constexpr int kMaxReferencePoints = 6;

// The first group whose origin is at (x, y), 0 for none.
int GroupAt(float x, float y) {
    const int groups = std::clamp(CFBSHEET.NDETAILGRP, 0, detail::kMaxDetailGroups);
    for (int g = 1; g <= groups; ++g) {
        const float* box = CFBSHEET.DETAILBOX[g - 1];
        if (std::fabs(box[4] - x) < kOriginTolerance && std::fabs(box[5] - y) < kOriginTolerance)
            return g;
    }
    return 0;
}

} // namespace

void YIDONGDY() {
    if (CFBSHEET.NSHEETBEAM < 1) {
        host::ShowPrompt("请先执行【选画梁图】菜单！！！\\");
        return;
    }
    host::ShowPrompt("请用光标点取需要移动的大样图(退出按DEL) \\");
    for (;;) {
        int k = 0, status = 1;
        float points[2 * kMaxReferencePoints] = {};
        float to[3] = {};
        cfgPickDrawingPart(1, k, points, to, status);
        if (cfgIsCancelled() != 0 || status != 0 || k < 1 || k > kMaxReferencePoints)
            return;
        const int g = GroupAt(points[k - 1], points[kMaxReferencePoints + k - 1]);
        if (g != 0) {
            float* box = CFBSHEET.DETAILBOX[g - 1];
            const float dx = to[0] - box[4], dy = to[1] - box[5];
            box[0] += dx;
            box[2] += dx;
            box[1] += dy;
            box[3] += dy;
            box[4] = to[0];
            box[5] = to[1];
        }
        host::ShowPrompt("请继续用光标点取需要移动的大样图(退出按DEL) \\");
    }
}
