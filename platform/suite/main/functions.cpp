// The drawing functions of the foundation main module's stand-in, over a small table of the open
// drawings that the host side keeps up to date.
#include "zqmain/functions.h"

#include "rt/path.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr const char* kPlanDrawingName = "Fbpf.T";
constexpr int kFirstFreeNumber = 101;
// Drawing numbers double as file units when an old drawing file is deleted: stay below the
// store's fixed unit 914.
constexpr int kLastFreeNumber = 899;

struct Drawings {
    std::map<int, std::string> open; // number -> file name
    int current = 0;
    int nextFree = kFirstFreeNumber;
};

Drawings& Table() {
    static Drawings table;
    return table;
}

// File names compare as the host's file system does: without case, "\" as "/".
std::string FoldName(std::string_view name) {
    std::string s(name);
    for (char& c : s) {
        if (c == '\\')
            c = '/';
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

} // namespace

extern "C" {

void GetTuFileData(char* buffer, int& value, int& second, int& number) {
    const std::size_t n = std::strlen(kPlanDrawingName);
    if (buffer != nullptr)
        std::memcpy(buffer, kPlanDrawingName, n + 1);
    value = static_cast<int>(n);
    second = 0;
    number = zqmain::kPlanDrawingNumber;
}

void NEF_GETNWAYS(int& number) {
    number = Table().current;
}

void CHECKTFILENAME(const char* name, int nameLen, const int& n, int& number) {
    number = 0;
    if (name == nullptr)
        return;
    const int length = std::clamp(n, 0, std::max(nameLen, 0));
    std::string_view wanted(name, static_cast<std::size_t>(length));
    while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '\0'))
        wanted.remove_suffix(1);
    const std::string key = FoldName(wanted);
    for (const auto& [id, file] : Table().open) {
        if (FoldName(file) == key) {
            number = id;
            return;
        }
    }
}

void GETFREETD(int& number) {
    Drawings& t = Table();
    const int span = kLastFreeNumber - kFirstFreeNumber + 1;
    for (int tries = 0; tries < span; ++tries) {
        const int candidate = t.nextFree;
        t.nextFree = candidate == kLastFreeNumber ? kFirstFreeNumber : candidate + 1;
        if (t.open.count(candidate) == 0) {
            number = candidate;
            return;
        }
    }
    number = 0; // every number is taken
}

} // extern "C"

namespace zqmain {

void NoteDrawingOpened(int number, std::string_view fileName) {
    Table().open[number] = std::string(fileName);
}

void NoteDrawingClosed(int number) {
    Table().open.erase(number);
    if (Table().current == number)
        Table().current = 0;
}

void NoteCurrentDrawing(int number) {
    Table().current = number;
}

void ResetDrawings() {
    Table() = Drawings{};
}

} // namespace zqmain

// ---- Work folder

extern "C" void GetWorkPath(char* path, int pathLen, int& length) {
    length = 0;
    std::string folder = rt::CurrentFolder();
    if (folder.empty() || path == nullptr)
        return;
    if (folder.back() != '/')
        folder += '/';
    if (folder.size() > static_cast<std::size_t>(std::max(pathLen, 0)))
        return;
    std::memcpy(path, folder.data(), folder.size());
    if (folder.size() < static_cast<std::size_t>(pathLen))
        path[folder.size()] = '\0';
    length = static_cast<int>(folder.size());
}
