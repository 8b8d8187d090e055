// Leaving the demo's annotated plan and the parameter commands on it, in process: "RETURNMAIN"
// saves the plan (also when a side drawing is current), the beam layout and the annotation
// store; "FBPARA" and "PLPARA" redesign, re-annotate and redraw as the sheet asks; the plan
// module draws what its switches say, and its axes once.
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storelayout.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "model/file/records.h"
#include "plugin/dispatcher.h"

#include "cadhost/drawingfile.h"
#include "cmdmgr/protocol.h"
#include "commonutil/commonutil.h"
#include "demoresults.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "zqmain/followdrawings.h"
#include "zqmain/functions.h"
#include "zqmain/records.h"
#include "zqpm/zqpm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSheet = 2017;
// The host layers of "轴线" and "轴线标注" in suite/layers.txt.
constexpr int kAxisLayer = 6;
constexpr int kAxisNameLayer = 100;

class DemoSave : public DemoResultsHost {
protected:
    void SetUp() override {
        DemoResultsHost::SetUp();
        zqmain::FollowDrawings(host_);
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
    // The distinct lines on a layer that lie within the box of an entity of the fill layer.
    static int SidesInFills(const cadhost::CDrawing& d, int layer, int fillLayer) {
        struct Box {
            float x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || d.Attr(e).layer != fillLayer)
                continue;
            const auto v = d.Values(e);
            Box b{v[0], v[1], v[0], v[1]};
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                b.x0 = std::min(b.x0, v[k]);
                b.x1 = std::max(b.x1, v[k]);
                b.y0 = std::min(b.y0, v[k + 1]);
                b.y1 = std::max(b.y1, v[k + 1]);
            }
            boxes.push_back(b);
        }
        const auto inside = [&](float x, float y) {
            const float tol = 1.0F;
            return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return x >= b.x0 - tol && x <= b.x1 + tol && y >= b.y0 - tol && y <= b.y1 + tol;
            });
        };
        // A cap's top outline may be the column's own: a side drawn twice counts once.
        std::set<std::array<long, 4>> sides;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || d.Attr(e).layer != layer || e.kind != cadhost::EntityKind::LINE)
                continue;
            const auto v = d.Values(e);
            if (!inside(v[0], v[1]) || !inside(v[2], v[3]))
                continue;
            std::array<long, 4> key{std::lround(v[0]), std::lround(v[1]), std::lround(v[2]),
                                    std::lround(v[3])};
            if (std::make_pair(key[2], key[3]) < std::make_pair(key[0], key[1]))
                key = {key[2], key[3], key[0], key[1]};
            sides.insert(key);
        }
        return static_cast<int>(sides.size());
    }
    // The annotation texts with their tags and places, sorted.
    static std::vector<std::string> AnnotationTexts(const cadhost::CDrawing& d) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || d.Attr(e).tag < annotation::kCollectiveBase ||
                !cadhost::IsTextKind(e.kind))
                continue;
            const auto v = d.Values(e);
            texts.push_back(rt::StrCat(d.Attr(e).tag, " ", d.Text(e), " ", std::lround(v[0]), " ",
                                       std::lround(v[1])));
        }
        std::sort(texts.begin(), texts.end());
        return texts;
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
    EXPECT_TRUE(fs::exists(folder_.Path() / fs::path(u8"施工图") / "BEAMCRACK.t"));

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
    const int axes = Count(*plan, kAxisLayer), axisNames = Count(*plan, kAxisNameLayer);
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
    EXPECT_EQ(Count(*plan, kAxisLayer), axes);
    EXPECT_EQ(Count(*plan, kAxisNameLayer), axisNames);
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
    // The column fill: each column drawn filled as well (the demo's columns are rectangles, drawn
    // with four sides each; the column caps share the columns' layer and lie outside the fills).
    EXPECT_EQ(4 * Count(*plan, 33), SidesInFills(*plan, 31, 33));
    EXPECT_EQ(Count(*plan, 33), 19); // the demo's 19 columns
    // The components drawn again on the annotated plan: its beams keep the annotations' names
    // alone, no section name is written again beside them.
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        EXPECT_FALSE(!e.IsErased() && cadhost::IsTextKind(e.kind) && plan->Attr(e).layer == 111)
            << rt::GbkToUtf8(plan->Text(e));
    }
}

// The sheet accepted as it stands redesigns to the same bars: the plan's annotations come back
// the same, and the values saved are those a new start-up reads.
TEST_F(DemoSave, FbparaWithUnchangedValuesAnnotatesTheSameAndSavesWhatStartUpReads) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const std::vector<std::string> before = AnnotationTexts(*plan);
    ASSERT_FALSE(before.empty());
    Answer("ok");
    Run("FBPARA");
    EXPECT_EQ(AnnotationTexts(*plan), before);

    Answer("ok", {{"2007:1276", "150"}, {"2007:1013", "0"}});
    Run("FBPARA");
    CPAPERPARA.planScale = 0.0F;
    NEF_ZQPMSGT_PARA.switches[1] = 1;
    EntryPoint(HOST_MODULE_START, nullptr);
    host_.EndCommand();
    EXPECT_EQ(CPAPERPARA.planScale, 150.0F);
    EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[1], 0);
}

TEST_F(DemoSave, TheFootingDetailScaleStartsAtTwenty) {
    DrawPlan();
    EXPECT_EQ(CPAPERPARA.detailScale, 20.0F);
    EXPECT_EQ(CPAPERPARA.planScale, 100.0F);
}

} // namespace

// ---- Reopening the plan ("012")

class DemoReopen : public DemoSave {
protected:
    static bool Prompted(const cadhost::CHeadlessHost& host, std::string_view text) {
        const auto prompts = host.Prompts();
        return std::find(prompts.begin(), prompts.end(), text) != prompts.end();
    }
    static constexpr std::string_view kOpened = "打开地基梁平法施工图 Fbpf.T\\";
    static constexpr std::string_view kDesigning = "梁配筋，请等待！！！\\";
};

// The data are prepared once per loading: the first "012" designs, a later one only reopens;
// each raises the reopening count.
TEST_F(DemoReopen, FirstReopeningDesignsAndALaterOneOnlyReopens) {
    DrawPlan();
    for (const auto& [before, designs] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(before);
        ASSERT_EQ(CDIMVARS.IBZDONE, before);
        host_.ClearMessages();
        Run("012");
        EXPECT_EQ(CDIMVARS.IBZDONE, before + 1);
        EXPECT_EQ(CDIMVARS.ISTATEFB, 2);
        EXPECT_EQ(Prompted(host_, kDesigning), designs);
        EXPECT_TRUE(Prompted(host_, kOpened));
        EXPECT_EQ(host_.CurrentId(), kPlanDrawingId);
    }
}

TEST_F(DemoReopen, AfterAnAnnotationRunOnlyReopens) {
    Annotate();
    ASSERT_EQ(CDIMVARS.IBZDONE, 1);
    host_.ClearMessages();
    Run("012");
    EXPECT_EQ(CDIMVARS.IBZDONE, 2);
    EXPECT_FALSE(Prompted(host_, kDesigning));
    EXPECT_TRUE(Prompted(host_, kOpened));
}

// The wall openings entered on the plan belong to the drawing that was open: a reopened plan
// starts without them.
TEST_F(DemoReopen, ReopeningForgetsTheWallOpenings) {
    DrawPlan();
    CDRAWSIZE.openingCount = 2;
    Run("012");
    EXPECT_EQ(CDRAWSIZE.openingCount, 0);
}

TEST_F(DemoReopen, SavesTheCurrentDrawingOnlyWhenModified) {
    DrawPlan();
    Run("012");
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        if (modified)
            host_.DrawLine(0.0F, 0.0F, 100.0F, 100.0F);
        log_.Clear();
        log_.SetRecording(true);
        Run("012");
        log_.SetRecording(false);
        EXPECT_EQ(log_.CallsOf("SaveDrawing").size(), modified ? 1U : 0U);
    }
}

// The plan written on leaving comes back whole: its entities and its title.
TEST_F(DemoReopen, ReopensThePlanAsItWasSavedWithItsTitle) {
    Annotate();
    host_.Input().Push(cadhost::InputEvent::Point(9600.0F, -5500.0F));
    Run("WRITETNAME");
    Run("RETURNMAIN");
    const std::string saved = folder_.Read("Fbpf.T");
    ASSERT_FALSE(saved.empty());
    host_.CloseAllDrawings();
    commonutil::ResetDrawingInfo();

    Run("012");
    const cadhost::CDrawing* plan = host_.FindDrawing(kPlanDrawingId);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(cadhost::FormatDrawingFile(*plan, host_.Symbols()), saved);
    char name[80], data[80];
    int type = 0, first = 0, second = 0, last = kPlanDrawingId;
    qeRead_DrawingInfo(type, name, first, second, data, last);
    EXPECT_EQ(std::string(data, 23), "基 础 梁 平 面 配 筋 图");
    // Leaving again writes the same file.
    Run("RETURNMAIN");
    EXPECT_EQ(folder_.Read("Fbpf.T"), saved);
}

TEST_F(DemoReopen, WithoutAPlanFileSaysSoAndOpensAnEmptyPlan) {
    fixtures::WriteModel(DemoModel(), ".");
    EntryPoint(HOST_LOAD, nullptr);
    EntryPoint(HOST_MODULE_START, nullptr);
    host_.EndCommand();
    Run("012");
    EXPECT_TRUE(Prompted(host_, "没有找到地基梁平法施工图 Fbpf.T，打开的是一张空图"));
    const cadhost::CDrawing* plan = host_.FindDrawing(kPlanDrawingId);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->LiveCount(), 0U);
    EXPECT_EQ(CDIMVARS.IBZDONE, 1);
}

// A damaged plan file is not opened: the host says why, nothing claims it was opened, and
// leaving does not write over it.
TEST_F(DemoReopen, DamagedPlanFileIsReportedAndLeftAsItIs) {
    fixtures::WriteModel(DemoModel(), ".");
    EntryPoint(HOST_LOAD, nullptr);
    EntryPoint(HOST_MODULE_START, nullptr);
    host_.EndCommand();
    const std::string damaged = std::string(cadhost::kDrawingFileSignature) + "\ne 2 1 1 1\n";
    folder_.Write("Fbpf.T", damaged);
    host_.ClearMessages();
    Run("012");
    EXPECT_FALSE(Prompted(host_, kOpened));
    const auto& messages = host_.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const cadhost::HostMessage& m) {
        return m.kind == cadhost::MessageKind::ERROR;
    }));
    EXPECT_EQ(CDIMVARS.IBZDONE, 0);
    Run("RETURNMAIN");
    EXPECT_EQ(folder_.Read("Fbpf.T"), damaged);
}
