// Section and material constants after the design codes, on both sides of every clamp; the
// expected values are the formulas worked in double precision.
#include "design/code/codeconstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void ExpectConstantClose(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-9) << what;
}

// Es, ξb, α1, βc, β1, εcu, ε0, n, r in the order of the results.
struct SectionCase {
    float fcuk, fy;
    double es, xib, alpha1, betac, beta1, ecu, e0, n, r;
};

void CheckSection(const SectionCase& c, float es, float xib, float alpha1, float betac, float beta1,
                  float ecu, float e0, float n, float r) {
    SCOPED_TRACE(testing::Message() << "fcuk " << c.fcuk << " fy " << c.fy);
    ExpectConstantClose(es, c.es, "Es");
    ExpectConstantClose(xib, c.xib, "xib");
    ExpectConstantClose(alpha1, c.alpha1, "alpha1");
    ExpectConstantClose(betac, c.betac, "betac");
    ExpectConstantClose(beta1, c.beta1, "beta1");
    ExpectConstantClose(ecu, c.ecu, "ecu");
    ExpectConstantClose(e0, c.e0, "e0");
    ExpectConstantClose(n, c.n, "n");
    ExpectConstantClose(r, c.r, "r");
}

TEST(SectionConstants, ConcreteAndLightweightConcrete) {
    using Routine = void (*)(const float&, const float&, float&, float&, float&, float&, float&,
                             float&, float&, float&, float&);
    struct Case {
        Routine routine;
        SectionCase values;
    };
    const Routine code = GET_XIB_ARFA_BATA_GBJ10;
    const Routine light = GET_XIB_ARFA_BATA_JGJ12;
    const Case cases[] = {
        // Below C50 every value is held at its limit; fy 299 takes the plain bars' Es.
        {code, {30, 299, 2.1e5, 0.55887097, 1.0, 1.0, 0.8, 0.0033, 0.002, 2.0, 0.75888325}},
        {code, {30, 300, 2.0e5, 0.55, 1.0, 1.0, 0.8, 0.0033, 0.002, 2.0, 0.83333333}},
        // Between the limits; fy 388 and 389 on the two sides of the ξb rule.
        {code, {65, 388, 2.0e5, 0.47652259, 0.97, 0.9, 0.77, 0.00315, 0.002075, 1.75, 1.6033058}},
        {code, {65, 389, 2.0e5, 0.34186047, 0.97, 0.9, 0.77, 0.00315, 0.002075, 1.75, 1.6141079}},
        // Past the lower limits of α1, β1 and βc.
        {code, {90, 400, 2.0e5, 0.31101449, 0.94, 0.8, 0.74, 0.0029, 0.0022, 1.3333333, 2.2222222}},
        // Lightweight aggregate: α1, β1 and ε0 below C40, between and past the limits.
        {light, {30, 210, 2.1e5, 0.57558140, 1.0, 1.0, 0.75, 0.0033, 0.002, 2.0, 0.43478261}},
        {light, {50, 388, 2.0e5, 0.46603053, 0.98, 1.0, 0.74, 0.0033, 0.0022, 2.0, 1.4264706}},
        {light, {70, 400, 2.0e5, 0.33000000, 0.96, 1.0, 0.73, 0.0033, 0.0024, 2.0, 1.5384615}},
    };
    for (const Case& c : cases) {
        float v[9] = {};
        c.routine(c.values.fcuk, c.values.fy, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        CheckSection(c.values, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    }
}

TEST(SectionConstants, LightweightModulus) {
    float ec = 0, second = 0, third = 0;
    GET_EC_JGJ12(30.0f, 1.8f, ec, second, third);
    ExpectConstantClose(ec, 199151.92, "Ec");
    ExpectConstantClose(second, 82979.967, "second");
    ExpectConstantClose(third, 1.518, "third");
}

TEST(SectionConstants, ParabolicStress) {
    struct Case {
        float fc, n, e0, ec;
        double sigma;
    };
    const Case cases[] = {
        {14.3f, 2.0f, 0.002f, 0.001f, 10.725},
        {20.0f, 1.5f, 0.002f, 0.0005f, 7.0096189},
        {14.3f, 2.0f, 0.002f, 0.002f, 14.3}, // from ε0 on the stress is fc
        {14.3f, 2.0f, 0.002f, 0.003f, 14.3},
    };
    for (const Case& c : cases) {
        float sigma = -1;
        GET_SIGAMACON(c.fc, c.n, c.e0, c.ec, sigma);
        ExpectConstantClose(sigma, c.sigma, "sigma");
    }
}

TEST(SectionConstants, SeismicBarStrength) {
    const std::vector<std::pair<float, double>> cases = {
        {210, 315}, {211, 284.85}, {300, 405}, {301, 361.2}, {360, 432}};
    for (const auto& [fy, expected] : cases) {
        float v = fy;
        MODIFY_FY(v);
        ExpectConstantClose(v, expected, "fy");
    }
}

TEST(SectionConstants, Aci) {
    struct Case {
        float fcp, fy, wc;
        double fc85, ec, e0, m, rho1, beta1;
    };
    const Case cases[] = {
        // β1 held at 0.85 below 30; wc 2300 and not positive take 4700√fc'.
        {25, 420, 2300, 21.25, 23500.0, 0.0021276596, 2.3333333, 0.030004153, 0.85},
        {40, 420, 0, 34.0, 29725.410, 0.0026913001, 2.3333333, 0.043972473, 0.77857143},
        {40, 420, 2400, 34.0, 31975.351, 0.0026913001, 2.3333333, 0.043972473, 0.77857143},
        {60, 300, -1, 51.0, 36406.043, 0.0032961560, 1.0, 0.087236842, 0.65}, // held at 0.65
    };
    for (const Case& c : cases) {
        float v[10] = {};
        GET_MATE_ACI99(c.fcp, c.fy, c.wc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                       v[9]);
        SCOPED_TRACE(testing::Message() << "fc' " << c.fcp << " wc " << c.wc);
        ExpectConstantClose(v[0], c.fc85, "0.85fc'");
        ExpectConstantClose(v[1], c.ec, "Ec");
        ExpectConstantClose(v[2], 2.0e5, "Es");
        ExpectConstantClose(v[3], 2.0, "n");
        ExpectConstantClose(v[4], c.e0, "e0");
        ExpectConstantClose(v[5], 0.003, "ecu");
        ExpectConstantClose(v[6], c.m, "m");
        ExpectConstantClose(v[7], c.rho1, "rho1");
        ExpectConstantClose(v[8], 1.0, "fixed 1.0");
        ExpectConstantClose(v[9], c.beta1, "beta1");
    }
}

TEST(SectionConstants, BritishStandard) {
    float v[9] = {};
    GET_MATE_BS81(30.0f, 460.0f, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    const double expected[9] = {13.5,   24596.748, 2.0e5, 2.0, 0.0010733126,
                                0.0035, 1.9166667, 1.0,   0.9};
    for (int i = 0; i < 9; ++i)
        ExpectConstantClose(v[i], expected[i], "value");
}

TEST(SectionConstants, ColumnStrengthReduction) {
    // P0 = 0.1 × 30 × 100000 / 0.7 / 1000 = 428.57 kN (375 kN with φ0 0.8).
    struct Case {
        float pu, fy, phi0;
        double phi;
    };
    const Case cases[] = {
        {0, 420, 0.7f, 0.9},      {200, 420, 0.7f, 0.83},
        {428, 420, 0.7f, 0.7502}, {429, 420, 0.7f, 0.7}, // above P0
        {200, 421, 0.7f, 0.7},                           // fy above 420
        {-100, 420, 0.7f, 0.9},                          // held at 0.9
        {360, 420, 0.8f, 0.8},                           // 0.756 held at φ0
    };
    for (const Case& c : cases) {
        float phi = -1;
        TWGET_STRENGHTH_FACTOR(-7.0f, -7.0f, c.pu, 30.0f, c.fy, 100000.0f, c.phi0, phi);
        ExpectConstantClose(phi, c.phi, "phi");
    }
}

} // namespace
