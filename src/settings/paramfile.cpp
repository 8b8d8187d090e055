// Reading and writing the parameter files: whole-file reads, atomic writes, and the messages of a
// file that cannot be read, is incomplete or cannot be written.
#include "settings/paramsheet.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "ui/driver.h"

#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"

namespace {

// Parameter files are a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxParameterFile = std::size_t{1} << 20;

void ShowCause(rt::IoStatus status) {
    ui::MessageBox(rt::StrCat(static_cast<int>(status)), ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

} // namespace

bool WriteParameterFile(std::string_view name,
                        const std::function<void(rt::ArchiveWriter&)>& store) {
    rt::AtomicFile file;
    if (!rt::IsOk(file.Open(name))) {
        // A file that cannot be created is not written, without a message.
        return false;
    }
    rt::ArchiveWriter ar(file);
    store(ar);
    const rt::IoStatus status = file.Commit();
    if (!rt::IsOk(status)) {
        ShowCause(status);
        return false;
    }
    return true;
}

bool ReadParameterFile(std::string_view name, std::string& bytes) {
    if (!rt::FileExists(name)) {
        return false;
    }
    const rt::IoStatus status = rt::ReadWholeFile(name, bytes, kMaxParameterFile);
    if (!rt::IsOk(status)) {
        ShowCause(status);
        return false;
    }
    return true;
}

void ReportIncompleteFile(std::string_view name, std::string_view error) {
    host::ShowPrompt(rt::StrCat("参数文件\"", name, "\"不完整(", error, ")，其余参数取缺省值\\"));
}
