// The axes of the reopened plan: their ends from the packed axis list, the outer axes and the
// rows of vertical and horizontal axes between them, and the axis names at the rows' ends.
#include "plan/entries.h"

#include "host/prompt.h"
#include "model/file/records.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Axes one row of AABB takes; a longer row ends the routine.
constexpr int kMaxRowAxes = 100;
// Slopes steeper than this count as vertical.
constexpr float kSteepSlope = 100.0F;
constexpr float kDegreesPerRadian = 180.0F / 3.1415925F;
// An axis is vertical (horizontal) when its ends differ by less than this in x (y).
constexpr float kStraightTolerance = 0.1F;
constexpr float kAngleTolerance = 2.0F;

bool IsNode(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

struct RowEntry {
    int axis;
    float position;
};

// One row (vertical or horizontal) between its two outer axes; false when it would exceed the
// room of a row.
bool BuildRow(const float (*axisEnds)[4], int axisCount, float reference, int first, int last,
              std::vector<RowEntry>& row) {
    // The outer axes' positions: x1 of the vertical ones, y1 of the horizontal ones.
    const int coordinate = reference == 90.0F ? 0 : 1;
    const float a = axisEnds[first - 1][coordinate];
    const float b = axisEnds[last - 1][coordinate];
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    row.clear();
    row.push_back(a <= b ? RowEntry{first, a} : RowEntry{last, b});
    row.push_back(a <= b ? RowEntry{last, b} : RowEntry{first, a});
    for (int i = 1; i <= axisCount; ++i) {
        if (i == first || i == last)
            continue;
        const float* e = axisEnds[i - 1];
        float angle = 0.0F, intercept = 0.0F;
        GETSLP(e[0], e[1], e[2], e[3], angle, intercept);
        if (std::fabs(angle - reference) > kAngleTolerance || intercept < low || intercept > high)
            continue;
        if (static_cast<int>(row.size()) == kMaxRowAxes)
            return false;
        row.push_back(RowEntry{i, intercept});
    }
    // Neighbours exchanged while out of order: equal positions keep their order.
    std::stable_sort(row.begin(), row.end(),
                     [](const RowEntry& p, const RowEntry& q) { return p.position < q.position; });
    return true;
}

void WriteRow(const std::vector<RowEntry>& row, int* axes, float* positions, int& count) {
    count = static_cast<int>(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        axes[k] = row[k].axis;
        positions[k] = row[k].position;
    }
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
    int left = 0, right = 0, bottom = 0, top = 0;
    float xMin = 1000000.0F, xMax = -10000000.0F, yMin = 1000000.0F, yMax = -10000000.0F;
    for (int i = 1; i <= axisCount; ++i) {
        const float* e = axisEnds[i - 1];
        if (std::fabs(e[0] - e[2]) < kStraightTolerance) {
            if (e[0] < xMin) {
                xMin = e[0];
                left = i;
            }
            if (e[0] > xMax) {
                xMax = e[0];
                right = i;
            }
        }
        if (std::fabs(e[1] - e[3]) < kStraightTolerance) {
            if (e[1] < yMin) {
                yMin = e[1];
                bottom = i;
            }
            if (e[1] > yMax) {
                yMax = e[1];
                top = i;
            }
        }
    }
    if (left == 0 || right == 0 || bottom == 0 || top == 0)
        return;
    std::vector<RowEntry> row;
    if (!BuildRow(axisEnds, axisCount, 90.0F, left, right, row))
        return;
    WriteRow(row, verticalAxes, verticalPositions, verticalCount);
    if (!BuildRow(axisEnds, axisCount, 0.0F, bottom, top, row))
        return;
    WriteRow(row, horizontalAxes, horizontalPositions, horizontalCount);
    if (verticalCount + horizontalCount == axisCount)
        spans = horizontalCount - 1;
}

void FULLX123YABC() {
    NameRow(CDRAWSIZE.verticalCount, CDRAWSIZE.verticalAxes, CDRAWSIZE.xAxisEndLabels,
            CDRAWSIZE.axisNumbering1);
    NameRow(CDRAWSIZE.horizontalCount, CDRAWSIZE.horizontalAxes, CDRAWSIZE.yAxisEndLabels,
            CDRAWSIZE.axisNumbering2);
}
