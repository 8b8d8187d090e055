// The headless host's input: answers taken from the input queue (an empty queue answers Esc),
// points with the tracking protocol, picks, windows and fences, selection, drags and undo.
#include "cadhost/headless.h"

#include "cadhost/gbktext.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cadhost {

namespace {

bool IsPoint(const InputEvent& e) {
    return e.kind == InputKind::POINT || e.kind == InputKind::PICK;
}

} // namespace

// ---- Taking answers

InputEvent CHeadlessHost::TakeInput(unsigned want, const char* operation) {
    cancelled_ = false;
    if (input_.Empty()) {
        if (++emptyAnswers_ > kRunawayLimit) {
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
    // Del ends the input (1), TAB is the mode switch (2), another key an answer without a point
    // (3); Esc answers 1.
    status = 1;
    if (e.kind == InputKind::KEY && e.text != "DEL")
        status = e.text == "TAB" ? 2 : 3;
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

// The fence's vertices and its closing point (the first again), at most kFenceCapacity points.
void CHeadlessHost::GetFence(int& n, float* x, float* y, int& status) {
    const InputEvent e = TakeInput(WANT_FENCE, "GetFence");
    if (e.kind != InputKind::FENCE || x == nullptr || y == nullptr) {
        // TAB is the mode switch (2), as in the window input; anything else ends it.
        status = e.kind == InputKind::KEY && e.text == "TAB" ? 2 : 1;
        return;
    }
    std::size_t k = std::min(e.values.size() / 2, static_cast<std::size_t>(kFenceCapacity - 1));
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
    float* r = rects + static_cast<std::ptrdiff_t>(4) * (k - 1);
    r[0] += dx;
    r[1] += dy;
    r[2] += dx;
    r[3] += dy;
    status = 0;
}

void CHeadlessHost::SetDragStyle(const int& style) {
    dragStyle_ = style;
}

// Mode 1 moves a drawing part: the first point picks the entity nearest it, whose part is
// everything drawn in the same user coordinate system; the second point is where that system's
// origin goes. kind 1 with the old origin as reference point (values: six x, then six y), point
// the new position, status 0. Esc at either point gives status 1; a pick that finds no entity
// drawn in a coordinate system of its own gives status 2 with nothing moved. Other modes keep no
// parts: the point is taken and nothing is reported (status 1).
void CHeadlessHost::PickDrawingPart(const int& mode, int& kind, float* values, float* point,
                                    int& status) {
    kind = 0;
    status = 1;
    const InputEvent e = TakePoint(0, "PickDrawingPart", true);
    if (!IsPoint(e))
        return;
    if (point != nullptr) {
        point[0] = e.values[0];
        point[1] = e.values[1];
        point[2] = 0.0F;
    }
    CDrawing* d = Current();
    if (mode != 1 || d == nullptr)
        return;
    const int picked = NearestEntity(*d, e.values[0], e.values[1], PickDistance());
    const std::uint32_t ucs =
        picked > 0 ? d->Attr(d->At(static_cast<std::size_t>(picked - 1))).ucs : 0;
    if (ucs == 0 || d->UcsTable()[ucs].IsWorld()) {
        status = 2;
        return;
    }
    const InputEvent drop = TakePoint(0, "PickDrawingPart", false);
    if (!IsPoint(drop))
        return;
    const Ucs& u = d->UcsTable()[ucs];
    if (values != nullptr) {
        std::fill(values, values + 12, 0.0F);
        values[0] = u.v[0];
        values[6] = u.v[1];
    }
    d->MoveUcsOrigin(ucs, drop.values[0], drop.values[1]);
    if (point != nullptr) {
        point[0] = drop.values[0];
        point[1] = drop.values[1];
    }
    kind = 1;
    status = 0;
    StateChanged();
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

// Mode 2 moves the selected entity by the vector from a base point to a second point, both taken
// from the input; Esc or an answer without a point at either leaves it where it is. Other modes
// take no input and move nothing.
void CHeadlessHost::DragEntities(const int& mode, const int& /*zero*/, const int& kind) {
    AddMessage(MessageKind::COMMAND, rt::StrCat("DragEntities ", mode, " ", kind));
    CDrawing* d = FindDrawing(selectedDrawing_);
    if (mode != 2 || d == nullptr || selected_ < 1 ||
        static_cast<std::size_t>(selected_) > d->Size())
        return;
    const auto i = static_cast<std::size_t>(selected_ - 1);
    if (d->At(i).IsErased())
        return;
    const InputEvent from = TakePoint(0, "DragEntities", false);
    if (!IsPoint(from))
        return;
    const InputEvent to = TakePoint(0, "DragEntities", false);
    if (!IsPoint(to))
        return;
    MoveEntity(*d, i, static_cast<double>(to.values[0]) - from.values[0],
               static_cast<double>(to.values[1]) - from.values[1]);
    attrDrawing_ = nullptr;
    StateChanged();
}

// Ending the active host command closes a drawing step: Undo takes back what follows.
void CHeadlessHost::CancelCommand() {
    CmdUndoMark();
}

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
