// Times the strip-footing details: the seven details of the demo's wing (one per footing kind,
// with its ring beams) and the widest brick foot (255 steps a side on an eccentric footing, 1024
// outline points), each drawn R times (default 1) at 1:20 into a drawing cleared before each.
// For timing from the outside against R = 0 (not a test); prints its own time of the slowest
// detail too. Usage: stripdetail_bench [R]
#include "benchrun.h"
#include "detailtest.h"
#include "tempfolder.h"

#include <cstdio>

namespace {

using benchrun::Milliseconds;

class StripDetailBench : public detailtest::DetailTest {};

TEST_F(StripDetailBench, WingDetailsAndTheWidestFoot) {
    const TempFolder dir;
    ASSERT_TRUE(detailtest::ReadDemoWing(dir.Path()));
    // The widest foot: section 8, a brick footing 40 m wide, 100 off its wall.
    Section widest;
    widest.b = 40000;
    widest.h = 300;
    widest.ec = 100;
    SetSection(8, widest);
    const int rows = CPROJECT.stripSectionRows + 1;
    const detailtest::Row row{8, 0, 0, 0, 0, 0};
    std::copy(row.begin(), row.end(), CPROJECT.stripSectionTable[rows - 1]);
    CPROJECT.stripSectionRows = rows;

    double slowest = 0.0;
    int slowestRow = 0;
    std::size_t entities = 0;
    for (int r = 0; r < benchrun::Runs(); ++r) {
        for (int n = 1; n <= rows; ++n) {
            Drawing().Clear();
            const double t0 = Milliseconds();
            Draw(n);
            const double t = Milliseconds() - t0;
            entities += Drawing().Size();
            if (t > slowest) {
                slowest = t;
                slowestRow = n;
            }
        }
    }
    std::printf("%d details x %d runs, %zu entities; slowest detail %d: %.3f ms\n", rows,
                benchrun::Runs(), entities, slowestRow, slowest);
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
