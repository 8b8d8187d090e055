// orva's design and designdump statements on the demo's results: the dump of a design from the
// store pinned by its golden, a design from the beam table, and malformed statements.
#include "golden.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesignDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path bin = testpaths::BinDir();
        const fs::path demo = testpaths::SourceDir() / "examples/demo";
        for (const std::string what : {"model foundation.json", "results results-beamtable.json"}) {
            const std::string kind = what.substr(0, what.find(' '));
            const std::string file = what.substr(what.find(' ') + 1);
            const std::string cmd = (bin / "orva-fixture").string() + " " + kind + " " +
                                    (demo / file).string() + " " + dir_.string() + " >/dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }

    int Run(const std::string& script) {
        std::ofstream(dir_ / "script.orva", std::ios::binary) << script;
        const std::string cmd = (testpaths::BinDir() / "orva").string() + " --workdir " +
                                dir_.string() + " " + (dir_ / "script.orva").string() + " > " +
                                (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder folder_;
    const fs::path dir_ = folder_.Path();
};

TEST_F(DesignDumpTest, TheDemosDesignFromTheStore) {
    ASSERT_EQ(Run("load\nstart\ndialog 2009 ok\ndesign 12\ndesigndump design.txt\nunload\n"), 0)
        << Slurp(dir_ / "err");
    EXPECT_NE(Slurp(dir_ / "out").find("design: mode 12, cancel 0"), std::string::npos);
    const std::string dump = Slurp(dir_ / "design.txt");
    // Axis A's first element: 6.0 m between 500 mm columns, 270 kN/m.
    EXPECT_NE(dump.find("  element 1: nodes 1 2, GL 6000.000, section 1, kind 1\n"
                        "    MEND 252.1 -518.4 786.7  VEND 712.8 -907.2\n"),
              std::string::npos);
    EXPECT_TRUE(
        golden::MatchesGolden(dump, testpaths::SourceDir() / "tests/orva/golden/demodesign.txt"));
}

TEST_F(DesignDumpTest, TheDemosDesignFromTheBeamTable) {
    ASSERT_EQ(Run("load\nstart\ndialog 2009 cancel\ndesign 13\ndesigndump design.txt\nunload\n"), 0)
        << Slurp(dir_ / "err");
    const std::string dump = Slurp(dir_ / "design.txt");
    EXPECT_NE(dump.find("source 2, mode 13\n"), std::string::npos) << dump;
    // Areas of the element's own segment (F5 10.78, F6 13.79 negated), no support-face moments.
    EXPECT_NE(dump.find("  element 1: nodes 1 2, GL 6000.000, section 1, kind 1\n"
                        "    MEND 0.0 0.0 0.0  VEND 712.8 -907.2\n"
                        "    links: previous 0, next 2, section 1  ELECC 0 0 5 6\n"
                        "    AG 1.27 2.09  26.29 26.29 26.29 26.29 -13.79 26.29 26.29 26.29 26.29"),
              std::string::npos)
        << dump;
}

TEST_F(DesignDumpTest, MalformedStatementsAndAMissingModule) {
    struct Case {
        const char* script;
        int status;
    };
    for (const Case& c :
         {Case{"load\ndesign twelve\n", 2}, Case{"load\ndesign\n", 2},
          Case{"load\ndesigndump\n", 2}, Case{"design 12\n", 1}, Case{"designdump d.txt\n", 1},
          Case{"load\ndesigndump no/such/folder/d.txt\n", 1}})
        EXPECT_EQ(Run(c.script), c.status) << c.script;
}

} // namespace
