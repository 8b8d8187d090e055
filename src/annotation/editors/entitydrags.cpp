// Picking an entity with confirmation, and the drags of a picked text or dimension: the entity
// leaves the drawing, follows the drag as an exclusive-or image and comes back as an entity with
// its own pen, where the drag ended or, after Esc, where it was.
#include "annotation/editors/entitydrags.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "host/constants.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// These codes are compared with handle[0] of an entity record, or with the type the caller of a
// drag passes.
constexpr int kText = 9;
constexpr int kDimension = 17;
constexpr std::string_view kPickPrompt = "请用光标点取图素([ESC]退出) \\";
constexpr std::string_view kConfirm = "选中请确认: 是Y[Ent]/终止确认A[Tab]/否N[Del]\\";
constexpr std::string_view kAll = "全部拾取/全部放弃 (Y[Ent]/N[Del])\\";
constexpr std::string_view kPlacePrompt = "请点取标注位置 \\";

// The answer starts at 0, which Confirmed treats as a no.
int Ask(std::string_view question) {
    int answer = 0;
    cfgAskYesNo(question.data(), static_cast<int>(question.size()), answer);
    return answer;
}

// Whether the user takes the entity: 1 take, 0 pick again, -1 drop it and end.
int Confirmed(int entity) {
    // Held by reference because a "take all" given below must outlast this pick and silence the
    // question in later ones.
    annotation::PickSwitches& s = annotation::EditorPickSwitches();
    if (s.confirm == 0 || s.takeAll != 0)
        return 1;
    // The text's first 20 characters, blank-padded, then the question.
    char text[20];
    int n = 0;
    cfgGetEntityText(entity, text, static_cast<int>(sizeof text), n);
    std::string question(text, sizeof text);
    question += kConfirm;
    switch (Ask(question)) {
    case 1:
        return 1;
    // Ending needs a second question: yes takes this entity and sets takeAll, any other answer
    // drops it and ends the pick.
    case 2:
        if (Ask(kAll) == 1) {
            s.takeAll = 1;
            return 1;
        }
        return -1;
    default:
        return 0;
    }
}

// The selected entity's record, kept while it is dragged.
annotation::EntityRecord& Kept() {
    static annotation::EntityRecord kept;
    return kept;
}

// Puts the user coordinate system the drags work in into force, and the one before back.
class DragUcs {
public:
    // Without a usable coordinate system the guard holds nothing, and the destructor then leaves
    // the host alone. UcsIndex counts from 1 and is checked against both the count and the table's
    // size before it is used as an index.
    DragUcs() {
        if (CBZEDIT.UcsCount < 1 || CBZEDIT.UcsIndex < 1 || CBZEDIT.UcsIndex > CBZEDIT.UcsCount ||
            CBZEDIT.UcsIndex > annotation::kMaxUcs) {
            return;
        }
        std::copy_n(CBZEDIT.Ucs[CBZEDIT.UcsIndex - 1], 9, current_);
        // Set before the test of UcsInForce, so the destructor puts the copied system into force
        // even when none was in force at the start.
        held_ = true;
        if (CBZEDIT.UcsInForce == 0)
            return;
        // The pick point is converted while current_ still describes it, before the host's system
        // is replaced.
        ToWorld();
        float world[9] = {9999.0F};
        cfgSetUcs(world);
        cfgApplyUcs();
        if (cfgHasUcs() == 0) {
            cfgSetDragStyle(1);
            ToWorld();
            cfgSetDragStyle(2);
            cfgSetUcs(current_);
            cfgApplyUcs();
        }
    }
    DragUcs(const DragUcs&) = delete;
    DragUcs& operator=(const DragUcs&) = delete;
    ~DragUcs() {
        if (!held_)
            return;
        cfgSetUcs(current_);
        cfgApplyUcs();
    }

private:
    // Overwrites the pick point in CBZEDIT, so a second call converts the result of the first. It
    // is const only because the guard's own fields stay as they are.
    void ToWorld() const {
        float x = 0.0F, y = 0.0F, z = 0.0F;
        cfgUcsToWorld(CBZEDIT.PickX, CBZEDIT.PickY, CBZEDIT.PickZ, current_, x, y, z);
        CBZEDIT.PickX = x;
        CBZEDIT.PickY = y;
        CBZEDIT.PickZ = z;
    }

    float current_[9] = {};
    bool held_ = false;
};

void DrawImage(const annotation::EntityRecord& d, int type) {
    // The text length comes from the record and is held to the buffer's room before the host reads
    // it.
    const int n = std::clamp(d.header[0], 0, annotation::EntityRecord::kTextRoom);
    // A dimension is recognised by its own record, whereas the caller's type chooses between the
    // two text calls.
    if (d.handle[0] == kDimension) {
        cfgDrawDimension(n, d.text, annotation::EntityRecord::kTextRoom, d.reals + 4, d.x[0],
                         d.y[0], d.x[1], d.y[1], d.reals[14], d.reals[15], d.reals[16],
                         d.values[0]);
    } else if (type == kText) {
        cfgDrawText(n, d.text, annotation::EntityRecord::kTextRoom, d.x[0], d.y[0], d.reals[0],
                    d.reals[1], d.values[0], d.values[1], d.reals[2]);
    } else {
        cfgDrawChineseText(n, d.text, annotation::EntityRecord::kTextRoom, d.x[0], d.y[0],
                           d.reals[0], d.reals[1], d.values[0], d.values[1], d.reals[2]);
    }
}

// A text moves by its first point alone, since its first reals are drawing arguments that must not
// shift. A dimension also carries two x, y pairs in reals 0 to 3, which have to move with its two
// points.
void Shift(annotation::EntityRecord& d, float dx, float dy) {
    const int points = d.handle[0] == kDimension ? 2 : 1;
    for (int k = 0; k < points; ++k) {
        d.x[k] += dx;
        d.y[k] += dy;
    }
    if (d.handle[0] == kDimension) {
        d.reals[0] += dx;
        d.reals[1] += dy;
        d.reals[2] += dx;
        d.reals[3] += dy;
    }
}

// The drag of the selected text or dimension.
void DragSelected(int type, bool withUcs) {
    annotation::EntityRecord& d = Kept();
    d = annotation::ReadSelected(true);
    // No selection reads as type 0; leaving here comes before anything in the drawing or the
    // host's modes is changed.
    if (d.handle[0] == 0)
        return;
    int removed = 0;
    cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text,
                     annotation::EntityRecord::kTextRoom, d.attr, -1, removed);
    // From here the records hold what is needed to draw the entity again, so each way out of the
    // loop must reach the final DrawImage.
    const annotation::EntityRecord before = d;
    // Being optional, the guard lives to the end of the function, so the final drawing still
    // happens in the drag's coordinate system.
    std::optional<DragUcs> ucs;
    if (withUcs)
        ucs.emplace();
    host::ShowPrompt(kPlacePrompt);
    // With recording off the images do not become entities, and in exclusive-or mode drawing the
    // same image twice removes it.
    cfgSetEntityRecording(0);
    cfgSetXorMode(1);
    float px = d.x[0], py = d.y[0];
    bool back = true;
    for (int step = 0; step < host::kMaxAnswers; ++step) {
        // This draw and the one after the drag call form a pair: d must not change between them,
        // or a trace of the image stays on the screen.
        DrawImage(d, type);
        float x = px, y = py;
        int status = 2;
        cfgDragRubberBand(0, px, py, x, y, status);
        DrawImage(d, type);
        const bool esc = cfgIsCancelled() != 0;
        if (status == 1 || esc)
            break;
        // Shifts by the step since the last position, not since the start: (10, 10) to (13, 12)
        // adds (3, 2), then to (15, 12) adds (2, 0).
        Shift(d, x - px, y - py);
        px = x;
        py = y;
        if (status == 0) {
            back = false;
            break;
        }
    }
    // Running out of steps ends like Esc, with the entity back where it was.
    if (back)
        d = before;
    // Both modes must be back to normal before the last DrawImage, which is the one that is to be
    // recorded as an entity.
    cfgSetXorMode(0);
    cfgSetEntityRecording(1);
    cfgSetPen(d.attr[0], d.attr[1], d.attr[2], d.attr[3], d.attr[4]);
    DrawImage(d, type);
}

} // namespace

void MY_SNPGRFOF(EntityFilter filter, PickFollowUp followUp, int& entity, int& status) {
    // These values stand for a pick that ended with nothing. Status 0 with entity 0 means instead
    // that the user dropped the entity at the confirmation.
    entity = 0;
    status = 1;
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        host::ShowPrompt(kPickPrompt);
        float x = 0.0F, y = 0.0F, z = 0.0F;
        int snapped = 1;
        cfgSnapPoint(2, 0, 0, 0, x, y, z, snapped);
        if (snapped != 0 || cfgIsCancelled() != 0)
            break;
        int found = 0;
        cfgFindEntityAt(0, x, y, z, found);
        if (found == 0)
            break;
        // ReadSelected works on the selection, so the found entity is selected before its type is
        // read.
        cfgSetSelectionMode(1, found);
        const int type = annotation::ReadSelected(false).handle[0];
        // An entity qualifies only when the filter sets the flag, as IOUTFILTER does for types 8
        // and 9; otherwise the user is asked for another one.
        int flag = 0;
        if (filter != nullptr)
            filter(type, flag);
        if (flag == 0)
            continue;
        const int answer = Confirmed(found);
        if (answer == 0)
            continue;
        entity = answer == 1 ? found : 0;
        status = 0;
        break;
    }
    const annotation::PickSwitches& s = annotation::EditorPickSwitches();
    // Reached from every end of the loop, Esc included, so the follow-up cannot take for granted
    // that an entity was picked.
    if (followUp != nullptr && s.followUp1 != 0 && s.followUp2 != 0)
        followUp();
}

void MY_SNPGRF(const int& /*a*/, const int& /*b*/, const int& /*c*/, const int& /*d*/) {}

void MOVE_TXT(const int& type) {
    DragSelected(type, true);
}

void MOVE_DIM(const int& /*unused*/) {
    DragSelected(kDimension, false);
}

void DRAG_MOVE_DIM() {
    cfgCancelCommand();
    // Must be built before the pick point is read below, since its constructor may convert that
    // point.
    const DragUcs ucs;
    annotation::DraggedDimension& dim = annotation::DimensionToDrag();
    if (!dim.set)
        return;
    // The distance of a drag point from the measured line, negative on the side away from the
    // point the drag started at.
    const auto side = [&](float x, float y) {
        // The cross product's sign tells the side: for a line from (0, 0) to (10, 0), the point
        // (3, 2) gives 20 and (3, -2) gives -20.
        return (dim.x2 - dim.x1) * (y - dim.y1) - (dim.y2 - dim.y1) * (x - dim.x1);
    };
    const float startSide = side(CBZEDIT.PickX, CBZEDIT.PickY);
    const auto distance = [&](float x, float y) {
        float fx = 0.0F, fy = 0.0F, d = 0.0F;
        cfgProjectPoint(dim.x1, dim.y1, dim.x2, dim.y2, x, y, 5.0F, fx, fy, d);
        return side(x, y) * startSide < 0.0F ? -std::fabs(d) : std::fabs(d);
    };
    // Reads dim at each call, so a pair of calls erases the image only while dim stays the same
    // between them.
    const auto draw = [&] {
        cfgDrawDimension(dim.length, dim.text, static_cast<int>(sizeof dim.text), dim.record,
                         dim.x1, dim.y1, dim.x2, dim.y2, dim.zero, dim.a, dim.b, dim.drawCode);
    };
    // Phase 1 moves the dimension line (record 4), phase 2 the extension lines (5 and 8).
    const std::string_view prompts[2] = {"请点取标注位置 ", "请点取引线位置 "};
    cfgSetEntityRecording(0);
    cfgSetXorMode(1);
    // The drag goes on from where the previous phase left it.
    float x = CBZEDIT.PickX, y = CBZEDIT.PickY;
    for (int phase = 0; phase < 2; ++phase) {
        host::ShowPrompt(prompts[phase]);
        // Saved anew for each phase, so Esc in the second one undoes the extension lines but keeps
        // the dimension line where the first put it.
        const annotation::DraggedDimension saved = dim;
        const float fromX = x, fromY = y;
        float last = distance(x, y);
        bool back = true;
        for (int step = 0; step < host::kMaxAnswers; ++step) {
            draw();
            int status = 2;
            cfgDragRubberBand(0, fromX, fromY, x, y, status);
            draw();
            if (status == 1 || cfgIsCancelled() != 0)
                break;
            const float now = distance(x, y);
            const float change = now - last;
            last = now;
            if (phase == 0) {
                // Keeps the sign and changes the size: for a change of 2, a value of -5 becomes -7
                // and 5 becomes 7.
                dim.record[3] += dim.record[3] <= 0.0F ? -change : change;
            } else {
                // Both extension lines take the same change, so the difference between them is
                // kept.
                dim.record[4] += change;
                dim.record[7] += change;
            }
            if (status == 0) {
                back = false;
                break;
            }
        }
        if (back) {
            dim = saved;
            // The drag point goes back together with the record, or the next phase would measure
            // from a place the dimension never took.
            x = fromX;
            y = fromY;
        }
    }
    cfgSetXorMode(0);
    cfgSetEntityRecording(1);
    cfgSetPen(dim.pen[0], dim.pen[1], dim.pen[2], dim.pen[3], dim.pen[4]);
    draw();
}

annotation::PickSwitches& annotation::EditorPickSwitches() {
    static PickSwitches switches; // set by one pick, read by the drag callbacks after it
    return switches;
}

annotation::DraggedDimension& annotation::DimensionToDrag() {
    static DraggedDimension dimension; // across the host's drag callbacks of one drag
    return dimension;
}
