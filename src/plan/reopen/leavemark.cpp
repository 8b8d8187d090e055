// The mark of a leave in progress, read back at the next start-up, and the start-up's removal of
// an earlier run's temporary files.
#include "plan/reopen/leavemark.h"

#include "host/prompt.h"
#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "ui/driver.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace plan {

namespace {

// Three short lines a file; anything larger is not the mark.
constexpr std::size_t kMaxMarkBytes = std::size_t{64} * 1024;

// Adds lines to the mark and puts them on the disk before the leave goes on: a mark that is not
// on the disk when the next file is replaced would say nothing after a stop.
void AppendToMark(const std::string& lines, bool truncate) {
    const std::string path = rt::OsPath(kLeaveMarkFile);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return; // without a mark the leave goes on as before; nothing of the user's is at stake
    std::size_t done = 0;
    while (done < lines.size()) {
        const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

// The number of replacements after which a leave is stopped as if the process were killed, for
// the tests of a stopped leave: SORVEL_STOP_LEAVE_AFTER once the replacement is recorded,
// SORVEL_STOP_LEAVE_UNRECORDED after the file is replaced and before that is recorded.
int StopAt(const char* variable) {
    const char* env = std::getenv(variable);
    return env != nullptr ? std::atoi(env) : 0;
}

// Files replaced since the leave began, counted against SORVEL_STOP_LEAVE_AFTER.
int g_replaced = 0;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        rt::StrAppend(out, out.empty() ? "" : "、", n);
    return out;
}

bool Has(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AddOnce(std::vector<std::string>& names, std::string_view name) {
    if (!Has(names, name))
        names.emplace_back(name);
}

// What a mark holds. "leave" heads the mark of a leave that has not finished; "owe F": F must
// be replaced by a whole leave before the files are of one run again (an earlier leave stopped
// half-way, a full disk, a store saved without a leave); "will F" (or "side F", a side drawing):
// the leave replaces F; "doing F": F is being replaced; "done F": F was replaced; "kept F": F
// was left as it was on purpose (the design had nothing to replace it with).
struct MarkLines {
    bool leave = false;
    bool annotated = false; // "annotated": the leave follows a new annotation of this run
    std::vector<std::string> owe, will, side, doing, done, kept;
};

MarkLines ReadMark(const std::string& bytes) {
    MarkLines m;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        const bool whole = end != std::string::npos; // a line cut by a stop is not taken
        if (!whole)
            end = bytes.size();
        const std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        const std::string_view file = blank == std::string_view::npos ? "" : line.substr(blank + 1);
        if (word == "leave" && whole)
            m.leave = true;
        if (word == "annotated" && whole)
            m.annotated = true;
        std::vector<std::string>* list = word == "owe"     ? &m.owe
                                         : word == "will"  ? &m.will
                                         : word == "side"  ? &m.side
                                         : word == "doing" ? &m.doing
                                         : word == "done"  ? &m.done
                                         : word == "kept"  ? &m.kept
                                                           : nullptr;
        if (list != nullptr && whole && !file.empty())
            AddOnce(*list, file);
    }
    return m;
}

MarkLines ReadMarkFile() {
    std::string bytes;
    if (!rt::FileExists(kLeaveMarkFile) ||
        rt::ReadWholeFile(kLeaveMarkFile, bytes, kMaxMarkBytes) != rt::IoStatus::OK)
        return {};
    return ReadMark(bytes);
}

// A file being replaced when the leave stopped may hold either run's contents.
std::vector<std::string> Unsure(const MarkLines& m) {
    std::vector<std::string> out;
    for (const std::string& f : m.doing)
        if (!Has(m.done, f) && !Has(m.kept, f))
            out.push_back(f);
    return out;
}

// The files of the leave (side drawing first) that it did not replace.
std::vector<std::string> NotReplaced(const MarkLines& m) {
    std::vector<std::string> out;
    for (const auto* list : {&m.side, &m.will})
        for (const std::string& f : *list)
            if (!Has(m.done, f) && !Has(m.doing, f) && !Has(m.kept, f))
                out.push_back(f);
    return out;
}

// The files a later leave must replace before they are of one run. A leave that replaces every
// file after a new annotation makes them one run's; a leave that replaces files the run loaded
// (the store read at start-up, the plan reopened) pays nothing owed; and when a leave replaced
// some of its files and not others, every file of it but the side drawing (a detail sheet stands
// for the design it was drawn from) is owed.
std::vector<std::string> Owed(const MarkLines& m) {
    const bool some = !m.done.empty() || !Unsure(m).empty();
    const bool whole = NotReplaced(m).empty() && Unsure(m).empty();
    if (m.annotated && some && whole)
        return {};
    std::vector<std::string> owed = m.owe;
    if (some && !whole)
        for (const std::string& f : m.will)
            AddOnce(owed, f);
    return owed;
}

// The files the module and the host write in the work folder whose temporaries a stopped save
// may leave; besides these, every drawing (".T", ".t").
constexpr const char* kOwnFiles[] = {"fbeam.gj",    "FBEAM_DAT.DATA", "JZBZ_DAT.STA", "zqsgt.par",
                                     "zqzwpmt.par", "fbeam.par",      "LPINGFA.TMP",  "EF_DATA.ef",
                                     "F27.EFB",     kLeaveMarkFile};

bool OwnFile(std::string_view base) {
    if (base.ends_with(".T") || base.ends_with(".t"))
        return true;
    return std::find(std::begin(kOwnFiles), std::end(kOwnFiles), base) != std::end(kOwnFiles);
}

// The name the run-time's whole-file writer gives a temporary beside NAME (rt::AtomicFile,
// ".NAME.XXXXXX.saving"): NAME, else empty. A user's file of another shape is never taken.
std::string_view TemporaryOf(std::string_view file) {
    constexpr std::size_t kRandom = 6;
    constexpr std::string_view kEnd = rt::kTemporarySuffix;
    if (file.size() < kRandom + kEnd.size() + 3 || file.front() != '.' || !file.ends_with(kEnd))
        return {};
    file.remove_suffix(kEnd.size());
    if (file[file.size() - kRandom - 1] != '.')
        return {};
    const std::string_view random = file.substr(file.size() - kRandom);
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return file.substr(1, file.size() - kRandom - 2);
}

// ".NAME.kept": a detail sheet's old file stepping aside while its drawing opens: NAME, else
// empty.
std::string_view SetAsideOf(std::string_view file) {
    constexpr std::string_view kKept = ".kept";
    if (file.size() <= kKept.size() + 1 || file.front() != '.' || !file.ends_with(kKept))
        return {};
    return file.substr(1, file.size() - kKept.size() - 1);
}

// The remedy: a leave that replaces every file, which only a leave after a new annotation does.
constexpr char kRemedy[] =
    "请用 DRAWFBGJBZ 重新标注钢筋后退出(RETURNMAIN)一次, 各文件就是同一次运行的";

void Tell(const std::string& message) {
    host::ShowPrompt(rt::StrCat(message, " \\"));
    ui::MessageBox(message, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

} // namespace

LeaveMark::LeaveMark(const std::string& side, const std::vector<std::string>& files,
                     bool annotated) {
    // What earlier leaves left owing is carried into this leave's mark.
    std::string lines = annotated ? "leave\nannotated\n" : "leave\n";
    for (const std::string& f : Owed(ReadMarkFile()))
        rt::StrAppend(lines, "owe ", f, "\n");
    if (!side.empty())
        rt::StrAppend(lines, "side ", side, "\n");
    for (const std::string& f : files)
        rt::StrAppend(lines, "will ", f, "\n");
    AppendToMark(lines, true);
    g_replaced = 0;
}

void LeaveMark::Replacing(std::string_view file) {
    AppendToMark(rt::StrCat("doing ", file, "\n"), false);
}

void LeaveMark::Replaced(std::string_view file) {
    ++g_replaced;
    if (g_replaced == StopAt("SORVEL_STOP_LEAVE_UNRECORDED"))
        std::raise(SIGKILL);
    AppendToMark(rt::StrCat("done ", file, "\n"), false);
    if (g_replaced == StopAt("SORVEL_STOP_LEAVE_AFTER"))
        std::raise(SIGKILL);
}

void LeaveMark::Kept(std::string_view file) {
    AppendToMark(rt::StrCat("kept ", file, "\n"), false);
}

void LeaveMark::Done() {
    const std::vector<std::string> owed = Owed(ReadMarkFile());
    if (owed.empty()) {
        rt::DeleteFile(kLeaveMarkFile);
        return;
    }
    std::string lines;
    for (const std::string& f : owed)
        rt::StrAppend(lines, "owe ", f, "\n");
    AppendToMark(lines, true);
}

void OweWholeLeave(const std::vector<std::string>& files) {
    MarkLines m = ReadMarkFile();
    std::string lines;
    for (const std::string& f : files)
        if (!Has(m.owe, f))
            rt::StrAppend(lines, "owe ", f, "\n");
    if (!lines.empty())
        AppendToMark(lines, false);
}

void ReportInterruptedLeave() {
    if (!rt::FileExists(kLeaveMarkFile))
        return;
    const MarkLines m = ReadMarkFile();
    const std::vector<std::string> owed = Owed(m);
    if (owed.empty()) {
        // Nothing replaced, or everything, and nothing owed: the files are of one run.
        rt::DeleteFile(kLeaveMarkFile);
        return;
    }
    // The mark stays until a leave has replaced every file owed.
    const std::vector<std::string> unsure = Unsure(m);
    if (m.leave && (!m.done.empty() || !unsure.empty())) {
        std::string message = "上次退出(RETURNMAIN)没有做完:";
        if (!m.done.empty())
            rt::StrAppend(message, " 已保存的 ", Joined(m.done));
        if (!unsure.empty())
            rt::StrAppend(message, m.done.empty() ? " " : "、", "可能已保存的 ", Joined(unsure));
        if (const std::vector<std::string> old = NotReplaced(m); !old.empty())
            rt::StrAppend(message, " 与没有保存的 ", Joined(old));
        rt::StrAppend(message, " 可能不是同一次运行的文件; ", kRemedy);
        Tell(message);
        return;
    }
    Tell(rt::StrCat("文件 ", Joined(owed), " 可能不是同一次运行的; ", kRemedy));
}

void RemoveStaleTemporaries() {
    namespace fs = std::filesystem;
    for (const char* folder : {".", "施工图"}) {
        std::error_code ec;
        const fs::path dir(rt::OsPath(folder));
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec))
                continue;
            const std::string file = it->path().filename().string();
            if (const std::string_view name = TemporaryOf(file); !name.empty() && OwnFile(name)) {
                fs::remove(it->path(), ec);
                host::ShowPrompt(
                    rt::StrCat("删除了上次运行留下的临时文件 ", rt::Utf8ToGbk(file), " \\"));
            } else if (const std::string_view kept = SetAsideOf(file);
                       !kept.empty() && OwnFile(kept)) {
                // The sheet under the name was saved after the old one stepped aside, which is
                // then of no use; else the old one goes back under its name.
                if (fs::exists(dir / kept, ec)) {
                    fs::remove(it->path(), ec);
                    continue;
                }
                fs::rename(it->path(), dir / kept, ec);
                host::ShowPrompt(rt::StrCat("恢复了上次运行的 ", rt::Utf8ToGbk(kept), " \\"));
            }
        }
    }
}

} // namespace plan
