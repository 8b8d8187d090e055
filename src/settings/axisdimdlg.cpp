// The axis dimension dialogs: 2003 with its runner, and 2002, which no routine shows.
#include "settings/smalldialogs.h"

#include "resources/dialogs.h"

namespace {

constexpr int kGroupRowHeight = 30; // pixels

} // namespace

CAxisDimParamDlg::CAxisDimParamDlg() : CDialog(res::DialogTemplateOf(res::IDD_AXISDIM)) {}

void CAxisDimParamDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Check(dx, res::axisdim::BOTH_SIDES, bothSides);
    // The radio members hold the position of the chosen button within its group, counted from 0,
    // with the named control as the first button.
    ui::DDX_Radio(dx, res::axisdim::NO_OVERALL, overall);
    ui::DDX_Radio(dx, res::axisdim::NO_AXIS_NUMBERS, axisNumbers);
    ui::DDX_Check(dx, res::axisdim::GRID_LINES, gridLines);
}

void RUNAXISDIMDLG(int& overall, int& axisNumbers, int& bothSides, int& gridLines, int& status) {
    CAxisDimParamDlg dlg;
    // The caller counts its choices from 1 and the radio groups count from 0, so 1 is taken off
    // here and added again after OK: a caller's 2 selects button 1 and comes back as 2.
    dlg.overall = overall - 1;
    dlg.axisNumbers = axisNumbers - 1;
    dlg.bothSides = bothSides;
    dlg.gridLines = gridLines;
    // Any end other than OK writes only status; the four parameters keep the caller's values.
    if (dlg.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    overall = dlg.overall + 1;
    axisNumbers = dlg.axisNumbers + 1;
    bothSides = dlg.bothSides;
    gridLines = dlg.gridLines;
    status = 0;
}

CAutoAxisDimDlg::CAutoAxisDimDlg() : CDialog(res::DialogTemplateOf(res::IDD_AUTOAXISDIM)) {}

void CAutoAxisDimDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Check(dx, res::autoaxisdim::BOTTOM, bottom);
    ui::DDX_Check(dx, res::autoaxisdim::TOP, top);
    ui::DDX_Check(dx, res::autoaxisdim::LEFT, left);
    ui::DDX_Check(dx, res::autoaxisdim::RIGHT, right);
    ui::DDX_Text(dx, res::autoaxisdim::GROUP_NUMBER, groupNumber);
}

bool CAutoAxisDimDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A group number is asked for only when there are at least two groups. The hidden field still
    // takes part in DoDataExchange, so groupNumber goes through it in both layouts.
    const bool groups = groupCount > 1;
    GetDlgItem(res::autoaxisdim::GROUP_LABEL)->ShowWindow(groups);
    GetDlgItem(res::autoaxisdim::GROUP_NUMBER)->ShowWindow(groups);
    if (!groups) {
        // Without the group-number row the rest moves up and the dialog gets shorter; its
        // top-left corner stays where it was.
        const int below[] = {res::autoaxisdim::BOTTOM,
                             res::autoaxisdim::TOP,
                             res::autoaxisdim::LEFT,
                             res::autoaxisdim::RIGHT,
                             ui::IDOK,
                             ui::IDCANCEL};
        for (int id : below) {
            // Each control listed moves by the same amount, which keeps their spacing. A control
            // added beneath the row has to join the list, or it stays behind.
            GetDlgItem(id)->top -= kGroupRowHeight;
        }
        // The height shrinks by the same 30 pixels as the controls moved, so the margin under the
        // buttons is unchanged.
        windowHeight -= kGroupRowHeight;
    }
    return true;
}
