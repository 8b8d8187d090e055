// The runs of the independent reader: a script's printed lines come back whole however the
// script and the file are spelled, and while other runs of the same check go on at once (the
// per-suite and the whole run of a test program, or another build's tests on the machine).
#include "ezdxfrun.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

bool HasPython() {
    return std::filesystem::exists("/usr/bin/python3");
}

struct ScriptCase {
    const char* what;
    const char* script;
    const char* file;
    std::vector<std::string> lines;
};

TEST(EzdxfRun, ScriptAndFileReachPythonAsWritten) {
    if (!HasPython())
        GTEST_SKIP() << "python3 is not installed";
    const std::vector<ScriptCase> cases = {
        {"plain", "import sys\nprint('FILE', sys.argv[1])\n", "a.dxf", {"FILE a.dxf"}},
        {"quotes in the script", R"(print("it's", 'a "b"'))", "a.dxf", {"it's a \"b\""}},
        {"shell characters", R"(print("$HOME `x` \\ !"))", "a.dxf", {"$HOME `x` \\ !"}},
        {"non-ASCII output", R"(print("\u5e95\u677f"))", "a.dxf", {"\xe5\xba\x95\xe6\x9d\xbf"}},
        {"file with a space and a quote",
         "import sys\nprint(sys.argv[1])\n",
         "my plan's.dxf",
         {"my plan's.dxf"}},
        {"nothing printed", "pass\n", "a.dxf", {}},
    };
    for (const ScriptCase& c : cases)
        EXPECT_EQ(ezdxfrun::Run(c.script, c.file), c.lines) << c.what;
}

// Several runs of one check at the same moment, each from its own thread: every one reads back
// what the script prints, none an empty or cut script another run was writing.
TEST(EzdxfRun, SameCheckRunAtOnceGivesEveryRunItsWholeOutput) {
    if (!HasPython())
        GTEST_SKIP() << "python3 is not installed";
    constexpr const char* kScript = "import sys\nprint('READ', sys.argv[1])\nprint('END')\n";
    const std::vector<std::string> expected = {"READ same.dxf", "END"};
    constexpr int kThreads = 6;
    constexpr int kRuns = 15;
    std::vector<std::vector<std::vector<std::string>>> got(kThreads);
    {
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&got, t] {
                for (int i = 0; i < kRuns; ++i)
                    got[t].push_back(ezdxfrun::Run(kScript, "same.dxf"));
            });
    }
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kRuns; ++i)
            EXPECT_EQ(got[t][i], expected) << "thread " << t << ", run " << i;
}

// The checks' files go into this build's folder: the same names written by the tests of another
// build on the machine (another clone, the sanitizer build) never replace them between a test's
// export and its reading back.
TEST(EzdxfRun, OutputFolderIsTheBuildsOwn) {
    const std::filesystem::path folder = std::filesystem::canonical(ezdxfrun::OutputFolder());
    const std::filesystem::path build = std::filesystem::canonical(testpaths::BinDir() / "..");
    EXPECT_EQ(folder.lexically_relative(build), "test-output/cadhost");
}

} // namespace
