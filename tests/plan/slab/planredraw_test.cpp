// The plan redraw: which parts of the ring-beam sketch (lines and title, numbers, sizes) and the
// slab-bar redraw each setting of the switches and of the sketch's layer draws, in order, and
// where entity recording is switched.
#include "plan/slab/planredraw.h"

#include "host/attributes.h"
#include "model/file/bridge.h"
#include "model/file/records.h"

#include "zqmain/records.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The sketch's part that drew a call: the title (lines and title), "QL1" (numbers), "240x400"
// (sizes); "" for any other call.
std::string SketchPart(const std::string& call) {
    // Any call for Chinese text counts as the title, whatever it says, while numbers and sizes are
    // known by the text drawn. The quotes belong to the search, so a logged "QL10" would not pass
    // for "QL1".
    if (call.starts_with("DrawChineseText("))
        return "DRW_QLZQ7()";
    if (call.starts_with("DrawText(") && call.find("\"QL1\"") != std::string::npos)
        return "DRW_QLNUMBER()";
    if (call.starts_with("DrawText(") && call.find("\"240x400\"") != std::string::npos)
        return "DRW_QLWH()";
    return "";
}

TEST(PlanRedraw, SwitchesChooseTheRoutinesInOrder) {
    cadhost::CHeadlessHost host;
    cadhost::CCallLogHost log(&host);
    const ScopedHost use(&log);
    // The project, paper and node records are global, so this test keeps copies and writes them
    // back at its end.
    const auto savedProject = std::make_unique<model::ProjectRecord>(CPROJECT);
    const zqmain::PaperRecord savedPaper = CPAPERPARA;
    const float savedNodes[4] = {CXY_PM_FDT.xy[0][0], CXY_PM_FDT.xy[0][1], CXY_PM_FDT.xy[1][0],
                                 CXY_PM_FDT.xy[1][1]};
    // One ring beam of section 1 (240 x 400) from (0, 0) to (6000, 0), sketched at 1:200.
    CXY_PM_FDT.xy[0][0] = CXY_PM_FDT.xy[0][1] = CXY_PM_FDT.xy[1][1] = 0.0F;
    CXY_PM_FDT.xy[1][0] = 6000.0F;
    SETQBEAMDATA(1, 240, 400, 0, 0, 0.0F);
    const int ring[5] = {1, 1, 2, 1, 0};
    ADDQLCMPNTDATA(ring);
    CPROJECT.ringBeamCount = 1;
    CPAPERPARA.planScale = 100.0F;
    CPROJECT.sketchScale = 200.0F;
    int layerPen[5] = {};
    GETLAYERBYNAME("地圈梁简图", 10, layerPen);
    const std::string restore = "RestoreView()", off = "SetEntityRecording(0)",
                      on = "SetEntityRecording(1)";
    // The sketch needs both its switch and its layer on. Drawn as entities it brings one
    // SetEntityRecording(1); as temporary graphics it brings a 0 and then a 1, as the slab bars
    // do. In the last case the sketch's 1 therefore comes first, followed by the slab bars' 0 and
    // 1.
    const struct {
        const char* what;
        std::int16_t shown, entities, numbers, sizes;
        int layerOn, slabBars;
        std::vector<std::string> host, routines;
    } cases[] = {
        {"nothing on", 0, 0, 1, 1, 0, 0, {restore}, {}},
        {"sketch shown, its layer off", 1, 1, 1, 1, 0, 0, {restore}, {}},
        {"its layer on, sketch not shown", 0, 1, 1, 1, 1, 0, {restore}, {}},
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
        // This goes straight to the headless host and not through the log, so it can't turn up
        // among the recorded calls.
        host.SetLayerVisible(layerPen[0], c.layerOn);
        plan::slab::RedrawFlags() = {c.slabBars};
        log.Clear();
        REDRW_OLD();
        // Both lists keep the order of the calls, repeats included, so a part drawn twice fails
        // just as one left out does.
        std::vector<std::string> switched, routines;
        for (const std::string& call : log.Calls()) {
            if (call == restore || call.starts_with("SetEntityRecording("))
                switched.push_back(call);
            if (!SketchPart(call).empty())
                routines.push_back(SketchPart(call));
        }
        EXPECT_EQ(switched, c.host) << c.what;
        EXPECT_EQ(routines, c.routines) << c.what;
        // The layer's state is stored even when no sketch is drawn: the case with the layer on and
        // the sketch not shown expects 1.
        EXPECT_EQ(CPROJECT.sketchLayerWord, c.layerOn) << c.what;
    }
    // The last case leaves the slab-bar switch at 1, and the flags outlive this test unless they
    // are reset.
    plan::slab::RedrawFlags() = {};
    int count = 0;
    // The ring beam is removed before the section it refers to is zeroed, so it is never left
    // pointing at an empty section.
    DELALLHZCMPNT(6, count);
    SETQBEAMSECDATAZERO(1);
    CXY_PM_FDT.xy[0][0] = savedNodes[0];
    CXY_PM_FDT.xy[0][1] = savedNodes[1];
    CXY_PM_FDT.xy[1][0] = savedNodes[2];
    CXY_PM_FDT.xy[1][1] = savedNodes[3];
    CPAPERPARA = savedPaper;
    CPROJECT = *savedProject;
}

} // namespace
