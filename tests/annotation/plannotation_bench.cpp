// Annotates a plan of N continuous beams of three spans each (default 200) with LABELBEAMTEXT in
// the headless host, for timing from the outside: a first run on the plan without annotations,
// then R runs in mode 0 over the annotations already drawn (default 1), then, with K from 1 to 6,
// the relabel K of the bar-editing view ("LEFTGJ" is 2) over all beams. Prints its own time of
// each run too.
// Usage: plannotation_bench [N] [R] [K]
#include "annotation/entries.h"
#include "annotation/plan/plannotation.h"
#include "annotation/store/mainfbpf.h"
#include "design/results/records.h"
#include "model/file/bridge.h"
#include "plugin/startup.h"
#include "zqmain/records.h"

#include "beamsections.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

using design::At;

// N beams along x, 6 m apart, each on four nodes 6 m apart.
nlohmann::json Plan(int beams) {
    nlohmann::json nodes = nlohmann::json::array(), axes = nlohmann::json::array(),
                   fbeams = nlohmann::json::array();
    for (int b = 0; b < beams; ++b) {
        nlohmann::json axisNodes = nlohmann::json::array();
        for (int k = 0; k < 4; ++k) {
            nodes.push_back({6000 * k, 6000 * b});
            axisNodes.push_back(4 * b + k + 1);
        }
        axes.push_back({{"name", std::to_string(b + 1)}, {"nodes", axisNodes}});
        for (int k = 0; k < 3; ++k)
            fbeams.push_back({{"section", 1},
                              {"i", 4 * b + k + 1},
                              {"j", 4 * b + k + 2},
                              {"axis", b + 1},
                              {"extra", 0}});
    }
    return {{"header", "BENCH"},
            {"nodes", nodes},
            {"axes", axes},
            {"fbeamSections", testmodels::OneBeamSection()},
            {"fbeams", fbeams}};
}

// A beam per axis line, a span per element; collective and in-situ texts as a design gives them.
void BeamsAndStore(int beams) {
    CCFBSPAN.NCFB = beams;
    for (int b = 1; b <= beams; ++b) {
        At(CCFBSPAN.NCFBSPAN, b) = 3;
        auto j = std::make_unique<CBz_Jz>();
        j->m_nBeam = b;
        j->m_nSpanCount = 3;
        j->m_strName = "JZL" + std::to_string(b);
        j->m_nSection = 1;
        j->m_strStirrup = "A10-200(4)";
        j->m_strBottom = "4B25";
        j->m_strTop = "4B22";
        j->m_strSideBars = "4B12";
        j->m_strSideTies = "A8";
        g_MainFbpf.m_arrJz.push_back(std::move(j));
        for (int s = 1; s <= 3; ++s) {
            const int e = 3 * (b - 1) + s;
            At(CCFBSPAN.ICFBSPAN, 1, b, s) = e;
            At(CCFBSPAN.ICFBSPAN, 2, b, s) = e;
            At(CCFBSPAN.ICFBSPAN, 4, b, s) = 6000;
            At(CCFBSPAN.ICFBCODE, e) = 10000 * b + s;
            auto y = std::make_unique<CBz_Yw>();
            y->m_nBeam = b;
            y->m_nSpan = s;
            y->m_strBottomLeft = s == 1 ? "" : "6B25";
            y->m_strBottomRight = s == 3 ? "" : "6B25";
            y->m_strTop = s == 2 ? "2B22" : "";
            g_MainFbpf.m_arrYw.push_back(std::move(y));
        }
    }
}

double Milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int beams = argc > 1 ? std::atoi(argv[1]) : 200;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    const int relabel = argc > 3 ? std::atoi(argv[3]) : 0;
    if (beams < 1 || beams > design::kMaxBeams || relabel < 0 || relabel > 6)
        return 2;
    const TempFolder folder(TempFolder::Cwd::ENTER);
    fixtures::WriteModel(Plan(beams), folder.Path());
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    NEF_DRAWTP = 1;
    INITIAL_CFG();
    host.NewDrawing();
    BeamsAndStore(beams);
    for (int r = 0; r <= runs; ++r) {
        const double start = Milliseconds();
        LABELBEAMTEXT(0);
        const double took = Milliseconds() - start;
        std::printf("%s: %d beams, %zu entities, %.1f ms\n", r == 0 ? "first" : "mode 0", beams,
                    host.Current()->LiveCount(), took);
    }
    if (relabel != 0) {
        const double start = Milliseconds();
        LABELBEAMTEXT_OLD_EDIT(0, relabel);
        std::printf("relabel %d: %d beams, %zu entities, %.1f ms\n", relabel, beams,
                    host.Current()->LiveCount(), Milliseconds() - start);
    }
    return 0;
}
