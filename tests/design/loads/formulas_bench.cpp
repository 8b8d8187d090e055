// 1,000 plan nodes carrying QOL and QX loads of every kind and the additional loads; the default
// formulas written as the project's file in a fresh folder and read back; then R rounds (default
// 10) of the choice and the design load of every applicable formula at every node, through the
// load bridge, for timing from the outside. It prints the applicable count, a checksum and the
// CPU milliseconds of the last round by its own clock. Usage: formulas_bench [R]
#include "benchclock.h"
#include "design/loads/loadbridge.h"
#include "results/loads/nodeloads.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr int kNodes = 1000;

void Fill() {
    DELNODELOADDATA(0);
    for (int node = 1; node <= kNodes; ++node) {
        const auto q = static_cast<float>(node % 13) + 1.0F;
        for (int kind = 1; kind <= 7; ++kind)
            UPDATALOADSDATA(4, kind, q * kind, q, 0.5F, 0.0F, 1.0F, node);
        for (int kind = 1; kind <= 8; ++kind)
            UPDATALOADSDATA(5, kind, q + kind, q, 0.25F, 0.0F, 2.0F, node);
        UPDATALOADSDATA(1, 1, 1.0F, 0.0F, 0.0F, 0.0F, 0.0F, node);
        UPDATALOADSDATA(1, 2, 0.5F, 0.0F, 0.0F, 0.0F, 0.0F, node);
    }
    SORTLOADDATA();
}

double Round() {
    CHOICECOMFORMULA();
    const int count = NLOAD();
    double sum = 0.0;
    for (int node = 1; node <= kNodes; ++node) {
        for (int i = 1; i <= count; ++i) {
            float v[5] = {};
            GETDESIGNLOADDATA(node, i, v);
            sum += static_cast<double>(v[1]);
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("formulas_bench." + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path saved = fs::current_path();
    fs::current_path(folder);
    g_NodeLoadData.GenerateProjectFormulas();
    READCOMFORMULAFILE();
    Fill();
    double ms = 0.0;
    double sum = 0.0;
    for (int r = 0; r < rounds; ++r) {
        const double start = CpuMs();
        sum = Round();
        ms = CpuMs() - start;
    }
    std::printf("%d applicable formulas at %d nodes, checksum %.1f, last round %.2f ms\n", NLOAD(),
                kNodes, sum, ms);
    fs::current_path(saved);
    fs::remove_all(folder);
    return 0;
}
