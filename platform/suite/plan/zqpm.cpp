// Stand-in of the foundation plan module's plan drawing: ZQPM_HPM draws the plan of the loaded
// model into the current drawing, as the suite's plan module does: the axis lines with their
// numbers, then the line components of every kind through the module's plan-drawing library.
#include "zqpm/zqpm.h"

#include "cadhost/cfghost.h"
#include "model/plancmp.h"
#include "zqmain/records.h"

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

int& Count() {
    static int count = 0;
    return count;
}

// The module's axis-line record, as it lays it out: the node list and its length, one start
// position per axis line and their count.
struct AxisLines {
    std::int32_t nodeListLength;
    std::int16_t nodeList[32000];
    std::int32_t lineStart[5000];
    std::int32_t lineCount;
};

bool NodeXY(int node, float& x, float& y) {
    if (node < 1 || node > CXY_PM_FDT.nodeCount || node > zqmain::kMaxPlanNodes)
        return false;
    x = CXY_PM_FDT.xy[node - 1][0];
    y = CXY_PM_FDT.xy[node - 1][1];
    return true;
}

void SetPen(int layer, int lineType, int width, int colour, int tag) {
    m_pCfg->SetPen(layer, lineType, width, colour, tag);
}

// Straight axis lines run past their end nodes and carry a numbered bubble at the first end.
void DrawAxes(const AxisLines& jan) {
    constexpr float kOvershoot = 1500.0F;
    constexpr float kBubble = 400.0F; // radius, mm at 1:100
    const int lines = std::min(jan.lineCount, 5000);
    for (int k = 1; k <= lines; ++k) {
        const int at = jan.lineStart[k - 1]; // 1-based position of the signed count
        if (at < 2 || at >= jan.nodeListLength || at >= 32000)
            continue;
        const int number = -jan.nodeList[at - 2];
        const int n = jan.nodeList[at - 1];
        if (n < 2 || at + n > jan.nodeListLength || at + n > 32000)
            continue; // arcs: not drawn
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!NodeXY(jan.nodeList[at], x1, y1) || !NodeXY(jan.nodeList[at + n - 1], x2, y2))
            continue;
        const float len = std::hypot(x2 - x1, y2 - y1);
        if (len <= 0.0F)
            continue;
        const float ux = (x2 - x1) / len, uy = (y2 - y1) / len;
        SetPen(1, 2, 1, 1, 0);
        const float ax = x1 - ux * kOvershoot, ay = y1 - uy * kOvershoot;
        m_pCfg->DrawLine(ax, ay, x2 + ux * kOvershoot, y2 + uy * kOvershoot);
        SetPen(2, 1, 1, 3, 0);
        const float cx = ax - ux * kBubble, cy = ay - uy * kBubble;
        m_pCfg->DrawCircle(cx, cy, kBubble);
        const std::string label = std::to_string(number);
        const float h = 350.0F, w = 250.0F, angle = 0.0F;
        const int hAlign = 2, vAlign = 2;
        m_pCfg->DrawText(static_cast<int>(label.size()), label.c_str(),
                         static_cast<int>(label.size()), cx, cy, w, h, hAlign, vAlign, angle);
    }
}

// The plan module's label settings of the plan components, which the module's component classes
// read: every kind labelled with its name, texts 3.5 mm high and 2.5 mm wide at 1:100.
void SetLabelSettings(model::PlanComponentRecord& plan) {
    plan.textScale = 1.0F;
    plan.textSize1 = 3.5F;
    plan.textSize2 = 2.5F;
    plan.nameSwitchTj = 1;
    plan.nameSwitchFBeam = 1;
    plan.nameSwitchLBeam = 1;
    plan.nameSwitchQBeam = 1;
}

} // namespace

extern "C" int ZQPM_HPM() {
    ++Count();
    if (m_pCfg == nullptr)
        return 0;
    // The module is loaded by the host; its plan-drawing routines and records are reached by
    // name, without loading it a second time.
    void* module = dlopen("libSorvel.so", RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return 0;
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    m_pCfg->SetPen(layer, type, width, colour, tag);
    if (auto* plan = static_cast<model::PlanComponentRecord*>(dlsym(module, "CPLANCMP")))
        SetLabelSettings(*plan);
    if (const auto* jan = static_cast<const AxisLines*>(dlsym(module, "CJAN")))
        DrawAxes(*jan);
    using Draw = void (*)(const int&);
    constexpr std::array kinds{"DRW_TJ",       "DRW_WA", "DRW_FBEAM", "DRW_DL",
                               "DRW_SLABBAND", "DRW_QL", "DRW_FWA"};
    const int all = 0;
    for (const char* name : kinds) {
        if (auto draw = reinterpret_cast<Draw>(dlsym(module, name)))
            draw(all);
    }
    m_pCfg->SetPen(layer, type, width, colour, tag);
    dlclose(module);
    return 0;
}

namespace zqpm {

int DrawCount() {
    return Count();
}

} // namespace zqpm
