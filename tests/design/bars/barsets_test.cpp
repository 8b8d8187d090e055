// Bar sets: the bar table, bar groups, choosing a set for a required area and set arithmetic,
// against hand-worked sets.
#include "design/bars/barsets.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>

namespace {

using Four = std::array<int, 4>;

TEST(BarTable, DiametersAndAreas) {
    const int diameters[] = {32, 28, 25, 22, 20, 18, 16, 14, 12, 10, 8, 6};
    const float areas[] = {8.043f, 6.153f, 4.909f, 3.801f, 3.142f, 2.545f,
                           2.011f, 1.539f, 1.131f, 0.785f, 0.503f, 0.283f};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(DIA(i), diameters[i - 1]) << i;
        EXPECT_EQ(AREA(i), areas[i - 1]) << i;
    }
    EXPECT_EQ(AREA(2), 6.153f); // not the 6.158 of the exact circle
    for (int i : {0, 13, -1, 14, INT_MAX}) {
        EXPECT_EQ(DIA(i), 0) << i;
        EXPECT_EQ(AREA(i), 0.0f) << i;
    }
}

TEST(BarGroups, CountsAndDiameters) {
    struct Case {
        int N, W, I, M;
        Four C, D;
        int R;
    };
    const Case cases[] = {
        // Second layer: four groups; group 2 holds one bar when the first layer holds three.
        {7, 3, 1, 2, {2, 1, 0, 4}, {32, 32, 0, 28}, 4},
        {8, 6, 3, 2, {2, 2, 2, 2}, {25, 25, 22, 22}, 4},
        {9, 5, 1, 4, {2, 2, 1, 4}, {32, 32, 32, 32}, 4},
        // One layer of five or more: three groups.
        {5, 5, 7, 3, {2, 2, 1, 0}, {16, 16, 16, 0}, 3},
        {6, 6, 5, 1, {2, 2, 2, 0}, {20, 18, 18, 0}, 3},
        // Three or four bars: two groups; fewer: the corner bars alone.
        {3, 3, 7, 1, {2, 1, 0, 0}, {16, 14, 0, 0}, 2},
        {4, 4, 3, 1, {2, 2, 0, 0}, {25, 22, 0, 0}, 2},
        {2, 2, 3, 1, {2, 0, 0, 0}, {25, 0, 0, 0}, 1},
        {1, 3, 3, 1, {2, 0, 0, 0}, {25, 0, 0, 0}, 1},
        // No bars, or a diameter not in the table: no groups at all, not two phantom corner bars.
        {0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {0, 3, 3, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {-2, 3, 3, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {3, 3, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {4, 4, 13, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {4, 4, -1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        // M beyond R: the larger diameter also past R, except group 3, which holds no bar.
        {3, 3, 3, 4, {2, 1, 0, 0}, {25, 25, 0, 25}, 2},
        // The smallest bar has no smaller one in the table: DIA(13) is 0.
        {4, 4, 12, 1, {2, 2, 0, 0}, {6, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        Four C{-9, -9, -9, -9};
        Four D{-9, -9, -9, -9};
        int R = -9;
        RR(C.data(), D.data(), R, c.N, c.W, c.I, c.M);
        SCOPED_TRACE(testing::Message()
                     << "N " << c.N << " W " << c.W << " I " << c.I << " M " << c.M);
        EXPECT_EQ(C, c.C);
        EXPECT_EQ(D, c.D);
        EXPECT_EQ(R, c.R);
    }
}

TEST(BarGroups, CountsAndAreaOfASet) {
    struct Case {
        int I, N, M, W;
        int na, d1, nb, d2;
        float area;
    };
    const Case cases[] = {
        {3, 8, 2, 6, 4, 25, 4, 22, 34.84f},
        {7, 3, 1, 3, 2, 16, 1, 14, 5.561f},
        {1, 7, 2, 3, 3, 32, 4, 28, 48.741f},
        // Every group larger: no smaller bars and no smaller diameter.
        {3, 8, 4, 6, 8, 25, 0, 0, 39.272f},
        {7, 5, 3, 5, 5, 16, 0, 0, 10.055f},
        // Sets of no bars: nothing of either diameter and no area.
        {0, 0, 0, 0, 0, 0, 0, 0, 0.0f},
        {3, 0, 1, 3, 0, 0, 0, 0, 0.0f},
        {0, 3, 1, 3, 0, 0, 0, 0, 0.0f},
        {13, 4, 1, 4, 0, 0, 0, 0, 0.0f},
        // One or two bars are still the corner pair.
        {3, 1, 1, 3, 2, 25, 0, 0, 9.818f},
        {3, 2, 1, 2, 2, 25, 0, 0, 9.818f},
    };
    for (const Case& c : cases) {
        int na = -1, d1 = -1, nb = -1, d2 = -1;
        float area = -1;
        LIAGAG(c.I, c.N, c.M, c.W, na, d1, nb, d2, area);
        SCOPED_TRACE(testing::Message() << "I " << c.I << " N " << c.N << " M " << c.M);
        EXPECT_EQ(na, c.na);
        EXPECT_EQ(d1, c.d1);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(d2, c.d2);
        EXPECT_NEAR(area, c.area, 1e-4);
    }
}

TEST(BarGroups, SetOfCountsAndDiameters) {
    struct Case {
        int na, d1, nb, d2, W;
        int N, I, M;
    };
    const Case cases[] = {
        {4, 25, 4, 22, 6, 8, 3, 2}, {2, 16, 1, 14, 3, 3, 7, 1},
        {8, 25, 0, 0, 6, 8, 3, 4},  // 8 larger bars: more than the first layer holds
        {3, 20, 2, 20, 5, 5, 5, 3}, // equal diameters: all five count as larger
        {1, 10, 2, 8, 5, 3, 10, 4}, // one larger bar: below the corner pair
        {2, 6, 2, 30, 4, 4, 12, 1}, // 30 is not in the table: index 12
    };
    for (const Case& c : cases) {
        int N = -1, I = -1, M = -1;
        INVERAG(c.na, c.d1, c.nb, c.d2, N, I, M, c.W);
        SCOPED_TRACE(testing::Message() << c.na << " x " << c.d1 << " + " << c.nb << " x " << c.d2);
        EXPECT_EQ(N, c.N);
        EXPECT_EQ(I, c.I);
        EXPECT_EQ(M, c.M);
    }
}

TEST(BarGroups, DiameterIndex) {
    const std::pair<int, int> cases[] = {{6, 12}, {32, 1}, {30, 12}, {28, 2},
                                         {8, 11}, {0, 12}, {-20, 12}};
    for (const auto& [d, index] : cases) {
        int v = d;
        CDD(v);
        EXPECT_EQ(v, index) << d;
    }
}

TEST(BarGroups, GroupsOfTheLargerBars) {
    struct Case {
        int t, W, M;
    };
    const Case cases[] = {{2, 6, 1}, {2, 1, 1}, {4, 6, 2}, {4, 3, 2}, {1, 6, 4},
                          {7, 6, 4}, {3, 6, 3}, {6, 6, 3}, {0, 6, 4}};
    for (const Case& c : cases) {
        int M = -1;
        NGG(c.t, c.W, M);
        EXPECT_EQ(M, c.M) << "t " << c.t << " W " << c.W;
    }
}

TEST(BarSelection, LayerCapacityOfAWidth) {
    struct Case {
        float B;
        int wmax, n0;
    };
    const Case cases[] = {
        {200, 2, 2},    {250, 3, 3}, // 2.5 rounds to 3
        {300, 3, 3},    {500, 6, 5}, {1000, 14, 10},
        {100, 2, 2},    {0, 2, 2},   {-300, 2, 2}, // at least two bars, whatever the width
        {307, 3, 3},    {308, 4, 3},               // four bars need 65 × 4 - 33 = 227 < B - 80
        {249.5f, 3, 3},                            // the width is rounded first: 250
    };
    for (const Case& c : cases) {
        int wmax = -1, n0 = -1;
        NOGB(c.B, wmax, 40, n0);
        EXPECT_EQ(wmax, c.wmax) << c.B;
        EXPECT_EQ(n0, c.n0) << c.B;
    }
}

struct Chosen {
    int W, N, I, M;
    float area;
};

Chosen Choose(float a1, float a2, float b) {
    Chosen s{};
    XUANGJ(s.W, s.N, a1, a2, s.I, s.M, b);
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    LIAGAG(s.I, s.N, s.M, s.W, na, d1, nb, d2, s.area);
    return s;
}

TEST(BarSelection, SetsForRequiredAreas) {
    struct Case {
        float a1, a2, b;
        int W, N, I, M;
        float area;
    };
    const Case cases[] = {
        {10, 10, 500, 5, 5, 7, 3, 10.055f}, // five 16 mm
        // The first layer fills at 6, the second starts with 2 and the area becomes 33: four
        // 25 mm and four 22 mm bars.
        {30, 33, 500, 6, 8, 3, 2, 34.84f},
        // 25 and 28 mm are passed over: nine 32 mm bars.
        {60, 66, 400, 5, 9, 1, 4, 72.387f},
        {3, 3, 250, 3, 3, 7, 1, 5.561f}, // two 16 mm and one 14 mm
        // A first layer of three: groups 1 and 2 hold three bars, so three 32 mm and four 28 mm
        // give 48.74 for 50; seven 32 mm bars do.
        {45, 50, 300, 3, 7, 1, 4, 56.301f},
        // The same below 300 mm, where 25 mm stays the largest: 3 × 25 + 4 × 22 gives 29.93.
        {30, 30, 250, 3, 7, 3, 4, 34.363f},
        {0, 0, 300, 3, 3, 7, 1, 5.561f},
    };
    for (const Case& c : cases) {
        const Chosen s = Choose(c.a1, c.a2, c.b);
        SCOPED_TRACE(testing::Message() << "A1 " << c.a1 << " A2 " << c.a2 << " B " << c.b);
        EXPECT_EQ(s.W, c.W);
        EXPECT_EQ(s.N, c.N);
        EXPECT_EQ(s.I, c.I);
        EXPECT_EQ(s.M, c.M);
        EXPECT_NEAR(s.area, c.area, 1e-3);
    }
}

TEST(BarSelection, ChosenSetProvidesTheArea) {
    // Over widths and areas: the set never provides less than the area it was chosen for (the
    // two-layer area once a second layer is needed; equal here).
    for (float b : {200.0f, 250.0f, 300.0f, 350.0f, 400.0f, 500.0f, 800.0f}) {
        for (float a = 0.5f; a < 200.0f; a += 0.37f) {
            const Chosen s = Choose(a, a, b);
            ASSERT_GE(s.area, a) << "A " << a << " B " << b << ": N " << s.N << " W " << s.W
                                 << " I " << s.I << " M " << s.M;
        }
    }
}

TEST(BarSelection, AreaNoCountMeetsStillEnds) {
    // An infinite or NaN area must not count bars up for ever.
    for (float a :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        const Chosen s = Choose(a, a, 300.0f);
        EXPECT_GE(s.N, 10000);
        EXPECT_EQ(s.W, 3);
        EXPECT_GE(s.I, 1);
        EXPECT_LE(s.I, 7);
    }
}

TEST(BarSelection, BarsStillNeededForASmallerArea) {
    // Set (8, 6, 25/22 mm, M 2): group areas 9.8125, 9.8125, 7.5988, 7.5988 cm².
    struct Case {
        float a;
        int n;
    };
    const Case cases[] = {{0, 4},      {19.6f, 4}, {19.65f, 6}, {27.2f, 6},
                          {27.25f, 8}, {34.8f, 8}, {34.9f, 8},  {-5, 4}};
    for (const Case& c : cases) {
        int n = -1;
        NOG(6, 8, n, c.a, 3, 2);
        EXPECT_EQ(n, c.n) << c.a;
    }
    int n = -1;
    NOG(3, 3, n, 0.0f, 7, 1); // three bars: groups 1 and 2 are the whole set
    EXPECT_EQ(n, 3);
}

TEST(Lengths, RoundedUpToTens) {
    const std::pair<int, int> cases[] = {{1230, 1230},         {1231, 1240}, {0, 0},
                                         {1239, 1240},         {9, 10},      {-15, -15},
                                         {INT_MAX, 2147483640}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(IJW(n), expected) << n;
}

} // namespace
