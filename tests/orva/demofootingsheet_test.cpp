// The demo's drawing block and footing details: the block of the plan laid out on an A1 sheet at
// 1:100 in the layout sketch "bzbm.t" and moved there by two picks, and every footing detail of
// the demo (the isolated-footing types, then the strip-footing sections) drawn on one A1 sheet
// through the detail-sheet entry. Each drawing is compared with its golden dump, exported to DXF
// (read back by an independent reader) and to PNG for a person to look at (into build/demo when
// SORVEL_DEMO_OUT names that folder, as tools/run.sh demo does; else the build's test-output).
#include "demoplanhost.h"
#include "entitydump.h"
#include "golden.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/export.h"
#include "detail/sheet/frame.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "plan/entries.h"
#include "plan/frames/blocklayout.h"
#include "plan/isolatedfootings/detailsheet.h"
#include "plan/isolatedfootings/footingdetail.h"
#include "ui/driver.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cadhost::InputEvent;

constexpr float kPlanScale = 100.0F;
constexpr int kDetailSheetId = 90;

class DemoFootingSheet : public DemoPlanSession {
protected:
    // The footing-detail scale as the suite starts with it: a start-up keeps the one a detail
    // drawn before set (the isolated footings below draw at 1:30).
    void SetUp() override {
        DemoPlanSession::SetUp();
        CPAPERPARA.detailScale = 20.0F;
    }

    // The drawing compared with its golden and exported; the DXF read back.
    void Finish(const cadhost::CDrawing& drawing, const std::string& name) {
        ExportAuditAndMatch(drawing, name);
    }
};

// The plan's block on A1, chosen in the paper dialog: the columns and walls of the plan with
// 1000 around, at 1:100, centred in the frame; the block then moved 60 right and 30 down.
TEST_F(DemoFootingSheet, BlockLayoutSketchOnA1) {
    ASSERT_NE(DrawPlan(), nullptr);
    ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2008, "ok", {{"1021", "#1"}}});
    float frameWidth = 0.0F, frameHeight = 0.0F, margin = 0.0F, binding = 0.0F, step = 0.0F;
    int turned = 0;
    CHANGENOPAPER(frameWidth, frameHeight, margin, binding, turned, step);
    ASSERT_EQ(frameWidth, 806.0F);
    ASSERT_EQ(frameHeight, 574.0F);

    // The columns as members (record 0 unused), each counted by its column type.
    const auto members =
        std::make_unique<std::int16_t[][5]>(static_cast<std::size_t>(CPROJECT.columnCount) + 1);
    for (int i = 1; i <= CPROJECT.columnCount; ++i)
        std::copy_n(CPROJECT.columns[i - 1], 5, members[static_cast<std::size_t>(i)]);
    float width = 0.0F, height = 0.0F, xMargin = 0.0F, yMargin = 0.0F, minX = 0.0F, minY = 0.0F;
    BLOSIZ(members.get(), CPROJECT.columnCount, CPROJECT.wallCount, CXY_PM_FDT.xy, 0, 0, 0.0F,
           kPlanScale, frameWidth, frameHeight, step, width, height, xMargin, yMargin, minX, minY);
    EXPECT_EQ(frameWidth, 806.0F); // no lengthening on A1

    // The sketch in paper millimetres: the block's sizes and corner divided by the scale.
    float rect[4] = {}, copy[4] = {};
    const float originX = minX / kPlanScale, originY = minY / kPlanScale;
    BZBM_ORIGINALITY(width / kPlanScale, height / kPlanScale, xMargin, yMargin, minX / kPlanScale,
                     minY / kPlanScale, rect, copy, originX, originY);
    EXPECT_EQ(rect[0], xMargin);
    EXPECT_EQ(rect[1], yMargin);
    const float cx = (rect[0] + rect[2]) / 2.0F, cy = (rect[1] + rect[3]) / 2.0F;
    float newRects[2][4] = {{rect[0], rect[1], rect[2], rect[3]}, {}};
    float oldRects[2][4] = {{rect[0], rect[1], rect[2], rect[3]}, {}};
    host_.Input().Push(InputEvent::Point(cx, cy));
    host_.Input().Push(InputEvent::Point(cx + 60.0F, cy - 30.0F));
    float x = originX, y = originY;
    EDITBLOKCOORD(x, y, newRects, oldRects);
    EXPECT_FLOAT_EQ(x, originX + 60.0F);
    EXPECT_FLOAT_EQ(y, originY - 30.0F);
    const cadhost::CDrawing* sketch = host_.FindDrawing(88);
    ASSERT_NE(sketch, nullptr);
    Finish(*sketch, "blocklayout");
}

// Every footing detail of the demo on one A1 sheet at the footing-detail scale, in rows.
TEST_F(DemoFootingSheet, EveryFootingDetailOnOneSheet) {
    ASSERT_NE(DrawPlan(), nullptr);
    COUNTSECTION(0, CPROJECT.stripFootingCount, CPROJECT.stripFootingSections,
                 CPROJECT.stripSectionTable, CPROJECT.stripSectionRows, CPROJECT.ringBeamCount);
    const int details = CPROJECT.footingTypeCount + CPROJECT.stripSectionRows;
    const std::string file = "jcxt.t";
    const int n = static_cast<int>(file.size());
    log_.OpenDrawing(kDetailSheetId, file.data(), n, n);
    // A sheet in paper millimetres: A1 at 1:1.
    log_.SetDrawingLimits(841.0F, 594.0F, 1, 1.0F);
    DRAWPAPERFRAME(0.0F, 0.0F, 806.0F, 574.0F, 10.0F, 25.0F, 0, 1);
    // The isolated footings, with their dowels above and their plans below, side by side on the
    // left; the strip sections in rows of three on the right.
    for (int k = 1; k <= CPROJECT.footingTypeCount; ++k)
        DRAWXT(k, 95.0F + 205.0F * static_cast<float>(k - 1), 300.0F);
    // The columns of the strip sections spaced by what they reach: the brick and reinforced
    // sections 70 mm right of their axes (their levels), the wide rubble section of the third
    // column 65 mm left of its axis (its height chain). The first row's axes stand at 430, so
    // that the ring beam's callout over section 1-1 keeps clear of the frame's top (574).
    constexpr std::array<float, 3> kColumnX = {460.0F, 585.0F, 725.0F};
    for (int k = CPROJECT.footingTypeCount + 1; k <= details; ++k) {
        const int i = k - CPROJECT.footingTypeCount - 1;
        const auto column = static_cast<std::size_t>(i) % kColumnX.size();
        const int row = i / static_cast<int>(kColumnX.size());
        DRAWXT(k, kColumnX[column], 430.0F - 185.0F * static_cast<float>(row));
    }
    const cadhost::CDrawing* sheet = host_.FindDrawing(kDetailSheetId);
    ASSERT_NE(sheet, nullptr);
    Finish(*sheet, "footingdetails");
}

// The demo's isolated footings J1 (stepped, two steps) and J2 (cone) as the detail sheet draws
// them, but with the column bars and bar-number marks switched on, at 1:30 side by side: a
// person reads the steps, dowels, ties, base-plate bars, callouts, marks, dimension rows,
// elevations and titles.
TEST_F(DemoFootingSheet, IsolatedFootingsWithBarsAndMarks) {
    ASSERT_NE(DrawPlan(), nullptr);
    ASSERT_EQ(CPROJECT.footingTypeCount, 2);
    const std::string file = "djxt.t";
    const int n = static_cast<int>(file.size());
    log_.OpenDrawing(kDetailSheetId, file.data(), n, n);
    log_.SetDrawingLimits(600.0F, 460.0F, 1, 1.0F);
    constexpr float kScale = 30.0F;
    const int on = 1;
    for (int k = 1; k <= 2; ++k) {
        const float f = 1.0F / kScale;
        const float ucs[9] = {
            150.0F + 300.0F * static_cast<float>(k - 1), 300.0F, 0.0F, f, f, f, 0.0F, 0.0F, 0.0F};
        cfgSetUcs(ucs);
        DRAWDJSECTION(CPROJECT.footingTypes[k - 1], kScale, on, on);
        DRAWING_NAME(k);
        cfgApplyUcs();
    }
    EXPECT_FALSE(log_.Called("ShowPrompt"));
    const cadhost::CDrawing* sheet = host_.FindDrawing(kDetailSheetId);
    ASSERT_NE(sheet, nullptr);
    Finish(*sheet, "isolatedfootings");
}

// One sheet, one convention: the demo's J1 (stepped) and J2 (cone) both take the switches the
// detail is drawn with: the bar-number marks only with the mark switch, the column dowels (bar
// lines on "基础钢筋线", beside the base-plate bars) only with the bar switch. The sheet's own
// entry (both off) draws neither for either kind.
TEST_F(DemoFootingSheet, BothKindsOfFootingTakeTheSwitchesTheyAreDrawnWith) {
    ASSERT_NE(DrawPlan(), nullptr);
    ASSERT_EQ(CPROJECT.footingTypeCount, 2);
    constexpr int kBarLayer = 512; // "基础钢筋线" in suite/layers.txt
    const std::string file = "switches.t";
    const int n = static_cast<int>(file.size());
    log_.OpenDrawing(kDetailSheetId, file.data(), n, n);
    cadhost::CDrawing* sheet = host_.FindDrawing(kDetailSheetId);
    ASSERT_NE(sheet, nullptr);
    struct Drawn {
        int marks = 0, barLines = 0;
    };
    auto draw = [&](int k, int marks, int bars) {
        sheet->Clear();
        DRAWDJSECTION(CPROJECT.footingTypes[k - 1], 20.0F, marks, bars);
        Drawn d;
        for (std::size_t i = 0; i < sheet->Size(); ++i) {
            const cadhost::Entity& e = sheet->At(i);
            d.marks += e.kind == cadhost::EntityKind::REBAR_MARK ? 1 : 0;
            d.barLines += sheet->Attr(e).layer == kBarLayer ? 1 : 0;
        }
        return d;
    };
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k == 1 ? "J1, stepped" : "J2, cone");
        const Drawn none = draw(k, 0, 0), marks = draw(k, 1, 0), bars = draw(k, 0, 1);
        EXPECT_EQ(none.marks, 0);
        EXPECT_GT(marks.marks, 0);
        EXPECT_EQ(bars.marks, 0);
        EXPECT_EQ(marks.barLines, none.barLines);
        EXPECT_GT(bars.barLines, none.barLines);
    }
    // The switches of the cone section are the module's own again afterwards.
    EXPECT_EQ(CPROJECT.footingDetailValues[0], 1);
    EXPECT_EQ(CPROJECT.footingDetailValues[1], 1);
}

} // namespace
