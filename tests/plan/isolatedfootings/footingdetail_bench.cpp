// Times the isolated-footing detail of one type of 5 stepped steps carrying 10 columns (each with
// corner bars and two side fields: 12 dowels, 4 labelled faces), section and plan with bars and
// marks, drawn R times (default 1) at 1:20 into a drawing cleared before each. For timing from
// the outside against R = 0 (not a test); prints its own time of the slowest drawing too.
// Usage: footingdetail_bench [R]
#include "../stripdetail/detailtest.h"
#include "benchrun.h"
#include "plan/isolatedfootings/footingdetail.h"

#include <cstdio>
#include <cstring>

namespace {

using benchrun::Milliseconds;

class FootingDetailBench : public detailtest::DetailTest {};

TEST_F(FootingDetailBench, FiveStepsTenColumns) {
    // Ten columns 500 × 500 in two rows of five, 700 apart, on a footing 7000 × 3600.
    CXY_PM_FDT.nodeCount = 11;
    CXY_PM_FDT.xy[0][0] = 0.0F;
    CXY_PM_FDT.xy[0][1] = 0.0F;
    CPROJECT.footingCount = 1;
    const std::int32_t footing[5] = {1, 1, 0, 0, 0};
    std::copy_n(footing, 5, CPROJECT.footings[0]);
    CPROJECT.columnTypeCount = 1;
    CPROJECT.columnTypeSizes[0][0] = 500.0F;
    CPROJECT.columnTypeSizes[0][1] = 500.0F;
    const std::int16_t shape[10] = {1, 500, 500, 0, 0, 0, 0, 0, 0, 0};
    std::copy_n(shape, 10, CPROJECT.columnTypeShapes[0]);
    CS_KCL_STEL.formulaCount = 1;
    std::memcpy(CS_KCL_STEL.formulas[0], "B22 2B22        2B22        A8  ", 32);
    CPROJECT.columnCount = 10;
    for (int c = 1; c <= 10; ++c) {
        CXY_PM_FDT.xy[c][0] = -1400.0F + 700.0F * static_cast<float>((c - 1) % 5);
        CXY_PM_FDT.xy[c][1] = c <= 5 ? -600.0F : 600.0F;
        const std::int16_t col[5] = {static_cast<std::int16_t>(c + 1), 1, 0, 0, 0};
        std::copy_n(col, 5, CPROJECT.columns[c - 1]);
        CS_KCL_STEL.columnFormula[c - 1] = 1;
    }
    float type[plan::footing::kTypeValues] = {2, 5, 0, -2000, 0, 0, 12.15F, 12.15F};
    const float a[5] = {7000, 6400, 5800, 5200, 4600}, b[5] = {3600, 3200, 2800, 2600, 2400};
    for (int i = 0; i < 5; ++i) {
        type[8 + i] = a[i];
        type[13 + i] = b[i];
        type[18 + i] = 250.0F;
    }
    type[25] = 1.0F;  // footing 1
    type[26] = 10.0F; // 10 columns
    for (int c = 1; c <= 10; ++c)
        type[26 + c] = static_cast<float>(c);

    double slowest = 0.0;
    std::size_t entities = 0;
    for (int r = 0; r < benchrun::Runs(); ++r) {
        Drawing().Clear();
        const double t0 = Milliseconds();
        DRAWDJSECTION(type, 20.0F, 1, 1);
        const double t = Milliseconds() - t0;
        entities = Drawing().Size();
        slowest = std::max(slowest, t);
    }
    std::printf("%d drawings, %zu entities each; slowest %.3f ms\n", benchrun::Runs(), entities,
                slowest);
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
