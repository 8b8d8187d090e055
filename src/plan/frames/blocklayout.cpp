// The plan's drawing block on a sheet: its size from the plan, the paper fitted to it, the layout
// sketch "bzbm.t" and moving the block on the sketch.
#include "plan/frames/blocklayout.h"

#include "detail/sheet/frame.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "settings/fcallc.h"

#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int kPapers = 5; // A0 .. A4 from the host's paper table; row 5 the custom paper
constexpr float kBlockBorder = 2000.0F; // 1000 on each side of the plan
constexpr int kMaxLengthenings = 3;
constexpr float kLeastYMargin = 40.0F;
constexpr std::string_view kSketchFile = "bzbm.t";
constexpr int kSketchDrawing = 88;
constexpr int kDrawingMode = 80800;
constexpr int kFrameLayer = 7;
constexpr int kBlockLayer = 107;
constexpr int kEraseLayer = 0;
constexpr int kWallKind = model::KindNumber(model::ComponentKind::WALL);

// Extents of the counted nodes.
struct Extents {
    float minX = 1e20F;
    float minY = 1e20F;
    float maxX = -1e20F;
    float maxY = -1e20F;
    bool IsEmpty() const { return minX > maxX; }
    void Add(const float (*xy)[2], int node) {
        // Only plan nodes count: a stale node number in a member record is no position.
        if (node < 1 || node > CXY_PM_FDT.nodeCount || node > zqmain::kMaxPlanNodes)
            return;
        const float* p = xy[node - 1];
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
    }
};

// Extra width (or height) of the name band of a switch: `both` for 1 and 3, `second` for 2 and
// more (3 adds both).
float NameBand(int sw, float band, float scale, float first, float second) {
    float extra = 0.0F;
    if (sw == 1 || sw == 3)
        extra += band + first * scale;
    if (sw >= 2)
        extra += band + second * scale;
    return extra;
}

// A block's rectangle on the host layer; on the block layer its entity also goes on that layer
// by name, not on the pen's earlier layer. The erase layer takes an earlier rectangle off.
void DrawRect(const float* r, int layer) {
    cfgSetLayer(layer);
    if (layer != kEraseLayer)
        cfgSetPen(layer, 1, 1, 7, 0);
    cfgDrawRect(r[0], r[1], r[2], r[3], 2);
}

} // namespace

void GETXZYX(float& frameWidth, float& frameHeight, float& margin, float& bindingMargin,
             int& turned, float& lengtheningStep) {
    const model::SheetSize& s = CPROJECT.sheet;
    frameWidth = s.paperWidth - s.margin - s.bindingMargin;
    frameHeight = s.paperHeight - 2.0F * s.margin;
    margin = s.margin;
    bindingMargin = s.bindingMargin;
    turned = s.turned;
    lengtheningStep = s.lengtheningStep;
}

void CHANGENOPAPER(float& frameWidth, float& frameHeight, float& margin, float& bindingMargin,
                   int& turned, float& lengtheningStep) {
    float table[6][4] = {};
    for (int p = 0; p < kPapers; ++p) {
        float w = 0.0F, h = 0.0F, g = 0.0F, m = 0.0F;
        // Each paper's own step stays here: the sheet keeps the step of its own paper.
        float step = 0.0F;
        cfgGetPaperSize(p, 0.0F, 0.0F, w, h, g, m, step);
        table[p][0] = w + g + m;
        table[p][1] = h + 2.0F * m;
        table[p][2] = g;
        table[p][3] = m;
    }
    model::SheetSize& s = CPROJECT.sheet;
    int status = 0;
    INPUTPAPERSIZE(s.paperNumber, table, s.widthFactor, s.heightFactor, s.lengtheningStep, s.turned,
                   s.paperHeight, s.paperWidth, s.margin, s.bindingMargin, status);
    GETXZYX(frameWidth, frameHeight, margin, bindingMargin, turned, lengtheningStep);
}

void BLOSIZ(const std::int16_t (*members)[5], const int& memberCount, const int& wallCount,
            const float (*xy)[2], const int& heightSwitch, const int& widthSwitch,
            const float& nameBand, const float& scale, float& frameWidth, const float& frameHeight,
            const float& lengtheningStep, float& blockWidth, float& blockHeight, float& xMargin,
            float& yMargin, float& minX, float& minY) {
    Extents e;
    for (int i = 1; i <= memberCount; ++i) {
        if (members[i][1] > 0)
            e.Add(xy, members[i][0]);
    }
    for (int i = 1; i <= wallCount; ++i) {
        int wall[5] = {};
        GETENTITYDATA(kWallKind, i, wall);
        e.Add(xy, wall[1]);
        e.Add(xy, wall[2]);
    }
    float w = 0.0F, h = 0.0F;
    minX = 0.0F;
    minY = 0.0F;
    if (!e.IsEmpty()) {
        w = e.maxX - e.minX + kBlockBorder + NameBand(widthSwitch, nameBand, scale, 25.0F, 17.0F);
        h = e.maxY - e.minY + kBlockBorder + NameBand(heightSwitch, nameBand, scale, 28.0F, 25.0F);
        minX = e.minX;
        minY = e.minY;
        w /= scale;
        h /= scale;
    }
    for (int n = 0; n < kMaxLengthenings && w > frameWidth && lengtheningStep > 0.1F; ++n)
        frameWidth += lengtheningStep;
    if (w < h)
        w = h;
    xMargin = (frameWidth - w) / 2.0F;
    yMargin = (frameHeight - h) / 2.0F;
    if (yMargin > 0.0F && yMargin < kLeastYMargin)
        yMargin = kLeastYMargin;
    blockWidth = w * scale;
    blockHeight = h * scale;
}

void BZBM_ORIGINALITY(const float& blockWidth, const float& blockHeight, const float& xMargin,
                      const float& yMargin, const float& minX, const float& minY, float* rect,
                      float* rectCopy, const float& originX, const float& originY) {
    float frameWidth = 0.0F, frameHeight = 0.0F, margin = 0.0F, binding = 0.0F, step = 0.0F;
    int turned = 0;
    GETXZYX(frameWidth, frameHeight, margin, binding, turned, step);
    const float paperWidth = frameWidth + 25.0F + margin + 1.0F;
    const float paperHeight = frameHeight + 2.0F * margin + 5.0F;

    // The old sketch goes by its name; an open drawing of it goes with it.
    cfgCloseDrawing(kSketchDrawing);
    if (rt::FileExists(kSketchFile) && rt::DeleteFile(kSketchFile) != rt::IoStatus::OK) {
        host::ShowPrompt(rt::StrCat("旧的", kSketchFile, "不能删除, 未画布置示意图 \\"));
        return;
    }
    cfgOpenDrawing(kSketchDrawing, kSketchFile.data(), static_cast<int>(kSketchFile.size()),
                   static_cast<int>(kSketchFile.size()));
    cfgSetDrawingMode(kDrawingMode);
    cfgSetEntityRecording(1);
    cfgNewDrawing();
    cfgSetDrawingLimits(paperWidth, std::max(0.75F * paperWidth, paperHeight), 1, 1.0F);
    cfgSetSheetParams(25.5F, margin + 1.0F);

    cfgSetLayer(kFrameLayer);
    DRAWPAPERFRAME(0.0F, 0.0F, frameWidth, frameHeight, margin, binding, turned, 1);

    rect[0] = xMargin + originX - minX;
    rect[1] = yMargin + originY - minY;
    rect[2] = rect[0] + blockWidth;
    rect[3] = rect[1] + blockHeight;
    std::copy_n(rect, 4, rectCopy);
    DrawRect(rect, kBlockLayer);
    host::ShowPrompt("图面布置示意图 \\");
}

void EDITBLOKCOORD(float& originX, float& originY, float (*newRects)[4], float (*oldRects)[4]) {
    float baseX = 0.0F, baseY = 0.0F;
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        float x = 0.0F, y = 0.0F;
        int status = 0;
        cfgGetPoint(0, baseX, baseY, x, y, status);
        if (cfgIsCancelled() != 0 || status > 0)
            return;
        baseX = x;
        baseY = y;
        int k = 1;
        int picked = 0;
        cfgPickInBlock(x, y, 1, &newRects[0][0], k, picked);
        if (picked != 0 || k < 1 || k > 2)
            return;
        float* moved = newRects[k - 1];
        float* was = oldRects[k - 1];
        DrawRect(was, kEraseLayer);
        DrawRect(moved, kBlockLayer);
        originX += moved[0] - was[0];
        originY += moved[1] - was[1];
        std::copy_n(moved, 4, was);
    }
    host::ShowMessage(rt::StrCat("布置示意图已点取", host::kMaxAnswers, "次, 退出"));
}
