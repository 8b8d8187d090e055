// The raft example (examples/raft) started on and its plan drawn as the plan module does it: with
// the raft switch on, the raft's outline, the pit's top and (dashed) its wider bottom stand on
// the raft layer beside the eight edge beams; exported to DXF and PNG.
#include "cadhost/export.h"
#include "demoplanhost.h"
#include "plugin/entrypoint.h"
#include "textboxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

TEST_F(RaftExample, ColumnNamesStayOnTheRaftBesideTheirColumns) {
    std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
    const cadhost::CDrawing* plan = DrawPlan(nlohmann::json::parse(in));
    ASSERT_NE(plan, nullptr);
    constexpr int kRaftLayer = 101, kNameLayer = 32;
    // The raft's own outline (tag 1): its extent.
    double xmin = HUGE_VAL, xmax = -HUGE_VAL;
    std::vector<textboxes::Quad> names;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const cadhost::EntityAttr& a = plan->Attr(e);
        if (e.IsErased())
            continue;
        if (e.kind == cadhost::EntityKind::OUTLINE && a.layer == kRaftLayer && a.tag == 1) {
            const auto v = plan->Values(e);
            for (std::size_t k = 0; k < v.size(); k += 3) {
                xmin = std::min<double>(xmin, v[k]);
                xmax = std::max<double>(xmax, v[k]);
            }
        }
        if (cadhost::IsTextKind(e.kind) && a.layer == kNameLayer)
            names.push_back(textboxes::BoxOf(*plan, e));
    }
    ASSERT_LT(xmin, xmax);
    ASSERT_EQ(names.size(), 9U);
    // The 500 mm columns on axes 1, 2 and 3 (x 0, 6000, 12000): a name begins past the right
    // side of its column, but on the raft's right edge it ends before the column's left side.
    struct Case {
        double column;
        bool endsBefore;
    };
    for (const Case c : {Case{0.0, false}, Case{6000.0, false}, Case{12000.0, true}}) {
        int seen = 0;
        for (const textboxes::Quad& q : names) {
            const double left = std::min({q[0], q[2], q[4], q[6]});
            const double right = std::max({q[0], q[2], q[4], q[6]});
            if (std::fabs(0.5 * (left + right) - c.column) > 1500.0)
                continue;
            ++seen;
            SCOPED_TRACE(testing::Message() << "column at " << c.column << ", name at " << left);
            if (c.endsBefore)
                EXPECT_LE(right, c.column - 250.0);
            else
                EXPECT_GE(left, c.column + 250.0);
            // The names read along x: none runs across the raft's left or right edge.
            EXPECT_GT(left, xmin);
            EXPECT_LT(right, xmax);
        }
        EXPECT_EQ(seen, 3) << "the names at x " << c.column;
    }
}

} // namespace
