// Fortran-style numbers: NINT/INT/ANINT, Iw and Fw.d output against gfortran, degree trigonometry.
#include "rt/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself, so the tests check it through a converted result, a text or
// isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundingTest, HalvesAwayFromZeroAndTruncationTowardZero) {
    // Nint and Int stop at the ends of the 32-bit range, while Anint stays a real and can pass
    // them: 2147483647.6 gives 2147483647 from Nint but 2147483648.0 from Anint.
    const struct {
        double v;
        std::int32_t nint, trunc;
        double anint;
    } cases[] = {
        {-2.5, -3, -2, -3.0},
        {2.5, 3, 2, 3.0},
        {-0.5, -1, 0, -1.0},
        {1.5, 2, 1, 2.0},
        {-1.4, -1, -1, -1.0},
        {0.49999997F, 0, 0, 0.0}, // the float just below a half is not rounded up
        {2147483647.6, 2147483647, 2147483647, 2147483648.0},
        {-3e9, INT32_MIN, INT32_MIN, -3e9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Nint(c.v), c.nint) << c.v;
        EXPECT_EQ(rt::Int(c.v), c.trunc) << c.v;
        EXPECT_EQ(rt::Anint(c.v), c.anint) << c.v;
    }
    EXPECT_EQ(rt::Anint(-2.5F), -3.0F);
    // NaN has no nearest integer; both conversions answer 0.
    EXPECT_EQ(rt::Nint(kNaN), 0);
    EXPECT_EQ(rt::Int(kNaN), 0);
}

TEST(EditDescriptorTest, IwRightJustifiesOrFillsAsterisks) {
    // The sign takes a place in the field: -12 fits in 3, while -100 needs 4 and turns the whole
    // field into asterisks. Width 0 asks for just as many characters as the number needs.
    const struct {
        std::int64_t v;
        int w;
        const char* text;
    } cases[] = {
        {-12, 3, "-12"},     {-1, 1, "*"},     {-1, 2, "-1"},
        {0, 5, "    0"},     {1000, 3, "***"}, {-100, 3, "***"},
        {-1234, 0, "-1234"}, {0, 0, "0"},      {INT32_MIN, 0, "-2147483648"},
        {42, 6, "    42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::FormatI(c.v, c.w), c.text) << c.v << " I" << c.w;
    }
}

// Expected texts produced by gfortran on the same values (reals of kind 4 marked F).
TEST(EditDescriptorTest, FwdMatchesGfortran) {
    // Rounding follows the exact binary value. 0.125 and 0.375 are true ties and go to the even
    // digit, 0.12 and 0.38; 2.675F is stored slightly below its decimal form and gives 2.67, while
    // 0.045F is stored slightly above and gives 0.05.
    const struct {
        double v;
        int w, d;
        const char* text;
    } cases[] = {
        {0.125, 8, 2, "    0.12"},
        {0.375, 8, 2, "    0.38"},
        {2.675F, 5, 2, " 2.67"},
        {2.675F, 3, 2, "***"},
        {-0.001F, 5, 2, "-0.00"},
        {-0.0, 5, 2, "-0.00"},
        {0.0, 5, 2, " 0.00"},
        {0.5, 3, 2, ".50"},
        {-0.5, 3, 2, "***"},
        {-0.5, 4, 2, "-.50"},
        {999.5, 5, 2, "*****"},
        {999.5, 6, 0, " 1000."},
        {0.5, 4, 0, "  0."},
        {2.5, 4, 0, "  2."},
        {0.4, 1, 0, "*"},
        {0.4, 2, 0, "0."},
        {-0.04, 3, 1, "-.0"},
        {1e10F, 8, 2, "********"},
        {1e10F, 14, 2, "10000000000.00"},
        {12345.678F, 8, 2, "12345.68"},
        {-1.005F, 5, 2, "-1.00"},
        {0.045F, 5, 2, " 0.05"},
        {0.1F, 12, 10, "0.1000000015"},
        {9.999, 4, 2, "****"},
        {0.999, 4, 2, "1.00"},
        {-9.999, 6, 2, "-10.00"},
        {-0.05, 8, 1, "    -0.1"},
        {1234.5678, 10, 3, "  1234.568"},
        {-0.5, 0, 2, "-.50"},
        {3.0, 0, 0, "3."},
        {1.0 / 3.0, 0, 3, ".333"},
        {0.5, 0, 2, ".50"},
        {-0.0, 0, 1, "-.0"},
        {-1234.5, 0, 1, "-1234.5"},
        {kInf, 8, 2, "Infinity"},
        {kInf, 5, 1, "  Inf"},
        {kInf, 2, 0, "**"},
        {-kInf, 9, 2, "-Infinity"},
        {-kInf, 8, 2, "    -Inf"},
        {kNaN, 8, 2, "     NaN"},
        {kNaN, 2, 0, "**"},
    };
    // The zero before the point is given up when the field is one place too narrow, so 0.5 in F3.2
    // is ".50"; width 0 drops it too. A negative value that rounds to zero keeps its sign, as does
    // -0.0.
    for (const auto& c : cases) {
        // An infinity is spelled out if the field has room (8 places, 9 with a minus sign), else
        // cut to Inf, and asterisks fill a field too narrow for that.
        EXPECT_EQ(rt::FormatF(c.v, c.w, c.d), c.text) << c.v << " F" << c.w << '.' << c.d;
    }
}

TEST(EditDescriptorTest, PutWritesExactlyTheField) {
    char line[12] = "abcdefghijk";
    // Five characters go to positions 2 to 6 and no terminator follows, so "hijk" survives behind
    // them.
    rt::PutF(line + 2, 5, 1, -3.25);
    EXPECT_EQ(std::string(line), "ab -3.2hijk"); // -3.25 is a tie: to even
    // The three asterisks cover " -3" and leave the ".2" of the earlier number standing.
    rt::PutI(line + 2, 3, 12345);
    EXPECT_EQ(std::string(line), "ab***.2hijk");
    rt::PutF(line, 4, 2, 1e300); // far too wide: asterisks without expanding 300 digits
    EXPECT_EQ(std::string(line, 4), "****");
}

TEST(DegreeTrigTest, ExactAtTheUsualAngles) {
    // Angles beyond one turn and negative ones must come back to the same exact values: 720 + 90
    // gives the sine of 90, exactly 1. Converting to radians first would miss this, since pi is
    // rounded and the sine of 180 degrees would be a tiny number instead of 0.
    const struct {
        double deg, sin, cos;
    } cases[] = {
        {0, 0, 1},
        {30, 0.5, std::sqrt(3.0) / 2},
        {90, 1, 0},
        {150, 0.5, -std::sqrt(3.0) / 2},
        {180, 0, -1},
        {210, -0.5, -std::sqrt(3.0) / 2},
        {270, -1, 0},
        {360, 0, 1},
        {-30, -0.5, std::sqrt(3.0) / 2},
        {390, 0.5, std::sqrt(3.0) / 2},
        {60, std::sqrt(3.0) / 2, 0.5},
        {-120, -std::sqrt(3.0) / 2, -0.5},
        {720 + 90, 1, 0},
    };
    for (const auto& c : cases) {
        // Exact where the value is exact in binary, within an ulp elsewhere.
        EXPECT_DOUBLE_EQ(rt::Sind(c.deg), c.sin) << c.deg;
        EXPECT_DOUBLE_EQ(rt::Cosd(c.deg), c.cos) << c.deg;
        // EXPECT_DOUBLE_EQ lets a few ulps pass, so results of 0, a half and 1 are compared again
        // with no tolerance.
        if (c.sin == 0 || std::fabs(c.sin) == 0.5 || std::fabs(c.sin) == 1) {
            EXPECT_EQ(rt::Sind(c.deg), c.sin) << c.deg;
        }
        if (c.cos == 0 || std::fabs(c.cos) == 0.5 || std::fabs(c.cos) == 1) {
            EXPECT_EQ(rt::Cosd(c.deg), c.cos) << c.deg;
        }
    }
    EXPECT_EQ(rt::Tand(45.0), 1.0);
    EXPECT_EQ(rt::Tand(-45.0), -1.0);
    EXPECT_EQ(rt::Tand(0.0), 0.0);
    // Angles off the table are compared with the radian formula, which is itself rounded, hence
    // the tolerance.
    EXPECT_NEAR(rt::Sind(37.0), std::sin(37.0 * std::numbers::pi / 180.0), 1e-15);
    EXPECT_NEAR(rt::Cosd(1e-3), std::cos(1e-3 * std::numbers::pi / 180.0), 1e-15);
    EXPECT_EQ(rt::Sind(30.0F), 0.5F);
    // An infinite angle has no place on the circle.
    EXPECT_TRUE(std::isnan(rt::Sind(kInf)));
}

TEST(DegreeTrigTest, Atan2dOnTheAxesAndDiagonals) {
    // The sign of a zero y picks the side of the cut: with x = -1, 0 gives 180 and -0.0 gives
    // -180.
    const struct {
        double y, x, deg;
    } cases[] = {
        {0, 1, 0},    {1, 0, 90},     {0, -1, 180}, {-1, 0, -90},     {1, 1, 45},
        {1, -1, 135}, {-1, -1, -135}, {-2, 2, -45}, {-0.0, -1, -180},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Atan2d(c.y, c.x), c.deg) << c.y << ", " << c.x;
    }
    // The square root of 3 is already rounded, so 30 can only be met closely; the inverse
    // functions below get exact arguments and must hit their angles exactly.
    EXPECT_NEAR(rt::Atan2d(1.0, std::sqrt(3.0)), 30.0, 1e-13);
    EXPECT_EQ(rt::Atand(1.0), 45.0);
    EXPECT_EQ(rt::Asind(0.5), 30.0);
    EXPECT_EQ(rt::Acosd(-1.0), 180.0);
    EXPECT_EQ(rt::Acosd(0.5), 60.0);
}

} // namespace
