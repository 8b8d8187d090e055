// Module start-up and leaving: the defaults and state words of the run, the host switches, the
// model set-up after the reader (or its absence), a repeated start-up, a model beyond a limit,
// the start-up helpers, and the host calls of "RETURNMAIN".
#include "tempfolder.h"

#include "design/driver/driver.h"
#include "design/results/records.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimvars.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "plan/components/displaystate.h"
#include "plugin/entrypoint.h"
#include "plugin/pluginapp.h"
#include "plugin/runstate.h"
#include "plugin/startup.h"
#include "zqmain/followdrawings.h"
#include "zqmain/functions.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "plugintest.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json LoadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        savedDrawTp_ = NEF_DRAWTP;
        NEF_DRAWTP = 0;
        model::ClearModel();
    }
    void TearDown() override {
        NEF_DRAWTP = savedDrawTp_;
        model::ClearModel();
    }
    // Position of the first host call of the operation, -1 when there is none.
    long FirstCall(const std::string& op) const {
        const auto& calls = log_.Calls();
        for (std::size_t k = 0; k < calls.size(); ++k)
            if (calls[k].rfind(op + "(", 0) == 0)
                return static_cast<long>(k);
        return -1;
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
    std::int32_t savedDrawTp_ = 0;
};

// Everything start-up resets, set to other values.
void Disturb() {
    ISTATEFB = 2;
    IBZDONE = 3;
    IRESULTSRC = 1;
    CFBSHEET.NSHEETBEAM = 4;
    CFBSHEET.NSHEETSPAN = 9;
    std::fill(std::begin(CFBCTRL.LABELSW), std::end(CFBCTRL.LABELSW), 9);
    CLPMSET.LPMSHEETNO = 4;
    CLPMSET.LPMWIDEXT = 0.5F;
    CLPMSET.LPMHIGHEXT = 0.5F;
    CDIMVARS.HORBZVIS = 0.0F;
    CDIMVARS.VERBZVIS = 0.0F;
    CDIMVARS.IDIMSTEP = 0;
    CCMPDRAW.displayState = 3;
    SET3DSTATE(3);
    CCOLWALLINEPOINT.firstWord = 0;
    CPROJECT.flags300[17] = 1;
    CPROJECT.flags2000[1999] = 1;
    CPROJECT.textSizeNumber = 6;
    std::fill(std::begin(CPROJECT.textHeights), std::end(CPROJECT.textHeights), 0.0F);
    std::fill(std::begin(CPROJECT.textWidths), std::end(CPROJECT.textWidths), 0.0F);
    CPROJECT.footingDetailValues[0] = CPROJECT.footingDetailValues[1] = 0;
    CPROJECT.sketchMoving = -1;
    CPROJECT.sketchScale = 1.0F;
    CPROJECT.folderLength = 12;
    CDRAWSIZE.openingCount = 3; // openings entered on the last model's plan
    std::fill(std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches), 7);
    CPROJECT.sheet.paperNumber = 99;
}

TEST_F(StartUp, WithoutAModelFileStillResetsEverythingAndEmptiesTheSheet) {
    Disturb();
    int cancel = 0;
    KUB_MYMAIN(13, cancel); // no results here: refused
    ASSERT_TRUE(design::LastDesignRefused());
    EXPECT_EQ(EntryPoint(HOST_MODULE_START, nullptr), 0);

    // The refusal belonged to the model read before: nothing of this one was refused.
    EXPECT_FALSE(design::LastDesignRefused());

    EXPECT_FALSE(plugin::LastStartUp().modelFileFound);
    EXPECT_EQ(std::vector<int>({ISTATEFB, IBZDONE, IRESULTSRC}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 0);
    EXPECT_EQ(CFBSHEET.NSHEETSPAN, 9); // emptying the sheet touches nothing else
    EXPECT_EQ(std::vector<int>(std::begin(CFBCTRL.LABELSW), std::end(CFBCTRL.LABELSW)),
              std::vector<int>({2, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(CLPMSET.LPMSHEETNO, 1);
    EXPECT_EQ(CLPMSET.LPMWIDEXT, 0.0F);
    EXPECT_EQ(CLPMSET.LPMHIGHEXT, 0.0F);
    EXPECT_EQ(CDIMVARS.HORBZVIS, 1.0F);
    EXPECT_EQ(CDIMVARS.VERBZVIS, 1.0F);
    EXPECT_EQ(CDIMVARS.IDIMSTEP, 5);
    EXPECT_EQ(CCMPDRAW.displayState, 2);
    EXPECT_EQ(CHzComponent::DisplayState(), 2);
    EXPECT_EQ(CCOLWALLINEPOINT.firstWord, 5);
    EXPECT_EQ(CPROJECT.flags300[17], 0);
    EXPECT_EQ(CPROJECT.flags2000[1999], 0);
    EXPECT_EQ(CPROJECT.textSizeNumber, 1);
    // The standard text sizes: heights 2.5 to 20 mm, 0.7 as wide; the user's own size 8 kept.
    EXPECT_EQ(std::vector<float>(std::begin(CPROJECT.textHeights), std::end(CPROJECT.textHeights)),
              std::vector<float>({2.5F, 3.5F, 5.0F, 7.0F, 10.0F, 14.0F, 20.0F, 0.0F}));
    const std::vector<float> widths = {1.75F, 2.45F, 3.5F, 4.9F, 7.0F, 9.8F, 14.0F, 0.0F};
    for (std::size_t k = 0; k < widths.size(); ++k)
        EXPECT_FLOAT_EQ(CPROJECT.textWidths[k], widths[k]) << k + 1;
    EXPECT_EQ(CPROJECT.footingDetailValues[0], 1);
    EXPECT_EQ(CPROJECT.footingDetailValues[1], 1);
    EXPECT_EQ(CPROJECT.sketchMoving, 0);
    EXPECT_EQ(CPROJECT.sketchCharSize1, 3.0F);
    EXPECT_EQ(CPROJECT.sketchCharSize2, 4.0F);
    EXPECT_EQ(CPROJECT.sketchScale, 300.0F);
    EXPECT_EQ(CPROJECT.folderLength, 0);
    EXPECT_EQ(CDRAWSIZE.openingCount, 0);
    // No model: the set-up after the reader did not run.
    EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[0], 7);
    EXPECT_EQ(CPROJECT.sheet.paperNumber, 99);

    // The three host switches, off and in this order.
    const long scroll = FirstCall("ShowScrollBars");
    const long flag = FirstCall("SetInitFlag");
    const long sw = FirstCall("SetInitSwitch");
    ASSERT_GE(scroll, 0);
    EXPECT_LT(scroll, flag);
    EXPECT_LT(flag, sw);
    EXPECT_EQ(log_.CallsOf("SetInitFlag"), std::vector<std::string>{"SetInitFlag(0)"});
    EXPECT_EQ(log_.CallsOf("SetInitSwitch"), std::vector<std::string>{"SetInitSwitch(0)"});
    // The preparation of the existing drawing, asked for by NEF_DRAWTP 0.
    EXPECT_EQ(PreparationsBegun(log_), 1);
}

TEST_F(StartUp, PreparationOnlyForAnExistingDrawing) {
    NEF_DRAWTP = 1;
    INITIAL_CFG();
    EXPECT_EQ(PreparationsBegun(log_), 0);
}

// The state a start-up leaves in the records and stores.
struct Snapshot {
    std::vector<int> counts;
    std::vector<int> nodeFooting;
    std::vector<float> sheet;
    std::vector<int> words;

    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "counts " << ::testing::PrintToString(s.counts) << ", footings "
        << ::testing::PrintToString(s.nodeFooting) << ", sheet "
        << ::testing::PrintToString(s.sheet) << ", words " << ::testing::PrintToString(s.words);
}

Snapshot Take() {
    Snapshot s;
    for (int kind = 1; kind <= 7; ++kind)
        s.counts.push_back(GETHZCMPNTCOUNT(kind));
    s.counts.push_back(g_GridSegmentStore.Count());
    s.counts.push_back(CPMGJBZ.columnCount);
    s.counts.push_back(CPMGJ.typeCount);
    s.counts.push_back(CIDAIS.capCount);
    s.counts.push_back(CIFBEAM.count);
    s.counts.push_back(ISTATEFB);
    s.nodeFooting.assign(CCOLWALLINEPOINT.nodeFooting,
                         CCOLWALLINEPOINT.nodeFooting + CXY_PM_FDT.nodeCount);
    const model::SheetSize& p = CPROJECT.sheet;
    s.sheet = {static_cast<float>(p.paperNumber),
               p.paperWidth,
               p.paperHeight,
               p.bindingMargin,
               p.margin,
               static_cast<float>(p.turned),
               p.widthFactor,
               p.heightFactor,
               p.lengtheningStep,
               CPAPERPARA.paperNumber,
               CPAPERPARA.planScale,
               CPAPERPARA.detailScale};
    s.words.assign(std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches));
    for (int k = 0; k < CIDAIS.capCount; ++k)
        s.words.push_back(CIDAIS.caps[k].node);
    return s;
}

TEST_F(StartUp, TwiceGivesTheStateOfOnce) {
    fixtures::WriteModel(LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json"), ".");
    CPAPERPARA.detailScale = 25.0F;
    INITIAL_CFG();
    ASSERT_TRUE(plugin::LastStartUp().modelFileFound);
    ASSERT_EQ(plugin::LastStartUp().readerStatus, 0);
    const Snapshot once = Take();
    EXPECT_GT(once.counts[0] + once.counts[2], 0);
    // The reader's paper values stay but for the footing-detail scale.
    EXPECT_EQ(CPAPERPARA.detailScale, 25.0F);

    CLayerColorTable* table = g_pColorTable;
    Disturb();
    INITIAL_CFG();
    EXPECT_EQ(Take(), once);
    EXPECT_EQ(g_pColorTable, table);
    EXPECT_EQ(g_pColorTable->ColorCount(), 10);
}

TEST_F(StartUp, NewModelReplacesTheOneReadBefore) {
    const auto full = LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json");
    const auto demo = LoadJson(testpaths::SourceDir() / "examples/demo/foundation.json");
    fixtures::WriteModel(demo, ".");
    INITIAL_CFG();
    const Snapshot demoAlone = Take();

    // The model changed between two start-ups: nothing of the first one stays in the stores.
    model::ClearModel();
    fixtures::WriteModel(full, ".");
    INITIAL_CFG();
    ASSERT_NE(Take(), demoAlone);
    fixtures::WriteModel(demo, ".");
    INITIAL_CFG();
    EXPECT_EQ(Take(), demoAlone);
}

TEST_F(StartUp, ModelFileGoneSinceTheLastStartUpLeavesNoModel) {
    fixtures::WriteModel(LoadJson(testpaths::SourceDir() / "examples/demo/foundation.json"), ".");
    INITIAL_CFG();
    ASSERT_GT(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM)) +
                  CIFBEAM.count,
              0);

    // The preparation that follows must find no beams of the model read before.
    std::filesystem::remove(model::kModelFileName);
    INITIAL_CFG();
    EXPECT_FALSE(plugin::LastStartUp().modelFileFound);
    std::vector<int> counts;
    for (int kind = 1; kind <= 7; ++kind)
        counts.push_back(GETHZCMPNTCOUNT(kind));
    counts.push_back(g_GridSegmentStore.Count());
    counts.push_back(CIFBEAM.count);
    counts.push_back(CISLABBAND.count);
    counts.push_back(CXY_PM_FDT.nodeCount);
    EXPECT_EQ(counts, std::vector<int>(counts.size(), 0));
}

TEST_F(StartUp, ModelSetUpFillsThePlanRecords) {
    fixtures::WriteModel(LoadJson(testpaths::SourceDir() / "examples/demo/foundation.json"), ".");
    Disturb();
    INITIAL_CFG();
    ASSERT_EQ(plugin::LastStartUp().readerStatus, 0);
    // Plan switches without a parameter file.
    EXPECT_EQ(std::vector<int>(std::begin(NEF_ZQPMSGT_PARA.switches),
                               std::end(NEF_ZQPMSGT_PARA.switches)),
              std::vector<int>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(CPAPERPARA.planScale, 100.0F);
    // The plan member records hold the model's columns.
    ASSERT_EQ(CPMGJBZ.columnCount, CPROJECT.columnCount);
    EXPECT_GT(CPMGJBZ.columnCount, 0);
    EXPECT_TRUE(std::equal(&CPROJECT.columns[0][0],
                           &CPROJECT.columns[0][0] + std::ptrdiff_t{5} * CPROJECT.columnCount,
                           &CPMGJBZ.columns[0][0]));
    EXPECT_EQ(CPMGJ.typeCount, CPROJECT.columnTypeCount);
    EXPECT_EQ(CPMGJ.sizes[1][0], CPROJECT.columnTypeSizes[1][0]);
    // The paper of the demo (A2) from the host's paper table.
    EXPECT_EQ(CPROJECT.sheet.paperNumber, 2);
    EXPECT_EQ(CPROJECT.sheet.paperWidth, 559.0F + 25.0F + 10.0F);
    EXPECT_EQ(CPROJECT.sheet.paperHeight, 400.0F + 20.0F);
    // The component store reads the node tables of the records.
    EXPECT_EQ(CHzComponent::ColumnArray(), CCOLWALLINEPOINT.nodeColumn);
    EXPECT_EQ(CHzComponent::FootingArray(), CCOLWALLINEPOINT.nodeFooting);
    EXPECT_EQ(CHzComponent::ShortList(), CJAN.nodeList);
}

TEST_F(StartUp, ModelBeyondALimitIsReportedAndTheSetUpSkipped) {
    json nodes = json::array();
    for (int k = 0; k < 8001; ++k)
        nodes.push_back({k, 0});
    fixtures::WriteModel(json{{"nodes", nodes}}, ".");
    Disturb();
    CPMGJBZ.columnCount = 5;
    EXPECT_EQ(EntryPoint(HOST_MODULE_START, nullptr), 0);
    EXPECT_TRUE(plugin::LastStartUp().modelFileFound);
    EXPECT_EQ(plugin::LastStartUp().readerStatus, 1);
    const auto prompts = log_.CallsOf("ShowPrompt");
    ASSERT_FALSE(prompts.empty());
    // The steps after the reader did not run; the sheet and the preparation still did.
    EXPECT_EQ(NEF_ZQPMSGT_PARA.switches[0], 7);
    EXPECT_EQ(CPROJECT.sheet.paperNumber, 99);
    EXPECT_EQ(CPMGJBZ.columnCount, 5);
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 0);
    EXPECT_EQ(ISTATEFB, 0);
    EXPECT_EQ(PreparationsBegun(log_), 1);
}

// ---- Start-up helpers

// Plan nodes at the given points and one footing type of a w x d rectangle.
void PlanWithFootingType(const std::vector<std::pair<float, float>>& nodes, float w, float d) {
    CXY_PM_FDT.nodeCount = static_cast<int>(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        CXY_PM_FDT.xy[k][0] = nodes[k].first;
        CXY_PM_FDT.xy[k][1] = nodes[k].second;
    }
    std::fill(std::begin(CPROJECT.footingTypes[0]), std::end(CPROJECT.footingTypes[0]), 0.0F);
    CPROJECT.footingTypes[0][1] = 1.0F; // one step: width value 9, depth value 10
    CPROJECT.footingTypes[0][8] = w;
    CPROJECT.footingTypes[0][9] = d;
    CPROJECT.footingTypeCount = 1;
}

using StartUpHelpers = StartUp;

TEST_F(StartUpHelpers, FirstFootingListedWinsANode) {
    PlanWithFootingType({{0, 0}, {400, 0}, {5000, 0}}, 1000.0F, 1000.0F);
    CPROJECT.footingCount = 2;
    const std::int32_t f1[5] = {2, 1, 0, 0, 0}; // around node 2, covering nodes 1 and 2
    const std::int32_t f2[5] = {1, 1, 0, 0, 0}; // around node 1, covering nodes 1 and 2
    std::copy(f1, f1 + 5, CPROJECT.footings[0]);
    std::copy(f2, f2 + 5, CPROJECT.footings[1]);
    CCOLWALLINEPOINT.nodeFooting[2] = 77;
    COUNT_JD_DJ();
    EXPECT_EQ(std::vector<int>(CCOLWALLINEPOINT.nodeFooting, CCOLWALLINEPOINT.nodeFooting + 3),
              std::vector<int>({1, 1, 0}));
}

TEST_F(StartUpHelpers, TurnedFootingOffsetAlongItsOwnAxis) {
    // Turned by 90 degrees, the offset (100, 0) puts the centre 100 mm above the node.
    PlanWithFootingType({{0, 0}, {0, 100}, {100, 0}}, 60.0F, 60.0F);
    CPROJECT.footingCount = 1;
    const std::int32_t f[5] = {1, 1, 100, 0, 90};
    std::copy(f, f + 5, CPROJECT.footings[0]);
    COUNT_JD_DJ();
    EXPECT_EQ(std::vector<int>(CCOLWALLINEPOINT.nodeFooting, CCOLWALLINEPOINT.nodeFooting + 3),
              std::vector<int>({0, 1, 0}));
}

TEST_F(StartUpHelpers, FootingsWithoutAPlaceOrAnOutlineAreLeftOut) {
    PlanWithFootingType({{0, 0}}, 1000.0F, 1000.0F);
    CPROJECT.footingTypes[1][1] = 1.0e9F; // a step count beyond the type's record
    CPROJECT.footingCount = 4;
    const std::int32_t bad[4][5] = {
        {0, 1, 0, 0, 0}, {9, 1, 0, 0, 0}, {1, -1, 0, 0, 0}, {1, 2, 0, 0, 0}};
    for (int k = 0; k < 4; ++k)
        std::copy(bad[k], bad[k] + 5, CPROJECT.footings[k]);
    COUNT_JD_DJ();
    EXPECT_EQ(CCOLWALLINEPOINT.nodeFooting[0], 0);
}

TEST_F(StartUpHelpers, PaperNumberSplitsIntoPaperAndLengthening) {
    CPAPERPARA.paperNumber = 2.25F;
    CPROJECT.sheet.turned = 1;
    CPROJECT.sheet.heightFactor = 0.5F;
    FILLPAPERDATA();
    const model::SheetSize& s = CPROJECT.sheet;
    EXPECT_EQ(s.paperNumber, 2);
    EXPECT_FLOAT_EQ(s.widthFactor, 0.25F);
    EXPECT_EQ(s.heightFactor, 0.0F);
    EXPECT_EQ(s.turned, 0);
    // A2 lengthened by a quarter: frame (559 + 35) x 1.25 - 35 wide, 400 high.
    EXPECT_FLOAT_EQ(s.bindingMargin, 25.0F);
    EXPECT_FLOAT_EQ(s.margin, 10.0F);
    EXPECT_FLOAT_EQ(s.paperWidth, 707.5F + 25.0F + 10.0F);
    EXPECT_FLOAT_EQ(s.paperHeight, 400.0F + 20.0F);
    EXPECT_FLOAT_EQ(s.lengtheningStep, (707.5F + 35.0F) / 8.0F);
}

TEST_F(StartUpHelpers, ColumnCopiesKeepToTheRoomOfThePlanRecords) {
    std::vector<std::int16_t> columns(std::size_t{5} * 20000);
    for (std::size_t k = 0; k < columns.size(); ++k)
        columns[k] = static_cast<std::int16_t>(k % 30000);
    std::vector<float> sizes(std::size_t{2} * 500, 7.0F);
    ICOMTOZQSRARRAY(20000, columns.data(), 500, sizes.data());
    EXPECT_EQ(CPMGJBZ.columnCount, 11200);
    EXPECT_EQ(CPMGJBZ.columns[11199][4], columns[5 * 11199 + 4]);
    EXPECT_EQ(CPMGJ.typeCount, 300);
    EXPECT_EQ(CPMGJ.sizes[299][1], 7.0F);
    ICOMTOZQSRARRAY(-3, columns.data(), -1, sizes.data());
    EXPECT_EQ(CPMGJBZ.columnCount, 0);
    EXPECT_EQ(CPMGJ.typeCount, 0);
}

// ---- Leaving

TEST_F(StartUp, ReturnMainEndsTheDrawingsInTheHostsOrder) {
    // No drawing is open: the steps run all the same.
    EXPECT_EQ(RunPluginCommand("RETURNMAIN"), 0);
    // The stored slab bars are drawn (none are stored: no polyline); the rebar table is not
    // asked for.
    EXPECT_FALSE(log_.Called("DrawPolyline"));
    EXPECT_FALSE(log_.Called("DrawChineseText"));
    // After the plan's own leaving steps (tested with them), the host's graphics and drawings.
    std::vector<std::string> calls = log_.Calls();
    const auto shutdown = std::find(calls.begin(), calls.end(), "ShutdownGraphics()");
    ASSERT_NE(shutdown, calls.end());
    calls.erase(calls.begin(), shutdown);
    EXPECT_EQ(calls, (std::vector<std::string>{"ShutdownGraphics()", "CloseGraphics()",
                                               "CloseAllDrawings()", "SetUpdateMode(0)",
                                               "SaveDrawing()"}));
}

// A full disk may refuse one file of the leave and not the others: the messages then say which
// were saved and which kept their old contents. A folder in a file's place stands for the full
// disk (the tests may run as root, for whom nothing is read-only).
TEST_F(StartUp, ReturnMainSaysWhichFilesWereSavedWhenOneIsRefused) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* folderInPlaceOf;   // nullptr: every file can be written
        std::vector<std::string> said; // about the leave, a message each
    };
    const std::string advice =
        "以上文件可能不一致, 请排除不能保存的原因后用DRAWFBGJBZ重新标注钢筋再退出";
    const Case cases[] = {
        {"every file written", nullptr, {}},
        {"the plan refused",
         "Fbpf.T",
         {"退出时 平法施工图 Fbpf.T 没有保存(原文件保留)", "退出时 标注文件 .//fbeam.gj 已保存",
          advice}},
        {"the store refused",
         "fbeam.gj",
         {"退出时 标注文件 .//fbeam.gj 没有保存(原文件保留)", "退出时 平法施工图 Fbpf.T 已保存",
          advice}},
    };
    zqmain::FollowDrawings(host_);
    // The session's design ran (one that refused its results saves nothing: see the demo's).
    design::ForgetLastDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"Fbpf.T", "fbeam.gj"})
            fs::remove_all(folder_.Path() / name);
        if (c.folderInPlaceOf != nullptr)
            fs::create_directory(folder_.Path() / c.folderInPlaceOf);
        host_.OpenDrawing(1, "Fbpf.T", 6, 6);
        zqmain::NoteDrawingOpened(1, "Fbpf.T");
        int plan = 1;
        host_.SetCurrentDrawing(plan);
        host_.DrawLine(0.0F, 0.0F, 100.0F, 0.0F); // something the save has to write
        CDIMVARS.IBZDONE = 1;
        host_.ClearMessages();
        EXPECT_EQ(RunPluginCommand("RETURNMAIN"), 0);
        // The whole text, as the message box shows it (the prompt line holds its start).
        std::vector<std::string> told;
        for (const auto& m : host_.Messages())
            if (m.text.rfind("退出时 ", 0) == 0 || m.text == advice)
                told.push_back(m.text);
        EXPECT_EQ(told, c.said);
        if (c.said.empty()) {
            EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "Fbpf.T"));
            EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "fbeam.gj"));
        }
        zqmain::ResetDrawings();
    }
    CDIMVARS.IBZDONE = 0;
}

} // namespace
