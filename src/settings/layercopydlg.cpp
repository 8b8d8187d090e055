// The layer-copy dialog (2019): the caller's layer entries as list rows whose check boxes are the
// entries' copy flags.
#include "settings/smalldialogs.h"

#include "resources/dialogs.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cstring>

// Shows the entries as a checkable list and writes each tick into the caller's array as it
// happens, not at OK. OnInitDialog adds one row per entry in array order, so a row number is also
// the array index that OnNotify writes to. The entries are not copied, so the array must outlive
// the dialog; a null array counts as empty.
CLayerCopyDlg::CLayerCopyDlg(LayerCopyEntry* entries, int count)
    : CDialog(res::DialogTemplateOf(res::IDD_LAYERCOPY)), entries_(entries),
      count_(entries == nullptr ? 0 : std::clamp(count, 0, kMaxLayerCopyEntries)) {}

bool CLayerCopyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ui::CControl& list = *GetDlgItem(res::layercopy::LAYER_LIST);
    list.SetExtendedStyle(list.GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT |
                          ui::LVS_EX_CHECKBOXES | ui::LVS_EX_GRIDLINES);
    list.InsertColumn(0, "图层名称", 200);
    list.InsertColumn(1, "图层号", 100);
    // The last column takes what the first two (200 + 100) leave of the list's width.
    list.InsertColumn(2, "复制", list.ClientWidth() - 300);
    list.SetExtendedStyle(list.GetExtendedStyle() | ui::LVS_EX_HEADERDRAGDROP |
                          ui::LVS_EX_GRIDLINES);
    for (int i = 0; i < count_; ++i) {
        const LayerCopyEntry& e = entries_[i];
        // The name ends at its zero byte, or at the end of the field when it has none.
        list.InsertItem(i, std::string_view(e.name, strnlen(e.name, sizeof e.name)));
        list.SetItemText(i, 1, rt::StrCat(e.layer));
        SetCheck(i, e.copy == 1);
    }
    return true;
}

void CLayerCopyDlg::SetCheck(int row, bool on) {
    ui::CControl& list = *GetDlgItem(res::layercopy::LAYER_LIST);
    // Replaces just the check-box bits, so the row's selection and focus stay as they were.
    list.SetItemState(row, (list.GetItemState(row) & ~ui::LVIS_STATEIMAGEMASK) |
                               ui::CheckStateImage(on));
}

void CLayerCopyDlg::OnNotify(int id, const ui::Notification& n) {
    if (id != res::layercopy::LAYER_LIST || n.code != ui::Notify::ITEMCHANGED || n.row < 0 ||
        n.row >= count_) {
        return;
    }
    if (n.oldState == 0 && n.newState == 0) {
        return;
    }
    // State image 2 is the ticked box and 1 the empty one. A change of selection or focus leaves
    // both sides equal, and the entry is not written.
    const bool wasChecked = ui::StateImage(n.oldState) == 2;
    const bool isChecked = ui::StateImage(n.newState) == 2;
    if (wasChecked != isChecked) {
        entries_[n.row].copy = isChecked ? 1 : 0;
    }
}

void RUNLAYERCOPYDLG(int& count, LayerCopyEntry* entries, int& status) {
    CLayerCopyDlg dlg(entries, count);
    status = dlg.DoModal() == ui::IDOK ? 0 : 1;
}
