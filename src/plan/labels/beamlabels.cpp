// Beam group names and beam texts: where a group's name goes (the chord's middle, moved onto the
// arc for an arc group) and the typed text dragged along a picked member.
#include "plan/labels/beamlabels.h"

#include "annotation/store/storeentries.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/membersearch.h"
#include "rt/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
constexpr int kNameBytes = 8;
constexpr int kTextField = 80;
// The text question's status on entry; its meaning is the host's.
constexpr int kAskStatus = 5;

constexpr std::string_view kLayer = "基础写字符";

int Member(int m, int column) {
    return design::At(CFBSPAN.IBEM1, m, column);
}
// In whole millimetres: the chord's middle is summed in integers.
int NodeX(int n) {
    return design::At(CFBSPAN.JXY, n, 1);
}
int NodeY(int n) {
    return design::At(CFBSPAN.JXY, n, 2);
}

bool IsMember(int m) {
    return m >= 1 && m <= std::min(CFBCTRL.NB_, design::kMaxElements) &&
           plan::IsModelNode(Member(m, 2)) && plan::IsModelNode(Member(m, 3));
}

struct Label {
    float x = 0.0F, y = 0.0F, angle = 0.0F; // text point and angle in degrees
};

// Where the name of the group from member e1 to member eN goes.
Label GroupLabel(int e1, int eN, float scale) {
    const int i = Member(e1, 2), j = Member(eN, 3);
    float cx = static_cast<float>(NodeX(i) + NodeX(j)) / 2.0F;
    float cy = static_cast<float>(NodeY(i) + NodeY(j)) / 2.0F;
    float alpha = static_cast<float>(Member(e1, 1)) / 10.0F;
    const int code = Member(e1, 5);
    if (code < 0 && -code <= design::kMaxBeamGroups) {
        const float ox = design::At(CSLABGJ.XCYH, -code), oy = design::At(CSLABGJ.YCYH, -code);
        const float ix = plan::ModelX(i), iy = plan::ModelY(i);
        const float r = std::hypot(ix - ox, iy - oy);
        if (std::hypot(cx - ox, cy - oy) < 0.5F) {
            // A half circle: its chord passes through the centre; the name goes to the middle
            // of the arc, a quarter turn from its start in the member's sense.
            const float start = plan::LineAngle(ox, oy, ix, iy);
            alpha = Member(e1, 6) < 0 ? start - 90.0F : start + 90.0F;
        } else {
            alpha = plan::LineAngle(ox, oy, cx, cy);
        }
        cx = ox + r * std::cos(alpha * host::kPiSixPlaces / 180.0F);
        cy = oy + r * std::sin(alpha * host::kPiSixPlaces / 180.0F);
        alpha = alpha > 0.0F && alpha <= 180.0F ? alpha - 90.0F : alpha + 90.0F - 360.0F;
    }
    // A cantilever's section number is negative.
    const int s = std::abs(Member(e1, 4));
    const float web = s >= 1 && s <= design::kMaxSections ? design::At(CFBSPAN.BEE, s, 1) : 0.0F;
    const float d = 0.5F * web + 1.5F * scale;
    const float normal = alpha * host::kPiSixPlaces / 180.0F + host::kHalfPiFourPlaces;
    return {cx + d * std::cos(normal), cy + d * std::sin(normal), alpha};
}

// What LIAGZF turns on, turned off on every way out.
class TextRun {
public:
    TextRun() = default;
    ~TextRun() {
        cfgClearTempGraphics();
        cfgSetXorMode(0);
        cfgSetEntityRecording(1);
    }
    TextRun(const TextRun&) = delete;
    TextRun& operator=(const TextRun&) = delete;
};

} // namespace

namespace {

// On a plan that carries the plan notation a beam has one name, the notation's: the name the
// annotations give the continuous beam that holds the member (its leader's when the beam is
// annotated as identical to another). Empty when no annotated beam holds it.
std::string NotationName(int member) {
    int beam = 0, span = 0;
    annotation::SpanOfElement(member, beam, span);
    if (beam < 1)
        return {};
    char name[kNameBytes + 1] = {}; // NUL-terminated
    GETFBPFNAME(beam, name, static_cast<int>(sizeof name));
    return name;
}

} // namespace

void AUTOLIAG(const float& scale) {
    const int groups = std::min(CFBSPAN.IZH_, design::kMaxBeamGroups);
    if (groups <= 0)
        return;
    cfgCancelCommand();
    host::UseLayer(kLayer);
    float w = 0.0F, h = 0.0F;
    plan::MemberTextSize(scale, w, h);
    for (int g = 1; g <= groups; ++g) {
        const int e1 = design::At(CFBSPAN.IGROP, g, 1), eN = design::At(CFBSPAN.IGROP, g, 2);
        if (!IsMember(e1) || !IsMember(eN))
            continue;
        const Label at = GroupLabel(e1, eN, scale);
        const std::string notation = NotationName(e1);
        if (!notation.empty()) {
            const int n = static_cast<int>(notation.size());
            cfgDrawText(n, notation.data(), n, at.x, at.y, w, h, 2, 1, at.angle);
            continue;
        }
        const int n = std::clamp(design::At(CFBSPAN.IGROP, g, 4), 0, kNameBytes);
        cfgDrawText(n, CFBSPAN.ZFSU[g - 1], kNameBytes, at.x, at.y, w, h, 2, 1, at.angle);
    }
}

void LIAGZF(const int& count, const float& scale) {
    float w = 0.0F, h = 0.0F;
    plan::MemberTextSize(scale, w, h);
    const TextRun run;
    cfgClearPrompt();
    std::array<char, kTextField> prompt{};
    rt::CopyPadded(prompt.data(), prompt.size(), "键入字符内容(按DEL退出)\\");
    std::array<char, kTextField> text{};
    int n = 0, status = kAskStatus;
    cfgAskText(prompt.data(), kTextField, text.data(), kTextField, n, status);
    if (status == 1 || cfgIsCancelled() != 0)
        return;
    n = std::clamp(n, 0, kTextField);
    cfgClearPrompt();
    plan::PickBudget budget;
    while (budget.Take()) {
        host::ShowPrompt("请用光标选择需作标注的梁(按DEL退出)\\");
        float x = 0.0F, y = 0.0F, theta = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
        status = 0;
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        if (cfgIsCancelled() != 0 || status > 0)
            return;
        int m = 0;
        LBHAO_KUB(x, y, count, m, theta, fx, fy, d);
        if (m == 0)
            continue;
        cfgCancelCommand();
        const float alpha = theta * 180.0F / host::kPiFourPlaces;
        host::ShowPrompt("请指定标注位置 \\");
        cfgSetXorMode(1);
        host::UseLayer(kLayer);
        while (budget.Take()) {
            status = 2;
            cfgDrawText(n, text.data(), kTextField, x, y, w, h, 2, 2, alpha);
            float px = x, py = y;
            cfgDragRubberBand(0, 0.0F, 0.0F, px, py, status);
            cfgDrawText(n, text.data(), kTextField, x, y, w, h, 2, 2, alpha);
            if (cfgIsCancelled() != 0)
                return;
            x = px;
            y = py;
            if (status == 1)
                break;
            if (status == 0) {
                cfgDrawText(n, text.data(), kTextField, x, y, w, h, 2, 2, alpha);
                cfgSetXorMode(0);
                cfgDrawText(n, text.data(), kTextField, x, y, w, h, 2, 2, alpha);
                break;
            }
        }
    }
}
