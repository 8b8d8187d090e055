// Entries into the suite's libraries, the host's plan-scale callback, message boxes and file
// dialogs.
#include "host/suitecalls.h"

#include "host/callbacks.h"
#include "host/cfg.h"
#include "host/prompt.h"

#include "commonutil/commonutil.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "ui/driver.h"
#include "zqmain/functions.h"
#include "zqpm/zqpm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kTuFileBuffer = 100;
constexpr std::string_view kStatKey = "STAT";
constexpr std::string_view kCllFile = "res\\english.cll";
constexpr std::string_view kDrawingFilter = "ORVA图形文件(*.T)|*.T|所有文件(*.*)|*.*||";

// The text a field holds: up to a zero byte, without trailing blanks.
std::string_view FieldText(const char* text, int length) {
    if (text == nullptr || length <= 0)
        return {};
    std::string_view s(text, static_cast<std::size_t>(length));
    s = s.substr(0, std::min(s.size(), s.find('\0')));
    return rt::Trimmed(s);
}

// Copies the text and its zero byte into the field, cut so that the zero byte stays inside.
// Answers the number of text bytes copied. The rest of the field is left as it was.
std::size_t CopyWithTerminator(char* field, int fieldLen, std::string_view text) {
    if (field == nullptr || fieldLen <= 0)
        return 0;
    const std::size_t n = rt::FittingLength(text, static_cast<std::size_t>(fieldLen) - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
    return n;
}

int TrimmedLength(const char* text, int length) {
    if (text == nullptr || length <= 0)
        return 0;
    return std::clamp(cfgTrimmedLength(text, length), 0, length);
}

} // namespace

void WRITEDRAWINGINFO(const char* data, int dataLen) {
    constexpr int n = commonutil::kDrawingInfoTextLength;
    int type = 0, first = 0, second = 0, last = 0;
    char name[n];
    char record[n];
    std::memset(name, ' ', n);
    qeRead_DrawingInfo(type, name, first, second, record, last);
    const std::string_view text = FieldText(data, dataLen);
    rt::CopyPadded(record, n, text.substr(0, rt::FittingLength(text, n)));
    qeWrite_DrawingInfo(type, name, first, second, record, last);
}

void SETXALADW(const float& value) {
    // The slot holds what message 27 handed over under "EXFUNC_XALADW": the address of a float
    // that the host owns. Nothing else is ever written through it.
    void* slot = g_HostCallbacks[EXFUNC_XALADW];
    if (slot == nullptr || !(value > 0.0F))
        return;
    if (reinterpret_cast<std::uintptr_t>(slot) % alignof(float) != 0)
        return;
    *static_cast<float*>(slot) = value;
}

void OKMSGBOX(const char* text, int textLen) {
    ui::MessageBox(FieldText(text, textLen), ui::MB_OK);
}

void YESNOMSGBOX(const char* text, int textLen, int& answer) {
    const int result = ui::MessageBox(FieldText(text, textLen), ui::MB_YESNO | ui::MB_ICONQUESTION);
    answer = result == ui::IDYES ? 1 : 2;
}

void OKCANCELMSGBOX(const char* text, int textLen, int& answer) {
    const int result =
        ui::MessageBox(FieldText(text, textLen), ui::MB_OKCANCEL | ui::MB_ICONQUESTION);
    answer = result == ui::IDOK ? 0 : 1;
}

void GETTFILEINFO(char* name, int nameLen, int& a, int& b, int& c) {
    char buffer[kTuFileBuffer] = {};
    GetTuFileData(buffer, a, b, c);
    // A name that fills the buffer without a zero byte ends at the buffer's end.
    const std::string_view file(buffer, strnlen(buffer, sizeof buffer));
    CopyWithTerminator(name, nameLen, file);
}

void GETMAINWORKPATH(char* path, int pathLen, int& length) {
    GetWorkPath(path, pathLen, length);
}

int RUNZQPM_HPM() {
    return ZQPM_HPM();
}

void OPENFILEDLG(const char* title, int titleLen, const char* filter, int filterLen, char* path,
                 int pathLen, int& status) {
    const int t = TrimmedLength(title, titleLen);
    const int f = TrimmedLength(filter, filterLen);
    const int p = TrimmedLength(path, pathLen);
    std::string initial;
    if (path != nullptr && pathLen > 0) {
        initial.assign(path, static_cast<std::size_t>(p));
        initial = initial.substr(0, std::min(initial.size(), initial.find('\0')));
        rt::CopyPadded(path, static_cast<std::size_t>(pathLen), {});
        CopyWithTerminator(path, pathLen, initial);
    }
    ui::CFileDialog dialog(
        true, {}, initial, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | ui::OFN_NOCHANGEDIR,
        std::string_view(filter == nullptr ? "" : filter, static_cast<std::size_t>(f)));
    dialog.SetTitle(std::string_view(title == nullptr ? "" : title, static_cast<std::size_t>(t)));
    if (dialog.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    const std::string& chosen = dialog.GetPathName();
    if (pathLen <= 0 || chosen.size() >= static_cast<std::size_t>(pathLen)) {
        // A cut path names another file: the choice is refused, not shortened.
        host::ShowPrompt(rt::StrCat("文件名太长, 不能使用: ", chosen));
        status = 1;
        return;
    }
    CopyWithTerminator(path, pathLen, chosen);
    status = 0;
}

void OPENTFILEDLG(char* name, int nameLen, int& length) {
    std::string initial(FieldText(name, nameLen));
    ui::CFileDialog dialog(false, "T", initial, ui::OFN_OVERWRITEPROMPT, kDrawingFilter);
    bool chosen = dialog.DoModal() == ui::IDOK;
    const std::string& path = dialog.GetPathName();
    if (chosen && (nameLen <= 0 || path.size() >= static_cast<std::size_t>(nameLen))) {
        host::ShowPrompt(rt::StrCat("文件名太长, 不能使用: ", path));
        chosen = false;
    }
    if (!chosen) {
        if (name != nullptr && nameLen > 0) {
            rt::CopyPadded(name, static_cast<std::size_t>(nameLen), {});
            name[0] = '\0';
        }
        length = 0;
        return;
    }
    length = static_cast<int>(CopyWithTerminator(name, nameLen, path));
}

void GETSTATPATH(char* path, int pathLen) {
    if (path == nullptr || pathLen <= 0)
        return;
    int n = 0;
    cfgGetModulePath(kStatKey.data(), static_cast<int>(kStatKey.size()),
                     static_cast<int>(kStatKey.size()), path, pathLen, n);
    if (n >= 0 && n < pathLen && path[n] != '\0')
        path[n] = '\0';
}

void GETCLLFILENAME(char* name, int nameLen) {
    if (name == nullptr || nameLen <= 0)
        return;
    int n = 0;
    cfgGetModulePath(kStatKey.data(), static_cast<int>(kStatKey.size()),
                     static_cast<int>(kStatKey.size()), name, nameLen, n);
    n = std::clamp(n, 0, nameLen);
    const std::string file =
        rt::StrCat(std::string_view(name, static_cast<std::size_t>(n)), kCllFile);
    rt::CopyPadded(name, static_cast<std::size_t>(nameLen), {});
    // A name that does not fit with its zero byte would name another file: leave it empty.
    if (file.size() < static_cast<std::size_t>(nameLen))
        CopyWithTerminator(name, nameLen, file);
}
