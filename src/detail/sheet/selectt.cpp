// The drawing file of a detail sheet: chosen in the save dialog, opened under a free drawing
// number as an empty drawing; an old file of that name stays until the sheet is saved over it.
#include "detail/sheet/sheet.h"

#include "host/cfg.h"
#include "host/suitecalls.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "zqmain/functions.h"

#include <cstring>
#include <string>

namespace {

// The file of the sheet chosen last in this load of the module: leaving the plan names it when the
// current drawing is that sheet (detail::SheetFileName). Held by a function rather than at
// namespace scope, so that it is built on its first use, whatever the order of the module's
// initialisation.
std::string& LastSheetFile() {
    static std::string name;
    return name;
}

// The name beside the file under which it waits while its drawing is opened.
std::string AsideName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return rt::StrCat(path.substr(0, base), ".", path.substr(base), ".kept");
}

// Opens an empty drawing of the file: the old file steps aside while the host opens the name (so
// that nothing of it is loaded) and comes back at once, so that a session that ends before the
// sheet is saved, or a save that fails, leaves the user's old sheet as it was; the save replaces
// it whole. False when the old file cannot step aside.
bool OpenEmptyDrawing(int number, char* name, int field, int length, const std::string& path) {
    const std::string aside = AsideName(path);
    const bool old = rt::FileExists(path);
    if (old && rt::RenameFile(path, aside) != rt::IoStatus::OK)
        return false;
    cfgOpenDrawing(number, name, field, length);
    if (old)
        rt::RenameFile(aside, path);
    return true;
}

} // namespace

const std::string& detail::SheetFileName() {
    return LastSheetFile();
}

void SELECTT(int& drawing) {
    static const char kOpenElsewhere[] = "文件已经被打开,不能被覆盖,请选择其他文件";
    static const char kNotReplaceable[] = "文件不能改写,请选择其他文件";
    constexpr int kPathLength = 260;
    char browse[kPathLength];
    char name[kPathLength];
    drawing = -1;
    for (int attempt = 0; attempt < detail::kMaxDrawingFileChoices; ++attempt) {
        std::memset(browse, ' ', sizeof browse);
        std::memset(name, ' ', sizeof name);
        name[0] = '\0';
        int n = 0;
        int length = 0;
        cfgBrowseDrawingFile(browse, kPathLength, n);
        OPENTFILEDLG(name, kPathLength, length);
        cfgCheckDrawingFile(browse, kPathLength);
        if (length <= 0)
            return;
        const std::string path(name, static_cast<std::size_t>(length));
        int number = 0;
        GETFREETD(number);
        if (rt::FileExists(path)) {
            int open = 0;
            CHECKTFILENAME(name, kPathLength, length, open);
            if (open != 0) {
                cfgShowPrompt(kOpenElsewhere, static_cast<int>(sizeof kOpenElsewhere) - 1);
                continue;
            }
        }
        if (!OpenEmptyDrawing(number, name, kPathLength, length, path)) {
            cfgShowPrompt(kNotReplaceable, static_cast<int>(sizeof kNotReplaceable) - 1);
            continue;
        }
        cfgSetCurrentDrawing(number);
        cfgSetDrawingMode(80800);
        cfgSetSnapMode(0);
        LastSheetFile() = path;
        drawing = number;
        return;
    }
}
