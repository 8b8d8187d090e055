// The single-item bar dialog with its runners (also the one with the four numbers, which no
// command reaches) and the mouse hook of its source.
#include "annotation/editors/bardialogs.h"

#include "annotation/editors/textedit.h"
#include "annotation/plan/textutils.h"
#include "host/prompt.h"
#include "resources/dialogs.h"

#include <cstring>
#include <string_view>

// ---- 2011

namespace {

namespace item = res::rebaritem;

// Upper case for the letters a..z that stand alone; a double-byte character keeps its trail byte.
void UpperBarText(std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t step = annotation::BarCharLength(text, i);
        if (step == 1 && text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
        i += step;
    }
}

} // namespace

CRebarItemDlg::CRebarItemDlg() : CDialog(res::DialogTemplateOf(res::IDD_REBARITEM)) {}

const char* CRebarItemDlg::CaptionLine(int kind) {
    static const char* const kLines[] = {
        "箍 筋",          "梁顶跨中钢筋", "腰筋、拉结筋",       "左侧支座钢筋",
        "梁底部跨中钢筋", "右侧支座钢筋", "连梁开始处附加箍筋", "连梁结尾处附加箍筋",
        "跨中的附加箍筋"};
    return kind >= 1 && kind <= 9 ? kLines[kind - 1] : nullptr;
}

bool CRebarItemDlg::OnInitDialog() {
    GetDlgItem(item::CAPTION_LINE)->SetWindowText(captionLine);
    return CDialog::OnInitDialog();
}

void CRebarItemDlg::OnOK() {
    if (!UpdateData(true))
        return;
    UpperBarText(text);
    GetDlgItem(item::TEXT)->SetWindowText(text);
    EndDialog(ui::IDOK);
}

void CRebarItemDlg::OnNotify(int id, const ui::Notification& n) {
    if (id == item::TEXT && n.code == ui::Notify::CHANGE)
        UpdateData(true);
}

void CRebarItemDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, item::COUNT, count);
    ui::DDX_Text(dx, item::SPACING, spacing);
    ui::DDX_Text(dx, item::DIAMETER, diameter);
    ui::DDX_Text(dx, item::LEGS, legs);
    ui::DDX_Text(dx, item::TEXT, text);
}

namespace {

std::size_t FieldRoom(const char* text, int textLen) {
    return text == nullptr || textLen <= 0 ? 0 : static_cast<std::size_t>(textLen);
}

// Runs dialog 2011 on the caller's NUL-ended text with the kind's caption line (any other kind
// keeps the previous run's); true after "确定".
bool RunOnText(const char* text, std::size_t room, int kind) {
    CRebarItemDlg& dlg = g_RebarItemDlg;
    dlg.text = room == 0 ? std::string() : std::string(text, strnlen(text, room));
    if (const char* line = CRebarItemDlg::CaptionLine(kind))
        dlg.captionLine = line;
    return dlg.DoModal() == ui::IDOK;
}

// The dialog's text back into the caller's field, whole as far as the field holds it with its
// NUL, never ending inside a character.
void CopyTextBack(char* text, std::size_t room) {
    const std::string& from = g_RebarItemDlg.text;
    if (room == 0)
        return;
    std::size_t n = 0;
    while (n < from.size()) {
        const std::size_t next = n + annotation::BarCharLength(from, n);
        if (next > room - 1)
            break;
        n = next;
    }
    std::memcpy(text, from.data(), n);
    text[n] = '\0';
}

} // namespace

void RUNREBARITEMDLG(char* text, const int& /*length*/, const int& kind, int& ok, int textLen) {
    ok = 0;
    const std::size_t room = FieldRoom(text, textLen);
    if (!RunOnText(text, room, kind))
        return;
    ok = 1;
    CopyTextBack(text, room);
}

int ICALLDLG1(const int& kind, char* text, const int& /*unused*/, int textLen) {
    int ok = 0;
    RUNREBARITEMDLG(text, 80, kind, ok, textLen);
    return ok;
}

void RUNREBARITEMDLGEX(char* text, const int& /*length*/, int& count, int& diameter, int& spacing,
                       int& legs, const int& kind, int& ok, int textLen) {
    ok = 0;
    CRebarItemDlg& dlg = g_RebarItemDlg;
    dlg.count = count;
    dlg.diameter = diameter;
    dlg.spacing = spacing;
    dlg.legs = legs;
    const std::size_t room = FieldRoom(text, textLen);
    if (!RunOnText(text, room, kind))
        return;
    // The store and the drawn texts hold no more, as the on-drawing editors refuse it too.
    if (dlg.text.size() > static_cast<std::size_t>(annotation::kMaxBarTextLength)) {
        host::ShowMessage("钢筋文字超过39个字符, 没有修改");
        return;
    }
    ok = 1;
    count = dlg.count;
    diameter = dlg.diameter;
    spacing = dlg.spacing;
    legs = dlg.legs;
    CopyTextBack(text, room);
}

int ICALLDLG(const int& kind, char* text, const int& /*unused*/, int& count, int& diameter,
             int& spacing, int& legs, int textLen) {
    int ok = 0;
    RUNREBARITEMDLGEX(text, 80, count, diameter, spacing, legs, kind, ok, textLen);
    return ok;
}

// ---- Without a command

long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)()) {
    const bool leftPress = message == kMouseLeftButtonDown || message == kMouseNcLeftButtonDown;
    if (code >= 0 && leftPress && window != nullptr)
        return 1;
    return next != nullptr ? next() : 0;
}
