// Picking an entity with confirmation and dragging a picked text or dimension, on a small
// drawing of the headless host: a line along y = 0, a Western text at (2000, 3000) and a
// dimension from (0, -2000) to (4000, -2000).
#include "annotation/editors/entitydrags.h"

#include "annotation/editors/beamedit.h"
#include "annotation/plan/collectivelayout.h"
#include "host/cfg.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;

// Handles in drawing order: the line is 1.
constexpr int kText = 2, kDimension = 3;
// A drag replaces the text with a new entity, so the tests find it again by this code and not by
// its handle.
constexpr int kTextCode = 200300027;

// Each test gets a fresh host with the three entities drawn, and plays the user through a queue of
// input events. What a routine leaves in that queue shows how far it read.
class EntityDrags : public ::testing::Test {
protected:
    void SetUp() override {
        CBZEDIT = annotation::LayoutRecord{};
        // The pick switches and the dimension to drag are globals that outlive a test, so they are
        // cleared here and again in TearDown.
        annotation::EditorPickSwitches() = {};
        annotation::DimensionToDrag() = {};
        // A point picks an entity within 100 units: (1000, 10) is 10 from the line and finds it,
        // while (9000, 9000) finds nothing.
        host_.SetPickDistance(100.0);
        Draw();
    }
    // The drawing order fixes the handles, so new entities belong after these three. The last two
    // pen arguments are the colour and the code that Coded reads back.
    void Draw() {
        cfgSetPen(5, 1, 1, 2, 77);
        cfgDrawLine(0.0F, 0.0F, 4000.0F, 0.0F);
        cfgSetPen(6, 1, 1, 3, kTextCode);
        cfgDrawText(4, "4B22", 4, 2000.0F, 3000.0F, 150.0F, 200.0F, 2, 1, 0.0F);
        // Slots 3, 4 and 7 are the ones the two-phase dimension drag changes: the offset of the
        // dimension line and the lengths of the two extension lines.
        const float record[10] = {150.0F, 200.0F, 50.0F,  600.0F, 400.0F,
                                  100.0F, 0.0F,   400.0F, 100.0F, 0.0F};
        cfgSetPen(7, 1, 1, 4, 88);
        cfgDrawDimension(4, "4000", 4, record, 0.0F, -2000.0F, 4000.0F, -2000.0F, 0.0F, 0.0F, 0.0F,
                         1001001);
    }
    void TearDown() override {
        annotation::EditorPickSwitches() = {};
        annotation::DimensionToDrag() = {};
    }
    void Answer(const std::vector<InputEvent>& events) {
        // Events left over from an earlier case would otherwise be read as the first answers of
        // this one.
        host_.Input().Clear();
        for (const InputEvent& e : events)
            host_.Input().Push(e);
    }
    // The live entities of the drawing with the code, by kind: (kind, first point, colour).
    struct Live {
        int kind;
        float x, y;
        int colour;
        // The floats are compared exactly, which holds because the expected coordinates are whole
        // numbers that a float represents exactly.
        bool operator==(const Live&) const = default;
    };
    std::vector<Live> Coded(int code) const {
        std::vector<Live> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            // Erased entities stay in the drawing and still count in Size(), so they have to be
            // skipped to see only what is live.
            if (e.IsErased() || d.Attr(e).tag != code)
                continue;
            const auto v = d.Values(e);
            out.push_back({static_cast<int>(e.kind), v[0], v[1], d.Attr(e).colour});
        }
        return out;
    }
    void Select(int handle) { host_.SetSelectionMode(1, handle); }

    // The host comes before its guard, since members are built in this order and destroyed in
    // reverse: the guard must never outlive the host it points to.
    cadhost::CHeadlessHost host_;
    ScopedHost use_{&host_};
};

// A dragged entity ends with its first point on the last point given, whatever the point before
// it. Esc, or an end without a point, puts it back where it was with its colour unchanged.
TEST_F(EntityDrags, TextAndDimensionFollowTheDragOrStayAfterEsc) {
    const struct {
        const char* what;
        void (*drag)();
        int handle, code;
        std::vector<InputEvent> answers;
        Live after;
    } cases[] = {
        {"text dragged",
         [] { MOVE_TXT(9); },
         kText,
         kTextCode,
         {InputEvent::Point(2100.0F, 3100.0F, 2), InputEvent::Point(2500.0F, 3600.0F)},
         {9, 2500.0F, 3600.0F, 3}},
        {"text, Esc",
         [] { MOVE_TXT(9); },
         kText,
         kTextCode,
         {InputEvent::Point(2100.0F, 3100.0F, 2), InputEvent::Esc()},
         {9, 2000.0F, 3000.0F, 3}},
        {"text, drag ended without a point",
         [] { MOVE_TXT(9); },
         kText,
         kTextCode,
         {InputEvent::Point(2100.0F, 3100.0F, 2), InputEvent::Point(0.0F, 0.0F, 1)},
         {9, 2000.0F, 3000.0F, 3}},
        {"dimension dragged",
         [] { MOVE_DIM(0); },
         kDimension,
         88,
         {InputEvent::Point(0.0F, -1500.0F, 2), InputEvent::Point(300.0F, -1000.0F)},
         {17, 300.0F, -1000.0F, 4}},
        {"dimension, Esc",
         [] { MOVE_DIM(0); },
         kDimension,
         88,
         {InputEvent::Esc()},
         {17, 0.0F, -2000.0F, 4}},
    };
    for (const auto& c : cases) {
        host_.EndCommand();
        // Reopening gives an empty drawing in which the handles count from 1 again. Without it
        // kText and kDimension would not name the entities of this case.
        host_.CloseDrawingId(1);
        host_.OpenDrawingId(1, "");
        Draw();
        // This count includes erased entities, so a replacement raises it by exactly one. That
        // holds for the Esc cases too, because the entity is drawn anew at its old place.
        const std::size_t drawn = host_.FindDrawing(1)->Size();
        Select(c.handle);
        Answer(c.answers);
        c.drag();
        EXPECT_EQ(Coded(c.code), std::vector<Live>{c.after}) << c.what;
        EXPECT_TRUE(host_.Input().Empty()) << c.what;
        // The images were temporary: one entity went, one came.
        EXPECT_EQ(host_.FindDrawing(1)->Size(), drawn + 1) << c.what;
        // The line was not selected and must come through every drag.
        EXPECT_EQ(Coded(77).size(), 1U);
    }
}

TEST_F(EntityDrags, DimensionDragOfTheEmptyRecordEndsAfterItsFirstStep) {
    // The log wraps the fixture's host and takes its place for this test, so the host calls of the
    // drag are listed in order.
    cadhost::CCallLogHost log(&host_);
    const ScopedHost use(&log);
    Answer({InputEvent::Point(100.0F, 100.0F)});
    DRAG_MOVE_DIM();
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"CancelCommand()"});
    // The answer is still waiting, which proves the drag ended before asking for a point.
    EXPECT_EQ(host_.Input().Size(), 1U);
}

TEST_F(EntityDrags, DimensionDragMovesItsLineThenItsExtensionLines) {
    annotation::DraggedDimension& dim = annotation::DimensionToDrag();
    // Without this flag the record counts as empty and the drag ends at once, as in the test
    // above.
    dim.set = true;
    dim.x1 = 0.0F;
    dim.y1 = -2000.0F;
    dim.x2 = 4000.0F;
    dim.y2 = -2000.0F;
    dim.record[3] = 600.0F;
    dim.record[4] = dim.record[7] = 400.0F;
    // This is the code of the drawn result, in the same place as the last argument of cfgSetPen.
    dim.pen[4] = 99;
    // The drag starts from this pick point: -1400 is 600 above the line through the measured
    // points at -2000, which matches the offset in slot 3.
    CBZEDIT.PickX = 2000.0F;
    CBZEDIT.PickY = -1400.0F;
    // Phase 1: from 600 above the line to 900 above: the line's offset grows by 300. Phase 2
    // goes on from there to 700 above: the extension lines shorten by 200.
    Answer({InputEvent::Point(2000.0F, -1100.0F), InputEvent::Point(2000.0F, -1300.0F)});
    DRAG_MOVE_DIM();
    EXPECT_FLOAT_EQ(dim.record[3], 900.0F);
    EXPECT_FLOAT_EQ(dim.record[4], 200.0F);
    EXPECT_FLOAT_EQ(dim.record[7], 200.0F);
    ASSERT_EQ(Coded(99).size(), 1U);

    // Esc in phase 2 keeps phase 1's change only.
    dim.record[3] = 600.0F;
    // Only the changed slots are put back. The pick point is not set again, and the same first
    // answer must give 900 once more.
    dim.record[4] = dim.record[7] = 400.0F;
    Answer({InputEvent::Point(2000.0F, -1100.0F), InputEvent::Esc()});
    DRAG_MOVE_DIM();
    EXPECT_FLOAT_EQ(dim.record[3], 900.0F);
    EXPECT_FLOAT_EQ(dim.record[4], 400.0F);
}

// A refused entity or the answer N leads to another pick, while Esc or a point on nothing ends
// with entity 0 and status 1. Dropping the pick after A also gives entity 0 but leaves status 0,
// so status alone does not tell whether something was picked.
TEST_F(EntityDrags, PickTakesWhatTheFilterAcceptsAndTheUserConfirms) {
    const InputEvent onLine = InputEvent::Point(1000.0F, 10.0F);
    const InputEvent onText = InputEvent::Point(2000.0F, 3000.0F);
    const InputEvent onNothing = InputEvent::Point(9000.0F, 9000.0F);
    const struct {
        const char* what;
        int confirm;
        std::vector<InputEvent> answers;
        int entity, status, takeAll;
        std::size_t left; // answers not taken
    } cases[] = {
        {"a refused line, then the text", 0, {onLine, onText, onLine}, kText, 0, 0, 1},
        {"Esc", 0, {InputEvent::Esc(), onText}, 0, 1, 0, 1},
        {"a point on nothing", 0, {onNothing, onText}, 0, 1, 0, 1},
        {"confirmed with Y", 1, {onText, InputEvent::Key("Y")}, kText, 0, 0, 0},
        {"N picks again",
         1,
         {onText, InputEvent::Key("N"), onText, InputEvent::Key("ENTER")},
         kText,
         0,
         0,
         0},
        {"A then Y takes every later pick",
         1,
         {onText, InputEvent::Key("A"), InputEvent::Yes()},
         kText,
         0,
         1,
         0},
        {"A then N drops it",
         1,
         {onText, InputEvent::Key("TAB"), InputEvent::No(), onText},
         0,
         0,
         0,
         1},
    };
    for (const auto& c : cases) {
        // "Take all" stays set after the case that confirms it. Left on, it would silence the
        // question in the next case.
        annotation::EditorPickSwitches() = {};
        annotation::EditorPickSwitches().confirm = c.confirm;
        host_.ClearMessages();
        Answer(c.answers);
        int entity = -1, status = -1;
        MY_SNPGRFOF(IOUTFILTER, nullptr, entity, status);
        EXPECT_EQ(entity, c.entity) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(annotation::EditorPickSwitches().takeAll, c.takeAll) << c.what;
        // The spare answers at the end of some cases show that the loop stops in time: with three
        // given and two read, one is left.
        EXPECT_EQ(host_.Input().Size(), c.left) << c.what;
    }
    // The question names the text; after "take all" the next pick is taken without asking.
    const std::vector<std::string> prompts = host_.Prompts();
    ASSERT_GE(prompts.size(), 2U);
    EXPECT_EQ(prompts[0], "请用光标点取图素([ESC]退出) \\");
    annotation::EditorPickSwitches() = {1, 0, 0, 0};
    host_.ClearMessages();
    Answer({onText, InputEvent::Key("Y")});
    int entity = 0, status = 0;
    MY_SNPGRFOF(IOUTFILTER, nullptr, entity, status);
    // The text is padded with blanks to 20 characters, here 4 + 16, before the question follows.
    EXPECT_EQ(host_.Prompts().back(),
              "4B22" + std::string(16, ' ') + "选中请确认: 是Y[Ent]/终止确认A[Tab]/否N[Del]\\");
    annotation::EditorPickSwitches().takeAll = 1;
    // No key is queued after the point, so the text can only be returned if no question is asked.
    Answer({onText});
    MY_SNPGRFOF(IOUTFILTER, nullptr, entity, status);
    EXPECT_EQ(entity, kText);
    EXPECT_TRUE(host_.Input().Empty());
}

// The counter lives outside the test so that the lambda needs no capture and can be passed as a
// plain function pointer.
int g_followUps = 0;

TEST_F(EntityDrags, FollowUpRunsOnlyUnderBothSwitches) {
    const auto followUp = [] { ++g_followUps; };
    const int expected[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        // The two bits of k run through the combinations of the last two switches: 1 sets only the
        // third, 2 only the fourth, and 3 both, the one case in which the follow-up runs.
        annotation::EditorPickSwitches() = {0, 0, k & 1, (k >> 1) & 1};
        g_followUps = 0;
        Answer({InputEvent::Point(2000.0F, 3000.0F)});
        int entity = 0, status = 0;
        MY_SNPGRFOF(IOUTFILTER, followUp, entity, status);
        EXPECT_EQ(g_followUps, expected[k]) << k;
    }
}

// With no host there is no input to end a loop, so returning at all is the main check. A pick must
// then report the same as Esc, entity 0 and status 1.
TEST(EntityDragsWithoutHost, LoopsEnd) {
    const ScopedHost none(nullptr);
    int entity = -1, status = -1;
    MY_SNPGRFOF(IOUTFILTER, nullptr, entity, status);
    EXPECT_EQ(entity, 0);
    EXPECT_EQ(status, 1);
    MOVE_TXT(9);
    MOVE_DIM(0);
    // The flag takes the drag past its test for an empty record, so that the part that asks for
    // points runs without a host too.
    annotation::DimensionToDrag().set = true;
    DRAG_MOVE_DIM();
    // This test has no fixture to clean up after it, so the global record is cleared by hand.
    annotation::DimensionToDrag() = {};
    MY_SNPGRF(1, 2, 3, 4);
}

} // namespace
