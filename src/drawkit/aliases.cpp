// Alias lists, the sibling module's program folder and block deletion by picking.
#include "drawkit/aliases.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "rt/text.h"
#include "rt/units.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using drawkit::kAliasCapacity;
using drawkit::kAliasNameLength;

constinit drawkit::AliasTable g_aliases{};
constinit drawkit::AliasFallbackFolders g_folders{};

constexpr std::string_view kUserList = "USERSHP.ALI";
constexpr std::string_view kConfigList = "CFG.ALI";
constexpr std::string_view kEndMarker = "ENDOFFILE";

// Opens an existing list for reading only; a name that is no regular file (a folder, a FIFO) is
// refused without waiting on it.
bool OpenList(int unit, std::string_view name) {
    if (name.empty())
        return false;
    const rt::OpenOptions read{rt::Access::SEQUENTIAL, rt::Form::FORMATTED, rt::OpenStatus::OLD,
                               rt::Action::READ};
    return rt::Open(unit, name, read) == rt::IoStatus::OK;
}

bool OpenInFolder(int unit, const char* folder, int length, std::string_view name) {
    if (length <= 0)
        return false; // the same name again
    std::string path(folder,
                     static_cast<std::size_t>(std::min(length, drawkit::kFallbackFolderLength)));
    path += name;
    return OpenList(unit, path);
}

// A read value is kept to nine bytes, cut before a double-byte character that would not fit
// whole, upper-cased outside double-byte characters and padded with blanks.
void StoreName(char* slot, const char (&read)[kAliasNameLength + 1]) {
    const std::size_t keep = rt::FittingLength(std::string_view(read, sizeof read),
                                               static_cast<std::size_t>(kAliasNameLength));
    std::memset(slot, ' ', kAliasNameLength);
    std::memcpy(slot, read, keep);
    rt::UpperGbk(slot, static_cast<std::size_t>(kAliasNameLength));
}

// Reads entries into slots `from`.. up to the capacity until the end marker, the end of the file
// or a read error; each entry taken raises the total (and the user count for the named list).
void ReadEntries(int unit, bool named) {
    drawkit::AliasTable& t = g_aliases;
    for (int i = t.total; i < kAliasCapacity; ++i) {
        // One byte more than a name holds, so that a double-byte character crossing the ninth
        // byte is seen whole and left out.
        char a[kAliasNameLength + 1];
        char b[kAliasNameLength + 1];
        if (rt::ReadList(unit, {rt::ListItem(a, sizeof a), rt::ListItem(b, sizeof b)}) !=
            rt::IoStatus::OK)
            return;
        StoreName(t.first[i], a);
        StoreName(t.second[i], b);
        const std::string_view first(t.first[i], kAliasNameLength);
        const std::string_view second(t.second[i], kAliasNameLength);
        if (rt::EqualPadded(first, kEndMarker) && rt::EqualPadded(second, kEndMarker))
            return;
        ++t.total;
        if (named)
            ++t.user;
    }
}

} // namespace

namespace drawkit {

AliasTable& Aliases() {
    return g_aliases;
}

AliasFallbackFolders& AliasFolders() {
    return g_folders;
}

} // namespace drawkit

void LOADALII(const int& withConfig, const char* name, int /*nameLen*/, const int& used,
              int& count) {
    drawkit::AliasTable& t = g_aliases;
    const drawkit::AliasFallbackFolders& f = g_folders;
    t.total = 0;
    t.user = 0;
    count = 0;
    int unit = -1;
    cfgAllocFileUnit(unit);
    // Without a unit from the host (no host, or every unit taken) there is nothing to read with.
    if (unit < 0)
        return;

    if (used > 0 && name != nullptr) {
        const std::string_view listName(name, static_cast<std::size_t>(used));
        bool open = OpenList(unit, listName);
        if (!open && f.firstInUse != 0)
            open = OpenInFolder(unit, f.firstFolder, f.firstLength, listName);
        if (!open)
            open = OpenInFolder(unit, f.secondFolder, f.secondLength, listName);
        if (open) {
            ReadEntries(unit, true);
            rt::Close(unit);
        }
    }
    if (withConfig != 0) {
        bool open = OpenList(unit, kConfigList);
        if (!open)
            open = OpenInFolder(unit, f.secondFolder, f.secondLength, kConfigList);
        if (open) {
            ReadEntries(unit, false);
            rt::Close(unit);
        }
    }
    count = t.total;
    cfgFreeFileUnit(unit);
}

void GET_LIB_PATH(char* folder, int folderLen, int& n) {
    n = 0;
    if (folder == nullptr || folderLen <= 0)
        return;
    static constexpr char kMenuKey[] = "VOK_MENU";
    static constexpr char kKey[] = "VOK";
    cfgGetModulePath(kMenuKey, 8, 8, folder, folderLen, n);
    if (n == 0)
        cfgGetModulePath(kKey, 3, 3, folder, folderLen, n);
    n = std::clamp(n, 0, folderLen);
}

void LOADSYSALI() {
    std::array<char, drawkit::kLibPathField> folder{};
    int n = 0;
    GET_LIB_PATH(folder.data(), static_cast<int>(folder.size()), n);
    std::string name(folder.data(), static_cast<std::size_t>(n));
    name += kUserList;
    const int used = static_cast<int>(name.size());
    int count = 0;
    LOADALII(0, name.data(), used, used, count);
}

void DELETE_BLOCK() {
    if (m_pCfg == nullptr)
        return; // nothing to pick from
    for (int round = 0; round < host::kMaxAnswers; ++round) {
        int handle = 0;
        int status = 0;
        cfgPickBlock(0, 10008, handle, status);
        if (cfgIsCancelled() != 0 || status != 0)
            return;
        if (handle == 0)
            continue;
        cfgCancelCommand();
        cfgDeleteEntity(handle);
    }
}
