// Bottom elevations of the solids: what a column, wall, full wall or column cap takes from an
// isolated footing, a pile cap, a strip footing, a foundation beam or a ring beam under it, what
// is left over, the slice bases and modes, the raft levels of chains that loop or name no raft,
// the table's capacity and the upper elevation.
#include "plan/components/elevations.h"

#include "model/stores/componentkind.h"

#include "comptest.h"

namespace {

using namespace comptest;

constexpr int kWall = model::KindNumber(model::ComponentKind::WALL);
constexpr int kFullWall = model::KindNumber(model::ComponentKind::FULL_WALL);

class BottomElevationTest : public ComponentTest {
protected:
    // Element k of a slice after CBELV.
    static float ColumnBottom(int c) { return CPLANCMP.elevations[CPLANCMP.columnBase + c - 1]; }
    static float WallBottom(int w) { return CPLANCMP.elevations[CPLANCMP.wallBase + w - 1]; }
    static float FullWallBottom(int w) {
        return CPLANCMP.elevations[CPLANCMP.fullWallBase + w - 1];
    }
    static float CapBottom(int k) { return CPLANCMP.elevations[CPLANCMP.capBase + k - 1]; }
    static void Footing(int node, int link, float base = 0.0F) {
        CPLANCMP.nodeFootings[node - 1].link = link;
        if (link > 0)
            CPLANCMP.footingBaseElevation[link - 1] = base;
    }
    static void Compute() {
        const int mode = 1;
        CBELV(mode);
    }
};

TEST_F(BottomElevationTest, NothingUnderneathGivesZeroAndACapLiftsItsColumn) {
    const int a = AppendAxisLine({Node(0, 0), Node(6000, 0)});
    const int c = Column(1, 500, 500);
    Component(kWall, 1, 2, a, 1);
    CPMGJBZ.wallCount = 1;
    ADDCOLCAPTYPE(1200, 1200, 800, 400);
    g_ColCapStore.AddCap({1, c, 0, 20000.0F}); // from its node, which nothing sets
    Compute();
    EXPECT_FLOAT_EQ(WallBottom(1), 0.0F);
    EXPECT_FLOAT_EQ(CapBottom(1), 0.0F);
    EXPECT_FLOAT_EQ(ColumnBottom(c), 800.0F);
    EXPECT_FLOAT_EQ(GETCOLUMNBASEQ(c), 800.0F);
    EXPECT_FLOAT_EQ(g_ColCapStore.Cap(0).value, 0.0F) << "the cap is written back";
}

TEST_F(BottomElevationTest, FootingsSetTheirNodeAndTheColumnsOnThem) {
    // Node 1 carries footing 1 (base -2.0) and no column; node 3 shares it through -1.
    const int a = AppendAxisLine({Node(0, 0), Node(6000, 0), Node(12000, 0)});
    Footing(1, 1, -2.0F);
    Footing(3, -1);
    const int c = Column(3, 500, 500);
    Component(kWall, 1, 2, a, 1);
    CPMGJBZ.wallCount = 1;
    Compute();
    EXPECT_FLOAT_EQ(ColumnBottom(c), -2000.0F);
    EXPECT_FLOAT_EQ(WallBottom(1), -2000.0F) << "node 1's elevation, node 2 unset";
}

TEST_F(BottomElevationTest, ColumnsInsideAPileCapTakeItsBottom) {
    const int n1 = Node(0, 0), n2 = Node(300, 200), n3 = Node(5000, 0);
    const int c1 = Column(n1, 400, 400), c2 = Column(n2, 400, 400), c3 = Column(n3, 400, 400);
    CDAIS.typeCount = 1;
    zqmain::PileCapType& t = CDAIS.types[0];
    t.shape = 2;
    t.stepCount = 1;
    t.bottomElevation = -1.8F;
    const float xs[4] = {-1000, 1000, 1000, -1000}, ys[4] = {-1000, -1000, 1000, 1000};
    std::copy(xs, xs + 4, t.outlineX[0]);
    std::copy(ys, ys + 4, t.outlineY[0]);
    Cap(1, n1);
    Compute();
    EXPECT_FLOAT_EQ(ColumnBottom(c1), -1800.0F);
    EXPECT_FLOAT_EQ(ColumnBottom(c2), -1800.0F);
    EXPECT_FLOAT_EQ(ColumnBottom(c3), 0.0F);
}

TEST_F(BottomElevationTest, StripFootingsAndBeamsSetColumnsWallsAndTheFirstFullWall) {
    // Axis 1: a strip footing from node 1 to 2 with a column at node 1 and a wall over it.
    const int s = AppendAxisLine({Node(0, 0), Node(6000, 0)});
    SETTJSECDATA(1, 2400, 6, 1200, 300, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0.0F, 0, 0);
    Component(1, 1, 2, s, 1);
    const int c = Column(1, 500, 500);
    Component(kWall, 1, 2, s, 1);
    // Axis 2: a foundation beam from node 3 to 4 (top -1.5); two walls and two full walls over
    // it, one of each from node 3 to 4, one from node 3 to 5; node 5 stands on a footing at -3.0.
    const int b = AppendAxisLine({Node(0, 9000), Node(6000, 9000), Node(12000, 9000)});
    SETFBEAMDATA(1, 500, 1000, 1800, 300, 200, -2.5F, 0);
    Component(3, 3, 4, b, 1);
    Component(kWall, 3, 5, b, 1);
    Component(kWall, 3, 4, b, 1);
    Component(kFullWall, 3, 4, b, 1);
    Component(kFullWall, 3, 5, b, 1);
    CPMGJBZ.wallCount = 3;
    CFULLWALL.fullWallCount = 2;
    Footing(5, 1, -3.0F);
    Compute();
    EXPECT_FLOAT_EQ(ColumnBottom(c), -1500.0F + 300.0F) << "bottom + the section's height";
    EXPECT_FLOAT_EQ(WallBottom(1), GETCMPNTTOPELV(1, 1) * 1000.0F) << "the footing's top";
    EXPECT_FLOAT_EQ(WallBottom(2), -1500.0F);
    EXPECT_FLOAT_EQ(WallBottom(3), -1500.0F);
    EXPECT_FLOAT_EQ(FullWallBottom(1), -1500.0F);
    EXPECT_FLOAT_EQ(FullWallBottom(2), 0.5F * (-1500.0F - 3000.0F)) << "from its nodes";
}

// A ring beam meets a foundation beam at node 2 and a strip footing at node 5; its other nodes
// stand on nothing else, node 4 on an isolated footing. The columns at the shared nodes stand on
// the foundation members (the ring beam's top lies 1,840 mm above the beam's), the bare one on
// the ring beam's top, the one on the footing on the footing's base. (A raft under a column on a
// ring beam: tests/plan/raft/raftdraw_test.cpp, on the raft example.)
TEST_F(BottomElevationTest, ARingBeamCarriesOnlyTheColumnsNothingLowerCarries) {
    constexpr int kRingKind = 6, kStripKind = 1, kBeam = 3;
    const int a = AppendAxisLine({Node(0, 0), Node(6000, 0), Node(12000, 0), Node(18000, 0)});
    const int b = AppendAxisLine({Node(0, 9000), Node(6000, 9000)});
    SETQBEAMDATA(1, 240, 240, 0, 0, 0.1F);                // top 0.1 + 0.24 = +340
    SETFBEAMDATA(1, 500, 1200, 1800, 300, 300, -2.5F, 0); // top -1300
    SETTJSECDATA(1, 2400, 6, 1200, 300, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0.0F, 0, 0);
    Component(kRingKind, 1, 2, a, 1);
    Component(kRingKind, 2, 3, a, 1);
    Component(kRingKind, 3, 4, a, 1);
    Component(kBeam, 2, 3, a, 1);
    Component(kRingKind, 5, 6, b, 1);
    Component(kStripKind, 5, 6, b, 1);
    Footing(4, 1, -2.0F);
    const int bare = Column(1, 500, 500), onBeam = Column(2, 500, 500);
    const int onFooting = Column(4, 500, 500), onStrip = Column(5, 500, 500);
    Compute();
    EXPECT_NEAR(ColumnBottom(bare), 340.0F, 0.01F) << "the ring beam's top";
    EXPECT_FLOAT_EQ(ColumnBottom(onBeam), -1300.0F) << "the foundation beam's top";
    EXPECT_FLOAT_EQ(ColumnBottom(onFooting), -2000.0F) << "the footing's base";
    EXPECT_FLOAT_EQ(ColumnBottom(onStrip), -1500.0F + 300.0F) << "the strip footing's level";
}

TEST_F(BottomElevationTest, ACapAbove10000TakesItsNodesElevation) {
    Node(0, 0);
    Footing(1, 1, -2.0F);
    const int c = Column(1, 500, 500);
    ADDCOLCAPTYPE(1200, 1200, 800, 400);
    const struct {
        float stored, want;
    } cases[] = {{10000.0F, 10000.0F}, {10000.1F, -2000.0F}, {-1200.0F, -1200.0F}};
    for (const auto& k : cases) {
        while (g_ColCapStore.CapCount() > 0)
            g_ColCapStore.DeleteCap(g_ColCapStore.Cap(0).id);
        g_ColCapStore.AddCap({1, c, 0, k.stored});
        Compute();
        EXPECT_FLOAT_EQ(CapBottom(1), k.want) << k.stored;
        EXPECT_FLOAT_EQ(ColumnBottom(c), k.want + 800.0F) << k.stored;
    }
}

TEST_F(BottomElevationTest, SliceBasesFollowTheCountsAndModesSetTheStateWord) {
    CPMGJBZ.columnCount = 3;
    CPMGJBZ.wallCount = 2;
    CFULLWALL.fullWallCount = 1;
    ADDCOLCAPTYPE(1000, 1000, 500, 500);
    g_ColCapStore.AddCap({1, 1, 0, 0.0F});
    const int empty = 0, stateZero = 2;
    CBELV(empty);
    EXPECT_EQ(CPLANCMP.columnBase, 1);
    EXPECT_EQ(CPLANCMP.wallBase, 4);
    EXPECT_EQ(CPLANCMP.fullWallBase, 6);
    EXPECT_EQ(CPLANCMP.capBase, 7);
    EXPECT_EQ(CPLANCMP.elevationTotal, 0);
    EXPECT_FLOAT_EQ(CPLANCMP.elevations[0], -1.0F);
    CBELV(stateZero);
    EXPECT_EQ(CPLANCMP.elevationTotal, 8);
    EXPECT_FLOAT_EQ(CPLANCMP.elevations[0], 0.0F);
}

TEST_F(BottomElevationTest, MoreValuesThanTheTableHoldsAreRefused) {
    CPMGJBZ.columnCount = zqmain::kMaxPlanColumns;
    CPMGJBZ.wallCount = 8000;
    CFULLWALL.fullWallCount = 5000;
    CPLANCMP.elevations[1] = 123.0F;
    Compute();
    EXPECT_FLOAT_EQ(CPLANCMP.elevations[1], 123.0F) << "nothing computed";
    bool told = false;
    for (const std::string& p : host_.Prompts())
        told = told || p.find("24000") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(BottomElevationTest, RaftLevelsEndOnLoopsAndLinksToNoRaft) {
    struct Case {
        std::vector<int> links;
        int levels;
        std::vector<int> want;
    };
    const Case cases[] = {
        {{0, 0}, 1, {1, 1}},
        {{0, -1, -2, 5}, 3, {1, 2, 3, 1}},
        {{-2, -1}, 1, {0, 0}},       // a loop
        {{0, -7, -2}, 1, {1, 0, 0}}, // a raft outside the list, and one inside it
        {{-1}, 1, {0}},              // inside itself
    };
    for (const Case& c : cases) {
        CIRAFT.itemCount = static_cast<int>(c.links.size());
        for (std::size_t r = 0; r < c.links.size(); ++r)
            CIRAFT.items[r].link = c.links[r];
        int levels = 0;
        std::vector<int> level(c.links.size(), -9);
        RAFTLEVEL(levels, level.data());
        EXPECT_EQ(levels, c.levels) << c.links.size();
        EXPECT_EQ(level, c.want) << c.links.size();
    }
}

TEST_F(BottomElevationTest, TheUpperElevationHasAFloor) {
    const struct {
        float held, want;
    } cases[] = {
        {0.0F, 0.0F}, {-5000.0F, -5000.0F}, {-10000000.0F, -10000000.0F}, {-10000001.0F, 0.0F}};
    for (const auto& c : cases) {
        CPLANCMP.upperElevation = c.held;
        EXPECT_FLOAT_EQ(GETUPELV(), c.want) << c.held;
    }
}

} // namespace
