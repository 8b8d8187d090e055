// The user's input to the headless host: a queue of answers (points, picks, windows, numbers,
// texts, choices, keys, Esc) that a test or an orva script fills and the interaction
// operations take in order. An empty queue answers Esc, so no command waits forever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace cadhost {

enum class InputKind : std::uint8_t {
    POINT,   // values x, y; status (0 point, 1 or 3 end, 2 cursor moved)
    PICK,    // values x, y; status as POINT; for entity picks
    WINDOW,  // values x1, y1, x2, y2
    FENCE,   // values x0, y0, x1, y1, ...
    NUMBERS, // values
    TEXT,    // text (GBK)
    YES,
    NO,
    CHOICE, // values[0]: the 1-based choice
    KEY,    // text: the key name in upper case ("ENTER", "DEL", "TAB", a letter)
    ESC,
};

const char* InputKindName(InputKind kind);

struct InputEvent {
    InputKind kind = InputKind::ESC;
    int status = 0;
    // A point or pick given while Esc was pressed: the point comes back and the cancel state
    // is set too.
    bool withEsc = false;
    std::vector<float> values;
    std::string text;

    static InputEvent Point(float x, float y, int status = 0, bool withEsc = false);
    static InputEvent Pick(float x, float y, bool withEsc = false);
    static InputEvent Window(float x1, float y1, float x2, float y2);
    static InputEvent Numbers(std::vector<float> values);
    static InputEvent Text(std::string gbk);
    static InputEvent Choice(int n);
    static InputEvent Key(std::string name);
    static InputEvent Esc();
    static InputEvent Yes();
    static InputEvent No();
};

class CInputQueue {
public:
    void Push(InputEvent e) { events_.push_back(std::move(e)); }
    bool Empty() const { return events_.empty(); }
    std::size_t Size() const { return events_.size(); }
    const InputEvent* Peek() const { return events_.empty() ? nullptr : &events_.front(); }
    InputEvent Pop();
    void Clear() { events_.clear(); }

private:
    std::deque<InputEvent> events_;
};

} // namespace cadhost
