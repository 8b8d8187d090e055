// The demo's beam editing session: after demo.orva has left the plan, singlebeam.orva reopens it,
// collects spans for the single-beam dialog and gives axis C its group's full annotation; the
// store the next start-up reads holds the exchange, pinned by its golden dump.
#include "demorun.h"
#include "golden.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using demorun::Slurp;

class DemoSingleBeamScript : public demorun::DemoFolder {};

TEST_F(DemoSingleBeamScript, TheNextStartUpReadsTheEditedStore) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/singlebeam.orva")), 0)
        << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    // Both commands asked for their picks: two answers each, the second ending with Esc.
    for (const char* prompt :
         {"请选择要修改的基础梁段,[Esc]退出) \\\n", "请选择一根要标注的连续梁,[Esc]退出) \\\n"}) {
        const std::string p = rt::GbkToUtf8(prompt);
        const std::size_t first = out.find(p);
        ASSERT_NE(first, std::string::npos) << out;
        EXPECT_NE(out.find(p, first + 1), std::string::npos) << prompt;
    }
    EXPECT_TRUE(std::filesystem::exists(dir_ / "plan-edited.dxf"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "plan-edited.png"));

    const std::string dump = out.substr(out.rfind("version "));
    // Axis C (beam 3) carries the full annotation "JZL2"; axis B (beam 2) is grouped under it.
    EXPECT_NE(dump.find("  m_strName \"JZL2\"\n  m_strLeader \"\"\n  m_nReserved2 0\n"
                        "  m_nBeam 3\n"),
              std::string::npos);
    EXPECT_NE(dump.find("  m_strName \"JZL3\"\n  m_strLeader \"JZL2\"\n  m_nReserved2 0\n"
                        "  m_nBeam 2\n"),
              std::string::npos);
    EXPECT_TRUE(golden::MatchesGolden(dump, testpaths::SourceDir() /
                                                "tests/orva/golden/demosinglebeam.txt"));
}

} // namespace
