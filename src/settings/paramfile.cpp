// Reading and writing the parameter files: whole-file reads, atomic writes, and the messages of a
// file that cannot be read or written, is damaged or is incomplete.
#include "settings/paramsheet.h"

#include "host/prompt.h"
#include "ui/driver.h"

#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"

namespace {

// Parameter files are a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxParameterFile = std::size_t{1} << 20;

// The text on the prompt line; a message box shows it too, without the prompt's closing "\".
void Tell(const std::string& text, bool box) {
    if (!box) {
        host::ShowNotice(text);
        return;
    }
    host::ShowPrompt(rt::StrCat(text, "\\"));
    ui::MessageBox(text, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

// The cause of a file error in words, with its number.
std::string Cause(rt::IoStatus status) {
    return rt::StrCat(rt::IoStatusMessage(status), "，错误号", static_cast<int>(status));
}

} // namespace

bool WriteParameterFile(std::string_view name,
                        const std::function<void(rt::ArchiveWriter&)>& store) {
    rt::AtomicFile file;
    rt::IoStatus status = file.Open(name);
    if (rt::IsOk(status)) {
        rt::ArchiveWriter ar(file);
        store(ar);
        status = file.Commit();
    }
    if (!rt::IsOk(status)) {
        Tell(rt::StrCat("参数文件\"", name, "\"不能写入(", Cause(status), ")，参数没有保存"), true);
        return false;
    }
    return true;
}

int LoadParameterFile(std::string_view name, const ParameterLoad& probe,
                      const ParameterLoad& load) {
    if (!rt::FileExists(name)) {
        return 0;
    }
    std::string bytes;
    const rt::IoStatus status = rt::ReadWholeFile(name, bytes, kMaxParameterFile);
    if (!rt::IsOk(status)) {
        Tell(rt::StrCat("参数文件\"", name, "\"不能读取(", Cause(status), ")，参数取缺省值"), true);
        return 0;
    }
    std::string error;
    rt::ArchiveReader scratch(bytes);
    if (!probe(scratch, error) && scratch.Ok()) {
        Tell(rt::StrCat("参数文件\"", name, "\"已损坏(", error, ")，参数取缺省值"), false);
        return 0;
    }
    rt::ArchiveReader ar(bytes);
    if (!load(ar, error)) {
        Tell(rt::StrCat("参数文件\"", name, "\"不完整(", error, ")，其余参数取缺省值"), false);
        return 0;
    }
    return 1;
}
