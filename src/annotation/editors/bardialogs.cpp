// The single-item bar dialog with its runners, and the bar dialogs' routines that no command
// reaches: ending the single-beam dialog and the mouse hook of the single-item dialog.
#include "annotation/editors/bardialogs.h"

#include "annotation/plan/textutils.h"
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

void RUNREBARITEMDLG(char* text, const int& /*length*/, const int& kind, int& ok, int textLen) {
    ok = 0;
    CRebarItemDlg& dlg = g_RebarItemDlg;
    const std::size_t room =
        text == nullptr || textLen <= 0 ? 0 : static_cast<std::size_t>(textLen);
    dlg.text = room == 0 ? std::string() : std::string(text, strnlen(text, room));
    if (const char* line = CRebarItemDlg::CaptionLine(kind))
        dlg.captionLine = line;
    if (dlg.DoModal() != ui::IDOK)
        return;
    ok = 1;
    if (room == 0)
        return;
    // Whole, as far as the field holds it with its NUL, never ending inside a character.
    std::size_t n = 0;
    while (n < dlg.text.size()) {
        const std::size_t next = n + annotation::BarCharLength(dlg.text, n);
        if (next > room - 1)
            break;
        n = next;
    }
    std::memcpy(text, dlg.text.data(), n);
    text[n] = '\0';
}

int ICALLDLG1(const int& kind, char* text, const int& /*unused*/, int textLen) {
    int ok = 0;
    RUNREBARITEMDLG(text, 80, kind, ok, textLen);
    return ok;
}

// ---- Without a command

void SHOWSINGLEBEAMDLG(const int* /*beams*/, const int* /*spans*/) {}

void DESTROYSINGLEBEAMDLG() {}

long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)()) {
    const bool leftPress = message == kMouseLeftButtonDown || message == kMouseNcLeftButtonDown;
    if (code >= 0 && leftPress && window != nullptr)
        return 1;
    return next != nullptr ? next() : 0;
}
