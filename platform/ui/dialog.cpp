// Controls, dialogs and property sheets of the dialog stand-in.
#include "ui/dialog.h"

#include "ui/driver.h"

#include <algorithm>
#include <cassert>

namespace ui {

// ---- CControl ----

CControl::CControl(const ControlTemplate& t)
    : id_(t.id), kind_(t.kind), style_(t.style),
      text_(t.kind == ControlKind::EDIT || t.kind == ControlKind::COMBO ? std::string() : t.text),
      enabled_((t.style & CS_DISABLED) == 0), visible_((t.style & CS_HIDDEN) == 0),
      items_(t.items) {
    if (t.cx > 0 && t.cy > 0) {
        // MapDialogUnits gives a rectangle from 0, 0, so the converted position is read from its
        // right and bottom edges: 10, 20 becomes 15, 40.
        const CRect origin = MapDialogUnits(t.x, t.y);
        const CRect size = MapDialogUnits(t.cx, t.cy);
        MoveWindow(CRect{origin.right, origin.bottom, origin.right + size.right,
                         origin.bottom + size.bottom});
    }
}

// An index outside the list becomes -1, which ShownValue gives as an empty string.
void CControl::SetCurSel(int index) {
    selection_ = index >= 0 && index < GetCount() ? index : -1;
}

// Moves the texts of the rows along with the columns: inserting at 1 turns a row a, b into a,
// empty, b. Rows too short to reach the column stay as they are, since GetItemText reads missing
// texts as empty.
int CControl::InsertColumn(int index, std::string_view title, int width) {
    index = std::clamp(index, 0, static_cast<int>(columns_.size()));
    columns_.insert(columns_.begin() + index, ListColumn{std::string(title), width});
    for (ListRow& r : rows_) {
        if (static_cast<int>(r.texts.size()) > index) {
            r.texts.insert(r.texts.begin() + index, std::string());
        }
    }
    return index;
}

// The row is forced into the range 0 to the row count, so use the returned one. Even without
// columns a row gets one text, because the first is written at once.
int CControl::InsertItem(int row, std::string_view text) {
    row = std::clamp(row, 0, static_cast<int>(rows_.size()));
    ListRow r;
    r.texts.resize(std::max<std::size_t>(columns_.size(), 1));
    r.texts[0] = text;
    // A list with check boxes gives every new row an unchecked box.
    r.state = (listStyle_ & LVS_EX_CHECKBOXES) != 0 ? CheckStateImage(false) : 0;
    rows_.insert(rows_.begin() + row, std::move(r));
    return row;
}

void CControl::SetItemText(int row, int column, std::string_view text) {
    if (row < 0 || row >= GetItemCount() || column < 0) {
        return;
    }
    auto& texts = rows_[static_cast<std::size_t>(row)].texts;
    // A row may hold fewer texts than the column asked for, so it grows, with empty texts in
    // between.
    if (static_cast<std::size_t>(column) >= texts.size()) {
        texts.resize(static_cast<std::size_t>(column) + 1);
    }
    texts[static_cast<std::size_t>(column)] = text;
}

std::string CControl::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0) {
        return {};
    }
    const auto& texts = rows_[static_cast<std::size_t>(row)].texts;
    return static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)]
                                                           : std::string();
}

unsigned CControl::GetItemState(int row) const {
    return row >= 0 && row < GetItemCount() ? rows_[static_cast<std::size_t>(row)].state : 0;
}

void CControl::SetItemState(int row, unsigned state) {
    if (row >= 0 && row < GetItemCount()) {
        rows_[static_cast<std::size_t>(row)].state = state;
    }
}

bool CControl::HasValue() const {
    switch (kind_) {
    case ControlKind::EDIT:
    case ControlKind::CHECKBOX:
    case ControlKind::RADIO:
    case ControlKind::DROPLIST:
    case ControlKind::COMBO:
    case ControlKind::LISTVIEW:
        return true;
    default:
        return false;
    }
}

// A list view puts a bar after each text, then the check digit, with a semicolon between rows: a
// checked row a, b and an unchecked row c, d give "a|b|1;c|d|0". A combo box falls to the default
// and shows its edit text.
std::string CControl::ShownValue() const {
    switch (kind_) {
    case ControlKind::EDIT:
        return text_;
    case ControlKind::CHECKBOX:
    case ControlKind::RADIO:
        return std::to_string(check_);
    case ControlKind::DROPLIST:
        return selection_ >= 0 ? items_[static_cast<std::size_t>(selection_)] : std::string();
    case ControlKind::LISTVIEW: {
        std::string s;
        for (int r = 0; r < GetItemCount(); ++r) {
            if (r > 0) {
                s += ';';
            }
            for (const std::string& t : rows_[static_cast<std::size_t>(r)].texts) {
                s += t;
                s += '|';
            }
            s += GetRowCheck(r) ? '1' : '0';
        }
        return s;
    }
    default:
        return text_;
    }
}

CRect MapDialogUnits(int width, int height) {
    // One and a half pixels per unit across and two down, in whole numbers: a width of 5 gives 7.
    return CRect{0, 0, width * 3 / 2, height * 2};
}

// ---- CDialog ----

namespace {

// The first dialog with a window. Constant-initialised and trivially destroyed: module objects
// leave the list in their destructors, also at the process's exit.
constinit CDialog* g_firstWindow = nullptr;

} // namespace

CDialog::CDialog(const DialogTemplate& t) : template_(t), caption_(t.caption) {
    // GetDlgItem hands out pointers into this vector, which stay good only as long as it does not
    // grow.
    controls_.reserve(t.controls.size());
    for (const ControlTemplate& c : t.controls) {
        controls_.emplace_back(c);
    }
}

CDialog::~CDialog() {
    // Only the link: the driver may be gone already when a module object dies at exit.
    UnlinkWindow();
}

void CDialog::UnlinkWindow() {
    // Walks over the links themselves, so the first window needs no special case. A dialog that is
    // not in the list is left as it is, which lets the destructor call this after DestroyWindow.
    for (CDialog** link = &g_firstWindow; *link != nullptr; link = &(*link)->nextWindow_) {
        if (*link == this) {
            *link = nextWindow_;
            break;
        }
    }
    nextWindow_ = nullptr;
}

// The window is linked and announced to the driver before OnInitDialog fills the controls, and
// stays hidden until ShowWindow. A second call while it exists changes nothing and returns false.
bool CDialog::Create() {
    if (window_) {
        return false;
    }
    window_ = true;
    shown_ = false;
    nextWindow_ = g_firstWindow;
    g_firstWindow = this;
    Reset();
    CurrentDriver().WindowChanged(*this, WindowChange::CREATED);
    OnInitDialog();
    return true;
}

void CDialog::ShowWindow(bool show) {
    if (!window_) {
        return;
    }
    shown_ = show;
    CurrentDriver().WindowChanged(*this, show ? WindowChange::SHOWN : WindowChange::HIDDEN);
}

void CDialog::DestroyWindow() {
    if (!window_) {
        return;
    }
    // Unlinked and marked as gone before the driver hears of it, so FindShownWindow does not
    // return it during that call. The object and its values remain, and Create may be called
    // again.
    UnlinkWindow();
    window_ = shown_ = false;
    CurrentDriver().WindowChanged(*this, WindowChange::DESTROYED);
}

// Create links at the head, so among several shown dialogs of one template the newest is found.
CDialog* CDialog::FindShownWindow(int templateId) {
    for (CDialog* d = g_firstWindow; d != nullptr; d = d->nextWindow_) {
        if (d->TemplateId() == templateId && d->shown_) {
            return d;
        }
    }
    return nullptr;
}

int CDialog::DoModal() {
    // Clears the end mark and result of an earlier run before the driver takes over.
    Reset();
    return CurrentDriver().RunModal(*this);
}

// Returns the first match in template order. The id -1 finds nothing, even if a control carries
// it.
CControl* CDialog::GetDlgItem(int id) {
    for (CControl& c : controls_) {
        if (c.Id() == id && id != -1) {
            return &c;
        }
    }
    return nullptr;
}

const CControl* CDialog::GetDlgItem(int id) const {
    for (const CControl& c : controls_) {
        if (c.Id() == id && id != -1) {
            return &c;
        }
    }
    return nullptr;
}

// True moves the controls into the dialog's values, false the other way. The result is false once
// a field has called Fail; fields exchanged before it have already stored their values.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::EndDialog(int result) {
    // Set before the window is hidden, so a driver told of the hiding already finds the dialog
    // ended. The window itself is not destroyed here.
    ended_ = true;
    result_ = result;
    if (window_ && shown_) {
        ShowWindow(false);
    }
}

void CDialog::Reset() {
    ended_ = false;
    // Until EndDialog says otherwise, the result is a cancel.
    result_ = IDCANCEL;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A field that does not validate keeps the dialog open.
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    // Ends without an exchange, so what was typed does not reach the dialog's values.
    EndDialog(IDCANCEL);
}

void CDialog::OnNotify(int /*id*/, const Notification& /*n*/) {}

void CDialog::DoDataExchange(CDataExchange& /*dx*/) {}

// The caller must pass an empty why, since the return value depends on it. A control both hidden
// and disabled is reported as hidden.
CControl* CDialog::Usable(int id, std::string& why) {
    CControl* c = GetDlgItem(id);
    if (c == nullptr) {
        why = "no such control";
    } else if (!c->IsWindowVisible()) {
        why = "control hidden";
    } else if (!c->IsWindowEnabled()) {
        why = "control disabled";
    }
    return why.empty() ? c : nullptr;
}

// Like the other User calls, returns an empty string on success and otherwise the reason for
// refusal. The text is set before the notification, so a handler reads the new one.
std::string CDialog::UserSetText(int id, std::string_view text) {
    std::string why;
    CControl* c = Usable(id, why);
    if (c == nullptr) {
        return why;
    }
    if (c->Kind() != ControlKind::EDIT && c->Kind() != ControlKind::COMBO) {
        return "not an edit field";
    }
    c->SetWindowText(text);
    OnNotify(id, Notification{Notify::CHANGE});
    return {};
}

std::string CDialog::UserFocus(int id) {
    std::string why;
    if (Usable(id, why) == nullptr) {
        return why;
    }
    const int losing = focus_;
    if (losing == id) {
        return {};
    }
    // Moved before the handler runs, so it sees the new focus, and a focus change it makes is not
    // overwritten. An old value of 0 means no control had the focus and no one is told.
    focus_ = id;
    if (losing != 0) {
        OnNotify(losing, Notification{Notify::KILLFOCUS});
    }
    return {};
}

std::string CDialog::UserSetCheck(int id, int state) {
    std::string why;
    CControl* c = Usable(id, why);
    if (c == nullptr) {
        return why;
    }
    if (state != 0 && state != 1) {
        return "expects 0 or 1";
    }
    if (c->Kind() == ControlKind::CHECKBOX) {
        // A click toggles the box; a box already in the wanted state is not clicked.
        if (c->GetCheck() != state) {
            c->SetCheck(state);
            OnNotify(id, Notification{Notify::CLICKED});
        }
        return {};
    }
    if (c->Kind() != ControlKind::RADIO) {
        return "not a check box or radio button";
    }
    if (state == 0) {
        return "a radio button is cleared by choosing another one";
    }
    // Clicking a radio button clears the other buttons of its group.
    auto self = std::find_if(controls_.begin(), controls_.end(),
                             [id](const CControl& x) { return x.Id() == id; });
    auto first = self;
    // Goes back to the start of the group, which is a group mark or the first radio button after
    // another kind of control. With A and C marked among A, B, C, D, a click on D stops at C, so A
    // and B keep their state.
    while (first != controls_.begin() && (first->TemplateStyle() & CS_GROUP) == 0 &&
           std::prev(first)->Kind() == ControlKind::RADIO) {
        --first;
    }
    for (auto it = first; it != controls_.end() && it->Kind() == ControlKind::RADIO; ++it) {
        if (it != first && (it->TemplateStyle() & CS_GROUP) != 0) {
            break;
        }
        it->SetCheck(it == self ? 1 : 0);
    }
    // Sent even if the button was already chosen, unlike for a check box.
    OnNotify(id, Notification{Notify::CLICKED});
    return {};
}

std::string CDialog::UserSelect(int id, std::string_view itemText) {
    std::string why;
    CControl* c = Usable(id, why);
    if (c == nullptr) {
        return why;
    }
    if (c->Kind() != ControlKind::DROPLIST && c->Kind() != ControlKind::COMBO) {
        return "not a list";
    }
    const auto& items = c->Items();
    // The text must match exactly, and of equal items the first is chosen.
    auto it = std::find(items.begin(), items.end(), itemText);
    if (it == items.end()) {
        return "no such item";
    }
    c->SetCurSel(static_cast<int>(it - items.begin()));
    if (c->Kind() == ControlKind::COMBO) {
        c->SetWindowText(itemText); // the edit field shows the chosen item
    }
    OnNotify(id, Notification{Notify::SELCHANGE});
    return {};
}

std::string CDialog::UserSetRowChecks(int id, const std::vector<int>& states) {
    std::string why;
    CControl* c = Usable(id, why);
    if (c == nullptr) {
        return why;
    }
    if (c->Kind() != ControlKind::LISTVIEW) {
        return "not a list view";
    }
    // Refused before any row changes. Fewer states than rows are fine and leave the remaining rows
    // alone.
    if (static_cast<int>(states.size()) > c->GetItemCount()) {
        return "more check states than rows";
    }
    for (std::size_t r = 0; r < states.size(); ++r) {
        const int row = static_cast<int>(r);
        const unsigned oldState = c->GetItemState(row);
        const unsigned newState =
            (oldState & ~LVIS_STATEIMAGEMASK) | CheckStateImage(states[r] != 0);
        // Each changed row is reported on its own with its old and new state, and rows already as
        // wanted stay silent.
        if (oldState != newState) {
            c->SetItemState(row, newState);
            OnNotify(id, Notification{Notify::ITEMCHANGED, row, oldState, newState});
        }
    }
    return {};
}

std::string CDialog::UserPress(int id) {
    std::string why;
    const CControl* c = Usable(id, why);
    if (c == nullptr) {
        return why;
    }
    if (c->Kind() != ControlKind::BUTTON) {
        return "not a push button";
    }
    // The OK and cancel buttons go to their own handlers and do not reach OnNotify from here.
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    } else {
        OnNotify(id, Notification{Notify::CLICKED});
    }
    return {};
}

bool CDialog::HasCommand(int id) const {
    return std::any_of(menu_.begin(), menu_.end(),
                       [id](const MenuItem& m) { return m.id == id; }) ||
           std::find(toolbar_.begin(), toolbar_.end(), id) != toolbar_.end();
}

// Makes the context on first use and fits it to the control's present size. For an id without a
// control it is 0 by 0.
CDC& CDialog::GetControlDC(int id) {
    CDC& dc = dcs_[id];
    const CControl* c = GetDlgItem(id);
    const int w = c != nullptr ? c->rect.Width() : 0;
    const int h = c != nullptr ? c->rect.Height() : 0;
    // Resize drops the recorded drawing, so it is called only for a changed size; otherwise each
    // call would lose what was drawn before.
    if (dc.Width() != w || dc.Height() != h) {
        dc.Resize(w, h);
    }
    return dc;
}

// Only looks, without making a context: null means that GetControlDC was never called for this id.
const CDC* CDialog::FindControlDC(int id) const {
    auto it = dcs_.find(id);
    return it == dcs_.end() ? nullptr : &it->second;
}

void CDialog::OnSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

std::string CDialog::UserKey(int key) {
    // The dialog sees the key first and may use it up by returning true. After that come Return
    // and Escape, and the rest goes to the first grid, if there is one.
    if (PreTranslateKey(key)) {
        return {};
    }
    if (key == VK_RETURN) {
        OnOK();
    } else if (key == VK_ESCAPE) {
        OnCancel();
    } else if (!grids_.empty()) {
        grids_.front()->MoveSelection(key);
    }
    return {};
}

std::string CDialog::UserCommand(int id) {
    // A command must be in the menu or on the toolbar, even if OnNotify would handle its id.
    if (!HasCommand(id)) {
        return "no menu item or toolbar button sends it";
    }
    OnNotify(id, Notification{Notify::CLICKED});
    return {};
}

std::string CDialog::UserSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return "expects a positive width and height";
    }
    OnSize(width, height);
    return {};
}

// Of several grids, the first one attached takes the click, as it does typed text and keys.
std::string CDialog::UserClickCell(int row, int column) {
    if (grids_.empty()) {
        return "the dialog has no grid";
    }
    return grids_.front()->UserClick(row, column);
}

std::string CDialog::UserTypeCell(std::string_view text) {
    if (grids_.empty()) {
        return "the dialog has no grid";
    }
    return grids_.front()->UserType(text);
}

// ---- CPropertySheet ----

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void CPropertySheet::Create(CDialog& parent) {
    // Comes before the activations below, which index this list. Setting all flags to false makes
    // a repeated Create initialise the pages again.
    initialised_.assign(pages_.size(), false);
    for (CPropertyPage* p : pages_) {
        parent.AttachChild(*p);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        // Activating each page once runs its OnInitDialog, so the controls of pages the user has
        // not opened are filled too. The first page ends up active.
        SetActivePage(i);
    }
    SetActivePage(0);
}

// An index without a page leaves the active one in place. Create must have run first, since it
// sizes initialised_.
void CPropertySheet::SetActivePage(int index) {
    CPropertyPage* p = GetPage(index);
    if (p == nullptr) {
        return;
    }
    active_ = index;
    if (!initialised_[static_cast<std::size_t>(index)]) {
        // Marked before OnInitDialog runs, so a handler that activates the same page again does
        // not initialise it twice.
        initialised_[static_cast<std::size_t>(index)] = true;
        p->Reset();
        p->OnInitDialog();
    }
}

} // namespace ui
