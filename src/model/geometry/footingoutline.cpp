// The outline of the isolated footing at a plan node.
#include "model/geometry/footingoutline.h"

#include "host/constants.h"
#include "model/file/records.h"
#include "model/geometry/rotatedrect.h"
#include "model/stores/plancmp.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out the rectangle of one step of the isolated footing that serves a plan node. Negative
// links lead from the given node to the one whose entry names a footing kind; that node's
// position, its column's offset and the footing's own offsets give the centre. GETRCTGL_P receives
// the centre, step size and angle together with the corner arrays.
bool IsNode(int n) {
    return n >= 1 && n <= zqmain::kMaxPlanNodes;
}

} // namespace

// Test flag first: on an early return xc, yc and angle may already hold node or column values.
void JOINTTODJPOLY(const int& node, float* xs, float* ys, float& xc, float& yc, float& angle,
                   int& flag, const int& step) {
    flag = 0;
    angle = 0.0F;
    if (!IsNode(node))
        return;
    // The links may form a circle that misses the start: the walk is bounded as well.
    int at = node;
    // A link of -12 moves the walk to node 12, and the number is checked before it is used as an
    // index.
    for (int hops = 0; CPLANCMP.nodeFootings[at - 1].link < 0; ++hops) {
        const int next = -CPLANCMP.nodeFootings[at - 1].link;
        if (next == node || !IsNode(next) || hops >= model::kMaxFootingLinks)
            return;
        at = next;
    }
    const model::NodeFooting& entry = CPLANCMP.nodeFootings[at - 1];

    xc = CXY_PM_FDT.xy[at - 1][0];
    yc = CXY_PM_FDT.xy[at - 1][1];
    const int column = CCOLWALLINEPOINT.nodeColumn[at - 1];
    if (column >= 1 && column <= zqmain::kMaxPlanColumns) {
        const std::int16_t* c = CPMGJBZ.columns[column - 1];
        const float a = static_cast<float>(c[4]) * host::kPi / 180.0F;
        const float e1 = c[2], e2 = c[3];
        // The column offsets lie along its own axes: at 90 degrees, offsets (100, 0) move the
        // centre by (0, 100).
        xc += e1 * std::cos(a) - e2 * std::sin(a);
        yc += e1 * std::sin(a) + e2 * std::cos(a);
        angle = a;
    }
    const int type = entry.link;
    if (type < 1 || type > model::kMaxFootingKinds)
        return;
    const model::FootingKind& kind = CPLANCMP.footingKinds[type - 1];

    flag = 1;
    // The footing turns with its column, so both rotations add up before the offsets below are
    // turned.
    angle += entry.rotation * host::kPi / 180.0F;
    // A kind without steps is drawn with its first one; step lists hold five.
    const int stepCount = std::clamp(kind.stepCount, 1, model::kMaxFootingSteps);
    const int s = std::clamp(step, 1, stepCount);
    float f = s == 1 ? 0.0F : 1.0F;
    // Such kinds shift gradually: step 3 of 4 takes 2 / 4 = 0.5 of the kind's offset, where others
    // take all of it from step 2 on.
    if ((kind.code % 4) / 2 == 1)
        f = static_cast<float>(s - 1) / static_cast<float>(stepCount);
    const float ox = static_cast<float>(kind.offsetX) * f + entry.offsetX;
    const float oy = static_cast<float>(kind.offsetY) * f + entry.offsetY;
    xc += ox * std::cos(angle) - oy * std::sin(angle);
    yc += ox * std::sin(angle) + oy * std::cos(angle);
    GETRCTGL_P(xc, yc, static_cast<float>(kind.stepWidth[s - 1]),
               static_cast<float>(kind.stepLength[s - 1]), angle, xs, ys);
}
