// The demo in process: its model written by the fixture writer into a work folder of the test,
// the module loaded and started on it, and the suite's plan module drawing the plan as orva's
// plan statement does, under a headless host behind a call log.
#pragma once

#include "../cadhost/ezdxfrun.h"
#include "hostguard.h"
#include "tempfolder.h"
#include "testpaths.h"

#include "entitydump.h"
#include "golden.h"

#include "cadhost/calllog.h"
#include "cadhost/export.h"
#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "modelfixture.h"
#include "plugin/entrypoint.h"
#include "ui/driver.h"
#include "zqpm/zqpm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class DemoPlanHost : public ::testing::Test {
protected:
    // The plan drawing's number and file, as orva's plan statement opens it.
    static constexpr int kPlanDrawingId = 1;
    static constexpr char kPlanFile[] = "Fbpf.T";

    void SetUp() override { log_.SetRecording(false); }

    // No dialog answers queued and an empty dialog log: dialogs are taken as shown.
    static void UseEmptyDialogScript() {
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }

    static nlohmann::json DemoModel() {
        std::ifstream description(testpaths::SourceDir() / "examples/demo/foundation.json");
        return nlohmann::json::parse(description);
    }

    // The demo model (or another) loaded and started on, and the plan drawn.
    cadhost::CDrawing* DrawPlan(const nlohmann::json& model = DemoModel()) {
        fixtures::WriteModel(model, ".");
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
        return host_.FindDrawing(kPlanDrawingId);
    }

    // The drawing exported as NAME.png and NAME.dxf for a person to look at, into the folder
    // SORVEL_DEMO_OUT names (as tools/run.sh demo does) or else `folder`, and its entity dump
    // compared with tests/orva/golden/demoNAME.txt. The folder the files went to.
    std::filesystem::path ExportAndMatch(const cadhost::CDrawing& drawing, const std::string& name,
                                         const std::filesystem::path& folder) {
        host_.EndCommand();
        const char* out = std::getenv("SORVEL_DEMO_OUT");
        std::filesystem::path to = out != nullptr ? std::filesystem::path(out) : folder;
        std::filesystem::create_directories(to);
        for (const char* ext : {".png", ".dxf"}) {
            std::string error;
            EXPECT_TRUE(cadhost::ExportDrawing(host_, drawing, (to / (name + ext)).string(), error))
                << error;
        }
        EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(drawing),
                                          testpaths::SourceDir() / "tests/orva/golden" /
                                              ("demo" + name + ".txt")));
        return to;
    }

    // ExportAndMatch into the build's test-output, then the DXF read back by an independent
    // reader, which finds nothing to mend (for the tests that link ../cadhost/ezdxfrun.cpp).
    void ExportAuditAndMatch(const cadhost::CDrawing& drawing, const std::string& name) {
        const std::filesystem::path folder =
            ExportAndMatch(drawing, name, testpaths::BinDir() / ".." / "test-output" / "orva");
        if (!ezdxfrun::HasEzdxf())
            return;
        EXPECT_EQ(ezdxfrun::Audit(folder / (name + ".dxf")), std::vector<std::string>{"AUDIT 0"});
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
};

// The demo host for a session of commands: no dialog answers queued at the start, the module
// unloaded at the end.
class DemoPlanSession : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        UseEmptyDialogScript();
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        EntryPoint(HOST_UNLOAD, nullptr);
    }
};
