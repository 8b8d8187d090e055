// Merges, corrects and links 3500 beam elements N times in one process (default 20), for timing
// from the outside; with "tables" as second argument only the tables are built, so the time of
// the linking is the difference. Usage: linking_bench [N] [tables]
#include "design/beams/lengths.h"
#include "design/beams/linking.h"
#include "design/results/records.h"

#include "elementtables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// 35 beam lines of 100 elements of 3 m each, columns at every other node, so that every second
// node merges; lines 500 m apart, each line's ends free.
void BuildTables() {
    using design::At;
    designtest::ClearRecords();
    constexpr int kLines = 35, kPerLine = 100;
    int e = 0;
    for (int line = 1; line <= kLines; ++line) {
        const int first = (line - 1) * (kPerLine + 1);
        for (int k = 0; k <= kPerLine; ++k) {
            designtest::SetNode(first + k + 1, k * 3000, line * 500000);
            At(CFBDESIGN.LZ, first + k + 1, 1) = (k % 2 == 0 && k > 0 && k < kPerLine) ? 1 : 0;
        }
        for (int k = 1; k <= kPerLine; ++k) {
            ++e;
            designtest::SetElement(e, {first + k, first + k + 1, line, k, 1, 1, 3.0F});
            for (int c = 3; c <= 11; ++c)
                At(CFBDESIGN.AG, e, c) = static_cast<float>((e * c) % 17 - 5);
        }
        CFBSPAN.IZH_ = line;
        At(CFBSPAN.IGROP, line, 1) = e - kPerLine + 1;
        At(CFBSPAN.IGROP, line, 2) = e;
        At(CFBSPAN.IGROP, line, 3) = kPerLine;
    }
    designtest::CountNodes();
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 20;
    const bool tablesOnly = argc > 2 && std::strcmp(argv[2], "tables") == 0;
    long check = 0;
    for (int i = 0; i < n; ++i) {
        BuildTables();
        if (!tablesOnly) {
            BEAMLINK();
            design::CorrectElementLengths();
            design::CopyForLinking();
            XLG();
        }
        check += CFBCTRL.NB_;
    }
    std::printf("%ld\n", check);
    return 0;
}
