// The modeless single-beam dialog (2021): the bar texts of the first selected span shown, and
// each button writing its field into every selected span of the listed beams, which are rebuilt
// with the beams of their groups and drawn again on the plan.
#include "annotation/editors/bardialogs.h"

#include "annotation/notation/bartextcheck.h"
#include "annotation/store/mainfbpf.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "resources/dialogs.h"
#include "rt/strcat.h"
#include "ui/driver.h"
#include "zqmain/functions.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

namespace sb = res::singlebeam;
using Dlg = CSingleBeamRebarDlg;

constexpr int kQuery = 9999;
constexpr int kNameField = 80;
constexpr int kAll = 0;
// Selectors from this one on are written only when their edit is not empty.
constexpr int kFirstOptional = 8;

using annotation::BarTextKind;

// An edit, its button and selector, the span's text it shows and stores, the collective text
// shown when the span's own is empty, and the notation of its bar text (none for the cut-off
// lengths, which are no bar texts).
struct Field {
    int edit;
    int button;
    int selector;
    std::string Dlg::*value;
    std::string CBz_Yw::*span;
    std::string CBz_Jz::*collective;
    BarTextKind kind = BarTextKind::LONGITUDINAL;
};

constexpr Field kFields[] = {
    {sb::TOP, sb::APPLY_TOP, 4, &Dlg::top, &CBz_Yw::m_strTop, &CBz_Jz::m_strTop},
    {sb::BOTTOM_LEFT, sb::APPLY_BOTTOM_LEFT, 2, &Dlg::bottomLeft, &CBz_Yw::m_strBottomLeft,
     &CBz_Jz::m_strBottom},
    {sb::BOTTOM_MIDDLE, sb::APPLY_BOTTOM_MIDDLE, 1, &Dlg::bottomMiddle, &CBz_Yw::m_strBottomThrough,
     &CBz_Jz::m_strBottom},
    {sb::BOTTOM_RIGHT, sb::APPLY_BOTTOM_RIGHT, 3, &Dlg::bottomRight, &CBz_Yw::m_strBottomRight,
     &CBz_Jz::m_strBottom},
    {sb::STIRRUPS, sb::APPLY_STIRRUPS, 5, &Dlg::stirrups, &CBz_Yw::m_strStirrup,
     &CBz_Jz::m_strStirrup, BarTextKind::SPACED},
    {sb::SIDE_BARS, sb::APPLY_SIDE_BARS, 6, &Dlg::sideBars, &CBz_Yw::m_strSideBars,
     &CBz_Jz::m_strSideBars, BarTextKind::SIDE_BARS},
    {sb::TIES, sb::APPLY_TIES, 7, &Dlg::ties, &CBz_Yw::m_strSideTies, &CBz_Jz::m_strSideTies,
     BarTextKind::SPACED},
    {sb::FLANGE_MAIN, sb::APPLY_FLANGE_MAIN, 8, &Dlg::flangeMain, &CBz_Yw::m_strFlangeMain,
     &CBz_Jz::m_strFlangeMain, BarTextKind::SPACED},
    {sb::FLANGE_DIST, sb::APPLY_FLANGE_DIST, 9, &Dlg::flangeDist, &CBz_Yw::m_strFlangeDist,
     &CBz_Jz::m_strFlangeDist, BarTextKind::SPACED},
    {sb::CUT_LEFT, sb::APPLY_CUT_LEFT, 10, &Dlg::cutLeft, &CBz_Yw::m_strCutLeft1, nullptr},
    {sb::CUT_RIGHT, sb::APPLY_CUT_RIGHT, 11, &Dlg::cutRight, &CBz_Yw::m_strCutRight1, nullptr},
};

constexpr std::size_t kSideBarField = 5;
static_assert(kFields[kSideBarField].edit == sb::SIDE_BARS);

// The side-bar mark ("N" torsion, "G" construction) a text begins with, 0 for none.
char SideBarMark(const std::string& text) {
    const char c =
        text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return c == 'N' || c == 'G' ? c : '\0';
}

// The typed side bars with the mark of the text they replace when they carry none.
std::string Marked(const std::string& typed, char mark) {
    if (typed.empty() || mark == '\0' || SideBarMark(typed) != '\0')
        return typed;
    return std::string(1, mark) + typed;
}

// "全部修改" writes the nine bar texts, not the cut-off lengths.
bool Writes(int selector, const Field& f) {
    return selector == kAll ? f.collective != nullptr : selector == f.selector;
}

// The number of the open plan drawing, 0 when it is not open; its file name in `name`.
int OpenPlanDrawing(std::string& name) {
    char field[kNameField];
    std::memset(field, ' ', sizeof field);
    int length = 0, second = 0, number = 0;
    GETTFILEINFO(field, kNameField, length, second, number);
    name.assign(field, strnlen(field, sizeof field));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    int open = 0;
    CHECKTFILENAME(field, kNameField, static_cast<int>(name.size()), open);
    return open;
}

} // namespace

CSingleBeamRebarDlg::CSingleBeamRebarDlg() : CDialog(res::DialogTemplateOf(res::IDD_SINGLEBEAM)) {}

void CSingleBeamRebarDlg::DoDataExchange(ui::CDataExchange& dx) {
    for (const Field& f : kFields)
        ui::DDX_Text(dx, f.edit, this->*f.value);
}

namespace {

// The text the field shows for the first selected span: its own, else its beam's collective one;
// empty when the store does not hold that beam or span (a list made on a drawing of another
// start-up may name what the store does not hold).
std::string Shown(const Field& f, const int (&beams)[Dlg::kMaxBeams],
                  const int (&spans)[Dlg::kMaxBeams][Dlg::kMaxSpans]) {
    const int beam = beams[0];
    const CBz_Jz* j = beam > 0 ? g_MainFbpf.FindJz(beam) : nullptr;
    const CBz_Yw* y =
        j != nullptr && spans[0][0] > 0 ? g_MainFbpf.FindYw(beam, spans[0][0]) : nullptr;
    if (y == nullptr)
        return {};
    if (!(y->*f.span).empty() || f.collective == nullptr)
        return y->*f.span;
    return j->*f.collective;
}

} // namespace

void CSingleBeamRebarDlg::FillFromStore() {
    for (const Field& f : kFields)
        this->*f.value = Shown(f, beams, spans);
}

bool CSingleBeamRebarDlg::RefuseUnreadable(int selector) {
    bool refused = false;
    for (const Field& f : kFields) {
        if (!Writes(selector, f) || f.collective == nullptr)
            continue;
        // A text the field showed is the store's own and stays writable; a changed one the
        // notation cannot read as written is refused, and the field shows the store's again.
        std::string& typed = this->*f.value;
        const std::string shown = Shown(f, beams, spans);
        if (typed == shown)
            continue;
        if (const std::string fault = annotation::BarTextFault(typed, f.kind); !fault.empty()) {
            annotation::TellRefusedText(annotation::BarTextRefusal(typed, fault));
            typed = shown;
            refused = true;
        }
    }
    if (refused)
        UpdateData(false);
    return refused;
}

void CSingleBeamRebarDlg::Apply(int selector) {
    UpdateData(true);
    // One unreadable text refuses the whole press: the store and the plan stay as they were.
    if (RefuseUnreadable(selector))
        return;
    std::string planName;
    const int plan = OpenPlanDrawing(planName);
    // Without the plan the changed beams could not be relabelled, and a plan opened later would
    // show bars the store no longer holds: nothing is changed.
    if (plan == 0) {
        host::ShowMessage(
            rt::StrCat("地基梁平法施工图 ", planName, " 没有打开: 没有修改, 请先打开平法施工图"));
        return;
    }
    // The buttons act between commands, whichever drawing is current: the plan is drawn on.
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    if (plan != 0 && current != plan) {
        int target = plan;
        cfgSetCurrentDrawing(target);
    }
    for (int i = 0; i < kMaxBeams && beams[i] != 0; ++i) {
        const int beam = beams[i];
        const CBz_Jz* j = g_MainFbpf.FindJz(beam);
        if (j == nullptr) {
            host::ShowMessage(rt::StrCat("连续梁 ", beam, " 不在标注数据中, 没有修改"));
            continue;
        }
        const int n = j->m_nSpanCount;
        for (int s = 1; s <= n; ++s)
            g_MainFbpf.FillFromJz(beam, s);
        for (int k = 0; k < kMaxSpans && spans[i][k] != 0; ++k) {
            const int span = spans[i][k];
            CBz_Yw* y = span <= n ? g_MainFbpf.FindYw(beam, span) : nullptr;
            if (y == nullptr) {
                host::ShowMessage(
                    rt::StrCat("连续梁 ", beam, " 第 ", span, " 跨不在标注数据中, 没有修改"));
                continue;
            }
            // Side bars typed without their mark ("8C16" over "N6C16") are the side bars the
            // field edits: they keep its mark.
            const char mark =
                SideBarMark(y->m_strSideBars.empty() ? j->m_strSideBars : y->m_strSideBars);
            for (const Field& f : kFields)
                if (Writes(selector, f))
                    y->*f.span = this->*f.value;
            if (Writes(selector, kFields[kSideBarField]))
                y->m_strSideBars = Marked(sideBars, mark);
        }
        g_MainFbpf.PropagateAndRebuild(beam, n, true);
    }
    cfgRedraw();
    if (current > 0 && current != plan)
        cfgSetCurrentDrawing(current);
}

void CSingleBeamRebarDlg::OnNotify(int id, const ui::Notification& n) {
    if (n.code == ui::Notify::CHANGE) {
        UpdateData(true);
        return;
    }
    if (n.code != ui::Notify::CLICKED)
        return;
    if (id == sb::CLOSE) {
        ShowWindow(false);
        return;
    }
    if (id == sb::APPLY_ALL) {
        Apply(kAll);
        return;
    }
    for (const Field& f : kFields) {
        if (f.button != id)
            continue;
        if (f.selector < kFirstOptional || !GetDlgItem(f.edit)->GetWindowText().empty())
            Apply(f.selector);
        return;
    }
}

void SHOWSINGLEBEAMDLG(const int* beams, const int* spans) {
    CSingleBeamRebarDlg& dlg = g_SingleBeamRebarDlg;
    constexpr int kBeams = CSingleBeamRebarDlg::kMaxBeams;
    dlg.Create();
    for (int i = 0; i < kBeams; ++i) {
        dlg.beams[i] = beams != nullptr ? beams[i] : 0;
        for (int k = 0; k < CSingleBeamRebarDlg::kMaxSpans; ++k)
            dlg.spans[i][k] = spans != nullptr ? spans[k * kBeams + i] : 0;
    }
    dlg.FillFromStore();
    dlg.UpdateData(false);
    dlg.ShowWindow(true);
}

void DESTROYSINGLEBEAMDLG() {
    CSingleBeamRebarDlg& dlg = g_SingleBeamRebarDlg;
    if (!dlg.HasWindow())
        return;
    dlg.UpdateData(true);
    dlg.DestroyWindow();
}
