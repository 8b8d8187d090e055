// The drawing file of a detail sheet: chosen in the save dialog, an old file replaced, opened
// under a free drawing number.
#include "detail/sheet/sheet.h"

#include "host/cfg.h"
#include "host/suitecalls.h"
#include "rt/path.h"
#include "zqmain/functions.h"

#include <cstring>
#include <string>

void SELECTT(int& drawing) {
    static const char kOpenElsewhere[] = "文件已经被打开,不能被覆盖,请选择其他文件";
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
            rt::DeleteFile(path);
        }
        cfgOpenDrawing(number, name, kPathLength, length);
        cfgSetCurrentDrawing(number);
        cfgSetDrawingMode(80800);
        cfgSetSnapMode(0);
        drawing = number;
        return;
    }
}
