// The plan redraw: which of the ring-beam sketch routines and the slab-bar redraw each setting
// of the switches calls, in order, and where entity recording is switched.
#include "detail/slab/planredraw.h"

#include "model/file/records.h"
#include "plugin/notbuilt.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row sets four project switches and two redraw flags, runs the redraw once and compares two
// separate lists, so the order of a host call relative to a sketch routine is not checked.
TEST(PlanRedraw, SwitchesChooseTheRoutinesInOrder) {
    cadhost::CHeadlessHost host;
    cadhost::CCallLogHost log(&host);
    // The log wraps the headless host and is the one installed, so it must be declared after the
    // host and before the guard; destruction then runs in the reverse order.
    const ScopedHost use(&log);
    // The switches are global and outlive this test, so they are put back at the end; the EXPECT
    // checks do not return early, so a mismatch still reaches that restore.
    const std::int16_t saved[4] = {CPROJECT.sketchShown, CPROJECT.sketchAsEntities,
                                   CPROJECT.sketchNumbers, CPROJECT.sketchSizes};
    const std::string restore = "RestoreView()", off = "SetEntityRecording(0)",
                      on = "SetEntityRecording(1)";
    const struct {
        const char* what;
        std::int16_t shown, entities, numbers, sizes;
        // These two go into RedrawFlags in this order. With both set, the last row expects on for
        // the sketch as entities, then off and on for the slab bars.
        int layerWord, slabBars;
        std::vector<std::string> host, routines;
    } cases[] = {
        {"nothing on", 0, 0, 1, 1, 0, 0, {restore}, {}},
        {"sketch shown, its layer word 0", 1, 1, 1, 1, 0, 0, {restore}, {}},
        {"layer word 1, sketch not shown", 0, 1, 1, 1, 1, 0, {restore}, {}},
        {"sketch as entities", 1, 1, 0, 0, 1, 0, {restore, on}, {"DRW_QLZQ7()"}},
        {"sketch as temporary graphics with numbers and sizes",
         1,
         0,
         1,
         1,
         1,
         0,
         {restore, off, on},
         {"DRW_QLZQ7()", "DRW_QLNUMBER()", "DRW_QLWH()"}},
        {"sizes only", 1, 1, 0, 1, 1, 0, {restore, on}, {"DRW_QLZQ7()", "DRW_QLWH()"}},
        {"numbers switch 2 is not on", 1, 1, 2, 0, 1, 0, {restore, on}, {"DRW_QLZQ7()"}},
        {"slab bars only", 0, 0, 0, 0, 0, 1, {restore, off, on}, {}},
        {"both", 1, 1, 1, 0, 1, 1, {restore, on, off, on}, {"DRW_QLZQ7()", "DRW_QLNUMBER()"}},
    };
    for (const auto& c : cases) {
        CPROJECT.sketchShown = c.shown;
        CPROJECT.sketchAsEntities = c.entities;
        CPROJECT.sketchNumbers = c.numbers;
        CPROJECT.sketchSizes = c.sizes;
        detail::RedrawFlags() = {c.layerWord, c.slabBars};
        log.Clear();
        // The list is global and accumulates, so without this a row would also see the routines of
        // the row before.
        plugin::NotBuiltCalls().clear();
        REDRW_OLD();
        std::vector<std::string> switched;
        // Other host calls are dropped here, so a row fixes only the view restore and the
        // recording switches, in their order.
        for (const std::string& call : log.Calls())
            if (call == restore || call.starts_with("SetEntityRecording("))
                switched.push_back(call);
        EXPECT_EQ(switched, c.host) << c.what;
        EXPECT_EQ(plugin::NotBuiltCalls(), c.routines) << c.what;
    }
    detail::RedrawFlags() = {};
    CPROJECT.sketchShown = saved[0];
    CPROJECT.sketchAsEntities = saved[1];
    CPROJECT.sketchNumbers = saved[2];
    CPROJECT.sketchSizes = saved[3];
    plugin::NotBuiltCalls().clear();
}

} // namespace
