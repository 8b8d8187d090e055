// The bottom elevations and every component drawing of a plan at the records' capacities, for
// timing from the outside: R runs of CBELV(1) and all DRW_*(0) in the plan and the solid state
// after the plan is built (R = 0 only builds it, so the time of the runs is the difference).
// Prints its own time of each run too.
// Usage: components_bench [R]
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/colcapstore.h"
#include "model/stores/plancmp.h"
#include "plan/components/columns.h"
#include "plan/components/displaystate.h"
#include "plan/components/elevations.h"
#include "plan/components/piles.h"
#include "plan/components/planfootings.h"
#include "zqmain/records.h"

#include "axislines.h"
#include "benchrun.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSide = 89; // nodes per grid row and column: 7,921 nodes
constexpr float kBay = 3000.0F;
constexpr int kWallKind = 2, kBeamKind = 3;

int NodeAt(int r, int c) {
    return r * kSide + c + 1;
}

// 7,921 nodes with a 500 x 500 column and a footing of three steps at each; 7,832 foundation
// beams along the rows with a wall over each; 10,240 free piles; 1,024 pile caps of four piles
// and 1,000 column caps.
void BuildPlan() {
    model::ClearModel();
    AppendNodeGrid(kSide, kBay);
    const int nodes = CXY_PM_FDT.nodeCount;
    CPMGJBZ.columnCount = nodes;
    CPROJECT.columnCount = nodes;
    CPMGJ.shapes[0][0] = 1;
    CPMGJ.shapes[0][1] = 500;
    CPMGJ.shapes[0][2] = 500;
    CPMGJ.sizes[0][0] = 500.0F;
    CPROJECT.columnTypeSizes[0][0] = 500.0F;
    CPROJECT.columnTypeSizes[0][1] = 500.0F;
    zqpm::FootingKind& kind = CPLANCMP.footingKinds[0];
    kind.code = 2;
    kind.stepCount = 3;
    for (int j = 0; j < 3; ++j) {
        kind.stepWidth[j] = kind.stepLength[j] = 2400 - 600 * j;
        kind.stepHeight[j] = 300;
    }
    CPLANCMP.footingBaseElevation[0] = -2.0F;
    for (int n = 1; n <= nodes; ++n) {
        const std::int16_t rec[5] = {static_cast<std::int16_t>(n), 1, 0, 0, 0};
        std::memcpy(CPMGJBZ.columns[n - 1], rec, sizeof rec);
        std::memcpy(CPROJECT.columns[n - 1], rec, sizeof rec);
        std::memcpy(CPMGJBZ.columnNames[n - 1], "KZ1", 3);
        CCOLWALLINEPOINT.nodeColumn[n - 1] = n;
        CPLANCMP.nodeFootings[n - 1].link = 1;
        CPLANCMP.nodeFootingKind[n - 1] = 2;
    }
    SETWALSECDATA(1, 240.0F);
    SETFBEAMDATA(1, 500, 1000, 1800, 300, 200, -2.5F, 0);
    int index = 0, count = 0;
    for (int r = 0; r < kSide; ++r) {
        const int line = AppendAxisLine({NodeAt(r, 0), NodeAt(r, kSide - 1)});
        for (int c = 0; c + 1 < kSide; ++c) {
            ADDHZCOMPONENTDATA(kBeamKind, NodeAt(r, c), NodeAt(r, c + 1), line, 0, 1, index, count);
            ADDHZCOMPONENTDATA(kWallKind, NodeAt(r, c), NodeAt(r, c + 1), line, 0, 1, index, count);
        }
    }
    CIFBEAM.count = GETHZCMPNTCOUNT(kBeamKind);
    CPMGJBZ.wallCount = GETHZCMPNTCOUNT(kWallKind);
    CTYPEPILE.typeCount = 1;
    CTYPEPILE.types[0].size1 = 400;
    for (int i = 0; i < zqmain::kMaxPiles; ++i) {
        const int row = i / 128, column = i % 128; // 128 piles a row
        CPILE.piles[i] = {1, static_cast<float>(column) * 500.0F + 250.0F,
                          static_cast<float>(row) * 500.0F + 250.0F, 0.0F};
        CPILE.pileValues[i] = 15.0F;
    }
    CPILE.pileCount = zqmain::kMaxPiles;
    CDAIS.typeCount = 1;
    zqmain::PileCapType& cap = CDAIS.types[0];
    cap.shape = 2;
    cap.stepCount = 2;
    cap.kind = 1;
    cap.bottomElevation = -2.0F;
    cap.stepHeights[0] = cap.stepHeights[1] = 500;
    const float xs[4] = {-1000, 1000, 1000, -1000}, ys[4] = {-1000, -1000, 1000, 1000};
    for (int level = 0; level < 2; ++level)
        for (int k = 0; k < 4; ++k) {
            cap.outlineX[level][k] = xs[k] * (1.0F - 0.3F * static_cast<float>(level));
            cap.outlineY[level][k] = ys[k] * (1.0F - 0.3F * static_cast<float>(level));
        }
    cap.pileCount = 4;
    for (int k = 0; k < 4; ++k)
        cap.piles[k] = {1, 0.6F * xs[k], 0.6F * ys[k], 0.0F};
    for (int i = 0; i < zqmain::kMaxPileCaps; ++i) {
        CIDAIS.caps[i] = {1, 1 + 7 * i, 0.0F, 0.0F, 0.0F};
        CIDAIS.capValues[i] = 12.0F;
    }
    CIDAIS.capCount = zqmain::kMaxPileCaps;
    g_ColCapStore.SetColumnBox(&model::ProjectColumnBox);
    ADDCOLCAPTYPE(1200, 1200, 800, 400);
    for (int i = 0; i < 1000; ++i)
        g_ColCapStore.AddCap({i + 1, 5 + 7 * i, 0, 20000.0F});
    CPLANCMP.textScale = 100.0F;
    CPLANCMP.textSize1 = 3.5F;
    CPLANCMP.textSize2 = 2.5F;
}

void DrawAll() {
    const int all = 0;
    DRW_CL(all);
    DRW_DJ(all);
    DRW_DJKIND(all);
    DRW_PILE(all);
    DRW_DAIS(all);
    DRW_COLCAP(all);
}

TEST(ComponentsBench, ElevationsAndEveryDrawingAtCapacity) {
    cadhost::CHeadlessHost host;
    ScopedHost use(&host);
    BuildPlan();
    for (int run = 0; run < benchrun::Runs(); ++run) {
        host.FindDrawing(1)->Clear();
        double t0 = benchrun::Milliseconds();
        const int compute = 1;
        CBELV(compute);
        const double elevations = benchrun::Milliseconds() - t0;
        EXPECT_FLOAT_EQ(GETCOLUMNBASEQ(1), -2000.0F);
        t0 = benchrun::Milliseconds();
        CCMPDRAW.displayState = 2;
        DrawAll();
        const double planState = benchrun::Milliseconds() - t0;
        t0 = benchrun::Milliseconds();
        CCMPDRAW.displayState = 3;
        DrawAll();
        const double solids = benchrun::Milliseconds() - t0;
        std::printf(
            "run %d: CBELV(1) %.1f ms, DRW_*(0) plan %.1f ms, solids %.1f ms, %zu entities\n",
            run + 1, elevations, planState, solids, host.FindDrawing(1)->Size());
    }
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
