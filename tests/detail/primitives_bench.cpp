// Draws the primitives of a number of section figures into the headless host, for timing from
// outside (not a test). Usage: primitives_bench [FIGURES]; prints the entity count drawn and the
// time the figures took.
#include "detail/sections/sectionbars.h"
#include "detail/sections/sidebarrows.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/sheet.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/records.h"

#include <cstdio>
#include <cstdlib>

#include <time.h>

int main(int argc, char** argv) {
    const int figures = argc > 1 ? std::atoi(argv[1]) : 50;
    cadhost::CHeadlessHost host;
    ScopedHost useHost(&host);
    CZQDAT.sectionScale = 20.0F;
    CZQDAT.sectionScale3 = 60.0F;
    for (int m = 1; m <= 20; ++m)
        CFBSHEET.secondDiameters[m - 1] = 25;
    // A section with three groups on each face, a second layer at each, four side-bar rows.
    int cnt[13] = {2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 8, 0, 0};
    int mark[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0};
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int k = 0; k < figures; ++k) {
        const float x = 2000.0F * static_cast<float>(k % 10);
        const int figureRow = k / 10;
        const float y = 3000.0F * static_cast<float>(figureRow);
        HOOP(x, y, x + 500.0F, y + 1200.0F);
        MAINBAR(x, x + 500.0F, y, y + 1200.0F, cnt, mark, 2, 500, x + 900.0F);
        for (int row = 1; row <= 4; ++row)
            YAOJIN(x, x + 500.0F, y + 240.0F * static_cast<float>(row), 10, 0, row == 4 ? 11 : 0,
                   14, row == 4 ? 1 : 0, 10, 2);
        DDM(x, x + 500.0F, y - 800.0F, k + 1, 0);
        HEIGHT_KUB(x + 700.0F, y, -1500.0F, 1, 20.0F);
        PODNX(y + 1200.0F, x + 500.0F, x + 900.0F, 1, 33, 20.0F);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                      static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
    std::printf("%d figures, %zu entities, %.3f ms\n", figures, host.FindDrawing(1)->Size(), ms);
    return 0;
}
