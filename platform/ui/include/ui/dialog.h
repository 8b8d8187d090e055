// Modal dialogs built from templates, their controls, data exchange between a dialog's values and
// its controls, and property pages. A dialog runs through the current dialog driver (driver.h).
#pragma once

#include "ui/bitmap.h"
#include "ui/dc.h"
#include "ui/grid.h"
#include "ui/template.h"

#include <map>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Results of a modal dialog and of message boxes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Notification codes that a control sends to its dialog when the user changes it.
enum class Notify {
    CLICKED,     // button, check box or radio button clicked
    CHANGE,      // edit text changed
    SELCHANGE,   // drop-down list selection changed
    ITEMCHANGED, // list view row state changed
    KILLFOCUS,   // the control lost the input focus
};

// Row state of a list view: the check box is the state image in bits 12..15 (1 unchecked,
// 2 checked, 0 none).
inline constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000U;
inline constexpr unsigned StateImage(unsigned state) {
    return (state & LVIS_STATEIMAGEMASK) >> 12;
}
inline constexpr unsigned CheckStateImage(bool on) {
    return (on ? 2U : 1U) << 12;
}

// List view extended styles that the dialogs set.
enum ListStyle : unsigned {
    LVS_EX_GRIDLINES = 0x1U,
    LVS_EX_CHECKBOXES = 0x4U,
    LVS_EX_HEADERDRAGDROP = 0x10U,
    LVS_EX_FULLROWSELECT = 0x20U,
};

struct Notification {
    Notify code = Notify::CLICKED;
    int row = -1; // list view row
    unsigned oldState = 0;
    unsigned newState = 0;
};

struct ListColumn {
    std::string title;
    int width = 0; // pixels
};
struct ListRow {
    std::vector<std::string> texts; // one per column
    unsigned state = 0;             // state image bits (LVIS_STATEIMAGEMASK)
};

// One control of a running dialog. Programmatic changes never notify the dialog; only the
// driver's user actions (CDialog::User*) do.
class CControl {
public:
    explicit CControl(const ControlTemplate& t);

    int Id() const { return id_; }
    ControlKind Kind() const { return kind_; }
    unsigned TemplateStyle() const { return style_; }

    const std::string& GetWindowText() const { return text_; }
    void SetWindowText(std::string_view text) { text_ = text; }
    int GetCheck() const { return check_; }
    void SetCheck(int state) { check_ = state; }
    bool IsWindowEnabled() const { return enabled_; }
    void EnableWindow(bool on) { enabled_ = on; }
    bool IsWindowVisible() const { return visible_; }
    void ShowWindow(bool on) { visible_ = on; }

    // Drop-down list.
    int GetCurSel() const { return selection_; }
    // An index outside the items clears the selection (-1), as the system's list does.
    void SetCurSel(int index);
    int GetCount() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& Items() const { return items_; }
    void ResetContent() {
        items_.clear();
        selection_ = -1;
    }
    int AddString(std::string_view text) {
        items_.emplace_back(text);
        return GetCount() - 1;
    }

    // List view.
    void SetExtendedStyle(unsigned style) { listStyle_ = style; }
    unsigned GetExtendedStyle() const { return listStyle_; }
    int InsertColumn(int index, std::string_view title, int width);
    int InsertItem(int row, std::string_view text);
    void SetItemText(int row, int column, std::string_view text);
    std::string GetItemText(int row, int column) const;
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    unsigned GetItemState(int row) const;
    void SetItemState(int row, unsigned state);
    bool GetRowCheck(int row) const { return StateImage(GetItemState(row)) == 2; }
    const std::vector<ListColumn>& Columns() const { return columns_; }
    int ClientWidth() const { return clientWidth_; }

    // The icon a button shows in its middle (a resource, which outlives the control; null none)
    // and its resource id (0 none).
    void SetIcon(const CIcon* icon) { icon_ = icon; }
    int GetIcon() const { return icon_ != nullptr ? icon_->id : 0; }
    const CIcon* Icon() const { return icon_; }

    // Position in pixels (only dialogs that move controls use it).
    int top = 0;
    CRect rect;
    void MoveWindow(const CRect& r) {
        rect = r;
        top = r.top;
    }

    // The value as the control shows it: an edit's text, "0"/"1" for check boxes and radio
    // buttons, the selected item of a list ("" for none), "text|text|0/1;..." for list views.
    std::string ShownValue() const;
    // Whether the control carries a value (edits, boxes, lists) rather than a caption only.
    bool HasValue() const;

private:
    int id_;
    ControlKind kind_;
    unsigned style_;
    std::string text_;
    int check_ = 0;
    int selection_ = -1;
    bool enabled_;
    bool visible_;
    std::vector<std::string> items_;
    unsigned listStyle_ = 0;
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    int clientWidth_ = 500;
    const CIcon* icon_ = nullptr;
};

// A size in dialog units as pixels (the dialogs' font: 3 pixels for 2 units across, 2 pixels for
// 1 unit down).
CRect MapDialogUnits(int width, int height);

class CDialog;

// Direction and outcome of one data exchange (UpdateData). A failed exchange stops at the
// failing field: the fields before it have been exchanged, the rest are skipped.
class CDataExchange {
public:
    CDataExchange(CDialog& dlg, bool save) : dlg_(dlg), m_bSaveAndValidate(save) {}
    CDialog& Dialog() const { return dlg_; }
    bool Failed() const { return failed_; }
    // Shows the message and marks the exchange failed.
    void Fail(std::string_view message);

private:
    CDialog& dlg_;
    bool failed_ = false;

public:
    const bool m_bSaveAndValidate;
};

// Integer and real fields, texts, check boxes, radio groups (index of the checked button of the
// group that starts at firstId, -1 for none), drop-down list indices. Reals show up to 6
// significant digits. A field that does not parse fails the exchange with the framework's message.
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, float& value);
void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_Check(CDataExchange& dx, int id, int& value);
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
void DDX_CBIndex(CDataExchange& dx, int id, int& value);
// Range check after the exchange of a real field (only when saving).
void DDV_MinMaxFloat(CDataExchange& dx, float value, float minValue, float maxValue);

// The framework's texts of a field that does not parse and of a value out of range (GBK).
std::string ParseIntMessage();
std::string ParseRealMessage();
std::string RangeMessage(float minValue, float maxValue);

// A real as a field shows it: up to 6 significant digits ("0.3", "100", "1e+07").
std::string FormatReal(double value);
// Whole-text parsing as the framework's fields do it (blanks around the number allowed).
bool ParseInt(std::string_view text, int& value);
bool ParseReal(std::string_view text, float& value);

// An item of a dialog's menu or a button of its toolbar: the command it sends and its text.
struct MenuItem {
    int id = 0;
    std::string text;
};

class CDialog {
public:
    explicit CDialog(const DialogTemplate& t);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog through the current driver: IDOK, IDCANCEL or the id of the button that
    // ended it.
    int DoModal();

    int TemplateId() const { return template_.id; }
    const DialogTemplate& Template() const { return template_; }
    const std::string& Caption() const { return caption_; }
    void SetWindowText(std::string_view caption) { caption_ = caption; }
    CControl* GetDlgItem(int id);
    const CControl* GetDlgItem(int id) const;
    const std::vector<CControl>& Controls() const { return controls_; }
    // Size in pixels (only dialogs that resize themselves use it).
    int windowHeight = 0;

    // The input focus: the control that has it (0 none). GotoDlgCtrl moves it as the program
    // does, without telling the control that loses it; UserFocus below does tell it.
    void GotoDlgCtrl(int id) { focus_ = id; }
    int GetFocusId() const { return focus_; }

    // Exchanges every value: false on a field that does not validate.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    int Result() const { return result_; }

    // ---- Modeless: a window made once, then shown and hidden; the script acts on a shown one
    // between commands (RunDialogStatement's "modeless"). Ending a dialog that has a window
    // (OK, Cancel, Esc, Enter) hides the window, as the framework's EndDialog does.
    // Makes the window and initialises the dialog; false when the window exists already.
    bool Create();
    bool HasWindow() const { return window_; }
    // Shows the window without activating it, or hides it; nothing without a window.
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return window_ && shown_; }
    // Destroys the window; the object keeps its values.
    void DestroyWindow();
    // The shown window of that template id, nullptr when none is shown.
    static CDialog* FindShownWindow(int templateId);

    // ---- Windows inside a dialog that are not template controls: grids, menus, a toolbar,
    // device contexts of controls.
    void AttachGrid(CGridCtrl& grid) { grids_.push_back(&grid); }
    const std::vector<CGridCtrl*>& Grids() const { return grids_; }
    void SetMenu(std::vector<MenuItem> items) { menu_ = std::move(items); }
    const std::vector<MenuItem>& Menu() const { return menu_; }
    void SetToolBar(std::vector<int> commands) { toolbar_ = std::move(commands); }
    const std::vector<int>& ToolBar() const { return toolbar_; }
    // The toolbar's button and image size and its images (button i shows image i); the dialog
    // keeps its own copy of the list.
    void SetToolBarImages(const CImageList& images, int buttonWidth, int buttonHeight);
    const CImageList& ToolBarImages() const { return toolbarImages_; }
    // The toolbar band at the top of the client area: 0 high without buttons.
    CRect ToolBarRect() const;
    // The button of a toolbar command in client coordinates; false when no button sends it.
    bool GetToolBarButtonRect(int id, CRect& rect) const;
    // Whether a menu item or a toolbar button sends the command.
    bool HasCommand(int id) const;
    // The device context of a control's client area (sized to its rectangle).
    CDC& GetControlDC(int id);
    const CDC* FindControlDC(int id) const;
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // The client area drawn as the user sees it, into a device context of the client size: the
    // toolbar, the shown controls that have a place (a control's own picture where it painted
    // one), the grids, and the shown edit fields, lists and buttons over them.
    void PaintWindow(CDC& dc) const;

    // Pages embedded in this dialog (a property sheet's pages), addressed as "page:control".
    void AttachChild(CDialog& child) { children_.push_back(&child); }
    const std::vector<CDialog*>& Children() const { return children_; }

    // ---- Called by the framework and the driver.
    // Initialisation when the dialog opens: by default the values are shown in the controls.
    virtual bool OnInitDialog();
    // OK (button 1): exchange the values back; the dialog stays open when they do not validate.
    virtual void OnOK();
    // Cancel, Esc or the close box.
    virtual void OnCancel();
    // A notification from a control changed by the user.
    virtual void OnNotify(int id, const Notification& n);
    virtual void DoDataExchange(CDataExchange& dx);
    // A key before the dialog's controls see it: true when the dialog used it up.
    virtual bool PreTranslateKey(int /*key*/) { return false; }
    // The client area took a new size.
    virtual void OnSize(int width, int height);
    // The close box: by default Cancel.
    virtual void OnClose() { OnCancel(); }
    virtual void OnPaint() {}
    // The tool tip of a toolbar button.
    virtual std::string OnToolTip(int /*id*/) { return {}; }
    void Reset(); // before a run: not ended

    // ---- User actions of a driver: change a control as a user would and notify the dialog.
    // Each returns "" on success or why the control refused the action.
    std::string UserSetText(int id, std::string_view text);
    // Moves the focus to the control (a click or Tab onto it): the control that had it is told
    // with KILLFOCUS first.
    std::string UserFocus(int id);
    std::string UserSetCheck(int id, int state);
    std::string UserSelect(int id, std::string_view itemText);
    std::string UserSetRowChecks(int id, const std::vector<int>& states);
    // Presses a push button: 1 runs OnOK, 2 OnCancel, any other button notifies CLICKED.
    std::string UserPress(int id);
    // A key as the dialog manager routes it: the dialog first, then Enter ends the dialog with
    // OK, Esc with Cancel, and Tab and arrows move the selection of the grid.
    std::string UserKey(int key);
    // A menu item or toolbar button.
    std::string UserCommand(int id);
    // The user sizes the window to a client area of width x height.
    std::string UserSize(int width, int height);
    // A click on, or typing into, a cell of the dialog's (first) grid.
    std::string UserClickCell(int row, int column);
    std::string UserTypeCell(std::string_view text);

private:
    CControl* Usable(int id, std::string& why);
    void UnlinkWindow();

    const DialogTemplate& template_;
    std::string caption_;
    std::vector<CControl> controls_;
    std::vector<CDialog*> children_;
    std::vector<CGridCtrl*> grids_;
    std::vector<MenuItem> menu_;
    std::vector<int> toolbar_;
    CImageList toolbarImages_;
    int buttonWidth_ = 0, buttonHeight_ = 0;
    std::map<int, CDC> dcs_;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool ended_ = false;
    int result_ = IDCANCEL;
    int focus_ = 0;
    bool window_ = false;
    bool shown_ = false;
    // The dialogs with a window, linked through this member; a destroyed object leaves the list.
    CDialog* nextWindow_ = nullptr;
};

// A page of a property sheet: a dialog shown inside the sheet, initialised once when it is first
// activated.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(const DialogTemplate& t) : CDialog(t) {}
    const std::string& Title() const { return Caption(); }
};

// The tab control holding pages inside a parent dialog.
class CPropertySheet {
public:
    void AddPage(CPropertyPage& page) { pages_.push_back(&page); }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    // Creates the sheet inside its parent: every page is attached and activated (initialised)
    // once, then the first page is made active.
    void Create(CDialog& parent);
    void SetActivePage(int index);
    int GetActiveIndex() const { return active_; }

private:
    std::vector<CPropertyPage*> pages_;
    std::vector<bool> initialised_;
    int active_ = -1;
};

} // namespace ui
