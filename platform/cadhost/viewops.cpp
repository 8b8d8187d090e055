// The headless host's view requests, snap and grid settings, file units and the folders of the
// suite's modules by key.
#include "cadhost/headless.h"

#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <array>

namespace cadhost {

namespace {

// The record of the sibling program's data file that holds the start of its grid block.
constexpr int kGridStartRecord = 1;

// Writes the text into the field, blank-padded, with a zero byte after it when there is room;
// false (and the field left alone) when it does not fit: a cut path names another file.
bool PutPath(char* field, int fieldLen, const std::string& text, int& n) {
    n = 0;
    if (field == nullptr || fieldLen <= 0 || text.size() > static_cast<std::size_t>(fieldLen))
        return false;
    std::fill(field, field + fieldLen, ' ');
    std::copy(text.begin(), text.end(), field);
    if (text.size() < static_cast<std::size_t>(fieldLen))
        field[text.size()] = '\0';
    n = static_cast<int>(text.size());
    return true;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// ---- View

void CHeadlessHost::Redraw() {
    ++redraws_;
}

void CHeadlessHost::Regenerate() {
    ++redraws_;
}

void CHeadlessHost::RestoreView() {
    ++redraws_;
}

void CHeadlessHost::ZoomExtents() {
    ++zooms_;
}

void CHeadlessHost::RecalcLayout() {}

// ---- Snap and grid

void CHeadlessHost::SetSnapAngles(const int& n, const float* angles) {
    snapAngles_.clear();
    if (angles != nullptr && n > 0)
        snapAngles_.assign(angles, angles + std::min(n, 360));
}

void CHeadlessHost::SetSnapScale(const float& value) {
    snapScale_ = value;
}

void CHeadlessHost::SetSnapMode(const int& flag) {
    snapMode_ = flag;
}

void CHeadlessHost::SetGridSpacing(const float& dx, const float& dy, const float& dz) {
    gridSpacing_ = {dx, dy, dz};
}

// ---- File units

void CHeadlessHost::AllocFileUnit(int& unit) {
    for (int u = kFileUnitFirst; u <= kFileUnitLast; ++u) {
        if (fileUnits_.insert(u).second) {
            unit = u;
            return;
        }
    }
    unit = -1;
    Note("AllocFileUnit: every file unit is taken");
}

void CHeadlessHost::FreeFileUnit(const int& unit) {
    if (fileUnits_.erase(unit) == 0)
        Note(rt::StrCat("FreeFileUnit: unit ", unit, " was not handed out"));
}

// ---- Folders

void CHeadlessHost::GetModulePath(const char* key, int keyLen, const int& keyN, char* folder,
                                  int folderLen, int& n) {
    n = 0;
    const std::string name = rt::FieldText(key, std::min(keyN, keyLen));
    static constexpr std::array<std::string_view, 4> KNOWN = {"ZQ", "QX_LZB", "STAT", "VOK"};
    if (symbolFolder_.empty() ||
        std::find(KNOWN.begin(), KNOWN.end(), std::string_view(name)) == KNOWN.end()) {
        return;
    }
    std::string path = symbolFolder_;
    if (const std::string sub = rt::JoinPath(symbolFolder_, name); rt::FolderExists(sub))
        path = WithSlash(rt::ResolvePath(sub));
    if (!PutPath(folder, folderLen, path, n))
        Note(rt::StrCat("GetModulePath: the folder of ", name, " does not fit ", folderLen,
                        " bytes"));
}

void CHeadlessHost::SetModuleKey(const char* key, int keyLen) {
    moduleKey_ = rt::FieldText(key, keyLen);
}

void CHeadlessHost::GetWorkFolder(char* folder, int folderLen, int& n) {
    const std::string cwd = rt::CurrentFolder();
    if (cwd.empty() || !PutPath(folder, folderLen, WithSlash(cwd), n))
        n = 0;
}

void CHeadlessHost::GetFileCount(const int& /*a*/, int& n, int& c) {
    // The host keeps no numbered files of its own.
    n = 0;
    c = 0;
}

// The sibling program's data file: the name in the field, then the alternative name ("none" for
// no alternative), each in the folder (mode 2; the current folder when the folder is blank or
// mode 1 gives none) and found whatever the case of its name. The field then names the file
// found, relative to the current folder when its full path does not fit the field. Its grid
// block's start stands in its first record (record 1).
void CHeadlessHost::FindInputFile(const int& mode, const char* folder, int folderLen, const int& n,
                                  char* name, int nameLen, const char* alternative,
                                  int alternativeLen, int& found, int& record) {
    found = 0;
    record = 0;
    const std::string dir =
        mode == 2 ? rt::FieldText(folder, std::min(n > 0 ? n : folderLen, folderLen)) : "";
    const std::string candidates[] = {rt::FieldText(name, nameLen),
                                      rt::FieldText(alternative, alternativeLen)};
    for (const std::string& file : candidates) {
        if (file.empty() || file == "none")
            continue;
        const std::string path = rt::ResolvePath(dir.empty() ? file : rt::JoinPath(dir, file));
        if (!rt::FileExists(path))
            continue;
        const std::string here = WithSlash(rt::CurrentFolder());
        int written = 0;
        if (PutPath(name, nameLen, path, written) ||
            (path.starts_with(here) && PutPath(name, nameLen, path.substr(here.size()), written))) {
            found = 1;
            record = kGridStartRecord;
            return;
        }
        Note(rt::StrCat("FindInputFile: the name of ", path, " does not fit ", nameLen, " bytes"));
    }
}

} // namespace cadhost
