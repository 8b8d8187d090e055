// The layer copy "09": the other drawing file chosen in a file dialog, opened as drawing 78, its
// layers offered in dialog 2019, and the entities of the ticked layers copied into the drawing
// that was current when the command started.
#include "plan/reopen/layercopy.h"
#include "plan/entries.h"
#include "plan/reopen/entitywalk.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "model/file/records.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "settings/entries.h"
#include "zqmain/functions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr int kQuery = 9999;
constexpr int kField = 256;
constexpr int kLayerName = 80;
constexpr int kLayerNameSelector = 24;

// The walk's type codes: plain entities up to kLastPlain, structural ones above it.
constexpr int kLastPlain = 10000;
constexpr int kSkipFrom = 10006;
constexpr int kSkipTo = 10007;

// Bounds of the two attribute words of a layer that is offered.
constexpr int kMaxAttributeA = 100;
constexpr int kMaxAttributeB = 1000000;

constexpr std::string_view kNoDrawing = "没有当前图形";

using LayerTable = std::array<LayerCopyEntry, kMaxLayerCopyEntries>;
static_assert(sizeof(LayerTable) == sizeof CDRAWSIZE.layerTable,
              "the layer table fills its words of CDRAWSIZE");

void Refuse(std::string_view why) {
    host::ShowPrompt(rt::StrCat(why, ", 未复制图层"));
}

int CurrentDrawing() {
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    return current == kQuery ? 0 : current;
}

// Whether the file is the one open as the drawing. The host's table of open drawings keeps each
// file by the name it was opened with, relative to the current folder or not, so the chosen name
// is looked up in both forms.
bool IsFileOfDrawing(const std::string& file, int drawing) {
    const std::string resolved = rt::ResolvePath(file);
    const std::string folder = rt::CurrentFolder();
    std::string other;
    if (!resolved.empty() && resolved.front() == '/') {
        if (!folder.empty() && resolved.size() > folder.size() + 1 &&
            resolved.compare(0, folder.size(), folder) == 0 && resolved[folder.size()] == '/')
            other = resolved.substr(folder.size() + 1);
    } else if (!folder.empty()) {
        other = rt::JoinPath(folder, resolved);
    }
    for (const std::string_view name :
         {std::string_view(file), std::string_view(resolved), std::string_view(other)}) {
        if (name.empty())
            continue;
        const int n = static_cast<int>(name.size());
        int number = 0;
        CHECKTFILENAME(name.data(), n, n, number);
        if (number == drawing)
            return true;
    }
    return false;
}

// Why the file cannot be copied from into the working drawing; empty when it can be opened.
std::string CheckOtherFile(const std::string& file, int working) {
    if (working == 0)
        return std::string(kNoDrawing);
    if (working == plan::kOtherDrawing)
        return rt::StrCat("当前图形的图号是", plan::kOtherDrawing);
    if (rt::FolderExists(file))
        return rt::StrCat(file, "是文件夹, 不是图形文件");
    if (!rt::FileExists(file))
        return rt::StrCat("文件", file, "不存在");
    if (IsFileOfDrawing(file, working))
        return rt::StrCat(file, "是当前图形自己的文件");
    return {};
}

LayerCopyEntry EmptyEntry() {
    LayerCopyEntry e{};
    std::memset(e.name, ' ', sizeof e.name);
    return e;
}

// The distinct layers of the current drawing, at most a table full, in the host's order;
// layers whose attribute words lie outside the bounds are not offered.
int ListLayers(LayerTable& table) {
    int count = 0;
    int index = 0;
    for (;;) {
        int layer = 0, a = 0, b = 0, c = 0, d = 0;
        cfgGetLayerInfo(index, layer, a, b, c, d);
        if (index == 0)
            break;
        index = -1;
        if (count == kMaxLayerCopyEntries)
            continue;
        if (layer == std::numeric_limits<int>::min())
            continue; // no number of its own
        const int number = std::abs(layer);
        const auto used = table.begin() + count;
        if (std::find_if(table.begin(), used,
                         [number](const LayerCopyEntry& e) { return e.layer == number; }) != used)
            continue;
        if (a < 0 || a > kMaxAttributeA || b < 0 || b > kMaxAttributeB)
            continue;
        table[static_cast<std::size_t>(count++)].layer = number;
    }
    return count;
}

// The names the host gives the layers of the current drawing, into the entries of their
// numbers: at most 80 bytes, a zero byte, blanks. A later name of a number wins.
void AttachNames(LayerTable& table, int count) {
    int index = 0;
    for (;;) {
        int number = 0, length = 0;
        char text[kLayerName];
        std::memset(text, ' ', sizeof text);
        cfgNextLayer(index, kLayerNameSelector, number, length, text, kLayerName);
        if (index == 0)
            break;
        index = -1;
        if (number < 0)
            continue;
        const auto m = static_cast<std::size_t>(std::clamp(length, 0, kLayerName));
        for (int i = 0; i < count; ++i) {
            LayerCopyEntry& e = table[static_cast<std::size_t>(i)];
            if (e.layer != number)
                continue;
            std::memset(e.name, ' ', sizeof e.name);
            std::memcpy(e.name, text, m);
            e.name[m] = '\0';
        }
    }
}

// Plain entities and the two structural types that are copied; 10001-10004, 10006 and 10007
// never are.
bool IsCopiedType(int type) {
    return type <= kLastPlain || type == 10005 || type == 10008;
}

} // namespace

void COPYLYR() {
    if (CurrentDrawing() == 0) {
        // Nothing to copy into: no file is asked for.
        Refuse(kNoDrawing);
        return;
    }
    char title[kField], filter[kField], name[kField];
    rt::CopyPadded(title, sizeof title, "选择要复制图层所在的文件");
    rt::CopyPadded(filter, sizeof filter, "ORVA图文件(*.T)|*.T|所有文件(*.*)|*.*||");
    rt::CopyPadded(name, sizeof name, "PM1.T");
    int status = kQuery;
    OPENFILEDLG(title, kField, filter, kField, name, kField, status);
    if (status == 0)
        LYR_STAT_NEW(name, kField);
}

void LYR_STAT_NEW(const char* name, int nameLen) {
    if (name == nullptr || nameLen <= 0)
        return;
    const int n = std::clamp(cfgTrimmedLength(name, nameLen), 0, nameLen);
    // The file dialog ends the chosen name with a zero byte; what follows it is not the name.
    const std::string file = rt::FieldText(name, n);
    if (file.empty())
        return;
    // The copy goes into the drawing current now, whatever its number.
    const int working = CurrentDrawing();
    if (const std::string why = CheckOtherFile(file, working); !why.empty()) {
        Refuse(why);
        return;
    }
    const int size = static_cast<int>(file.size());
    cfgCloseDrawing(plan::kOtherDrawing);
    cfgOpenDrawing(plan::kOtherDrawing, file.data(), size, size);
    cfgSetCurrentDrawing(plan::kOtherDrawing);
    // A file the host cannot read leaves no drawing 78 current: nothing of it is listed or copied.
    if (CurrentDrawing() != plan::kOtherDrawing) {
        cfgCloseDrawing(plan::kOtherDrawing);
        cfgSetCurrentDrawing(working);
        Refuse(rt::StrCat("文件", file, "不能读取"));
        return;
    }

    LayerTable table;
    table.fill(EmptyEntry());
    int count = ListLayers(table);
    // Sorted here rather than by exchanges through the host, which a host that does not
    // exchange would turn into a loop without end.
    std::sort(table.begin(), table.begin() + count,
              [](const LayerCopyEntry& x, const LayerCopyEntry& y) { return x.layer < y.layer; });
    AttachNames(table, count);
    cfgSetCurrentDrawing(working);

    int status = 1;
    RUNLAYERCOPYDLG(count, table.data(), status);
    std::memcpy(CDRAWSIZE.layerTable, table.data(), sizeof table);
    CDRAWSIZE.layerTableCount = count;

    int chosen = 0;
    if (status == 0) {
        for (int i = 0; i < count; ++i) {
            const LayerCopyEntry& e = table[static_cast<std::size_t>(i)];
            if (e.copy != 0)
                CDRAWSIZE.chosenLayers[chosen++] = e.layer;
        }
    }
    COPY_OTHER_DRAW(chosen, CDRAWSIZE.chosenLayers);
}

void COPY_OTHER_DRAW(const int& count, const int* layers) {
    // Called with the working drawing current (the layer listing switched back to it); with
    // none, or with drawing 78 itself current, drawing 78 is only closed.
    const int working = CurrentDrawing();
    const bool hasTarget = working != 0 && working != plan::kOtherDrawing;
    if (hasTarget) {
        cfgActivateDrawing(working);
        cfgSetCurrentDrawing(working);
    }
    if (hasTarget && count > 0 && layers != nullptr) {
        const int* const chosenEnd = layers + count;
        bool passingOver = false;
        int type = 0;
        plan::NextWalkedEntity(plan::kOtherDrawing, type);
        while (type != 0) {
            // An entity whose state is negative is one the walks pass over.
            if (CDRAWSIZE.currentEntity[7] >= 0) {
                if (type == kSkipTo) {
                    passingOver = false;
                } else if (!passingOver) {
                    const int layer = CDRAWSIZE.currentEntity[0];
                    if (IsCopiedType(type) && std::find(layers, chosenEnd, layer) != chosenEnd) {
                        cfgSetCurrentDrawing(working);
                        cfgSetDrawingOwner(type);
                    } else if (type == kSkipFrom) {
                        passingOver = true;
                    }
                }
            }
            plan::NextWalkedEntity(plan::kOtherDrawing, type);
        }
    }
    cfgCloseDrawing(plan::kOtherDrawing);
    if (hasTarget)
        cfgSetCurrentDrawing(working);
    cfgRestoreView();
}
