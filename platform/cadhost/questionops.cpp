// The headless host's prompt line, messages, command-line questions and screen menus: prompts
// and messages go to the message log, answers come from the input queue.
#include "cadhost/headless.h"

#include "cadhost/gbktext.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

namespace {

bool IsKey(const InputEvent& e, std::string_view name) {
    return e.kind == InputKind::KEY && e.text == name;
}

// The longest prefix of at most max bytes that does not split a double-byte character.
std::size_t FitGbk(std::string_view text, std::size_t max) {
    std::size_t i = 0;
    while (i < text.size()) {
        const GbkUnit u = NextGbkUnit(text, i);
        if (i + u.size > max)
            break;
        i += u.size;
    }
    return i;
}

} // namespace

// ==== Prompt line and messages

void CHeadlessHost::PauseMessage(const int& mode, const int& duration) {
    AddMessage(MessageKind::PAUSE, rt::StrCat("mode ", mode, ", ", duration, " s"));
}

void CHeadlessHost::ShowHelp(const int& topic) {
    AddMessage(MessageKind::COMMAND, rt::StrCat("ShowHelp ", topic));
}

void CHeadlessHost::ShowPrompt(const char* text, int textLen) {
    LogPrompt(text, textLen);
}

void CHeadlessHost::ClearPrompt() {
    AddMessage(MessageKind::CLEAR, {});
}

void CHeadlessHost::ShowMessage(const char* text, int textLen, int& /*type*/) {
    AddMessage(MessageKind::MESSAGE, rt::FieldText(text, textLen));
}

void CHeadlessHost::ShowStatusText(const int& /*pane*/, const char* text, int textLen) {
    AddMessage(MessageKind::STATUS, rt::FieldText(text, textLen));
}

void CHeadlessHost::ShowError(const char* text, int textLen) {
    AddMessage(MessageKind::ERROR, rt::FieldText(text, textLen));
}

// ==== Questions and menus

void CHeadlessHost::PlaceMenuWindow(const int& /*x*/, const int& /*y*/, const int& /*width*/,
                                    const int& /*height*/, const int& /*flag*/) {}

void CHeadlessHost::AddMenuLine(const int& lineNo, const char* text, int textLen, const int&,
                                const int&, const int&) {
    if (lineNo < 0 || lineNo > 1000)
        return;
    const auto row = static_cast<std::size_t>(lineNo);
    if (menuLines_.size() <= row)
        menuLines_.resize(row + 1);
    menuLines_[row] = rt::FieldText(text, textLen);
}

void CHeadlessHost::DefineMenuWindow(const int&, const int&, const int&, const int&, int& handle) {
    menuLines_.clear();
    handle = 1;
}

void CHeadlessHost::SetMenuWindowMode(const int& flag) {
    if (flag != 0 && menuMode_ == 0 && !menuLines_.empty()) {
        std::string shown;
        for (const auto& line : menuLines_) {
            if (line.empty())
                continue;
            if (!shown.empty())
                shown += " | ";
            shown += line;
        }
        AddMessage(MessageKind::MENU, shown);
    }
    if (flag == 0)
        menuLines_.clear();
    menuMode_ = flag;
}

void CHeadlessHost::GetCharCell(int& width, int& height) {
    width = charCellWidth_;
    height = charCellHeight_;
}

// The key read in a menu window: Enter gives kind 1, Esc kind 2 (in the last value); Up and
// Down their scan codes 72 and 80 in v4; a character key its code in v3; "choose N" the
// character 47 + N, which selects item N. A point is the pointer at (x, y) screen pixels in v1
// and v2: kind 3 when it only moved there (status 2), else kind 4, its button pressed.
void CHeadlessHost::ReadMenuKey(const int& /*a*/, const int& /*b*/, int& v1, int& v2, int& v3,
                                int& v4, int& key) {
    const InputEvent e = TakeInput(WANT_KEY | WANT_CHOICE | WANT_POINT | WANT_PICK, "ReadMenuKey");
    v1 = v2 = v3 = v4 = 0;
    if (e.kind == InputKind::ESC) {
        key = 2;
        return;
    }
    key = 0;
    if (e.kind == InputKind::POINT || e.kind == InputKind::PICK) {
        v1 = e.values.empty() ? 0 : static_cast<int>(e.values[0]);
        v2 = e.values.size() < 2 ? 0 : static_cast<int>(e.values[1]);
        key = e.status == 2 ? 3 : 4;
        return;
    }
    if (e.kind == InputKind::CHOICE || e.kind == InputKind::NUMBERS) {
        v3 = 47 + static_cast<int>(e.values.empty() ? 0.0F : e.values[0]);
        return;
    }
    if (e.text == "ENTER") {
        key = 1;
    } else if (e.text == "UP") {
        v4 = 72;
    } else if (e.text == "DOWN") {
        v4 = 80;
    } else if (e.text.size() == 1) {
        v3 = static_cast<unsigned char>(e.text[0]);
    }
}

void CHeadlessHost::AnswerText(const char* prompt, int promptLen, char* text, int textLen, int& n,
                               int& status, const char* operation) {
    LogPrompt(prompt, promptLen);
    const InputEvent e = TakeInput(WANT_TEXT, operation);
    n = 0;
    if (e.kind == InputKind::TEXT) {
        if (text == nullptr || textLen <= 0) {
            status = 1;
            return;
        }
        const std::size_t bytes = FitGbk(e.text, static_cast<std::size_t>(textLen));
        if (bytes < e.text.size()) {
            Note(rt::StrCat(operation, ": the text is cut to the field of ", textLen, " bytes"));
        }
        std::fill(text, text + textLen, ' ');
        std::copy(e.text.begin(), e.text.begin() + static_cast<std::ptrdiff_t>(bytes), text);
        n = static_cast<int>(bytes);
        status = 0;
        return;
    }
    // Enter alone takes the default; any other key steps back; Esc cancels.
    status = IsKey(e, "ENTER") ? 10 : 1;
}

void CHeadlessHost::AskTextWithKey(const char* prompt, int promptLen, char* text, int textLen,
                                   int& n, int& status) {
    AnswerText(prompt, promptLen, text, textLen, n, status, "AskTextWithKey");
}

void CHeadlessHost::AskChineseText(const char* prompt, int promptLen, char* text, int textLen,
                                   int& n, int& status) {
    AnswerText(prompt, promptLen, text, textLen, n, status, "AskChineseText");
}

void CHeadlessHost::AskText(const char* prompt, int promptLen, char* text, int textLen, int& n,
                            int& status) {
    AnswerText(prompt, promptLen, text, textLen, n, status, "AskText");
}

void CHeadlessHost::AnswerNumbers(const char* prompt, int promptLen, int n, float* values,
                                  int& status, const char* operation) {
    LogPrompt(prompt, promptLen);
    const InputEvent e = TakeInput(WANT_NUMBERS | WANT_YESNO, operation);
    switch (e.kind) {
    case InputKind::NUMBERS: {
        if (values != nullptr && n > 0) {
            const std::size_t k = std::min(e.values.size(), static_cast<std::size_t>(n));
            std::copy(e.values.begin(), e.values.begin() + static_cast<std::ptrdiff_t>(k), values);
        }
        status = 0;
        return;
    }
    case InputKind::YES:
    case InputKind::NO:
        // A yes/no question asked as a number: 1 or 0.
        if (values != nullptr && n > 0)
            values[0] = e.kind == InputKind::YES ? 1.0F : 0.0F;
        status = 0;
        return;
    default:
        // Enter alone takes the default (10); any other key steps back (1); Esc is 1 too.
        status = IsKey(e, "ENTER") ? 10 : 1;
        return;
    }
}

void CHeadlessHost::AskReals(const char* prompt, int promptLen, const int& n, float* values,
                             int& status) {
    AnswerNumbers(prompt, promptLen, n, values, status, "AskReals");
}

void CHeadlessHost::AskNumbers(const char* prompt, int promptLen, const int& n, float* values,
                               int& status) {
    AnswerNumbers(prompt, promptLen, n, values, status, "AskNumbers");
}

// 1 yes, 0 no, 2 the third answer (Tab); Esc answers no.
void CHeadlessHost::AskYesNo(const char* prompt, int promptLen, int& answer) {
    LogPrompt(prompt, promptLen);
    const InputEvent e = TakeInput(WANT_YESNO | WANT_KEY, "AskYesNo");
    switch (e.kind) {
    case InputKind::YES:
        answer = 1;
        return;
    case InputKind::CHOICE:
    case InputKind::NUMBERS:
        answer = std::clamp(static_cast<int>(e.values.empty() ? 0.0F : e.values[0]), 0, 2);
        return;
    case InputKind::KEY:
        answer = e.text == "ENTER" || e.text == "Y" ? 1 : e.text == "TAB" || e.text == "A" ? 2 : 0;
        return;
    default:
        answer = 0;
        return;
    }
}

// The chosen entry (1..n) with status 0; Esc or a key leaves the menu with status 1.
void CHeadlessHost::ChooseFromMenu(const int& n, const char* items, int /*itemsLen*/, int& value,
                                   int& choice) {
    if (items != nullptr && n > 0 && n <= 100) {
        std::string shown;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                shown += " | ";
            shown += rt::FieldText(items + static_cast<std::ptrdiff_t>(9) * i, 9);
        }
        AddMessage(MessageKind::MENU, shown);
    }
    const InputEvent e = TakeInput(WANT_CHOICE, "ChooseFromMenu");
    if (e.kind == InputKind::CHOICE || e.kind == InputKind::NUMBERS) {
        const int k = static_cast<int>(e.values.empty() ? 0.0F : e.values[0]);
        if (k >= 1 && k <= n) {
            value = k;
            choice = 0;
            return;
        }
        Note(rt::StrCat("ChooseFromMenu: entry ", k, " is not one of 1..", n, "; taken as Esc"));
        cancelled_ = true;
    }
    choice = 1;
}

void CHeadlessHost::ChooseOption(const char* text1, int text1Len, const char* text2, int text2Len,
                                 const int& n, int& choice, int& status) {
    // The options stand in one field, each ended by a NUL.
    std::string shown = rt::FieldText(text1, text1Len);
    if (text2 != nullptr && text2Len > 0) {
        std::string_view opts(text2, static_cast<std::size_t>(text2Len));
        for (int i = 0; i < n && !opts.empty(); ++i) {
            const std::size_t end = std::min(opts.find('\0'), opts.size());
            rt::StrAppend(shown, " ", i + 1, ".", opts.substr(0, end));
            opts.remove_prefix(std::min(end + 1, opts.size()));
        }
    }
    AddMessage(MessageKind::MENU, shown);
    const InputEvent e = TakeInput(WANT_CHOICE, "ChooseOption");
    if (e.kind == InputKind::CHOICE || e.kind == InputKind::NUMBERS) {
        const int k = static_cast<int>(e.values.empty() ? 0.0F : e.values[0]);
        if (k >= 1 && k <= n) {
            choice = k;
            status = 0;
            return;
        }
        Note(rt::StrCat("ChooseOption: option ", k, " is not one of 1..", n, "; taken as Esc"));
        cancelled_ = true;
    } else if (IsKey(e, "ENTER")) {
        status = 0; // the preselected choice
        return;
    }
    status = 1;
}

void CHeadlessHost::InputInteger(const char* prompt, int promptLen, int& value, int& status) {
    float v = static_cast<float>(value);
    AnswerNumbers(prompt, promptLen, 1, &v, status, "InputInteger");
    if (status == 0)
        value = static_cast<int>(std::lround(v));
}

// 1 or 2 for the choice taken (Enter keeps the preset one), 0 when none was taken.
void CHeadlessHost::AskThreeTexts(const char* text1, int text1Len, const char* text2, int text2Len,
                                  const char* text3, int text3Len, int& choice) {
    AddMessage(MessageKind::MENU,
               rt::StrCat(rt::FieldText(text1, text1Len), " 1.", rt::FieldText(text2, text2Len),
                          " 2.", rt::FieldText(text3, text3Len)));
    const InputEvent e = TakeInput(WANT_CHOICE, "AskThreeTexts");
    if (e.kind == InputKind::CHOICE || e.kind == InputKind::NUMBERS) {
        const int k = static_cast<int>(e.values.empty() ? 0.0F : e.values[0]);
        choice = k == 1 || k == 2 ? k : 0;
    } else if (!IsKey(e, "ENTER")) {
        choice = 0;
    }
}

} // namespace cadhost
