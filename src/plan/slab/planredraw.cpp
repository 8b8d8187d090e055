// The redraw of the ring-beam sketch and the stored slab bars after the plan's view changed.
#include "plan/slab/planredraw.h"

#include "plan/components/ringsketch.h"
#include "plan/entries.h"

#include "host/cfg.h"

plan::slab::PlanRedrawFlags& plan::slab::RedrawFlags() {
    static PlanRedrawFlags flags; // for the load, as the project record's own words are

    return flags;
}

void REDRW_OLD() {
    cfgRestoreView();
    const plan::slab::PlanRedrawFlags& flags = plan::slab::RedrawFlags();
    plan::RedrawRingSketch();
    if (flags.slabBars == 1) {
        cfgSetEntityRecording(0);
        DRAWGJ(0);
        cfgSetEntityRecording(1);
    }
}
