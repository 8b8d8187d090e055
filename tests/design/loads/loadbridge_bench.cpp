// 20,000 ADDLOADSDATA at 5,000 plan nodes, then SORTLOADDATA, R times in one process (default
// 10), for timing from the outside; it prints the CPU milliseconds of the last round by its
// own clock. Usage: loadbridge_bench [R]
#include "benchclock.h"
#include "design/loads/loadbridge.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kNodes = 5000;

// The nodes in a scattered order, four loads each: QOL dead and live, the additional dead load,
// and QOL dead once more, which adds onto the first.
void Round() {
    DELNODELOADDATA(0);
    const int sources[4] = {4, 4, 1, 4};
    const int kinds[4] = {1, 2, 1, 1};
    for (int k = 0; k < 4 * kNodes; ++k) {
        const int node = (k / 4) * 7919 % kNodes + 1;
        const auto q = static_cast<float>(k % 97);
        ADDLOADSDATA(sources[k % 4], kinds[k % 4], q + 1.0F, q, 0.5F, 0.0F, 0.0F, node);
    }
    SORTLOADDATA();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    double ms = 0.0;
    for (int r = 0; r < rounds; ++r) {
        const double start = CpuMs();
        Round();
        ms = CpuMs() - start;
    }
    std::printf("%d records, last round %.2f ms\n", NUMBEROFTYPENODELOAD(), ms);
    return 0;
}
