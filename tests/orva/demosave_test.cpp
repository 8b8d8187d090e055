// Leaving the demo's annotated plan and the parameter commands on it, in process: "RETURNMAIN"
// saves the plan (also when a side drawing is current), the beam layout and the annotation
// store; "FBPARA" and "PLPARA" redesign, re-annotate and redraw as the sheet asks; the plan
// module draws what its switches say, and its axes once.
#include "annotation/bzedit.h"
#include "annotation/mainfbpf.h"
#include "annotation/planentities.h"
#include "annotation/plannotation.h"
#include "annotation/storefile.h"
#include "design/records.h"
#include "drawkit/dimvars.h"
#include "plugin/dispatcher.h"

#include "cadhost/drawingfile.h"
#include "cmdmgr/protocol.h"
#include "demoresults.h"
#include "drawingtable.h"
#include "zqmain/functions.h"
#include "zqmain/records.h"
#include "zqpm/zqpm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSheet = 2017;

class DemoSave : public DemoResultsHost {
protected:
    void SetUp() override {
        DemoResultsHost::SetUp();
        FollowDrawingsInMainModule(host_);
    }
    void TearDown() override {
        DemoResultsHost::TearDown();
        host_.SetDrawingObserver({});
        zqmain::ResetDrawings();
    }

    void Run(const char* command) {
        RunPluginCommand(command);
        host_.EndCommand();
    }
    // Runs the command with the call log on; answers how often each layer was erased.
    std::map<int, int> RunErasing(const char* command) {
        log_.SetRecording(true);
        Run(command);
        log_.SetRecording(false);
        std::map<int, int> erased;
        for (const std::string& call : log_.CallsOf("EraseLayer"))
            ++erased[std::stoi(call.substr(call.find('(') + 1))];
        return erased;
    }
    static void Answer(const char* action,
                       std::vector<std::pair<std::string, std::string>> values = {}) {
        ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{kSheet, action, std::move(values)});
    }

    // Live entities of the drawing on the layer; with a tag of at least kCollectiveBase only.
    static int Count(const cadhost::CDrawing& d, int layer) {
        int n = 0;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            n += !e.IsErased() && d.Attr(e).layer == layer ? 1 : 0;
        }
        return n;
    }
    static int Annotations(const cadhost::CDrawing& d) {
        int n = 0;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            n += !e.IsErased() && d.Attr(e).tag >= annotation::kCollectiveBase ? 1 : 0;
        }
        return n;
    }
};

TEST_F(DemoSave, LeavingAfterTheCrackDrawingSavesThePlanTheLayoutAndTheStore) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const int annotations = Annotations(*plan);
    ASSERT_GT(annotations, 0);
    MenuItemRecord crack{"IDM_CRACK", 0, 1};
    EntryPoint(HOST_MENU_ITEM, &crack);
    host_.EndCommand();
    ASSERT_NE(host_.CurrentId(), kPlanDrawingId);
    fs::remove("fbeam.gj");

    Run("RETURNMAIN");
    // The plan as it was drawn, in the host's format.
    const std::string saved = folder_.Read("Fbpf.T");
    EXPECT_EQ(saved.substr(0, saved.find('\n')), cadhost::kDrawingFileSignature);
    cadhost::CDrawing reread;
    std::string error;
    ASSERT_TRUE(cadhost::ParseDrawingFile(saved, "Fbpf.T", reread, nullptr, error)) << error;
    EXPECT_EQ(Annotations(reread), annotations);
    // The crack-width drawing was saved before it was closed.
    EXPECT_TRUE(fs::exists(folder_ / "施工图" / "BEAMCRACK.t"));

    // The beam layout: its stamp, 8 beams over 26 elements, then 11 words for each of 26 spans.
    std::istringstream layout(folder_.Read("FBEAM_DAT.DATA"));
    std::vector<long> words;
    for (long w = 0; layout >> w;)
        words.push_back(w);
    ASSERT_GE(words.size(), 3U);
    EXPECT_EQ(words[0], 20051026);
    EXPECT_EQ(words[1], 8);
    EXPECT_EQ(words[2], 26);
    EXPECT_EQ(words.size(), 3U + 26U + 8U + 26U * 11U);

    // The store of this session is in its file, whole.
    annotation::StoreImage image;
    ASSERT_EQ(annotation::ReadStoreImage(folder_.Read("fbeam.gj"), image, error),
              annotation::StoreImageStatus::LOADED)
        << error;
    EXPECT_EQ(image.jz.size(), 8U);
}

TEST_F(DemoSave, FbparaRedesignsAndRedrawsTheAnnotationsTheSwitchesAndTheAxesOnce) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const int axes = Count(*plan, 1), axisNames = Count(*plan, 2);
    ASSERT_GT(axes, 0);
    NEF_DRAWTP = 1;
    CDIMVARS.IRESULTSRC = 1;
    const int drawn = zqpm::DrawCount();
    Answer("ok", {{"2007:1002", "0"}, {"2007:1276", "150"}});
    log_.SetRecording(true);
    Run("FBPARA");
    log_.SetRecording(false);
    // The four annotation layers after the new preparation, then the eleven component layers.
    const std::vector<std::string> erased = log_.CallsOf("EraseLayer");
    ASSERT_GE(erased.size(), 15U);
    const std::vector<std::string> first(erased.begin(), erased.begin() + 5);
    EXPECT_EQ(first,
              (std::vector<std::string>{"EraseLayer(501)", "EraseLayer(502)", "EraseLayer(503)",
                                        "EraseLayer(504)", "EraseLayer(111)"}));
    EXPECT_EQ(NEF_DRAWTP, 0);
    EXPECT_EQ(CDIMVARS.IRESULTSRC, 1);
    EXPECT_EQ(zqpm::DrawCount(), drawn + 1);
    EXPECT_EQ(CPAPERPARA.planScale, 150.0F);
    EXPECT_GT(Annotations(*plan), 0);
    // Columns switched off: none drawn; the axes drawn once.
    EXPECT_EQ(Count(*plan, 31), 0);
    EXPECT_EQ(Count(*plan, 1), axes);
    EXPECT_EQ(Count(*plan, 2), axisNames);
    EXPECT_GT(Count(*plan, 111), 0);
}

TEST_F(DemoSave, FbparaCancelledLeavesThePlanTheSwitchesAndTheFile) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const std::string file = folder_.Read("zqsgt.par");
    const std::size_t size = plan->LiveCount();
    Answer("cancel", {{"2007:1002", "0"}});
    EXPECT_TRUE(RunErasing("FBPARA").empty());
    EXPECT_EQ(plan->LiveCount(), size);
    EXPECT_EQ(folder_.Read("zqsgt.par"), file);
    EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[0], 1);
    const auto prompts = host_.Prompts();
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "取消基础梁配筋参数修改！！！"),
              prompts.end());
}

TEST_F(DemoSave, FbparaOnAPlanWithoutAnnotationsLeavesTheAnnotationLayers) {
    DrawPlan();
    NEF_DRAWTP = 1;
    Answer("ok");
    std::map<int, int> erased = RunErasing("FBPARA");
    EXPECT_EQ(erased[501], 0);
    EXPECT_EQ(erased[111], 1);
    EXPECT_EQ(NEF_DRAWTP, 1);
}

// The new annotations are prepared before the old ones go: a preparation that cannot design
// (the saved source asks for the beam table, which is gone) leaves the plan's annotations.
TEST_F(DemoSave, FbparaKeepsTheAnnotationsWhenTheirPreparationFails) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const int annotations = Annotations(*plan);
    folder_.Write("JZBZ_DAT.STA", " 2\n 0.0\n 0.0\n");
    fs::remove("BEAMEF.ZJ");
    CDIMVARS.IRESULTSRC = 1;
    Answer("ok");
    std::map<int, int> erased = RunErasing("FBPARA");
    EXPECT_EQ(erased[501], 0);
    EXPECT_EQ(Annotations(*plan), annotations);
    EXPECT_EQ(erased[111], 1);
}

TEST_F(DemoSave, PlparaWritesItsOwnFileAndNeverRedesigns) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const int annotations = Annotations(*plan);
    fs::remove("zqsgt.par");
    host_.ClearMessages();
    Answer("ok", {{"2007:1003", "1"}});
    std::map<int, int> erased = RunErasing("PLPARA");
    EXPECT_TRUE(fs::exists("zqzwpmt.par"));
    EXPECT_FALSE(fs::exists("zqsgt.par"));
    EXPECT_EQ(erased[501], 0);
    EXPECT_EQ(Annotations(*plan), annotations);
    const auto prompts = host_.Prompts();
    EXPECT_EQ(std::find(prompts.begin(), prompts.end(), "梁配筋，请等待！！！\\"), prompts.end());
    // The column fill: each column drawn filled as well.
    EXPECT_EQ(Count(*plan, 33), Count(*plan, 31));
    EXPECT_GT(Count(*plan, 33), 0);
}

TEST_F(DemoSave, TheFootingDetailScaleStartsAtTwenty) {
    DrawPlan();
    EXPECT_EQ(CPAPERPARA.detailScale, 20.0F);
    EXPECT_EQ(CPAPERPARA.planScale, 100.0F);
}

} // namespace
