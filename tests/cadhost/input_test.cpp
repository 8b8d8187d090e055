// The headless host's interaction: the prompt log, Esc and the empty queue, points with the
// tracking protocol, picks by distance to the segment, questions and menus.
#include "headlessfixture.h"

#include "host/cfg.h"
#include "rt/beep.h"

#include <string>
#include <vector>

using cadhost::InputEvent;
using cadhost::MessageKind;

namespace {

// Passes the literal on unchanged; the name marks the text as GBK. Its size() is in bytes, two for
// a Chinese character, which is what the length arguments of the calls expect.
std::string G(const char* gbkLiteral) {
    return gbkLiteral;
}

} // namespace

// ---- Esc and the end of the input

TEST_F(HeadlessTest, EscWinsOverAPointGivenWithStatusZero) {
    // The last argument marks the point as given together with Esc. The caller then gets status 0
    // and valid coordinates, so status alone does not show the cancel; cfgIsCancelled has to be
    // asked as well.
    host_.Input().Push(InputEvent::Point(10.0F, 20.0F, 0, true));
    float x = 0.0F, y = 0.0F;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x, 10.0F);
    EXPECT_NE(cfgIsCancelled(), 0);
    // The next input starts afresh.
    host_.Input().Push(InputEvent::Point(1.0F, 2.0F));
    // Taking the next answer clears the cancel flag, so an earlier Esc does not spoil a later
    // point.
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(cfgIsCancelled(), 0);
}

TEST_F(HeadlessTest, AnEmptyQueueAnswersEsc) {
    // Values other than 0 show that a cancelled request leaves the caller's variables as they
    // were. The number question below is checked in the same way with 7 and 8.
    float x = 5.0F, y = 6.0F;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(x, 5.0F);
    EXPECT_NE(cfgIsCancelled(), 0);
    float v[2] = {7.0F, 8.0F};
    const std::string prompt = G("请输入: \\");
    cfgAskNumbers(prompt.c_str(), static_cast<int>(prompt.size()), 2, v, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(v[0], 7.0F);
    EXPECT_NE(cfgIsCancelled(), 0);
}

// Three picks are counted, and the fourth request meets the empty queue and is cancelled. Nothing
// has been drawn, so the picks hit no entity, yet they still count as answers.
TEST_F(HeadlessTest, AnExhaustedQueueEndsAPickLoop) {
    for (int i = 0; i < 3; ++i)
        host_.Input().Push(InputEvent::Pick(i * 10.0F, 0.0F));
    int picks = 0;
    const std::string prompt = G("请选择基础梁,[Esc]退出) \\");
    // The limit of 100 only keeps a failing host from hanging the test; a working one leaves the
    // loop in the fourth round.
    for (int guard = 0; guard < 100; ++guard) {
        int a = 0, b = 0, c = 0, status = 0;
        float x = 0.0F, y = 0.0F, z = 0.0F;
        cfgClearPrompt();
        cfgShowPrompt(prompt.c_str(), static_cast<int>(prompt.size()));
        cfgPickEntity(0, a, b, c, x, y, z, status);
        if (status == 1 || status == 2 || cfgIsCancelled() != 0)
            break;
        ++picks;
    }
    EXPECT_EQ(picks, 3);
    EXPECT_TRUE(host_.Input().Empty());
}

// Follows a rubber band through one cursor move and a DEL. The line is drawn to (0, 0), removed
// and drawn to (5, 5) in round one, then removed in round two, where status 1 stops the redrawing.
// Four drawings in two equal pairs leave nothing.
TEST_F(HeadlessTest, ACancelledDragLeavesNothing) {
    host_.Input().Push(InputEvent::Point(5.0F, 5.0F, 2));
    host_.Input().Push(InputEvent::Key("DEL"));
    // With recording off and XOR on, a line drawn a second time takes the first one away. Both
    // settings must hold from the first drawing to the last removal.
    cfgSetEntityRecording(0);
    cfgSetXorMode(1);
    float bx = 0.0F, by = 0.0F, x = 0.0F, y = 0.0F;
    cfgDrawLine(bx, by, 1.0F, 1.0F);
    int status = 2;
    int rounds = 0;
    // The counter stands behind the &&, so the check that ends the loop with status 1 does not
    // raise it: two drags give exactly 2.
    while (status == 2 && rounds++ < 10) {
        cfgDragRubberBand(0, bx, by, x, y, status);
        // bx and by still hold the old end here, so this is the same line as before. Taking over x
        // and y first would draw a different line and leave the old image standing.
        cfgDrawLine(bx, by, 1.0F, 1.0F); // removes the old image
        if (status == 2) {
            bx = x;
            by = y;
            cfgDrawLine(bx, by, 1.0F, 1.0F);
        }
    }
    cfgSetXorMode(0);
    cfgSetEntityRecording(1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(Drawing().LiveCount(), 0U);
    EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
}

// Status is read on entry as well as written. Entered with 0, the request passes over both cursor
// moves and answers with the point (3, 3); entered with 2, it hands out the first move, (1, 1),
// with status 2.
TEST_F(HeadlessTest, CursorMovesReachOnlyCallersThatTrack) {
    host_.Input().Push(InputEvent::Point(1.0F, 1.0F, 2));
    host_.Input().Push(InputEvent::Point(2.0F, 2.0F, 2));
    host_.Input().Push(InputEvent::Point(3.0F, 3.0F, 0));
    float x = 0.0F, y = 0.0F;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x, 3.0F);

    host_.Input().Push(InputEvent::Point(1.0F, 1.0F, 2));
    host_.Input().Push(InputEvent::Point(3.0F, 3.0F, 0));
    // Asks for cursor moves. Without this the status 0 of the call before would be passed in again
    // and the move skipped.
    status = 2;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(x, 1.0F);
}

// Keys answering a point request: Del ends the input, TAB is the mode switch, another key an
// answer without a point, Esc ends it and is seen by the Esc test.
TEST_F(HeadlessTest, KeysAnswerAPointRequestWithTheirStatus) {
    struct Case {
        InputEvent key;
        int status;
        bool cancelled;
    };
    // DEL and Esc share status 1; only the cancel flag tells them apart. TAB's status 2 equals
    // that of a cursor move, so a caller that tracks cannot tell the two by status.
    const Case cases[] = {{InputEvent::Key("DEL"), 1, false},
                          {InputEvent::Key("TAB"), 2, false},
                          {InputEvent::Key("ENTER"), 3, false},
                          {InputEvent::Key("A"), 3, false},
                          {InputEvent::Esc(), 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        host_.Input().Push(c.key);
        float x = 7.0F, y = 8.0F;
        // Neither a result expected below nor the 2 that asks for cursor moves.
        int status = -1;
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(cfgIsCancelled() != 0, c.cancelled);
        // A key brings no point, so x and y must keep the values they had before the call.
        EXPECT_EQ((std::vector<float>{x, y}), (std::vector<float>{7.0F, 8.0F}));
    }
}

// Numbers are queued where a point is asked for. The caller sees an ordinary Esc, status 1 and the
// flag, while the single diagnostic naming GetPoint shows a test's author that the script and the
// module's questions are out of step.
TEST_F(HeadlessTest, AnAnswerOfTheWrongKindIsTakenAsEscAndNoted) {
    host_.Input().Push(InputEvent::Numbers({1.0F}));
    float x = 0.0F, y = 0.0F;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(cfgIsCancelled(), 0);
    ASSERT_EQ(host_.Diagnostics().size(), 1U);
    EXPECT_NE(host_.Diagnostics()[0].find("GetPoint"), std::string::npos);
}

// ---- Picking

TEST_F(HeadlessTest, PickingMeasuresTheDistanceToTheSegment) {
    // Within 1.0 counts as a hit. (5, 0.5) is 0.5 from the line and (10.8, 0) is 0.8 past its end,
    // while (20, 0) is 10 away. For the circle the distance to its rim counts: (50, 55.5) is 0.5
    // off it, the centre 5.
    host_.SetPickDistance(1.0);
    cfgSetPen(3, 1, 1, 7, 0);
    // Handles follow the order of drawing: the line becomes 1, the circle 2.
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
    cfgDrawCircle(50.0F, 50.0F, 5.0F);
    struct Case {
        float x, y;
        int found; // handle, 0 none
    };
    const Case cases[] = {
        {5.0F, 0.5F, 1},   // beside the segment
        {20.0F, 0.0F, 0},  // on the line's extension, far from the segment
        {10.8F, 0.0F, 1},  // just past the end
        {50.0F, 55.5F, 2}, // on the circle
        {50.0F, 50.0F, 0}, // in the circle's middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int found = -1;
        cfgFindEntityAt(1, c.x, c.y, 0.0F, found);
        EXPECT_EQ(found, c.found);
        // The same place is tried through a pick, which must agree with the direct search.
        host_.Input().Push(InputEvent::Pick(c.x, c.y));
        int a = -1, b = -1, cc = -1, status = -1;
        float x = 0.0F, y = 0.0F, z = 0.0F;
        cfgPickEntity(0, a, b, cc, x, y, z, status);
        // A pick that hits nothing still has status 0; the caller learns of the miss from handle
        // 0. The x given back is the picked place, not the nearest place on the entity.
        EXPECT_EQ(status, 0);
        EXPECT_EQ(a, c.found);
        EXPECT_EQ(x, c.x);
    }
}

// The order matters: find the handle, select it, then begin the edit, which answers how many
// entities are selected. Only then is the entity's data read.
TEST_F(HeadlessTest, AFoundEntityIsSelectedForEditing) {
    host_.SetPickDistance(1.0);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
    int found = 0, n = -1;
    cfgFindEntityAt(1, 5.0F, 0.0F, 0.0F, found);
    cfgSetSelectionMode(1, found);
    cfgBeginEntityEdit(n);
    EXPECT_EQ(n, 1);
    int e[6] = {};
    cfgGetPickedEntity(e[0], e[1], e[2], e[3], e[4], e[5]);
    EXPECT_EQ(e[0], 2); // a line
    EXPECT_EQ(e[1], found);
    EXPECT_EQ(e[2], 1);
    cfgEndEntityEdit();
    // The first edit has used up the selection, so beginning again without selecting finds
    // nothing.
    cfgBeginEntityEdit(n);
    EXPECT_EQ(n, 0);
}

// ---- Questions and menus

TEST_F(HeadlessTest, NumberQuestionsTakeValuesDefaultsAndSteps) {
    struct Case {
        const char* name;
        InputEvent answer;
        int status;
        float first;
    };
    // Enter answers 10 and leaves v at -1: the caller has to put in its own default. Del and Esc
    // both answer 1 and leave v alone too. Yes and No arrive as the numbers 1 and 0 with status 0.
    const Case cases[] = {
        {"numbers", InputEvent::Numbers({2.5F, 3.0F, 9.0F}), 0, 2.5F},
        {"Enter takes the default", InputEvent::Key("ENTER"), 10, -1.0F},
        {"Del steps back", InputEvent::Key("DEL"), 1, -1.0F},
        {"yes as 1", InputEvent::Yes(), 0, 1.0F},
        {"no as 0", InputEvent::No(), 0, 0.0F},
        {"Esc", InputEvent::Esc(), 1, -1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.Input().Push(c.answer);
        float v[2] = {-1.0F, -1.0F};
        int status = -5;
        const std::string prompt = G("是否画总尺寸线? (是1/否0) <1> \\");
        cfgAskNumbers(prompt.c_str(), static_cast<int>(prompt.size()), 2, v, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(v[0], c.first);
        // Never more values than asked for.
        if (c.status == 0 && c.first == 2.5F) {
            // Three numbers were queued and two asked for. v has just two elements, so writing the
            // third would run past its end.
            EXPECT_EQ(v[1], 3.0F);
        }
    }
    EXPECT_EQ(host_.Prompts().back(), G("是否画总尺寸线? (是1/否0) <1> \\"));
}

// n counts bytes, not characters: three characters of two bytes give 6. The byte after the text
// must be a blank, as the module's fields are padded and not ended by a zero.
TEST_F(HeadlessTest, TextQuestionsFillTheFieldWithoutSplittingACharacter) {
    host_.Input().Push(InputEvent::Text(G("基础梁")));
    char field[80];
    int n = 0, status = -1;
    const std::string prompt = G("输入汉字: ");
    cfgAskChineseText(prompt.c_str(), static_cast<int>(prompt.size()), field, 80, n, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::string(field, 6), G("基础梁"));
    EXPECT_EQ(field[6], ' ');
    // A field of 5 bytes takes two characters, not two and a half.
    host_.Input().Push(InputEvent::Text(G("基础梁")));
    // The fifth byte could hold only the first half of the third character. The text stops at 4
    // bytes and the odd byte is blanked.
    char small[5];
    cfgAskText(prompt.c_str(), static_cast<int>(prompt.size()), small, 5, n, status);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::string(small, 4), G("基础"));
    EXPECT_EQ(small[4], ' ');
}

TEST_F(HeadlessTest, YesNoAnswers) {
    struct Case {
        InputEvent answer;
        int want;
    };
    // Enter counts as yes and Del as no, as the prompt offers. Esc gives the same 0 as a plain no,
    // and TAB has an answer of its own, 2.
    const Case cases[] = {{InputEvent::Yes(), 1},        {InputEvent::No(), 0},
                          {InputEvent::Key("ENTER"), 1}, {InputEvent::Key("DEL"), 0},
                          {InputEvent::Key("TAB"), 2},   {InputEvent::Esc(), 0}};
    const std::string prompt = G("全部拾取/全部放弃 (Y[Ent]/N[Del])\\");
    for (const Case& c : cases) {
        host_.Input().Push(c.answer);
        int answer = -1;
        cfgAskYesNo(prompt.c_str(), static_cast<int>(prompt.size()), answer);
        EXPECT_EQ(answer, c.want);
    }
}

TEST_F(HeadlessTest, MenuChoices) {
    // Three entries of equal width without separators: 27 bytes make 9 for each, a Chinese
    // character counting as two.
    const char items[] = "<前菜单> 图框     图例     ";
    host_.Input().Push(InputEvent::Choice(2));
    // choice serves as the status: 0 for an entry taken, 1 for leaving the menu. It is set to 6
    // again before each call, so that an old result cannot pass for a new one.
    int value = 0, choice = 6;
    cfgChooseFromMenu(3, items, 27, value, choice);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(host_.Messages().back().kind, MessageKind::MENU);
    // An entry outside the menu, and Esc, leave it.
    host_.Input().Push(InputEvent::Choice(4));
    choice = 6;
    cfgChooseFromMenu(3, items, 27, value, choice);
    EXPECT_EQ(choice, 1);
    choice = 6;
    // The queue is empty by now, so this call is answered with Esc.
    cfgChooseFromMenu(3, items, 27, value, choice);
    EXPECT_EQ(choice, 1);

    host_.Input().Push(InputEvent::Choice(2));
    int option = 1, status = -1;
    const std::string title = G("绘图编辑方式");
    // The options are separated by zero bytes, so their length, 4, is passed along; measuring the
    // string would stop after "A". The chosen number comes back in option, which began as 1.
    cfgChooseOption(title.c_str(), static_cast<int>(title.size()), "A\0B\0", 4, 2, option, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(option, 2);
}

// One event is taken per call. DOWN gives key 0 with 80 in v4, ENTER gives key 1, and the empty
// queue gives 2. The later calls pass in the key left by the one before.
TEST_F(HeadlessTest, MenuKeys) {
    host_.Input().Push(InputEvent::Key("DOWN"));
    host_.Input().Push(InputEvent::Key("ENTER"));
    int v1 = 0, v2 = 0, v3 = 0, v4 = 0, key = 2;
    cfgReadMenuKey(0, 1, v1, v2, v3, v4, key);
    EXPECT_EQ(v4, 80);
    EXPECT_EQ(key, 0);
    cfgReadMenuKey(0, 1, v1, v2, v3, v4, key);
    EXPECT_EQ(key, 1);
    cfgReadMenuKey(0, 1, v1, v2, v3, v4, key);
    EXPECT_EQ(key, 2); // Esc from the empty queue
}

TEST_F(HeadlessTest, WindowsAndFences) {
    // The first request is answered by one window event, the second by two separate points taken
    // as its corners: (1, 1) and (4, 3).
    host_.Input().Push(InputEvent::Window(0.0F, 0.0F, 10.0F, 5.0F));
    host_.Input().Push(InputEvent::Point(1.0F, 1.0F));
    host_.Input().Push(InputEvent::Point(4.0F, 3.0F));
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    int status = -1;
    cfgGetWindow(x1, y1, x2, y2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x2, 10.0F);
    cfgGetWindow(x1, y1, x2, y2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x1, 1.0F);
    EXPECT_EQ(y2, 3.0F);

    cadhost::InputEvent fence;
    fence.kind = cadhost::InputKind::FENCE;
    // x and y in turn, so these six values are three points. The host adds the first again to
    // close the fence, which makes n 4.
    fence.values = {0, 0, 10, 0, 10, 10};
    host_.Input().Push(fence);
    // The call is given no array length, so both arrays must have the host's full capacity.
    float fx[cadhost::CHeadlessHost::kFenceCapacity], fy[cadhost::CHeadlessHost::kFenceCapacity];
    int n = 0;
    cfgGetFence(n, fx, fy, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(n, 4); // closed: the first point again
    EXPECT_EQ(fx[3], 0.0F);
    EXPECT_EQ(fy[3], 0.0F);
}

// ---- The prompt log

TEST_F(HeadlessTest, PromptsKeepTheirBackslashAndClearsAreLogged) {
    const Field80 p("请指定标注位置 \\");
    cfgClearPrompt();
    // All 80 bytes of the field are passed, yet the log holds the text only up to its backslash:
    // the padding is dropped, the backslash kept.
    cfgShowPrompt(p.bytes, 80);
    const int one = 1;
    cfgShowStatusText(one, "1:100", 5);
    const auto& m = host_.Messages();
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].kind, MessageKind::CLEAR);
    EXPECT_EQ(m[1].kind, MessageKind::PROMPT);
    EXPECT_EQ(m[1].text, G("请指定标注位置 \\"));
    EXPECT_EQ(m[2].kind, MessageKind::STATUS);
    // A host command the module starts is only logged.
    cfgCmdZoomAll();
    EXPECT_EQ(host_.Messages().back().kind, MessageKind::COMMAND);
    EXPECT_EQ(host_.Messages().back().text, "CmdZoomAll");
}

// The run-time's beeps reach the log of the newest host; when it goes, the host before it
// hears them again. Pauses are logged, not waited for.
TEST_F(HeadlessTest, BeepsAndPausesAreLoggedInTheirPlace) {
    // Heard by host_, which is the newest host at this moment.
    rt::Beep(4000, 1000);
    {
        // From here until the end of the block the beeps go to this host. Its 440 Hz must be
        // missing from the log of host_, which therefore has three messages at the end and not
        // four.
        cadhost::CHeadlessHost inner;
        rt::Beep(440, 20);
        ASSERT_EQ(inner.Messages().size(), 1U);
        EXPECT_EQ(inner.Messages()[0].kind, MessageKind::BEEP);
        EXPECT_EQ(inner.Messages()[0].text, "440 Hz 20 ms");
    }
    rt::Beep(1, 2);
    cfgPauseMessage(1, 30);
    const auto& m = host_.Messages();
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].text, "4000 Hz 1000 ms");
    EXPECT_EQ(m[1].text, "1 Hz 2 ms");
    EXPECT_EQ(m[2].kind, MessageKind::PAUSE);
    EXPECT_EQ(m[2].text, "mode 1, 30 s");
}

// ---- Drawing parts

TEST_F(HeadlessTest, ADrawingPartIsMovedWithItsCoordinateSystem) {
    host_.SetPickDistance(1.0);
    cfgSetPen(3, 1, 1, 7, 0);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F); // in the world: no part of its own
    // Origin (100, 50) and scale 0.5. The line's end (20, 0) lands at 100 + 20 * 0.5 = 110, and
    // the circle's centre (0, 10) at (100, 55) with radius 1.
    const float scaled[9] = {100.0F, 50.0F, 0.0F, 0.5F, 0.5F, 0.5F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(scaled);
    cfgDrawLine(0.0F, 0.0F, 20.0F, 0.0F); // (100, 50) to (110, 50) on the sheet
    cfgDrawCircle(0.0F, 10.0F, 2.0F);
    cfgApplyUcs();
    // A second part with an origin of its own, which must stay put when the first is moved. Its
    // line is the fourth entity drawn and so has handle 4.
    const float other[9] = {200.0F, 50.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(other);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F); // another part
    cfgApplyUcs();

    // Picked beside the first part's line, dropped at (300, 80).
    host_.Input().Push(InputEvent::Pick(105.0F, 50.2F));
    host_.Input().Push(InputEvent::Point(300.0F, 80.0F));
    int k = -1, status = -1;
    float values[12];
    float point[3] = {};
    cfgPickDrawingPart(1, k, values, point, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(k, 1);
    // The part's origin comes back in values[0] and values[6]; this is not the order of the array
    // given to cfgSetUcs, where y stands at index 1.
    EXPECT_EQ(values[0], 100.0F);
    EXPECT_EQ(values[6], 50.0F);
    EXPECT_EQ(point[0], 300.0F);
    EXPECT_EQ(point[1], 80.0F);
    const struct {
        float x, y;
        int found;
    } where[] = {
        {305.0F, 80.0F, 2}, // the line now
        {105.0F, 50.0F, 0}, // where it was
        {300.0F, 86.0F, 3}, // the circle went with it
        {205.0F, 50.0F, 4}, // the other part stays
        {5.0F, 0.0F, 1},    // and so does the world's line
    };
    for (const auto& w : where) {
        int found = -1;
        cfgFindEntityAt(1, w.x, w.y, 0.0F, found);
        EXPECT_EQ(found, w.found) << w.x << "," << w.y;
    }

    // A pick of the world's line moves nothing; Esc at the drop moves nothing.
    host_.Input().Push(InputEvent::Pick(5.0F, 0.0F));
    cfgPickDrawingPart(1, k, values, point, status);
    EXPECT_EQ(status, 2);
    // Here the pick does find a part, and the Esc answers the question for the drop point. Status
    // 1 reports it, and the line is still found at its old place.
    host_.Input().Push(InputEvent::Pick(205.0F, 50.0F));
    host_.Input().Push(InputEvent::Esc());
    cfgPickDrawingPart(1, k, values, point, status);
    EXPECT_EQ(status, 1);
    int found = -1;
    cfgFindEntityAt(1, 205.0F, 50.0F, 0.0F, found);
    EXPECT_EQ(found, 4);
}

// The host's drag moves the selected entity by the vector between two given points, keeping its
// handle, pen and text; an input without a point, or a mode other than 2 (move), leaves it.
TEST_F(HeadlessTest, DragMovesTheSelectedEntityByTwoPoints) {
    struct Case {
        const char* what;
        bool text; // the text, else the line
        int mode;
        std::vector<InputEvent> answers;
        float dx, dy;
        std::size_t left; // answers not taken
    };
    // The shift is the second point less the first: (5, 0) to (8, 4) gives (3, 4), wherever the
    // entity lies. Esc at the base point leaves the second answer queued, and mode 1 asks for no
    // point, so both stay.
    const Case cases[] = {
        {"a line",
         false,
         2,
         {InputEvent::Point(5.0F, 0.0F), InputEvent::Point(8.0F, 4.0F)},
         3.0F,
         4.0F,
         0},
        {"a text",
         true,
         2,
         {InputEvent::Point(0.0F, 0.0F), InputEvent::Point(-100.0F, 250.0F)},
         -100.0F,
         250.0F,
         0},
        {"Esc at the base point",
         false,
         2,
         {InputEvent::Esc(), InputEvent::Point(1.0F, 1.0F)},
         0.0F,
         0.0F,
         1},
        {"DEL at the second point",
         true,
         2,
         {InputEvent::Point(0.0F, 0.0F), InputEvent::Key("DEL")},
         0.0F,
         0.0F,
         0},
        {"mode 1",
         false,
         1,
         {InputEvent::Point(0.0F, 0.0F), InputEvent::Point(1.0F, 1.0F)},
         0.0F,
         0.0F,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host for each case: the line again has handle 1 and the text handle 2, and no
        // answers are left over from the case before. ScopedHost makes the cfg calls go to it.
        cadhost::CHeadlessHost host;
        const ScopedHost use(&host);
        host.SetPickDistance(1.0);
        cfgSetPen(3, 1, 1, 7, 42);
        cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
        const Field80 text("4B25");
        cfgSetPen(4, 1, 1, 7, 43);
        cfgDrawText(4, text.bytes, 80, 100.0F, 100.0F, 30.0F, 40.0F, 3, 3, 0.0F);
        const cadhost::CDrawing& d = *host.FindDrawing(1);
        // The numbers are copied, because the drag changes the drawing that d refers to.
        const std::vector<float> before[2] = {{d.Values(d.At(0)).begin(), d.Values(d.At(0)).end()},
                                              {d.Values(d.At(1)).begin(), d.Values(d.At(1)).end()}};
        int found = 0, n = 0;
        // The text is hit at (110, 80), away from its insertion point (100, 100), so it is found
        // by its body.
        cfgFindEntityAt(1, c.text ? 110.0F : 5.0F, c.text ? 80.0F : 0.0F, 0.0F, found);
        ASSERT_EQ(found, c.text ? 2 : 1);
        cfgSetSelectionMode(1, found);
        // The selected entity must be opened for editing before the drag, which is given no handle
        // and works on this selection.
        cfgBeginEntityEdit(n);
        for (const InputEvent& e : c.answers)
            host.Input().Push(e);
        cfgDragEntities(c.mode, 0, 0);
        EXPECT_EQ(host.Input().Size(), c.left);
        // Position in the drawing, counted from 0, where handles count from 1.
        const std::size_t moved = c.text ? 1 : 0;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto v = d.Values(d.At(i));
            ASSERT_EQ(v.size(), before[i].size());
            // The line's two points, the text's insertion point.
            const std::size_t pointReals = i == 0 ? 4 : 2;
            for (std::size_t k = 0; k < v.size(); ++k) {
                // Coordinates alternate x, y; the values behind them, such as the text's sizes and
                // angle, must not shift. For the dragged line, k = 2 is the x of its second point:
                // 10 + 3 = 13.
                const bool isX = k % 2 == 0 && k < pointReals, isY = k % 2 == 1 && k < pointReals;
                const float shift = i != moved ? 0.0F : isX ? c.dx : isY ? c.dy : 0.0F;
                EXPECT_FLOAT_EQ(v[k], before[i][k] + shift) << i << " " << k;
            }
        }
        EXPECT_EQ(d.Text(d.At(1)), "4B25");
        EXPECT_EQ(d.Attr(d.At(0)).tag, 42);
        EXPECT_EQ(d.Attr(d.At(1)).tag, 43);
        // Still two entities: the drag moved the one and left no copy behind.
        EXPECT_EQ(d.LiveCount(), 2U);
        cfgEndEntityEdit();
    }
}
