// The frame command "014": a drawing frame of a chosen paper placed by the user on the plan at the
// plan's scale (refused on another drawing), or the legend drawing.
#include "plan/entries.h"

#include "detail/sheet/frame.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "plan/frames/paper.h"
#include "rt/strcat.h"

#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kFrameLayer = "基础图框";
// Binding margin of the frame, paper millimetres.
constexpr float kBindingMargin = 25.0F;
// Status of a number request that entered the numbers.
constexpr int kEntered = 0;
constexpr int kDeclined = 1;
// Statuses of the rubber-band outline.
constexpr int kPlaced = 0;
constexpr int kTab = 2;

// The frame's size in paper millimetres.
struct Frame {
    float width = 0.0F;
    float height = 0.0F;
    float margin = 0.0F;
};

// A plan scale the frame can be sized by; anything else is refused with a message.
bool UsableScale(float scale) {
    if (scale > 0.0F && std::isfinite(scale))
        return true;
    host::ShowMessage(rt::StrCat("绘图比例 1:", scale, " 无效, 不能绘制图框"));
    return false;
}

// What the paper request gave: a new paper, the old one kept, or a request to be asked again.
enum class Answer : std::uint8_t { CHANGED, KEPT, AGAIN };

// The paper record's paper number and the sheet's factors take the answer, and the frame the
// paper's size. A paper number whose integer part is not 0-5 changes nothing: the record would
// name a paper no table holds.
Answer AskPaper(Frame& frame) {
    model::SheetSize& sheet = CPROJECT.sheet;
    // Numbers not typed keep the current paper.
    std::array<float, 3> values = {CPAPERPARA.paperNumber, sheet.widthFactor, sheet.heightFactor};
    const std::string_view prompt = "请输入修改后的图纸规格（图号,加宽比例,加长比例） \\";
    int status = kDeclined;
    cfgAskReals(prompt.data(), static_cast<int>(prompt.size()), 3, values.data(), status);
    if (cfgIsCancelled() != 0 || status == kDeclined)
        return Answer::KEPT;
    if (status != kEntered)
        return Answer::AGAIN;
    const float paper = values[0];
    if (!(paper >= 0.0F && paper < 6.0F)) {
        host::ShowMessage(rt::StrCat("图纸号 ", paper, " 不在 0 到 5 之间, 图纸规格不变"));
        return Answer::KEPT;
    }
    CPAPERPARA.paperNumber = paper;
    sheet.widthFactor = values[1];
    sheet.heightFactor = values[2];
    PAPSIZ_LM(static_cast<int>(paper), frame.width, frame.height, frame.margin, sheet.widthFactor,
              sheet.heightFactor);
    return Answer::CHANGED;
}

// Lets the user place the frame, drawn at the plan scale, with its lower-left corner on the
// point; TAB changes the paper. True when it was placed.
bool PlaceFrame(Frame& frame, float scale, float& x, float& y) {
    int answers = 0;
    while (answers++ < host::kMaxAnswers) {
        host::ShowPrompt("请移动光标确定图框位置 ([TAB]改图纸号,[Esc]不标) \\");
        cfgSetLayer(104);
        host::UseLayer(kFrameLayer);
        int status = 0;
        JHJUXG(x, y, frame.width * scale, frame.height * scale, 0.0F, 3, 1, status);
        if (cfgIsCancelled() != 0)
            return false;
        if (status != kTab)
            return status == kPlaced;
        Answer answer = Answer::AGAIN;
        while (answer == Answer::AGAIN && answers++ < host::kMaxAnswers)
            answer = AskPaper(frame);
    }
    host::ShowPrompt("输入次数过多, 放弃绘制图框");
    return false;
}

// The frame at (x, y): its paper millimetres scaled to the plan through a coordinate system whose
// origin is the point, so that the title blocks are scaled with the lines.
void DrawFrame(const Frame& frame, float scale, float x, float y) {
    host::UseLayer(kFrameLayer);
    std::array<int, 5> pen{};
    GETLAYERBYNAME(kFrameLayer.data(), static_cast<int>(kFrameLayer.size()), pen.data());
    const std::array<float, 9> ucs = {x, y, 0.0F, scale, scale, scale, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(ucs.data());
    const float origin = 0.0F;
    const int landscape = 0, withBlocks = 1;
    DrawPaperFrameOnLayer(pen[0], origin, origin, frame.width, frame.height, frame.margin,
                          kBindingMargin, landscape, withBlocks);
    cfgApplyUcs();
}

// The frame is sized by the plan's scale: on another drawing (a detail sheet drawn in paper
// millimetres, the crack widths) it would stand at a scale that is not that drawing's. False,
// with a message, when a drawing other than the open plan is current.
bool OnThePlan() {
    static constexpr std::string_view kPlan = "Fbpf.T";
    int plan = 0, current = 0;
    CHECKTFILENAME(kPlan.data(), static_cast<int>(kPlan.size()), static_cast<int>(kPlan.size()),
                   plan);
    NEF_GETNWAYS(current);
    if (plan == 0 || current == plan)
        return true;
    host::ShowMessage("图框按平面图比例绘制, 当前图不是基础平面图 Fbpf.T, 不能绘制图框");
    return false;
}

} // namespace

void DRAW_FRAME() {
    int choice = 1;
    const std::string_view title = "选择图框或图例", frameChoice = "绘制图框",
                           legendChoice = "绘制图例";
    cfgAskThreeTexts(title.data(), static_cast<int>(title.size()), frameChoice.data(),
                     static_cast<int>(frameChoice.size()), legendChoice.data(),
                     static_cast<int>(legendChoice.size()), choice);
    // The A1 frame; its lengthening step is the sheet's whatever the choice.
    Frame frame;
    float heightFactor = 0.0F;
    PAPSIZ(1.0F, frame.width, frame.height, frame.margin, CPROJECT.sheet.lengtheningStep,
           heightFactor);
    if (choice == 2) {
        BZT();
        UPDATALAYERCOMBOX();
        return;
    }
    if (choice != 1)
        return;
    const float scale = CPAPERPARA.planScale;
    if (!UsableScale(scale) || !OnThePlan())
        return;
    cfgClearPrompt();
    host::ShowPrompt("本图名称:\\");
    cfgZoomExtents();
    cfgCmdZoomOut2x();
    float x = 0.0F, y = 0.0F;
    const bool placed = PlaceFrame(frame, scale, x, y);
    // An outline left by Esc is no part of the drawing.
    cfgClearTempGraphics();
    if (placed)
        DrawFrame(frame, scale, x, y);
    UPDATALAYERCOMBOX();
}
