// The demo in process with its analysis results as its run writes them (derived, with the beam
// table), an empty dialog script, and the module unloaded after each test without saving.
#pragma once

#include "annotation/store/mainfbpf.h"
#include "demoplanhost.h"
#include "derivefixture.h"
#include "drawkit/dimvars.h"
#include "resultsfixture.h"
#include "ui/driver.h"

#include <filesystem>
#include <fstream>

class DemoResultsHost : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        UseEmptyDialogScript();
        const std::filesystem::path demo = testpaths::SourceDir() / "examples/demo";
        std::ifstream in(demo / "results-beamtable.json");
        fixtures::WriteResults(fixtures::DeriveFromDescription(nlohmann::json::parse(in), demo),
                               ".");
    }
    void TearDown() override {
        EntryPoint(HOST_UNLOAD, nullptr);
        // The store saves itself when the process ends after an annotation run: not here.
        CDIMVARS.IBZDONE = 0;
        g_MainFbpf.RemoveAll();
    }

    // The plan drawn and every beam annotated by "DRAWFBGJBZ".
    cadhost::CDrawing* Annotate() {
        cadhost::CDrawing* plan = DrawPlan();
        EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
        host_.EndCommand();
        return plan;
    }
};
