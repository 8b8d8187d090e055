// Runs "FUJIAGUJIN" on a plan of 200 beams along x (500 x 1200, columns at x = 0, 6000, 12000
// and 18000) crossed at x = 3000 and 15000 by lower beams along y (400 x 800, no columns there;
// each crosses 100 beams, as the design takes at most 150 elements on an axis line): 204
// continuous beams and 400 crossings, each an inner support with additional stirrups. The plan is
// drawn, designed and annotated by "DRAWFBGJBZ", then filled with lines up to 50,000 entities; the
// command runs R times (default 1). For timing from the outside, against R = 0 (not a test); prints
// its own time of each run too. Usage: fujiagujin_bench [R]
#include "annotation/store/mainfbpf.h"
#include "drawkit/dimvars.h"
#include "plugin/dispatcher.h"
#include "plugin/entrypoint.h"

#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "derivefixture.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "resultsfixture.h"
#include "tempfolder.h"
#include "ui/driver.h"
#include "zqpm/zqpm.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

constexpr int kBeams = 200;
constexpr int kEntities = 50000;

nlohmann::json Plan() {
    const int xs[] = {0, 3000, 6000, 12000, 15000, 18000};
    nlohmann::json nodes = nlohmann::json::array(), axes = nlohmann::json::array(),
                   columns = nlohmann::json::array(), fbeams = nlohmann::json::array();
    // The nodes at x = 3000 and 15000 of the first and of the second hundred beams.
    nlohmann::json lines[4] = {nlohmann::json::array(), nlohmann::json::array(),
                               nlohmann::json::array(), nlohmann::json::array()};
    for (int b = 0; b < kBeams; ++b) {
        nlohmann::json axis = nlohmann::json::array();
        for (int k = 0; k < 6; ++k) {
            nodes.push_back({xs[k], 6000 * b});
            const int n = 6 * b + k + 1;
            axis.push_back(n);
            if (k == 1 || k == 4)
                lines[(k == 1 ? 0 : 2) + (b < kBeams / 2 ? 0 : 1)].push_back(n);
            else
                columns.push_back({{"node", n}, {"type", 1}, {"name", "KZ1"}});
            if (k > 0)
                fbeams.push_back(
                    {{"section", 1}, {"i", n - 1}, {"j", n}, {"axis", b + 1}, {"extra", 0}});
        }
        axes.push_back({{"name", "A" + std::to_string(b + 1)}, {"nodes", axis}});
    }
    for (int l = 0; l < 4; ++l) {
        axes.push_back({{"name", "S" + std::to_string(l + 1)}, {"nodes", lines[l]}});
        for (std::size_t k = 1; k < lines[l].size(); ++k)
            fbeams.push_back({{"section", 2},
                              {"i", lines[l][k - 1]},
                              {"j", lines[l][k]},
                              {"axis", kBeams + 1 + l},
                              {"extra", 0}});
    }
    const auto section = [](int b, int h, int bf, const char* name) {
        return nlohmann::json{{"b", b},         {"h", h},         {"bottomWidth", bf},
                              {"flange1", 300}, {"flange2", 200}, {"bottom", -2.5},
                              {"value7", 0},    {"name", name}};
    };
    return {{"header", "CROSSINGS BENCH"},
            {"nodes", nodes},
            {"axes", axes},
            {"columnTypes", {{{"b", 500}, {"h", 500}}}},
            {"columns", columns},
            {"fbeamSections", {section(500, 1200, 1800, "JL1"), section(400, 800, 1200, "JL2")}},
            {"fbeams", fbeams}};
}

int Run(int runs) {
    const TempFolder folder(TempFolder::Cwd::ENTER);
    const nlohmann::json plan = Plan();
    fixtures::WriteModel(plan, folder.Path());
    fixtures::WriteResults(fixtures::DeriveResults(plan, {}), folder.Path());
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    ui::SetCurrentDriver(nullptr);
    EntryPoint(HOST_LOAD, nullptr);
    host.EndCommand();
    EntryPoint(HOST_MODULE_START, nullptr);
    host.EndCommand();
    static constexpr char kPlan[] = "Fbpf.T";
    int id = 1;
    host.NewDrawing();
    host.OpenDrawing(id, kPlan, 6, 6);
    host.SetCurrentDrawing(id);
    ZQPM_HPM();
    host.EndCommand();
    if (RunPluginCommand("DRAWFBGJBZ") != 0 || plugin::LastPrepareStatus() != 0) {
        std::fprintf(stderr, "DRAWFBGJBZ prepared nothing (%d)\n", plugin::LastPrepareStatus());
        return 1;
    }
    host.EndCommand();
    int layer = 1, type = 0, width = 1, colour = 7, tag = 0;
    host.SetPen(layer, type, width, colour, tag);
    for (auto k = host.Current()->LiveCount(); k < kEntities; ++k)
        host.DrawLine(0.0F, static_cast<float>(k), 100.0F, static_cast<float>(k));
    for (int r = 0; r < runs; ++r) {
        // CPU time (<chrono> does not build under the GBK execution character set).
        const std::clock_t start = std::clock();
        RunPluginCommand("FUJIAGUJIN");
        const double took = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        host.EndCommand();
        std::printf("FUJIAGUJIN %d: %zu entities, %.1f ms\n", r + 1, host.Current()->LiveCount(),
                    took);
    }
    EntryPoint(HOST_UNLOAD, nullptr);
    CDIMVARS.IBZDONE = 0;
    g_MainFbpf.RemoveAll();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc > 1 ? std::atoi(argv[1]) : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fujiagujin_bench: %s\n", e.what());
        return 1;
    }
}
