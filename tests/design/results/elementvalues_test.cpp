// The design's material values, the parallel-segment test and the element result values of both
// sources, on small records set up in place.
#include "design/beams/parallel.h"
#include "design/code/designvalues.h"
#include "design/results/elementvalues.h"
#include "design/results/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using design::At;

// Strengths come out in kN/m², so fc 14331 is 14.3 N/mm². The design values are the characteristic
// ones over 1.4: 20064 / 1.4 = 14331 and 2006 / 1.4 = 1433. At this grade the second pair, fck2
// and fc2, must equal the first exactly.
TEST(DesignValues, ConcreteC30AndTheBarGrades) {
    float ec = 0, fck = 0, fc = 0, fck2 = 0, fc2 = 0, ftk = 0, ft = 0;
    EFC(30, ec, fck, fc, fck2, fc2, ftk, ft);
    EXPECT_NEAR(fck, 20064.0F, 0.5F);
    EXPECT_NEAR(fc, 14331.0F, 0.5F);
    EXPECT_NEAR(ftk, 2006.0F, 0.5F);
    EXPECT_NEAR(ft, 1433.0F, 0.5F);
    EXPECT_NEAR(ec, 2.979e7F, 0.0005e7F);
    EXPECT_EQ(fck2, fck);
    EXPECT_EQ(fc2, fc);

    struct Case {
        int grade;
        float fy, fyk, es;
    };
    // Grade 0 must give the same values as grade 3, so a record with no bar grade set is designed
    // with fy 360000. The values are compared exactly.
    for (const Case& c : {Case{1, 210000, 235000, 2.1e8F}, Case{2, 300000, 335000, 2.0e8F},
                          Case{3, 360000, 400000, 2.0e8F}, Case{0, 360000, 400000, 2.0e8F}}) {
        float fy = 0, fyk = 0, es = 0;
        EFG(c.grade, fy, fyk, es);
        EXPECT_EQ(fy, c.fy) << c.grade;
        EXPECT_EQ(fyk, c.fyk) << c.grade;
        EXPECT_EQ(es, c.es) << c.grade;
    }
}

TEST(DesignValues, AGradeOfZeroOrLessGivesNoInfiniteValue) {
    for (int grade : {0, -5}) {
        // The outputs start at 1 so that the check of ftk against 0 shows EFC wrote it; the other
        // checked values need only be finite.
        float ec = 1, fck = 1, fc = 1, fck2 = 1, fc2 = 1, ftk = 1, ft = 1;
        EFC(grade, ec, fck, fc, fck2, fc2, ftk, ft);
        EXPECT_TRUE(std::isfinite(ec) && std::isfinite(ftk) && std::isfinite(ft)) << grade;
        EXPECT_EQ(ftk, 0.0F) << grade;
    }
}

// Segments are given as x1, y1, x2, y2 in mm. The distance d is signed: positive with b to the
// left of a's direction, negative to its right. out is the line halfway between the two.
struct ParallelCase {
    const char* what;
    float a[4];
    float b[4];
    int flag;
    float d;
    float out[4];
};

TEST(Zifparal, OverlapDistanceAndFlag) {
    // In the first case b covers 200 to 800 of a, 300 above it, so the result runs over that
    // stretch at y = 150. An overlap of 0.5 mm counts as none and gives flag 0. Segments parallel
    // but apart give flag 2, and the result then keeps a's own extent, 0 to 100.
    const ParallelCase cases[] = {
        {"above, inside", {0, 0, 1000, 0}, {200, 300, 800, 300}, 1, 300, {200, 150, 800, 150}},
        {"touching by half a millimetre", {0, 0, 1000, 0}, {999.5F, 0, 1500, 0}, 0, 0, {}},
        {"apart along the line", {0, 0, 100, 0}, {200, 300, 800, 300}, 2, 300, {0, 150, 100, 150}},
        {"reversed", {0, 0, 1000, 0}, {800, -300, 200, -300}, 1, -300, {200, -150, 800, -150}},
    };
    for (const ParallelCase& c : cases) {
        SCOPED_TRACE(c.what);
        float o[4] = {-1, -1, -1, -1};
        float d = 0;
        int flag = -1;
        ZIFPARAL(-2, c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], 1.0F, o[0],
                 o[1], o[2], o[3], d, flag);
        EXPECT_EQ(flag, c.flag);
        // With flag 0 there is no result to compare; the next test covers what happens to the
        // outputs then.
        if (c.flag == 0)
            continue;
        EXPECT_NEAR(d, c.d, 1e-3);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(o[k], c.out[k], 1e-3) << k;
    }
}

TEST(Zifparal, NotParallelOrTooShortLeavesTheOutputs) {
    // The first case's B is 1000 mm long and turned by ten degrees, from (0, 100) to about (985,
    // 274), so only its direction rules it out.
    const float c10 = std::cos(10.0F * 3.14159265F / 180.0F) * 1000.0F;
    const float s10 = std::sin(10.0F * 3.14159265F / 180.0F) * 1000.0F;
    struct Case {
        const char* what;
        float b[4];
    };
    for (const Case& c : {Case{"ten degrees", {0, 100, c10, 100 + s10}},
                          Case{"one millimetre long", {0, 100, 1, 100}}}) {
        // The value 7 marks outputs the call must leave alone, while flag starts at -1 so that its
        // 0 has to be written.
        float o[4] = {7, 7, 7, 7};
        float d = 7;
        int flag = -1;
        ZIFPARAL(-2, 0, 0, 1000, 0, c.b[0], c.b[1], c.b[2], c.b[3], 1.0F, o[0], o[1], o[2], o[3], d,
                 flag);
        EXPECT_EQ(flag, 0) << c.what;
        EXPECT_EQ(d, 7) << c.what;
        EXPECT_EQ(o[0], 7) << c.what;
    }
}

TEST(Zifparal, OtherModesProjectOrJoin) {
    float o[4] = {};
    float d = 0;
    int flag = 0;
    // Mode -1: B's ends on A's line, listed from B's second end when B runs the other way.
    ZIFPARAL(-1, 0, 0, 1000, 0, 800, 300, 200, 300, 1.0F, o[0], o[1], o[2], o[3], d, flag);
    // The points lie on A itself, at y = 0, not halfway to B as in mode -2.
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(o[0], 200, 1e-3);
    EXPECT_NEAR(o[1], 0, 1e-3);
    EXPECT_NEAR(o[2], 800, 1e-3);
    // Mode 0: the union of both along A, halfway between them.
    ZIFPARAL(0, 0, 0, 1000, 0, -200, 100, 1500, 100, 1.0F, o[0], o[1], o[2], o[3], d, flag);
    // A covers 0 to 1000 and B -200 to 1500, so the union is B's extent, and y is (0 + 100) / 2 =
    // 50.
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(o[0], -200, 1e-3);
    EXPECT_NEAR(o[1], 50, 1e-3);
    EXPECT_NEAR(o[2], 1500, 1e-3);
    EXPECT_NEAR(o[3], 50, 1e-3);
}

// ---- Element values ----

class ElementValuesTest : public ::testing::Test {
protected:
    // The records are globals shared by the whole test program, so they are zeroed before and
    // after each test. The zeros also matter as input: column type 0 in LZ means no column at the
    // node.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
    }
    // Element 1 from node 1 to node 2 of length l metres and direction alpha (tenths of a degree);
    // its A_5 block with `columns` columns, point values p[0..8] in column `columns` - 2.
    static void Element(float l, int alpha, const float (&p)[9], int columns = 3) {
        At(CFBSPAN.IBEM1, 1, 1) = alpha;
        At(CFBSPAN.IBEM1, 1, 2) = 1;
        At(CFBSPAN.IBEM1, 1, 3) = 2;
        At(CFBSPAN.GL, 1) = l;
        // A_5 is stored column by column with 11 rows each. With 3 columns the points fill offsets
        // 2 to 10, in column 1; with 4 they fill 13 to 21, in column 2. Rows 1 and 2 hold the end
        // values and are not set here.
        for (int r = 3; r <= 11; ++r)
            CFBDESIGN.A_5[(r - 1) + 11 * (columns - 3)] = p[r - 3];
    }
    // The size belongs to the type, so nodes of one type share it. The rotation is in whole
    // degrees, unlike the element's direction in tenths.
    static void Column(int node, int type, int b, int h, int rotation) {
        At(CFBDESIGN.LZ, node, 1) = type;
        At(CFBDESIGN.LZ, node, 4) = rotation;
        At(CFBDESIGN.NZ, type, 7) = b;
        At(CFBDESIGN.NZ, type, 8) = h;
    }
};

TEST_F(ElementValuesTest, WithoutColumnsTheFaceIsTheEndPointHeldToSixTenths) {
    // Ends without a column: v = A(3), held to 0.6 A(3) when A(3) is negative.
    const float p[9] = {-100, -150, -200, -250, -300, -250, -200, 50, 80};
    Element(8.0F, 0, p);
    design::ElementValuesFromBlock(1, 3);
    // The first point is -100, so the face value is 0.6 x -100 = -60; the last is 80, positive,
    // and passes unchanged. The mid-span value -300 is both the middle point and the lowest.
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 1), -60.0F);
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 3), 80.0F);
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 2), -300.0F);
}

TEST_F(ElementValuesTest, TheColumnWidthAcrossTheElementTakesItsRotationIntoAccount) {
    // An 8 m element, points every metre; a column 400 x 1200 at node i.
    const float p[9] = {400, 300, -200, -300, -350, -300, -200, 100, 400};
    struct Case {
        const char* what;
        int rotation;
        float face; // MEND(1)
    };
    // Half width 200 (NZ 7) falls between points 0 and 1: 400 + 0.2 (300 - 400) = 380.
    // Half width 600 (NZ 8): 400 + 0.6 (300 - 400) = 340.
    for (const Case& c : {Case{"along", 0, 380.0F}, Case{"exactly 45 degrees", 45, 380.0F},
                          Case{"turned 90 degrees", 90, 340.0F}}) {
        // The 45 degree case fixes the side the boundary falls on: the column still counts as
        // unturned there, with its 400 mm width along the element.
        Column(1, 1, 400, 1200, c.rotation);
        Element(8.0F, 0, p);
        design::ElementValuesFromBlock(1, 3);
        EXPECT_NEAR(At(CFBSPAN.MEND, 1, 1), c.face, 1e-3) << c.what;
    }
}

TEST_F(ElementValuesTest, EndValuesTakeTheLargestMagnitudeAndKeepTheFirstOnATie) {
    const float p[9] = {};
    Element(6.0F, 0, p, 4);
    // Row 1 ties at 100 and -100, row 2 at 7 and -7. The earlier entry wins with its own sign,
    // giving 100 and 7.
    const float rows[2][4] = {{100, -100, 90, 100}, {-5, 7, -7, 6}};
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 4; ++k)
            CFBDESIGN.A_5[r + 11 * k] = rows[r][k];
    }
    design::ElementValuesFromBlock(1, 4);
    EXPECT_EQ(At(CFBDESIGN.VEND, 1, 1), 100.0F);
    EXPECT_EQ(At(CFBDESIGN.VEND, 1, 2), 7.0F);
}

TEST_F(ElementValuesTest, BeamTableSegmentsAlongTheElementCount) {
    At(CFBSPAN.JXY, 1, 1) = 0;
    At(CFBSPAN.JXY, 2, 1) = 6000;
    At(CFBSPAN.IBEM1, 1, 2) = 1;
    At(CFBSPAN.IBEM1, 1, 3) = 2;
    // A leftover moment, to show that reading from the table clears it.
    At(CFBSPAN.MEND, 1, 1) = 9;
    design::BeamTable table;
    // Every segment is horizontal and has the same last four values: 30 and -40 become the end
    // shears, 1 and 2 the stirrup areas AG 1 and AG 2.
    auto segment = [](float y, float x1, float x2, float f5, float f6, float f7, float f8) {
        return design::BeamTableRecord{x1, y, x2, y, f5, f6, f7, f8, 30, 1, -40, 2};
    };
    // The first and last segments lie 100 and 200 mm from the element and overlap it, the last one
    // running backwards. The first has the larger areas, and those are expected. The 99s would
    // show up in the results if either of the other two were counted.
    table.records = {segment(100, 0, 6000, 10, 4, 8, 6),
                     segment(500, 0, 6000, 99, 99, 99, 99),  // 500 mm away
                     segment(0, 7000, 9000, 99, 99, 99, 99), // no overlap
                     segment(-200, 6000, 0, 3, 1, 2, 1)};
    table.count = 4;
    design::ElementValuesFromTable(1, table);
    for (int c : {3, 4, 5, 6, 8, 9, 10, 11})
        EXPECT_EQ(At(CFBDESIGN.AG, 1, c), 10.0F) << c;
    // Mid-span areas are stored negated: F6 = 4 becomes -4 here, and F8 = 6 becomes -6 in column
    // 18.
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 7), -4.0F);
    for (int c : {14, 15, 16, 17, 19, 20, 21, 22})
        EXPECT_EQ(At(CFBDESIGN.AG, 1, c), 10.0F) << c; // F7 raised to F5
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 18), -6.0F);
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 1), 1.0F);
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 2), 2.0F);
    EXPECT_EQ(At(CFBDESIGN.VEND, 1, 1), 30.0F);
    EXPECT_EQ(At(CFBDESIGN.VEND, 1, 2), -40.0F);
    EXPECT_EQ(At(CFBSPAN.MEND, 1, 1), 0.0F);
}

TEST_F(ElementValuesTest, StirrupFactorAndEndPointsRaisedToMidSpan) {
    // Index 0 is a filler, so that the index is the AG column. Columns 3 to 11 and 14 to 22 are
    // two sets of points, with their mid-span values 9 and 6 in columns 7 and 18.
    const float before[23] = {0, 100, 80, 5, 0, 0, 0, 9, 0, 0, 0, -2,
                              0, 0,   12, 0, 0, 0, 6, 0, 0, 0, 7};
    for (int c = 1; c <= 22; ++c)
        At(CFBDESIGN.AG, 1, c) = before[c];
    design::ScaleAndRaiseEnds(1, 1.2F);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 1), 120.0F);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 2), 96.0F);
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 3), 9.0F);   // 5 below mid 9: raised
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 11), -2.0F); // not above 0: kept
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 14), 12.0F); // above mid 6: kept
    EXPECT_EQ(At(CFBDESIGN.AG, 1, 22), 7.0F);
}

TEST_F(ElementValuesTest, BeamGroupsAreRunsOfEqualAxisCodes) {
    const int codes[] = {3, 3, 5, -1, -1, -1};
    for (int e = 1; e <= 6; ++e)
        At(CFBSPAN.IBEM1, e, 5) = codes[e - 1];
    design::RebuildBeamGroups(6);
    ASSERT_EQ(CFBSPAN.IZH_, 3);
    // Each row is first element, last element, number of elements, name length and group number.
    // Elements 4 to 6 share code -1 and give {4, 6, 3, 0, 3}: a negative code forms a group like
    // any other, and rebuilt groups have no name.
    const int want[3][5] = {{1, 2, 2, 0, 1}, {3, 3, 1, 0, 2}, {4, 6, 3, 0, 3}};
    for (int g = 1; g <= 3; ++g) {
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(At(CFBSPAN.IGROP, g, k), want[g - 1][k - 1]) << g << "," << k;
    }
}

} // namespace
