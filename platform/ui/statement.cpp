// The script statements that queue answers in the scripted driver (orva's dialog statements).
#include "ui/driver.h"

#include "rt/strcat.h"
#include "rt/text.h"

namespace ui {

namespace {

// "dialog" and "modeless": ID, an action of the statement's and CONTROL=VALUE pairs.
bool ParseAnswer(const std::vector<std::string>& words, bool modeless, DialogAnswer& answer,
                 std::string& error) {
    // Two usage texts because the statements accept different actions: "set" and "enter" belong to
    // modeless, "ok" and "cancel" to dialog. A change to either list has to be made here, in the
    // test for named actions below and in DialogStatementHelp.
    const char* usage =
        modeless ? "modeless: expected: modeless ID set|enter|esc|close|BUTTON [CONTROL=VALUE ...]"
                 : "dialog: expected: dialog ID ok|cancel|esc|close|BUTTON [CONTROL=VALUE ...]";
    // The count is tested first, so words[1] and words[2] exist when they are read; ParseInt
    // writes the id straight into the answer.
    if (words.size() < 3 || !ParseInt(words[1], answer.id)) {
        error = usage;
        return false;
    }
    answer.action = words[2];
    // Refers to the text inside answer, so the action must not be reassigned while a is in use.
    const std::string& a = answer.action;
    // Window actions belong to "dialog" only. After "modeless" a word such as "click" falls
    // through to the checks below and is reported as an unknown action, since it is not a number
    // either.
    if (const int arity = WindowActionArity(a); arity >= 0 && !modeless) {
        // The count must match exactly: "dialog 2009 click 2 3" has 5 words, the 3 leading ones
        // plus 2 for the row and column. A missing or surplus word refuses the statement.
        if (static_cast<int>(words.size()) != 3 + arity) {
            error = rt::StrCat("dialog: \"", a, "\" takes ", arity, " word(s)");
            return false;
        }
        for (std::size_t i = 3; i < words.size(); ++i) {
            answer.args.push_back(rt::Utf8ToGbk(words[i]));
        }
        // "control CONTROL=VALUE" changes the control before the (empty) action.
        if (a == "control") {
            const std::string& w = answer.args[0];
            // Searching after the conversion is sound because the second byte of a GBK character
            // is never '='. The first '=' splits, so "12=a=b" sets control 12 to "a=b" and "12="
            // sets it to empty text; "=5" has no control and is refused.
            const auto eq = w.find('=');
            if (eq == std::string::npos || eq == 0) {
                // Quotes the original word, not the converted w, because error messages are UTF-8.
                error = rt::StrCat("dialog: expected CONTROL=VALUE, got \"", words[3], "\"");
                return false;
            }
            answer.values.emplace_back(w.substr(0, eq), w.substr(eq + 1));
        }
        return true;
    }
    const bool named = modeless ? a == "set" || a == "enter" || a == "esc" || a == "close"
                                : a == "ok" || a == "cancel" || a == "esc" || a == "close";
    // Only tests that the action is a number; the value is dropped, and the action stays as
    // decimal text for the driver to interpret.
    int button = 0;
    if (!named && !ParseInt(a, button)) {
        error = rt::StrCat(words[0], ": unknown action \"", words[2], "\"");
        return false;
    }
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string& w = words[i];
        const auto eq = w.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = rt::StrCat(words[0], ": expected CONTROL=VALUE, got \"", w, "\"");
            return false;
        }
        // Pairs keep the order they were written in, which is the order the driver sets the
        // controls. Only the value is converted to GBK; the key stays as typed.
        answer.values.emplace_back(w.substr(0, eq), rt::Utf8ToGbk(w.substr(eq + 1)));
    }
    return true;
}

} // namespace

// Looks at the first word alone: "msgbox" without an answer passes here and fails in
// CheckDialogStatement.
bool IsDialogStatement(const std::vector<std::string>& words) {
    return !words.empty() && (words[0] == "dialog" || words[0] == "modeless" ||
                              words[0] == "msgbox" || words[0] == "file");
}

bool CheckDialogStatement(const std::vector<std::string>& words, std::string& error) {
    // Clears an earlier reason, so the text is empty after a successful check.
    error.clear();
    if (!IsDialogStatement(words)) {
        error = "not a dialog statement";
        return false;
    }
    if (words[0] == "dialog" || words[0] == "modeless") {
        // A scratch answer: parsing is the check, and the result is thrown away.
        DialogAnswer answer;
        return ParseAnswer(words, words[0] == "modeless", answer, error);
    }
    // Exactly one word may follow, so a path with spaces has to arrive as a single quoted word.
    // Its content is not examined for "file".
    if (words.size() != 2) {
        error = words[0] == "msgbox" ? "msgbox: expected: msgbox yes|no|ok|cancel"
                                     : "file: expected: file PATH|cancel";
        return false;
    }
    const std::string& a = words[1];
    if (words[0] == "msgbox" && a != "yes" && a != "no" && a != "ok" && a != "cancel") {
        error = rt::StrCat("msgbox: unknown answer \"", a, "\"");
        return false;
    }
    return true;
}

bool RunDialogStatement(const std::vector<std::string>& words, std::string& error, int line) {
    // Nothing is queued or acted on before the whole statement has passed. Below this point the
    // first word is one of the four, and msgbox and file have exactly two words.
    if (!CheckDialogStatement(words, error)) {
        return false;
    }
    if (words[0] == "dialog" || words[0] == "modeless") {
        DialogAnswer answer;
        // Only dialog and modeless answers carry the script line; message box and file answers are
        // queued without it.
        answer.line = line;
        if (!ParseAnswer(words, words[0] == "modeless", answer, error)) {
            return false;
        }
        if (words[0] == "modeless") {
            // A dialog that is not shown cannot be touched: the answer is refused (in the log
            // too), and the statement fails, since what the user meant to change stays as it was.
            if (!ScriptedDriver().ActOnShown(answer)) {
                error = rt::StrCat("modeless ", answer.id, " ", answer.action, " refused: dialog ",
                                   answer.id, " is not shown");
                return false;
            }
        } else {
            ScriptedDriver().QueueDialog(std::move(answer));
        }
        return true;
    }
    if (words[0] == "file") {
        // The bare word "cancel" is reserved, so a file of that name needs a path in front of it,
        // such as "./cancel".
        if (words[1] == "cancel") {
            ScriptedDriver().QueueFileCancel();
        } else {
            ScriptedDriver().QueueFile(rt::Utf8ToGbk(words[1]));
        }
        return true;
    }
    const std::string& a = words[1];
    // The last branch can only mean "cancel", since the check above has turned away other words.
    const int answer = a == "yes" ? IDYES : a == "no" ? IDNO : a == "ok" ? IDOK : IDCANCEL;
    ScriptedDriver().QueueMessageBox(answer);
    return true;
}

std::string DialogStatementHelp() {
    return "dialog ID ok|cancel|esc|close|BUTTON [CONTROL=VALUE ...]\n"
           "    answers the next dialog ID: sets the controls in order (CONTROL is a control id,\n"
           "    or PAGE:ID for a control of a property page; VALUE as the control shows it:\n"
           "    text or number, 0/1 for check boxes and radio buttons, the item text of a list,\n"
           "    0/1 per row separated by commas for a list view), then ends it. A dialog that\n"
           "    stays open (a field that does not validate) takes the next dialog ID answer.\n"
           "    A dialog without a queued answer is accepted as shown.\n"
           "dialog ID control CONTROL=VALUE | click ROW COL | type TEXT | key NAME | command ID\n"
           "          | size W H | png CONTROL|window PATH | tooltip ID | grid | focus CONTROL\n"
           "    acts in an open dialog that stays open (a window with a grid, menus and a\n"
           "    toolbar): sets a control, clicks a grid cell (rows and columns from 0), types "
           "into\n"
           "    the focus cell, presses a key (TAB, ENTER, ESC, LEFT, UP, RIGHT, DOWN, F1..F8),\n"
           "    runs a menu or toolbar command, sizes the client area, saves a control's picture\n"
           "    as PNG (a grid's id: the grid; window: the whole client area with its toolbar),\n"
           "    logs a tool tip or the grid's rows, or moves the focus to a control (the\n"
           "    control that had it is told it lost it).\n"
           "modeless ID set|enter|esc|close|BUTTON [CONTROL=VALUE ...]\n"
           "    acts at once on the shown modeless dialog ID, as the user does between commands:\n"
           "    sets the controls in order, then presses Enter, Esc, the close box or the button\n"
           "    (set: the controls only). When ID is not shown the answer is refused (a line in\n"
           "    the log) and the session fails there.\n"
           "msgbox yes|no|ok|cancel\n"
           "    answers the next message box (a box with only OK needs no answer)\n"
           "file PATH|cancel\n"
           "    answers the next open or save dialog (none queued: cancelled)\n";
}

std::vector<std::string> DialogLogUtf8() {
    std::vector<std::string> lines;
    // Converts copies; the driver's own log stays in GBK and is not cleared.
    for (const std::string& l : ScriptedDriver().Log()) {
        lines.push_back(rt::GbkToUtf8(l));
    }
    return lines;
}

} // namespace ui
