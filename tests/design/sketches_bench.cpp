// Draws the element sketch DRAWFBSECGJ1 of 3,500 elements R times (argument; 10 by default) into
// a fresh drawing of the headless host, for timing from outside (not a test). The elements join
// the nodes of a grid of 60 x 60 at 6,000 mm along x and then along y; AG holds small values.
#include "design/beams/sketches.h"

#include "design/results/records.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

using design::At;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    constexpr int kSide = 60;
    std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
    for (int n = 1; n <= kSide * kSide; ++n) {
        At(CFBSPAN.JXY, n, 1) = (n - 1) % kSide * 6000;
        At(CFBSPAN.JXY, n, 2) = (n - 1) / kSide * 6000;
    }
    int e = 0;
    for (int n = 1; n <= kSide * kSide && e < design::kMaxElements; ++n) {
        const bool alongX = e < design::kMaxElements / 2;
        const int next = alongX ? n + 1 : n + kSide;
        if ((alongX && n % kSide == 0) || next > kSide * kSide)
            continue;
        ++e;
        At(CFBSPAN.IBEM1, e, 1) = alongX ? 0 : 900;
        At(CFBSPAN.IBEM1, e, 2) = n;
        At(CFBSPAN.IBEM1, e, 3) = next;
        for (int c = 3; c <= 22; ++c)
            At(CFBDESIGN.AG, e, c) = 0.01F * static_cast<float>(c + e % 7);
        if (alongX && n == kSide * kSide / 2)
            n = 0; // then the elements along y from the first node
    }
    CFBCTRL.NB_ = e;
    CFBCTRL.NJJ_ = kSide * kSide;
    cadhost::CHeadlessHost host;
    const ScopedHost use(&host);
    double seconds = 0.0;
    std::size_t entities = 0;
    for (int r = 0; r < runs; ++r) {
        host.CloseDrawingId(1);
        host.OpenDrawingId(1, "");
        const std::clock_t start = std::clock();
        DRAWFBSECGJ1();
        seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        entities = host.FindDrawing(1)->Size();
    }
    std::cout << e << " elements, " << entities << " entities a run, "
              << (runs > 0 ? seconds / runs * 1000.0 : 0.0) << " ms CPU a run\n";
    return 0;
}
