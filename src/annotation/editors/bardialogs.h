// The two bar dialogs whose objects the module makes at load: the single-item bar dialog
// (resource 2011, reused for every run) and the modeless single-beam dialog (resource 2021).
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

// The bar texts of the selected spans of one or more beams: its window is made on first use
// and kept (hidden) between uses; its buttons write a field into every selected span, rebuild
// the beams with their groups and draw them on the plan, whenever they are pressed.
class CSingleBeamRebarDlg final : public ui::CDialog {
public:
    static constexpr int kMaxBeams = 50;
    static constexpr int kMaxSpans = 50;

    CSingleBeamRebarDlg();

    std::string top;
    std::string bottomLeft;
    std::string bottomMiddle;
    std::string bottomRight;
    std::string stirrups;
    std::string sideBars;
    std::string ties;
    std::string flangeMain;
    std::string flangeDist;
    std::string cutLeft;  // the span's m_strCutLeft1
    std::string cutRight; // the span's m_strCutRight1
    // Listed beams (0 ends the list) and per beam entry its selected spans (0 ends a row).
    int beams[kMaxBeams] = {};
    int spans[kMaxBeams][kMaxSpans] = {};

    // The fields from the first listed span: its own texts, else its beam's collective ones;
    // all empty when that beam or span is not in the store.
    void FillFromStore();
    // Writes the field of the selector (0 all nine bar texts, 1 bottom middle, 2 bottom left,
    // 3 bottom right, 4 top, 5 stirrups, 6 side bars, 7 ties, 8 flange main, 9 flange
    // distribution, 10 left and 11 right cut-off) into every selected span and rebuilds the
    // listed beams with their groups, drawn on the plan when it is open.
    void Apply(int selector);
    // True, with a message for each, when a text the selector writes was changed into one the
    // rebar notation cannot read as written; those fields show the store's text again.
    bool RefuseUnreadable(int selector);

    void OnNotify(int id, const ui::Notification& n) override;
    void DoDataExchange(ui::CDataExchange& dx) override;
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
// RUNREBARITEMDLG with the four numbers in the dialog's numeric fields before, and back from them
// after "确定". A text of more than 39 characters is refused with a message: ok 0, the text and
// the numbers as they were.
void RUNREBARITEMDLGEX(char* text, const int& length, int& count, int& diameter, int& spacing,
                       int& legs, const int& kind, int& ok, int textLen);
// ICALLDLG1 through RUNREBARITEMDLGEX with the four numbers; answers ok.
int ICALLDLG(const int& kind, char* text, const int& unused, int& count, int& diameter,
             int& spacing, int& legs, int textLen);

// Shows the modeless single-beam dialog (2021) for the listed beams (50 entries, 0 ends the list)
// and their spans: a 50 x 50 table stored column by column, span j of beam entry i at
// spans[(j - 1) * 50 + (i - 1)] (1-based i, j; 0 ends a beam's list). The window is made on the
// first call; each call replaces the lists, fills the fields from the store and shows the window
// without activating it.
void SHOWSINGLEBEAMDLG(const int* beams, const int* spans);

// Ends the modeless single-beam dialog when its window exists: the controls' values are moved
// into its fields and the window is destroyed (no caller in the module).
void DESTROYSINGLEBEAMDLG();

// The mouse hook of the single-item dialog's source, which the module never installs: with a
// non-negative hook code, a left-button press on a window (client or non-client area) is
// swallowed (1); everything else goes to the next hook.
inline constexpr unsigned kMouseLeftButtonDown = 0x0201U;
inline constexpr unsigned kMouseNcLeftButtonDown = 0x00A1U;
long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)());
