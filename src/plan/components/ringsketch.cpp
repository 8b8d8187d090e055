// The ring-beam layout sketch: every ring beam as a line at the sketch's own scale, with its
// number and section size on request, a title and the scale under it; the menus that set it up
// and the drag that places it on the plan.
#include "plan/components/ringsketch.h"

#include "host/constants.h"
#include "plan/axes/axisparts.h"

#include "plan/texts/textcommands.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRingKind = model::KindNumber(model::ComponentKind::RING_BEAM);
constexpr std::string_view kSketchLayer = "地圈梁简图";
constexpr std::string_view kTitleLayer = "基础图名";
// The sketch's scale goes where the plan's titles put theirs, not on layer "0".
constexpr std::string_view kScaleLayer = "基础比例尺";
constexpr std::string_view kTitle = "圈梁布置示意图";
constexpr std::string_view kNameStyle = "构件名称";
constexpr int kQuery = 9999;

constexpr float kMenuScale = 200.0F; // the scale each opening of the menu starts with
constexpr float kMinScale = 200.0F;
constexpr float kMinCharSize = 0.1F;
constexpr float kMaxCharSize = 10.0F;
constexpr float kCharSize1 = 3.0F;
constexpr float kCharSize2 = 4.0F;
// A label's gap from its line and the pitch of the rows of labels on one line, in text heights.
constexpr float kLineGap = 0.25F;
constexpr float kRowPitch = 1.2F;
// The title lies this many paper millimetres below the title point.
constexpr float kTitleDrop = 20.0F;

constexpr std::size_t kItemChars = 9;
constexpr int kMenuStatus = 6;
constexpr int kLeave = 1;
constexpr int kAnswered = 0;
constexpr char kCheckMark = 17;

using host::UseLayer;

// One ring beam on the sketch: its section number and its end points mapped.
struct SketchBeam {
    int section = 0;
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
};

bool NodeXY(int node, float& x, float& y) {
    if (node < 1 || node > zqmain::kMaxPlanNodes)
        return false;
    x = CXY_PM_FDT.xy[node - 1][0];
    y = CXY_PM_FDT.xy[node - 1][1];
    return true;
}

int RingBeamCount() {
    return std::min(CPROJECT.ringBeamCount, GETHZCMPNTCOUNT(kRingKind));
}

// The model-to-plan factor P / S; 0 when either scale is not positive.
float SketchFactor() {
    const float p = CPAPERPARA.planScale;
    const float s = CPROJECT.sketchScale;
    return p > 0.0F && s > 0.0F ? p / s : 0.0F;
}

// The ring beams with both end nodes, mapped onto the sketch.
std::vector<SketchBeam> SketchBeams() {
    std::vector<SketchBeam> beams;
    const float f = SketchFactor();
    const int count = RingBeamCount();
    if (f <= 0.0F || count <= 0)
        return beams;
    beams.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        int record[5] = {};
        GETENTITYDATA(kRingKind, i, record);
        SketchBeam b;
        if (!NodeXY(record[1], b.x1, b.y1) || !NodeXY(record[2], b.x2, b.y2))
            continue;
        b.section = record[0];
        const float ox = CPROJECT.sketchOriginX, oy = CPROJECT.sketchOriginY;
        b.x1 = b.x1 * f + ox;
        b.y1 = b.y1 * f + oy;
        b.x2 = b.x2 * f + ox;
        b.y2 = b.y2 * f + oy;
        beams.push_back(b);
    }
    return beams;
}

bool SketchDrawn() {
    return RingBeamCount() > 0 && CPROJECT.sketchShown == 1;
}

// The pen of the numbers and sizes: number and line type of the sketch's layer, width 1, colour
// 7; and the size of the text style "构件名称" at the plan scale.
void LabelPen(float& width, float& height) {
    int pen[5] = {};
    GETLAYERBYNAME(kSketchLayer.data(), static_cast<int>(kSketchLayer.size()), pen);
    cfgSetPen(pen[0], pen[1], 1, 7, 0);
    GETTEXTSIZEBYNAME(kNameStyle.data(), static_cast<int>(kNameStyle.size()), width, height,
                      CPAPERPARA.planScale);
}

// The numbers or sizes of the beams: each beam's text (none when empty) at the middle of its
// line, along it, with the label pen and size; the caller's pen given back.
template <class TextOf> void LabelBeams(TextOf textOf, int vAlign) {
    if (!SketchDrawn())
        return;
    const plan::axes::SavedPen pen;
    float width = 0.0F, height = 0.0F;
    LabelPen(width, height);
    // Each label keeps a quarter of its height clear of its line, as a dimension's text does,
    // so that the line passes by it, not through it. Ring beams of one wall at two levels share
    // a line of the sketch: the later one's label stands a row further from the line (above it
    // for the numbers, below for the sizes).
    std::map<std::array<long, 4>, int> onLine;
    for (const SketchBeam& b : SketchBeams()) {
        const std::string text = textOf(b);
        if (text.empty())
            continue;
        float angle = 0.0F;
        cfgLineAngle(angle, b.x1, b.y1, b.x2, b.y2);
        // Read from below or from the right: a label along a beam drawn the other way turns a
        // half turn and keeps to its side of the line.
        int align = vAlign;
        angle = std::fmod(std::fmod(angle, 360.0F) + 360.0F, 360.0F);
        if (angle > 90.0F && angle <= 270.0F) {
            angle -= 180.0F;
            align = vAlign == 1 ? 3 : 1;
        }
        std::array<long, 4> key{std::lround(b.x1), std::lround(b.y1), std::lround(b.x2),
                                std::lround(b.y2)};
        if (std::pair(key[2], key[3]) < std::pair(key[0], key[1]))
            key = {key[2], key[3], key[0], key[1]};
        const float row = (kLineGap + kRowPitch * static_cast<float>(onLine[key]++)) * height *
                          (align == 1 ? 1.0F : -1.0F);
        const float a = angle * host::kDegree;
        const int n = static_cast<int>(text.size());
        cfgDrawText(n, text.data(), n, (b.x1 + b.x2) / 2.0F - row * std::sin(a),
                    (b.y1 + b.y2) / 2.0F + row * std::cos(a), width, height, 2, align, angle);
    }
    pen.Restore();
}

// Shows a menu of the items (9 characters each) until one is chosen: its number, or 1 when the
// user leaves.
int Choose(const std::vector<std::string>& items) {
    std::string table;
    for (const std::string& item : items) {
        std::string field = item;
        field.resize(kItemChars, ' ');
        table += field;
    }
    const int n = static_cast<int>(items.size());
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        int chosen = 0, status = kMenuStatus;
        cfgChooseFromMenu(n, table.data(), static_cast<int>(table.size()), chosen, status);
        if (status == kLeave)
            return 1;
        if (status >= 2 && status <= 5)
            continue;
        return chosen;
    }
    return 1;
}

// A switch of the sub-menu: 0 becomes 1, anything else 0.
void Toggle(std::int16_t& word) {
    word = static_cast<std::int16_t>(word == 0 ? 1 : 0);
}

// An item with the check mark in its ninth character when the switch is on.
std::string Checked(std::string_view item, std::int16_t word) {
    std::string s(item);
    s.resize(kItemChars, ' ');
    if (word == 1)
        s[kItemChars - 1] = kCheckMark;
    return s;
}

// The toolbars as they were, given back when the menu ends.
class ToolbarKeeper {
public:
    ToolbarKeeper() {
        cfgShowToolbars(saved_);
        cfgShowToolbars(0);
    }
    ~ToolbarKeeper() { cfgShowToolbars(saved_); }
    ToolbarKeeper(const ToolbarKeeper&) = delete;
    ToolbarKeeper& operator=(const ToolbarKeeper&) = delete;

private:
    int saved_ = kQuery;
};

} // namespace

bool plan::SetSketchTitlePoint() {
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left;
    const int count = RingBeamCount();
    bool any = false;
    for (int i = 1; i <= count; ++i) {
        int record[5] = {};
        GETENTITYDATA(kRingKind, i, record);
        float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        if (!NodeXY(record[1], x1, y1) || !NodeXY(record[2], x2, y2))
            continue;
        left = std::min({left, x1, x2});
        right = std::max({right, x1, x2});
        bottom = std::min({bottom, y1, y2});
        any = true;
    }
    if (!any)
        return false;
    CPROJECT.sketchTitleX = (left + right) / 2.0F;
    CPROJECT.sketchTitleY = bottom;
    return true;
}

void DRWQLJT() {
    const ToolbarKeeper toolbars;
    if (RingBeamCount() <= 0)
        return;
    CPROJECT.sketchLayerWord = host::LayerIsOn(kSketchLayer) ? 1 : 0;
    if (CPROJECT.sketchLayerWord != 1) {
        host::ShowPrompt("该图层已经关闭, 不能画圈梁布置图 .\\");
        return;
    }
    plan::SetSketchTitlePoint();
    CPROJECT.sketchScale = kMenuScale;
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        const bool on = CPROJECT.sketchShown == 1;
        const std::vector<std::string> items =
            on ? std::vector<std::string>{"<前菜单> ", "布置图√ ", "绘图内容 ", "绘图比例 ",
                                          "图面布置 "}
               : std::vector<std::string>{"<前菜单> ", "布置图   "};
        switch (Choose(items)) {
        case 1:
            return;
        case 2:
            CPROJECT.sketchShown = static_cast<std::int16_t>(on ? 0 : 1);
            break;
        case 3:
            INPUT_DRAWING_SELECT();
            break;
        case 4:
            INPUT_DRAWING_BL();
            break;
        case 5:
            MOVE_DRAWING();
            break;
        default:
            break;
        }
        cfgRedraw();
    }
}

void INPUT_DRAWING_SELECT() {
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        const std::vector<std::string> items = {"<前菜单> ",
                                                Checked("地梁类号 ", CPROJECT.sketchNumbers),
                                                Checked("地梁尺寸 ", CPROJECT.sketchSizes)};
        switch (Choose(items)) {
        case 2:
            Toggle(CPROJECT.sketchNumbers);
            break;
        case 3:
            Toggle(CPROJECT.sketchSizes);
            break;
        default:
            return;
        }
    }
}

void INPUT_DRAWING_BL() {
    const std::vector<std::string> items = {"<前菜单> ", "绘图比例 ", "字符大小 "};
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        const int item = Choose(items);
        if (item == 2) {
            std::string prompt =
                rt::StrCat("请输入绘图比例(1:?)", "(",
                           plan::IntegerField(rt::Int(CPROJECT.sketchScale), 4), "):\\");
            prompt.resize(80, ' ');
            float value[1] = {CPROJECT.sketchScale};
            int status = kAnswered;
            cfgAskValues(prompt.data(), static_cast<int>(prompt.size()), 1, value, status);
            if (status == kAnswered)
                CPROJECT.sketchScale = value[0];
        } else if (item == 3) {
            const std::string prompt =
                rt::StrCat("请输入字符大小(mm)", " ", "(",
                           plan::IntegerField(rt::Int(CPROJECT.sketchCharSize1), 3), ",",
                           plan::IntegerField(rt::Int(CPROJECT.sketchCharSize2), 3), "):\\");
            float values[2] = {CPROJECT.sketchCharSize1, CPROJECT.sketchCharSize2};
            int status = kAnswered;
            cfgAskValues(prompt.data(), static_cast<int>(prompt.size()), 2, values, status);
            if (status == kAnswered) {
                CPROJECT.sketchCharSize1 = values[0];
                CPROJECT.sketchCharSize2 = values[1];
            }
        } else {
            break;
        }
    }
    if (CPROJECT.sketchScale < kMinScale)
        CPROJECT.sketchScale = kMinScale;
    const auto valid = [](float v) { return v >= kMinCharSize && v <= kMaxCharSize; };
    if (!valid(CPROJECT.sketchCharSize1))
        CPROJECT.sketchCharSize1 = kCharSize1;
    if (!valid(CPROJECT.sketchCharSize2))
        CPROJECT.sketchCharSize2 = kCharSize2;
}

void MOVE_DRAWING() {
    cfgRestoreView();
    cfgSetXorMode(1);
    CPROJECT.sketchMoving = -1;
    const float f = SketchFactor();
    const float tx = CPROJECT.sketchTitleX * f, ty = CPROJECT.sketchTitleY * f;
    // Esc gives the sketch back the place it had: the drag starts it at the drawing's origin.
    const float heldX = CPROJECT.sketchOriginX, heldY = CPROJECT.sketchOriginY;
    CPROJECT.sketchOriginX = -tx;
    CPROJECT.sketchOriginY = -ty;
    int status = 2;
    for (int moves = 0; moves < host::kMaxAnswers; ++moves) {
        DRW_QLZQ7();
        cfgSetPickFilter(0, 0.0F);
        float x = 0.0F, y = 0.0F;
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        if (cfgIsCancelled() != 0) {
            CPROJECT.sketchOriginX = heldX;
            CPROJECT.sketchOriginY = heldY;
            break;
        }
        DRW_QLZQ7();
        if (status == 0)
            break;
        status = 2;
        CPROJECT.sketchOriginX = x - tx;
        CPROJECT.sketchOriginY = y - ty;
    }
    cfgSetXorMode(0);
    CPROJECT.sketchMoving = 0;
}

void DRW_QLZQ7() {
    const float f = SketchFactor();
    if (!SketchDrawn() || f <= 0.0F)
        return;
    const plan::axes::SavedPen pen;
    UseLayer(kSketchLayer);
    // Ring beams in one wall (at two heights) are one line of the sketch; each keeps its label.
    const std::vector<SketchBeam> beams = SketchBeams();
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const SketchBeam& b = beams[k];
        const auto same = [&b](const SketchBeam& o) {
            return (o.x1 == b.x1 && o.y1 == b.y1 && o.x2 == b.x2 && o.y2 == b.y2) ||
                   (o.x1 == b.x2 && o.y1 == b.y2 && o.x2 == b.x1 && o.y2 == b.y1);
        };
        if (std::none_of(beams.begin(), beams.begin() + static_cast<std::ptrdiff_t>(k), same))
            cfgDrawLine(b.x1, b.y1, b.x2, b.y2);
    }
    const float p = CPAPERPARA.planScale;
    const float size1 = CPROJECT.sketchCharSize1, size2 = CPROJECT.sketchCharSize2;
    const float tx = CPROJECT.sketchTitleX * f + CPROJECT.sketchOriginX;
    const float ty = CPROJECT.sketchTitleY * f + CPROJECT.sketchOriginY - kTitleDrop * p;
    UseLayer(kTitleLayer);
    const int titleLength = static_cast<int>(kTitle.size());
    cfgDrawChineseText(titleLength, kTitle.data(), titleLength, tx, ty, size1 * p, size2 * p, 2, 1,
                       0.0F);
    cfgDrawLine(tx - 4.0F * p * size1, ty, tx + 4.0F * p * size1, ty);
    const std::string scale =
        rt::StrCat("1:", plan::IntegerField(rt::Int(CPROJECT.sketchScale), 3));
    UseLayer(kScaleLayer);
    const int n = static_cast<int>(scale.size());
    cfgDrawText(n, scale.data(), n, tx + 7.0F * p * size1, ty, 0.7F * size1 * p, 0.7F * size2 * p,
                2, 1, 0.0F);
    pen.Restore();
}

void DRW_QLNUMBER() {
    LabelBeams(
        [](const SketchBeam& b) {
            const int w = b.section >= 0 && b.section < 10 ? 1 : 2;
            return rt::StrCat("QL", plan::IntegerField(b.section, w));
        },
        1);
}

void DRW_QLWH() {
    LabelBeams(
        [](const SketchBeam& b) {
            if (b.section <= 0)
                return std::string();
            int w = 0, h = 0, bar1 = 0, bar2 = 0;
            float elevation = 0.0F;
            GETQBEAMDATA(b.section, w, h, bar1, bar2, elevation);
            return rt::StrCat(plan::IntegerField(w, 3), "x", plan::IntegerField(h, 3));
        },
        3);
}

void plan::RedrawRingSketch() {
    CPROJECT.sketchLayerWord = host::LayerIsOn(kSketchLayer) ? 1 : 0;
    if (CPROJECT.sketchShown != 1 || CPROJECT.sketchLayerWord != 1)
        return;
    if (CPROJECT.sketchAsEntities == 0)
        cfgSetEntityRecording(0);
    DRW_QLZQ7();
    if (CPROJECT.sketchNumbers == 1)
        DRW_QLNUMBER();
    if (CPROJECT.sketchSizes == 1)
        DRW_QLWH();
    cfgSetEntityRecording(1);
}
