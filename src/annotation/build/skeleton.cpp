// The plan's foundation-beam elements as the design sees them: element and node labels for
// checking ("POINTDUAN", erased with layer 88) and the skeleton of element lines on layer 998.
#include "annotation/entries.h"

#include "host/constants.h"

#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kLabelLayer = 88;
constexpr int kSkeletonLayer = 998;
constexpr int kSkeletonGroup = 1000000;

bool NodeXY(int node, float& x, float& y) {
    const int count = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    if (node < 1 || node > count)
        return false;
    x = CXY_PM_FDT.xy[node - 1][0];
    y = CXY_PM_FDT.xy[node - 1][1];
    return true;
}

// Foundation-beam element e (its record: section, node i, node j, key, offset) with the
// coordinates of its nodes; false when a node is not on the plan.
struct Element {
    int record[5] = {};
    float xi = 0, yi = 0, xj = 0, yj = 0;

    bool Read(int e) {
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), e, record);
        return NodeXY(record[1], xi, yi) && NodeXY(record[2], xj, yj);
    }
    int NodeI() const { return record[1]; }
    int NodeJ() const { return record[2]; }
    int Offset() const { return record[4]; }
};

void DrawCentredText(const std::string& text, float x, float y, float width, float height,
                     float angle) {
    const int n = static_cast<int>(text.size()), centred = 2;
    cfgDrawText(n, text.data(), n, x, y, width, height, centred, centred, angle);
}

} // namespace

void TESTCBNO1() {
    cfgSetPen(kLabelLayer, 0, 1, 15, 1);
    int recording = 1;
    cfgSetEntityRecording(recording);
    const int elements = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= elements; ++e) {
        Element el;
        if (!el.Read(e))
            continue;
        const std::string label = rt::FormatI(el.NodeI(), 3) + "L-" + rt::FormatI(e, 3) + "-R" +
                                  rt::FormatI(el.NodeJ(), 3);
        // The direction from node i to node j in (0, 360], with the routine's own pi.
        const float angle =
            std::atan2(el.yi - el.yj, el.xi - el.xj) * 180.0F / host::kPiFourPlaces + 180.0F;
        DrawCentredText(label, 0.5F * (el.xi + el.xj), 0.5F * (el.yi + el.yj), 50.0F, 80.0F, angle);
    }
    cfgSetPen(kLabelLayer, 0, 1, 8, 1);
    const int nodes = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    for (int k = 1; k <= nodes; ++k)
        DrawCentredText(rt::FormatI(k, 3), CXY_PM_FDT.xy[k - 1][0], CXY_PM_FDT.xy[k - 1][1], 100.0F,
                        120.0F, 0.0F);
}

void FRAME_ZQ() {
    const int elements = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= elements; ++e) {
        Element el;
        if (!el.Read(e))
            continue;
        cfgSetPen(kSkeletonLayer, 1, 1, 11, kSkeletonGroup + e);
        if (el.Offset() == 0) {
            cfgDrawLine(el.xi, el.yi, el.xj, el.yj);
            continue;
        }
        // Moved by the offset square to the left of node i -> node j.
        const float a = std::atan2(el.yj - el.yi, el.xj - el.xi);
        const float dx = -std::sin(a) * static_cast<float>(el.Offset());
        const float dy = std::cos(a) * static_cast<float>(el.Offset());
        cfgDrawLine(el.xj + dx, el.yj + dy, el.xi + dx, el.yi + dy);
    }
}
