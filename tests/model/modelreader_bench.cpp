// Reads the demo model N times in one process (default 1000), for timing the reader from the
// outside: the time of N reads less the time of 0 reads, divided by N.
// Usage: modelreader_bench [N]
#include "model/modelreader.h"

#include "modelfixture.h"
#include "readerhost.h"
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const long n = argc > 1 ? std::atol(argv[1]) : 1000;
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    const fixtures::ModelBytes demo = fixtures::BuildModel(nlohmann::json::parse(in));
    const fs::path dir =
        fs::temp_directory_path() / ("modelreader-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    {
        std::ofstream out("zqdat.zq", std::ios::binary | std::ios::trunc);
        out.write(demo.bytes.data(), static_cast<std::streamsize>(demo.bytes.size()));
    }
    ReaderHost host;
    m_pCfg = &host;
    int failed = 0;
    for (long k = 0; k < n; ++k) {
        model::ClearModel();
        int status = 0;
        RDZQDAT(status);
        failed += status;
    }
    m_pCfg = nullptr;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    std::printf("%ld reads, %d refused\n", n, failed);
    return failed == 0 ? 0 : 1;
}
