// The name of the keyed result store, its deletion, and the size of a file by name.
#include "results/efdata.h"
#include "results/storefile.h"

#include "rt/path.h"
#include "rt/text.h"
#include "rt/units.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {
constexpr std::string_view kStoreFile = "EF_DATA.ef";
constexpr std::size_t kMaxName = 260;
} // namespace

void SETEF_DATAFILENAME(const char* folder, int folderLen, const int& n) {
    std::string name(kStoreFile);
    if (n >= 1 && !rt::FileExists(kStoreFile) && folder != nullptr) {
        // No separator is added between the two parts: folder "C:\JOB\" with n = 7 gives
        // "C:\JOB\EF_DATA.ef", so the counted characters must include the trailing backslash. A
        // count beyond folderLen is cut to it, and a negative length takes nothing.
        const int take = std::min(n, folderLen);
        name = std::string(folder, static_cast<std::size_t>(std::max(take, 0)));
        name += kStoreFile;
    }
    rt::CopyPadded(EFDataIndex.fileName, sizeof EFDataIndex.fileName, name);
}

void GETEF_DATAFILENAME(char* name, int nameLen) {
    if (name == nullptr || nameLen <= 0)
        return;
    rt::CopyPadded(name, static_cast<std::size_t>(nameLen),
                   std::string_view(EFDataIndex.fileName, sizeof EFDataIndex.fileName));
}

void DELETEEF_DATAFILE() {
    std::string_view name =
        rt::Trimmed(std::string_view(EFDataIndex.fileName, sizeof EFDataIndex.fileName));
    if (name.empty())
        name = kStoreFile;
    // The store's own unit holds the file open while the store is open: close it first.
    if (EFDataIndex.isOpen == 1 && rt::UnitOfFile(name) == kEfdataUnit) {
        results::StoreClose(rt::Disposition::KEEP);
        // Clearing the flag makes later transfers end with the not-open message instead of
        // reaching a closed unit. The scalars and region starts in the index keep their last
        // values.
        EFDataIndex.isOpen = 0;
    }
    rt::DeleteFile(name);
}

int GETFILESIZE(const char* name, int nameLen) {
    if (name == nullptr || nameLen <= 0)
        return -1;
    const std::string_view text =
        rt::Trimmed(std::string_view(name, static_cast<std::size_t>(nameLen)));
    if (text.empty() || text.size() > kMaxName)
        return -1;
    const std::int64_t size = rt::FileSize(text);
    if (size < 0)
        return -1;
    // A size beyond INT_MAX is returned as INT_MAX: 3221225472 bytes give 2147483647, where a bare
    // cast would turn negative and look like a failure.
    return static_cast<int>(std::min<std::int64_t>(size, INT_MAX));
}
