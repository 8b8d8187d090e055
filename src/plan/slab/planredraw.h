// The redraw of the plan's ring-beam sketch and its stored slab bars (REDRW_OLD); no command
// reaches it.
#pragma once

// The ring-beam sketch: its lines and title, its numbers, its sizes. The plan drawing defines
// them (plan/components/ringsketch.cpp); each draws nothing while the sketch is off or there is
// no ring beam.
void DRW_QLZQ7();
void DRW_QLNUMBER();
void DRW_QLWH();

// Restores the view; sets the sketch-layer word (1 while the layer "地圈梁简图" is on) and draws
// the ring-beam sketch when its layout switch is on and that word is 1 (recorded as entities
// only under the entities switch), with its numbers and sizes under their switches; then the
// stored slab bars when their redraw flag is 1.
void REDRW_OLD();

namespace detail {

// The word of the redraw that the project record does not hold: the slab-bar redraw flag. 0 at
// load; nothing sets it.
struct PlanRedrawFlags {
    int slabBars = 0;
};
PlanRedrawFlags& RedrawFlags();

} // namespace detail
