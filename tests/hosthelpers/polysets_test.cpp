// Polygon sets: intersection, difference and union with one polygon, including shared edges,
// holes, disjoint polygons and a result too large for the set.
#include "helpersfixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using PolySetsTest = HelpersTest;

// A polygon set as the raft routines hold it: count, start indices from 1, point lists.
struct PolySet {
    int count = 0;
    // One entry more than the 200 polygons there is room for, because the entry after the last
    // polygon holds the position where its points end.
    std::vector<int> starts = std::vector<int>(201, 0);
    std::vector<float> x = std::vector<float>(3000, 0.0F);
    std::vector<float> y = std::vector<float>(3000, 0.0F);

    // Lays the polygons end to end and keeps the orientation given. Positions count from 1: two
    // rectangles give starts 1, 5 and 9, the 9 being the first free position. Neither the number
    // of polygons nor the number of points is checked against the list sizes.
    explicit PolySet(const std::vector<std::vector<float>>& polygons) {
        int pos = 1;
        for (const auto& xy : polygons) {
            starts[static_cast<std::size_t>(count++)] = pos;
            for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
                x[static_cast<std::size_t>(pos - 1)] = xy[i];
                y[static_cast<std::size_t>(pos - 1)] = xy[i + 1];
                ++pos;
            }
        }
        starts[static_cast<std::size_t>(count)] = pos;
    }
    // k counts from 0, unlike the positions. The last polygon's size depends on the end entry at
    // starts[count], so that entry must be kept up to date whenever count changes.
    int Size(int k) const {
        return starts[static_cast<std::size_t>(k) + 1] - starts[static_cast<std::size_t>(k)];
    }
    // The - 1 turns a position counted from 1 into an offset into the list.
    const float* X(int k) const { return x.data() + starts[static_cast<std::size_t>(k)] - 1; }
    const float* Y(int k) const { return y.data() + starts[static_cast<std::size_t>(k)] - 1; }
    // The shoelace sum with its sign kept: counter-clockwise is positive, clockwise negative. The
    // modulo joins the last point to the first, so the lists hold no closing point.
    double Area(int k) const {
        double s = 0;
        int n = Size(k);
        for (int i = 0; i < n; ++i)
            s += X(k)[i] * Y(k)[(i + 1) % n] - X(k)[(i + 1) % n] * Y(k)[i];
        return s / 2;
    }
    // Holes run clockwise and so subtract themselves: a 10 x 10 square with a 2 x 2 hole gives 100
    // - 4 = 96.
    double TotalArea() const {
        double s = 0;
        for (int k = 0; k < count; ++k)
            s += Area(k);
        return s;
    }
};

// Counter-clockwise from (x1, y1), provided x1 < x2 and y1 < y2; swapping one pair would turn it
// clockwise and make its area negative.
std::vector<float> Rect(float x1, float y1, float x2, float y2) {
    return {x1, y1, x2, y1, x2, y2, x1, y2};
}

enum class Op { INTERSECT, SUBTRACT, UNITE };

// Runs one operation on the set in place, so a caller who needs the old set must keep a copy. The
// result is the status word: 0 when done, 1 when the set was refused or the result did not fit. It
// starts at -1 so that a status never written cannot pass for 0.
int Apply(PolySet& s, Op op, const std::vector<float>& clip) {
    std::vector<float> cx, cy;
    for (std::size_t i = 0; i + 1 < clip.size(); i += 2) {
        cx.push_back(clip[i]);
        cy.push_back(clip[i + 1]);
    }
    int n = static_cast<int>(cx.size());
    int word = -1;
    switch (op) {
    case Op::INTERSECT:
        cfgClipPolygons(s.count, s.starts.data(), s.x.data(), s.y.data(), n, cx.data(), cy.data(),
                        word);
        break;
    case Op::SUBTRACT:
        cfgClipPolygonsAlt(s.count, s.starts.data(), s.x.data(), s.y.data(), n, cx.data(),
                           cy.data(), word);
        break;
    case Op::UNITE:
        // The 1.0 is the union's tolerance: outlines with a gap smaller than this are joined, as
        // the 10.5 case in the table needs.
        cfgUnitePolygons(s.count, s.starts.data(), s.x.data(), s.y.data(), n, cx.data(), cy.data(),
                         1.0F, word);
        break;
    }
    return word;
}

struct SetCase {
    const char* what;
    std::vector<float> first;
    Op op;
    std::vector<float> second;
    int count;     // polygons in the result
    double area;   // signed: holes count negative
    int firstSize; // points of the first polygon; 0 = not checked
};

TEST_F(PolySetsTest, BooleanOperationsTable) {
    // The first three rows share a 5 x 5 overlap: 25, 100 - 25 = 75 and 100 + 100 - 25 = 175.
    // Joining along a full shared side must also drop the points that end up in the middle of a
    // straight side, hence 4 points. In the concave row the slot x 2..8 above y = 3 takes 6 * 7 =
    // 42 away. In the tolerance row the gap of 0.5 is filled: 100 + 95 + 5 = 200.
    const SetCase cases[] = {
        {"overlap, intersection", Rect(0, 0, 10, 10), Op::INTERSECT, Rect(5, 5, 15, 15), 1, 25, 4},
        {"overlap, difference", Rect(0, 0, 10, 10), Op::SUBTRACT, Rect(5, 5, 15, 15), 1, 75, 6},
        {"overlap, union", Rect(0, 0, 10, 10), Op::UNITE, Rect(5, 5, 15, 15), 1, 175, 8},
        {"shared edge, union", Rect(0, 0, 10, 10), Op::UNITE, Rect(10, 0, 20, 10), 1, 200, 4},
        {"shared edge, intersection", Rect(0, 0, 10, 10), Op::INTERSECT, Rect(10, 0, 20, 10), 0, 0,
         0},
        {"shared edge, difference", Rect(0, 0, 10, 10), Op::SUBTRACT, Rect(10, 0, 20, 10), 1, 100,
         4},
        {"same polygon, intersection", Rect(0, 0, 10, 10), Op::INTERSECT, Rect(0, 0, 10, 10), 1,
         100, 4},
        {"same polygon, difference", Rect(0, 0, 10, 10), Op::SUBTRACT, Rect(0, 0, 10, 10), 0, 0, 0},
        {"inside, difference leaves a hole", Rect(0, 0, 10, 10), Op::SUBTRACT, Rect(2, 2, 4, 4), 2,
         96, 4},
        {"inside on an edge, difference", Rect(0, 0, 10, 10), Op::SUBTRACT, Rect(0, 2, 4, 4), 1, 92,
         8},
        {"disjoint, intersection", Rect(0, 0, 10, 10), Op::INTERSECT, Rect(20, 0, 30, 10), 0, 0, 0},
        {"disjoint, union", Rect(0, 0, 10, 10), Op::UNITE, Rect(20, 0, 30, 10), 2, 200, 4},
        {"clockwise second polygon",
         Rect(0, 0, 10, 10),
         Op::INTERSECT,
         {5, 5, 5, 15, 15, 15, 15, 5},
         1,
         25,
         4},
        {"concave clip splits the piece",
         Rect(0, 0, 10, 10),
         Op::INTERSECT,
         {-1, -1, 11, -1, 11, 11, 8, 11, 8, 3, 2, 3, 2, 11, -1, 11},
         1,
         100 - 42,
         0},
        {"within the union tolerance", Rect(0, 0, 10, 10), Op::UNITE, Rect(10.5F, 0, 20, 10), 1,
         200, 4},
    };
    for (const SetCase& c : cases) {
        PolySet s({c.first});
        EXPECT_EQ(Apply(s, c.op, c.second), 0) << c.what;
        // This one stops the test, since the checks below read polygons by the expected count.
        ASSERT_EQ(s.count, c.count) << c.what;
        EXPECT_NEAR(s.TotalArea(), c.area, 1e-2) << c.what;
        // For an empty result the first start is left unchecked.
        if (c.count > 0) {
            EXPECT_EQ(s.starts[0], 1) << c.what;
        }
        if (c.firstSize > 0) {
            EXPECT_EQ(s.Size(0), c.firstSize) << c.what;
        }
    }
}

TEST_F(PolySetsTest, DifferenceWithAHoleGivesTheOutlineFirst) {
    PolySet s({Rect(0, 0, 10, 10)});
    ASSERT_EQ(Apply(s, Op::SUBTRACT, Rect(2, 2, 4, 4)), 0);
    ASSERT_EQ(s.count, 2);
    EXPECT_NEAR(s.Area(0), 100.0, 1e-3); // outline, counter-clockwise
    EXPECT_NEAR(s.Area(1), -4.0, 1e-3);  // hole, clockwise
    float area = 0, cx = 0, cy = 0;
    // The library's own area has no sign: the hole that counts -4 in the set gives 4 here.
    cfgPolygonArea(s.Size(1), s.X(1), s.Y(1), area, cx, cy);
    EXPECT_NEAR(area, 4.0F, 1e-3F);
}

TEST_F(PolySetsTest, ConcaveClipLeavesTwoPieces) {
    // The U-shaped clip cuts the bar 0..10 x 4..6 into two pieces.
    PolySet s({Rect(0, 4, 10, 6)});
    // The rectangle covers the bar's full height between x = 3 and 7, so 3 x 2 = 6 remains on
    // either side. Both areas are equal, so the order of the pieces is not fixed here.
    ASSERT_EQ(Apply(s, Op::SUBTRACT, Rect(3, 0, 7, 10)), 0);
    ASSERT_EQ(s.count, 2);
    EXPECT_NEAR(s.Area(0), 6.0, 1e-3);
    EXPECT_NEAR(s.Area(1), 6.0, 1e-3);
}

TEST_F(PolySetsTest, TwoPointsSplitTheSetAlongTheirLine) {
    PolySet s({Rect(0, 0, 10, 10)});
    // The two points give the line x = 4 a direction, upward, and that decides which side counts
    // as left: x < 4, with an area of 4 * 10 = 40.
    const float lx[] = {4, 4}, ly[] = {-5, 20};
    int word = -1;
    cfgSplitPolygonByLine(s.count, s.starts.data(), s.x.data(), s.y.data(), 2, lx, ly, 1.0F, word);
    EXPECT_EQ(word, 0);
    ASSERT_EQ(s.count, 2);
    EXPECT_NEAR(s.Area(0), 40.0, 1e-3); // left of the upward line first
    EXPECT_NEAR(s.Area(1), 60.0, 1e-3);
    // A line that misses the polygon leaves it whole.
    const float mx[] = {40, 40};
    // The set still holds the two pieces from the first split, so a line at x = 40 must leave a
    // count of 2, not 1.
    cfgSplitPolygonByLine(s.count, s.starts.data(), s.x.data(), s.y.data(), 2, mx, ly, 1.0F, word);
    EXPECT_EQ(s.count, 2);
    EXPECT_NEAR(s.TotalArea(), 100.0, 1e-3);
}

TEST_F(PolySetsTest, AResultTooLargeLeavesTheSetAsItWas) {
    // A comb of 350 teeth united with a bar across them leaves a pocket between every two
    // teeth: more polygons than a set holds.
    std::vector<float> comb;
    // Even points lie at y = 0 and odd ones at y = 10, so the bar at y 4..6 closes off a triangle
    // above each low point between two teeth. That makes 349 holes against room for 200 polygons.
    for (int i = 0; i < 700; ++i) {
        comb.push_back(10.0F * static_cast<float>(i));
        comb.push_back(i % 2 == 0 ? 0.0F : 10.0F);
    }
    // Two points below the teeth, (7000, -10) and (0, -10), close the comb.
    for (float v : {7000.0F, -10.0F, 0.0F, -10.0F})
        comb.push_back(v);
    PolySet s({Rect(-5, 4, 7100, 6)});
    EXPECT_EQ(Apply(s, Op::UNITE, comb), 1);
    // Count, size and area together show that no part of the failed result was written back: the
    // bar is still 7105 x 2.
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.Size(0), 4);
    EXPECT_NEAR(s.Area(0), 7105.0 * 2.0, 1e-2);
}

TEST_F(PolySetsTest, MalformedSetIsRefused) {
    PolySet s({Rect(0, 0, 10, 10)});
    // This is the end entry of the only polygon, which now claims 99998 points where the lists
    // hold 3000.
    s.starts[1] = 99999; // runs off the point lists
    EXPECT_EQ(Apply(s, Op::INTERSECT, Rect(5, 5, 15, 15)), 1);
    EXPECT_EQ(s.count, 1);
}

// ---- Area identities over many simple polygons on a coarse grid, where shared vertices,
// collinear edges and touching corners are common: |A n B| + |A u B| = |A| + |B| and
// |A - B| = |A| - |A n B|.

double SignedArea(const std::vector<float>& xy) {
    double s = 0;
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        s += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    return s / 2;
}

// True when the segments a-b and c-d have any point in common, touching included. Opposite signs
// on both segments mean a proper crossing; a sign of 0 means an end point is on the other's line,
// and then it must also lie within that segment. Comparing with exactly 0 works because the points
// are small whole numbers.
bool Cross(const float* a, const float* b, const float* c, const float* d) {
    auto orient = [](const float* o, const float* p, const float* q) {
        double v = (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0]);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    // Tests only the bounding box, which is enough only for a point already known to be on the
    // line through p and q.
    auto within = [](const float* p, const float* q, const float* r) {
        return std::min(p[0], q[0]) <= r[0] && r[0] <= std::max(p[0], q[0]) &&
               std::min(p[1], q[1]) <= r[1] && r[1] <= std::max(p[1], q[1]);
    };
    int o1 = orient(c, d, a), o2 = orient(c, d, b), o3 = orient(a, b, c), o4 = orient(a, b, d);
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    return (o1 == 0 && within(c, d, a)) || (o2 == 0 && within(c, d, b)) ||
           (o3 == 0 && within(a, b, c)) || (o4 == 0 && within(a, b, d));
}

// A star-shaped polygon rounded to the grid, or an empty list when rounding made it not simple.
std::vector<float> RandomSimplePolygon(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(3, 9), centre(0, 9), radius(1, 8), turn(0, 3599);
    int n = count(rng);
    double cx = centre(rng), cy = centre(rng);
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        angles.push_back(turn(rng) / 3600.0 * 2 * M_PI);
    // Visiting the points by rising angle about the centre makes the outline star-shaped; in the
    // order drawn, the sides would often cross.
    std::sort(angles.begin(), angles.end());
    std::vector<float> xy;
    for (double a : angles) {
        double r = radius(rng);
        xy.push_back(static_cast<float>(std::round(cx + r * std::cos(a))));
        xy.push_back(static_cast<float>(std::round(cy + r * std::sin(a))));
    }
    std::size_t m = xy.size() / 2;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 1; j < m; ++j) {
            const float* a = &xy[2 * i];
            const float* b = &xy[2 * ((i + 1) % m)];
            const float* c = &xy[2 * j];
            const float* d = &xy[2 * ((j + 1) % m)];
            // Neighbouring sides share a vertex, which Cross would report as contact, so they are
            // exempt. The first and last sides are neighbours as well.
            bool adjacent = j == i + 1 || (i == 0 && j == m - 1);
            if ((a[0] == c[0] && a[1] == c[1]) || (!adjacent && Cross(a, b, c, d)))
                return {};
        }
    // Neighbouring sides were exempt from the crossing test, so a fold has to be found here. For
    // (0, 0), (4, 0), (2, 0) cross is 0 and dot is 4 * -2 = -8: the second side runs back over the
    // first.
    for (std::size_t i = 0; i < m; ++i) { // no edge folding back onto the one before it
        const float* p = &xy[2 * ((i + m - 1) % m)];
        const float* q = &xy[2 * i];
        const float* r = &xy[2 * ((i + 1) % m)];
        double cross = (q[0] - p[0]) * (r[1] - q[1]) - (q[1] - p[1]) * (r[0] - q[0]);
        double dot = (q[0] - p[0]) * (r[0] - q[0]) + (q[1] - p[1]) * (r[1] - q[1]);
        if (cross == 0 && dot < 0)
            return {};
    }
    if (std::fabs(SignedArea(xy)) < 1e-6)
        return {};
    return xy;
}

// Like Apply, but a union uses a tolerance of 0.001. The points lie on a grid of step 1, so
// Apply's 1.0 could close real gaps and break the area identities.
int ApplyExact(PolySet& s, Op op, const std::vector<float>& clip) {
    if (op != Op::UNITE)
        return Apply(s, op, clip);
    std::vector<float> cx, cy;
    for (std::size_t i = 0; i + 1 < clip.size(); i += 2) {
        cx.push_back(clip[i]);
        cy.push_back(clip[i + 1]);
    }
    int word = -1;
    cfgUnitePolygons(s.count, s.starts.data(), s.x.data(), s.y.data(), static_cast<int>(cx.size()),
                     cx.data(), cy.data(), 0.001F, word);
    return word;
}

TEST_F(PolySetsTest, AreaIdentitiesOnDegenerateGridPolygons) {
    // A fixed seed repeats the same sequence on each run with a given standard library, so a case
    // number in a failure message can be found again.
    std::mt19937 rng(7);
    int checked = 0;
    // Many draws are rejected, so up to 4000 are made to reach 400 usable pairs.
    for (int it = 0; it < 4000 && checked < 400; ++it) {
        std::vector<float> a = RandomSimplePolygon(rng);
        std::vector<float> b = RandomSimplePolygon(rng);
        if (a.empty() || b.empty())
            continue;
        ++checked;
        double areaA = std::fabs(SignedArea(a)), areaB = std::fabs(SignedArea(b));
        // Each operation overwrites its set, so each one needs its own copy of a.
        PolySet inter({a}), diff({a}), uni({a});
        ASSERT_EQ(ApplyExact(inter, Op::INTERSECT, b), 0);
        ASSERT_EQ(ApplyExact(diff, Op::SUBTRACT, b), 0);
        ASSERT_EQ(ApplyExact(uni, Op::UNITE, b), 0);
        double i = inter.TotalArea();
        EXPECT_GE(i, -1e-6) << "case " << it;
        EXPECT_LE(i, std::min(areaA, areaB) + 1e-3) << "case " << it;
        EXPECT_NEAR(diff.TotalArea(), areaA - i, 1e-2) << "case " << it;
        EXPECT_NEAR(uni.TotalArea(), areaA + areaB - i, 1e-2) << "case " << it;
    }
    // Guards against an empty success: if the generator rejected nearly everything, the loop would
    // check little and still pass.
    EXPECT_GT(checked, 100);
}

} // namespace
