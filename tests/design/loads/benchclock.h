// The clock of the load benches: CPU milliseconds of the process (<chrono> does not compile
// under the GBK execution charset).
#pragma once

#include <ctime>

inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
