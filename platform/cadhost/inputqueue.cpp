// The input queue of the headless host.
#include "cadhost/inputqueue.h"

#include <utility>

namespace cadhost {

// Builds the input events that stand in for a user's answers, and hands them out from the front of
// a queue. Each builder sets a kind and fills only the fields that kind uses: coordinates and
// numbers go in values, strings in text. The host's questions then branch on the kind.
const char* InputKindName(InputKind kind) {
    switch (kind) {
    case InputKind::POINT:
        return "point";
    case InputKind::PICK:
        return "pick";
    case InputKind::WINDOW:
        return "window";
    case InputKind::FENCE:
        return "fence";
    case InputKind::NUMBERS:
        return "number";
    case InputKind::TEXT:
        return "text";
    case InputKind::YES:
        return "yes";
    case InputKind::NO:
        return "no";
    case InputKind::CHOICE:
        return "choose";
    case InputKind::KEY:
        return "key";
    case InputKind::ESC:
        return "esc";
    }
    return "?";
}

InputEvent InputEvent::Point(float x, float y, int status, bool withEsc) {
    InputEvent e;
    e.kind = InputKind::POINT;
    e.status = status;
    e.withEsc = withEsc;
    e.values = {x, y};
    return e;
}

InputEvent InputEvent::Pick(float x, float y, bool withEsc) {
    // Status 0 matters to ReadMenuKey, which takes 2 as a mere pointer move and anything else as a
    // button press.
    InputEvent e = Point(x, y, 0, withEsc);
    e.kind = InputKind::PICK;
    return e;
}

InputEvent InputEvent::Window(float x1, float y1, float x2, float y2) {
    InputEvent e;
    e.kind = InputKind::WINDOW;
    e.values = {x1, y1, x2, y2};
    return e;
}

InputEvent InputEvent::Numbers(std::vector<float> values) {
    InputEvent e;
    e.kind = InputKind::NUMBERS;
    e.values = std::move(values);
    return e;
}

InputEvent InputEvent::Text(std::string gbk) {
    InputEvent e;
    e.kind = InputKind::TEXT;
    e.text = std::move(gbk);
    return e;
}

InputEvent InputEvent::Choice(int n) {
    InputEvent e;
    e.kind = InputKind::CHOICE;
    // Kept as a float in values[0], so menu readers cast it back: Choice(3) is stored as 3.0 and
    // read as 3.
    e.values = {static_cast<float>(n)};
    return e;
}

// Names are compared exactly, in capitals: "ENTER" takes a default, "Enter" would not.
InputEvent InputEvent::Key(std::string name) {
    InputEvent e;
    e.kind = InputKind::KEY;
    e.text = std::move(name);
    return e;
}

InputEvent InputEvent::Esc() {
    // Relies on a default-constructed event having kind ESC.
    return InputEvent{};
}

InputEvent InputEvent::Yes() {
    InputEvent e;
    e.kind = InputKind::YES;
    return e;
}

InputEvent InputEvent::No() {
    InputEvent e;
    e.kind = InputKind::NO;
    return e;
}

InputEvent CInputQueue::Pop() {
    // An exhausted queue answers Esc, so a question without input is cancelled instead of waiting.
    if (events_.empty())
        return InputEvent::Esc();
    InputEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
}

} // namespace cadhost
