// The demo's beam editing session: after demo.orva has left the plan, singlebeam.orva reopens it,
// collects spans for the single-beam dialog and gives axis C its group's full annotation; the
// store the next start-up reads holds the exchange, pinned by its golden dump.
#include "demorun.h"
#include "golden.h"
#include "rt/text.h"

#include "cadhost/drawingfile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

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

// The annotations of a saved plan: the heights of the texts on the four annotation layers (501 to
// 504 in suite/layers.txt), and where each collective annotation's name row stands, by its
// beam's name.
struct Annotations {
    std::set<float> heights;
    std::map<std::string, std::pair<float, float>> names;
};

Annotations AnnotationsOf(const std::filesystem::path& file) {
    cadhost::CDrawing plan;
    std::string error;
    EXPECT_TRUE(cadhost::ReadDrawingFile(file.string(), plan, nullptr, error)) << error;
    Annotations a;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const cadhost::Entity& e = plan.At(i);
        const int layer = plan.Attr(e).layer;
        if (e.IsErased() || !cadhost::IsTextKind(e.kind) || layer < 501 || layer > 504)
            continue;
        const auto v = plan.Values(e);
        a.heights.insert(v[3]);
        const std::string text(plan.Text(e));
        if (layer <= 502 && text.starts_with("JZL"))
            a.names[text.substr(0, text.find('('))] = {v[0], v[1]};
    }
    return a;
}

// A later session's single-beam edit of axes A and B after the display session has set the
// annotations' size to 350 ("CHANGEZFDX") and moved JZL1's collective annotation: every
// annotation text of the saved plan keeps the size in force, and JZL1's annotation stays where
// the user put it.
TEST_F(DemoSingleBeamScript, ALaterEditKeepsTheSizeInForceAndTheMovedPlaces) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/edit.orva")), 0)
        << Slurp(dir_ / "err");
    const Annotations before = AnnotationsOf(dir_ / "Fbpf.T");
    ASSERT_EQ(before.heights, std::set<float>{350.0F});
    ASSERT_TRUE(before.names.contains("JZL1"));
    ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/singlebeam.orva")), 0)
        << Slurp(dir_ / "err");
    const Annotations after = AnnotationsOf(dir_ / "Fbpf.T");
    EXPECT_EQ(after.heights, std::set<float>{350.0F});
    ASSERT_TRUE(after.names.contains("JZL1"));
    EXPECT_EQ(after.names.at("JZL1"), before.names.at("JZL1"));
}

} // namespace
