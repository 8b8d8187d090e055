// Directions of segments and intersections of offset lines in tenths of a degree.
#include "drawkit/directions.h"

#include <gtest/gtest.h>

namespace {

struct AnglCase {
    int x1, y1, x2, y2;
    int line, pointed;
};

TEST(Angl, LineAndPointedDirections) {
    const AnglCase cases[] = {
        {0, 0, 0, 1000, 900, 900},
        {0, 1000, 0, 0, 900, 2700},
        {0, 0, -1000, 1000, -450, 1350},
        {0, 0, -1000, -1000, 450, 2250},
        {0, 0, 1000, -1000, -450, 3150},
        {0, 0, -1000, 0, 0, 1800},
        {0, 0, 1000, 0, 0, 0},
        {0, 0, 1000, 1000, 450, 450},
        {0, 0, 1, -100000, -899, 2701}, // rounds to -900: a vertical line is always 900
        {100, 200, 1100, 200 + 577, 300, 300},
    };
    for (const AnglCase& c : cases) {
        int line = 7, pointed = 7;
        ANGL(c.x1, c.y1, c.x2, c.y2, line, pointed);
        EXPECT_EQ(line, c.line) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(pointed, c.pointed) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(Angl, EqualPointsLeaveTheOutputs) {
    int line = 0, pointed = 0;
    ANGL(500, 500, 500, 500, line, pointed);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(pointed, 0);
    line = 123;
    pointed = 456;
    ANGL(500, 500, 500, 500, line, pointed);
    EXPECT_EQ(line, 123);
    EXPECT_EQ(pointed, 456);
}

struct QjdCase {
    const char* what;
    int x1, y1, dir1, off1, x2, y2, dir2, off2;
    int x, y;
};

TEST(Qjd, Intersections) {
    const QjdCase cases[] = {
        {"horizontal and vertical", 0, 0, 0, 0, 500, 0, 900, 0, 500, 0},
        {"horizontal moved up 100", 0, 0, 0, 100, 500, 0, 900, 0, 500, 100},
        {"vertical moved left of its direction", 0, 0, 0, 0, 500, 0, 900, 100, 400, 0},
        {"vertical first", 500, 0, 900, 0, 0, 300, 0, 0, 500, 300},
        {"two oblique lines", 0, 0, 450, 0, 1000, 0, 1350, 0, 500, 500},
        // -900 is a steep ordinary line: its offset goes left of -90 degrees, to +x.
        {"steep line given as -900", 500, 0, -900, 100, 0, 0, 0, 0, 600, 0},
        {"both vertical: line 2's moved point", 0, 0, 900, 0, 300, 50, 900, 100, 200, 50},
        // No intersection to divide out: the answer is line 2's moved point, as for verticals.
        {"parallel horizontals", 0, 0, 0, 0, 300, 50, 0, 100, 300, 150},
        {"parallel obliques", 0, 0, 450, 0, 1000, 0, 450, 0, 1000, 0},
    };
    for (const QjdCase& c : cases) {
        int x = -1, y = -1;
        QJD(c.x1, c.y1, c.dir1, c.off1, c.x2, c.y2, c.dir2, c.off2, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

} // namespace
