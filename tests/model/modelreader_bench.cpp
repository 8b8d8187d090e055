// Reads the demo model N times in one process (default 1000), for timing the reader from the
// outside: the time of N reads less the time of 0 reads, divided by N.
// Usage: modelreader_bench [N]
#include "model/file/modelreader.h"

#include "hostguard.h"
#include "modelfixture.h"
#include "readerhost.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000;
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    const fixtures::ModelBytes demo = fixtures::BuildModel(nlohmann::json::parse(in));
    const TempFolder folder(TempFolder::Cwd::ENTER);
    folder.Write("zqdat.zq", demo.bytes);
    ReaderHost host;
    const ScopedHost useHost(&host);
    int failed = 0;
    for (long k = 0; k < n; ++k) {
        model::ClearModel();
        int status = 0;
        RDZQDAT(status);
        failed += status;
    }
    std::printf("%ld reads, %d refused\n", n, failed);
    return failed == 0 ? 0 : 1;
}
