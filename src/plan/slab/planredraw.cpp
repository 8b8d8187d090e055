// The redraw of the ring-beam sketch and the stored slab bars after the plan's view changed.
#include "plan/slab/planredraw.h"

#include "plan/entries.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/records.h"

detail::PlanRedrawFlags& detail::RedrawFlags() {
    static PlanRedrawFlags flags; // for the load, as the project record's own words are

    return flags;
}

void REDRW_OLD() {
    cfgRestoreView();
    const detail::PlanRedrawFlags& flags = detail::RedrawFlags();
    CPROJECT.sketchLayerWord = host::LayerIsOn("地圈梁简图") ? 1 : 0;
    if (CPROJECT.sketchShown == 1 && CPROJECT.sketchLayerWord == 1) {
        if (CPROJECT.sketchAsEntities == 0)
            cfgSetEntityRecording(0);
        DRW_QLZQ7();
        if (CPROJECT.sketchNumbers == 1)
            DRW_QLNUMBER();
        if (CPROJECT.sketchSizes == 1)
            DRW_QLWH();
        cfgSetEntityRecording(1);
    }
    if (flags.slabBars == 1) {
        cfgSetEntityRecording(0);
        DRAWGJ(0);
        cfgSetEntityRecording(1);
    }
}
