// DRAXI on a plan of 100 vertical and 100 horizontal axes (four used nodes each, a column on
// every node) and DIMMP through 1024 points, for timing from the outside: R runs of both after
// the plan is built (R = 0 only builds it, so the time of the runs is the difference). Prints
// its own time of each run too.
// Usage: axes_bench [R]
#include "drawkit/dimrows.h"
#include "model/file/records.h"
#include "plan/axes/axislabels.h"
#include "plan/axes/axisparts.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kPerDirection = 100;
constexpr float kBay = 6000.0F;

double Milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Plan {
    float xy[8000][2] = {};
    float segments[2 * kPerDirection][4] = {};
    std::int16_t list[2 * kPerDirection * 6] = {};
    plan::AxisLabel labels[2 * kPerDirection] = {};
    int nodes = 0, length = 0, axes = 0;

    // An axis from (x1, y1) to (x2, y2) with nodes at its ends and at a third and two thirds.
    void Axis(float x1, float y1, float x2, float y2) {
        const int a = ++axes;
        list[length++] = static_cast<std::int16_t>(-a);
        list[length++] = 4;
        for (int k = 0; k < 4; ++k) {
            const float t = static_cast<float>(k) / 3.0F;
            xy[nodes][0] = x1 + (x2 - x1) * t;
            xy[nodes][1] = y1 + (y2 - y1) * t;
            list[length++] = static_cast<std::int16_t>(++nodes);
            CPROJECT.columns[CPROJECT.columnCount++][0] = static_cast<std::int16_t>(nodes);
        }
        const float e[4] = {x1, y1, x2, y2};
        std::memcpy(segments[a - 1], e, sizeof e);
        std::memset(labels[a - 1], ' ', 5);
        std::snprintf(labels[a - 1], 5, "%d", a);
        labels[a - 1][std::strlen(labels[a - 1])] = ' ';
    }
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
    if (runs < 0)
        return 2;
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    CPROJECT.columnCount = 0;
    CPROJECT.wallCount = 0;
    CIFBEAM.count = 0;
    auto p = std::make_unique<Plan>();
    const float span = kBay * (kPerDirection - 1);
    for (int i = 0; i < kPerDirection; ++i)
        p->Axis(kBay * static_cast<float>(i), 0.0F, kBay * static_cast<float>(i), span);
    for (int j = 0; j < kPerDirection; ++j)
        p->Axis(0.0F, kBay * static_cast<float>(j), span, kBay * static_cast<float>(j));
    std::vector<float> xs(kMaxChainPoints), ys(kMaxChainPoints, 300.0F);
    for (int i = 0; i < kMaxChainPoints; ++i)
        xs[static_cast<std::size_t>(i)] = 100.0F * static_cast<float>((i * 37) % kMaxChainPoints);

    for (int r = 0; r < runs; ++r) {
        host.FindDrawing(1)->Clear();
        const double start = Milliseconds();
        float positionsV[100], positionsH[100], extension = 0.0F;
        plan::SideLabels sidesV[100], sidesH[100];
        int axesV[100], axesH[100], countV = 0, countH = 0, sideV = 3, sideH = 3;
        DRAXI(p->list, p->length, positionsV, positionsH, sidesV, sidesH, p->labels, axesV, axesH,
              p->xy, 100.0F, countV, extension, sideV, countH, sideH, p->segments, p->axes,
              p->nodes);
        const double labelled = Milliseconds();
        DIMMP(kMaxChainPoints, xs.data(), ys.data(), 0.0F, 0.0F, 0.0F, 0.0F, -500.0F, 300.0F, 1,
              100.0F);
        const double chained = Milliseconds();
        std::printf("run %d: DRAXI %.2f ms (%d + %d axes, %zu entities), DIMMP %.2f ms\n", r + 1,
                    labelled - start, countV, countH, host.FindDrawing(1)->Size(),
                    chained - labelled);
    }
    return 0;
}
