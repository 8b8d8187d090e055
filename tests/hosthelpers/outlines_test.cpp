// Plan outlines and the plan's lists: node order along axis lines, arc lines, column outlines
// placed on the plan, corners of raft edges and chains of beams along a raft edge.
#include "helpersfixture.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The axis-node list and start list, sized as the model's record holds them.
struct PlanLists {
    std::vector<std::int16_t> nodes = std::vector<std::int16_t>(32000, 0);
    std::vector<std::int32_t> starts = std::vector<std::int32_t>(5000, 0);
    int lineCount = 0;

    // Appends an axis line; centre > 0 makes it an arc about that node.
    void Add(std::initializer_list<std::int16_t> lineNodes, std::int16_t centre = 0) {
        std::size_t pos = used_;
        nodes[pos] = static_cast<std::int16_t>(-(lineCount + 1));
        int n = static_cast<int>(lineNodes.size());
        nodes[pos + 1] = static_cast<std::int16_t>(centre > 0 ? -n : n);
        starts[static_cast<std::size_t>(lineCount)] = static_cast<std::int32_t>(pos + 2);
        std::size_t at = pos + 2;
        if (centre > 0)
            nodes[at++] = centre;
        for (std::int16_t node : lineNodes)
            nodes[at++] = node;
        used_ = at;
        ++lineCount;
    }

private:
    std::size_t used_ = 0;
};

class OutlinesTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        plan_.Add({5, 7, 9});      // line 1, straight
        plan_.Add({9, 11, 13}, 3); // line 2, an arc about node 3
        plan_.Add({20, 21});       // line 3
        plan_.Add({13, 11}, 3);    // line 4, an arc holding 11 and 13 as neighbours
    }
    PlanLists plan_;
};

TEST_F(OutlinesTest, CompareNodesGivesThePositionAlongTheLine) {
    struct Case {
        int node, key, expected;
    } cases[] = {
        {5, 1, 1},  {7, 1, 2},    {9, 1, 3}, // along a straight line
        {9, 2, 1},  {13, 2, 3},              // an arc: its centre node is not a position
        {3, 2, 0},                           // the centre itself is not on the line
        {11, 1, 0},                          // not on this line
        {5, 0, 0},  {5, 5001, 0},            // no such line
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfgCompareNodes(c.node, c.key, plan_.nodes.data(), plan_.starts.data()),
                  c.expected)
            << c.node << " on " << c.key;
    // A start position that runs off the list reads as an empty line, not past its end.
    plan_.starts[2] = 31999;
    plan_.nodes[31998] = 30;
    EXPECT_EQ(cfgCompareNodes(20, 3, plan_.nodes.data(), plan_.starts.data()), 0);
    plan_.starts[2] = -4;
    EXPECT_EQ(cfgCompareNodes(20, 3, plan_.nodes.data(), plan_.starts.data()), 0);
}

TEST_F(OutlinesTest, NodeOnPolygonTellsArcLinesAndTheirCentres) {
    int v1 = 0, centre = -1, v2 = -1;
    cfgNodeOnPolygon(2, v1, centre, v2, plan_.nodes.data(), plan_.starts.data());
    EXPECT_EQ(v1, -3);
    EXPECT_EQ(centre, 3);
    EXPECT_EQ(v2, 1);
    cfgNodeOnPolygon(1, v1, centre, v2, plan_.nodes.data(), plan_.starts.data());
    EXPECT_EQ(v1, 3);
    EXPECT_EQ(centre, 0);
    EXPECT_EQ(v2, 0);
}

TEST_F(OutlinesTest, ArcAxisPointsFindsTheArcLineThroughBothNodes) {
    int axis = -1;
    cfgArcAxisPoints(11, 13, axis, plan_.nodes.data(), plan_.starts.data(), plan_.lineCount,
                     nullptr, 2);
    EXPECT_EQ(axis, 2); // the first arc line where they are neighbours
    axis = -1;
    cfgArcAxisPoints(9, 13, axis, plan_.nodes.data(), plan_.starts.data(), plan_.lineCount, nullptr,
                     2);
    EXPECT_EQ(axis, 2); // both on line 2, not neighbours
    axis = -1;
    cfgArcAxisPoints(5, 7, axis, plan_.nodes.data(), plan_.starts.data(), plan_.lineCount, nullptr,
                     2);
    EXPECT_EQ(axis, -1); // a straight line is no arc line
}

// Node 1 at (1000, 2000), node 2 at (5000, 2000).
const float kNodeXY[] = {1000, 2000, 5000, 2000, 0, 0, 0, 0};
// Column types: 1 a 400 x 600 rectangle, 2 a round column of 500, 3 no shape.
const std::int16_t kShapes[] = {1, 400, 600, 0, 0, 0, 0, 0, 0, 0, //
                                2, 500, 0,   0, 0, 0, 0, 0, 0, 5, //
                                7, 0,   0,   0, 0, 0, 0, 0, 0, 0};
// Columns: node, type, offset x, offset y, rotation (degrees).
const std::int16_t kColumns[] = {1, 1, 100, 0, 90, //
                                 2, 2, 0,   0, 0,  //
                                 1, 3, 0,   0, 0,  //
                                 1, 0, 0,   0, 0};

TEST_F(OutlinesTest, MemberOutlinePlacesTheColumnOnThePlan) {
    float x[8] = {}, y[8] = {};
    int n = -1;
    cfgMemberOutline(1, n, x, y, kShapes, kColumns, kNodeXY, 4);
    ASSERT_EQ(n, 4);
    // Turned 90 degrees: the offset of 100 along the column's x runs along the plan's y, and
    // the 400 x 600 section lies 600 wide in x.
    float minX = 1e9F, maxX = -1e9F, minY = 1e9F, maxY = -1e9F;
    for (int i = 0; i < 4; ++i) {
        minX = std::fmin(minX, x[i]);
        maxX = std::fmax(maxX, x[i]);
        minY = std::fmin(minY, y[i]);
        maxY = std::fmax(maxY, y[i]);
    }
    EXPECT_NEAR(minX, 700.0F, 0.01F);
    EXPECT_NEAR(maxX, 1300.0F, 0.01F);
    EXPECT_NEAR(minY, 1900.0F, 0.01F);
    EXPECT_NEAR(maxY, 2300.0F, 0.01F);
    int inside = 0;
    cfgPointInPolygon(n, x, y, 1000.0F, 2000.0F, inside); // the node lies inside
    EXPECT_EQ(inside, 1);

    cfgMemberOutline(2, n, x, y, kShapes, kColumns, kNodeXY, 4);
    ASSERT_EQ(n, 1); // round: centre and diameter
    EXPECT_FLOAT_EQ(x[0], 5000.0F);
    EXPECT_FLOAT_EQ(y[0], 2000.0F);
    EXPECT_FLOAT_EQ(x[1], 500.0F);

    for (int column : {3, 4, 0, 5}) {
        n = -1;
        cfgMemberOutline(column, n, x, y, kShapes, kColumns, kNodeXY, 4);
        EXPECT_EQ(n, 0) << column;
    }
}

TEST_F(OutlinesTest, ColumnOutlineAndPosition) {
    float x[4] = {}, y[4] = {};
    int n = 0;
    cfgColumnOutline(kShapes, n, x, y);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(x[0], -200.0F);
    EXPECT_FLOAT_EQ(y[0], -300.0F);
    cfgColumnOutline(kShapes + 10, n, x, y);
    ASSERT_EQ(n, 1);
    EXPECT_FLOAT_EQ(x[1], 500.0F);
    float dx = 0, dy = 0;
    cfgColumnSectionData(1, dx, dy, kColumns, kNodeXY, 4);
    EXPECT_NEAR(dx, 1000.0F, 0.01F);
    EXPECT_NEAR(dy, 2100.0F, 0.01F);
}

TEST_F(OutlinesTest, ClipOutlineFindsTheCornerOfTwoMovedEdges) {
    // Edge a from (0,0) to (1000,0) moved 100 to its left (+y); edge p from (0,1000) down to
    // (0,0) moved 50 to its left (+x).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    cfgClipOutline(0.0F, 0.0F, 1000.0F, 0.0F, 0, 100.0F, 0.0F, 1000.0F, 0.0F, 0.0F, 0, 50.0F, x1,
                   y1, x2, y2, 11, status, kNodeXY);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(x1, 50.0F, kEps);
    EXPECT_NEAR(y1, 100.0F, kEps);
    EXPECT_FLOAT_EQ(x2, x1);

    // An edge continuing on the same line with the same offset: nothing to close.
    cfgClipOutline(1000.0F, 0.0F, 2000.0F, 0.0F, 0, 100.0F, 0.0F, 0.0F, 1000.0F, 0.0F, 0, 100.0F,
                   x1, y1, x2, y2, 11, status, kNodeXY);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(x1, 1000.0F, kEps);
    EXPECT_NEAR(y1, 100.0F, kEps);

    // A step in the offset along one line: the corner stays at edge a's moved end.
    cfgClipOutline(1000.0F, 0.0F, 2000.0F, 0.0F, 0, 150.0F, 0.0F, 0.0F, 1000.0F, 0.0F, 0, 100.0F,
                   x1, y1, x2, y2, 11, status, kNodeXY);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(y1, 150.0F, kEps);

    // A straight edge meeting an arc edge about node 1 (radius 1000, moved out by 100).
    const float nodes[] = {0, 0};
    cfgClipOutline(1000.0F, 2000.0F, 1000.0F, 0.0F, 0, 0.0F, 0.0F, 1000.0F, 1000.0F, 0.0F, 1,
                   100.0F, x1, y1, x2, y2, 11, status, nodes);
    EXPECT_NEAR(x1, 1000.0F, kEps);
    EXPECT_NEAR(y1, std::sqrt(1100.0F * 1100.0F - 1000.0F * 1000.0F), 0.01F);
}

TEST_F(OutlinesTest, RaftEdgeBeamsLinksBeamsThatShareNodes) {
    // Candidates 1..4: 2-3, 1-2 and 3-4 form one chain; 8-9 stands alone.
    const std::int16_t pairs[] = {2, 3, 8, 9, 1, 2, 3, 4};
    int chains = -1, status = -1;
    std::int16_t positions[4] = {}, lengths[4] = {}, starts[4] = {};
    cfgRaftEdgeBeams(-1, 9, nullptr, 4, pairs, chains, positions, lengths, starts, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(chains, 2);
    std::vector<std::vector<int>> found;
    found.reserve(static_cast<std::size_t>(chains));
    for (int g = 0; g < chains; ++g)
        found.emplace_back(positions + starts[g] - 1, positions + starts[g] - 1 + lengths[g]);
    // The long chain is walked from one of its ends, node 1 or node 4.
    const std::vector<int> forward{3, 1, 4}, backward{4, 1, 3}, alone{2};
    EXPECT_TRUE(found[0] == alone || found[1] == alone);
    const std::vector<int>& longChain = found[0] == alone ? found[1] : found[0];
    EXPECT_TRUE(longChain == forward || longChain == backward);

    // A closed ring of three beams is one chain too.
    const std::int16_t ring[] = {1, 2, 2, 3, 3, 1};
    cfgRaftEdgeBeams(-1, 3, nullptr, 3, ring, chains, positions, lengths, starts, status);
    EXPECT_EQ(chains, 1);
    EXPECT_EQ(lengths[0], 3);
}

TEST_F(OutlinesTest, RaftPolygonJoinKeepsTheVerticesAlignedWithTheirArcs) {
    const float x[] = {0, 10, 10}, y[] = {0, 0, 10}, arcs[] = {0, 5, 0};
    const int nodes[] = {4, 5, 6};
    float xo[3] = {}, yo[3] = {};
    int no[3] = {};
    int n = 0;
    cfgRaftPolygonJoin(3, x, y, arcs, nodes, n, xo, yo, no);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(xo[1], 10.0F);
    EXPECT_EQ(no[2], 6);
}

} // namespace
