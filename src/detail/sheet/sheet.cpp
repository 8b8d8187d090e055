// The detail sheet record and its small routines.
#include "detail/sheet/sheet.h"

#include "detail/entries.h"
#include "host/cfg.h"
#include "host/suitecalls.h"

#include <cstring>

extern "C" {
detail::SheetRecord CFBSHEET{};
detail::SheetSettingsRecord CLPMSET{};
detail::SheetScaleRecord CLPMSCALE{};
}

void FBEAMINIT() {
    CFBSHEET.NSHEETBEAM = 0;
}

void MYUSERCS(const float& x, const float& y, const float& n) {
    // A scale of 0 would make the item infinite; such an item is drawn at 1:1.
    const float f = n != 0.0F ? 1.0F / n : 1.0F;
    const float ucs[9] = {x, y, 0.0F, f, f, f, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(ucs);
}

void GIVE_LAYER_NAME() {}

void GETSGTWORKPATH(char* path, int pathLen, int& n) {
    static const char kFolder[] = "施工图\\";
    const int folderLen = static_cast<int>(sizeof kFolder) - 1;
    n = 0;
    if (pathLen <= 0)
        return;
    int length = 0;
    GETMAINWORKPATH(path, pathLen, length);
    // Without a work path, or without room for the folder, the field is left blank: a cut path
    // would name another folder.
    if (length <= 0 || length > pathLen || length + folderLen > pathLen) {
        std::memset(path, ' ', static_cast<std::size_t>(pathLen));
        return;
    }
    std::memcpy(path + length, kFolder, static_cast<std::size_t>(folderLen));
    n = length + folderLen;
    std::memset(path + n, ' ', static_cast<std::size_t>(pathLen - n));
}

int detail::ConstructionDrawingName(std::string_view file, char* field, int fieldLen) {
    int n = 0;
    GETSGTWORKPATH(field, fieldLen, n);
    const int fileLen = static_cast<int>(file.size());
    if (n < 0 || n + fileLen + 1 > fieldLen)
        return -1;
    std::memcpy(field + n, file.data(), file.size());
    field[n + fileLen] = '\0';
    return n;
}
