// "LMBREDRAW" on the demo: the beams on axes A, 1 and B picked on the plan, the sheet filled from
// the span table, the dialog and the file choice, the design left as it was, and the sheet held
// until it is emptied.
#include "annotation/storeentries.h"
#include "design/driver.h"
#include "design/frames.h"
#include "design/readresults.h"
#include "design/records.h"
#include "design/spanrecords.h"
#include "design/storehandover.h"
#include "detail/sheet.h"
#include "plugin/dispatcher.h"

#include "demoplanhost.h"
#include "derivefixture.h"
#include "resultsfixture.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;
using design::At;

// The elevation and section scales entered in dialog 2012 (the demo's results hold none).
const std::vector<std::pair<std::string, std::string>> kScales = {{"1025", "50"}, {"1026", "20"}};

class DemoSheet : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        ui::ScriptedDriver().ClearQueue();
        CFBSHEET = {};
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        EntryPoint(HOST_UNLOAD, nullptr);
        CFBSHEET = {};
    }

    // The demo designed and its annotation store built, as "DRAWFBGJBZ" leaves them.
    void Prepare() {
        fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), fixtures::DeriveOptions{}),
                               ".");
        ASSERT_NE(DrawPlan(), nullptr);
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(12, cancel);
        ASSERT_EQ(cancel, 0);
        CLEARFBPF();
        GETBEAMGJ(12);
        // Axes A to D are beams 1 to 4, axes 1 to 4 beams 5 to 8.
        ASSERT_EQ(CCFBSPAN.NCFB, 8);
    }

    // A pick in the middle of continuous beam b's first element.
    void PickBeam(int b) {
        float xi = 0, yi = 0, xj = 0, yj = 0;
        ASSERT_TRUE(design::ElementAxis(At(CFBSPAN.IGROP, b, 1), xi, yi, xj, yj));
        host_.Input().Push(InputEvent::Pick((xi + xj) / 2.0F, (yi + yj) / 2.0F));
    }

    // Each sheet beam as "name: span count, elements".
    static std::vector<std::string> Sheet() {
        std::vector<std::string> out;
        for (int k = 0; k < CFBSHEET.NSHEETBEAM; ++k) {
            std::string row(CFBSHEET.SHEETBEAMNAME[k],
                            strnlen(CFBSHEET.SHEETBEAMNAME[k], detail::kSheetNameLength));
            row.erase(row.find_last_not_of(' ') + 1);
            row += ": " + std::to_string(CFBSHEET.SHEETBEAM[k][0]) + ",";
            for (int p = CFBSHEET.SHEETBEAM[k][1]; p <= CFBSHEET.SHEETBEAM[k][2]; ++p)
                row += " " + std::to_string(At(CFBSHEET.SHEETSPAN, p));
            out.push_back(row);
        }
        return out;
    }
    // The same rows from the design's span table and the annotation store's names.
    static std::vector<std::string> Expected(const std::vector<int>& beams) {
        std::vector<std::string> out;
        for (int b : beams) {
            char name[detail::kSheetNameLength] = {};
            GETFBPFNAME(b, name, detail::kSheetNameLength);
            std::string row(name, strnlen(name, detail::kSheetNameLength));
            row.erase(row.find_last_not_of(' ') + 1);
            row += ": " + std::to_string(At(CCFBSPAN.NCFBSPAN, b)) + ",";
            for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s)
                row += " " + std::to_string(At(CCFBSPAN.ICFBSPAN, 1, b, s));
            out.push_back(row);
        }
        return out;
    }
    std::size_t HighlightLines() const {
        const cadhost::CDrawing* plan = host_.FindDrawing(kPlanDrawingId);
        std::size_t n = 0;
        for (std::size_t i = 0; i < plan->Size(); ++i)
            if (!plan->At(i).IsErased() && plan->Attr(plan->At(i)).layer == 999)
                ++n;
        return n;
    }
};

TEST_F(DemoSheet, PickedBeamsFillTheSheetOnceEachAndTheDesignStaysAsItWas) {
    Prepare();
    const std::vector<float> sections(&CFBSPAN.BEE[0][0],
                                      &CFBSPAN.BEE[0][0] + sizeof CFBSPAN.BEE / sizeof(float));
    PickBeam(1);
    PickBeam(5);
    PickBeam(1); // a second pick of axis A adds nothing
    PickBeam(2);
    ui::ScriptedDriver().QueueDialog({2012, "ok", kScales});
    ui::ScriptedDriver().QueueFileCancel();
    host_.ClearMessages();
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);

    EXPECT_EQ(Sheet(), Expected({1, 5, 2}));
    EXPECT_EQ(CFBSHEET.NSHEETSPAN,
              At(CCFBSPAN.NCFBSPAN, 1) + At(CCFBSPAN.NCFBSPAN, 5) + At(CCFBSPAN.NCFBSPAN, 2));
    const std::vector<std::string> prompts = host_.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), std::string("该梁已经选过了 \\")), 1);
    // The bars were detailed; the file choice was cancelled, so no drawing was opened.
    EXPECT_GT(CFBSHEET.NLPMENTRY, CFBSHEET.NSHEETSPAN);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
    EXPECT_EQ(HighlightLines(), 0U);
    // The detailing started from the element chain of the design (free ends marked by a
    // negative section); the drawing steps put the tables they changed back.
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        EXPECT_EQ(At(CFBSPAN.IBEM1, e, 4), At(CFBSECGJ.SECSEG, e)) << e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, e, 5), At(CFBSECGJ.AXISSEG, e)) << e;
    }
    EXPECT_TRUE(std::equal(sections.begin(), sections.end(), &CFBSPAN.BEE[0][0]));
    // "LPMEDITPARA" redraws from copies too: the design is the same before and after.
    const std::vector<std::int32_t> elements(
        &CFBSPAN.IBEM1[0][0], &CFBSPAN.IBEM1[0][0] + sizeof CFBSPAN.IBEM1 / sizeof(std::int32_t));
    ui::ScriptedDriver().QueueDialog({2012, "ok", {}});
    ui::ScriptedDriver().QueueFileCancel();
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
    EXPECT_TRUE(std::equal(elements.begin(), elements.end(), &CFBSPAN.IBEM1[0][0]));
    EXPECT_TRUE(std::equal(sections.begin(), sections.end(), &CFBSPAN.BEE[0][0]));

    // The sheet is held: a second "LMBREDRAW" picks nothing and says why.
    log_.Clear();
    host_.ClearMessages();
    PickBeam(3);
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_FALSE(log_.Called("GetPoint"));
    EXPECT_EQ(host_.Prompts().size(), 1U);
    EXPECT_EQ(Sheet(), Expected({1, 5, 2}));
}

TEST_F(DemoSheet, CancelledDialogKeepsThePickedBeamsAndTheirHighlights) {
    Prepare();
    PickBeam(5);
    ui::ScriptedDriver().QueueDialog({2012, "cancel", {}});
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_EQ(Sheet(), Expected({5}));
    EXPECT_EQ(CFBSHEET.NLPMENTRY, 0); // not detailed
    EXPECT_EQ(HighlightLines(), static_cast<std::size_t>(At(CCFBSPAN.NCFBSPAN, 5)));
    // "LMBDIMBLK" now has a sheet; "LPMEDITPARA" with its dialog cancelled draws nothing.
    ui::ScriptedDriver().QueueDialog({2012, "cancel", {}});
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
}

TEST_F(DemoSheet, JoiningLeavesCrossingBeamsApart) {
    Prepare();
    // Axes A and 1 cross but neither ends where the other begins: both stay.
    PickBeam(1);
    PickBeam(5);
    ui::ScriptedDriver().QueueDialog({2012, "ok", {{"2000", "1"}}});
    ui::ScriptedDriver().QueueFileCancel();
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_EQ(CLPMSET.LPMAUTOJOIN, 1);
    EXPECT_EQ(Sheet(), Expected({1, 5}));
    EXPECT_EQ(CLPMSET.NRBTAB, 2);
}

TEST_F(DemoSheet, EmptySheetRefusesMovesAndRedrawsNothing) {
    Prepare();
    host_.ClearMessages();
    EXPECT_EQ(RunPluginCommand("LMBDIMBLK"), 0);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请先执行【选画梁图】菜单！！！\\"});
    ui::ScriptedDriver().QueueDialog({2012, "ok", {}});
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U); // the dialog ran
    EXPECT_FALSE(log_.Called("OpenDrawing"));
}

} // namespace
