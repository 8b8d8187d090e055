// The clock and the main function of a bench that repeats its work R times (its first argument)
// inside one test, for timing from outside against R = 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace benchrun {

inline int& Runs() {
    static int runs = 1;
    return runs;
}

inline double Milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline int Main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        Runs() = std::atoi(argv[1]);
    return RUN_ALL_TESTS();
}

} // namespace benchrun
