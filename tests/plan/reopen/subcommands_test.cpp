// The plan sub-commands: the codes of ZQ7 that do nothing or one thing, leaving a side drawing
// for the main one, deleting tagged entities of a layer range, the plan-file test and the node
// test; the parameter commands on a model without foundation beams; the rebar-table entry of
// leaving and the model counts of the dimension menu.
#include "plan/entries.h"
#include "plan/reopen/subcommands.h"

#include "hostguard.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "zqmain/followdrawings.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "plugin/startup.h"
#include "ui/driver.h"
#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using design::At;

// Runs the commands against a headless host wrapped in a call log: the tests read the calls made
// from log_ and the resulting drawings, pen and prompts from host_. The commands work on global
// records, so SetUp gives the paper and the switches known values and TearDown puts the saved ones
// back.
class PlanCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The paper and the plan switches as at load, whatever a test before left in them.
        savedPaper_ = CPAPERPARA;
        savedSwitches_ = NEF_ZQPMSGT_PARA;
        CPAPERPARA = {0.0F, 0.0F, 20.0F};
        NEF_ZQPMSGT_PARA = {};
        zqmain::FollowDrawings(host_);
        ui::SetCurrentDriver(nullptr);
        // Answers and records left by an earlier test would otherwise be used or counted in this
        // one.
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    void TearDown() override {
        // The observer goes first, before the drawings are reset and while host_ still exists.
        host_.SetDrawingObserver({});
        zqmain::ResetDrawings();
        model::ClearModel();
        CPAPERPARA = savedPaper_;
        NEF_ZQPMSGT_PARA = savedSwitches_;
    }

    // Opens the file under the id (created when missing) and makes it current.
    cadhost::CDrawing& Open(int id, const char* file) {
        const int n = static_cast<int>(std::string(file).size());
        host_.OpenDrawing(id, file, n, n);
        return *host_.FindDrawing(id);
    }
    // Adds one line entity with the given layer and tag. The pen is set on host_ itself and keeps
    // these values after the call.
    void DrawOn(int layer, int tag) {
        int type = 1, width = 1, colour = 7;
        host_.SetPen(layer, type, width, colour, tag);
        host_.DrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    }

    // Declared first, so destroyed last, after the hosts are gone. The tests use relative names
    // such as "side.t" and rely on this folder being the current one.
    TempFolder folder_{TempFolder::Cwd::ENTER};
    zqmain::PaperRecord savedPaper_{};
    zqmain::PlanDrawSwitchesRecord savedSwitches_{};
    cadhost::CHeadlessHost host_;
    // The order of these three matters: log_ takes the address of host_, and useLog_ that of log_.
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
};

TEST_F(PlanCommands, CodesWithoutAnActionDoNothing) {
    Open(1, "Fbpf.T");
    for (const int code : {2, 5, 7, 9, 10, 13, 14, 15, 0, 17, -1}) {
        // Cleared for each code, so a failure names the code that made the call.
        log_.Clear();
        ZQ7(code);
        EXPECT_TRUE(log_.Calls().empty()) << code;
    }
}

TEST_F(PlanCommands, CodeSixChoosesTheTextLayerAndEightTheTableEditor) {
    Open(1, "Fbpf.T");
    ZQ7(6);
    EXPECT_EQ(host_.Pen().layer, 534); // "基础写字符"
    EXPECT_FALSE(log_.Called("GetPoint"));
    // "FBEDITGJ" asks for a beam of the plan's one (Esc: none, so no table editor).
    CCFBSPAN.NCFB = 1;
    ZQ7(8);
    // The count is global, so it goes back to 0 before the checks and later tests do not see a
    // beam.
    CCFBSPAN.NCFB = 0;
    EXPECT_TRUE(log_.Called("GetPoint"));
    EXPECT_EQ(host_.Prompts().back(), "请选择基础梁,[Esc]退出) \\");
}

TEST_F(PlanCommands, BackToTheMainDrawingWhenItIsCurrentOnlyZooms) {
    Open(1, "Fbpf.T");
    // The line gives the drawing an unsaved change. That nothing is saved below is therefore due
    // to its being current, not to its being unmodified.
    DrawOn(5, 0);
    log_.Clear();
    CLSNFLOPENMAINFL();
    EXPECT_FALSE(log_.Called("CloseDrawing"));
    EXPECT_FALSE(log_.Called("SaveDrawing"));
    EXPECT_TRUE(log_.Called("ZoomExtents"));
    EXPECT_EQ(host_.CurrentId(), 1);
    EXPECT_FALSE(fs::exists("Fbpf.T"));
}

TEST_F(PlanCommands, BackToTheMainDrawingSavesAModifiedSideDrawingBeforeClosingIt) {
    Open(1, "Fbpf.T");
    for (const bool modified : {true, false}) {
        SCOPED_TRACE(modified);
        // The first pass leaves the file behind; without the removal the unmodified pass would
        // find it and fail.
        fs::remove("side.t");
        Open(7, "side.t");
        if (modified)
            DrawOn(5, 0);
        CLSNFLOPENMAINFL();
        EXPECT_EQ(host_.FindDrawing(7), nullptr);
        EXPECT_EQ(host_.CurrentId(), 1);
        EXPECT_EQ(fs::exists("side.t"), modified);
    }
}

TEST_F(PlanCommands, DeletesTheTaggedEntitiesOfTheLayerRange) {
    Open(1, "Fbpf.T");
    // (layer, tag): deleted when the layer lies in 10..20 and the tag is 77.
    const struct {
        int layer, tag;
        bool deleted;
    } cases[] = {{10, 77, true},  {20, 77, true},  {15, 77, true}, {9, 77, false},
                 {21, 77, false}, {15, 78, false}, {15, 0, false}};
    for (const auto& c : cases)
        DrawOn(c.layer, c.tag);
    int type = 0;
    // Both ends of the range count: layers 10 and 20 are erased, 9 and 21 stay. On layer 15 the
    // tag alone decides, so 78 and 0 stay.
    DEL_OLDSITE_REINFIGURE(type, 10, 20, 77);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    // Erased entities stay in the drawing and are only marked, so entity i still belongs to case
    // i. The size is asserted first because the loop indexes cases by it.
    ASSERT_EQ(d.Size(), std::size(cases));
    for (std::size_t i = 0; i < d.Size(); ++i)
        EXPECT_EQ(d.At(i).IsErased(), cases[i].deleted) << i;
    EXPECT_EQ(type, 0);
}

TEST_F(PlanCommands, PlanFileTestFindsTheFileWhateverTheCaseOfItsName) {
    EXPECT_EQ(ICHECKFILEX(), 0);
    folder_.Write("Fbpf.T", "x");
    EXPECT_EQ(ICHECKFILEX(), 1);
    INPUTTJDATA();
}

// Nodes 1 column, 2-3 wall, 4-5 foundation beam, 6-7 tie beam, 8 nothing.
TEST_F(PlanCommands, NodeIsUsedByAColumnAWallOrAFoundationBeamEnd) {
    const nlohmann::json model = {
        {"nodes",
         {{0, 0}, {1000, 0}, {2000, 0}, {0, 1000}, {1000, 1000}, {0, 2000}, {1000, 2000}, {5, 5}}},
        {"columnTypes", {{{"b", 400}, {"h", 400}}}},
        {"columns", {{{"node", 1}, {"type", 1}}}},
        {"wallSections", {200}},
        {"axes", {{{"nodes", {2, 3}}}, {{"nodes", {4, 5}}}, {{"nodes", {6, 7}}}}},
        {"walls", {{{"i", 2}, {"j", 3}, {"axis", 1}, {"section", 1}}}},
        {"fbeamSections", {{{"b", 400}, {"h", 900}, {"bottomWidth", 1200}, {"name", "JL1"}}}},
        {"fbeams", {{{"i", 4}, {"j", 5}, {"axis", 2}, {"section", 1}}}},
        {"tieSections", {{{"b", 250}, {"h", 500}, {"name", "DL1"}}}},
        {"tieBeams", {{{"i", 6}, {"j", 7}, {"axis", 3}, {"section", 1}}}},
    };
    // Written to the current folder, where RDZQDAT then reads it; TearDown drops the loaded model.
    fixtures::WriteModel(model, ".");
    int status = 0;
    RDZQDAT(status);
    ASSERT_EQ(status, 0);
    // Nodes 6 and 7 carry only a tie beam, which does not count as use, so they give 0 just like
    // the bare node 8.
    const int expected[] = {1, 1, 1, 1, 1, 0, 0, 0};
    for (int node = 1; node <= 8; ++node) {
        // Starts at a value that is neither answer, so a call that leaves it unset fails.
        int used = -1;
        QIUI1(node, used);
        EXPECT_EQ(used, expected[node - 1]) << node;
    }
}

// A model without foundation beams: both commands show the drawing page alone, save the file
// the selector names, leave the source of results alone and redraw the plan's components.
TEST_F(PlanCommands, ParameterCommandsWithoutBeamsShowTheDrawingPageAlone) {
    Open(1, "Fbpf.T");
    const struct {
        int mode, selector;
        const char* file;
        const char* other;
    } cases[] = {{2, 0, "zqsgt.par", "zqzwpmt.par"}, {1, 1, "zqzwpmt.par", "zqsgt.par"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both files go before each pass, because the file one pass must write is the one the
        // other must not.
        fs::remove(c.file);
        fs::remove(c.other);
        CDIMVARS.IRESULTSRC = 2;
        // The answer has to be queued before the command runs, as the dialog is answered from the
        // queue during the call.
        ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2017, "ok", {{"2007:1002", "0"}}});
        log_.Clear();
        EDITPARA(c.mode, c.selector);
        EXPECT_TRUE(fs::exists(c.file));
        EXPECT_FALSE(fs::exists(c.other));
        EXPECT_EQ(CDIMVARS.IRESULTSRC, 2);
        EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[0], 0);
        // The eleven component layers, then the plan module's own axis layers.
        const std::vector<std::string> erased = log_.CallsOf("EraseLayer");
        // At least eleven, since the axis layers add further calls; asserted so that index 10
        // below is valid.
        ASSERT_GE(erased.size(), 11U);
        EXPECT_EQ(erased[0], "EraseLayer(111)");  // "基础梁" first
        EXPECT_EQ(erased[10], "EraseLayer(151)"); // "基础后浇带" last
        ASSERT_EQ(ui::ScriptedDriver().Records().size(), 1U);
        // Without this the second pass would count two dialog records instead of one.
        ui::ScriptedDriver().ClearLog();
    }
}

TEST_F(PlanCommands, CancelledParameterSheetErasesAndWritesNothing) {
    Open(1, "Fbpf.T");
    NEF_ZQPMSGT_PARA.switches[0] = 1;
    CPAPERPARA.planScale = 100.0F;
    for (const int mode : {2, 1}) {
        // The queued edits differ from the values set above (0 against 1, 50 against 100), so a
        // cancelled sheet that still took them over would show in the last two checks.
        ui::ScriptedDriver().QueueDialog(
            ui::DialogAnswer{2017, "cancel", {{"2007:1002", "0"}, {"2007:1276", "50"}}});
        log_.Clear();
        EDITPARA(mode, mode == 2 ? 0 : 1);
        EXPECT_FALSE(log_.Called("EraseLayer")) << mode;
    }
    EXPECT_FALSE(fs::exists("zqsgt.par"));
    EXPECT_FALSE(fs::exists("zqzwpmt.par"));
    EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[0], 1);
    EXPECT_EQ(CPAPERPARA.planScale, 100.0F);
}

// Zeroes the three global records before and after each test. It installs no host; a test that
// draws brings its own.
class SteelTable : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSECGJ, 0, sizeof CFBSECGJ);
        std::memset(&CSLABGJ, 0, sizeof CSLABGJ);
    }
};

TEST_F(SteelTable, FlagOneClearsTheSecondLengthsWhereTheSlabAsksAndDrawsTheTable) {
    struct Case {
        const char* what;
        int flag, lzt, bzpjms, rows;
        int cleared; // rows of JGJ whose column 7 becomes 0
        bool drawn;  // the slab steel table is drawn
    };
    // Column 7 is cleared only with flag 1, lzt 1 and bzpjms 2 together, while the table is drawn
    // for flag 1 whatever the other two hold. The row count is limited at both ends: 200 clears 80
    // rows and -3 clears none.
    const Case cases[] = {
        {"flag 0", 0, 1, 2, 9, 0, false},
        {"flag 2", 2, 1, 2, 9, 0, false},
        {"flag 1", 1, 1, 2, 9, 9, true},
        {"flag 1, other slab bars", 1, 0, 2, 9, 0, true},
        {"flag 1, other slab layout", 1, 1, 1, 9, 0, true},
        {"rows beyond the table", 1, 1, 2, 200, 80, true},
        {"no rows", 1, 1, 2, -3, 0, true},
    };
    const std::string title = "底板钢筋表";
    for (const Case& c : cases) {
        Clear();
        // A new host for each case, so a title drawn by the case before cannot be found again.
        cadhost::CHeadlessHost host;
        ScopedHost use{&host};
        // Indices start at 1, and each cell gets its own value, such as 907 for row 9, column 7,
        // so a write to a wrong cell shows.
        for (int i = 1; i <= design::kMaxBarRows; ++i)
            for (int j = 1; j <= 8; ++j)
                At(CFBSECGJ.JGJ, i, j) = 100 * i + j;
        CFBCTRL.LZT_ = c.lzt;
        CFBCTRL.BZPJMS_ = c.bzpjms;
        CSLABGJ.NUG1_ = c.rows;
        DRW_STEELTABLE(c.flag, 12, 9, 150.5F, -20.0F);
        // With 9 rows cleared, row 9 holds 0 in column 7 while row 10 keeps 1007; the other
        // columns must be unchanged in every case.
        for (int i = 1; i <= design::kMaxBarRows; ++i)
            for (int j = 1; j <= 8; ++j)
                ASSERT_EQ(At(CFBSECGJ.JGJ, i, j), j == 7 && i <= c.cleared ? 0 : 100 * i + j)
                    << c.what << ": row " << i << ", column " << j;
        const cadhost::CDrawing& d = *host.FindDrawing(1);
        bool titled = false;
        // Looks through all entities for the title, so the test does not depend on the order in
        // which the table is drawn.
        for (std::size_t e = 0; e < d.Size(); ++e)
            titled = titled || d.Text(d.At(e)) == title;
        EXPECT_EQ(titled, c.drawn) << c.what;
    }
}

TEST_F(SteelTable, ModelCountsOfTheDimensionMenu) {
    CFBCTRL.NB_ = 220;
    CFBCTRL.M2_ = 3;
    CSLABGJ.NSLAB_ = 4;
    CFBCTRL.IDIMWORD = 7;
    // Must not turn up in the result. The values all differ, so a swapped or wrongly chosen count
    // fails the comparison.
    CFBCTRL.NJJ_ = 99;
    int a = 0, b = 0, c = 0, d = 0;
    GETEFNBE_M2(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{220, 3, 4, 7}));
}

} // namespace
