// Crack widths of sections and elements, and the roundings of the cut-off lengths, against hand
// calculations.
#include "design/code/crackwidth.h"

#include "barfixture.h"
#include "design/bars/barsets.h"

#include <gtest/gtest.h>

namespace {

TEST(CrackWidth, SectionWidthsAfterBothCodes) {
    // h 800, b 400, four 25 mm bars (As 1963.5 mm²), Es 2.0e5, ftk 2.01, M 200 kN·m:
    // sigma = 200e6 / (0.87 · 740 · 1963.5) = 158.2, rho = 1963.5 / 160000 = 0.01227,
    // psi = 1.1 - 0.65 · 2.01 / (0.01227 · 158.2) = 0.427.
    struct Case {
        float as;
        float w89, w02;
    };
    const Case cases[] = {
        // c = 50: w02 = 2.1 · 0.427 · 158.2 / 2e5 · (1.9 · 50 + 0.08 · 25 / 0.01227) = 0.183;
        // w89 = 2.1 · 0.427 · 158.2 / 2e5 · (2.7 · 50 + 0.1 · 25 / 0.01227) · 0.7 = 0.168.
        {60.0f, 0.168f, 0.183f},
        // as 25: c = 15 is held at 20. sigma = 200e6 / (0.87 · 775 · 1963.5) = 151.07,
        // psi = 1.1 - 1.3065 / 1.8537 = 0.3952, held at 0.4 in w89 only; w02 = 2.1 · 0.3952
        // · 151.07 / 2e5 · (38 + 163.0) = 0.1260; w89 = 2.1 · 0.4 · 151.07 / 2e5
        // · (54 + 203.7) · 0.7 = 0.1145.
        {25.0f, 0.1145f, 0.1260f},
        // as 85: c = 75, c2 = 65 in w02, 75 in w89. sigma = 200e6 / (0.87 · 715 · 1963.5)
        // = 163.75, psi = 1.1 - 1.3065 / 2.0092 = 0.4497; w02 = 2.1 · 0.4497 · 163.75 / 2e5
        // · (123.5 + 163.0) = 0.2214; w89 = 7.732e-4 · (202.5 + 203.7) · 0.7 = 0.2199.
        {85.0f, 0.2199f, 0.2214f},
    };
    for (const Case& c : cases) {
        const float h = 800, b = 400, d = 25, nu = 0.7f, deq = 25, As = 1963.5f, Es = 2.0e5f,
                    ftk = 2.01f, M = 200;
        float w89 = 0, w02 = 0;
        CRACKWIDE(h, b, d, nu, deq, As, Es, ftk, M, c.as, w89, w02);
        SCOPED_TRACE(c.as);
        EXPECT_NEAR(w89, c.w89, 0.0006f);
        EXPECT_NEAR(w02, c.w02, 0.0006f);
    }
}

TEST(CrackWidth, RoundingsOfLengths) {
    struct Case {
        int n, iqz;
    };
    for (const Case& c :
         {Case{1000, 1000}, Case{1001, 1050}, Case{0, 0}, Case{2438, 2450}, Case{49, 50}}) {
        EXPECT_EQ(IQZ(c.n), c.iqz) << c.n;
    }
    struct FzCase {
        float x;
        int n, result;
    };
    // A multiple stays itself also for large quotients, where a float sum x / n + 0.499999
    // rounds to the half above (1230 / 10 + 0.499999 is 123.5 in a float).
    for (const FzCase& c :
         {FzCase{100.0f, 50, 100}, FzCase{100.1f, 50, 150}, FzCase{1230.0f, 10, 1230},
          FzCase{1230.5f, 10, 1240}, FzCase{8000.0f, 50, 8000}, FzCase{8000.01f, 50, 8050},
          FzCase{0.0f, 10, 0}}) {
        EXPECT_EQ(IQZ_FZ(c.x, c.n), c.result) << c.x << " " << c.n;
    }
}

class ElementCrackWidth : public BarDesignTest {};

TEST_F(ElementCrackWidth, MidSpanAndSupportsOfAnElement) {
    Section(1, 400, 800);
    Element(1, 1, 6000);
    design::SetMidSet(1, {4, 4, 3, 2}); // four 25 mm bars
    design::SetSupportSet(1, 1, {4, 4, 3, 2});
    design::SetSupportSet(1, 2, {4, 4, 3, 2});
    design::At(CFBSPAN.MEND, 1, 1) = 200;
    design::At(CFBSPAN.MEND, 1, 2) = -200;
    design::At(CFBSPAN.MEND, 1, 3) = -50; // a negative end moment counts as 0
    float w1 = -1, w2 = -1;
    // Support: as 60, the case worked above: w02 0.183.
    CRACKGJUL(1, 1, w1, w2);
    EXPECT_NEAR(w1, 0.183f, 0.0006f);
    EXPECT_EQ(w2, 0.0f);
    // Mid-span: as 50, |M| 200: sigma = 200e6 / (0.87 · 750 · 1963.5) = 156.11, psi = 0.4177,
    // w02 = 2.1 · 0.4177 · 156.11 / 2e5 · (76 + 163.0) = 0.1636.
    CRACKGJUL(1, 0, w1, w2);
    EXPECT_NEAR(w1, 0.1636f, 0.0006f);
    // A positive mid-span moment, the flag K_30 or a non-beam kind: not computed.
    design::At(CFBSPAN.MEND, 1, 2) = 10;
    CRACKGJUL(1, 0, w1, w2);
    EXPECT_EQ(w1, 0.0f);
    design::At(CFBSPAN.K_30, 1) = 1;
    CRACKGJUL(1, 1, w1, w2);
    EXPECT_EQ(w1, 0.0f);
    design::At(CFBSPAN.K_30, 1) = 0;
    design::Elkind(1) = 3;
    CRACKGJUL(1, 1, w1, w2);
    EXPECT_EQ(w1, 0.0f);
}

TEST_F(ElementCrackWidth, CantileverEndsByTheirCodes) {
    Section(1, 400, 800);
    Element(1, -1, 3000);
    design::SetSupportSet(1, 1, {4, 4, 3, 2});
    design::SetSupportSet(1, 2, {4, 4, 3, 2});
    design::At(CFBSPAN.MEND, 1, 1) = 200;
    design::At(CFBSPAN.MEND, 1, 3) = 200;
    struct Case {
        int axis, position;
        bool start, end;
    };
    for (const Case& c :
         {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true}}) {
        design::At(CFBSPAN.IBEM1, 1, 5) = c.axis;
        design::At(CFBSPAN.IBEM1, 1, 6) = c.position;
        float w1 = -1, w2 = -1;
        CRACKGJUL(1, 1, w1, w2);
        EXPECT_EQ(w1 > 0.0f, c.start) << c.axis << " " << c.position;
        EXPECT_EQ(w2 > 0.0f, c.end) << c.axis << " " << c.position;
    }
}

} // namespace
