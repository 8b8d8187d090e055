// Loads a named alias list of 500 entries and "CFG.ALI" of 500 entries R times (the table takes
// the first 500; the configuration list is opened and read to no room). For timing from outside
// (R against 0); prints its own time of the loads too. Usage: aliases_bench [R]
#include "benchrun.h"

#include "cadhost/headless.h"
#include "drawkit/aliases.h"
#include "hostguard.h"
#include "rt/strcat.h"
#include "tempfolder.h"

#include <cstdio>
#include <string>

namespace {

std::string List(const char* prefix) {
    std::string s;
    for (int k = 1; k <= 500; ++k)
        rt::StrAppend(s, "'", prefix, k, "', ", "\"v", k, "\"\n");
    return s;
}

TEST(AliasesBench, LoadBothLists) {
    TempFolder dir(TempFolder::Cwd::ENTER);
    dir.Write("USER.ALI", List("u"));
    dir.Write("CFG.ALI", List("c"));
    cadhost::CHeadlessHost host;
    ScopedHost use(&host);
    const std::string name = "USER.ALI";
    const int used = static_cast<int>(name.size());
    int count = 0;
    const double start = benchrun::Milliseconds();
    for (int r = 0; r < benchrun::Runs(); ++r)
        LOADALII(1, name.data(), used, used, count);
    const double took = benchrun::Milliseconds() - start;
    std::printf("%d loads of 500 + 500 entries: %.2f ms, %.3f ms a load; %d entries\n",
                benchrun::Runs(), took, benchrun::Runs() > 0 ? took / benchrun::Runs() : 0.0,
                count);
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
