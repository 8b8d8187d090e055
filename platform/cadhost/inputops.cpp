// The headless host's interaction operations: prompts and messages go to the message log;
// questions, points, picks, windows, fences, drags, menus and keys are answered from the input
// queue. An empty queue answers Esc.
#include "cadhost/headless.h"

#include "cadhost/gbktext.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cadhost {

namespace {

bool IsKey(const InputEvent& e, std::string_view name) {
    return e.kind == InputKind::KEY && e.text == name;
}

bool IsPoint(const InputEvent& e) {
    return e.kind == InputKind::POINT || e.kind == InputKind::PICK;
}

std::string Field(const char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return {};
    std::string_view s(text, static_cast<std::size_t>(textLen));
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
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

// ---- Taking answers

InputEvent CHeadlessHost::TakeInput(unsigned want, const char* operation) {
    cancelled_ = false;
    if (input_.Empty()) {
        if (++emptyAnswers_ > RUNAWAY_LIMIT) {
            std::fprintf(stderr,
                         "headless host: %d answers from an empty input queue in one command "
                         "(last: %s); a loop does not stop at Esc\n",
                         emptyAnswers_, operation);
            std::fflush(stderr);
            std::_Exit(70);
        }
        cancelled_ = true;
        return InputEvent::Esc();
    }
    InputEvent e = input_.Pop();
    bool fits = false;
    switch (e.kind) {
    case InputKind::ESC:
        cancelled_ = true;
        return e;
    case InputKind::KEY:
        if (e.text == "ESC") {
            cancelled_ = true;
            return InputEvent::Esc();
        }
        return e;
    case InputKind::POINT:
    case InputKind::PICK:
        fits = (want & (WANT_POINT | WANT_PICK)) != 0;
        break;
    case InputKind::WINDOW:
        fits = (want & WANT_WINDOW) != 0;
        break;
    case InputKind::FENCE:
        fits = (want & WANT_FENCE) != 0;
        break;
    case InputKind::NUMBERS:
        fits = (want & (WANT_NUMBERS | WANT_CHOICE)) != 0;
        break;
    case InputKind::TEXT:
        fits = (want & WANT_TEXT) != 0;
        break;
    case InputKind::YES:
    case InputKind::NO:
        fits = (want & (WANT_YESNO | WANT_NUMBERS)) != 0;
        break;
    case InputKind::CHOICE:
        fits = (want & (WANT_CHOICE | WANT_YESNO)) != 0;
        break;
    }
    if (fits && e.withEsc)
        cancelled_ = true;
    if (!fits) {
        Note(rt::StrCat(operation, ": the next answer is \"", InputKindName(e.kind),
                        "\", which does not answer it; taken as Esc"));
        cancelled_ = true;
        return InputEvent::Esc();
    }
    return e;
}

InputEvent CHeadlessHost::TakePoint(int presetStatus, const char* operation, bool pick) {
    for (;;) {
        InputEvent e = TakeInput(pick ? WANT_PICK : WANT_POINT, operation);
        // A caller that does not track the cursor never sees its moves.
        if (IsPoint(e) && e.status == 2 && presetStatus != 2)
            continue;
        return e;
    }
}

// Esc pressed at the last input (an Esc answer, an empty queue, or a point given with Esc).
int CHeadlessHost::IsCancelled() {
    return cancelled_ ? 1 : 0;
}

// ==== Prompt line and messages

void CHeadlessHost::PauseMessage(const int& /*mode*/, const int& /*duration*/) {}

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
    AddMessage(MessageKind::MESSAGE, Field(text, textLen));
}

void CHeadlessHost::ShowStatusText(const int& /*pane*/, const char* text, int textLen) {
    AddMessage(MessageKind::STATUS, Field(text, textLen));
}

void CHeadlessHost::ShowError(const char* text, int textLen) {
    AddMessage(MessageKind::ERROR, Field(text, textLen));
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
    menuLines_[row] = Field(text, textLen);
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

// The key read in a menu window: Enter gives kind 1, Esc kind 2 (in the last value); Up and
// Down their scan codes 72 and 80 in v4; a character key its code in v3; "choose N" the
// character 47 + N, which selects item N.
void CHeadlessHost::ReadMenuKey(const int& /*a*/, const int& /*b*/, int& v1, int& v2, int& v3,
                                int& v4, int& key) {
    const InputEvent e = TakeInput(WANT_KEY | WANT_CHOICE, "ReadMenuKey");
    v1 = v2 = v3 = v4 = 0;
    if (e.kind == InputKind::ESC) {
        key = 2;
        return;
    }
    key = 0;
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
            shown += Field(items + 9 * i, 9);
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
    std::string shown = Field(text1, text1Len);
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
    AddMessage(MessageKind::MENU, rt::StrCat(Field(text1, text1Len), " 1.", Field(text2, text2Len),
                                             " 2.", Field(text3, text3Len)));
    const InputEvent e = TakeInput(WANT_CHOICE, "AskThreeTexts");
    if (e.kind == InputKind::CHOICE || e.kind == InputKind::NUMBERS) {
        const int k = static_cast<int>(e.values.empty() ? 0.0F : e.values[0]);
        choice = k == 1 || k == 2 ? k : 0;
    } else if (!IsKey(e, "ENTER")) {
        choice = 0;
    }
}

// ==== Point, window, fence and entity input

void CHeadlessHost::GetPoint(const int& /*mode*/, const float& /*baseX*/, const float& /*baseY*/,
                             float& x, float& y, int& status) {
    const InputEvent e = TakePoint(status, "GetPoint", false);
    if (IsPoint(e)) {
        x = e.values[0];
        y = e.values[1];
        status = e.status;
        return;
    }
    // Del ends the input (1), another key too (3); Esc answers 1.
    status = e.kind == InputKind::KEY && e.text != "DEL" ? 3 : 1;
}

int CHeadlessHost::NearestEntity(const CDrawing& d, double x, double y, double limit,
                                 EntityKind only) const {
    int best = 0;
    double bestDistance = limit;
    const SymbolLookup symbols = Symbols();
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const Entity& e = d.At(i);
        if (e.IsErased() || (only != EntityKind{} && e.kind != only))
            continue;
        const double dist = DistanceToEntity(d, e, x, y, symbols);
        if (dist <= bestDistance) {
            bestDistance = dist;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

// a: the handle of the entity nearest the point within the pick distance (0 none), b its
// kind, c the drawing id; status 1 ends the loop (Del, Esc), 2 ends the edit (another key).
void CHeadlessHost::PickEntity(const int& /*mode*/, int& a, int& b, int& c, float& x, float& y,
                               float& z, int& status) {
    const InputEvent e = TakePoint(status, "PickEntity", true);
    if (!IsPoint(e)) {
        status = e.kind == InputKind::KEY && e.text != "DEL" ? 2 : 1;
        return;
    }
    x = e.values[0];
    y = e.values[1];
    z = 0.0F;
    status = e.status;
    a = b = 0;
    c = current_;
    if (const CDrawing* d = Current()) {
        a = NearestEntity(*d, x, y, PickDistance());
        if (a > 0)
            b = static_cast<int>(d->At(static_cast<std::size_t>(a - 1)).kind);
    }
}

void CHeadlessHost::SnapToGraphics(float& /*x*/, float& /*y*/, float& /*z*/, const int&, const int&,
                                   const int&, const int&, int& flag) {
    // No snapping: the point stays where it was given.
    flag = 0;
}

// A window from "window X1 Y1 X2 Y2" or from two points; Del ends the input (1), another key
// asks to go back to point picking (2).
void CHeadlessHost::GetWindow(float& x1, float& y1, float& x2, float& y2, int& status) {
    InputEvent e = TakeInput(WANT_WINDOW | WANT_POINT, "GetWindow");
    if (e.kind == InputKind::WINDOW) {
        x1 = e.values[0];
        y1 = e.values[1];
        x2 = e.values[2];
        y2 = e.values[3];
        status = 0;
        return;
    }
    if (IsPoint(e)) {
        const InputEvent second = TakePoint(0, "GetWindow", false);
        if (IsPoint(second)) {
            x1 = e.values[0];
            y1 = e.values[1];
            x2 = second.values[0];
            y2 = second.values[1];
            status = 0;
            return;
        }
        e = second;
    }
    status = e.kind == InputKind::KEY && e.text != "DEL" ? 2 : 1;
}

// The fence's vertices and its closing point (the first again), at most FENCE_CAPACITY points.
void CHeadlessHost::GetFence(int& n, float* x, float* y, int& status) {
    const InputEvent e = TakeInput(WANT_FENCE, "GetFence");
    if (e.kind != InputKind::FENCE || x == nullptr || y == nullptr) {
        status = 1;
        return;
    }
    std::size_t k = std::min(e.values.size() / 2, static_cast<std::size_t>(FENCE_CAPACITY - 1));
    for (std::size_t i = 0; i < k; ++i) {
        x[i] = e.values[2 * i];
        y[i] = e.values[2 * i + 1];
    }
    if (k > 0 && (x[k - 1] != x[0] || y[k - 1] != y[0])) {
        x[k] = x[0];
        y[k] = y[0];
        ++k;
    }
    n = static_cast<int>(k);
    status = 0;
}

void CHeadlessHost::GetPickSettings(int& mode, float& distance) {
    mode = 0;
    distance = static_cast<float>(PickDistance());
}

// The selected entity: its kind, handle and drawing.
void CHeadlessHost::GetPickedEntity(int& e1, int& e2, int& e3, int& e4, int& e5, int& e6) {
    e1 = e2 = e3 = e4 = e5 = e6 = 0;
    const CDrawing* d = FindDrawing(selectedDrawing_);
    if (d == nullptr || selected_ <= 0 || static_cast<std::size_t>(selected_) > d->Size())
        return;
    e1 = static_cast<int>(d->At(static_cast<std::size_t>(selected_ - 1)).kind);
    e2 = selected_;
    e3 = selectedDrawing_;
}

// The user moves rectangle k (preset by the caller) to the next point: its corners shift by
// the step from (x, y).
void CHeadlessHost::PickInBlock(const float& x, const float& y, const int& /*one*/, float* rects,
                                int& k, int& status) {
    const InputEvent e = TakePoint(0, "PickInBlock", false);
    if (!IsPoint(e) || rects == nullptr || k < 1) {
        status = 1;
        return;
    }
    const float dx = e.values[0] - x, dy = e.values[1] - y;
    float* r = rects + 4 * (k - 1);
    r[0] += dx;
    r[1] += dy;
    r[2] += dx;
    r[3] += dy;
    status = 0;
}

void CHeadlessHost::SetDragStyle(const int& style) {
    dragStyle_ = style;
}

// The host keeps no detail groups: the point is taken and no part is reported (kind 0,
// status 1), so the callers' loops end.
void CHeadlessHost::PickDrawingPart(const int& /*mode*/, int& kind, float* /*values*/, float* point,
                                    int& status) {
    const InputEvent e = TakePoint(0, "PickDrawingPart", true);
    kind = 0;
    status = 1;
    if (IsPoint(e) && point != nullptr) {
        point[0] = e.values[0];
        point[1] = e.values[1];
        point[2] = 0.0F;
    }
}

void CHeadlessHost::SetSnapOption(const int& /*flag*/, const int& /*value*/) {}

// The symbol insert nearest the picked point (handle, 0 none) with status 0; Esc gives 1.
void CHeadlessHost::PickBlock(const int& /*mode*/, const int& /*kind*/, int& handle, int& status) {
    const InputEvent e = TakePoint(0, "PickBlock", true);
    handle = 0;
    if (!IsPoint(e)) {
        status = 1;
        return;
    }
    status = 0;
    if (const CDrawing* d = Current()) {
        handle = NearestEntity(*d, e.values[0], e.values[1], PickDistance(), EntityKind::SYMBOL);
    }
}

void CHeadlessHost::FindEntityAt(const int& drawingId, const float& x, const float& y,
                                 const float& /*z*/, int& found) {
    found = 0;
    const CDrawing* d = FindDrawing(drawingId == 0 || drawingId == 9999 ? current_ : drawingId);
    if (d != nullptr)
        found = NearestEntity(*d, x, y, PickDistance());
}

void CHeadlessHost::SetEditFlag(const int& flag) {
    editFlag_ = flag;
}

void CHeadlessHost::SnapPoint(int** /*mode*/, int** /*a*/, int** /*b*/, int** /*c*/, float& x,
                              float& y, float& z, int& status) {
    const InputEvent e = TakePoint(0, "SnapPoint", false);
    if (!IsPoint(e)) {
        status = 1;
        return;
    }
    x = e.values[0];
    y = e.values[1];
    z = 0.0F;
    status = e.status;
}

void CHeadlessHost::SetSelectionMode(const int& mode, const int& value) {
    if (mode == 0 || value <= 0) {
        selected_ = selectedDrawing_ = 0;
        return;
    }
    selected_ = value;
    selectedDrawing_ = current_;
}

void CHeadlessHost::ResetSelection(const int& /*a*/, const int& /*b*/) {
    selected_ = selectedDrawing_ = 0;
}

// ==== Temporary graphics, dragging, Esc and undo

void CHeadlessHost::ClearTempGraphics() {
    temp_.Clear();
}

void CHeadlessHost::DragRubberBand(const int& /*mode*/, const float& /*baseX*/,
                                   const float& /*baseY*/, float& x, float& y, int& status) {
    const InputEvent e = TakePoint(status, "DragRubberBand", false);
    if (IsPoint(e)) {
        x = e.values[0];
        y = e.values[1];
        status = e.status;
        return;
    }
    status = 1;
}

void CHeadlessHost::SetXorMode(int& flag) {
    if (flag == 9999) {
        flag = xor_;
        return;
    }
    xor_ = flag;
    StateChanged();
}

void CHeadlessHost::DragEntities(const int& mode, const int& /*zero*/, const int& kind) {
    AddMessage(MessageKind::COMMAND, rt::StrCat("DragEntities ", mode, " ", kind));
}

void CHeadlessHost::CancelCommand() {}

// Undoes the last drawing step: the entities drawn since the last undo mark, or the last
// entity when there is no mark.
void CHeadlessHost::Undo() {
    CDrawing* d = Current();
    if (d == nullptr)
        return;
    auto marks = undoMarks_.find(current_);
    std::size_t from = 0;
    if (marks != undoMarks_.end() && !marks->second.empty()) {
        from = std::min(marks->second.back(), d->Size());
        marks->second.pop_back();
    } else {
        for (std::size_t i = d->Size(); i-- > 0;) {
            if (!d->At(i).IsErased()) {
                from = i;
                break;
            }
        }
    }
    for (std::size_t i = from; i < d->Size(); ++i)
        d->Erase(i);
}

void CHeadlessHost::GetDragResult(int& flag) {
    // The image is never removed by the host: the caller draws it once more.
    flag = dragResult_;
}

void CHeadlessHost::GetUndoState(int& flag) {
    if (flag == 9999) {
        flag = undoState_;
    } else {
        undoState_ = flag;
    }
}

void CHeadlessHost::CmdUndoMark() {
    if (const CDrawing* d = Current())
        undoMarks_[current_].push_back(d->Size());
}

} // namespace cadhost
