// The current dialog driver, message boxes, file dialogs and the scripted driver.
#include "ui/driver.h"

#include "rt/strcat.h"

#include <algorithm>

namespace ui {

namespace {

// Null stands for the scripted driver. The pointer is not owned: whoever sets a driver must keep
// it alive until another one or null is set.
CDialogDriver* g_current = nullptr;

// A value in a log line: quoted when it is empty or holds a blank.
std::string LogValue(std::string_view v) {
    // Without quotes an empty value would leave nothing after the "=", and a blank inside a value
    // would look like the start of the next entry in a StateLine.
    if (v.empty() || v.find_first_of(" \t\"") != std::string_view::npos) {
        return rt::StrCat("\"", v, "\"");
    }
    return std::string(v);
}

// Each entry brings its own leading blank, so callers append the result straight after "shown:". A
// disabled control 1005 holding abc gives " 1005=abc(disabled)".
std::string StateLine(const std::vector<ControlState>& states) {
    std::string s;
    for (const ControlState& c : states) {
        rt::StrAppend(s, " ", c.key, "=", LogValue(c.value));
        // Hidden takes precedence: a control both hidden and disabled is marked only as hidden.
        if (!c.visible) {
            s += "(hidden)";
        } else if (!c.enabled) {
            s += "(disabled)";
        }
    }
    return s;
}

// The mask drops the icon and default-button bits. A type not listed here counts as a box with
// only OK, and BoxHas treats it the same way; the two must stay in step.
const char* BoxButtons(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return "ok/cancel";
    case MB_YESNO:
        return "yes/no";
    case MB_YESNOCANCEL:
        return "yes/no/cancel";
    default:
        return "ok";
    }
}

bool BoxHas(unsigned type, int answer) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default:
        return answer == IDOK;
    }
}

// The "?" is needed because QueueMessageBox takes any number, and PendingAnswers names it before a
// box has checked it.
const char* AnswerName(int answer) {
    switch (answer) {
    case IDOK:
        return "ok";
    case IDCANCEL:
        return "cancel";
    case IDYES:
        return "yes";
    case IDNO:
        return "no";
    default:
        return "?";
    }
}

// The first match wins. The pointer leads into the vector and holds only as long as that is not
// changed.
const ControlState* FindState(const std::vector<ControlState>& v, std::string_view key) {
    auto it =
        std::find_if(v.begin(), v.end(), [key](const ControlState& c) { return c.key == key; });
    return it == v.end() ? nullptr : &*it;
}

// A name without extension in its last component gets the default extension.
std::string WithDefaultExtension(std::string path, std::string_view ext) {
    if (ext.empty()) {
        return path;
    }
    // Only the part after the last slash is searched, so a dot in a folder name does not count:
    // "dir.old/report" with "txt" becomes "dir.old/report.txt".
    const auto slash = path.find_last_of("/\\");
    const auto name = slash == std::string::npos ? 0 : slash + 1;
    // The second test leaves an empty path, or one that ends in a slash, without an extension.
    if (path.find('.', name) == std::string::npos && name < path.size()) {
        rt::StrAppend(path, ".", ext);
    }
    return path;
}

} // namespace

CDialogDriver& CurrentDriver() {
    return g_current != nullptr ? *g_current : ScriptedDriver();
}

void SetCurrentDriver(CDialogDriver* driver) {
    g_current = driver;
}

// One driver serves the whole process, built on first use, so its queue, log and refusals carry
// over from one dialog to the next.
CScriptedDriver& ScriptedDriver() {
    static CScriptedDriver driver;
    return driver;
}

// The driver takes the caption before the type, the reverse of the order here.
int MessageBox(std::string_view text, unsigned type, std::string_view caption) {
    return CurrentDriver().RunMessageBox(text, caption, type);
}

CFileDialog::CFileDialog(bool open, std::string_view defaultExt, std::string_view fileName,
                         unsigned flags, std::string_view filter) {
    request_.open = open;
    request_.defaultExt = defaultExt;
    request_.initialName = fileName;
    request_.flags = flags;
    request_.filter = filter;
}

// The extension is added here and not in the driver, so a path from any driver gets it, for
// opening as well as saving. On cancel path_ keeps its former value.
int CFileDialog::DoModal() {
    std::string path;
    if (!CurrentDriver().RunFileDialog(request_, path)) {
        return IDCANCEL;
    }
    path_ = WithDefaultExtension(std::move(path), request_.defaultExt);
    return IDOK;
}

// Keys are spelled as Snapshot writes them, "1005" or "130:1005" for a control on a page; the
// result is null when there is no such key.
const ControlState* DialogRecord::Shown(std::string_view key) const {
    return FindState(shown, key);
}
const ControlState* DialogRecord::Closed(std::string_view key) const {
    return FindState(closed, key);
}

// The dialog's own controls come first under their plain ids, then those of each child with its
// template id in front: control 1005 on child 130 becomes "130:1005". Children of children are not
// visited.
std::vector<ControlState> Snapshot(const CDialog& dlg) {
    std::vector<ControlState> states;
    auto add = [&states](const CDialog& d, const std::string& prefix) {
        for (const CControl& c : d.Controls()) {
            // Controls with id -1 are left out because that id is shared by controls and could not
            // serve as a key.
            if (c.HasValue() && c.Id() != -1) {
                states.push_back(ControlState{rt::StrCat(prefix, c.Id()), c.ShownValue(),
                                              c.IsWindowEnabled(), c.IsWindowVisible()});
            }
        }
    };
    add(dlg, "");
    for (const CDialog* child : dlg.Children()) {
        add(*child, rt::StrCat(child->TemplateId(), ":"));
    }
    return states;
}

// ---- CScriptedDriver ----

void CScriptedDriver::QueueDialog(DialogAnswer answer) {
    // Answers of every kind wait in one queue and are taken only from its front, so they must be
    // queued in the order in which the windows will ask for them.
    Item item;
    item.kind = Item::DIALOG;
    item.dialog = std::move(answer);
    queue_.push_back(std::move(item));
}

void CScriptedDriver::QueueMessageBox(int answer) {
    Item item;
    item.kind = Item::MSGBOX;
    item.box = answer;
    queue_.push_back(std::move(item));
}

void CScriptedDriver::QueueFile(std::string_view path) {
    Item item;
    item.kind = Item::FILE;
    item.fileChosen = true;
    item.path = path;
    queue_.push_back(std::move(item));
}

// The item leaves fileChosen at its default, which RunFileDialog and PendingAnswers read as a
// cancel.
void CScriptedDriver::QueueFileCancel() {
    Item item;
    item.kind = Item::FILE;
    queue_.push_back(std::move(item));
}

// Only the output is cleared. Queued answers, the kept refusals and the mismatch text stay.
void CScriptedDriver::ClearLog() {
    log_.clear();
    records_.clear();
    messages_.clear();
}

// Lists what is still queued, next answer first, without taking anything.
std::vector<std::string> CScriptedDriver::PendingAnswers() const {
    std::vector<std::string> out;
    for (const Item& item : queue_) {
        switch (item.kind) {
        case Item::DIALOG:
            out.push_back(rt::StrCat("dialog ", item.dialog.id, " ", item.dialog.action));
            break;
        case Item::MSGBOX:
            out.push_back(rt::StrCat("msgbox ", AnswerName(item.box)));
            break;
        case Item::FILE:
            out.push_back(item.fileChosen ? rt::StrCat("file ", item.path) : "file cancel");
            break;
        }
    }
    return out;
}

bool CScriptedDriver::FrontIsDialog(int id) const {
    return !queue_.empty() && queue_.front().kind == Item::DIALOG && queue_.front().dialog.id == id;
}

// Enters the values in their given order. A refused value is logged and passed to Refuse, but the
// ones after it are still tried.
void CScriptedDriver::ApplyValues(CDialog& dlg, const DialogAnswer& answer) {
    answerLine_ = answer.line;
    const std::string head = rt::StrCat("dialog ", dlg.TemplateId(), " ");
    for (const auto& [key, value] : answer.values) {
        // "page:id" addresses a control of an embedded page.
        CDialog* target = &dlg;
        std::string_view idText = key;
        // For "130:1005" the page is 130 and the id text "1005". The target is cleared first, so
        // that a bad or unknown page is reported instead of the id being looked up in the outer
        // dialog.
        if (const auto colon = key.find(':'); colon != std::string::npos) {
            int page = 0;
            target = nullptr;
            if (ParseInt(std::string_view(key).substr(0, colon), page)) {
                for (CDialog* child : dlg.Children()) {
                    // If several children share a template id, the first one is taken.
                    if (child->TemplateId() == page && target == nullptr) {
                        target = child;
                    }
                }
            }
            idText = std::string_view(key).substr(colon + 1);
        }
        int id = 0;
        std::string why;
        const CControl* c = nullptr;
        if (target == nullptr) {
            // From here on an empty why means success. The lookup runs only once the id has
            // parsed, and the last branch can rely on c not being null.
            why = "no such page";
        } else if (!ParseInt(idText, id) || (c = target->GetDlgItem(id)) == nullptr) {
            why = "no such control";
        } else {
            switch (c->Kind()) {
            case ControlKind::EDIT:
            case ControlKind::COMBO:
                why = target->UserSetText(id, value);
                break;
            case ControlKind::CHECKBOX:
            case ControlKind::RADIO: {
                int state = 0;
                // Only the number format is checked here; UserSetCheck gets the value as it
                // stands.
                why = ParseInt(value, state) ? target->UserSetCheck(id, state) : "expects 0 or 1";
                break;
            }
            case ControlKind::DROPLIST:
                why = target->UserSelect(id, value);
                break;
            case ControlKind::LISTVIEW: {
                std::vector<int> states;
                std::string_view rest = value;
                // Takes one state per turn: "1,0,1" leaves "0,1", then "1", then nothing, and
                // gives {1, 0, 1}. Without a comma the word runs to the end of the text. An empty
                // value skips the loop and passes on an empty list.
                while (!rest.empty() && why.empty()) {
                    const auto comma = rest.find(',');
                    int state = 0;
                    if (!ParseInt(rest.substr(0, comma), state) || (state != 0 && state != 1)) {
                        why = "expects check states 0 or 1 separated by commas";
                    }
                    states.push_back(state);
                    rest = comma == std::string_view::npos ? std::string_view()
                                                           : rest.substr(comma + 1);
                }
                // The rows are changed only when the whole list was readable, so a bad word leaves
                // all checks as they were.
                if (why.empty()) {
                    why = target->UserSetRowChecks(id, states);
                }
                break;
            }
            default:
                why = "control takes no value";
                break;
            }
        }
        if (why.empty()) {
            log_.push_back(rt::StrCat(head, "set ", key, "=", LogValue(value)));
        } else {
            log_.push_back(rt::StrCat(head, "set ", key, "=", LogValue(value), " refused: ", why));
            Refuse(answer, rt::StrCat(head, "did not take ", key, "=", value, ": ", why));
        }
    }
}

// Tells steps inside a window from the other actions. A step gives the number of words it needs,
// which may be 0 as for "grid"; "ok", "set" or a button number give -1. A new step needs a row
// here and a branch in ApplyWindowAction, where whatever is not handled ends up in the png part.
int WindowActionArity(std::string_view action) {
    struct Row {
        const char* name;
        int words;
    };
    static constexpr Row kActions[] = {{"click", 2},   {"type", 1}, {"key", 1},     {"command", 1},
                                       {"size", 2},    {"png", 2},  {"tooltip", 1}, {"grid", 0},
                                       {"control", 1}, {"focus", 1}};
    for (const Row& r : kActions) {
        if (action == r.name) {
            return r.words;
        }
    }
    return -1;
}

void CScriptedDriver::LogGrids(const CDialog& dlg) {
    for (const CGridCtrl* g : dlg.Grids()) {
        for (const std::string& line : g->Lines()) {
            log_.push_back(rt::StrCat("dialog ", dlg.TemplateId(), " grid ", g->Id(), " ", line));
        }
    }
}

// Returns an empty text when the step was done, else the reason it was refused.
std::string CScriptedDriver::ApplyWindowAction(CDialog& dlg, const DialogAnswer& answer) {
    const std::string& a = answer.action;
    const auto& w = answer.args;
    // The branches below index the words without further checks, so this test must stay in front
    // of them.
    if (static_cast<int>(w.size()) != WindowActionArity(a)) {
        return "wrong number of words";
    }
    int x = 0, y = 0;
    if (a == "click") {
        return ParseInt(w[0], x) && ParseInt(w[1], y) ? dlg.UserClickCell(x, y)
                                                      : "expects a row and a column";
    }
    if (a == "type") {
        return dlg.UserTypeCell(w[0]);
    }
    if (a == "focus") {
        return ParseInt(w[0], x) ? dlg.UserFocus(x) : "expects a control id";
    }
    if (a == "key") {
        // KeyCode gives 0 for a name it does not know, so 0 must not reach UserKey.
        const int key = KeyCode(w[0]);
        return key != 0 ? dlg.UserKey(key) : "unknown key";
    }
    if (a == "command") {
        return ParseInt(w[0], x) ? dlg.UserCommand(x) : "expects a command id";
    }
    if (a == "size") {
        return ParseInt(w[0], x) && ParseInt(w[1], y) ? dlg.UserSize(x, y)
                                                      : "expects a width and a height";
    }
    if (a == "tooltip") {
        if (!ParseInt(w[0], x) || !dlg.HasCommand(x)) {
            return "no toolbar button of that id";
        }
        log_.push_back(
            rt::StrCat("dialog ", dlg.TemplateId(), " tooltip ", x, " \"", dlg.OnToolTip(x), "\""));
        return {};
    }
    if (a == "grid") {
        LogGrids(dlg);
        return {};
    }
    if (a == "control") {
        return {}; // the control was changed with the answer's values
    }
    // png CONTROL PATH: the control's window as it was last painted; png GRID PATH: the grid as
    // it shows now; png window PATH: the whole client area.
    std::string error;
    if (w[0] == "window") {
        CDC window(dlg.ClientWidth(), dlg.ClientHeight());
        dlg.PaintWindow(window);
        return window.SavePng(w[1], error) ? std::string() : error;
    }
    if (!ParseInt(w[0], x)) {
        return "expects a control id or \"window\"";
    }
    // A control with a picture of its own is tried before the grids, so it wins if a grid has the
    // same id.
    if (const CDC* dc = dlg.FindControlDC(x)) {
        return dc->SavePng(w[1], error) ? std::string() : error;
    }
    for (const CGridCtrl* grid : dlg.Grids()) {
        if (grid->Id() == x) {
            CDC picture(grid->WindowRect().Width(), grid->WindowRect().Height());
            grid->Paint(picture);
            return picture.SavePng(w[1], error) ? std::string() : error;
        }
    }
    return "no painted control of that id";
}

// Steps inside a window go to ApplyWindowAction, and each of their refusals is collected in
// stepRefusals_. The other actions press buttons or call the dialog's handlers, and their refusals
// go to Refuse, which keeps only the first.
void CScriptedDriver::ApplyAction(CDialog& dlg, const DialogAnswer& answer) {
    const std::string& action = answer.action;
    const std::string head = rt::StrCat("dialog ", dlg.TemplateId(), " ");
    std::string why;
    if (WindowActionArity(action) >= 0) {
        why = ApplyWindowAction(dlg, answer);
        std::string line = rt::StrCat(head, action);
        for (const std::string& word : answer.args) {
            rt::StrAppend(line, " ", LogValue(word));
        }
        log_.push_back(why.empty() ? line : rt::StrCat(line, " refused: ", why));
        if (!why.empty())
            stepRefusals_.push_back({answer.line, rt::StrCat(line, " refused: ", why)});
        return;
    }
    // A dialog without an OK or Cancel button (a property page run alone) takes Enter and Esc.
    if (action == "ok") {
        // The button is preferred because UserPress can refuse and say why, while a direct call of
        // OnOK gives no reason.
        if (dlg.GetDlgItem(IDOK) != nullptr) {
            why = dlg.UserPress(IDOK);
        } else {
            dlg.OnOK();
        }
    } else if (action == "cancel") {
        if (dlg.GetDlgItem(IDCANCEL) != nullptr) {
            why = dlg.UserPress(IDCANCEL);
        } else {
            dlg.OnCancel();
        }
    } else if (action == "esc") {
        // Unlike "cancel", this goes past the Cancel button even if there is one, so UserPress has
        // no chance to refuse it.
        dlg.OnCancel();
    } else if (action == "enter") {
        // Enter presses the default button; without one, it is the dialog's OK.
        const auto& controls = dlg.Controls();
        // The first button in control order with the default style in its template is the one that
        // Enter presses.
        const auto def = std::find_if(controls.begin(), controls.end(), [](const CControl& c) {
            return c.Kind() == ControlKind::BUTTON && (c.TemplateStyle() & CS_DEFAULT) != 0;
        });
        if (def != controls.end()) {
            why = dlg.UserPress(def->Id());
        } else {
            dlg.OnOK();
        }
    } else if (action == "set") {
        // ApplyValues has already logged each value, so this adds no line of its own and leaves
        // the dialog open.
        return;
    } else if (action == "close") {
        if ((dlg.Template().style & DS_NOCLOSEBOX) != 0) {
            why = "the dialog has no close box";
        } else {
            dlg.OnClose();
        }
    } else {
        // Any other word must be a button's id: "1001" presses button 1001.
        int button = 0;
        why = ParseInt(action, button) ? dlg.UserPress(button) : "unknown action";
    }
    log_.push_back(why.empty() ? rt::StrCat(head, action)
                               : rt::StrCat(head, action, " refused: ", why));
    if (!why.empty())
        Refuse(answer, rt::StrCat(head, "did not take \"", action, "\": ", why));
}

void CScriptedDriver::Refuse(const DialogAnswer& answer, std::string why) {
    // The first refusal is kept with its script line, since later ones may merely follow from it.
    if (!refusal_.empty())
        return;
    refusal_ = std::move(why);
    refusalLine_ = answer.line;
}

// Runs a dialog to its end without a user: it is initialised, recorded, fed from the queue until
// it has ended, and recorded again. In each turn an answer is used up, or the dialog is accepted
// or cancelled.
int CScriptedDriver::RunModal(CDialog& dlg) {
    DialogRecord record;
    record.id = dlg.TemplateId();
    record.caption = dlg.Caption();
    // This must come before the snapshot, so that the record holds the values the dialog fills in
    // for itself.
    dlg.OnInitDialog();
    record.shown = Snapshot(dlg);
    const std::string head = rt::StrCat("dialog ", dlg.TemplateId(), " ");
    log_.push_back(rt::StrCat(head, "\"", dlg.Caption(), "\" shown:", StateLine(record.shown)));
    LogGrids(dlg);

    // Separates a dialog that got no answer at all, which is accepted, from one whose answers ran
    // out, which is cancelled.
    bool first = true;
    // The last answer when it was one that ends the dialog (not a step inside a window).
    DialogAnswer ending;
    bool endingGiven = false;
    while (!dlg.IsEnded()) {
        if (FrontIsDialog(dlg.TemplateId())) {
            // The answer is taken off the queue before it is applied, because its handlers may
            // open a message box or another dialog, and that window looks at the front of the same
            // queue.
            const DialogAnswer answer = std::move(queue_.front().dialog);
            queue_.pop_front();
            // Stays false for a dialog that was accepted or cancelled without an answer of its
            // own.
            record.answered = true;
            ApplyValues(dlg, answer);
            ApplyAction(dlg, answer);
            // Only the last answer counts. Every action without an arity is included, even "set",
            // while a later step inside the window clears the flag again.
            endingGiven = WindowActionArity(answer.action) < 0;
            if (endingGiven)
                ending = answer;
            if (!dlg.IsEnded()) {
                log_.push_back(rt::StrCat(head, "stays open"));
            }
        } else if (first && !queue_.empty() && queue_.front().kind == Item::DIALOG) {
            // The answer next in line is another dialog's: this dialog is not the one the script
            // expected, and neither answer may be given to the wrong dialog.
            mismatch_ = rt::StrCat("dialog ", dlg.TemplateId(),
                                   " appeared where the next answer is for dialog ",
                                   queue_.front().dialog.id);
            log_.push_back(rt::StrCat(head, "not the dialog answered next (dialog ",
                                      queue_.front().dialog.id, "): cancelled"));
            dlg.OnCancel();
        } else if (first) {
            // No answer for this dialog: accept it with the values the caller put in.
            log_.push_back(rt::StrCat(head, "no queued answer: accepted as shown"));
            // A message box or file answer at the front also leads here. It stays queued for a
            // window that OnOK may open.
            dlg.OnOK();
        } else {
            // A dialog that stays open without a further answer would wait forever.
            log_.push_back(rt::StrCat(head, "no further answer: cancelled"));
            // Running out of answers after a mere step inside the window is no refusal. If one of
            // the values was refused earlier, Refuse keeps that reason instead of this one.
            if (endingGiven)
                Refuse(ending, rt::StrCat(head, "stayed open after the answer \"", ending.action,
                                          "\" (a value it did not take) and was cancelled"));
            dlg.OnCancel();
        }
        first = false;
    }
    record.closed = Snapshot(dlg);
    record.result = dlg.Result();
    log_.push_back(rt::StrCat(head, "closed with ", dlg.Result(), ":", StateLine(record.closed)));
    LogGrids(dlg);
    // Records are added on closing, so a dialog opened from within another one stands before it in
    // the list.
    records_.push_back(std::move(record));
    return dlg.Result();
}

// Only writes to the log; a modeless window takes nothing from the queue here.
void CScriptedDriver::WindowChanged(const CDialog& dlg, WindowChange change) {
    const std::string head = rt::StrCat("dialog ", dlg.TemplateId(), " ");
    switch (change) {
    case WindowChange::CREATED:
        log_.push_back(rt::StrCat(head, "\"", dlg.Caption(), "\" created (modeless)"));
        break;
    case WindowChange::SHOWN:
        log_.push_back(rt::StrCat(head, "shown:", StateLine(Snapshot(dlg))));
        break;
    case WindowChange::HIDDEN:
        log_.push_back(rt::StrCat(head, "hidden"));
        break;
    case WindowChange::DESTROYED:
        log_.push_back(rt::StrCat(head, "destroyed"));
        break;
    }
}

// Acts at once on a modeless window that is already shown, without the queue. False means only
// that the window was not found: a refused value or action still returns true and is found in the
// log and the kept refusals.
bool CScriptedDriver::ActOnShown(const DialogAnswer& answer) {
    CDialog* dlg = CDialog::FindShownWindow(answer.id);
    if (dlg == nullptr) {
        log_.push_back(rt::StrCat("modeless ", answer.id, " ", answer.action, " refused: dialog ",
                                  answer.id, " is not shown"));
        return false;
    }
    ApplyValues(*dlg, answer);
    ApplyAction(*dlg, answer);
    return true;
}

int CScriptedDriver::RunMessageBox(std::string_view text, std::string_view caption, unsigned type) {
    // The plain text is kept apart from the log line, which adds buttons, caption and answer.
    messages_.emplace_back(text);
    std::string line = rt::StrCat("msgbox [", BoxButtons(type), "] ");
    if (!caption.empty()) {
        rt::StrAppend(line, LogValue(caption), ": ");
    }
    line += text;
    // The first button is the default answer.
    const unsigned buttons = type & MB_TYPEMASK;
    // This holds unless a fitting answer is queued: yes for the two boxes with a Yes button, ok
    // for the rest.
    int answer = buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    const bool queued = !queue_.empty() && queue_.front().kind == Item::MSGBOX;
    // An answer is taken only if the box has that button. A queued "no" in front of an OK box
    // stays in the queue, and the box is answered with ok.
    if (queued && BoxHas(type, queue_.front().box)) {
        answer = queue_.front().box;
        queue_.pop_front();
        rt::StrAppend(line, " -> ", AnswerName(answer));
    } else if (buttons == MB_OK) {
        // A box with only OK needs no answer; a queued "msgbox ok" is taken when it is next.
        rt::StrAppend(line, " -> ok");
    } else {
        rt::StrAppend(line, " -> ", AnswerName(answer), " (no queued answer)");
    }
    log_.push_back(std::move(line));
    return answer;
}

bool CScriptedDriver::RunFileDialog(const FileDialogRequest& request, std::string& path) {
    std::string line = rt::StrCat("file ", request.open ? "open" : "save", " ",
                                  LogValue(request.title), " filter ", LogValue(request.filter));
    if (!request.initialName.empty()) {
        rt::StrAppend(line, " name ", LogValue(request.initialName));
    }
    bool chosen = false;
    if (!queue_.empty() && queue_.front().kind == Item::FILE) {
        // Both fields are copied before the entry is removed, as removing it destroys them. On a
        // cancel path is overwritten too, so callers must go by the result and not by the path.
        chosen = queue_.front().fileChosen;
        path = queue_.front().path;
        queue_.pop_front();
        rt::StrAppend(line, " -> ", chosen ? LogValue(path) : std::string("cancel"));
    } else {
        // Nothing to choose from: the dialog is cancelled.
        rt::StrAppend(line, " -> cancel (no queued answer)");
    }
    log_.push_back(std::move(line));
    return chosen;
}

} // namespace ui
