// Points, lines and distances: angle and side conventions, crossings, feet and offsets,
// including parallel lines and zero-length segments.
#include "helpersfixture.h"

#include <cmath>

namespace {

using LinesTest = HelpersTest;

TEST_F(LinesTest, LineAngleIsInDegreesWithinOneTurn) {
    struct Case {
        float x2, y2, deg;
    } cases[] = {
        {1, 0, 0},         {1, 1, 45},   {0, 1, 90}, {-1, 0, 180},
        {0, -1, 270},      {1, -1, 315}, {0, 0, 0}, // a zero-length line has no direction: 0
        {1000, -1e-5F, 0},                          // a hair below the x axis is not 360
    };
    for (const Case& c : cases) {
        float a = -1.0F;
        cfgLineAngle(a, 0.0F, 0.0F, c.x2, c.y2);
        EXPECT_NEAR(a, c.deg, 1e-3) << c.x2 << "," << c.y2;
        EXPECT_GE(a, 0.0F);
        EXPECT_LT(a, 360.0F);
    }
}

TEST_F(LinesTest, PolarPointTakesRadians) {
    float x = 0, y = 0;
    cfgPolarPoint(10.0F, 20.0F, 1.5708F, 5.0F, x, y);
    EXPECT_NEAR(x, 10.0F, kEps);
    EXPECT_NEAR(y, 25.0F, kEps);
    cfgPolarPoint(10.0F, 20.0F, 90.0F * 0.0174533F + 3.1416F, 5.0F, x, y);
    EXPECT_NEAR(x, 10.0F, kEps);
    EXPECT_NEAR(y, 15.0F, kEps);
}

TEST_F(LinesTest, DistancesFromPointsAndLines) {
    EXPECT_FLOAT_EQ(cfgDistance(0.0F, 0.0F, 3.0F, 4.0F), 5.0F);
    float d = -1;
    cfgDistancePointLine(d, 0.0F, 0.0F, 10.0F, 0.0F, 50.0F, -4.0F);
    EXPECT_FLOAT_EQ(d, 4.0F); // from the line, not the segment, and not signed
    cfgDistancePointLine(d, 2.0F, 2.0F, 2.0F, 2.0F, 5.0F, 6.0F);
    EXPECT_FLOAT_EQ(d, 5.0F); // a zero-length line is its point
}

TEST_F(LinesTest, InterpolateAtOneThird) {
    EXPECT_FLOAT_EQ(cfgInterpolate(0.0F, 3.0F, 1.0F / 3.0F), 1.0F);
    EXPECT_FLOAT_EQ(cfgInterpolate(10.0F, 4.0F, 0.5F), 7.0F);
}

TEST_F(LinesTest, PointToLineGivesFootSignedDistanceAndSegmentFlag) {
    struct Case {
        float px, py, fx, fy, d;
        float tolerance;
        int on;
    } cases[] = {
        {5, 3, 5, 0, 3, 0.01F, 1},     // left of the direction: positive
        {5, -3, 5, 0, -3, 0.01F, 1},   // right: negative
        {12, 1, 12, 0, 1, 0.01F, 0},   // foot beyond the end
        {10.5F, 1, 10.5F, 0, 1, 1, 1}, // beyond the end, within the tolerance
        {0, 7, 0, 0, 7, 0.01F, 1},     // foot on the first point
    };
    for (const Case& c : cases) {
        float fx = 0, fy = 0, d = 0;
        int on = -1;
        cfgPointToLine(0.0F, 0.0F, 10.0F, 0.0F, c.px, c.py, fx, fy, d, on, c.tolerance);
        EXPECT_NEAR(fx, c.fx, kEps);
        EXPECT_NEAR(fy, c.fy, kEps);
        EXPECT_NEAR(d, c.d, kEps);
        EXPECT_EQ(on, c.on) << c.px << "," << c.py;
    }
    // A zero-length line: its point is the foot.
    float fx = 0, fy = 0, d = 0;
    int on = -1;
    cfgIntersectLines(4.0F, 4.0F, 4.0F, 4.0F, 7.0F, 8.0F, fx, fy, d, on, 0.01F);
    EXPECT_FLOAT_EQ(fx, 4.0F);
    EXPECT_FLOAT_EQ(fy, 4.0F);
    EXPECT_FLOAT_EQ(d, 5.0F);
    EXPECT_EQ(on, 0);
}

TEST_F(LinesTest, ProjectPointOnTheInfiniteLine) {
    float fx = 0, fy = 0, d = 0;
    cfgProjectPoint(0.0F, 0.0F, 0.0F, 10.0F, -4.0F, 25.0F, 0.1F, fx, fy, d);
    EXPECT_NEAR(fx, 0.0F, kEps);
    EXPECT_NEAR(fy, 25.0F, kEps);
    EXPECT_NEAR(d, 4.0F, kEps);
    // Near an end the foot stays exact, not moved onto the end within the tolerance.
    cfgProjectPoint(0.0F, 0.0F, 0.0F, 10.0F, 3.0F, 2.0F, 5.0F, fx, fy, d);
    EXPECT_NEAR(fy, 2.0F, kEps);
    EXPECT_NEAR(d, 3.0F, kEps);
}

struct SegCase {
    const char* what;
    float x1, y1, x2, y2, x3, y3, x4, y4;
    int code;
    float x, y; // expected crossing; untouched stays at -99
};

TEST_F(LinesTest, IntersectSegmentsTable) {
    const SegCase cases[] = {
        {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
        {"touching at an end", 0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},
        {"lines cross outside", 0, 0, 10, 0, 20, -5, 20, 5, -1, 20, 0},
        {"within the tolerance beyond an end", 0, 0, 10, 0, 13, -5, 13, 5, 1, 13, 0},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, -2, -99, -99},
        {"collinear overlap", 0, 0, 10, 0, 4, 0, 20, 0, 2, 4, 0},
        {"collinear apart", 0, 0, 10, 0, 30, 0, 40, 0, -2, -99, -99},
        {"zero-length segment", 3, 3, 3, 3, 0, 0, 10, 10, -2, -99, -99},
    };
    for (const SegCase& c : cases) {
        float x = -99, y = -99;
        int code = 99, second = 99;
        cfgIntersectSegments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, 5.0F, x, y, code,
                             second);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_NEAR(x, c.x, kEps) << c.what;
        EXPECT_NEAR(y, c.y, kEps) << c.what;
    }
}

TEST_F(LinesTest, EdgeLineCrossingForOutlineCorners) {
    float x = -99, y = -99;
    int code = 0, status = -1;
    cfgClipSegmentToPolygon(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 5.0F, 5.0F, 1.0F, 0.01F, x, y, code,
                            status);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(status, 0); // the crossing (5, 0) lies beyond the second segment
    EXPECT_NEAR(x, 5.0F, kEps);
    EXPECT_NEAR(y, 0.0F, kEps);
    cfgClipSegmentToPolygon(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 5.0F, 5.0F, -1.0F, 0.01F, x, y, code,
                            status);
    EXPECT_EQ(status, 1);
    x = y = -99;
    cfgClipSegmentToPolygon(0.0F, 0.0F, 10.0F, 0.0F, 0.0F, 2.0F, 10.0F, 2.0F, 0.01F, x, y, code,
                            status);
    EXPECT_EQ(code, -1); // parallel edges do not meet
    EXPECT_EQ(x, -99.0F);

    // Parallel lines leave the crossing as the caller had it.
    x = y = -99;
    cfgIntersectWithTolerance(0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 1.0F, 1.0F, 2.0F, x, y);
    EXPECT_EQ(x, -99.0F);
    cfgIntersectWithTolerance(0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 4.0F, 1.0F, 3.0F, x, y);
    EXPECT_NEAR(x, 2.0F, kEps);
    EXPECT_NEAR(y, 2.0F, kEps);
}

TEST_F(LinesTest, ClipAndSplitSegments) {
    float a = 0, b = 0, c = 0, d = 0;
    cfgClipSegment(0.0F, 0.0F, 10.0F, 0.0F, 4.0F, -1.0F, 4.0F, 1.0F, a, b, c, d);
    EXPECT_NEAR(a, 4.0F, kEps); // shortened at its start to the crossing
    EXPECT_NEAR(c, 10.0F, kEps);
    cfgClipSegment(0.0F, 0.0F, 10.0F, 0.0F, 40.0F, -1.0F, 40.0F, 1.0F, a, b, c, d);
    EXPECT_NEAR(a, 0.0F, kEps); // no crossing: the whole segment

    float ax = 0, ay = 0, bx = 0, by = 0;
    int status = -1;
    cfgSplitSegment(0.0F, 0.0F, 10.0F, 0.0F, 3.0F, 2.0F, ax, ay, bx, by, status);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(ax, 3.0F, kEps);
    EXPECT_NEAR(bx, 3.0F, kEps);
    cfgSplitSegment(0.0F, 0.0F, 10.0F, 0.0F, 12.0F, 2.0F, ax, ay, bx, by, status);
    EXPECT_EQ(status, 0);
}

TEST_F(LinesTest, OffsetSegmentMovesTowardsTheLeftForSidePlusOne) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cfgOffsetSegment(0.0F, 0.0F, 10.0F, 0.0F, x1, y1, x2, y2, 2.0F, 1);
    EXPECT_NEAR(y1, 2.0F, kEps);
    EXPECT_NEAR(y2, 2.0F, kEps);
    EXPECT_NEAR(x2, 10.0F, kEps);
    cfgOffsetSegment(0.0F, 0.0F, 10.0F, 0.0F, x1, y1, x2, y2, 2.0F, -1);
    EXPECT_NEAR(y1, -2.0F, kEps);

    // The rotated rectangle of the pile-cap routines: A and B end its axis, side +1 gives
    // points 2 (from A) and 1 (from B), side -1 points 3 (from A) and 4 (from B): the corners
    // run counter-clockwise.
    float p[4][2];
    cfgOffsetSegment(5.0F, 0.0F, -5.0F, 0.0F, p[1][0], p[1][1], p[0][0], p[0][1], 2.0F, 1);
    cfgOffsetSegment(5.0F, 0.0F, -5.0F, 0.0F, p[2][0], p[2][1], p[3][0], p[3][1], 2.0F, -1);
    double area2 = 0;
    for (int i = 0; i < 4; ++i)
        area2 += p[i][0] * p[(i + 1) % 4][1] - p[(i + 1) % 4][0] * p[i][1];
    EXPECT_NEAR(area2 / 2, 40.0, 1e-3);
}

TEST_F(LinesTest, LineThroughPointsGivesSignedDistancePositiveOnTheLeft) {
    float a = 0, b = 0, c = 0;
    cfgLineThroughPoints(1.0F, 1.0F, 4.0F, 5.0F, a, b, c);
    auto dist = [&](float x, float y) { return (a * x + b * y + c) / std::hypot(a, b); };
    EXPECT_NEAR(dist(1.0F, 1.0F), 0.0F, kEps);
    EXPECT_NEAR(dist(4.0F, 5.0F), 0.0F, kEps);
    EXPECT_NEAR(dist(-3.0F, 4.0F), 5.0F, kEps); // 5 to the left of the direction (3, 4)
    EXPECT_NEAR(dist(5.0F, -2.0F), -5.0F, kEps);
}

} // namespace
