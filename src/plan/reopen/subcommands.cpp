// The sub-commands of the plan drawing (ZQ7: titles, base-elevation note, the first step of
// leaving), leaving a side drawing for the main one, and the small plan helpers around them.
#include "plan/reopen/subcommands.h"
#include "plan/entries.h"
#include "plan/reopen/entitywalk.h"
#include "plan/reopen/leavemark.h"

#include "annotation/build/preparation.h"
#include "annotation/entries.h"
#include "annotation/store/storeentries.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/entries.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// The name of the main (plan) drawing's file, as the foundation main module keeps it.
std::string MainDrawingName() {
    char name[kNameField];
    std::memset(name, ' ', sizeof name);
    int first = 0, second = 0, number = 0;
    GETTFILEINFO(name, kNameField, first, second, number);
    std::string_view n(name, strnlen(name, sizeof name));
    while (!n.empty() && n.back() == ' ')
        n.remove_suffix(1);
    return std::string(n);
}

// True when the current drawing holds nothing that a save did not write: the host clears the
// modified flag only when the file was written.
bool CurrentSaved() {
    int modified = 0;
    cfgIsDrawingModified(modified);
    return modified == 0;
}

// The files of the leave, as the mark names them.
constexpr char kBeamLayoutFile[] = "FBEAM_DAT.DATA";
constexpr char kStoreFile[] = ".//fbeam.gj";

// The current drawing's file when it is a modified side drawing (one the leave saves): the detail
// sheet by its file, another by what it is; empty when the plan is current or nothing changed.
std::string ModifiedSideDrawing() {
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    if (current <= 0 || current == MainDrawing() || CurrentSaved())
        return {};
    const std::string& sheet = detail::SheetFileName();
    int open = 0;
    if (!sheet.empty())
        CHECKTFILENAME(sheet.data(), static_cast<int>(sheet.size()), static_cast<int>(sheet.size()),
                       open);
    return open == current ? sheet : std::string("当前的副图(裂缝图或钢筋修改图)");
}

// Saves a modified side drawing and closes it, and makes the plan current; false when the side
// drawing could not be saved.
bool BackToMainDrawing() {
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    const int main = MainDrawing();
    bool saved = true;
    if (current > 0 && current != main) {
        // Closing drops what is not saved: a modified side drawing is saved first.
        if (!CurrentSaved()) {
            cfgSaveDrawing();
            saved = CurrentSaved();
        }
        cfgCloseDrawing(current);
    }
    cfgSetCurrentDrawing(main);
    cfgZoomExtents();
    return saved;
}

// The annotation runs made before the last leave or start-up: those the files on disk hold.
int g_annotationsLeft = 0;

// The first step of leaving: the stored bars drawn, the plan saved, the beam layout handed on.
// A full disk may refuse one file and not the others: then one message says which files were
// saved and which kept their old contents, since they no longer agree with one another.
void Leave() {
    std::vector<std::string> saved, kept;
    const auto note = [&](bool ok, const std::string& what) {
        (ok ? saved : kept).push_back(what);
    };
    const bool overCapacity = design::ResultsOverCapacity();
    // The files the leave replaces, marked before the first of them: a run stopped half-way
    // leaves the mark, and the next start-up says which files are of which run.
    const std::string side = ModifiedSideDrawing();
    std::vector<std::string> files;
    if (!overCapacity)
        files.push_back(MainDrawingName());
    files.push_back(kBeamLayoutFile);
    if (CDIMVARS.IBZDONE != 0)
        files.push_back(kStoreFile);
    // The files are of one run when the leave follows an annotation made since the last one.
    const int annotations = annotation::AnnotationRuns();
    plan::LeaveMark mark(side, files, annotations > g_annotationsLeft);
    g_annotationsLeft = annotations;
    // A side drawing (crack widths, bar editing, a detail sheet) is saved and closed first, so
    // that what follows works on the plan and the plan is what is saved.
    if (!side.empty())
        mark.Replacing(side);
    if (!BackToMainDrawing())
        kept.push_back("当前的副图(详图或裂缝图)");
    else if (!side.empty())
        mark.Replaced(side);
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
    // Results over the records' capacity refused the whole model: its plan is not saved over
    // the user's (the refusal has been told once; the leave says nothing more of it).
    if (!overCapacity) {
        mark.Replacing(MainDrawingName());
        cfgSaveDrawing();
        note(CurrentSaved(), rt::StrCat("平法施工图 ", MainDrawingName()));
        if (CurrentSaved())
            mark.Replaced(MainDrawingName());
    }
    CPROJECT.sketchShown = 0;
    mark.Replacing(kBeamLayoutFile);
    WRITEFBEAMDATAS();
    using annotation::SaveOutcome;
    const SaveOutcome layout = annotation::LastBeamLayoutSave();
    if (layout == SaveOutcome::SAVED || layout == SaveOutcome::FAILED)
        note(layout == SaveOutcome::SAVED, "连续梁布置文件 FBEAM_DAT.DATA");
    if (layout == SaveOutcome::SAVED || layout == SaveOutcome::NONE)
        mark.Replaced(kBeamLayoutFile); // written, or deleted with the model's last beam
    else if (layout == SaveOutcome::KEPT)
        mark.Kept(kBeamLayoutFile);
    // The store's own save at unload comes after a later start-up (message 1282) has loaded the
    // file over it; the edits of this session go to the file now.
    if (CDIMVARS.IBZDONE != 0) {
        mark.Replacing(kStoreFile);
        STORESAVE();
        if (const SaveOutcome store = annotation::LastStoreSave();
            store == SaveOutcome::SAVED || store == SaveOutcome::FAILED)
            note(store == SaveOutcome::SAVED, "标注文件 .//fbeam.gj");
        if (annotation::LastStoreSave() == SaveOutcome::SAVED)
            mark.Replaced(kStoreFile);
        else if (annotation::LastStoreSave() == SaveOutcome::KEPT)
            mark.Kept(kStoreFile);
    }
    mark.Done();
    if (kept.empty())
        return;
    // A line each (the message line holds 80 bytes), the files kept first.
    for (const std::string& name : kept)
        host::ShowMessage(rt::StrCat("退出时 ", name, " 没有保存(原文件保留)"));
    for (const std::string& name : saved)
        host::ShowMessage(rt::StrCat("退出时 ", name, " 已保存"));
    host::ShowMessage("以上文件可能不一致, 请排除不能保存的原因后用DRAWFBGJBZ重新标注钢筋再退出");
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

void plan::NoteStartUp() {
    g_annotationsLeft = annotation::AnnotationRuns();
}

void plan::NoteStoreWithoutLeave() {
    if (annotation::AnnotationRuns() > g_annotationsLeft &&
        annotation::LastStoreSave() == annotation::SaveOutcome::SAVED)
        plan::OweWholeLeave({MainDrawingName(), kBeamLayoutFile, kStoreFile});
}

void CLSNFLOPENMAINFL() {
    BackToMainDrawing();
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
