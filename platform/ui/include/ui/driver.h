// The dialog driver: who answers the module's dialogs, message boxes and file dialogs. The
// scripted driver answers from a queue that a test or an orva script fills and logs every dialog
// it was shown; the current driver is chosen at run time.
#pragma once

#include "ui/dialog.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// Message box types and icons (the low bits choose the buttons).
inline constexpr unsigned MB_OK = 0x0U;
inline constexpr unsigned MB_OKCANCEL = 0x1U;
inline constexpr unsigned MB_YESNOCANCEL = 0x3U;
inline constexpr unsigned MB_YESNO = 0x4U;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30U;
inline constexpr unsigned MB_ICONQUESTION = 0x20U;
inline constexpr unsigned MB_TYPEMASK = 0xFU;

// Options of the file dialogs.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2U;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4U;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x8U;

struct FileDialogRequest {
    bool open = true; // open-file dialog, else save-as
    std::string title;
    std::string filter;     // "description|pattern|...||"
    std::string defaultExt; // added to a chosen name without extension
    std::string initialName;
    unsigned flags = 0;
};

// What happened to the window of a modeless dialog.
enum class WindowChange { CREATED, SHOWN, HIDDEN, DESTROYED };

class CDialogDriver {
public:
    virtual ~CDialogDriver() = default;
    // A modeless dialog's window was made, shown (without activation), hidden or destroyed.
    virtual void WindowChanged(const CDialog& /*dlg*/, WindowChange /*change*/) {}
    // Runs an initialised-on-demand dialog to its end and answers its result.
    virtual int RunModal(CDialog& dlg) = 0;
    // Answers IDOK, IDCANCEL, IDYES or IDNO.
    virtual int RunMessageBox(std::string_view text, std::string_view caption, unsigned type) = 0;
    // True with the chosen path, false when cancelled.
    virtual bool RunFileDialog(const FileDialogRequest& request, std::string& path) = 0;
};

// The driver the module's dialogs use now; never null.
CDialogDriver& CurrentDriver();
// Chooses the driver; nullptr restores the process-wide scripted driver.
void SetCurrentDriver(CDialogDriver* driver);

// A message box through the current driver.
int MessageBox(std::string_view text, unsigned type = MB_OK, std::string_view caption = {});

// The framework's file dialog: CFileDialog(open, default extension, initial name, flags, filter).
class CFileDialog {
public:
    CFileDialog(bool open, std::string_view defaultExt, std::string_view fileName, unsigned flags,
                std::string_view filter);
    void SetTitle(std::string_view title) { request_.title = title; }
    int DoModal(); // IDOK or IDCANCEL
    const std::string& GetPathName() const { return path_; }

private:
    FileDialogRequest request_;
    std::string path_;
};

// ---- The scripted driver ----

// What is shown when a dialog opens and what it holds when it closes: one entry per control
// that carries a value, keyed "id" or, for a page's control, "page:id".
struct ControlState {
    std::string key;
    std::string value; // GBK, as the control shows it
    bool enabled = true;
    bool visible = true;
};

struct DialogRecord {
    int id = 0;
    std::string caption;
    std::vector<ControlState> shown;
    std::vector<ControlState> closed;
    int result = IDCANCEL;
    bool answered = false; // false: no queued answer, accepted as shown
    const ControlState* Shown(std::string_view key) const;
    const ControlState* Closed(std::string_view key) const;
};

struct DialogAnswer {
    int id = 0;
    // "ok", "cancel", "esc", "close", "enter", or a button id in decimal; for a shown modeless
    // dialog also "set" (the controls only).
    std::string action = "ok";
    // Controls to change first, in order: key ("id" or "page:id") and value as the control shows
    // it (GBK). A check box or radio button takes 0/1, a list its item text, a list view the
    // check states of its rows as "1,0,1".
    std::vector<std::pair<std::string, std::string>> values;
    // The words of a window action (WindowActionArity): "click" ROW COLUMN, "type" TEXT, "key"
    // NAME, "command" ID, "size" WIDTH HEIGHT, "png" CONTROL|GRID|window PATH, "tooltip" ID,
    // "grid", "focus" ID, "control" CONTROL=VALUE (also in values).
    std::vector<std::string> args = {};
    // The script line the answer was written on (0: none), for the message when it does not take.
    int line = 0;
};

// How many words a window action takes after its name; -1 when the action is not one.
int WindowActionArity(std::string_view action);

class CScriptedDriver final : public CDialogDriver {
public:
    int RunModal(CDialog& dlg) override;
    int RunMessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    bool RunFileDialog(const FileDialogRequest& request, std::string& path) override;
    void WindowChanged(const CDialog& dlg, WindowChange change) override;

    // Acts at once on the shown modeless dialog of answer.id, as the user would between
    // commands: sets the controls, then takes the action. False (logged) when none is shown.
    bool ActOnShown(const DialogAnswer& answer);

    void QueueDialog(DialogAnswer answer);
    // IDOK, IDCANCEL, IDYES or IDNO.
    void QueueMessageBox(int answer);
    // A chosen path, or cancel.
    void QueueFile(std::string_view path);
    void QueueFileCancel();
    std::size_t Pending() const { return queue_.size(); }
    // The answers not yet used, as the script's statements spell them ("dialog 2009 ok", ...).
    std::vector<std::string> PendingAnswers() const;
    void ClearQueue() {
        queue_.clear();
        mismatch_.clear();
        refusal_.clear();
        refusalLine_ = 0;
        stepRefusals_.clear();
    }
    // Set when a dialog appeared while the answer queued next was for another dialog (that
    // dialog was cancelled, and the answer kept): the script did not go as it was written.
    const std::string& Mismatch() const { return mismatch_; }
    // Set when a dialog did not take an answer as it was written: a control it does not have, a
    // value or button it refused, or an answer after which it stayed open and was cancelled.
    // RefusalLine is the answer's script line.
    const std::string& Refusal() const { return refusal_; }
    int RefusalLine() const { return refusalLine_; }
    // The steps inside an open dialog that it refused (a read-only cell typed into, a cell it
    // does not have), in order: the step's script line and why. The dialog stays as it was and
    // takes the steps after it.
    struct StepRefusal {
        int line = 0;
        std::string why;
    };
    const std::vector<StepRefusal>& StepRefusals() const { return stepRefusals_; }
    // The script line of the answer given last (0: none yet): what the dialog does next is
    // that answer's doing.
    int AnswerLine() const { return answerLine_; }

    // One line per event, GBK: dialogs shown with their values, changes, outcomes, message boxes
    // with their texts, file dialogs.
    const std::vector<std::string>& Log() const { return log_; }
    const std::vector<DialogRecord>& Records() const { return records_; }
    // The message box texts shown, in order.
    const std::vector<std::string>& Messages() const { return messages_; }
    void ClearLog();

private:
    struct Item {
        enum Kind { DIALOG, MSGBOX, FILE } kind = DIALOG;
        DialogAnswer dialog;
        int box = IDOK;
        bool fileChosen = false;
        std::string path;
    };
    bool FrontIsDialog(int id) const;
    void ApplyValues(CDialog& dlg, const DialogAnswer& answer);
    void ApplyAction(CDialog& dlg, const DialogAnswer& answer);
    // click, type, key, command, size, png, tooltip, grid: "" or why it was refused.
    std::string ApplyWindowAction(CDialog& dlg, const DialogAnswer& answer);
    void LogGrids(const CDialog& dlg);

    // Keeps the first refusal only.
    void Refuse(const DialogAnswer& answer, std::string why);

    std::deque<Item> queue_;
    std::string mismatch_;
    std::string refusal_;
    int refusalLine_ = 0;
    std::vector<StepRefusal> stepRefusals_;
    int answerLine_ = 0;
    std::vector<std::string> log_;
    std::vector<DialogRecord> records_;
    std::vector<std::string> messages_;
};

// The process-wide scripted driver (the default current driver).
CScriptedDriver& ScriptedDriver();

// The state of every valued control of a dialog and its pages.
std::vector<ControlState> Snapshot(const CDialog& dlg);

// ---- Script statements (orva) ----
//
//   dialog ID ok|cancel|esc|close|BUTTON [CONTROL=VALUE ...]
//   dialog ID control CONTROL=VALUE | click ROW COL | type TEXT | key NAME | command ID
//          | size W H | png CONTROL|window PATH | tooltip ID | grid | focus CONTROL
//   modeless ID set|enter|esc|close|BUTTON [CONTROL=VALUE ...]
//   msgbox yes|no|ok|cancel
//   file PATH|cancel
//
// words: the statement split into words, quotes removed, UTF-8. The answer is queued in the
// process-wide scripted driver; "modeless" acts at once on a shown modeless dialog (refused,
// with a line in the log, when none is shown). False with a reason in `error` when the statement
// is not one of these or is malformed.
bool RunDialogStatement(const std::vector<std::string>& words, std::string& error, int line = 0);
// Checks the statement's form as RunDialogStatement does, queueing nothing.
bool CheckDialogStatement(const std::vector<std::string>& words, std::string& error);
// Whether the statement's first word is one of the above.
bool IsDialogStatement(const std::vector<std::string>& words);
// Help lines for the statements (UTF-8).
std::string DialogStatementHelp();
// The scripted driver's log in UTF-8, and clearing it.
std::vector<std::string> DialogLogUtf8();

} // namespace ui
