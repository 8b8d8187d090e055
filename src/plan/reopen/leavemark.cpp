// The mark of a leave in progress, read back at the next start-up, and the start-up's removal of
// an earlier run's temporary files.
#include "plan/reopen/leavemark.h"

#include "host/prompt.h"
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

// The number of replacements after which a leave is stopped as if the process were killed
// (SORVEL_STOP_LEAVE_AFTER, for the tests of a stopped leave); 0 when not asked for.
int StopAfter() {
    const char* env = std::getenv("SORVEL_STOP_LEAVE_AFTER");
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

// ".NAME.XXXXXX", the six characters those of a temporary file's name: NAME, else empty.
std::string_view TemporaryOf(std::string_view file) {
    constexpr std::size_t kRandom = 6;
    if (file.size() < kRandom + 3 || file.front() != '.' || file[file.size() - kRandom - 1] != '.')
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

} // namespace

LeaveMark::LeaveMark(const std::vector<std::string>& files) {
    std::string lines = "leave\n";
    for (const std::string& f : files)
        rt::StrAppend(lines, "will ", f, "\n");
    AppendToMark(lines, true);
    g_replaced = 0;
}

void LeaveMark::Replaced(std::string_view file) {
    AppendToMark(rt::StrCat("done ", file, "\n"), false);
    if (const int stop = StopAfter(); stop > 0 && ++g_replaced == stop)
        std::raise(SIGKILL);
}

void LeaveMark::Done() {
    rt::DeleteFile(kLeaveMarkFile);
}

void ReportInterruptedLeave() {
    if (!rt::FileExists(kLeaveMarkFile))
        return;
    std::string bytes;
    if (rt::ReadWholeFile(kLeaveMarkFile, bytes, kMaxMarkBytes) != rt::IoStatus::OK)
        return;
    std::vector<std::string> will, done;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size(); // a line cut by the stop
        const std::string_view line(bytes.data() + at, end - at);
        if (line.starts_with("will "))
            will.emplace_back(line.substr(5));
        else if (line.starts_with("done ") && end < bytes.size())
            done.emplace_back(line.substr(5));
        at = end + 1;
    }
    std::vector<std::string> old;
    for (const std::string& f : will)
        if (std::find(done.begin(), done.end(), f) == done.end())
            old.push_back(f);
    if (done.empty() || old.empty()) {
        // Nothing replaced, or everything: the files are of one run.
        rt::DeleteFile(kLeaveMarkFile);
        return;
    }
    const std::string message = rt::StrCat(
        "上次退出(RETURNMAIN)没有做完: 已保存的 ", Joined(done), " 与没有保存的 ", Joined(old),
        " 可能不是同一次运行的文件; 打开平法施工图(012)再退出一次, "
        "各文件就是同一次运行的");
    host::ShowPrompt(rt::StrCat(message, " \\"));
    ui::MessageBox(message, ui::MB_OK | ui::MB_ICONEXCLAMATION);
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
                       !kept.empty() && OwnFile(kept) && !fs::exists(dir / kept, ec)) {
                fs::rename(it->path(), dir / kept, ec);
                host::ShowPrompt(rt::StrCat("恢复了上次运行的 ", rt::Utf8ToGbk(kept), " \\"));
            }
        }
    }
}

} // namespace plan
