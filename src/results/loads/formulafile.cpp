// The formula file of the node-load store: the project's "ComFml.zq" in the current folder and
// the program's "ComFml.txt" in the folder of module key "ZQ", a formula per line.
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "results/loads/formulatext.h"
#include "results/loads/nodeloads.h"
#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>

namespace {

void Say(std::string_view text) {
    OKMSGBOX(text.data(), static_cast<int>(text.size()));
}

// The folder the host gives for module key "ZQ", ending with its separator, however long it is.
std::string ZqFolder() {
    static constexpr char kKey[3] = {'Z', 'Q', '\0'};
    std::string folder;
    int n = 0;
    // The host answers 0 when the folder does not fit: a longer field is tried.
    for (int size = 256; size <= (1 << 16) && n <= 0; size *= 2) {
        folder.assign(static_cast<std::size_t>(size), ' ');
        cfgGetModulePath(kKey, 3, 2, folder.data(), size, n);
    }
    if (n <= 2)
        Say("找不到ZQ程序文件所在目录！");
    folder.resize(static_cast<std::size_t>(std::max(n, 0)));
    return folder;
}

// Appends a formula per line of the file's bytes; a last line without its line end counts too.
// Malformed formulas stay in the list (saving the list keeps the user's lines) but never apply:
// the first is said, with the number of them.
void ReadLines(std::string_view bytes, CNodeLoadData& store, const std::string& name) {
    int number = 0, faulty = 0;
    std::string first;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        at = end + 1;

        auto formula = std::make_unique<CComFormula>();
        line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (!line.empty() && line.front() == '*') {
            line.remove_prefix(std::min(line.find_first_not_of('*'), line.size()));
            formula->marked = 1;
        }
        formula->formulaText = line;
        ++number;
        if (std::string fault = results::FormulaFault(formula->formulaText);
            !fault.empty() && faulty++ == 0)
            first =
                rt::StrCat("荷载组合公式文件 ", name, " 第", number, "行的公式不能用(", fault, ")");
        store.AppendFormula(std::move(formula));
    }
    if (faulty > 0)
        Say(rt::StrCat(first, ", 共", faulty, "个公式不用。公式中荷载名称不规范!请修正!"));
}

} // namespace

std::string CNodeLoadData::ProjectFormulaFile() {
    const std::string cwd = rt::CurrentFolder();
    if (cwd.empty())
        Say("_getcwd error");
    return rt::JoinPath(cwd, "ComFml.zq");
}

std::string CNodeLoadData::ProgramFormulaFile() {
    return rt::JoinPath(ZqFolder(), "ComFml.txt");
}

void CNodeLoadData::ReadFormulaFile() {
    ClearFormulas();
    std::string bytes;
    const std::string project = ProjectFormulaFile();
    const rt::IoStatus status = rt::ReadWholeFile(project, bytes);
    if (status == rt::IoStatus::OK) {
        ReadLines(bytes, *this, project);
        return;
    }
    // A project file that is there but cannot be read is said before other formulas stand in.
    if (rt::FileExists(project) || rt::FolderExists(project))
        Say(rt::StrCat("荷载组合公式文件 ", project, " 不能读取(", rt::IoStatusMessage(status),
                       "), 改用程序目录的公式文件或缺省公式"));
    const std::string program = ProgramFormulaFile();
    if (rt::ReadWholeFile(program, bytes) != rt::IoStatus::OK || bytes.empty()) {
        GenerateFormulas(1);
        return;
    }
    ReadLines(bytes, *this, program);
}

void CNodeLoadData::SaveFormulaFile(int mode) {
    const std::string name = mode == 1 ? ProgramFormulaFile() : ProjectFormulaFile();
    std::string bytes;
    for (const auto& f : formulas_)
        rt::StrAppend(bytes, f->marked == 1 ? "*" : "", f->formulaText, "\r\n");
    if (rt::AtomicFile::WriteWhole(name, bytes) != rt::IoStatus::OK)
        Say(rt::StrCat("您对文件", name, "没有写权限!", "请与系统管理员联系!!"));
}
