// The nearest-wall search among 8,000 walls and a window selection over 10,240 piles, for timing
// from the outside: R runs of both after the plan is built (R = 0 only builds it, so the time of
// the runs is the difference). Prints its own time of each run too.
// Usage: picking_bench [R]
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "plan/dims/membersearch.h"
#include "plan/dims/picking.h"
#include "zqmain/records.h"

#include "axislines.h"
#include "benchrun.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 89; // nodes per grid row and column: 7,921 nodes
constexpr float kBay = 3000.0F;
constexpr int kWallKind = 2;

// 89 rows of 88 walls and the first 168 walls of the columns: 8,000 walls on 178 axis lines;
// 128 x 80 piles of 400 mm at 500 mm.
void BuildPlan() {
    model::ClearModel();
    AppendNodeGrid(kSide, kBay);
    SETWALSECDATA(1, 240.0F);
    int index = 0, count = 0;
    const auto node = [](int r, int c) { return r * kSide + c + 1; };
    for (int r = 0; r < kSide; ++r) {
        const int line = AppendAxisLine({node(r, 0), node(r, kSide - 1)});
        for (int c = 0; c + 1 < kSide; ++c)
            ADDHZCOMPONENTDATA(kWallKind, node(r, c), node(r, c + 1), line, 0, 1, index, count);
    }
    for (int c = 0; c < kSide && GETHZCMPNTCOUNT(kWallKind) < 8000; ++c) {
        const int line = AppendAxisLine({node(0, c), node(kSide - 1, c)});
        for (int r = 0; r + 1 < kSide && GETHZCMPNTCOUNT(kWallKind) < 8000; ++r)
            ADDHZCOMPONENTDATA(kWallKind, node(r, c), node(r + 1, c), line, 0, 1, index, count);
    }
    CTYPEPILE.typeCount = 1;
    CTYPEPILE.types[0].size1 = 400;
    for (int i = 0; i < zqmain::kMaxPiles; ++i) {
        const int row = i / 128, column = i % 128; // 128 piles a row, 500 apart
        CPILE.piles[i] = {1, static_cast<float>(column) * 500.0F, static_cast<float>(row) * 500.0F,
                          0.0F};
    }
    CPILE.pileCount = zqmain::kMaxPiles;
}

TEST(PickingBench, NearestWallAndPileWindow) {
    cadhost::CHeadlessHost host;
    ScopedHost use(&host);
    host.SetPickDistance(100.0);
    BuildPlan();
    const int walls = GETHZCMPNTCOUNT(kWallKind);
    ASSERT_EQ(walls, 8000);
    static std::vector<int> list(zqmain::kMaxPiles);
    for (int run = 0; run < benchrun::Runs(); ++run) {
        double t0 = benchrun::Milliseconds();
        int number = 0;
        float angle = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
        QBHAO(130000.0F, 130050.0F, &CXY_PM_FDT.xy[0][0], walls, number, angle, fx, fy, d);
        const double search = benchrun::Milliseconds() - t0;
        ASSERT_GT(number, 0);
        plan::SelectionMode() = plan::kSelectWindow;
        host.Input().Push(cadhost::InputEvent::Window(-100, -100, 64000, 40000));
        int m = 0, status = 0;
        t0 = benchrun::Milliseconds();
        SNAPPILEALL(1, list.data(), m, status, zqmain::kMaxPiles);
        const double window = benchrun::Milliseconds() - t0;
        ASSERT_EQ(m, zqmain::kMaxPiles);
        std::printf("run %d: nearest wall %.3f ms, pile window %.3f ms\n", run + 1, search, window);
    }
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
