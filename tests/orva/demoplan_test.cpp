// The demo's plan, entity for entity: the demo model written by the fixture writer, the module
// loaded and started on it, and the suite's plan module drawing the plan, as the demo script
// does; the plan's entities are compared with their golden dump.
#include "entitydump.h"
#include "golden.h"
#include "testpaths.h"

#include "cadhost/calllog.h"
#include "cadhost/export.h"
#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "modelfixture.h"
#include "plugin/entrypoint.h"
#include "zqpm/zqpm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The plan drawing's number and file, as orva's plan statement opens it.
constexpr int kPlanDrawingId = 1;
constexpr char kPlanFile[] = "Fbpf.T";

class DemoPlan : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sorvel_demoplan_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        savedDir_ = fs::current_path();
        fs::current_path(dir_);
        savedHost_ = m_pCfg;
        log_.SetRecording(false);
        m_pCfg = &log_;
    }
    void TearDown() override {
        m_pCfg = savedHost_;
        std::error_code ec;
        fs::current_path(savedDir_, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path savedDir_;
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    CCfgHost* savedHost_ = nullptr;
};

} // namespace

TEST_F(DemoPlan, EntitiesMatchTheirGolden) {
    std::ifstream description(testpaths::SourceDir() / "examples/demo/foundation.json");
    fixtures::WriteModel(nlohmann::json::parse(description), ".");

    EntryPoint(HOST_LOAD, nullptr);
    host_.EndCommand();
    EntryPoint(HOST_MODULE_START, nullptr);
    host_.EndCommand();

    int id = kPlanDrawingId;
    const int n = static_cast<int>(sizeof kPlanFile - 1);
    log_.NewDrawing();
    log_.OpenDrawing(id, kPlanFile, n, n);
    log_.SetCurrentDrawing(id);
    ZQPM_HPM();
    host_.EndCommand();

    const cadhost::CDrawing* plan = host_.FindDrawing(kPlanDrawingId);
    ASSERT_NE(plan, nullptr);
    ASSERT_GT(plan->LiveCount(), 0U);
    // The picture, left in the build's bin folder to look at when the golden changes.
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *plan,
                                       (testpaths::BinDir() / "demoplan.png").string(), error))
        << error;
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(*plan),
                                      testpaths::SourceDir() / "tests/orva/golden/demoplan.txt"));
    EntryPoint(HOST_UNLOAD, nullptr);
}
