// Picking foundation beams on the plan: the nearest element of a point, the highlight of a beam
// or of a span, and the inside test of a rectangle.
#include "annotation/plan/planentities.h"

#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"

#include <cmath>
#include <cstring>

namespace {

// The element's end nodes' plan coordinates; false when the element or a node is unknown.
bool Ends(int element, float& x1, float& y1, float& x2, float& y2) {
    if (element < 1 ||
        element > GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM)))
        return false;
    int record[5] = {};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), element, record);
    return design::PlanNode(record[1], x1, y1) && design::PlanNode(record[2], x2, y2);
}

void HighlightPen() {
    cfgSetPen(999, 1, 2, 12, 0);
}

void DrawElement(int element) {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    if (Ends(element, x1, y1, x2, y2))
        cfgDrawLine(x1, y1, x2, y2);
}

struct PickPrompt {
    const char* text;
    bool wholeBeam;
};

constexpr PickPrompt kPrompts[9] = {
    {"请选择基础梁,[Esc]退出) \\", true},
    {"请选择已有配筋的基础梁,[Esc]退出) \\", true},
    {"请选择要拷贝的基础梁,[Esc]退出) \\", false},
    {"请选择第一段基础梁,[Esc]退出) \\", false},
    {"请选择第二段基础梁,[Esc]退出) \\", false},
    {"请选择要修改的基础梁段,[Esc]退出) \\", false},
    {"请选择要交换标注的第一根连续梁,[Esc]退出) \\", true},
    {"请选择要交换标注的第二跟连续梁,[Esc]退出) \\", true},
    {"请选择一根要标注的连续梁,[Esc]退出) \\", true},
};

// The last point picked, where the next pick's cursor starts, as the host's own picks do.
float g_lastX = 0.0F;
float g_lastY = 0.0F;

} // namespace

void GETONEBEAMFROMPLAN(int& element, int& beam, int& status, const int& kind) {
    element = 0;
    beam = 0;
    const PickPrompt* prompt = kind >= 1 && kind <= 9 ? &kPrompts[kind - 1] : nullptr;
    // Each round takes one answer; Esc, or the end of the input, ends the loop.
    for (;;) {
        if (prompt != nullptr)
            cfgShowPrompt(prompt->text, static_cast<int>(std::strlen(prompt->text)));
        cfgSetPickFilter(0, 0.0F);
        // Without a host nothing answers: the preset ends the pick as Esc would.
        status = 1;
        float x = g_lastX, y = g_lastY;
        cfgGetPoint(0, g_lastX, g_lastY, x, y, status);
        if (status == 2)
            return;
        if (cfgIsCancelled() != 0) {
            status = 1;
            return;
        }
        if (status == 1 || status == 3)
            return;
        g_lastX = x;
        g_lastY = y;
        int e = 0;
        LBHAO1(x, y, e);
        const int b = NGETCFBNO(e);
        if (e > 0 && b != 0) {
            element = e;
            beam = b;
            if (prompt == nullptr || !prompt->wholeBeam)
                FBLINE1(e);
            else
                FBLINE(b);
            return;
        }
    }
}

void LBHAO1(const float& x, const float& y, int& element) {
    float best = 10000.0F;
    element = 0;
    const int count = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= count; ++e) {
        float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        if (!Ends(e, x1, y1, x2, y2))
            continue;
        // The distance to the element between its nodes: beyond an end, to that end; so the
        // element a point lies beside wins over an earlier one on the same line.
        const float dx = x2 - x1, dy = y2 - y1;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0.0F ? ((x - x1) * dx + (y - y1) * dy) / length2 : 0.0F;
        float d = 0.0F;
        if (t < 0.0F || length2 == 0.0F)
            d = std::hypot(x - x1, y - y1);
        else if (t > 1.0F)
            d = std::hypot(x - x2, y - y2);
        else
            cfgDistancePointLine(d, x1, y1, x2, y2, x, y);
        d = std::fabs(d);
        if (d < 800.0F && d < best) {
            element = e;
            best = d;
        }
    }
}

void FBLINE(const int& beam) {
    HighlightPen();
    const int count = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= count; ++e)
        if (NGETCFBNO(e) == beam)
            DrawElement(e);
}

void FBLINE1(const int& element) {
    HighlightPen();
    const int beam = NGETCFBNO(element);
    const int span = NGETCFBSPANNO(element);
    if (beam == 0) {
        DrawElement(element);
        return;
    }
    const int count = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= count; ++e)
        if (NGETCFBNO(e) == beam && NGETCFBSPANNO(e) == span)
            DrawElement(e);
}

void FBINRECT(const float& xmin, const float& xmax, const float& ymin, const float& ymax,
              const int& element, int& inside) {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    const auto in = [&](float x, float y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
    inside = Ends(element, x1, y1, x2, y2) && in(x1, y1) && in(x2, y2) ? 1 : 0;
}
