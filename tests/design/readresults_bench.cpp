// Reads a demo-sized result store N times in one process (default 1000), for timing the reading
// from the outside: the time of N reads less the time of 0 reads, divided by N.
// Usage: readresults_bench [N]
#include "design/results/readresults.h"

#include "results/efdata.h"
#include "resultsdesc.h"
#include "resultsfixture.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using designtest::FloatRows;
using designtest::IntRows;

// The demo's size: 18 nodes on four by four axes, 26 beam elements in 8 beam lines, two
// sections and two column types; an analysis of kind 1 with one slab band.
nlohmann::json DemoSizedDescription() {
    constexpr int nodes = 18, elements = 26, sections = 2, groups = 8, columnTypes = 2;
    nlohmann::json gl = nlohmann::json::array();
    for (int e = 1; e <= elements; ++e)
        gl.push_back(e % 3 == 0 ? 7.2 : 6.0);
    nlohmann::json zfsu = nlohmann::json::array();
    for (int g = 1; g <= groups; ++g)
        zfsu.push_back("JL" + std::to_string(g));
    return {
        {"scalars",
         {{"M2_", 1},
          {"NJJ_", nodes},
          {"NB_", elements},
          {"NP_", 0},
          {"KBM_", sections},
          {"IZH_", groups},
          {"NBZ_", columnTypes},
          {"NBO_", 1},
          {"NUG_", 1},
          {"NBJ_", 4},
          {"LZT_", 1},
          {"GBXSL_", 1.0},
          {"DWS_", 100.0}}},
        {"arrays",
         {{"BBE", FloatRows(1, sections, 8)},
          {"BEE", FloatRows(2, sections, 8)},
          {"IBEM1", IntRows(3, elements, 6)},
          {"GL", {{"type", "float"}, {"values", gl}}},
          {"JBEM", IntRows(4, nodes, 6)},
          {"IGROP", IntRows(5, groups, 5)},
          {"ZFSU", zfsu},
          {"JXY", IntRows(6, nodes, 2)},
          {"LTYPE", IntRows(7, elements, 2)},
          {"LWT", IntRows(8, elements, 1)},
          {"NGC", IntRows(9, elements, 1)},
          {"NBJ_10", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
          {"XIB_10", FloatRows(10, 4, 10)},
          {"YIB_10", FloatRows(11, 4, 10)},
          {"IBLK", IntRows(12, 1, 5)},
          {"TEX_25", IntRows(13, 1, 4)},
          {"TEY_25", IntRows(14, 1, 4)},
          {"JGJ", IntRows(15, 1, 8)},
          {"NZ", IntRows(16, columnTypes, 8)},
          {"LZ", IntRows(17, nodes, 4)}}},
    };
}

} // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000;
    const TempFolder folder(TempFolder::Cwd::ENTER);
    fixtures::WriteResults(DemoSizedDescription(), folder.Path());
    const int zero = 0;
    SETEF_DATAFILENAME("", 0, zero);
    int refused = 0;
    for (long k = 0; k < n; ++k)
        refused += RD_EFDATA();
    std::printf("%ld reads, %d refused\n", n, refused);
    return refused == 0 ? 0 : 1;
}
