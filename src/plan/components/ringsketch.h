// The ring-beam layout sketch of the plan: its menu and sub-menus and the drag that places it.
// The sketch itself (DRW_QLZQ7, DRW_QLNUMBER, DRW_QLWH) is declared with the plan redraw
// (plan/slab/planredraw.h), which draws it.
#pragma once

// The sketch menu: the sketch on or off, what it shows, its scale and character size, its place.
void DRWQLJT();
// The sub-menu "绘图内容 ": ring-beam numbers and section sizes on or off.
void INPUT_DRAWING_SELECT();
// The sub-menu "绘图比例 ": the sketch scale and the title's character sizes.
void INPUT_DRAWING_BL();
// Drags the sketch by its title point until the user clicks.
void MOVE_DRAWING();

namespace plan {

// The sketch's title point: the middle of the lowest edge of the ring beams' extent (model mm),
// into the project record; false when no ring beam has both end nodes.
bool SetSketchTitlePoint();

} // namespace plan
