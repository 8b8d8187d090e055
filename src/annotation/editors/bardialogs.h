// The two bar dialogs whose objects the module makes at load: the single-item bar dialog
// (resource 2011, reused for every run) and the modeless single-beam dialog (resource 2021).
//
// Placeholders: the dialogs themselves come with the bar editing; until then the objects exist
// empty so that the module's static objects are built and destroyed in their order.
#pragma once

class CRebarItemDlg {
public:
    CRebarItemDlg() = default;
    CRebarItemDlg(const CRebarItemDlg&) = delete;
    CRebarItemDlg& operator=(const CRebarItemDlg&) = delete;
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

// Ends the modeless single-beam dialog, keeping its values, when its window exists (no caller in
// the module). The dialog has no window yet, so there is nothing to end.
void DESTROYSINGLEBEAMDLG();

// The mouse hook of the single-item dialog's source, which the module never installs: with a
// non-negative hook code, a left-button press on a window (client or non-client area) is
// swallowed (1); everything else goes to the next hook.
inline constexpr unsigned kMouseLeftButtonDown = 0x0201U;
inline constexpr unsigned kMouseNcLeftButtonDown = 0x00A1U;
long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)());
