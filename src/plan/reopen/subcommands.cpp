// The sub-commands of the plan drawing (ZQ7: titles, base-elevation note, the first step of
// leaving), leaving a side drawing for the main one, and the small plan helpers around them.
#include "plan/reopen/subcommands.h"
#include "plan/entries.h"
#include "plan/reopen/entitywalk.h"

#include "annotation/entries.h"
#include "annotation/store/storeentries.h"
#include "design/results/records.h"
#include "detail/entries.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "rt/path.h"

#include "zqmain/records.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int kQuery = 9999;
constexpr int kNameField = 80;

// The number of the main (plan) drawing, as the foundation main module keeps it.
int MainDrawing() {
    char name[kNameField];
    std::memset(name, ' ', sizeof name);
    int first = 0, second = 0, number = 0;
    GETTFILEINFO(name, kNameField, first, second, number);
    return number;
}

// The first step of leaving: the stored bars drawn, the plan saved, the beam layout handed on.
void Leave() {
    // A side drawing (crack widths, bar editing, a detail sheet) is saved and closed first, so
    // that what follows works on the plan and the plan is what is saved.
    CLSNFLOPENMAINFL();
    CPROJECT.sketchAsEntities = 1;
    DRAWGJ(1);
    cfgSetEntityRecording(1);
    host::UseLayer("地圈梁简图");
    cfgApplyUcs();
    host::UseLayer("基础钢筋线");
    // The plan's rebar table is drawn only on a request that nothing in the module makes.
    const int request = 0, rows = 0;
    const float corner = 0.0F;
    DRW_STEELTABLE(request, rows, rows, corner, corner);
    cfgSaveDrawing();
    CPROJECT.sketchShown = 0;
    WRITEFBEAMDATAS();
    // The store's own save at unload comes after a later start-up (message 1282) has loaded the
    // file over it; the edits of this session go to the file now.
    if (CDIMVARS.IBZDONE != 0)
        STORESAVE();
}

} // namespace

void ZQ7(const int& subCommand) {
    switch (subCommand) {
    case 3:
        XJZBG(CPAPERPARA.planScale, CPAPERPARA.detailScale);
        break;
    case 4: {
        const int kind = 0;
        XTUMIG(CPAPERPARA.planScale, CPAPERPARA.detailScale, kind);
        UPDATALAYERCOMBOX();
        break;
    }
    case 6:
        host::UseLayer("基础写字符");
        break;
    case 8:
        EDITFBEAMGJ();
        break;
    case 16:
        Leave();
        break;
    default:
        break;
    }
}

void CLSNFLOPENMAINFL() {
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    const int main = MainDrawing();
    if (current > 0 && current != main) {
        // Closing drops what is not saved: a modified side drawing is saved first.
        int modified = 0;
        cfgIsDrawingModified(modified);
        if (modified != 0)
            cfgSaveDrawing();
        cfgCloseDrawing(current);
    }
    cfgSetCurrentDrawing(main);
    cfgZoomExtents();
}

void DEL_OLDSITE_REINFIGURE(int& type, const int& low, const int& high, const int& code) {
    CDRAWSIZE.currentEntity[0] = 0;
    int drawing = kQuery;
    cfgSetCurrentDrawing(drawing);
    plan::NextWalkedEntity(drawing, type);
    while (type != 0) {
        const int layer = CDRAWSIZE.currentEntity[0];
        if (layer >= low && layer <= high && CDRAWSIZE.currentEntity[4] == code && type < kQuery)
            cfgDeleteEntity(type);
        plan::NextWalkedEntity(drawing, type);
    }
    cfgEndEdit();
}

int ICHECKFILEX() {
    return rt::FileExists("FBPF.T") ? 1 : 0;
}

void QIUI1(const int& node, int& used) {
    used = 1;
    const int columns = std::clamp<int>(CPROJECT.columnCount, 0, model::kMaxColumns);
    for (int c = 0; c < columns; ++c) {
        if (CPROJECT.columns[c][0] == node)
            return;
    }
    // Walls (kind 2), then foundation beams (kind 3): record words 2 and 3 are the end nodes.
    const int walls = std::max<int>(CPROJECT.wallCount, 0);
    const int beams = std::max<int>(CIFBEAM.count, 0);
    for (const auto& [kind, count] : {std::pair{2, walls}, std::pair{3, beams}}) {
        for (int i = 1; i <= count; ++i) {
            int record[5] = {};
            GETENTITYDATA(kind, i, record);
            if (record[1] == node || record[2] == node)
                return;
        }
    }
    used = 0;
}

void INPUTTJDATA() {}

void DRW_STEELTABLE(const int& flag, const int& frameRows, const int& barRows, const float& x,
                    const float& y) {
    using design::At;
    if (flag != 1)
        return;
    if (CFBCTRL.LZT_ == 1 && CFBCTRL.BZPJMS_ == 2) {
        const int rows = std::clamp(CSLABGJ.NUG1_, 0, design::kMaxBarRows);
        for (int i = 1; i <= rows; ++i)
            At(CFBSECGJ.JGJ, i, 7) = 0;
    }
    BGJB(frameRows, barRows, x, y);
}

void GETEFNBE_M2(int& elements, int& modelKind, int& slabs, int& word) {
    elements = CFBCTRL.NB_;
    modelKind = CFBCTRL.M2_;
    slabs = CSLABGJ.NSLAB_;
    word = CFBCTRL.IDIMWORD;
}
