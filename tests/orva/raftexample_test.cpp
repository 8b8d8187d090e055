// The raft example (examples/raft) started on and its plan drawn as the plan module does it: with
// the raft switch on, the raft's outline, the pit's top and (dashed) its wider bottom stand on
// the raft layer beside the eight edge beams; exported to DXF and PNG. The column and beam names
// stand beside their own members where no line of another layer runs through them.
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

TEST_F(RaftExample, NamesStandBesideTheirMembersWhereNoLineRunsThroughThem) {
    std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
    const cadhost::CDrawing* plan = DrawPlan(nlohmann::json::parse(in));
    ASSERT_NE(plan, nullptr);
    // Every straight piece of a line, polyline or outline (the raft's edges, the axes, the
    // columns and beams) as a flat box, with its layer.
    struct Piece {
        textboxes::Quad line;
        int layer;
    };
    std::vector<Piece> pieces;
    std::map<int, std::vector<textboxes::Quad>> texts;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (e.IsErased())
            continue;
        const int layer = plan->Attr(e).layer;
        const auto v = plan->Values(e);
        const std::size_t stride = e.kind == cadhost::EntityKind::OUTLINE ? 3 : 2;
        const bool closed = e.kind == cadhost::EntityKind::OUTLINE;
        if (e.kind == cadhost::EntityKind::LINE || e.kind == cadhost::EntityKind::POLYLINE ||
            closed) {
            const std::size_t n = e.kind == cadhost::EntityKind::LINE ? 2 : v.size() / stride;
            for (std::size_t k = 0; k + 1 < n + (closed ? 1 : 0); ++k) {
                const std::size_t a = k * stride, b = ((k + 1) % n) * stride;
                pieces.push_back(
                    {{v[a], v[a + 1], v[b], v[b + 1], v[b], v[b + 1], v[a], v[a + 1]}, layer});
            }
        } else if (cadhost::IsTextKind(e.kind)) {
            texts[layer].push_back(textboxes::BoxOf(*plan, e));
        }
    }
    // The members by the name's layer: a column's centre, or a beam's axis between its nodes
    // (x 0 to 12000, y 0 to 12000 on the edges); a name stands within `near` of its own.
    struct Member {
        double x1, y1, x2, y2;
    };
    const std::vector<Member> columns = {
        {0, 0, 0, 0},         {6000, 0, 6000, 0},         {12000, 0, 12000, 0},
        {0, 6000, 0, 6000},   {6000, 6000, 6000, 6000},   {12000, 6000, 12000, 6000},
        {0, 12000, 0, 12000}, {6000, 12000, 6000, 12000}, {12000, 12000, 12000, 12000}};
    const std::vector<Member> beams = {
        {0, 0, 6000, 0}, {6000, 0, 12000, 0}, {0, 12000, 6000, 12000}, {6000, 12000, 12000, 12000},
        {0, 0, 0, 6000}, {0, 6000, 0, 12000}, {12000, 0, 12000, 6000}, {12000, 6000, 12000, 12000}};
    struct Case {
        const char* what;
        int layer;
        const std::vector<Member>* members;
        double near; // from the member to the middle of its name
    };
    const Case cases[] = {{"column names", 32, &columns, 1200.0},
                          {"beam names", 111, &beams, 800.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<textboxes::Quad>& names = texts[c.layer];
        ASSERT_EQ(names.size(), c.members->size());
        std::vector<int> named(c.members->size(), 0);
        for (const textboxes::Quad& q : names) {
            const double mx = 0.25 * (q[0] + q[2] + q[4] + q[6]);
            const double my = 0.25 * (q[1] + q[3] + q[5] + q[7]);
            SCOPED_TRACE(testing::Message() << "the name round (" << mx << ", " << my << ")");
            for (const Piece& p : pieces) {
                if (p.layer != c.layer) {
                    EXPECT_FALSE(textboxes::Crosses(p.line, q))
                        << "crossed by (" << p.line[0] << ", " << p.line[1] << ") - (" << p.line[2]
                        << ", " << p.line[3] << ") of layer " << p.layer;
                }
            }
            // Its member: the nearest, within reach of the name's middle.
            double nearest = HUGE_VAL;
            std::size_t own = 0;
            for (std::size_t k = 0; k < c.members->size(); ++k) {
                const Member& m = (*c.members)[k];
                const double dx = std::max({m.x1 - mx, mx - m.x2, 0.0});
                const double dy = std::max({m.y1 - my, my - m.y2, 0.0});
                if (std::hypot(dx, dy) < nearest) {
                    nearest = std::hypot(dx, dy);
                    own = k;
                }
            }
            EXPECT_LT(nearest, c.near);
            ++named[own];
        }
        EXPECT_EQ(named, std::vector<int>(c.members->size(), 1));
    }
}

} // namespace
