// Picking an entity with confirmation and dragging a picked text or dimension: routines of the
// annotation editor that no command reaches.
#pragma once

// A filter of the picked entity's type: flag 1 accepts it (IOUTFILTER has this form).
using EntityFilter = int (*)(const int& type, int& flag);
// The routine run after a pick under the editor's two follow-up switches.
using PickFollowUp = void (*)();

// Asks for entities until the filter accepts one (and, with the confirmation switch on, the
// user confirms it): entity its handle, status 0. Esc, or a point on nothing, ends with entity 0
// and status 1; the third answer of the confirmation asks whether to take every entity from now
// on (yes) or to drop this one (entity 0, status 0). The picked entity stays selected.
void MY_SNPGRFOF(EntityFilter filter, PickFollowUp followUp, int& entity, int& status);
// Does nothing.
void MY_SNPGRF(const int& a, const int& b, const int& c, const int& d);
// Drags the selected text (type 9 a Western text, else a Chinese one) to a new place; Esc or a
// drag ended without a point puts it back.
void MOVE_TXT(const int& type);
// Drags the selected dimension, as MOVE_TXT does a text.
void MOVE_DIM(const int& unused);
// Drags the dimension of the editor's own record: its line, then its extension lines. The record
// is empty unless a caller fills it (DimensionToDrag), and then nothing is dragged.
void DRAG_MOVE_DIM();

namespace annotation {

// The editor's switches: the confirmation of picks, taking every later pick without asking
// (the answer to the third confirmation), and the two switches of the follow-up routine. None is
// set by a command.
struct PickSwitches {
    int confirm = 0;
    int takeAll = 0;
    int followUp1 = 0;
    int followUp2 = 0;
};
PickSwitches& EditorPickSwitches();

// The dimension DRAG_MOVE_DIM moves: its measured points, record of ten reals, text, pen and
// drawing code; `set` is false while nothing was put there.
struct DraggedDimension {
    bool set = false;
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    float record[10] = {};
    float zero = 0.0F, a = 0.0F, b = 0.0F;
    int drawCode = 0;
    int pen[5] = {}; // layer, line type, width, colour, group code
    char text[80] = {};
    int length = 0;
};
DraggedDimension& DimensionToDrag();

} // namespace annotation
