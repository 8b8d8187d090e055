// The two bar dialogs whose objects the module makes at load: the single-item bar dialog
// (resource 2011, reused for every run) and the modeless single-beam dialog (resource 2021).
//
// The single-beam dialog is a placeholder: it comes with the single-beam editing; until then its
// object exists empty so that the module's static objects are built and destroyed in their order.
#pragma once

#include "ui/dialog.h"

#include <string>

// One bar text picked on the drawing, under the caption line of its kind. The fields keep the
// values of the previous run until set again; only the text and the caption line show, the four
// numbers stay hidden.
class CRebarItemDlg final : public ui::CDialog {
public:
    CRebarItemDlg();

    // The caption line of an item kind 1..9; nullptr for any other kind.
    static const char* CaptionLine(int kind);

    int count = 0;
    int diameter = 0;
    int spacing = 0;
    int legs = 0;
    std::string text;
    std::string captionLine;

    bool OnInitDialog() override;
    // "确定": the text in upper case, double-byte characters left as they are.
    void OnOK() override;
    void OnNotify(int id, const ui::Notification& n) override;
    void DoDataExchange(ui::CDataExchange& dx) override;
};

class CSingleBeamRebarDlg {
public:
    CSingleBeamRebarDlg() = default;
    CSingleBeamRebarDlg(const CSingleBeamRebarDlg&) = delete;
    CSingleBeamRebarDlg& operator=(const CSingleBeamRebarDlg&) = delete;
};

// Defined with the module's other static objects (plugin/moduleobjects.cpp).
extern CRebarItemDlg g_RebarItemDlg;
extern CSingleBeamRebarDlg g_SingleBeamRebarDlg;

// Runs the single-item dialog on the NUL-ended text with the caption line of the kind (any other
// kind keeps the previous run's); ok 1 after "确定", when the text comes back in upper case,
// whole and NUL-ended, as far as the field of textLen bytes holds it; ok 0 and the field as it was
// after "取消". The length argument is not read.
void RUNREBARITEMDLG(char* text, const int& length, const int& kind, int& ok, int textLen);
// The on-drawing editors' entry to the dialog: RUNREBARITEMDLG(text, 80, kind, ok) on the field
// read up to its first NUL; answers ok. The third argument is not read.
int ICALLDLG1(const int& kind, char* text, const int& unused, int textLen);

// Shows the modeless single-beam dialog (2021) for the listed beams (50 entries, 0 ends the list)
// and their spans: a 50 x 50 table stored column by column, span j of beam entry i at
// spans[(j - 1) * 50 + (i - 1)] (1-based i, j; 0 ends a beam's list).
void SHOWSINGLEBEAMDLG(const int* beams, const int* spans);

// Ends the modeless single-beam dialog, keeping its values, when its window exists (no caller in
// the module). The dialog has no window yet, so there is nothing to end.
void DESTROYSINGLEBEAMDLG();

// The mouse hook of the single-item dialog's source, which the module never installs: with a
// non-negative hook code, a left-button press on a window (client or non-client area) is
// swallowed (1); everything else goes to the next hook.
inline constexpr unsigned kMouseLeftButtonDown = 0x0201U;
inline constexpr unsigned kMouseNcLeftButtonDown = 0x00A1U;
long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)());
