// Runs the module start-up on the demo model N times in one process (default 200), in the
// headless host, for timing it from the outside: the time of N start-ups less the time of 0,
// divided by N.
// Usage: startup_bench [N]
#include "model/file/records.h"
#include "plugin/startup.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 200;
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    const TempFolder folder(TempFolder::Cwd::ENTER);
    fixtures::WriteModel(nlohmann::json::parse(in), folder.Path());
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    int refused = 0;
    for (long k = 0; k < n; ++k) {
        INITIAL_CFG();
        refused += plugin::LastStartUp().readerStatus;
    }
    std::printf("%ld start-ups, %d refused, %d nodes\n", n, refused, CXY_PM_FDT.nodeCount);
    return refused == 0 ? 0 : 1;
}
