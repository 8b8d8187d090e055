// The axes of the reopened plan: their ends from the packed axis list, the outer axes and the
// rows of vertical and horizontal axes between them, and the axis names at the rows' ends.
#include "host/constants.h"
#include "plan/entries.h"

#include "host/prompt.h"
#include "model/file/records.h"
#include "plan/axes/axisparts.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Slopes steeper than this count as vertical.
constexpr float kSteepSlope = 100.0F;
constexpr float kDegreesPerRadian = 180.0F / host::kPiCut;
// An axis is vertical (horizontal) when its ends differ by less than this in x (y).
constexpr float kStraightTolerance = 0.1F;

bool IsNode(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

// Both name slots of each position of a row, filled at the ends the switch names (1 the first,
// 2 the second, 3 both).
void NameRow(int count, const int* axes, char (*slots)[2][5], int ends) {
    if (count <= 1)
        return;
    const int n = std::min(count, model::kMaxAxisRow);
    for (int i = 0; i < n; ++i) {
        std::memset(slots[i], ' ', sizeof slots[i]);
        const int axis = axes[i];
        if (axis < 1 || axis > model::kMaxAxisLines)
            continue;
        const char* name = CDRAWSIZE.axisNames[axis - 1];
        if (ends == 1 || ends == 3)
            std::memcpy(slots[i][0], name, 5);
        if (ends == 2 || ends == 3)
            std::memcpy(slots[i][1], name, 5);
    }
}

} // namespace

void QIUAXI(const std::int16_t* list, const int& n, float (*axisEnds)[4], const float (*xy)[2]) {
    const int length = std::min(n, model::kMaxAxisNodeList);
    int skipped = 0;
    int p = 1;
    while (p + 1 <= length) {
        const int axis = std::abs(static_cast<int>(list[p - 1]));
        const int m = list[p];
        // An arc holds its centre node before its nodes.
        const int next = m < 0 ? p + 3 - m : p + 2 + m;
        if (next - 1 > length) {
            host::ShowPrompt(rt::StrCat("轴线表在第", p, "项处不完整, 其后的轴线未读"));
            break;
        }
        if (m > 1) {
            const int firstNode = list[p + 1];
            const int lastNode = list[p + m];
            if (axis < 1 || axis > model::kMaxAxisLines || !IsNode(firstNode) ||
                !IsNode(lastNode)) {
                ++skipped;
            } else {
                float* e = axisEnds[axis - 1];
                e[0] = xy[firstNode - 1][0];
                e[1] = xy[firstNode - 1][1];
                e[2] = xy[lastNode - 1][0];
                e[3] = xy[lastNode - 1][1];
            }
        }
        p = next;
    }
    if (skipped > 0)
        host::ShowPrompt(rt::StrCat("轴线表中有", skipped, "条轴线的轴线号或节点号超出范围, 未取"));
}

void GETSLP(const float& x1, const float& y1, const float& x2, const float& y2, float& angle,
            float& intercept) {
    if (x1 == x2) {
        angle = 90.0F;
        intercept = x1;
        return;
    }
    const float k = (y2 - y1) / (x2 - x1);
    if (std::fabs(k) > kSteepSlope) {
        angle = 90.0F;
        intercept = x1;
        return;
    }
    angle = std::atan(k) * kDegreesPerRadian;
    intercept = y1 - k * x1;
}

void AABB(const float (*axisEnds)[4], const int& /*ignored*/, int& spans, const int& axisCount,
          int* verticalAxes, int* horizontalAxes, float* verticalPositions,
          float* horizontalPositions, int& verticalCount, int& horizontalCount) {
    verticalCount = 0;
    horizontalCount = 0;
    if (axisCount > model::kMaxAxisLines) {
        host::ShowPrompt(
            rt::StrCat("轴线数", axisCount, "超过", model::kMaxAxisLines, ", 不能排列轴线"));
        return;
    }
    const plan::axes::OuterAxes o =
        plan::axes::FindOuterAxes(axisEnds, axisCount, kStraightTolerance);
    if (!o.Found())
        return;
    std::vector<plan::axes::RowEntry> row;
    if (!plan::axes::BuildRow(axisEnds, axisCount, 90.0F, o.left, o.right, 0, false, row))
        return;
    plan::axes::WriteRow(row, verticalAxes, verticalPositions, verticalCount);
    if (!plan::axes::BuildRow(axisEnds, axisCount, 0.0F, o.bottom, o.top, 1, false, row))
        return;
    plan::axes::WriteRow(row, horizontalAxes, horizontalPositions, horizontalCount);
    if (verticalCount + horizontalCount == axisCount)
        spans = horizontalCount - 1;
}

void FULLX123YABC() {
    NameRow(CDRAWSIZE.verticalCount, CDRAWSIZE.verticalAxes, CDRAWSIZE.xAxisEndLabels,
            CDRAWSIZE.axisNumbering1);
    NameRow(CDRAWSIZE.horizontalCount, CDRAWSIZE.horizontalAxes, CDRAWSIZE.yAxisEndLabels,
            CDRAWSIZE.axisNumbering2);
}
