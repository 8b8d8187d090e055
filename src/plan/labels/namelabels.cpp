// Column, footing and tie-beam labels: the members picked for one label, the leaders from each
// picked point parallel to one another onto the base line the user drags, and the texts.
#include "plan/labels/namelabels.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/geometry/pointinrect.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/membersearch.h"
#include "plan/dims/picking.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string_view>

namespace {

constexpr float kDown = -host::kHalfPiCut;
constexpr int kTextField = 80;
constexpr int kNameBytes = 8;
constexpr int kTieBeams = 4;
// The selection mark's pen words, the host's.
constexpr int kMarkLayer = 400;
constexpr int kMarkColour = 12;

bool IsPlanNode(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

// A column or footing as the label command sees it.
struct Member {
    int node = 0, group = 0; // group: the section or the type that must match
    float angle = 0.0F, cx = 0.0F, cy = 0.0F, sx = 0.0F, sy = 0.0F;
};

// The label's text: 80 characters, m significant, and the value written under the base line.
struct LabelText {
    // Room beyond the 80 characters drawn for a host that pads the digits it writes.
    std::array<char, std::size_t{2} * kTextField> text{};
    int m = 0;
    float v = 0.0F;
};

// What differs between the column and the footing labels.
struct LabelKind {
    std::string_view prompt;
    bool clearPrompt;
    int count;
    float scale;
    const float (*xy)[2];
    // Member i's data; false when it is no member that can be labelled.
    std::function<bool(int, Member&)> read;
    std::function<void(int first, const Member&, LabelText&)> text;
    int flag; // 1: the value under the base line
};

// Temporary (XOR) drawing, off again on every way out of a command.
class TempDrawing {
public:
    TempDrawing() = default;
    ~TempDrawing() { cfgSetXorMode(0); }
    TempDrawing(const TempDrawing&) = delete;
    TempDrawing& operator=(const TempDrawing&) = delete;
};

void Mark(const Member& m) {
    cfgDrawFramedText(kMarkLayer, 1, 1, kMarkColour, 0, m.cx, m.cy, std::max(m.sx, m.sy));
}

bool Hit(const Member& m, float x, float y) {
    int inside = 0;
    SNAPRECTGL(m.cx, m.cy, m.sx, m.sy, m.angle, x, y, inside);
    return inside == 1;
}

// The selection of one cycle: members of one group in pick order with their picked points.
class Selection {
public:
    int Count() const { return k_; }
    bool Has(int number) const {
        return std::find(numbers_.begin(), numbers_.begin() + k_, number) != numbers_.begin() + k_;
    }
    // False when the selection is full.
    bool Add(int number, float x, float y) {
        if (k_ >= plan::kMaxLabelled)
            return false;
        const auto k = static_cast<std::size_t>(k_);
        numbers_[k] = number;
        x_[2 * k] = x;
        y_[2 * k] = y;
        ++k_;
        return true;
    }
    int Number(int j) const { return numbers_[static_cast<std::size_t>(j - 1)]; }
    float* X() { return x_.data(); }
    float* Y() { return y_.data(); }

private:
    int k_ = 0;
    std::array<int, plan::kMaxLabelled> numbers_{};
    std::array<float, plan::kLeaderPoints> x_{}, y_{};
};

enum class Picked { DONE, ESC };

// Picks members until a status above 0 or Esc; (x, y) is the last point the host returned.
Picked Select(const LabelKind& kind, plan::PickBudget& budget, Selection& sel, float& x, float& y) {
    int status = 0;
    int group = 0;
    bool told = false;
    while (status == 0) {
        if (!budget.Take())
            return Picked::ESC;
        const plan::PickedPoint p = plan::PickStep(x, y);
        x = p.x;
        y = p.y;
        status = p.status;
        if (cfgIsCancelled() != 0)
            return Picked::ESC;
        if (status > 0)
            break;
        for (int i = 1; i <= kind.count; ++i) {
            Member m;
            if (sel.Has(i) || !kind.read(i, m) || !Hit(m, x, y))
                continue;
            if (sel.Count() > 0 && m.group != group)
                break;
            if (!sel.Add(i, x, y)) {
                if (!told)
                    host::ShowMessage(
                        rt::StrCat("一次最多标注 ", plan::kMaxLabelled, " 个构件, 其余不选"));
                told = true;
                break;
            }
            group = m.group;
            Mark(m);
            break;
        }
    }
    return Picked::DONE;
}

// One label: select, then drag the base line until a click. False when the command ends.
bool LabelCycle(const LabelKind& kind, plan::PickBudget& budget) {
    if (kind.clearPrompt)
        cfgClearPrompt();
    host::ShowPrompt(kind.prompt);
    float w = 0.0F, h = 0.0F;
    plan::MemberTextSize(kind.scale, w, h);
    Selection sel;
    float x0 = 0.0F, y0 = 0.0F;
    const Picked how = Select(kind, budget, sel, x0, y0);
    const int k = sel.Count();
    if (k == 0) {
        cfgClearTempGraphics();
        return false;
    }
    Member first, last;
    for (int j = 1; j <= k; ++j) {
        Member m;
        kind.read(sel.Number(j), m);
        Mark(m);
        if (j == 1)
            first = m;
        last = m;
    }
    if (how == Picked::ESC) {
        cfgClearTempGraphics();
        return false;
    }
    LabelText t;
    t.text.fill(' ');
    kind.text(sel.Number(1), first, t);
    host::ShowPrompt("请指定标注位置 \\");
    float alpha = 0.0F;
    if (k > 1) {
        const float(*xy)[2] = kind.xy;
        alpha = std::atan2(xy[last.node - 1][1] - xy[first.node - 1][1],
                           xy[last.node - 1][0] - xy[first.node - 1][0]);
    }
    const TempDrawing temp;
    cfgSetXorMode(1);
    const auto draw = [&] {
        MANY_POINT_BZZF_POINT(k, sel.X(), sel.Y(), x0, y0, alpha, kind.scale, t.m);
        MANY_POINT_BZZF(k, sel.X(), sel.Y(), t.m, t.text.data(), w, h, t.v, kind.flag);
    };
    int status = 2;
    while (status != 0) {
        if (!budget.Take())
            return false;
        status = 2;
        draw();
        float px = x0, py = y0;
        cfgDragRubberBand(0, 0.0F, 0.0F, px, py, status);
        draw();
        if (cfgIsCancelled() != 0) {
            cfgClearTempGraphics();
            return false;
        }
        if (status == 1)
            return true;
        x0 = px;
        y0 = py;
    }
    cfgSetXorMode(0);
    // The geometry the last preview showed.
    MANY_POINT_BZZF(k, sel.X(), sel.Y(), t.m, t.text.data(), w, h, t.v, kind.flag);
    return true;
}

void RunLabels(const LabelKind& kind) {
    plan::PickBudget budget;
    while (LabelCycle(kind, budget)) {
    }
}

} // namespace

void GETCOMDATA(const int& c, const std::int16_t (*columns)[5], const float (*sizes)[2],
                const float (*xy)[2], int& node, int& section, float& rotation, float& cx,
                float& cy, float& b, float& h) {
    const std::int16_t* col = columns[c - 1];
    node = col[0];
    section = col[1];
    rotation = static_cast<float>(col[4]) * host::kPi / 180.0F;
    const float ex = col[2], ey = col[3];
    cx = xy[node - 1][0] + ex * std::cos(rotation) - ey * std::sin(rotation);
    cy = xy[node - 1][1] + ex * std::sin(rotation) + ey * std::cos(rotation);
    b = sizes[section - 1][0];
    h = sizes[section - 1][1];
}

void GETFDDATA(const int& f, const std::int32_t (*footings)[5], const float (*types)[40],
               const float (*xy)[2], int& node, const int& t, float& rotation, float& cx, float& cy,
               float& length, float& width) {
    const std::int32_t* fd = footings[f - 1];
    node = fd[0];
    rotation = static_cast<float>(fd[4]) * host::kPi / 180.0F;
    const auto ex = static_cast<float>(fd[2]), ey = static_cast<float>(fd[3]);
    cx = xy[node - 1][0] + ex * std::cos(rotation) - ey * std::sin(rotation);
    cy = xy[node - 1][1] + ex * std::sin(rotation) + ey * std::cos(rotation);
    const float* type = types[t - 1];
    const int steps = std::clamp(static_cast<int>(type[1]), 0, 15);
    length = type[8];
    width = type[8 + steps];
}

void MANY_POINT_BZZF_POINT(const int& k, float* x, float* y, const float& x0, const float& y0,
                           const float& alpha, const float& n, const int& m) {
    const float length = static_cast<float>(3 * m + 9) * n;
    const float ex = x0 + length * std::cos(alpha), ey = y0 + length * std::sin(alpha);
    const std::ptrdiff_t kk = k;
    x[2 * kk] = ex;
    y[2 * kk] = ey;
    const float sx = x[2 * kk - 2], sy = y[2 * kk - 2];
    const float delta =
        std::fabs(x0 - sx) + std::fabs(y0 - sy) < 100.0F ? kDown : std::atan2(y0 - sy, x0 - sx);
    for (std::ptrdiff_t j = 1; j <= kk; ++j) {
        const float px = x[2 * j - 2], py = y[2 * j - 2];
        float tx = x0, ty = y0;
        int code = 0, second = 0;
        cfgIntersectSegments(x0, y0, ex, ey, px, py, px + 10000.0F * std::cos(delta),
                             py + 10000.0F * std::sin(delta), 0.1F, tx, ty, code, second);
        if (code < 0) {
            tx = x0;
            ty = y0;
        }
        x[2 * j - 1] = tx;
        y[2 * j - 1] = ty;
    }
}

void MANY_POINT_BZZF(const int& k, const float* x, const float* y, const int& m, const char* text,
                     const float& w, const float& h, const float& v, const int& flag) {
    const std::ptrdiff_t kk = k;
    for (std::ptrdiff_t j = 1; j <= kk; ++j)
        cfgDrawLine(x[2 * j - 2], y[2 * j - 2], x[2 * j - 1], y[2 * j - 1]);
    const float ex = x[2 * kk], ey = y[2 * kk];
    cfgDrawLine(x[1], y[1], ex, ey);
    const float mx = (x[2 * kk - 1] + ex) / 2.0F, my = (y[2 * kk - 1] + ey) / 2.0F;
    float phi = 0.0F;
    cfgLineAngle(phi, x[1], y[1], ex, ey);
    if (m > 0)
        cfgDrawText(m, text, kTextField, mx, my, w, h, 2, 1, phi);
    if (flag == 1) {
        std::array<char, 6> value{};
        rt::PutF(value.data(), 6, 3, v);
        cfgDrawText(6, value.data(), 6, mx, my, w, h, 2, 3, phi);
    }
}

void ZHUZZF(const float (*xy)[2], const int& columnCount, const float& scale,
            const std::int16_t (*columns)[5], const float (*sizes)[2], const char (*names)[8]) {
    LabelKind kind{
        "请选择需作标注的柱,按(Del)键中断选择. \\",
        true,
        std::clamp(columnCount, 0, model::kMaxColumns),
        scale,
        xy,
        [&](int c, Member& m) {
            const int node = columns[c - 1][0], section = columns[c - 1][1];
            if (!IsPlanNode(node) || section < 1 || section > model::kMaxColumnTypes)
                return false;
            GETCOMDATA(c, columns, sizes, xy, m.node, m.group, m.angle, m.cx, m.cy, m.sx, m.sy);
            if (m.sy <= 0.001F)
                m.sy = m.sx;
            return true;
        },
        [&](int first, const Member&, LabelText& t) {
            // The name ends at its first NUL; a name without one is used in full, less the
            // blanks that pad it.
            const std::string_view name(names[first - 1], kNameBytes);
            const std::size_t nul = name.find('\0');
            std::string_view used = name.substr(0, nul);
            while (!used.empty() && used.back() == ' ')
                used.remove_suffix(1);
            used.copy(t.text.data(), used.size());
            t.m = static_cast<int>(used.size());
        },
        0,
    };
    RunLabels(kind);
}

void DJZF() {
    cfgClearTempGraphics();
    const float scale = CPAPERPARA.planScale;
    const auto& types = CPROJECT.footingTypes;
    LabelKind kind{
        "请选择所要标注的独立基础,按(Esc)键中断选择. \\",
        false,
        std::clamp(CPROJECT.footingCount, 0, model::kMaxFootings),
        scale,
        CXY_PM_FDT.xy,
        [&](int f, Member& m) {
            const std::int32_t* fd = CPROJECT.footings[f - 1];
            const int t = fd[1];
            if (t < 1 || t > model::kMaxFootingTypes || !IsPlanNode(fd[0]))
                return false;
            GETFDDATA(f, CPROJECT.footings, types, CXY_PM_FDT.xy, m.node, t, m.angle, m.cx, m.cy,
                      m.sx, m.sy);
            m.group = t;
            return true;
        },
        [&](int, const Member& first, LabelText& t) {
            const int len = std::clamp(CPROJECT.labelPrefixLength, 0, kNameBytes);
            std::copy(CPROJECT.labelPrefix, CPROJECT.labelPrefix + kNameBytes, t.text.begin());
            int digits = 0;
            cfgFormatInteger(first.group, t.text.data() + len, digits);
            t.m = len + std::clamp(digits, 0, kTextField - len);
            t.v = types[first.group - 1][3] / 1000.0F;
        },
        1,
    };
    RunLabels(kind);
}

void LINGZF(const float (*xy)[2], const int& tieCount, const float& scale) {
    const TempDrawing temp;
    cfgClearPrompt();
    std::array<char, kTextField> text{};
    text.fill(' ');
    int length = 0, status = 0;
    const std::string_view prompt = "字符内容 \\";
    cfgAskTextWithKey(prompt.data(), static_cast<int>(prompt.size()), text.data(), kTextField,
                      length, status);
    if (cfgIsCancelled() == 0 && status == 0) {
        cfgClearTempGraphics();
        float w = 0.0F, h = 0.0F;
        plan::MemberTextSize(scale, w, h);
        plan::PickBudget budget;
        while (budget.Take()) {
            host::ShowPrompt("请选择需作标注的梁 \\");
            plan::PickedPoint p = plan::PickStep();
            if (!p.ok)
                break;
            int beam = 0;
            float theta = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
            LBHAO(p.x, p.y, &xy[0][0], tieCount, kTieBeams, beam, theta, fx, fy, d);
            if (beam == 0)
                break;
            INTERACTIVETEXT(std::clamp(length, 0, kTextField), text.data(), kTextField, w, h, p.x,
                            p.y, theta * 180.0F / host::kPiFourPlaces, status);
            if (cfgIsCancelled() != 0)
                break;
        }
    }
    cfgClearTempGraphics();
}
