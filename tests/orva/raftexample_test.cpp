// The raft example (examples/raft) started on and its plan drawn as the plan module does it: with
// the raft switch on, the raft's outline, the pit's top and (dashed) its wider bottom stand on
// the raft layer beside the eight edge beams; exported to DXF and PNG.
#include "cadhost/export.h"
#include "demoplanhost.h"
#include "plugin/entrypoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

class RaftExample : public DemoPlanHost {
protected:
    void TearDown() override { EntryPoint(HOST_UNLOAD, nullptr); }
};

TEST_F(RaftExample, PlanShowsTheRaftThePitAndTheEdgeBeams) {
    std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
    const cadhost::CDrawing* plan = DrawPlan(nlohmann::json::parse(in));
    ASSERT_NE(plan, nullptr);
    // Raft outlines by tag and line type; foundation-beam outlines by tag.
    std::map<std::pair<int, int>, int> raft;
    std::map<int, int> beams;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const cadhost::EntityAttr& a = plan->Attr(e);
        if (e.IsErased())
            continue;
        if (e.kind == cadhost::EntityKind::OUTLINE && a.layer == 101)
            ++raft[{a.tag, a.lineType}];
        if (a.layer == 111)
            ++beams[a.tag];
    }
    const std::map<std::pair<int, int>, int> want{{{1, 1}, 1}, {{2, 1}, 1}, {{2, 3}, 1}};
    EXPECT_EQ(raft, want);
    EXPECT_EQ(beams.size(), 8U);
    EXPECT_EQ(plan->LayerName(101), "筏板");

    const auto dir = testpaths::BinDir() / ".." / "test-output" / "orva";
    std::filesystem::create_directories(dir);
    for (const char* name : {"raft.dxf", "raft.png"}) {
        std::string error;
        EXPECT_TRUE(cadhost::ExportDrawing(host_, *plan, (dir / name).string(), error)) << error;
    }
}

} // namespace
