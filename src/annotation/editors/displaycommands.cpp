// The display commands of the plan annotations: switching the layers of horizontal or vertical
// beams off and on ("HOR_BZ_KG", "VER_BZ_KG"), moving annotations ("MOVE_GJBZ") and a new text
// size with every annotation laid out afresh ("CHANGEZFDX").
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"

#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "rt/strcat.h"
#include "settings/entries.h"
#include "ui/driver.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The largest annotation text, in millimetres on the paper.
constexpr float kMostPaperText = 20.0F;
constexpr char kHorizontalCollective[] = "基础梁水平集中标注";
constexpr char kVerticalCollective[] = "基础梁垂直集中标注";
constexpr char kHorizontalInSitu[] = "基础梁水平原位标注";
constexpr char kVerticalInSitu[] = "基础梁垂直原位标注";

int LayerOf(const char* name) {
    int pen[5] = {};
    GETLAYERBYNAME(name, static_cast<int>(std::strlen(name)), pen);
    return pen[0];
}

// Switches the collective and in-situ layers of one orientation off when the flag says they are
// shown, else on, and turns the flag.
void SwitchLayers(const char* collective, const char* inSitu, float& shown) {
    const int state = shown == 1.0F ? 0 : 1;
    for (const char* name : {collective, inSitu})
        cfgSetLayerState(1, LayerOf(name), state);
    shown = static_cast<float>(state);
}

void ChangeTextSize() {
    // The dialog shows the size the annotations are drawn at.
    annotation::SettleTextSize();
    float width = CBZEDIT.TextWidth, height = CBZEDIT.TextHeight;
    int ok = 0;
    RUNCHARSIZEDLG(width, height, ok);
    if (ok == 0)
        return;
    if (!annotation::IsTextSize(width, height)) {
        ui::MessageBox("字符宽度和高度必须大于0", ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return;
    }
    // Every annotation is laid out afresh at the new size: one far beyond any paper would
    // bury the plan and lose every place the user gave an annotation.
    const float scale = CPAPERPARA.planScale;
    const float most = kMostPaperText *
                       (std::isfinite(scale) && scale >= 1.0F ? std::min(scale, 1000.0F) : 100.0F);
    if (width > most || height > most) {
        ui::MessageBox(rt::StrCat("字符宽度和高度必须大于0, 且不大于", most, "(图纸上",
                                  kMostPaperText, "毫米)"),
                       ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return;
    }
    CBZEDIT.TextWidth = width;
    CBZEDIT.TextHeight = height;
    for (const char* name :
         {kHorizontalCollective, kVerticalCollective, kHorizontalInSitu, kVerticalInSitu}) {
        const int layer = LayerOf(name);
        cfgSetLayerVisible(layer, 1);
        cfgEraseLayer(layer);
    }
    // The layers are on again, whichever of them were switched off.
    CDIMVARS.HORBZVIS = 1.0F;
    CDIMVARS.VERBZVIS = 1.0F;
    cfgRedraw();
    LABELBEAMTEXT(0);
}

} // namespace

void XGBZ(const int& mode) {
    switch (mode) {
    case 2:
        SwitchLayers(kHorizontalCollective, kHorizontalInSitu, CDIMVARS.HORBZVIS);
        break;
    case 3:
        SwitchLayers(kVerticalCollective, kVerticalInSitu, CDIMVARS.VERBZVIS);
        break;
    case 4:
        SNP_KRFL_NEF();
        cfgRegenerate();
        cfgRedraw();
        break;
    case 5:
        ChangeTextSize();
        break;
    default:
        break;
    }
}
