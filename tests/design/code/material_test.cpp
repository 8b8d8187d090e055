// Concrete and bar values after the design code and the anchorage lengths of MGUCD1, against the
// design code's worked numbers and hand calculations.
#include "design/code/anchorage.h"
#include "design/code/material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Within the precision of a 32-bit float computation.
void ExpectClose(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-9) << what;
}

TEST(MaterialParameter, ConcreteValuesOnBothSidesOfEveryClamp) {
    // Expected values from the formulas in double precision; αc1 is held at 0.76 below C50 and at
    // 0.82 from C80, αc2 at 1.0 up to C40 and at 0.87 from C80; δ by grade / 5, held to 2..12.
    struct Case {
        float grade;
        double fc, ft, fck, ftk, ec;
    };
    const Case cases[] = {
        {30.0f, 14.331429, 1.4328908, 20.064, 2.0060471, 29791.460},
        {20.0f, 9.5542857, 1.1012810, 13.376, 1.5417935, 25412.961},
        {40.0f, 19.108571, 1.7104459, 26.752, 2.3946243, 32599.837},
        {32.0f, 15.286857, 1.4846664, 21.4016, 2.0785330, 30447.193},   // δ of index 6: 0.14
        {45.0f, 21.147814, 1.7952626, 29.60694, 2.5133676, 33657.442},  // αc2 0.98375
        {55.0f, 25.322275, 1.9563005, 35.451185, 2.7388207, 35324.342}, // αc1 0.77, δ 0.11
        {100.0f, 44.842286, 2.5081118, 62.7792, 3.5113565, 39261.877},  // δ 0.10, 0.82, 0.87
        {9.0f, 4.2994286, 0.66319253, 6.0192, 0.92846954, 16513.761},   // index 1 held to 2: 0.24
    };
    for (const Case& c : cases) {
        float fc = -1, ft = -1, fck = -1, ftk = -1, ec = -1;
        MATERIAL_PARAMETER_GBJ10(c.grade, fc, ft, fck, ftk, ec);
        SCOPED_TRACE(testing::Message() << "C" << c.grade);
        ExpectClose(fc, c.fc, "fc");
        ExpectClose(ft, c.ft, "ft");
        ExpectClose(fck, c.fck, "fck");
        ExpectClose(ftk, c.ftk, "ftk");
        ExpectClose(ec, c.ec, "Ec");
    }
}

TEST(MaterialParameter, GradeWithoutStrengthGivesZeros) {
    // 0 gives zeros by the formulas; a negative grade or NaN would give NaN strengths.
    for (float grade : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        float fc = -1, ft = -1, fck = -1, ftk = -1, ec = -1;
        MATERIAL_PARAMETER_GBJ10(grade, fc, ft, fck, ftk, ec);
        EXPECT_EQ(fc, 0.0f) << grade;
        EXPECT_EQ(ft, 0.0f) << grade;
        EXPECT_EQ(fck, 0.0f) << grade;
        EXPECT_EQ(ftk, 0.0f) << grade;
        EXPECT_EQ(ec, 0.0f) << grade;
    }
}

TEST(BarParameter, ValuesByClass) {
    struct Case {
        int barClass;
        float fy, fyk, es;
    };
    const Case cases[] = {
        {-1, 210, 235, 2.1e5f}, {0, 210, 235, 2.1e5f},  {1, 210, 235, 2.1e5f},
        {2, 300, 335, 2.0e5f},  {3, 360, 400, 2.0e5f},  {9, 360, 400, 2.0e5f},
        {10, 210, 235, 2.0e5f}, {11, 340, 550, 1.9e5f}, {12, 210, 235, 2.0e5f},
        {99, 210, 235, 2.0e5f},
    };
    for (const Case& c : cases) {
        float fy = -1, fyk = -1, es = -1;
        BAR_PARAMETER_GBJ10(c.barClass, fy, fyk, es);
        EXPECT_EQ(fy, c.fy) << "class " << c.barClass;
        EXPECT_EQ(fyk, c.fyk) << "class " << c.barClass;
        EXPECT_EQ(es, c.es) << "class " << c.barClass;
    }
}

TEST(Anchorage, LengthsOfTheDesignCode) {
    struct Case {
        int grade, d, seismic, barClass, cover;
        int la, laE;
    };
    const Case cases[] = {
        {30, 20, 2, 2, 50, 586, 670},  // 586 × 1.15 = 673.9 → 673 → 670
        {30, 28, 2, 2, 50, 902, 1030}, // 820 × 1.1 for d above 25
        {30, 10, 2, 2, 50, 250, 280},  // 293 × 0.8 = 234, raised to the floor; 287.5 → 280
        {20, 25, 1, 2, 100, 762, 870}, // d 25 not above 25; cover above 75: × 0.8
        {30, 12, 4, 1, 50, 281, 280},  // plain bar: α 0.16, fy 210, no factor 0.8
        {30, 20, 3, 3, 50, 703, 730},  // fy 360; seismic 3: × 1.05
        {30, 20, 5, 2, 50, 586, 580},  // no seismic increase
        {30, 20, 2, 2, 60, 586, 670},  // cover 60 is not more than 3d
        {30, 20, 2, 2, 61, 468, 530},  // 586 × 0.8 = 468.8; 468 × 1.15 = 538.2
        {30, 26, 2, 1, 100, 609, 700}, // plain bars take neither the 1.1 nor the 0.8
        {30, 28, 2, 2, 85, 721, 820},  // both factors: 902 × 0.8 = 721.6; 721 × 1.15 = 829.15
        // Classes above 3 are ribbed bars: α 0.14 (fy 360 for class 4, 210 for class 10).
        {30, 20, 3, 4, 50, 703, 730},
        {30, 20, 3, 10, 50, 410, 430},
        // A grade without strength (ft 0) answers the floor and the seismic rule on it.
        {0, 20, 2, 2, 50, 250, 280},
        {-20, 20, 3, 2, 50, 250, 260},
        {0, 20, 4, 2, 50, 250, 250},
    };
    for (const Case& c : cases) {
        int la = -1, laE = -1, laE2 = -1;
        MGUCD1(c.grade, c.d, c.seismic, c.barClass, c.cover, la, laE, laE2);
        SCOPED_TRACE(testing::Message()
                     << "grade " << c.grade << " d " << c.d << " seismic " << c.seismic << " class "
                     << c.barClass << " cover " << c.cover);
        EXPECT_EQ(la, c.la);
        EXPECT_EQ(laE, c.laE);
        EXPECT_EQ(laE2, c.laE);
    }
}

} // namespace
