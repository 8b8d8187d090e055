// Polygons: point location (edges and vertices included), outlines moved outward, orientation,
// areas, line cuts, rectangles, shape-7 pile outlines, step codes and bar-number labels.
#include "helpersfixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using PolygonsTest = HelpersTest;

// An L-shaped outline: the square 0..10 without its upper right quarter.
const float kLx[] = {0, 10, 10, 5, 5, 0};
// Read together with kLx this runs counter-clockwise from (0, 0). The fourth point, (5, 5), is the
// inner corner of the notch, and the sixth side closes the outline from (0, 10) back to (0, 0).
const float kLy[] = {0, 0, 5, 5, 10, 10};

// The code is 0 outside, 1 strictly inside, 2 on a side and 3 on a vertex; inside is 1 for each
// non-zero code. A vertex also lies on two sides, so code 3 has to win over 2.
TEST_F(PolygonsTest, PointInPolygonAndLocateTable) {
    struct Case {
        const char* what;
        float px, py;
        int inside, code;
    } cases[] = {
        {"inside", 2, 2, 1, 1},
        {"in the notch", 8, 8, 0, 0},
        {"outside", -1, 3, 0, 0},
        {"on an edge", 10, 2, 1, 2},
        {"on the notch's edge", 7, 5, 1, 2},
        {"on a vertex", 5, 5, 1, 3},
        {"level with a vertex", -3, 5, 0, 0},
        // Within the boundary tolerance (0.001) outside the outline's box: still on it.
        {"just outside an edge", 10.0005F, 2, 1, 2},
        {"just outside a corner", -0.0005F, -0.0005F, 1, 3},
        {"beyond the tolerance", 10.002F, 2, 0, 0},
    };
    for (const Case& c : cases) {
        int inside = -1, code = -1;
        cfgPointInPolygon(6, kLx, kLy, c.px, c.py, inside);
        cfgLocatePointInPolygon(6, kLx, kLy, c.px, c.py, code);
        EXPECT_EQ(inside, c.inside) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
    }
    int inside = -1;
    // With a count of 0 the point is outside, although the lists passed do hold an outline around
    // (1, 1).
    cfgPointInPolygon(0, kLx, kLy, 1.0F, 1.0F, inside);
    EXPECT_EQ(inside, 0);
}

// An outline of many points (a 48-gon of radius 100) is located like a small one.
TEST_F(PolygonsTest, LocateOnAManyPointOutline) {
    constexpr int kN = 48;
    std::vector<float> x(kN), y(kN);
    for (int i = 0; i < kN; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / kN;
        x[static_cast<std::size_t>(i)] = static_cast<float>(100.0 * std::cos(a));
        y[static_cast<std::size_t>(i)] = static_cast<float>(100.0 * std::sin(a));
    }
    struct Case {
        float px, py;
        int code;
    };
    // The middle of a side lies 100 * cos(3.75 degrees), about 99.79, from the centre. So (99, 0)
    // is clearly inside, while (100, 0) is the first point itself and must give 3.
    for (const Case& c :
         {Case{0, 0, 1}, Case{99, 0, 1}, Case{100, 0, 3}, Case{101, 0, 0}, Case{0, -150, 0}}) {
        int code = -1;
        cfgLocatePointInPolygon(kN, x.data(), y.data(), c.px, c.py, code);
        EXPECT_EQ(code, c.code) << c.px << " " << c.py;
    }
}

// The area comes back positive for clockwise outlines too, so the tests can compare it with one
// number for both orientations.
double Area(int n, const float* x, const float* y) {
    float a = 0, cx = 0, cy = 0;
    cfgPolygonArea(n, x, y, a, cx, cy);
    return a;
}

TEST_F(PolygonsTest, OffsetPolygonMovesOutwardWhateverTheOrientation) {
    for (bool clockwise : {false, true}) {
        std::vector<float> x = {0, 10, 10, 10, 0};
        std::vector<float> y = {0, 0, 0, 10, 10}; // (10, 0) repeated
        if (clockwise) {
            x = {0, 0, 10, 10, 10};
            y = {0, 10, 10, 0, 0};
        }
        // n goes in as 5 and comes back as 4, because the repeated (10, 0) falls within the 0.001
        // tolerance. A side of zero length has no direction to move along, so the repeat must go
        // before the sides are moved.
        int n = 5;
        cfgOffsetPolygon(n, x.data(), y.data(), 0.001F, 1.0F);
        ASSERT_EQ(n, 4) << clockwise;
        // Each side moves out by 1, so the 10 x 10 square becomes 12 x 12 = 144.
        EXPECT_NEAR(Area(n, x.data(), y.data()), 144.0, 1e-2) << clockwise;
        int inside = 0;
        cfgPointInPolygon(n, x.data(), y.data(), -0.9F, -0.9F, inside);
        EXPECT_EQ(inside, 1);
        n = 4; // and back inward
        cfgOffsetPolygon(n, x.data(), y.data(), 0.001F, -1.0F);
        EXPECT_NEAR(Area(n, x.data(), y.data()), 100.0, 1e-2);
    }
}

// The second point is 0.0004 from the first and is dropped, as that is below 0.001. The last point
// equals the first but stays because it closes the outline, which leaves 6 - 1 = 5 points.
TEST_F(PolygonsTest, RemoveDuplicatePointsKeepsTheCallersClosingPoint) {
    float x[] = {0, 0.0004F, 10, 10, 0, 0};
    float y[] = {0, 0, 0, 10, 10, 0};
    int n = 6;
    cfgRemoveDuplicatePoints(n, x, y, 0.001F, 0.0F);
    ASSERT_EQ(n, 5);
    EXPECT_FLOAT_EQ(x[4], x[0]);
    EXPECT_FLOAT_EQ(y[4], y[0]);
    EXPECT_FLOAT_EQ(x[1], 10.0F);
}

// Points closer than 0.5 to an end give way to that end: 0.2 and 9.8 go, 0 and 10 stay. The two
// corners at x = 5 are 3 apart and both remain, so 6 points become 4.
TEST_F(PolygonsTest, OffsetPolylineKeepsItsEnds) {
    float x[] = {0, 0.2F, 5, 5, 9.8F, 10};
    float y[] = {0, 0, 0, 3, 3, 3};
    int n = 6;
    cfgOffsetPolyline(n, x, y, 0.5F);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(x[0], 0.0F);
    EXPECT_FLOAT_EQ(x[1], 5.0F);
    EXPECT_FLOAT_EQ(y[2], 3.0F);
    EXPECT_FLOAT_EQ(x[3], 10.0F);
}

TEST_F(PolygonsTest, OrientPolygonReversesClockwiseOutlinesWithTheirArcs) {
    float x[] = {0, 0, 10, 10};
    float y[] = {0, 10, 10, 0};
    float arcs[] = {0, 7, 0, 0}; // the side (0,10)-(10,10) is an arc
    cfgOrientPolygon(4, x, y, arcs, 1);
    // The first point keeps its place and the others are reversed. arcs[i] belongs to the side
    // from point i to the next, so the 7 moves from index 1 to index 2, where the side now runs
    // (10, 10)-(0, 10), and changes sign because the arc is travelled the other way.
    const float ex[] = {0, 10, 10, 0}, ey[] = {0, 0, 10, 10}, ea[] = {0, 0, -7, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(x[i], ex[i]);
        EXPECT_FLOAT_EQ(y[i], ey[i]);
        EXPECT_FLOAT_EQ(arcs[i], ea[i]) << i;
    }
    cfgOrientPolygon(4, x, y, arcs, 1); // already counter-clockwise: unchanged
    EXPECT_FLOAT_EQ(x[1], 10.0F);
}

TEST_F(PolygonsTest, ArcPointsGiveTheTurnedRectangle) {
    float px[5] = {}, py[5] = {};
    // The corner (-2, -1) about the centre turns into (1, -2), which gives (101, 48). The fifth
    // point asked for repeats the first and closes the outline.
    cfgArcPoints(100.0F, 50.0F, 4.0F, 2.0F, 1.5707964F, 5, px, py);
    // Turned a quarter: the width runs along y.
    EXPECT_NEAR(px[0], 101.0F, kEps);
    EXPECT_NEAR(py[0], 48.0F, kEps);
    EXPECT_NEAR(px[2], 99.0F, kEps);
    EXPECT_NEAR(py[2], 52.0F, kEps);
    EXPECT_FLOAT_EQ(px[4], px[0]);
    EXPECT_NEAR(Area(4, px, py), 8.0, 1e-3);
}

TEST_F(PolygonsTest, AreaAndAPointInside) {
    float a = 0, cx = 0, cy = 0;
    cfgPolygonArea(6, kLx, kLy, a, cx, cy);
    EXPECT_FLOAT_EQ(a, 75.0F);
    float px = -1, py = -1;
    // The pair returned is one point inside the outline, not a box. Only its code is checked, so
    // the choice of point is left open; for this L a careless choice could land in the notch or on
    // its corner.
    cfgPolygonBounds(6, kLx, kLy, px, py);
    int code = 0;
    cfgLocatePointInPolygon(6, kLx, kLy, px, py, code);
    EXPECT_EQ(code, 1);
}

TEST_F(PolygonsTest, LinePolygonIntersection) {
    // The end points are both input and output: the segment from x = -5 to 20 comes back cut to
    // the part between its crossings, 0 to 10. Sides are numbered from 1, and a miss gives -1 with
    // the ends unchanged.
    float x1 = -5, y1 = 2, x2 = 20, y2 = 2;
    int edge = 0;
    cfgLinePolygonIntersection(6, kLx, kLy, x1, y1, x2, y2, edge);
    EXPECT_EQ(edge, 6); // the left edge (0,10)-(0,0) is crossed first
    EXPECT_NEAR(x1, 0.0F, kEps);
    EXPECT_NEAR(x2, 10.0F, kEps);
    x1 = -5, y1 = 20, x2 = 20, y2 = 20;
    cfgLinePolygonIntersection(6, kLx, kLy, x1, y1, x2, y2, edge);
    EXPECT_EQ(edge, -1);
    EXPECT_FLOAT_EQ(x1, -5.0F);
}

TEST_F(PolygonsTest, PileOutlineOfShapeSeven) {
    float r[4] = {};
    int n = 0;
    // The arc list starts at -1, so a side the call leaves unwritten would be counted as an arc
    // below.
    std::vector<float> px(100), py(100), arcs(100, -1.0F);
    cfgPileOutline(0.0F, 0.0F, 0.0F, 100, 600, 400, r[0], r[1], r[2], r[3], n, px.data(), py.data(),
                   arcs.data(), 0);
    // Two points for each of the four rounded corners make 8, and the closing point makes 9. With
    // a last argument of 0 the corners stay as arcs, one non-zero entry each.
    ASSERT_EQ(n, 9);
    int arcSides = 0;
    for (int i = 0; i < n; ++i)
        arcSides += arcs[static_cast<std::size_t>(i)] != 0.0F;
    EXPECT_EQ(arcSides, 4);
    EXPECT_FLOAT_EQ(px[8], px[0]);
    EXPECT_NEAR(r[0], -300.0F, kEps);
    EXPECT_NEAR(r[3], 200.0F, kEps);

    cfgPileOutline(1000.0F, 0.0F, 0.0F, 100, 600, 400, r[0], r[1], r[2], r[3], n, px.data(),
                   py.data(), arcs.data(), 72);
    // 72 chords for the full circle are 18 for each corner, so 19 points each: 4 * 19 + 1 = 77.
    // Chords cut about 40 off the true area, which the tolerance of 100 below allows for, and n -
    // 1 leaves out the closing point.
    ASSERT_EQ(n, 77);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(arcs[static_cast<std::size_t>(i)], 0.0F);
        EXPECT_LE(std::fabs(px[static_cast<std::size_t>(i)] - 1000.0F), 300.0F + kEps);
    }
    // Four quarter circles of radius 100 cut from the 600 x 400 rectangle.
    EXPECT_NEAR(Area(n - 1, px.data(), py.data()), 240000.0 - (4 - M_PI) * 10000.0, 100.0);

    cfgPileOutline(0.0F, 0.0F, 0.0F, 0, 600, 400, r[0], r[1], r[2], r[3], n, px.data(), py.data(),
                   arcs.data(), 0);
    // Without a corner radius the outline is the plain rectangle: four corners and the closing
    // point.
    EXPECT_EQ(n, 5);
}

// 12060 splits into 120 and 60, 8060 into 80 and 60, and 120060 gives the same pair as 12060. The
// codes 0, -6060, 6012 and 120 all come back as 60 and 60.
TEST_F(PolygonsTest, SectionOutlineDecodesStepCodes) {
    struct Case {
        float code, p, q;
    } cases[] = {{6060, 60, 60},  {12060, 120, 60}, {120060, 120, 60}, {0, 60, 60},
                 {-6060, 60, 60}, {6012, 60, 60},   {120, 60, 60},     {8060, 80, 60}};
    for (const Case& c : cases) {
        float p = 0, q = 0;
        cfgSectionOutline(c.code, p, q);
        EXPECT_FLOAT_EQ(p, c.p) << c.code;
        EXPECT_FLOAT_EQ(q, c.q) << c.code;
    }
}

TEST_F(PolygonsTest, LabelPositionFitsTheDigitsInTheCircle) {
    for (int number : {7, 42, 123}) {
        // The text is exactly three characters with no terminating zero, so it is read back with
        // an explicit length. Filling it with x shows whether unused places are really set to
        // blanks.
        char text[3] = {'x', 'x', 'x'};
        float h = 0;
        int count = 0;
        cfgLabelPosition(number, 5.0F, h, count, text, 3);
        std::string digits = std::to_string(number);
        ASSERT_EQ(count, static_cast<int>(digits.size()));
        EXPECT_EQ(std::string(text, 3), digits + std::string(3 - digits.size(), ' '));
        // The digits' box (0.6 h per digit by h) lies within the circle.
        double halfW = 0.3 * h * count, halfH = 0.5 * h;
        // For three digits the half-diagonal is hypot(0.9 h, 0.5 h), about 1.03 h, so h can be at
        // most about 4.86 in a circle of radius 5.
        EXPECT_LE(std::hypot(halfW, halfH), 5.0 + 1e-4);
        EXPECT_GT(h, 0.0F);
    }
    char text[3];
    // Both start at 1, so a count of 0 must have been written by the call. 0 is no bar number, and
    // 1000 has more digits than the three places.
    float h = 1;
    int count = 1;
    cfgLabelPosition(0, 5.0F, h, count, text, 3);
    EXPECT_EQ(count, 0);
    cfgLabelPosition(1000, 5.0F, h, count, text, 3);
    EXPECT_EQ(count, 0);
}

} // namespace
