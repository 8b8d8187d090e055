// Width and length dimensions of the design model's members: the member under a pick, its widths
// from the section table across it, or its length on a dragged dimension line.
#include "plan/dims/beamdims.h"

#include "design/results/records.h"
#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "drawkit/directions.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/membersearch.h"
#include "plan/dims/polar.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kDimLayer = 120;
constexpr int kPreviewLayer = 114;
constexpr int kQuery = 9999;
// Model kinds above this have no width tables in this system.
constexpr int kLastKindWithWidths = 5;

plan::PickedPoint AskPoint(std::string_view prompt) {
    host::ShowPrompt(prompt);
    plan::PickedPoint p;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, p.x, p.y, status);
    p.ok = cfgIsCancelled() == 0 && status <= 0;
    if (!p.ok)
        cfgClearPrompt();
    return p;
}

struct Found {
    int member = 0;
    float angle = 0.0F, fx = 0.0F, fy = 0.0F;
};

// Asks for points until one reaches a member, then ends any running host command: the member,
// or member 0 when the user left.
Found NextMember(std::string_view prompt, int count, plan::PickBudget& budget) {
    while (budget.Take()) {
        const plan::PickedPoint p = AskPoint(prompt);
        if (!p.ok)
            return {};
        Found f;
        float d = 0.0F;
        LBHAO_KUB(p.x, p.y, count, f.member, f.angle, f.fx, f.fy, d);
        if (f.member == 0)
            continue;
        cfgCancelCommand();
        return f;
    }
    return {};
}

int Member(int m, int column) {
    return design::At(CFBSPAN.IBEM1, m, column);
}

bool IsSection(int s) {
    return s >= 1 && s <= design::kMaxSections;
}

// What XOR drawing and the layer were before a drag, put back on every way out.
class PreviewMode {
public:
    PreviewMode() {
        cfgSetXorMode(1);
        cfgSetLayer(layer_);
        cfgSetLayer(kPreviewLayer);
    }
    ~PreviewMode() {
        cfgSetXorMode(0);
        cfgSetLayer(layer_);
    }
    PreviewMode(const PreviewMode&) = delete;
    PreviewMode& operator=(const PreviewMode&) = delete;

private:
    int layer_ = kQuery;
};

} // namespace

void BZEFLIG(const int& count, const float& scale, const int& kind) {
    CDIMVARS.IDIMLAYER = kDimLayer;
    CZQDAT.labelMode = kind == 4 ? 0 : kind;
    const float u = scale / 1.1F;
    CZQDAT.labelHeight = u;
    const std::string_view prompt = kind == 3 ? "移动光标点取需标尺寸的墙(按DEL退出)\\"
                                              : "移动光标点取需标尺寸的梁(按DEL退出)\\";
    plan::PickBudget budget;
    for (;;) {
        const Found f = NextMember(prompt, count, budget);
        const int m = f.member;
        if (m == 0)
            return;
        const int s = std::abs(Member(m, 4)); // negative for a cantilever
        if (kind > kLastKindWithWidths || !IsSection(s) || m > design::kMaxElements) {
            host::ShowMessage(kind > kLastKindWithWidths
                                  ? rt::StrCat("模型类型 ", kind, " 没有梁宽数据, 不标注")
                                  : rt::StrCat("梁 ", m, " 的截面号 ", s, " 无效, 不标注"));
            continue;
        }
        const float e = static_cast<float>(design::At(CFBDESIGN.LWT, m));
        const float web = design::At(CFBSPAN.BEE, s, 1);
        const float overall = design::At(CFBSPAN.BEE, s, 3);
        const bool single = !(kind == 4 && design::At(CSLABGJ.LTYPE, m, 2) == 1);
        const float w = single && kind > 0 ? web : overall;
        plan::AcrossPair(f.fx, f.fy, f.angle, w / 2.0F + e, w / 2.0F - e, u, -3, 0);
        if (single && kind != 0)
            continue;
        float ax = 0.0F, ay = 0.0F;
        if (Member(m, 5) < 0) {
            ax = CZQDAT.arcLabelX;
            ay = CZQDAT.arcLabelY;
        } else {
            const float step = f.angle > 0.0F ? 5.0F * u : -5.0F * u;
            ax = f.fx + step * std::cos(f.angle);
            ay = f.fy + step * std::sin(f.angle);
        }
        plan::AcrossPair(ax, ay, f.angle, web / 2.0F + e, web / 2.0F - e, u, -3, 0);
    }
}

void BZEFLIGC(const int& count, const float& scale) {
    CDIMVARS.IDIMLAYER = kDimLayer;
    plan::PickBudget budget;
    for (;;) {
        const Found f = NextMember("移动光标点取需标尺寸的梁(按DEL退出)\\", count, budget);
        const int m = f.member;
        if (m == 0)
            return;
        const float n1x = plan::ModelX(Member(m, 2)), n1y = plan::ModelY(Member(m, 2));
        const float n2x = plan::ModelX(Member(m, 3)), n2y = plan::ModelY(Member(m, 3));
        host::ShowPrompt("用光标点取尺寸线位置(按DEL放弃)\\");
        float x1 = n1x, y1 = n1y, px = n2x, py = n2y, d = 0.0F;
        int status = 0;
        JHDX2(x1, y1, px, py, d, status);
        if (cfgIsCancelled() != 0) {
            cfgClearPrompt();
            return;
        }
        if (status == 1)
            continue;
        // The foot Q of P on the member line, through the integer crossing of the two lines.
        const int a = Member(m, 1);
        const int across = a > 0 ? a - 900 : a + 900;
        int qx = 0, qy = 0;
        QJD(rt::Int(n1x), rt::Int(n1y), a, 0, rt::Int(px), rt::Int(py), across, 0, qx, qy);
        const float dist = std::hypot(px - static_cast<float>(qx), py - static_cast<float>(qy));
        const auto offset = static_cast<float>(rt::Nint(0.65F * dist));
        const auto extension = static_cast<float>(rt::Nint(0.35F * dist));
        float side = 1.0F;
        if (a == 900) {
            side = n1x < px ? -1.0F : 1.0F;
        } else {
            const float t = std::tan(f.angle);
            side = py - t * px < n1y - t * n1x ? -1.0F : 1.0F;
        }
        DIM_NEF(n1x, n1y, n2x, n2y, side * offset, extension, scale, 0, 2, scale);
    }
}

void JHDX2(float& x1, float& y1, float& x2, float& y2, float& d, int& status) {
    const PreviewMode preview;
    float a = 0.0F, b = 0.0F, c = 0.0F;
    cfgLineThroughPoints(x1, y1, x2, y2, a, b, c);
    const float norm = std::sqrt(a * a + b * b);
    bool shown = false;
    float l1x = 0.0F, l1y = 0.0F, l2x = 0.0F, l2y = 0.0F;
    plan::PickBudget budget;
    for (;;) {
        if (!budget.Take()) {
            // Given up like a cancel: the last preview line goes.
            if (shown)
                cfgDrawLine(l1x, l1y, l2x, l2y);
            status = 1;
            return;
        }
        status = 2;
        float px = 0.0F, py = 0.0F;
        cfgDragRubberBand(0, 0.0F, 0.0F, px, py, status);
        if (status == 1)
            return;
        // The host's line coefficients give the signed distance on the side its offset takes
        // for a positive distance, so the offset line passes through the cursor's projection.
        const float dist = norm > 0.0F ? (a * px + b * py + c) / norm : 0.0F;
        float n1x = 0.0F, n1y = 0.0F, n2x = 0.0F, n2y = 0.0F;
        cfgOffsetSegment(x1, y1, x2, y2, n1x, n1y, n2x, n2y, dist, 1);
        if (!shown || n1x != l1x || n1y != l1y) {
            cfgDrawLine(n1x, n1y, n2x, n2y);
            if (shown)
                cfgDrawLine(l1x, l1y, l2x, l2y);
            l1x = n1x;
            l1y = n1y;
            l2x = n2x;
            l2y = n2y;
            shown = true;
        }
        if (status == 0) {
            cfgDrawLine(l1x, l1y, l2x, l2y);
            x1 = l1x;
            y1 = l1y;
            x2 = px;
            y2 = py;
            d = dist;
            return;
        }
    }
}
