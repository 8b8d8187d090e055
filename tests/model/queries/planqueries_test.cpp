// Plan-geometry queries on a small plan filled through the stores' entries: walls and strip
// footings on grid segments, parallel segments, wall codes, the columns of a footing and their
// box, footing and pile-cap outlines, and the foot of a perpendicular in a point list.
#include "model/queries/planqueries.h"

#include "axislines.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/plancmp.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include "cadhost/headless.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Record = std::array<int, 5>;

template <class T> void Clear(T& record) {
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

// The plan:
//   axis 1: nodes 1 (0, 0) - 2 (6000, 0)          segment 1, wall 1 (240)
//   axis 2: nodes 3 (0, 300) - 4 (6000, 300)      segment 2, wall 2 (200): 300 left of segment 1
//   axis 3: nodes 5 (0, 3000) - 6 (6000, 3000)    segment 3
//   axis 4: nodes 5 - 7 at 60 degrees             segment 4
//   axis 1: nodes 2 - 8 (9000, 0)                 segment 5
//   axis 5: nodes 9 (0, -500) - 10 (4000, -500)   segment 6, shorter, 500 right of segment 1
//   axis 6: nodes 11 (3000, 600) - 12 (9000, 600) segment 7, as long, but shifted along
//   axis 7: arc about node 13 (0, 10000) through 14 (0, 5000), 15 (5000, 10000)   segment 8
//   axis 8: arc about node 13 through 16 (0, 4000), 17 (6000, 10000)             segment 9
//   axis 9: arc about node 13 through 18 (0, 4995), 19 (4995, 10000)             segment 10
//   full wall 3 (300) on segment 3
class PlanQueryTest : public ::testing::Test {
protected:
    void SetUp() override { BuildPlan(); }
    static void BuildPlan() {
        Empty();
        const float nodes[][2] = {{0, 0},
                                  {6000, 0},
                                  {0, 300},
                                  {6000, 300},
                                  {0, 3000},
                                  {6000, 3000},
                                  {2500, 3000 + 4330.127F},
                                  {9000, 0},
                                  {0, -500},
                                  {4000, -500},
                                  {3000, 600},
                                  {9000, 600},
                                  {0, 10000},
                                  {0, 5000},
                                  {5000, 10000},
                                  {0, 4000},
                                  {6000, 10000},
                                  {0, 5005},
                                  {4995, 10000}};
        int n = 0;
        for (const auto& p : nodes) {
            CXY_PM_FDT.xy[n][0] = p[0];
            CXY_PM_FDT.xy[n][1] = p[1];
            ++n;
        }
        CXY_PM_FDT.nodeCount = n;
        // Axis lines: straight ones hold two nodes, arcs their centre first.
        AddAxis({1, 2, 8});
        AddAxis({3, 4});
        AddAxis({5, 6});
        AddAxis({5, 7});
        AddAxis({9, 10});
        AddAxis({11, 12});
        AddAxis({14, 15}, 13);
        AddAxis({16, 17}, 13);
        AddAxis({18, 19}, 13);
        const int segs[][3] = {{1, 2, 1},  {3, 4, 2},   {5, 6, 3},   {5, 7, 4},   {2, 8, 1},
                               {9, 10, 5}, {11, 12, 6}, {14, 15, 7}, {16, 17, 8}, {18, 19, 9}};
        for (const auto& s : segs)
            ADDGRIDSEG(s);
        SETWALSECDATA(1, 240.0F);
        SETWALSECDATA(2, 200.0F);
        SETWALSECDATA(3, 245.0F);
        SETFWALSECDATA(4, 300.0F);
        AddComponent(model::KindNumber(model::ComponentKind::WALL), 1, 2, 1, 0,
                     1); // wall 1 on segment 1
        AddComponent(model::KindNumber(model::ComponentKind::WALL), 3, 4, 2, 0,
                     2); // wall 2 on segment 2
        for (int k = 1; k <= 2; ++k)
            AddComponent(model::KindNumber(model::ComponentKind::FULL_WALL), 1, 2, 10 + k, 0,
                         4); // full walls 1 and 2, not on the plan's table
        AddComponent(model::KindNumber(model::ComponentKind::FULL_WALL), 5, 6, 3, 0,
                     4); // full wall 3 on segment 3
        CCOLWALLINEPOINT.segmentWall[0] = 1;
        CCOLWALLINEPOINT.segmentWall[1] = 2;
        CCOLWALLINEPOINT.segmentWall[2] = -3;
    }
    void TearDown() override { Empty(); }
    static void Empty() {
        g_SectionTable.Reset();
        g_TjPolySectionMap.RemoveAll();
        g_ComponentSet.RemoveAll();
        while (g_GridSegmentStore.Count() > 0)
            g_GridSegmentStore.Remove(1);
        Clear(CXY_PM_FDT);
        Clear(CJAN);
        Clear(CCOLWALLINEPOINT);
        Clear(CPLANCMP);
        Clear(CPMGJBZ);
        Clear(CPMGJ);
        Clear(CS_KCL_STEL);
        Clear(CIDAIS);
        Clear(CDAIS);
    }
    static void AddAxis(const std::vector<int>& nodes, int centre = 0) {
        AppendAxisLine(nodes, centre);
    }
    static void AddComponent(int kind, int i, int j, int key, int extra, int section) {
        int index = 0, count = 0;
        ADDHZCOMPONENTDATA(kind, i, j, key, extra, section, index, count);
    }
    // A strip footing of width b and eccentricity ec on a segment, counted in CPLANCMP.
    static void AddStripFooting(int section, int b, int ec, int i, int j, int key, int extra) {
        SETTJSECDATA(section, 2400, 6, b, 150, 0, 0, -1.5F, ec, 0, 0, 0, 0, 0, 0, 0);
        AddComponent(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i, j, key, extra,
                     section);
        CPLANCMP.stripFootingCount =
            GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING));
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(PlanQueryTest, WallsAndFullWallsOnSegments) {
    struct Case {
        int s;
        Record record;
        float t;
    };
    const Case cases[] = {{1, {1, 1, 2, 1, 0}, 240.0F},
                          {3, {4, 5, 6, 3, 0}, 300.0F}, // full wall 3 from the entry -3
                          {4, {0, 0, 0, 0, 0}, 0.0F},
                          {9000, {0, 0, 0, 0, 0}, 0.0F}};
    for (const Case& c : cases) {
        Record r{9, 9, 9, 9, 9};
        float t = -1.0F;
        GETWALLBYNET(c.s, r.data(), t);
        EXPECT_EQ(r, c.record) << "segment " << c.s;
        EXPECT_FLOAT_EQ(t, c.t) << "segment " << c.s;
    }
}

TEST_F(PlanQueryTest, StripFootingOnASegment) {
    Record r{};
    int i = -1;
    GETTJONWAG(1, i, r.data());
    EXPECT_EQ(i, 1); // the count of CPLANCMP is still 0: nothing is found
    EXPECT_EQ(r, (Record{0, 1, 2, 1, 0}));
    AddStripFooting(1, 1200, 0, 1, 2, 1, 40);
    GETTJONWAG(1, i, r.data());
    EXPECT_EQ(i, 1);
    EXPECT_EQ(r, (Record{1, 1, 2, 1, 40}));
    GETTJONWAG(2, i, r.data());
    EXPECT_EQ(i, 2);
    EXPECT_EQ(r, (Record{0, 3, 4, 2, 0}));
}

TEST_F(PlanQueryTest, FootingOffsetAgainstTheWallOnItsLine) {
    SETHZCMPNTRECORD(model::KindNumber(model::ComponentKind::WALL), 1, 1, 2, 1, 30,
                     1); // wall 1 moved 30 off its line
    SETTJSECDATA(5, 2400, 6, 1200, 150, 0, 0, -1.5F, 20, 0, 0, 0, 0, 0, 0, 0);
    struct Case {
        Record footing;
        int factor;
        float value;
    };
    const Case cases[] = {
        {{5, 1, 2, 1, 50}, 1, 50.0F + 30.0F - 20.0F},
        {{5, 1, 2, 1, 50}, -1, -50.0F + 30.0F - 20.0F},
        {{5, 1, 99, 1, 50}, 1, 60.0F}, // node j is not compared
        {{5, 3, 4, 9, 50}, 1, 30.0F},  // no segment of that line: no wall
        {{0, 1, 2, 1, 50}, 1, 0.0F},   // no section
        {{-1, 1, 2, 1, 50}, 1, 0.0F},  // a partner record
    };
    for (const Case& c : cases) {
        float value = -99.0F;
        GETTJECPARALLELWALL(c.footing.data(), value, c.factor);
        EXPECT_FLOAT_EQ(value, c.value) << c.footing[1] << " " << c.footing[3];
    }
}

TEST_F(PlanQueryTest, ParallelSegments) {
    struct Case {
        int s, k, flag;
        float d;
    };
    const Case cases[] = {
        {1, 1, 2, 0.0F},    {1, 5, -1, 0.0F},  // itself; the same axis line
        {3, 4, 0, 0.0F},                       // meeting at 60 degrees
        {1, 2, 1, -300.0F}, {2, 1, 1, 300.0F}, // facing, left and right
        {1, 6, -1, 500.0F},                    // clearly shorter: -1, still the distance
        {1, 7, -1, 0.0F},                      // as long, shifted along
        {1, 8, 0, 0.0F},                       // an arc and a straight line
        {8, 9, 0, 1000.0F}, {8, 10, -1, 0.0F}, // concentric arcs: never parallel walls
    };
    for (const Case& c : cases) {
        int flag = 9;
        float d = -1.0F;
        PARALLELNETWIDTH(c.s, c.k, flag, d);
        EXPECT_EQ(flag, c.flag) << c.s << " " << c.k;
        EXPECT_NEAR(d, c.d, 1e-2) << c.s << " " << c.k;
    }
}

TEST_F(PlanQueryTest, WallCodes) {
    struct Case {
        int footingWidth; // of the strip footing on segment 1 (0: none)
        int segment;
        int code, s1, s2;
    };
    const Case cases[] = {
        {0, 1, 24, 1, 0},         // no footing: the single code beside a parallel wall
        {1200, 1, 2000824, 2, 1}, // wall 2 (200) on the left, 80 clear: tA, gap, tB
        {300, 1, 24, 1, 0},       // the gap of 300 is more than (300 + 200) / 2
        {1200, 2, 20, 2, 0},      // no footing on segment 2
        {1200, 3, 30, 3, 0},      // full wall 3 (300), without a footing
        {1200, 4, 0, 4, 0},       // no wall
    };
    for (const Case& c : cases) {
        BuildPlan();
        if (c.footingWidth > 0)
            AddStripFooting(1, c.footingWidth, 0, 1, 2, 1, 0);
        int code = -1, s1 = -1, s2 = -1;
        COUNTWIDTHWALLSONNET(c.segment, code, s1, s2);
        EXPECT_EQ((std::array<int, 3>{code, s1, s2}), (std::array<int, 3>{c.code, c.s1, c.s2}))
            << "footing " << c.footingWidth << " segment " << c.segment;
    }
}

TEST_F(PlanQueryTest, WallCodeWithTheOtherWallOnTheRight) {
    // Footing on segment 2 (wall 200): wall 1 (240) lies 300 to its right.
    AddStripFooting(1, 1200, 0, 3, 4, 2, 0);
    int code = -1, s1 = -1, s2 = -1;
    COUNTWIDTHWALLSONNET(2, code, s1, s2);
    EXPECT_EQ((std::array<int, 3>{code, s1, s2}), (std::array<int, 3>{2000824, 2, 1}));
}

TEST_F(PlanQueryTest, ThicknessInCentimetresRoundsHalvesUp) {
    SETHZCMPNTRECORD(model::KindNumber(model::ComponentKind::WALL), 1, 1, 2, 1, 0,
                     3); // wall 1 takes section 3: 245
    AddStripFooting(1, 1200, 0, 1, 2, 1, 0);
    CCOLWALLINEPOINT.segmentWall[1] = 0; // no wall beside it
    int code = -1, s1 = -1, s2 = -1;
    COUNTWIDTHWALLSONNET(1, code, s1, s2);
    EXPECT_EQ(code, 25);
    SETHZCMPNTRECORD(model::KindNumber(model::ComponentKind::WALL), 1, 1, 2, 1, 0, 1);
    COUNTWIDTHWALLSONNET(1, code, s1, s2);
    EXPECT_EQ(code, 24);
}

// ---- Columns and isolated footings

class ColumnQueryTest : public PlanQueryTest {
protected:
    void SetUp() override {
        PlanQueryTest::SetUp();
        // Types: 1 a 400 x 400 square, 2 a 400 x 600 rectangle, 3 round of 600.
        const std::int16_t shapes[][3] = {{1, 400, 400}, {1, 400, 600}, {2, 600, 0}};
        for (int t = 0; t < 3; ++t)
            std::copy(std::begin(shapes[t]), std::end(shapes[t]), CPMGJ.shapes[t]);
        CPMGJ.typeCount = 3;
    }
    static int AddColumn(int node, int type, int dx, int dy, int rotation) {
        const int c = ++CPMGJBZ.columnCount;
        const std::int16_t rec[5] = {static_cast<std::int16_t>(node),
                                     static_cast<std::int16_t>(type), static_cast<std::int16_t>(dx),
                                     static_cast<std::int16_t>(dy),
                                     static_cast<std::int16_t>(rotation)};
        std::copy(std::begin(rec), std::end(rec), CPMGJBZ.columns[c - 1]);
        return c;
    }
};

TEST_F(ColumnQueryTest, FirstColumnOnANode) {
    AddColumn(4, 1, 0, 0, 0);
    AddColumn(2, 1, 0, 0, 0);
    AddColumn(2, 2, 0, 0, 0);
    EXPECT_EQ(NO_COLONNODE(2), 2);
    EXPECT_EQ(NO_COLONNODE(4), 1);
    EXPECT_EQ(NO_COLONNODE(5), 0);
}

TEST_F(ColumnQueryTest, BoxOfOneColumn) {
    // A 400 x 600 column at node 2 (6000, 0), 100 off along its own x axis, turned 90 degrees.
    int list[1] = {AddColumn(2, 2, 100, 0, 90)};
    float x0 = 0, y0 = 0, a = 0, b = 0, angle = 0;
    MANYCOLDATA(2, 1, list, 0, x0, y0, a, b, angle);
    EXPECT_NEAR(x0, 6000.0F, 1e-2);
    EXPECT_NEAR(y0, 100.0F, 1e-2);
    EXPECT_FLOAT_EQ(a, 400.0F);
    EXPECT_FLOAT_EQ(b, 600.0F);
    EXPECT_NEAR(angle, 1.5707964F, 1e-6);
    // No column: the node itself.
    MANYCOLDATA(4, 0, list, 0, x0, y0, a, b, angle);
    EXPECT_EQ((std::array<float, 5>{x0, y0, a, b, angle}),
              (std::array<float, 5>{6000.0F, 300.0F, 0.0F, 0.0F, 0.0F}));
}

TEST_F(ColumnQueryTest, BoxOfTwoColumnsAndItsOrder) {
    // Both at 0 degrees: the first column's rotation; the list comes back in order along x.
    const int c1 = AddColumn(1, 1, 0, 0, 0);
    const int c2 = AddColumn(2, 1, 0, 0, 0);
    int list[2] = {c2, c1};
    float x0 = 0, y0 = 0, a = 0, b = 0, angle = 9;
    MANYCOLDATA(1, 2, list, 0, x0, y0, a, b, angle);
    EXPECT_FLOAT_EQ(angle, 0.0F);
    EXPECT_NEAR(a, 6400.0F, 1e-2);
    EXPECT_NEAR(b, 400.0F, 1e-2);
    EXPECT_NEAR(x0, 3000.0F, 1e-2);
    EXPECT_NEAR(y0, 0.0F, 1e-2);
    EXPECT_EQ((std::array<int, 2>{list[0], list[1]}), (std::array<int, 2>{c1, c2}));
    // 0 and 45 degrees: the direction from the first column's node to the second's.
    CPMGJBZ.columns[c2 - 1][0] = 4; // (6000, 300)
    CPMGJBZ.columns[c2 - 1][4] = 45;
    list[0] = c1;
    list[1] = c2;
    MANYCOLDATA(1, 2, list, 0, x0, y0, a, b, angle);
    EXPECT_NEAR(angle, std::atan2(300.0, 6000.0), 1e-6);
}

TEST_F(ColumnQueryTest, RoundColumnBoxIsItsDiameter) {
    int list[1] = {AddColumn(5, 3, 0, 0, 0)};
    float x0 = 0, y0 = 0, a = 0, b = 0, angle = 0;
    MANYCOLDATA(5, 1, list, 1, x0, y0, a, b, angle); // mode 1: the outline of the plan
    EXPECT_NEAR(a, 600.0F, 1e-2);
    EXPECT_NEAR(b, 600.0F, 1e-2);
    EXPECT_NEAR(x0, 0.0F, 1e-2);
    EXPECT_NEAR(y0, 3000.0F, 1e-2);
    MANYCOLDATA(5, 1, list, 0, x0, y0, a, b, angle); // the type's outline
    EXPECT_NEAR(a, 600.0F, 1e-2);
    EXPECT_NEAR(y0, 3000.0F, 1e-2);
}

TEST_F(ColumnQueryTest, ColumnsOfAFootingAndEqualKinds) {
    // Kind 1 stands at node 1, whose footing also holds the column of node 2; kind 2 at node 3
    // with one column; kind 3 like kind 1 but with other steps.
    model::FootingKind kind{};
    kind.code = 1;
    kind.stepCount = 1;
    kind.stepWidth[0] = 8000;
    kind.stepLength[0] = 1200;
    CPLANCMP.footingKinds[0] = kind;
    CPLANCMP.footingKinds[1] = kind;
    kind.stepWidth[0] = 7000;
    CPLANCMP.footingKinds[2] = kind;
    CPLANCMP.footingKindCount = 3;
    CPLANCMP.nodeFootings[0].link = 1;
    CPLANCMP.nodeFootings[1].link = -1;
    CPLANCMP.nodeFootings[2].link = 2;
    CPLANCMP.nodeFootings[3].link = 3;
    const int c1 = AddColumn(2, 1, 0, 0, 0);
    const int c2 = AddColumn(1, 1, 0, 0, 0);
    const int c3 = AddColumn(3, 1, 0, 0, 0);
    int list[model::kMaxFootingColumns] = {};
    int count = 0;
    float x0 = 0, y0 = 0, a = 0, b = 0, angle = 0;
    COLUMNLIST(1, list, count, x0, y0, a, b, angle);
    ASSERT_EQ(count, 2);
    EXPECT_EQ((std::array<int, 2>{list[0], list[1]}), (std::array<int, 2>{c2, c1}));
    EXPECT_NEAR(a, 6400.0F, 1e-2);

    int node = 0;
    DJKINDTOCOLLIST(2, node, count, list);
    EXPECT_EQ(node, 3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], c3);
    DJKINDTOCOLLIST(7, node, count, list);
    EXPECT_EQ(node, CXY_PM_FDT.nodeCount + 1);
    EXPECT_EQ(count, 0);

    const std::array<int, 3> cases[] = {{1, 1, 1}, {1, 2, 0}, {1, 3, 0}, {2, 2, 1}, {1, 501, 0}};
    for (const auto& [k1, k2, expected] : cases) {
        int result = -1;
        EQUALITYDJ(k1, k2, result);
        EXPECT_EQ(result, expected) << k1 << " " << k2;
    }
}

TEST_F(ColumnQueryTest, ColumnListStopsAtItsRoom) {
    for (int k = 0; k < model::kMaxFootingColumns + 3; ++k)
        AddColumn(1, 1, 0, 0, 0);
    int list[model::kMaxFootingColumns + 1] = {};
    list[model::kMaxFootingColumns] = -7;
    int count = 0;
    float x0 = 0, y0 = 0, a = 0, b = 0, angle = 0;
    COLUMNLIST(1, list, count, x0, y0, a, b, angle);
    EXPECT_EQ(count, model::kMaxFootingColumns);
    EXPECT_EQ(list[model::kMaxFootingColumns], -7);
}

// ---- Outlines

TEST_F(PlanQueryTest, FootingOutlineAtAStep) {
    // Footing 1 at node 2 (6000, 0), offset (100, 0), turned 90 degrees; its type has two steps:
    // widths 2000 and 1200, depths 1600 and 1000.
    const int footings[5] = {2, 1, 100, 0, 90};
    float types[40] = {};
    types[1] = 2.0F;
    types[8] = 2000.0F;
    types[9] = 1200.0F;
    types[10] = 1600.0F;
    types[11] = 1000.0F;
    float x[5] = {}, y[5] = {};
    int n = 0;
    FD_POLY(1, n, x, y, 1, footings, types, &CXY_PM_FDT.xy[0][0]);
    ASSERT_EQ(n, 4);
    // Centre (6000, 100); the width runs along y after the turn.
    const float ex[5] = {6800, 6800, 5200, 5200, 6800};
    const float ey[5] = {-900, 1100, 1100, -900, -900};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(x[k], ex[k], 1e-2) << k;
        EXPECT_NEAR(y[k], ey[k], 1e-2) << k;
    }
    FD_POLY(1, n, x, y, 2, footings, types, &CXY_PM_FDT.xy[0][0]);
    EXPECT_NEAR(y[1] - y[0], 1200.0F, 1e-2);
    EXPECT_NEAR(x[0] - x[2], 1000.0F, 1e-2);
    // A step beyond the type's 40 values gives no outline.
    FD_POLY(1, n, x, y, 40, footings, types, &CXY_PM_FDT.xy[0][0]);
    EXPECT_EQ(n, 0);
}

TEST_F(PlanQueryTest, RectangleCorners) {
    float x[4] = {}, y[4] = {};
    JUXIGD(0.0F, 0.0F, 2.0F, 1.0F, 0.0F, x, y);
    EXPECT_EQ((std::array<float, 8>{x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]}),
              (std::array<float, 8>{-1.0F, -0.5F, 1.0F, -0.5F, 1.0F, 0.5F, -1.0F, 0.5F}));
}

TEST_F(PlanQueryTest, PileCapOutlines) {
    // Type 1 round with diameters 1000 and 800; type 2 a 2000 x 1000 rectangle of one step,
    // turned by the cap; cap 3 shares cap 2's type; caps 4 and 5 refer to each other.
    CDAIS.typeCount = 2;
    zqmain::PileCapType& round = CDAIS.types[0];
    round.shape = 0;
    round.stepCount = 2;
    round.outlineX[0][0] = 1000.0F;
    round.outlineX[0][1] = 800.0F;
    zqmain::PileCapType& rect = CDAIS.types[1];
    rect.shape = 2;
    rect.stepCount = 1;
    const float ux[4] = {-1000, 1000, 1000, -1000}, uy[4] = {-500, -500, 500, 500};
    std::copy(std::begin(ux), std::end(ux), rect.outlineX[0]);
    std::copy(std::begin(uy), std::end(uy), rect.outlineY[0]);
    CIDAIS.capCount = 5;
    CIDAIS.caps[0] = {1, 2, 100.0F, 50.0F, 0.0F};
    CIDAIS.caps[1] = {2, 1, 0.0F, 0.0F, 1.5707964F};
    CIDAIS.caps[2] = {-2, 5, 0.0F, 0.0F, 0.0F};
    CIDAIS.caps[3] = {-5, 1, 0.0F, 0.0F, 0.0F};
    CIDAIS.caps[4] = {-4, 1, 0.0F, 0.0F, 0.0F};
    float x[17] = {}, y[17] = {};
    int n = -1;
    DAISPOLY(1, 2, n, x, y);
    EXPECT_EQ(n, 1);
    EXPECT_EQ((std::array<float, 3>{x[0], y[0], x[1]}),
              (std::array<float, 3>{6100.0F, 50.0F, 800.0F}));
    DAISPOLY(1, 3, n, x, y);
    EXPECT_EQ(n, 0);
    DAISPOLY(3, 1, n, x, y); // cap 2's type and place
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(x[0], 500.0F, 1e-2);
    EXPECT_NEAR(y[0], -1000.0F, 1e-2);
    EXPECT_NEAR(x[4], x[0], 1e-3);
    EXPECT_NEAR(y[4], y[0], 1e-3);
    DAISPOLY(4, 1, n, x, y); // references in a circle end
    EXPECT_EQ(n, 0);
    DAISPOLY(0, 1, n, x, y);
    EXPECT_EQ(n, 0);
}

TEST_F(PlanQueryTest, FootOfAPerpendicularInAPointList) {
    struct Case {
        float px, py;
        int n;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {500.0F, 300.0F, 4, {0, 500, 1000, 2000}}, // inserted between the first two
        {1000.0F, 50.0F, 3, {0, 1000, 2000}},      // on an existing point
        {1000.004F, 80.0F, 3, {0, 1000, 2000}},    // 0.004 along: within 4.9 of the measure
        {1500.0F, -20.0F, 4, {0, 1000, 1500, 2000}},
        {2500.0F, 10.0F, 4, {0, 1000, 2000, 2500}}, // beyond the end: appended
    };
    for (const Case& c : cases) {
        float x[8] = {0, 1000, 2000}, y[8] = {};
        int n = 3;
        CHUIZHU_PAIXU(x, y, n, c.px, c.py);
        ASSERT_EQ(n, c.n) << c.px;
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(x[k], c.xs[static_cast<std::size_t>(k)], 1e-2) << c.px << " " << k;
            EXPECT_NEAR(y[k], 0.0F, 1e-2);
        }
    }
    float x[2] = {5.0F, 0.0F}, y[2] = {};
    int n = 1;
    CHUIZHU_PAIXU(x, y, n, 100.0F, 100.0F);
    EXPECT_EQ(n, 1);
}

} // namespace
