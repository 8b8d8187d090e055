// Counts the dowels of a number of columns and draws a full sheet of rebar tables into the
// headless host, for timing from outside (not a test). Usage: tables_bench [TABLES [COLUMNS]];
// prints the rows and entities drawn and the time the two steps took.
#include "design/results/records.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/dowels.h"
#include "detail/tables/rebartables.h"
#include "model/file/records.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <time.h>

namespace {

double Milliseconds(const timespec& start, const timespec& end) {
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
}

// Columns on nodes 1..n with one formula and beams of ten depths.
void Columns(int n) {
    std::memset(CS_KCL_STEL.formulas[0], ' ', 32);
    std::memcpy(CS_KCL_STEL.formulas[0], "B25 2B25+2B20  2B22", 19);
    std::memcpy(CS_KCL_STEL.formulas[0] + 28, "A10", 3);
    CS_KCL_STEL.formulaCount = 1;
    CFBCTRL.IHZL_ = 30;
    CFBCTRL.KZDJ_ = 2;
    CFBCTRL.LJFF_ = 1;
    design::At(CFBDESIGN.NZ, 1, 7) = 600;
    design::At(CFBDESIGN.NZ, 1, 8) = 500;
    for (int c = 1; c <= n; ++c) {
        const int e = 1 + c % 10;
        design::At(CFBDESIGN.LZ, c, 1) = 1;
        CS_KCL_STEL.columnFormula[c - 1] = 1;
        design::At(CFBDESIGN.JBEM, c, 1) = e;
        design::At(CFBSPAN.IBEM1, e, 4) = e;
        design::At(CFBSPAN.BEE, e, 2) = 0.8F + 0.1F * static_cast<float>(e);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int tables = std::clamp(argc > 1 ? std::atoi(argv[1]) : 15, 0, detail::kMaxSheetBeams);
    const int columns = std::clamp(argc > 2 ? std::atoi(argv[2]) : 200, 0, 4500);
    cadhost::CHeadlessHost host;
    ScopedHost useHost(&host);
    Columns(columns);

    // 150 marks of every kind, ten to a table.
    for (int m = 1; m <= detail::kMaxSheetBars; ++m) {
        const int kind = 1 + m % 5;
        const std::int32_t bar[6] = {m % 2 == 0 ? 25 : -10, kind, 4, 3000 + 10 * m, 300, 400};
        std::memcpy(CFBSHEET.SHEETBAR[m - 1], bar, sizeof bar);
    }
    int rows[detail::kMaxSheetBeams] = {};
    float xy[2 * detail::kMaxSheetBeams] = {};
    int total = 0;
    for (int t = 1; t <= tables; ++t) {
        rows[t - 1] = 10;
        CFBSHEET.RTABSTART[t - 1] = total;
        for (int r = 1; r <= 10; ++r) {
            CFBSHEET.RTABMARK[total] = total + 1;
            CFBSHEET.RTABCOUNT[total] = r;
            ++total;
        }
        std::memset(CFBSHEET.RTABNAME[t - 1], ' ', detail::kSheetNameLength);
        std::memcpy(CFBSHEET.RTABNAME[t - 1], "JL1", 3);
        const int column = (t - 1) % 5, row = (t - 1) / 5; // five tables to a row
        xy[2 * t - 2] = 110.0F * static_cast<float>(column);
        xy[2 * t - 1] = 100.0F * static_cast<float>(row);
    }

    timespec start{}, counted{}, drawn{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    COLUMSTEEL(columns);
    clock_gettime(CLOCK_MONOTONIC, &counted);
    int mode = 2;
    TACB(rows, tables, xy, CFBSHEET.SHEETBAR, mode, 2, 2, tables);
    clock_gettime(CLOCK_MONOTONIC, &drawn);
    std::printf(
        "%d columns, %d dowel entries: %.3f ms; %d tables, %d rows, %zu entities: %.3f ms\n",
        columns, CFBSHEET.NDOWEL, Milliseconds(start, counted), tables, total,
        host.FindDrawing(1)->Size(), Milliseconds(counted, drawn));
    return 0;
}
