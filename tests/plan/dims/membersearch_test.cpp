// The nearest-member searches: plan components of a kind (straight and on arc axis lines) and
// members of the design model (straight and arc), with ties, reach, spans, the arc label angle
// and the arc-label point.
#include "plan/dims/membersearch.h"

#include "dimtest.h"

#include <cmath>

namespace {

using namespace dimtest;
using design::At;

constexpr float kDeg = 3.1415927F / 180.0F;

struct Found {
    int number = 0;
    float angle = -9.0F, fx = -9.0F, fy = -9.0F, d = -9.0F;
};

class MemberSearchTest : public DimTest {
protected:
    Found Search(float x, float y, int n, int kind) {
        Found f;
        LBHAO(x, y, Nodes(), n, kind, f.number, f.angle, f.fx, f.fy, f.d);
        return f;
    }
    static void ModelNode(int j, int x, int y) {
        At(CFBSPAN.JXY, j, 1) = x;
        At(CFBSPAN.JXY, j, 2) = y;
    }
    static void Member(int m, int i, int j, int arc = 0, int sense = 1) {
        At(CFBSPAN.IBEM1, m, 2) = i;
        At(CFBSPAN.IBEM1, m, 3) = j;
        At(CFBSPAN.IBEM1, m, 5) = arc;
        At(CFBSPAN.IBEM1, m, 6) = sense;
    }
    static void ArcCentre(int k, float x, float y) {
        At(CSLABGJ.XCYH, k) = x;
        At(CSLABGJ.YCYH, k) = y;
    }
    static Found SearchModel(float x, float y, int n) {
        Found f;
        LBHAO_KUB(x, y, n, f.number, f.angle, f.fx, f.fy, f.d);
        return f;
    }
};

// Two tie beams 200 either side of the point: the earlier wins; a nearer one on a line beside
// the point's foot does not count (outside its span).
TEST_F(MemberSearchTest, NearestComponentOfTheKindWithinItsSpan) {
    const int a = Line(0, 0, 6000, 0);
    const int b = Line(0, 400, 6000, 400);
    const int c = Line(7000, 200, 9000, 200);
    Component(kTie, 1, 2, a, 0, 1);
    Component(kTie, 3, 4, b, 0, 1);
    Component(kTie, 5, 6, c, 0, 1);
    Component(kWall, 3, 4, b, 0, 1);
    Found f = Search(3000, 200, 3, kTie);
    EXPECT_EQ(f.number, 1);
    EXPECT_FLOAT_EQ(f.d, 200.0F);
    EXPECT_FLOAT_EQ(f.fx, 3000.0F);
    EXPECT_FLOAT_EQ(f.fy, 0.0F);
    EXPECT_FLOAT_EQ(f.angle, 0.0F);
    f = Search(3000, 250, 3, kTie);
    EXPECT_EQ(f.number, 2);
    EXPECT_FLOAT_EQ(f.d, -150.0F); // right of the direction 0 -> 6000
    f = Search(3000, 250, 1, kWall);
    EXPECT_EQ(f.number, 1) << "walls are searched apart from tie beams";
    Found none = Search(6500, 200, 3, kTie); // beyond every span
    EXPECT_EQ(none.number, 0);
    EXPECT_EQ(none.d, -9.0F) << "nothing written";
    none = Search(3000, 2.0E6F, 3, kTie);
    EXPECT_EQ(none.number, 0) << "beyond 1e6";
    none = Search(3000, 200, 0, kTie);
    EXPECT_EQ(none.number, 0) << "an empty list";
}

// An arc axis about (0, 0) from (5000, 0) to (0, 5000): a pick just past its end angle is no
// candidate, and the straight member further away is found instead.
TEST_F(MemberSearchTest, ArcComponentsQualifyOnlyAlongTheirArc) {
    const int centre = Node(0, 0);
    const int i = Node(5000, 0), j = Node(0, 5000);
    const int arc = AppendAxisLine({i, j}, centre);
    const int line = Line(-2000, 5300, -2000, -3000);
    Component(kWall, i, j, arc, 0, 1);
    Component(kWall, 4, 5, line, 0, 1);
    const float r = 5050.0F;
    Found f = Search(r * std::cos(45 * kDeg), r * std::sin(45 * kDeg), 2, kWall);
    EXPECT_EQ(f.number, 1);
    EXPECT_NEAR(f.d, 50.0F, 0.1F); // outside the arc
    EXPECT_NEAR(f.angle, -45.0F * kDeg, 1e-5F);
    EXPECT_NEAR(f.fx, 5000.0F * std::cos(45 * kDeg), 0.1F);
    f = Search(-40.0F, 5000.0F, 2, kWall); // just past the end at 90 degrees
    EXPECT_EQ(f.number, 2);
    EXPECT_NEAR(f.d, 1960.0F, 0.1F); // east of the downward line: its left
}

// A component whose section number is negative lies on the key of the component it names: the
// second wall, from 180 to 270 degrees of the circle, is an arc like the first, not a chord.
TEST_F(MemberSearchTest, ANegativeSectionTakesTheKeyOfTheComponentItNames) {
    const int centre = Node(0, 0);
    const int i = Node(5000, 0), j = Node(0, 5000);
    const int k = Node(-5000, 0), l = Node(0, -5000);
    const int arc = AppendAxisLine({i, j}, centre);
    const int chord = AppendAxisLine({k, l});
    Component(kWall, i, j, arc, 0, 3);
    Component(kWall, k, l, chord, 25, -1);
    EXPECT_EQ(plan::ApplyingRecord(kWall, 2), (std::array<int, 5>{3, k, l, arc, 25}));
    const float r = 4990.0F;
    const Found f = Search(r * std::cos(225 * kDeg), r * std::sin(225 * kDeg), 2, kWall);
    EXPECT_EQ(f.number, 2);
    EXPECT_NEAR(f.d, -10.0F, 0.1F);
    Component(kWall, centre, k, chord, 0, -5); // names a component that does not exist
    EXPECT_EQ(plan::ApplyingRecord(kWall, 3)[0], 0);
    Component(kWall, centre, l, chord, 0, -4); // names itself
    EXPECT_EQ(plan::ApplyingRecord(kWall, 4)[0], 0);
}

TEST_F(MemberSearchTest, ModelEndPointsAndTheirDirection) {
    ModelNode(1, 0, 0);
    ModelNode(2, -3000, 4000);
    float angle = -9, length = -9, x1, y1, x2, y2;
    LEAW_KUB(1, 2, angle, length, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(length, 5000.0F);
    EXPECT_NEAR(angle, std::asin(0.8F), 1e-6F); // not atan2's 126.87 degrees
    EXPECT_FLOAT_EQ(x2, -3000.0F);
    LEAW(1, 2, &std::array<float, 4>{0, 0, -3000, 4000}[0], angle, length, x1, y1, x2, y2);
    EXPECT_NEAR(angle, std::atan2(4000.0F, -3000.0F), 1e-6F);
}

TEST_F(MemberSearchTest, StraightModelMembersWithinReach) {
    ModelNode(1, 0, 0);
    ModelNode(2, 6000, 0);
    ModelNode(3, 0, 2000);
    ModelNode(4, 6000, 2000);
    ModelNode(5, 100, 100); // coincident members have no direction
    Member(1, 5, 5);
    Member(2, 1, 2);
    Member(3, 3, 4);
    Found f = SearchModel(3000, 1000, 3);
    EXPECT_EQ(f.number, 2) << "tie: the earlier";
    EXPECT_FLOAT_EQ(f.d, 1000.0F);
    f = SearchModel(100, 100, 3);
    EXPECT_EQ(f.number, 2);
    // The reach applies past the members' ends.
    EXPECT_EQ(SearchModel(7400, 0, 3).number, 2) << "1400 past the end";
    EXPECT_EQ(SearchModel(7600, 0, 3).number, 0) << "1600 past the end";
}

// Arc members about (0, 0) of radius 5000; the label angle in (-90, 90], the label point five
// label heights along the arc, on the clockwise side for 90 < a3 <= 270.
TEST_F(MemberSearchTest, ArcModelMembers) {
    ArcCentre(1, 0, 0);
    CZQDAT.labelHeight = 100.0F;
    struct Case {
        const char* what;
        float from, to; // the arc's start and end directions, degrees
        float a3;       // the direction of the pick
        float radius;   // of the pick
        int number;
        float angleDeg;
        int side; // +1 counter-clockwise label point, -1 clockwise
    };
    const Case cases[] = {
        {"a3 90", 0, 180, 90, 5100, 1, 0, 1},
        {"a3 0 gives +90", 330, 30, 0, 4900, 1, 90, 1},
        {"a3 200", 150, 250, 200, 5100, 1, -70, -1},
        {"a3 270 is clockwise", 180, 300, 270, 5100, 1, 0, -1},
        {"across 0 degrees, on the arc", 330, 30, 15, 5000, 1, -75, 1},
        {"across 0 degrees, the open side", 330, 30, 180, 5000, 0, 0, 0},
        {"1500 off the circle", 0, 180, 90, 6500, 0, 0, 0},
        {"a2 = a1", 90, 90, 90, 5000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int i = 1, j = 2;
        ModelNode(i, static_cast<int>(std::lround(5000 * std::cos(c.from * kDeg))),
                  static_cast<int>(std::lround(5000 * std::sin(c.from * kDeg))));
        ModelNode(j, static_cast<int>(std::lround(5000 * std::cos(c.to * kDeg))),
                  static_cast<int>(std::lround(5000 * std::sin(c.to * kDeg))));
        Member(1, i, j, -1);
        CZQDAT.arcLabelX = CZQDAT.arcLabelY = -1.0F;
        const Found f =
            SearchModel(c.radius * std::cos(c.a3 * kDeg), c.radius * std::sin(c.a3 * kDeg), 1);
        EXPECT_EQ(f.number, c.number) << c.what;
        if (c.number == 0) {
            EXPECT_EQ(CZQDAT.arcLabelX, -1.0F) << c.what;
            continue;
        }
        EXPECT_NEAR(f.angle * 57.29578F, c.angleDeg, 0.01F) << c.what;
        EXPECT_NEAR(f.d, c.radius - 5000.0F, 0.5F) << c.what << ": positive outside";
        const float at = c.a3 * kDeg + static_cast<float>(c.side) * 5.0F * 100.0F / 5000.0F;
        EXPECT_NEAR(CZQDAT.arcLabelX, 5000.0F * std::cos(at), 0.5F) << c.what;
        EXPECT_NEAR(CZQDAT.arcLabelY, 5000.0F * std::sin(at), 0.5F) << c.what;
    }
}

TEST_F(MemberSearchTest, ArcMembersRunningBackwardsAndBadCentres) {
    ArcCentre(1, 0, 0);
    ModelNode(1, 0, 5000);
    ModelNode(2, 5000, 0);
    Member(1, 1, 2, -1, -1); // runs from node 2 (0 degrees) to node 1 (90 degrees)
    EXPECT_EQ(SearchModel(3535, 3535, 1).number, 1);
    Member(1, 1, 2, -1, 1); // from 90 counter-clockwise to 0: 45 lies on the open side
    EXPECT_EQ(SearchModel(3535, 3535, 1).number, 0);
    Member(1, 1, 2, -1101, -1); // no such centre
    EXPECT_EQ(SearchModel(3535, 3535, 1).number, 0);
    CZQDAT.labelMode = 1; // no label point outside label mode 0
    CZQDAT.arcLabelX = -1.0F;
    Member(1, 1, 2, -1, -1);
    EXPECT_EQ(SearchModel(3535, 3535, 1).number, 1);
    EXPECT_EQ(CZQDAT.arcLabelX, -1.0F);
}

} // namespace
