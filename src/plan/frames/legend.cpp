// The legend drawing of the foundation beams: a fresh "LIANG.t" in the construction-drawing
// folder, sized for the lengthened A2 sheet, with the standard legend "PBEAM" inserted from the
// first standard drawing found.
#include "plan/entries.h"

#include "detail/sheet/sheet.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/frames/paper.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "zqmain/functions.h"

#include <string>
#include <string_view>

namespace {

// The legend file name is composed in a field as wide as the other construction drawings': a
// 40-byte field would leave a work path of 25 bytes at most.
constexpr int kNameField = 256;
constexpr int kFolderField = 256;
constexpr std::string_view kLegendFile = "LIANG.t";
constexpr std::string_view kLegendStandard = "FBEAM1.BZT";
constexpr std::string_view kSuiteStandard = "FBEAM1.T";
constexpr std::string_view kSymbolName = "PBEAM";
constexpr int kSymbol = 991;
constexpr int kInsertMode = 101;
constexpr float kOwnBase = 9999.0F;
constexpr float kSheetPaper = 2.5F;
constexpr float kSheetLeft = 25.5F;
constexpr int kDrawingMode = 80800;

// The legend's file name in the construction-drawing folder, a zero byte after it; length
// counts the name without the zero byte. False when there is no such folder: without a work
// path, or with one too long for the field, a "LIANG.t" elsewhere would be deleted.
bool LegendName(char (&field)[kNameField], int& length) {
    const int n = detail::ConstructionDrawingName(kLegendFile, field, kNameField);
    if (n <= 0)
        return false;
    length = n + static_cast<int>(kLegendFile.size());
    return true;
}

// Makes room for the fresh legend: its folder made when missing, an open drawing of it closed,
// an old file removed. False, reported, when the folder cannot be made or the old file cannot go.
bool ClearLegendFile(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash);
    if (!folder.empty() && !rt::FolderExists(folder) &&
        rt::MakeFolders(folder) != rt::IoStatus::OK) {
        host::ShowPrompt(rt::StrCat("不能建立文件夹", folder, ", 未画图例 \\"));
        return false;
    }
    // A rerun while the last legend is open: the open drawing goes with its file.
    int open = 0;
    CHECKTFILENAME(path.data(), static_cast<int>(path.size()), static_cast<int>(path.size()), open);
    if (open != 0)
        cfgCloseDrawing(open);
    if ((rt::FileExists(path) || rt::FolderExists(path)) &&
        rt::DeleteFile(path) != rt::IoStatus::OK) {
        host::ShowPrompt(rt::StrCat("旧图例", path, "不能删除, 未画图例 \\"));
        return false;
    }
    return true;
}

// The installation folder of a module key, "" when the host does not know it.
std::string ModuleFolder(std::string_view key) {
    char folder[kFolderField];
    int n = 0;
    cfgGetModulePath(key.data(), static_cast<int>(key.size()), static_cast<int>(key.size()), folder,
                     kFolderField, n);
    return n > 0 && n <= kFolderField ? std::string(folder, static_cast<std::size_t>(n))
                                      : std::string();
}

// The standard drawing: "FBEAM1.BZT" of the current folder, else of the folder of "QX_LZB",
// else "FBEAM1.T" of the folder of "ZQ"; "" when none exists, said with the places looked in.
std::string StandardDrawing() {
    const std::string zq = ModuleFolder("ZQ");
    const std::string lzb = ModuleFolder("QX_LZB");
    std::string candidates[3] = {std::string(kLegendStandard), {}, {}};
    if (!lzb.empty())
        candidates[1] = rt::StrCat(lzb, kLegendStandard);
    if (!zq.empty())
        candidates[2] = rt::StrCat(zq, kSuiteStandard);
    std::string looked;
    for (const std::string& c : candidates) {
        if (c.empty())
            continue;
        if (rt::FileExists(c))
            return c;
        rt::StrAppend(looked, looked.empty() ? "" : ", ", c);
    }
    host::ShowPrompt(rt::StrCat("没有找到标准图例图 (", looked, "), 图例未画 \\"));
    return {};
}

// Inserts the symbol "PBEAM" of the standard drawing with its base on the sheet's corner; a file
// the host cannot read is said on the prompt line.
void InsertLegend(const std::string& file, float margin) {
    int answer = 0, status = 0;
    cfgSelectFileDialog(file.data(), static_cast<int>(file.size()), kSymbol, 0, kSymbolName.data(),
                        static_cast<int>(kSymbolName.size()), answer, status);
    if (status != 0) {
        host::ShowPrompt(rt::StrCat("标准图例图", file, "不能读入, 图例未画 \\"));
        return;
    }
    const float record[9] = {-kSheetLeft, margin + 1.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    cfgDrawSymbol(kSymbol, kInsertMode, kOwnBase, kOwnBase, kOwnBase, record);
    cfgZoomExtents();
    cfgMirrorDrawing(-kInsertMode);
    cfgEndTransform();
}

} // namespace

void BZT() {
    char name[kNameField];
    int length = 0;
    if (!LegendName(name, length)) {
        host::ShowPrompt("没有施工图文件夹 (无工作路径或路径过长), 未画图例 \\");
        return;
    }
    if (!ClearLegendFile(std::string(name, static_cast<std::size_t>(length))))
        return;
    cfgSetInitFlag(0);
    cfgSetInitSwitch(0);
    cfgSetDrawingMode(kDrawingMode);
    cfgSetSheetFlag(1);

    int number = 0;
    GETFREETD(number);
    cfgNewDrawing();
    cfgSetRegenMode(1);
    int answer = 0;
    cfgSetOpenMode(1, " ", 1, 0, answer);
    cfgOpenDrawing(number, name, kNameField, length);
    cfgSetCurrentDrawing(number);
    cfgSetSnapMode(1);
    SetPlanSnapAngles();
    cfgSetSnapScale(1.0F);
    cfgRecalcLayout();

    float width = 0.0F, height = 0.0F, margin = 0.0F, step = 0.0F, heightFactor = 0.0F;
    PAPSIZ(kSheetPaper, width, height, margin, step, heightFactor);
    cfgSetDrawingLimits(width + 26.0F + margin + 5.0F + 30.0F,
                        2.0F * margin + height + 5.0F + 20.0F, 1, 1.0F);
    cfgSetSheetParams(kSheetLeft, margin + 1.0F);

    if (const std::string file = StandardDrawing(); !file.empty())
        InsertLegend(file, margin);
    cfgZoomExtents();
    UPDATALAYERCOMBOX();
    cfgSetUpdateMode(0);
    cfgResetDrawingState();
}
