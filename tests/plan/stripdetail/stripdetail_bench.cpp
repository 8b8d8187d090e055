// Times the strip-footing details: the seven details of the demo's wing (one per footing kind,
// with its ring beams) and the widest brick foot (255 steps a side on an eccentric footing, 1024
// outline points), each drawn R times (default 100) at 1:20 into a drawing cleared before each.
// For timing from the outside against R = 0 (not a test); prints its own time of the slowest
// detail too. Usage: stripdetail_bench [R]
#include "plan/entries.h"
#include "plan/stripdetail/stripdetail.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
    cadhost::CHeadlessHost host;
    ScopedHost useHost(&host);
    const TempFolder dir;
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    fixtures::WriteModel(nlohmann::json::parse(in), dir.Path());
    const model::ModelReadResult read = model::ReadModelFile((dir / "zqdat.zq").string());
    if (read.status != 0) {
        std::fprintf(stderr, "%s\n", read.message.c_str());
        return 1;
    }
    COUNTSECTION(0, GETHZCMPNTCOUNT(1), CPROJECT.stripFootingSections, CPROJECT.stripSectionTable,
                 CPROJECT.stripSectionRows, GETHZCMPNTCOUNT(6));
    // The widest foot: section 8, a brick footing 40 m wide, 100 off its wall.
    const int widest = 8;
    const float ignored = 0.0F;
    SETTJSECDATA(widest, 2400, 6, 40000, 300, 0, 0, -1.5F, 100, 0, 0, 0, 0, ignored, 0, 0);
    const int rows = CPROJECT.stripSectionRows + 1;
    int* row = CPROJECT.stripSectionTable[rows - 1];
    std::fill_n(row, 6, 0);
    row[0] = widest;
    CPROJECT.stripSectionRows = rows;
    CPAPERPARA.detailScale = 20.0F;

    cadhost::CDrawing* drawing = host.Current();
    double slowest = 0.0;
    int slowestRow = 0;
    std::size_t entities = 0;
    for (int r = 0; r < runs; ++r) {
        for (int n = 1; n <= rows; ++n) {
            drawing->Clear();
            const double t0 = Now();
            HTJPM(n, CPROJECT.stripSectionTable);
            const double t = Now() - t0;
            entities += drawing->Size();
            if (t > slowest) {
                slowest = t;
                slowestRow = n;
            }
        }
    }
    std::printf("%d details x %d runs, %zu entities; slowest detail %d: %.3f ms\n", rows, runs,
                entities, slowestRow, slowest * 1000.0);
    return 0;
}
