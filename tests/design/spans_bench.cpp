// Builds the continuous beams and spans of a large plan N times in one process (default 10), for
// timing from the outside: a grid of 40 x 40 nodes 6 m apart with a beam between each two
// neighbours (3120 components and analysis elements, 80 beams) and a column on every other
// node. With "load" as second argument only the plan is read, so the build's time is the
// difference. Usage: spans_bench [N] [load]
#include "design/beams/spans.h"
#include "design/results/records.h"

#include "annotation/store/mainfbpf.h"
#include "clearrecords.h"
#include "model/file/modelreader.h"
#include "modelfixture.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

using design::At;
using nlohmann::json;

constexpr int kGrid = 40;

int NodeAt(int row, int col) {
    return row * kGrid + col + 1;
}

json GridPlan() {
    json p;
    p["columnTypes"] = {{{"b", 500}, {"h", 500}}};
    p["fbeamSections"] = {{{"b", 500}, {"h", 1200}, {"bottomWidth", 1500}}};
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            p["nodes"].push_back({col * 6000, row * 6000});
            if ((row + col) % 2 == 0)
                p["columns"].push_back({{"node", NodeAt(row, col)}, {"type", 1}});
        }
    // Lines along x, then along y; a beam between each two neighbours of a line.
    for (int dir = 0; dir < 2; ++dir)
        for (int line = 0; line < kGrid; ++line) {
            json nodes = json::array();
            for (int k = 0; k < kGrid; ++k)
                nodes.push_back(dir == 0 ? NodeAt(line, k) : NodeAt(k, line));
            p["axes"].push_back({{"nodes", nodes}});
            const int axis = static_cast<int>(p["axes"].size());
            for (int k = 1; k < kGrid; ++k)
                p["fbeams"].push_back(
                    {{"section", 1}, {"i", nodes[k - 1]}, {"j", nodes[k]}, {"axis", axis}});
        }
    return p;
}

// The analysis as the plan: a node on each plan node, an element on each beam, a group per line.
void Analysis(const json& p) {
    designtest::ClearRecords();
    CFBCTRL.NJJ_ = kGrid * kGrid;
    for (int n = 1; n <= CFBCTRL.NJJ_; ++n) {
        At(CFBSPAN.JXY, n, 1) = p["nodes"][n - 1][0].get<int>();
        At(CFBSPAN.JXY, n, 2) = p["nodes"][n - 1][1].get<int>();
    }
    const auto& beams = p["fbeams"];
    CFBCTRL.NB_ = static_cast<int>(beams.size());
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        At(CFBSPAN.IBEM1, e, 2) = beams[e - 1]["i"].get<int>();
        At(CFBSPAN.IBEM1, e, 3) = beams[e - 1]["j"].get<int>();
        At(CFBSPAN.IBEM1, e, 4) = 1;
        At(CFBSPAN.IBEM1, e, 5) = beams[e - 1]["axis"].get<int>();
    }
    CFBSPAN.IZH_ = 2 * kGrid;
    for (int g = 1; g <= CFBSPAN.IZH_; ++g) {
        At(CFBSPAN.IGROP, g, 1) = (g - 1) * (kGrid - 1) + 1;
        At(CFBSPAN.IGROP, g, 2) = g * (kGrid - 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int n = argc > 1 ? std::atoi(argv[1]) : 10;
        const bool loadOnly = argc > 2 && std::strcmp(argv[2], "load") == 0;
        const json plan = GridPlan();
        const TempFolder folder;
        fixtures::WriteModel(plan, folder.Path());
        long check = 0;
        for (int i = 0; i < n; ++i) {
            model::ClearModel();
            if (model::ReadModelFile((folder / "zqdat.zq").string()).status != 0) {
                std::fprintf(stderr, "the plan could not be read\n");
                return 1;
            }
            Analysis(plan);
            g_MainFbpf.RemoveAll();
            if (!loadOnly)
                DUIWEI();
            for (int b = 1; b <= CCFBSPAN.NCFB; ++b)
                check += At(CCFBSPAN.NCFBSPAN, b);
        }
        std::printf("%ld spans\n", check);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
