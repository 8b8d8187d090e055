// The redraw of the plan's ring-beam sketch and its stored slab bars (REDRW_OLD); no command
// reaches it.
#pragma once

// Restores the view; redraws the ring-beam sketch (plan::RedrawRingSketch,
// plan/components/ringsketch.h), then the stored slab bars when their redraw flag is 1.
void REDRW_OLD();

namespace plan::slab {

// The word of the redraw that the project record does not hold: the slab-bar redraw flag. 0 at
// load; nothing sets it.
struct PlanRedrawFlags {
    int slabBars = 0;
};
PlanRedrawFlags& RedrawFlags();

} // namespace plan::slab
