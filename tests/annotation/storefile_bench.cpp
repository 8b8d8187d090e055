// Saves and loads a store of 500 beams of 10 spans as ".//fbeam.gj" in a folder of its own, for
// timing from outside (not a test). Usage: storefile_bench [ROUNDS]; prints the time of a round.
#include "annotation/store/mainfbpf.h"
#include "drawkit/dimvars.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

namespace {

// Appends one beam record and its ten span records per turn, 500 and 5000 in all; spans name their
// beam by number, counted from 1. Nothing is cleared first, so a second call on the same store
// would double the records.
void Fill(CMain_Fbpf& store) {
    store.m_strPrefix = "JL";
    for (int b = 1; b <= 500; ++b) {
        auto j = std::make_unique<CBz_Jz>();
        j->m_nBeam = b;
        j->m_nSpanCount = 10;
        j->m_strName = "JL" + std::to_string(b);
        j->m_strStirrup = "A8-100(4)";
        j->m_strTop = "4B20+2B18,4/2";
        j->m_strBottom = "4B25";
        j->m_strSideBars = "N4B12";
        j->m_strSideTies = "A8-400";
        store.m_arrJz.push_back(std::move(j));
        for (int s = 1; s <= 10; ++s) {
            auto y = std::make_unique<CBz_Yw>();
            y->m_nBeam = b;
            y->m_nSpan = s;
            y->m_nSpanLength = 6000;
            y->m_strBottomLeft = "4B25+(2B20)";
            y->m_strBottomRight = "6B25,2/4";
            y->m_strCutLeft1 = "2100";
            y->m_strCutRight1 = "1900";
            // Spans lie end to end along x: span 3 runs from 12000 to 18000.
            y->m_fX1 = 6000.0F * static_cast<float>(s - 1);
            y->m_fX2 = 6000.0F * static_cast<float>(s);
            store.m_arrYw.push_back(std::move(y));
        }
        store.AddWeizhi(b);
    }
}

// The monotonic clock ignores changes of the system time, so only differences between two readings
// mean anything; 2 s and 500000 ns give 2000.5.
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("storefile-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The store's path is relative, so this must come before the first save.
    fs::current_path(dir);
    CDIMVARS.IBZDONE = 0;
    CMain_Fbpf store;
    Fill(store);
    double saving = 0;
    double loading = 0;
    std::size_t loaded = 0;
    for (int r = 0; r < rounds; ++r) {
        const double start = NowMs();
        store.SaveFile();
        const double saved = NowMs();
        // A fresh store each round, destroyed only after the load time is taken.
        CMain_Fbpf back;
        back.LoadFile();
        loaded += back.m_arrYw.size();
        loading += NowMs() - saved;
        saving += saved - start;
    }
    // Zero, negative or non-numeric ROUNDS skip the loop; dividing by 1 then prints zeros.
    const double n = rounds > 0 ? rounds : 1;
    std::printf("500 beams x 10 spans: save %.2f ms, load %.2f ms a round (%zu spans loaded)\n",
                saving / n, loading / n, loaded / static_cast<std::size_t>(n));
    // Leaves the folder before deleting it, so the working directory still exists.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return 0;
}
