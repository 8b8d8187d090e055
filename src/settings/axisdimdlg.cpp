// The axis dimension dialogs: 2003 with its runner, and 2002, which no routine shows.
#include "settings/smalldialogs.h"

#include "resources/dialogs.h"

namespace {

constexpr int kGroupRowHeight = 30; // pixels

} // namespace

CAxisDimParamDlg::CAxisDimParamDlg() : CDialog(res::DialogTemplateOf(res::IDD_AXISDIM)) {}

void CAxisDimParamDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Check(dx, 1001, bothSides);
    ui::DDX_Radio(dx, 1002, overall);
    ui::DDX_Radio(dx, 1004, axisNumbers);
    ui::DDX_Check(dx, 1043, gridLines);
}

void RUNAXISDIMDLG(int& overall, int& axisNumbers, int& bothSides, int& gridLines, int& status) {
    CAxisDimParamDlg dlg;
    dlg.overall = overall - 1;
    dlg.axisNumbers = axisNumbers - 1;
    dlg.bothSides = bothSides;
    dlg.gridLines = gridLines;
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
    ui::DDX_Check(dx, 1001, bottom);
    ui::DDX_Check(dx, 1043, top);
    ui::DDX_Check(dx, 1019, left);
    ui::DDX_Check(dx, 1020, right);
    ui::DDX_Text(dx, 1006, groupNumber);
}

bool CAutoAxisDimDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool groups = groupCount > 1;
    GetDlgItem(1103)->ShowWindow(groups);
    GetDlgItem(1006)->ShowWindow(groups);
    if (!groups) {
        // Without the group-number row the rest moves up and the dialog gets shorter; its
        // top-left corner stays where it was.
        for (int id : {1001, 1043, 1019, 1020, ui::IDOK, ui::IDCANCEL}) {
            GetDlgItem(id)->top -= kGroupRowHeight;
        }
        windowHeight -= kGroupRowHeight;
    }
    return true;
}
