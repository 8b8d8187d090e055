// Times the raft outline of a 3000-entry raft item (a polygon of 1500 sides on a circle, each
// side two grid segments of one axis line, so 1500 corners) and the raft section through the raft
// example's pit, each R times (default 100). For timing from the outside against R = 0 (not a
// test); prints its own time of a call too. Usage: raft_bench [R]
#include "plan/raft/cutsections.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/queries/raftoutline.h"
#include "model/stores/gridsegstore.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

constexpr int kCorners = 1500;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Appends the polygon as raft item 3 (offsets 100 outward).
int AddBigItem() {
    const int first = CXY_PM_FDT.nodeCount + 1;
    const int nodes = 2 * kCorners;
    for (int k = 0; k < nodes; ++k) {
        const double t = -2.0 * 3.14159265358979 * k / nodes;
        const int n = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[n - 1][0] = static_cast<float>(100000.0 + 1.0e6 * std::cos(t));
        CXY_PM_FDT.xy[n - 1][1] = static_cast<float>(1.0e6 * std::sin(t));
    }
    const int item = CIRAFT.itemCount + 1;
    model::RaftItem& r = CIRAFT.items[item - 1];
    r = {};
    r.raft = 1;
    for (int c = 0; c < kCorners; ++c) {
        const int line = ++CJAN.lineCount;
        int& at = CJAN.nodeListLength;
        CJAN.nodeList[at++] = static_cast<std::int16_t>(-line);
        CJAN.lineStart[line - 1] = at + 1;
        CJAN.nodeList[at++] = 3;
        int ends[3];
        for (int s = 0; s < 3; ++s) {
            ends[s] = first + (2 * c + s) % nodes;
            CJAN.nodeList[at++] = static_cast<std::int16_t>(ends[s]);
        }
        for (int s = 0; s < 2; ++s) {
            const int seg[3] = {ends[s], ends[s + 1], line};
            ADDGRIDSEG(seg);
            r.entries[r.entryCount] = GETGRIDSEGNUM();
            r.entryPairs[r.entryCount][0] = 100;
            r.entryPairs[r.entryCount][1] = 100;
            ++r.entryCount;
        }
    }
    CIRAFT.itemCount = item;
    return item;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
    cadhost::CHeadlessHost host;
    ScopedHost useHost(&host);
    const TempFolder dir;
    std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
    fixtures::WriteModel(nlohmann::json::parse(in), dir.Path());
    if (model::ReadModelFile((dir / "zqdat.zq").string()).status != 0) {
        std::fprintf(stderr, "raft_bench: the raft example cannot be read\n");
        return 1;
    }
    const int item = AddBigItem();
    std::vector<float> x(model::kMaxRaftOutline), y(model::kMaxRaftOutline),
        a(model::kMaxRaftOutline);
    std::vector<int> b(model::kMaxRaftOutline);
    int n = 0;
    double t0 = Now();
    for (int k = 0; k < runs; ++k)
        RAFTPOLY_J(item, 1, n, x.data(), y.data(), a.data(), b.data(), 1, 1.0F);
    const double outline = Now() - t0;
    // The section's own raft items only: the polygon lies far away.
    CIRAFT.itemCount = item - 1;
    t0 = Now();
    for (int k = 0; k < runs; ++k) {
        host.Current()->Clear();
        DRAWRAFTSECT(-2000.0F, 3000.0F, 14000.0F, 3000.0F, 100.0F);
    }
    const double section = Now() - t0;
    if (runs > 0)
        std::printf("RAFTPOLY_J of %d entries: %d vertices, %.3f ms a call; DRAWRAFTSECT on the "
                    "raft example: %.3f ms a call\n",
                    2 * kCorners, n, 1000.0 * outline / runs, 1000.0 * section / runs);
    model::ClearModel();
    return 0;
}
