// The ring-beam layout sketch of the plan: the sketch itself, its menu and sub-menus, the drag
// that places it and its redraw after the plan's view changed.
#pragma once

// The ring-beam sketch: its lines and title, its numbers, its sizes. Each draws nothing while the
// sketch is off or there is no ring beam.
void DRW_QLZQ7();
void DRW_QLNUMBER();
void DRW_QLWH();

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
// The sketch's part of the plan redraw (REDRW_OLD): sets the sketch-layer word (1 while the layer
// "地圈梁简图" is on) and draws the sketch when its layout switch is on and that word is 1
// (recorded as entities only under the entities switch), with its numbers and sizes under their
// switches.
void RedrawRingSketch();

} // namespace plan
