// orva's storedump statement on store files: a whole file's records, and a damaged file refused.
#include "annotationtest.h"
#include "rt/text.h"
#include "storebytes.h"
#include "storegolden.h"
#include "testpaths.h"

#include <sys/wait.h>

#include <cstdlib>

namespace {

// Status stays at -1 unless the shell ended normally, so a run killed by a signal matches none of
// the expected exit codes.
struct OrvaRun {
    int status = -1;
    std::string out;
    std::string err;
};

class StoreDumpTest : public StoreTest {
protected:
    // The script, both output files and fbeam.gj have relative names, so they all resolve in the
    // current folder. std::system returns a wait status, which WEXITSTATUS may decode only when
    // WIFEXITED holds.
    OrvaRun Orva(const std::string& script) {
        WriteBytes("dump.orva", script);
        const std::string cmd = (testpaths::BinDir() / "orva").string() + " dump.orva >out 2>err";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes("out"), ReadBytes("err")};
    }
};

TEST_F(StoreDumpTest, PrintsEveryRecord) {
    AddJz(g_MainFbpf, 1, 1, "地梁1").m_strTop = "4B20";
    AddYw(g_MainFbpf, 1, 1).m_strBottomLeft = "2B25+2B20";
    g_MainFbpf.AddWeizhi(1);
    g_MainFbpf.m_fBaseElev = -1.5F;
    g_MainFbpf.SaveFile();
    const OrvaRun r = Orva("storedump fbeam.gj\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(MatchesGolden("storedump.txt", r.out));
}

TEST_F(StoreDumpTest, RefusesADamagedFile) {
    // The file announces 1000 collective records and ends there, so the count itself is the cause
    // reported.
    WriteBytes("fbeam.gj", Bytes().I32(20080509).I32(1000).str());
    const OrvaRun r = Orva("storedump fbeam.gj\n");
    EXPECT_EQ(r.status, 1);
    // The cause in the module's language, printed in UTF-8.
    EXPECT_NE(r.err.find(rt::GbkToUtf8("集中标注的个数1000")), std::string::npos) << r.err;
    // A statement without its file name ends with 2, distinct from the 1 of a refused file.
    EXPECT_EQ(Orva("storedump\n").status, 2);
}

} // namespace
