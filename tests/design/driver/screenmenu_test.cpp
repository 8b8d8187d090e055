// The screen menu: three items two rows apart from row 3 at column 10, 20 columns wide (rows 3,
// 5 and 7; the window ends before row 9 and at column 32). The headless host's character cell
// is 8 x 16 pixels, so row r is at y = 16 r.
#include "design/driver/screenmenu.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;

// Answers wait in host_'s input queue, and use_ makes log_ the current host, so MENWIN1's calls
// are recorded on their way through log_ to host_.
class ScreenMenu : public ::testing::Test {
protected:
    // Leftovers of the case before are dropped first, so a queue found empty afterwards speaks for
    // this case alone.
    void Answer(const std::vector<InputEvent>& events) {
        host_.Input().Clear();
        for (const InputEvent& e : events)
            host_.Input().Push(e);
    }
    // Both outputs start at -7, which no case expects, so one left unwritten fails the checks. n
    // is passed apart from the text's length, so a test can ask for more items than the text
    // holds.
    void Run(int colour = 3, int n = 3) {
        log_.Clear();
        selected_ = -7;
        result_ = -7;
        MENWIN1(2, 3, 10, colour, items_.data(), n, 20, selected_, result_,
                static_cast<int>(items_.size()));
    }
    // The pointer in the middle of item k's row, inside the window.
    static InputEvent Pointer(int row, int status = 0) {
        // x = 120 pixels is column 15, inside the window; row 5 gives y = 88. The argument is a
        // screen row: item k is on row 2k + 1.
        return InputEvent::Point(15.0F * 8.0F, static_cast<float>(row * 16 + 8), status);
    }

    // Fields of 80 characters end to end: 3 + 77, 3 + 77 and 5 + 75. Other padding would shift the
    // items after it.
    std::string items_ = std::string("ONE") + std::string(77, ' ') + "TWO" + std::string(77, ' ') +
                         "THREE" + std::string(75, ' ');
    // log_ takes the address of host_ and use_ that of log_, so the order of these members
    // matters; destruction runs backwards.
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost use_{&log_};
    int selected_ = 0, result_ = 0;
};

// Digits count from 0, so "2" picks item 3. The result is 0 after Enter, 3 after a pointer pick
// and 1 after Esc or when the answers run out; those last two put the selection back to 1.
TEST_F(ScreenMenu, KeysAndPointerPickAnItem) {
    const InputEvent enter = InputEvent::Key("ENTER");
    const struct {
        const char* what;
        std::vector<InputEvent> answers;
        int selected, result;
    } cases[] = {
        {"0", {InputEvent::Key("0"), enter}, 1, 0},
        {"1", {InputEvent::Key("1"), enter}, 2, 0},
        {"2", {InputEvent::Key("2"), enter}, 3, 0},
        {"the menu's choice 2", {InputEvent::Choice(2), enter}, 2, 0},
        {"/ is no digit", {InputEvent::Key("2"), InputEvent::Key("/"), enter}, 3, 0},
        {"3 names no item of three", {InputEvent::Key("3"), enter}, 1, 0},
        {"Enter at once", {enter}, 1, 0},
        {"pointer on row 5", {Pointer(5)}, 2, 3},
        {"pointer on row 8, between items 3 and the end", {Pointer(8)}, 3, 3},
        {"pointer above the window", {Pointer(1)}, 1, 3},
        {"pointer left of the window", {InputEvent::Point(8.0F, 5 * 16 + 8)}, 1, 3},
        {"pointer moved, then Enter", {Pointer(7, 2), InputEvent::Key("1"), enter}, 2, 0},
        {"Esc", {InputEvent::Esc()}, 1, 1},
        {"Esc after a digit", {InputEvent::Key("2"), InputEvent::Esc()}, 1, 1},
        {"no answers", {}, 1, 1},
    };
    for (const auto& c : cases) {
        Answer(c.answers);
        Run();
        EXPECT_EQ(selected_, c.selected) << c.what;
        EXPECT_EQ(result_, c.result) << c.what;
        EXPECT_TRUE(host_.Input().Empty()) << c.what;
        // Exactly one switch on and one off, whichever way the menu ends.
        EXPECT_EQ(log_.CallsOf("SetMenuWindowMode"),
                  (std::vector<std::string>{"SetMenuWindowMode(1)", "SetMenuWindowMode(0)"}))
            << c.what;
        EXPECT_TRUE(log_.Called("Redraw")) << c.what;
    }
}

// An attribute is background x 256 + 15. The highlight takes the next background, 3 to 4 (783 and
// 1039), and 15 wraps to 0.
TEST_F(ScreenMenu, ItemsAreWrittenAndTheChosenOneHighlighted) {
    const struct {
        int colour, normal, highlighted;
    } cases[] = {{3, 3 * 256 + 15, 4 * 256 + 15}, {15, 15 * 256 + 15, 0 * 256 + 15}};
    for (const auto& c : cases) {
        Answer({InputEvent::Key("1"), InputEvent::Key("2"), InputEvent::Key("ENTER")});
        Run(c.colour);
        const std::string n = std::to_string(c.normal), h = std::to_string(c.highlighted);
        // Moving from TWO to THREE rewrites TWO in the normal colour before THREE is highlighted;
        // Enter itself draws nothing more.
        EXPECT_EQ(log_.CallsOf("AddMenuLine"), (std::vector<std::string>{
                                                   "AddMenuLine(3, \"ONE\", 11, 21, " + n + ")",
                                                   "AddMenuLine(5, \"TWO\", 11, 21, " + n + ")",
                                                   "AddMenuLine(7, \"THREE\", 11, 21, " + n + ")",
                                                   "AddMenuLine(5, \"TWO\", 11, 21, " + h + ")",
                                                   "AddMenuLine(5, \"TWO\", 11, 21, " + n + ")",
                                                   "AddMenuLine(7, \"THREE\", 11, 21, " + h + ")",
                                               }))
            << c.colour;
        EXPECT_EQ(selected_, 3);
    }
}

// With a cell of 0 x 0 pixels no row can be worked out, so the pointer on row 7 still ends the
// menu with 3 but keeps item 2, set by the key.
TEST_F(ScreenMenu, ACellOfNothingLeavesThePointerWhereTheMenuPutIt) {
    host_.SetCharCell(0, 0);
    Answer({InputEvent::Key("1"), Pointer(7)});
    Run();
    EXPECT_EQ(selected_, 2);
    EXPECT_EQ(result_, 3);
}

TEST_F(ScreenMenu, NoItemsShowNoMenu) {
    for (int n : {0, -2}) {
        Answer({InputEvent::Key("1")});
        Run(3, n);
        EXPECT_EQ(selected_, 0);
        EXPECT_EQ(result_, 1);
        EXPECT_TRUE(log_.Calls().empty());
        // The key is still queued: the menu returned before reading input.
        EXPECT_EQ(host_.Input().Size(), 1U);
    }
    // More items than the field holds: only the three it holds are shown (and item 1, under
    // the pointer, highlighted when Enter takes it).
    Answer({InputEvent::Key("ENTER")});
    // Three lines written plus one highlighted make four; 1039 is 4 x 256 + 15.
    Run(3, 9);
    EXPECT_EQ(log_.CallsOf("AddMenuLine").size(), 4U);
    EXPECT_EQ(log_.CallsOf("AddMenuLine").back(), "AddMenuLine(3, \"ONE\", 11, 21, 1039)");
}

// With no host the outcome equals that of Esc, selection 1 and result 1, unlike an empty menu,
// whose selection is 0.
TEST(ScreenMenuWithoutHost, EndsAtOnce) {
    const ScopedHost none(nullptr);
    const std::string items(80, 'A');
    int selected = 0, result = 0;
    MENWIN1(1, 1, 1, 3, items.data(), 1, 10, selected, result, 80);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(result, 1);
}

} // namespace
