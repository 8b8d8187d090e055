// The demo's plan, entity for entity: the demo model written by the fixture writer, the module
// loaded and started on it, and the suite's plan module drawing the plan, as the demo script
// does; the plan's entities are compared with their golden dump.
#include "entitydump.h"
#include "golden.h"
#include "hostguard.h"
#include "tempfolder.h"
#include "testpaths.h"

#include "cadhost/calllog.h"
#include "cadhost/export.h"
#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "modelfixture.h"
#include "plugin/entrypoint.h"
#include "zqpm/zqpm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The plan drawing's number and file, as orva's plan statement opens it.
constexpr int kPlanDrawingId = 1;
constexpr char kPlanFile[] = "Fbpf.T";

class DemoPlan : public ::testing::Test {
protected:
    void SetUp() override { log_.SetRecording(false); }

    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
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
