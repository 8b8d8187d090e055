// Places the slab bars of the slab demo (beam layout) and draws them again N times in one process
// (default 100), for timing from the outside: the demo's results read once, then each run empties
// the stores and the drawing and runs HBGJ(0) and DRAWGJ(1). With N = 0 only the preparation runs,
// so the time of the N runs is the difference.
// Usage: demoslab_bench [N] [beams|columns|through]
#include "design/results/readresults.h"
#include "plan/entries.h"
#include "plan/slab/slabbars.h"
#include "plan/slab/slabplace.h"

#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "derivefixture.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "plugin/entrypoint.h"
#include "resultsfixture.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    try {
        const int n = argc > 1 ? std::atoi(argv[1]) : 100;
        const std::string layout = argc > 2 ? argv[2] : "beams";
        TempFolder folder{TempFolder::Cwd::ENTER};
        cadhost::CHeadlessHost host;
        ScopedHost useHost{&host};
        const auto demo = testpaths::SourceDir() / "examples/demo";
        std::ifstream model(demo / "foundation.json");
        fixtures::WriteModel(nlohmann::json::parse(model), ".");
        std::ifstream results(demo / ("results-slab-" + layout + ".json"));
        fixtures::WriteResults(
            fixtures::DeriveFromDescription(nlohmann::json::parse(results), demo), ".");
        EntryPoint(HOST_LOAD, nullptr);
        EntryPoint(HOST_MODULE_START, nullptr);
        if (RD_EFDATA() != 0) {
            std::fprintf(stderr, "the slab demo's results were not read\n");
            return 1;
        }
        const float s = CPAPERPARA.planScale;
        std::size_t drawn = 0;
        for (int i = 0; i < n; ++i) {
            plan::slab::SlabStore() = {};
            host.ClearTemporary();
            host.FindDrawing(1)->Clear();
            HBGJ(0, s);
            DRAWGJ(1);
            drawn = host.FindDrawing(1)->LiveCount();
        }
        std::printf("%d runs of HBGJ(0) and DRAWGJ(1) at 1:%g: %zu entities a run\n", n,
                    static_cast<double>(s), drawn);
        EntryPoint(HOST_UNLOAD, nullptr);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
