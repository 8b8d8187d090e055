// The redraw of the plan's ring-beam sketch and its stored slab bars (REDRW_OLD); no command
// reaches it.
#pragma once

// The ring-beam sketch: its lines and title, its numbers, its sizes. The plan drawing defines
// them; until it does they are placeholders that only note the call.
void DRW_QLZQ7();
void DRW_QLNUMBER();
void DRW_QLWH();

// Restores the view; draws the ring-beam sketch when its layout switch is on and its sketch-layer
// word is 1 (recorded as entities only under the entities switch), with its numbers and sizes
// under their switches; then the stored slab bars when their redraw flag is 1.
void REDRW_OLD();

namespace detail {

// The two words of the redraw that the project record does not hold: the sketch-layer word
// (1: the sketch may be drawn) and the slab-bar redraw flag. 0 at load; nothing sets them.
struct PlanRedrawFlags {
    int sketchLayerWord = 0;
    int slabBars = 0;
};
PlanRedrawFlags& RedrawFlags();

} // namespace detail
