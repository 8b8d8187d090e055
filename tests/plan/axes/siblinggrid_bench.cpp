// READ_WY_DAT on a grid of 1249 x 1249 bays (1250 axis lines each way, 10,000 labels), for
// timing from the outside: R reads after the file is written (R = 0 only writes it, so the time
// of the reads is the difference). Prints its own time per read too.
// Usage: siblinggrid_bench [R]
#include "plan/axes/siblinggrid.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int kBays = 1249;
constexpr int kGridStart = 20; // P
constexpr int kLabels = 40;    // K

double Milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The first byte of a record.
std::size_t Start(int record) {
    return 4 * (static_cast<std::size_t>(record) - 1);
}

void Put(std::string& bytes, int record, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t b = 0; b < 4; ++b)
        bytes[Start(record) + b] = static_cast<char>((u >> (8U * b)) & 0xFFU);
}

// The data file: record 1 points at the grid block, every axis line labelled at both ends.
std::string GridFile() {
    const int lines = 2 * (kBays + 1);
    std::string bytes(Start(kLabels + 4 * lines), '\0');
    Put(bytes, 1, kGridStart);
    Put(bytes, 12, kLabels);
    Put(bytes, kGridStart + 2, kBays);
    Put(bytes, kGridStart + 3, kBays);
    Put(bytes, kGridStart + 10, 3);
    Put(bytes, kGridStart + 11, 3);
    for (int label = 0; label < 2 * lines; ++label) {
        char text[8];
        std::snprintf(text, sizeof text, "%-5d", label % 10000);
        std::memcpy(&bytes[Start(kLabels + 2 * label)], text, 5);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
    if (runs < 0)
        return 2;
    const TempFolder dir(TempFolder::Cwd::ENTER);
    dir.Write("QOLDA1.WY", GridFile());
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    const double start = Milliseconds();
    for (int r = 0; r < runs; ++r) {
        CDRAWSIZE.xBayCount = 0;
        READ_WY_DAT(0);
        if (CDRAWSIZE.xBayCount != kBays || CDRAWSIZE.yBayCount != kBays) {
            std::fprintf(stderr, "the grid was not read\n");
            return 1;
        }
    }
    if (runs > 0)
        std::printf("READ_WY_DAT of %d x %d bays: %.3f ms a read\n", kBays, kBays,
                    (Milliseconds() - start) / runs);
    return 0;
}
