// The drawing block on a sheet: the frame of the sheet record, the paper dialog's choice and its
// cancel with the sheet's own lengthening step kept, the block's size with its name bands, the
// paper lengthened at most three times, an empty plan, the layout sketch "bzbm.t" and moving
// the block on it.
#include "plan/frames/blocklayout.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "rt/path.h"
#include "rt/units.h"
#include "tempfolder.h"
#include "ui/driver.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;

constexpr float kA1Step = 105.125F; // (806 + 35) / 8

// The A1 sheet as start-up fills it: paper 841 x 594, binding margin 25, margin 10.
model::SheetSize A1() {
    model::SheetSize s{};
    s.paperNumber = 1;
    s.paperWidth = 841.0F;
    s.paperHeight = 594.0F;
    s.bindingMargin = 25.0F;
    s.margin = 10.0F;
    s.lengtheningStep = kA1Step;
    return s;
}

bool SameSheet(const model::SheetSize& a, const model::SheetSize& b) {
    return a.paperNumber == b.paperNumber && a.paperWidth == b.paperWidth &&
           a.paperHeight == b.paperHeight && a.bindingMargin == b.bindingMargin &&
           a.margin == b.margin && a.turned == b.turned && a.widthFactor == b.widthFactor &&
           a.heightFactor == b.heightFactor && a.lengtheningStep == b.lengtheningStep;
}

struct Frame {
    float width = 0.0F, height = 0.0F, margin = 0.0F, binding = 0.0F, step = 0.0F;
    int turned = -1;
};

class BlockLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSheet_ = CPROJECT.sheet;
        savedNodes_ = CXY_PM_FDT.nodeCount;
        savedXY_.assign(&CXY_PM_FDT.xy[0][0], &CXY_PM_FDT.xy[8][0]);
        CPROJECT.sheet = A1();
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    void TearDown() override {
        CPROJECT.sheet = savedSheet_;
        CXY_PM_FDT.nodeCount = savedNodes_;
        std::copy(savedXY_.begin(), savedXY_.end(), &CXY_PM_FDT.xy[0][0]);
        ui::ScriptedDriver().ClearQueue();
        model::ClearModel();
    }
    static Frame FrameOfSheet() {
        Frame f;
        GETXZYX(f.width, f.height, f.margin, f.binding, f.turned, f.step);
        return f;
    }
    // Plan nodes 1..n at the points given.
    static void Nodes(const std::vector<std::array<float, 2>>& points) {
        CXY_PM_FDT.nodeCount = static_cast<std::int32_t>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            CXY_PM_FDT.xy[i][0] = points[i][0];
            CXY_PM_FDT.xy[i][1] = points[i][1];
        }
    }

    model::SheetSize savedSheet_{};
    std::int32_t savedNodes_ = 0;
    std::vector<float> savedXY_;
    cadhost::CHeadlessHost host_;
    ScopedHost use_{&host_};
};

TEST_F(BlockLayoutTest, FrameOfTheA1Sheet) {
    const Frame f = FrameOfSheet();
    EXPECT_EQ(f.width, 806.0F);
    EXPECT_EQ(f.height, 574.0F);
    EXPECT_EQ(f.margin, 10.0F);
    EXPECT_EQ(f.binding, 25.0F);
    EXPECT_EQ(f.turned, 0);
    EXPECT_EQ(f.step, kA1Step);
}

TEST_F(BlockLayoutTest, PaperDialogChoosesThePaper) {
    ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2008, "ok", {{"1021", "#2"}}});
    Frame f;
    CHANGENOPAPER(f.width, f.height, f.margin, f.binding, f.turned, f.step);
    EXPECT_EQ(CPROJECT.sheet.paperNumber, 2);
    EXPECT_EQ(f.width, 559.0F);
    EXPECT_EQ(f.height, 400.0F);
    EXPECT_EQ(f.margin, 10.0F);
    EXPECT_EQ(f.binding, 25.0F);
}

// The host's table of every paper is asked for, but the sheet keeps the lengthening step of its
// own paper (A4's step is 26.25); a cancelled dialog leaves the whole record.
TEST_F(BlockLayoutTest, PaperDialogKeepsTheSheetsStepAndACancelKeepsTheRecord) {
    const model::SheetSize a1 = A1();
    for (const char* action : {"ok", "cancel"}) {
        CPROJECT.sheet = A1();
        ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2008, action, {}});
        Frame f;
        CHANGENOPAPER(f.width, f.height, f.margin, f.binding, f.turned, f.step);
        EXPECT_TRUE(SameSheet(CPROJECT.sheet, a1)) << action;
        EXPECT_EQ(f.width, 806.0F) << action;
        EXPECT_EQ(f.height, 574.0F) << action;
        EXPECT_EQ(f.step, kA1Step) << action;
    }
    ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2008, "cancel", {{"1021", "#4"}}});
    Frame f;
    CHANGENOPAPER(f.width, f.height, f.margin, f.binding, f.turned, f.step);
    EXPECT_EQ(CPROJECT.sheet.paperNumber, 1);
    EXPECT_EQ(f.width, 806.0F);
}

struct BlockCase {
    const char* what;
    float planWidth, planHeight; // extents of the counted nodes
    int heightSwitch, widthSwitch;
    float band;
    float frameWidth;              // after lengthening
    float blockWidth, blockHeight; // paper mm
    float xMargin, yMargin;
};

TEST_F(BlockLayoutTest, BlockSizeNameBandsAndLengthening) {
    const BlockCase cases[] = {
        {"plan 30000 x 20000", 30000.0F, 20000.0F, 0, 0, 0.0F, 806.0F, 320.0F, 220.0F, 243.0F,
         177.0F},
        // 100000 / 100 = 1000 paper mm: two steps, 806 + 2 x 105.125.
        {"two lengthenings", 98000.0F, 20000.0F, 0, 0, 0.0F, 1016.25F, 1000.0F, 220.0F, 8.125F,
         177.0F},
        // 1200 still does not fit after three steps; the paper stops there.
        {"three at most", 118000.0F, 20000.0F, 0, 0, 0.0F, 1121.375F, 1200.0F, 220.0F, -39.3125F,
         177.0F},
        // A block higher than wide is as wide as it is high; a y margin under 40 becomes 40.
        {"high plan", 10000.0F, 48000.0F, 0, 0, 0.0F, 806.0F, 500.0F, 500.0F, 153.0F, 40.0F},
        // Width switch 3: band + 25 s and band + 17 s; height switch 1: band + 28 s.
        {"name bands", 30000.0F, 20000.0F, 1, 3, 500.0F, 806.0F, 372.0F, 253.0F, 217.0F, 160.5F},
        // Height switch 2: band + 25 s.
        {"height band 2", 30000.0F, 20000.0F, 2, 0, 500.0F, 806.0F, 320.0F, 250.0F, 243.0F, 162.0F},
    };
    for (const BlockCase& c : cases) {
        // Node 2 is counted twice, node 4 not counted, node 5 (not a plan node) skipped.
        Nodes({{1000.0F, 2000.0F},
               {1000.0F + c.planWidth, 2000.0F + c.planHeight},
               {5000.0F, 5000.0F},
               {-9e5F, -9e5F}});
        const std::int16_t members[6][5] = {{4, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 3, 0, 0, 0},
                                            {3, 1, 0, 0, 0}, {4, 0, 0, 0, 0}, {5, 1, 0, 0, 0}};
        float frameWidth = 806.0F;
        float w = 0.0F, h = 0.0F, mx = 0.0F, my = 0.0F, minX = 0.0F, minY = 0.0F;
        BLOSIZ(members, 5, 0, CXY_PM_FDT.xy, c.heightSwitch, c.widthSwitch, c.band, 100.0F,
               frameWidth, 574.0F, kA1Step, w, h, mx, my, minX, minY);
        EXPECT_FLOAT_EQ(frameWidth, c.frameWidth) << c.what;
        EXPECT_FLOAT_EQ(w, c.blockWidth * 100.0F) << c.what;
        EXPECT_FLOAT_EQ(h, c.blockHeight * 100.0F) << c.what;
        EXPECT_FLOAT_EQ(mx, c.xMargin) << c.what;
        EXPECT_FLOAT_EQ(my, c.yMargin) << c.what;
        EXPECT_EQ(minX, 1000.0F) << c.what;
        EXPECT_EQ(minY, 2000.0F) << c.what;
    }
}

TEST_F(BlockLayoutTest, WallEndsCountAndAnEmptyPlanGivesAnEmptyBlock) {
    Nodes({{0.0F, 0.0F}, {30000.0F, 0.0F}, {30000.0F, 20000.0F}});
    const std::int16_t none[1][5] = {};
    float frameWidth = 806.0F;
    float w = -1.0F, h = -1.0F, mx = 0.0F, my = 0.0F, minX = -1.0F, minY = -1.0F;
    BLOSIZ(none, 0, 0, CXY_PM_FDT.xy, 0, 0, 0.0F, 100.0F, frameWidth, 574.0F, kA1Step, w, h, mx, my,
           minX, minY);
    EXPECT_EQ(frameWidth, 806.0F);
    EXPECT_EQ(w, 0.0F);
    EXPECT_EQ(h, 0.0F);
    EXPECT_EQ(minX, 0.0F);
    EXPECT_EQ(minY, 0.0F);
    EXPECT_EQ(mx, 403.0F);
    EXPECT_EQ(my, 287.0F);

    int index = 0, count = 0;
    ADDHZCOMPONENTDATA(2, 1, 3, 1, 0, 1, index, count);
    BLOSIZ(none, 0, 1, CXY_PM_FDT.xy, 0, 0, 0.0F, 100.0F, frameWidth, 574.0F, kA1Step, w, h, mx, my,
           minX, minY);
    EXPECT_FLOAT_EQ(w, 32000.0F);
    EXPECT_FLOAT_EQ(h, 22000.0F);
}

TEST_F(BlockLayoutTest, SketchOnAFreshDrawingAndTheBlockMovedByPicks) {
    const TempFolder dir(TempFolder::Cwd::ENTER);
    dir.Write("bzbm.t", "an old sketch");
    // The beam table's unit 88 stays open: the old sketch goes by its name.
    dir.Write("beams.tab", "table");
    ASSERT_EQ(rt::OpenDirect(88, "beams.tab", 4, rt::OpenStatus::OLD), rt::IoStatus::OK);

    float rect[4] = {}, copy[4] = {};
    BZBM_ORIGINALITY(320.0F, 220.0F, 243.0F, 177.0F, 10.0F, 20.0F, rect, copy, 10.0F, 20.0F);
    EXPECT_TRUE(rt::IsUnitOpen(88));
    EXPECT_TRUE(rt::FileExists("beams.tab"));
    rt::Close(88);
    const float want[4] = {243.0F, 177.0F, 563.0F, 397.0F};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rect[i], want[i]) << i;
        EXPECT_EQ(copy[i], want[i]) << i;
    }
    const cadhost::CDrawing* sketch = host_.FindDrawing(88);
    ASSERT_NE(sketch, nullptr);
    int rects = 0, frameEntities = 0;
    for (std::size_t i = 0; i < sketch->Size(); ++i) {
        const cadhost::Entity& e = sketch->At(i);
        if (sketch->Attr(e).hostLayer == 107) {
            ++rects;
            const auto v = sketch->Values(e);
            EXPECT_EQ(v[0], 243.0F);
            EXPECT_EQ(v[1], 177.0F);
        } else {
            ++frameEntities;
        }
    }
    EXPECT_EQ(rects, 1);
    EXPECT_GT(frameEntities, 4);
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages().back().text, "图面布置示意图 \\");

    // Two moves of the block by a pick and a drop each, then Esc.
    float newRects[2][4] = {{243.0F, 177.0F, 563.0F, 397.0F}, {}};
    float oldRects[2][4] = {{243.0F, 177.0F, 563.0F, 397.0F}, {}};
    for (const InputEvent& e :
         {InputEvent::Point(300.0F, 200.0F), InputEvent::Point(320.0F, 240.0F),
          InputEvent::Point(330.0F, 250.0F), InputEvent::Point(325.0F, 250.0F)})
        host_.Input().Push(e);
    float originX = 10.0F, originY = 20.0F;
    EDITBLOKCOORD(originX, originY, newRects, oldRects);
    EXPECT_EQ(originX, 25.0F);
    EXPECT_EQ(originY, 60.0F);
    const float moved[4] = {258.0F, 217.0F, 578.0F, 437.0F};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(newRects[0][i], moved[i]) << i;
        EXPECT_EQ(oldRects[0][i], moved[i]) << i;
    }
    // Each move draws the old rectangle on host layer 0 and the new one on 107.
    std::vector<std::pair<int, float>> drawn;
    for (std::size_t i = 0; i < sketch->Size(); ++i) {
        const cadhost::Entity& e = sketch->At(i);
        if (e.kind == EntityKind::RECT)
            drawn.emplace_back(sketch->Attr(e).hostLayer, sketch->Values(e)[0]);
    }
    EXPECT_EQ(drawn, (std::vector<std::pair<int, float>>{
                         {107, 243.0F}, {0, 243.0F}, {107, 263.0F}, {0, 263.0F}, {107, 258.0F}}));
}

} // namespace
