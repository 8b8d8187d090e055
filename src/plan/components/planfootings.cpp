// Isolated footings on the plan. A footing's label is its kind's name, or the model's footing
// prefix followed by the kind's number; as a solid it is a stack of blocks (stepped kinds) or a
// block with tapered stages above it.
#include "plan/components/planfootings.h"

#include "host/cfg.h"
#include "model/file/records.h"
#include "model/geometry/footingoutline.h"
#include "model/stores/plancmp.h"
#include "plan/components/columns.h"
#include "plan/components/displaystate.h"
#include "plan/components/itemrange.h"
#include "rt/text.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPlan = 2, kSolids = 3;
constexpr int kField = 80;

int NodeCount() {
    return std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
}

// The kind standing at node i, 0 for none or one outside the kinds' room.
int FootingKindAt(int i) {
    const int t = CPLANCMP.nodeFootings[i - 1].link;
    return t >= 1 && t <= zqpm::kMaxFootingKinds ? t : 0;
}

// A step's rectangle of the footing at the node: corners 1-4.
struct Ring {
    std::array<float, 5> x{}, y{};
    float labelX = 0.0F, labelY = 0.0F;
    bool found = false;

    Ring(int node, int step) {
        float angle = 0.0F;
        int flag = 0;
        JOINTTODJPOLY(node, x.data(), y.data(), labelX, labelY, angle, flag, step);
        found = flag == 1;
    }
};

// The solid between two rings, each at its level.
void Stage(const Ring& lower, float zLower, const Ring& upper, float zUpper) {
    const int attribute = 2;
    plan::DrawStage(lower.x.data(), lower.y.data(), zLower, upper.x.data(), upper.y.data(), zUpper,
                    attribute);
}

// The label: the kind's name, or the footing prefix and the kind's number in full.
std::string FootingLabel(int t) {
    std::string name = rt::FieldText(CPLANCMP.footingKindNames[t - 1],
                                     static_cast<int>(sizeof CPLANCMP.footingKindNames[0]));
    if (!name.empty())
        return name;
    const int prefix =
        std::clamp(CPROJECT.labelPrefixLength, 0, static_cast<int>(sizeof CPROJECT.labelPrefix));
    return std::string(CPROJECT.labelPrefix, static_cast<std::size_t>(prefix)) + std::to_string(t);
}

void DrawFooting(int i, int t, const plan::ItemRange& items, const std::vector<int>& caps) {
    cfgSetPen(51, 1, 1, items.Colour(14), i);
    const Ring base(i, 1);
    if (!base.found)
        return;
    const zqpm::FootingKind& kind = CPLANCMP.footingKinds[t - 1];
    if (CCMPDRAW.displayState == kPlan) {
        float angle = 0.0F;
        const int corners = 4;
        cfgOutlineLabelAngle(corners, base.x.data(), base.y.data(), base.labelX, base.labelY,
                             angle);
        for (int k = 0; k < 4; ++k)
            cfgDrawLine(base.x[k], base.y[k], base.x[(k + 1) % 4], base.y[(k + 1) % 4]);
        const std::string label = FootingLabel(t);
        const int length = std::min(static_cast<int>(label.size()), kField);
        cfgSetPen(52, 1, 1, items.Colour(14), i);
        const plan::TextSize size = plan::PlanTextSize();
        if (angle == 0.0F) {
            // At the footing's corner: at its centre the column covers it.
            plan::FoundationBox box = plan::CapAt(i, caps);
            if (!box.found)
                box = plan::OutlineBox(4, base.x.data(), base.y.data());
            const plan::NamePlace at = plan::NameAtCorner(box.xmin, box.ymax);
            const int ending = 1, standing = 1;
            cfgDrawText(length, label.data(), length, at.x, at.y, size.first, size.second, ending,
                        standing, angle);
        } else {
            const int hAlign = 1, vAlign = 1;
            cfgDrawText(length, label.data(), length, base.labelX, base.labelY, size.first,
                        size.second, hAlign, vAlign, angle);
        }
    } else if (CCMPDRAW.displayState == kSolids) {
        const float z0 = 1000.0F * CPLANCMP.footingBaseElevation[t - 1];
        const int levels = std::clamp(kind.stepCount, 1, zqpm::kMaxFootingSteps);
        auto height = [&kind](int j) { return static_cast<float>(kind.stepHeight[j - 1]); };
        const bool stacked = (kind.code % 4) / 2 == 1;
        float z = z0;
        if (stacked) {
            for (int j = 1; j <= levels; ++j) {
                const Ring ring(i, j);
                Stage(ring, z, ring, z + height(j));
                z += height(j);
            }
        } else {
            Stage(base, z, base, z + height(1));
            z += height(1);
            Ring lower = base;
            for (int j = 2; j <= levels; ++j) {
                const Ring upper(i, j);
                Stage(lower, z, upper, z + height(j));
                z += height(j);
                lower = upper;
            }
        }
    }
}

struct KindName {
    int kind;
    const char* name;
};
constexpr KindName kKindNames[] = {{0, "锥形现浇"}, {1, "锥形预制"}, {2, "阶形现浇"},
                                   {3, "阶形预制"}, {4, "锥形短柱"}, {5, "锥形高杯"},
                                   {6, "阶形短柱"}, {7, "阶形高杯"}, {100, "桩基承台"}};

} // namespace

void DJKINDCHAR(const int& kind, char* text, int textLen, int& length) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) {
            rt::CopyPadded(text, static_cast<std::size_t>(std::max(textLen, 0)), k.name);
            break;
        }
    }
    length = static_cast<int>(
        rt::TrimmedLength(std::string_view(text, static_cast<std::size_t>(std::max(textLen, 0)))));
}

extern "C" {

void DRW_DJ(const int& n) {
    const plan::ItemRange items = plan::ItemsOf(n, NodeCount());
    const std::vector<int> caps = plan::CapsByNode();
    for (int i = items.first; i <= items.last; ++i) {
        const int t = FootingKindAt(i);
        if (t == 0)
            continue;
        DrawFooting(i, t, items, caps);
        if (items.single)
            cfgRegenerate();
    }
}

void ERASE_DJ(const int& n) {
    plan::EraseOrRedraw(&DRW_DJ, n);
}

void DRW_DJKIND(const int& n) {
    const int none = 0;
    cfgSetKindList(&none);
    const plan::ItemRange items = plan::ItemsOf(n, NodeCount());
    const std::vector<int> caps = plan::CapsByNode();
    for (int i = items.first; i <= items.last; ++i) {
        if (CCOLWALLINEPOINT.nodeColumn[i - 1] == 0)
            continue;
        if (CPLANCMP.nodeFootings[i - 1].link == 0 && caps[static_cast<std::size_t>(i)] == 0)
            continue;
        char field[kField];
        std::memset(field, ' ', sizeof field);
        int length = 0;
        DJKINDCHAR(CPLANCMP.nodeFootingKind[i - 1], field, kField, length);
        if (length == 0)
            continue;
        const bool chinese = true;
        // Under the footing or cap, below the label of the column on it (which stands there
        // too), beginning past its right side: centred, the axis and the tie beams that leave the
        // node downwards would run through it.
        const plan::FoundationBox box = plan::FoundationAt(i, caps);
        if (box.found) {
            const float gap = plan::LabelGap();
            const float line = plan::PlanTextSize().second + gap;
            const int begins = 3, hanging = 3;
            plan::TextAt(i, 91, items.Colour(15), field, length, length, chinese, box.xmax + gap,
                         box.ymin - gap - line, begins, hanging);
        } else {
            plan::TextAtNode(i, 91, items.Colour(15), field, length, length, chinese);
        }
        if (items.single)
            cfgRegenerate();
    }
}
}
