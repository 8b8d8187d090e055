// Makes the annotation records of the demo foundation N times in one process (default 1000), for
// timing from the outside: the demo's model and derived results are written and read and the
// design runs once; with "none" as second argument no records are made, so that the time of the
// records is the difference. Usage: spanrecords_bench [N] [none]
#include "annotation/build/buildentries.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "model/file/modelreader.h"

#include "annotation/store/mainfbpf.h"
#include "derivefixture.h"
#include "modelfixture.h"
#include "resultsfixture.h"
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    try {
        const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
        const bool none = argc > 2 && std::strcmp(argv[2], "none") == 0;
        std::string dir = (fs::temp_directory_path() / "spanrecords_bench.XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr)
            return 1;
        fs::current_path(dir);
        std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
        const nlohmann::json demo = nlohmann::json::parse(in);
        fixtures::WriteModel(demo, ".");
        fixtures::WriteResults(fixtures::DeriveResults(demo, {}), ".");
        if (model::ReadModelFile("zqdat.zq").status != 0 || RD_EFDATA() != 0)
            return 1;
        int cancel = 0;
        KUB_MYMAIN(12, cancel);
        for (int i = 0; i < n && !none; ++i) {
            CLEARFBPF();
            GETBEAMGJ(12);
        }
        std::printf("%d times: %zu collective, %zu in-situ annotations\n", none ? 0 : n,
                    g_MainFbpf.m_arrJz.size(), g_MainFbpf.m_arrYw.size());
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dir);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
