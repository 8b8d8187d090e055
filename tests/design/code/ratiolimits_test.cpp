// Reinforcement ratio limits of beams, columns and walls, rule group by rule group, worked by hand
// from the code's rules. Results a rule does not set keep the caller's value (-1 here).
#include "design/code/ratiolimits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives GET_RAMDV and GET_RMIN_RMAX_GBJ10 with tables of inputs and compares what they write
// through their reference arguments. Each ratio table is a list of RatioCase rows that Check feeds
// to the function one at a time, so a new rule needs only a new row. Rows are independent: Check
// resets the four outputs before each call, and the order of rows and tests does not matter. The
// constant here has to equal that reset value, or rows expecting an untouched output would fail.
constexpr double kKept = -1.0;

TEST(StirrupCharacteristic, FirstThresholdNotExceeded) {
    struct Case {
        int seismic;
        float mu;
        double expected;
    };
    // The boundary inputs are floats, and 0.3f and 0.8f lie slightly above the doubles 0.3 and
    // 0.8. Comparing them with double thresholds would push these rows into the next step.
    const Case cases[] = {
        {1, 0.0f, 0.10},  {1, 0.3f, 0.10}, {1, 0.31f, 0.11}, {1, 0.55f, 0.15}, {1, 0.8f, 0.20},
        {1, 0.81f, 0.23}, {1, 1.5f, 0.23}, {0, 0.4f, 0.11},  {-3, 0.7f, 0.17}, {2, 0.3f, 0.08},
        {2, 0.9f, 0.19},  {2, 1.0f, 0.22}, {2, 1.01f, 0.24}, {3, 0.5f, 0.09},  {3, 1.0f, 0.20},
        {3, 1.2f, 0.22},  {4, 0.5f, 0.0},  {5, 0.5f, 0.0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that grades 4 and 5 really write 0 rather than leave the argument
        // alone.
        float v = -1;
        GET_RAMDV(c.seismic, c.mu, v);
        EXPECT_NEAR(v, c.expected, 1e-7) << "grade " << c.seismic << " mu " << c.mu;
    }
}

struct RatioCase {
    const char* what;
    // A grade above 1000 carries the raised-rules flag on top of the concrete grade: 1065 is C65
    // with the flag set. In seismic, 0 is the special grade and 5 means no seismic design.
    int kind, designCase, grade;
    float fc, ft, fy, fyv;
    int seismic;
    // Matters to the column and wall rows; the beam and kind 6 rows pass 0.
    float mu;
    double rhoMax, rhoMin, rhoS, rhoW;
};

// Takes the expected values as doubles, so the hand-worked digits are not rounded to float before
// the comparison.
void Check(const RatioCase& c) {
    float rhoMax = -1, rhoMin = -1, rhoS = -1, rhoW = -1;
    GET_RMIN_RMAX_GBJ10(c.kind, c.designCase, c.grade, c.fc, c.ft, c.fy, c.fyv, c.seismic, c.mu,
                        rhoMax, rhoMin, rhoS, rhoW);
    // Adds the row's description to a failure, since every row fails at the same source lines.
    SCOPED_TRACE(c.what);
    const auto near = [](float actual, double expected, const char* name) {
        // The tolerance is relative because the ratios run from about 0.001 to 0.08: for 0.002 it
        // is about 4e-8. The 1e-9 term keeps it above zero where the expected ratio is 0, as for
        // columns without seismic design.
        EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-9) << name;
    };
    near(rhoMax, c.rhoMax, "rhoMax");
    near(rhoMin, c.rhoMin, "rhoMin");
    near(rhoS, c.rhoS, "rhoS");
    near(rhoW, c.rhoW, "rhoW");
}

// For supports and spans rhoMin is the larger of a fixed ratio and a multiple of ft/fy. In the
// grade 2 span, 0.55 × 1.1 / 300 = 0.0020167 loses to 0.0025; in the grade 3 span, 0.45 × 1.43 /
// 300 = 0.002145 beats 0.002. The third kind has fixed minimums and larger stirrup factors, 1.2 ×
// 1.43 / 210 = 0.0081714 for grade 1.
TEST(RatioLimits, BeamsDesignCase1) {
    // ft 1.43, fy 300, fyv 210 unless said; c = 2 - kind.
    const RatioCase cases[] = {
        {"support, special grade: 0.004 over 0.00381; 0.3 ft/fyv x 1.1", 1, 1, 30, 14.3f, 1.43f,
         300, 210, 0, 0, 0.025, 0.004, 0.0022471429, kKept},
        {"span, grade 1: 0.0030983 over 0.003", 2, 1, 30, 14.3f, 1.43f, 300, 210, 1, 0, 0.04,
         0.0030983333, 0.0020428571, kKept},
        {"third kind, grade 1", 10, 1, 30, 14.3f, 1.43f, 300, 210, 1, 0, 0.025, 0.005, 0.0081714286,
         kKept},
        {"third kind, special grade", 10, 1, 30, 14.3f, 1.43f, 300, 210, 0, 0, 0.025, 0.006,
         0.0088523810, kKept},
        {"support, grade 2", 1, 1, 30, 14.3f, 1.43f, 300, 210, 2, 0, 0.025, 0.0030983333,
         0.0019066667, kKept},
        {"span, grade 2: 0.0025 over 0.0020167", 2, 1, 30, 14.3f, 1.1f, 300, 210, 2, 0, 0.04,
         0.0025, 0.0014666667, kKept},
        {"third kind, grade 2", 10, 1, 30, 14.3f, 1.43f, 300, 210, 2, 0, 0.025, 0.004, 0.0074904762,
         kKept},
        {"span, grade 3: 0.002145 over 0.002", 2, 1, 30, 14.3f, 1.43f, 300, 210, 3, 0, 0.04,
         0.002145, 0.0017704762, kKept},
        {"third kind, grade 4", 10, 1, 30, 14.3f, 1.43f, 300, 210, 4, 0, 0.025, 0.0035,
         0.0068095238, kKept},
        {"support, no seismic design", 1, 1, 30, 14.3f, 1.43f, 300, 210, 5, 0, 0.04, 0.002145,
         0.0016342857, kKept},
        {"support, no seismic design, 0.002 over 0.00165", 1, 1, 30, 14.3f, 1.1f, 300, 210, 5, 0,
         0.04, 0.002, 0.0012571429, kKept},
        {"third kind, no seismic design", 10, 1, 30, 14.3f, 1.43f, 300, 210, 5, 0, 0.04, 0.003,
         0.0061285714, kKept},
        {"other seismic grade: the first two settings alone", 2, 1, 30, 14.3f, 1.43f, 300, 210, 6,
         0, 0.04, kKept, 0.0016342857, kKept},
    };
    for (const RatioCase& c : cases)
        Check(c);
}

// Design case 4 allows 0.04 at a grade 2 support, where case 1 allows 0.025, and takes rhoMin as
// 0.6 × 1.43 / 300 = 0.00286. The last two rows show that an unhandled case or kind leaves all
// four outputs alone.
TEST(RatioLimits, BeamsDesignCase4AndOtherCases) {
    const RatioCase cases[] = {
        {"support", 1, 4, 30, 14.3f, 1.43f, 300, 210, 2, 0, 0.04, 0.00286, 0.0019066667, kKept},
        {"third kind, raised rules", 10, 4, 1030, 14.3f, 1.43f, 300, 210, 2, 0, 0.04, 0.0023833333,
         0.005, kKept},
        {"beam in design case 2", 2, 2, 30, 14.3f, 1.43f, 300, 210, 2, 0, kKept, kKept, kKept,
         kKept},
        {"kind 5", 5, 1, 30, 14.3f, 1.43f, 300, 210, 2, 0, kKept, kKept, kKept, kKept},
    };
    for (const RatioCase& c : cases)
        Check(c);
}

// rhoS is λv × fc / fyv with fc taken as at least 16.7, then held at a minimum that depends on
// grade and design case. For grade 3, 0.06 × 16.7 / 210 = 0.0047714 stays above 0.004. The flag
// and a high concrete grade each add 0.001 to rhoMin, but not twice: C65 with the flag gets it
// once.
TEST(RatioLimits, Columns) {
    const RatioCase cases[] = {
        // λv 0.13; fc raised to 16.7: 0.13 × 16.7 / 210.
        {"grade 2", 3, 2, 30, 14.3f, 1.43f, 300, 210, 2, 0.55f, 0.05, 0.008, 0.010338095, kKept},
        // λv 0.17 + 0.02 + 0.01 (fc, μ) + 0.02 (case 3) + 0.02 (special) + 0.01 + 0.02 + 0.01
        // (raised rules) = 0.28; ρs 0.28 × 29.7 / 300. ρmin 0.014 + 0.002 (kind 7) + 0.001
        // (C65) - 0.001 (fy 360).
        {"kind 7, case 3, special grade, raised", 7, 3, 1065, 29.7f, 2.0f, 360, 300, 0, 0.65f, 0.05,
         0.016, 0.02772, kKept},
        {"grade 1: 0.0079524 held at 0.008", 3, 2, 30, 14.3f, 1.43f, 300, 210, 1, 0.2f, 0.05, 0.01,
         0.008, kKept},
        {"grade 3: 0.0047714 over 0.004", 3, 2, 30, 14.3f, 1.43f, 300, 210, 3, 0.2f, 0.05, 0.007,
         0.0047714286, kKept},
        {"case 3: 0.10 x 16.7 / 210 held at 0.015", 3, 3, 30, 14.3f, 1.43f, 300, 210, 2, 0.2f, 0.05,
         0.008, 0.015, kKept},
        {"special grade: lambda 0.10 + 0.02", 3, 2, 30, 10.0f, 1.1f, 300, 210, 0, 0.1f, 0.05, 0.014,
         0.0095428571, kKept},
        {"grade 4: rhoS 0.004", 3, 2, 30, 14.3f, 1.43f, 300, 210, 4, 0.5f, 0.05, 0.006, 0.004,
         kKept},
        {"no seismic design: rhoS 0; kind 7 adds nothing", 7, 2, 30, 14.3f, 1.43f, 300, 210, 5,
         0.5f, 0.05, 0.006, 0.0, kKept},
        {"given grade 1050: 0.007, C50", 3, 2, 1050, 14.3f, 1.43f, 300, 210, 4, 0.5f, 0.05, 0.007,
         0.004, kKept},
        {"C60 without the flag: + 0.001", 3, 2, 60, 14.3f, 1.43f, 300, 210, 4, 0.5f, 0.05, 0.007,
         0.004, kKept},
        {"column in design case 1", 3, 1, 30, 14.3f, 1.43f, 300, 210, 2, 0.5f, kKept, kKept, kKept,
         kKept},
    };
    for (const RatioCase& c : cases)
        Check(c);
}

TEST(RatioLimits, Walls) {
    const RatioCase cases[] = {
        {"grade 1, case 2", 4, 2, 30, 14.3f, 1.43f, 300, 210, 1, 0.5f, 0.08, 0.008, 0.0025,
         0.013619048},
        {"grade 1, case 3, raised at 0.2", 4, 3, 30, 14.3f, 1.43f, 300, 210, 1, 0.2f, 0.08, 0.012,
         0.0025, 0.013619048},
        {"grade 1, case 3, not raised at 0.19", 4, 3, 30, 14.3f, 1.43f, 300, 210, 1, 0.19f, 0.08,
         0.01, 0.0025, 0.013619048},
        {"special grade, case 3, raised at 0.1", 4, 3, 30, 14.3f, 1.43f, 300, 210, 0, 0.1f, 0.08,
         0.014, 0.0035, 0.016342857},
        {"special grade, case 2", 4, 2, 30, 14.3f, 1.43f, 300, 210, 0, 0.1f, 0.08, 0.012, 0.0035,
         0.016342857},
        {"grade -1", 4, 2, 30, 14.3f, 1.43f, 300, 210, -1, 0.0f, 0.08, 0.008, 0.004, 0.013619048},
        {"grade 2, raised rules, case 3, raised at 0.3", 4, 3, 1030, 26.8f, 1.43f, 300, 210, 2,
         0.3f, 0.08, 0.01, 0.0025, 0.028076190},
        {"grade 2, raised rules, case 3, 0.29", 4, 3, 1030, 26.8f, 1.43f, 300, 210, 2, 0.29f, 0.08,
         0.008, 0.0025, 0.028076190},
        {"grade 2, raised rules, fc 25.2 not above", 4, 2, 1030, 25.2f, 1.43f, 300, 210, 2, 0.3f,
         0.08, 0.006, 0.0025, 0.024},
        {"grade 3, raised rules but grade above 2", 4, 2, 1030, 26.8f, 1.43f, 300, 210, 3, 0.3f,
         0.08, 0.004, 0.0025, 0.025523810},
        {"grade 3, case 3", 4, 3, 30, 14.3f, 1.43f, 300, 210, 3, 0.5f, 0.08, 0.005, 0.0025,
         0.013619048},
        {"grade 4, case 3", 4, 3, 30, 14.3f, 1.43f, 300, 210, 4, 0.5f, 0.08, 0.005, 0.002,
         0.013619048},
        {"no seismic design", 4, 3, 30, 14.3f, 1.43f, 300, 210, 5, 0.5f, 0.08, 0.004, 0.002,
         0.013619048},
        {"wall in design case 1", 4, 1, 30, 14.3f, 1.43f, 300, 210, 2, 0.5f, kKept, kKept, kKept,
         kKept},
    };
    for (const RatioCase& c : cases)
        Check(c);
}

// Here fc is not raised to 16.7 as for columns. With fc 9.6, grade 1 gives 0.12 × 9.6 / 210 =
// 0.0054857, so the minimum of 0.006 governs; fc 14.3 gives 0.0081714 and passes it. Design case 3
// sets nothing for this kind.
TEST(RatioLimits, Kind6) {
    const RatioCase cases[] = {
        {"grade 1: 0.12 fc/fyv", 6, 2, 30, 14.3f, 1.43f, 300, 210, 1, 0, 0.08, 0.01, 0.0081714286,
         kKept},
        {"grade 1: held at 0.006", 6, 2, 30, 9.6f, 1.43f, 300, 210, 1, 0, 0.08, 0.01, 0.006, kKept},
        {"grade 2: 0.10 fc/fyv", 6, 2, 30, 14.3f, 1.43f, 300, 210, 2, 0, 0.08, 0.01, 0.0068095238,
         kKept},
        {"grade 2: held at 0.005", 6, 2, 30, 9.6f, 1.43f, 300, 210, 2, 0, 0.08, 0.01, 0.005, kKept},
        {"grade 3: 0.08 fc/fyv", 6, 2, 30, 14.3f, 1.43f, 300, 210, 3, 0, 0.08, 0.01, 0.0054476190,
         kKept},
        {"grade 3: held at 0.004", 6, 2, 30, 9.6f, 1.43f, 300, 210, 3, 0, 0.08, 0.01, 0.004, kKept},
        {"design case 3", 6, 3, 30, 14.3f, 1.43f, 300, 210, 3, 0, kKept, kKept, kKept, kKept},
    };
    for (const RatioCase& c : cases)
        Check(c);
}

} // namespace
