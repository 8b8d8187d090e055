// The host's script statements: each answer goes to the input queue as the module's
// questions will take it; malformed statements are refused with a message.
#include "headlessfixture.h"

#include "cadhost/hoststatements.h"
#include "host/cfg.h"

#include <string>
#include <vector>

using cadhost::InputKind;
using Words = std::vector<std::string>;

namespace {

// Script words are UTF-8 whatever the compiler's execution character set.
std::string Utf8(const char8_t* s) {
    // A char8_t pointer does not convert to a char pointer by itself. The cast keeps the bytes as
    // they are, and the string copies them up to the closing zero.
    return reinterpret_cast<const char*>(s);
}

} // namespace

TEST_F(HeadlessTest, StatementsQueueTheirAnswers) {
    struct Case {
        Words words;
        InputKind kind;
        std::vector<float> values;
        int status;
        std::string text;
    };
    // A third number after a point is its status. Key names are turned to capitals, "y" to "Y",
    // and "key Esc" becomes the same event as the statement "esc", not a KEY. For the point with
    // "esc" only kind, values, status and text are compared here.
    const std::vector<Case> cases = {
        {{"point", "1.5", "-2"}, InputKind::POINT, {1.5F, -2.0F}, 0, ""},
        {{"point", "3", "4", "2"}, InputKind::POINT, {3.0F, 4.0F}, 2, ""},
        {{"pick", "7", "8"}, InputKind::PICK, {7.0F, 8.0F}, 0, ""},
        {{"window", "0", "0", "10", "5"}, InputKind::WINDOW, {0, 0, 10, 5}, 0, ""},
        {{"fence", "0", "0", "1", "0", "1", "1"}, InputKind::FENCE, {0, 0, 1, 0, 1, 1}, 0, ""},
        {{"number", "1", "2.5", "-3"}, InputKind::NUMBERS, {1.0F, 2.5F, -3.0F}, 0, ""},
        {{"text", Utf8(u8"基础梁 JL1")}, InputKind::TEXT, {}, 0, "基础梁 JL1"},
        {{"point", "5", "6", "esc"}, InputKind::POINT, {5.0F, 6.0F}, 0, ""},
        {{"yes"}, InputKind::YES, {}, 0, ""},
        {{"no"}, InputKind::NO, {}, 0, ""},
        {{"choose", "3"}, InputKind::CHOICE, {3.0F}, 0, ""},
        {{"key", "enter"}, InputKind::KEY, {}, 0, "ENTER"},
        {{"key", "y"}, InputKind::KEY, {}, 0, "Y"},
        {{"esc"}, InputKind::ESC, {}, 0, ""},
        {{"key", "Esc"}, InputKind::ESC, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::string error;
        ASSERT_TRUE(cadhost::RunHostStatement(host_, c.words, error)) << error;
        // One statement must queue exactly one event. Popping it below leaves the queue empty for
        // the next case.
        ASSERT_EQ(host_.Input().Size(), 1U);
        const cadhost::InputEvent e = host_.Input().Pop();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.values, c.values);
        EXPECT_EQ(e.status, c.status);
        // Script texts are UTF-8; the module gets GBK (this source is compiled to GBK).
        EXPECT_EQ(e.text, c.text);
    }
}

TEST_F(HeadlessTest, MalformedStatementsAreRefused) {
    struct Case {
        Words words;
        const char* message; // a part of the error
    };
    // Near misses as well as nonsense: "nan" is refused although number parsers commonly read it,
    // two points are too few for a fence, and five numbers leave an x without its y. The emoji is
    // valid UTF-8 but has no GBK code.
    const std::vector<Case> cases = {
        {{"point", "1"}, "X Y"},
        {{"point", "1", "2", "5"}, "STATUS"},
        {{"pick", "1", "2", "0"}, "X Y [esc]"},
        {{"point", "a", "2"}, "\"a\" is not a number"},
        {{"point", "nan", "2"}, "not a number"},
        {{"window", "1", "2", "3"}, "X1 Y1 X2 Y2"},
        {{"fence", "0", "0", "1", "1"}, "3 to"},
        {{"fence", "0", "0", "1", "1", "2"}, "pairs"},
        {{"number"}, "V [V...]"},
        {{"text"}, "one text"},
        {{"text", "\xF0\x9F\x98\x80"}, "GBK"},
        {{"yes", "1"}, "no arguments"},
        {{"choose", "x"}, "whole number"},
        {{"key", "F13"}, "unknown key"},
        {{"export", "current"}, "DRAWING FILE"},
        {{"export", "current", "out.doc"}, ".dxf"},
        {{"export", "current", "out.pdf", "--scale", "0"}, "--scale takes N"},
        {{"export", "current", "out.pdf", "--scale", "inf"}, "--scale takes N"},
        {{"export", "current", "out.pdf", "--paper", "A5"}, "--paper takes A0"},
        {{"export", "current", "out.pdf", "--paper"}, "is not --scale N or --paper"},
        {{"export", "current", "out.pdf", "--colour", "1"}, "is not --scale N or --paper"},
        {{"export", "current", "out.png", "--window", "0", "0", "10"}, "is not --scale N"},
        {{"export", "current", "out.png", "--window", "0", "0", "10", "x"}, "four numbers"},
        {{"export", "current", "out.png", "--window", "0", "5", "10", "5"}, "has an area"},
        {{"export", "current", "out.dxf", "--window", "0", "0", "10", "10"}, "a picture"},
        {{"jump"}, "unknown statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::string error;
        EXPECT_FALSE(cadhost::RunHostStatement(host_, c.words, error));
        // Only a part of the message is compared, so its other wording may change. On failure the
        // whole message is printed.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The refused statements must have queued nothing, not even the numbers that were good before
    // the bad one. A leftover would answer one of the module's later questions.
    EXPECT_TRUE(host_.Input().Empty());
}

TEST_F(HeadlessTest, AScriptAnswersAPickLoopAndItsEsc) {
    // The whole script is queued before the first question is asked, so the order here alone
    // decides which question gets which answer.
    for (const Words& w :
         {Words{"point", "1", "1"}, Words{"point", "2", "2"}, Words{"esc"}, Words{"number", "5"}}) {
        std::string error;
        ASSERT_TRUE(cadhost::RunHostStatement(host_, w, error)) << error;
    }
    int points = 0;
    // Two points are counted and the third request takes the Esc. Should the Esc be lost, the loop
    // still ends, since the number is the wrong kind for a point and an empty queue also answers
    // Esc.
    for (;;) {
        float x = 0.0F, y = 0.0F;
        int status = 0;
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        if (status != 0 || cfgIsCancelled() != 0)
            break;
        ++points;
    }
    EXPECT_EQ(points, 2);
    float v = 0.0F;
    int status = -1;
    // The Esc ended the point loop only. The number behind it is still queued and answers this
    // question with status 0. One value is asked for, so a single float is room enough.
    cfgAskNumbers("?", 1, 1, &v, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(v, 5.0F);
}
