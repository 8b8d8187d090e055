// Crack widths of sections and elements, and the roundings of the cut-off lengths, against hand
// calculations.
#include "design/code/crackwidth.h"

#include "barfixture.h"
#include "design/bars/barsets.h"
#include "design/bars/supportbars.h"
#include "design/code/barcentres.h"

#include <gtest/gtest.h>

namespace {

TEST(CrackWidth, SectionWidthsAfterBothCodes) {
    // h 800, b 400, four 25 mm bars (As 1963.5 mm²), Es 2.0e5, ftk 2.01, M 200 kN·m:
    // sigma = 200e6 / (0.87 · 740 · 1963.5) = 158.2, rho = 1963.5 / 160000 = 0.01227,
    // psi = 1.1 - 0.65 · 2.01 / (0.01227 · 158.2) = 0.427.
    // The cover term takes cs, the outermost bars' edge from the face; the lever arm the
    // centroid as.
    struct Case {
        float as, cs;
        float w89, w02;
    };
    const Case cases[] = {
        // c = 50: w02 = 2.1 · 0.427 · 158.2 / 2e5 · (1.9 · 50 + 0.08 · 25 / 0.01227) = 0.183;
        // w89 = 2.1 · 0.427 · 158.2 / 2e5 · (2.7 · 50 + 0.1 · 25 / 0.01227) · 0.7 = 0.168.
        {60.0f, 50.0f, 0.168f, 0.183f},
        // as 25, cs 15: c = 15 is held at 20. sigma = 200e6 / (0.87 · 775 · 1963.5) = 151.07,
        // psi = 1.1 - 1.3065 / 1.8537 = 0.3952, held at 0.4 in w89 only; w02 = 2.1 · 0.3952
        // · 151.07 / 2e5 · (38 + 163.0) = 0.1260; w89 = 2.1 · 0.4 · 151.07 / 2e5
        // · (54 + 203.7) · 0.7 = 0.1145.
        {25.0f, 15.0f, 0.1145f, 0.1260f},
        // as 85, cs 75: c = 75, c2 = 65 in w02, 75 in w89. sigma = 200e6 / (0.87 · 715 · 1963.5)
        // = 163.75, psi = 1.1 - 1.3065 / 2.0092 = 0.4497; w02 = 2.1 · 0.4497 · 163.75 / 2e5
        // · (123.5 + 163.0) = 0.2214; w89 = 7.732e-4 · (202.5 + 203.7) · 0.7 = 0.2199.
        {85.0f, 75.0f, 0.2199f, 0.2214f},
    };
    for (const Case& c : cases) {
        const float h = 800, b = 400, d = 25, nu = 0.7f, deq = 25, As = 1963.5f, Es = 2.0e5f,
                    ftk = 2.01f, M = 200;
        float w89 = 0, w02 = 0;
        CRACKWIDE(h, b, d, nu, deq, As, Es, ftk, M, c.as, c.cs, w89, w02);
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
    design::At(CFBGJ.STIRD, 1) = 10;
    float w1 = -1, w2 = -1;
    // The bars' centre 40 + 10 + 25 / 2 = 62.5 mm from either face: h0 737.5, sigma = 200e6 /
    // (0.87 · 737.5 · 1963.5) = 158.75, rho 0.01227, psi = 1.1 - 0.65 · 2.01 / (0.01227 · 158.75)
    // = 0.4294, c_s = 40 + 10 = 50: w02 = 2.1 · 0.4294 · 158.75 / 2e5 · (1.9 · 50 + 0.08 · 25 /
    // 0.01227) = 0.1846, at the support and at mid-span alike.
    CRACKGJUL(1, 1, w1, w2);
    EXPECT_NEAR(w1, 0.1846f, 0.0006f);
    EXPECT_EQ(w2, 0.0f);
    CRACKGJUL(1, 0, w1, w2);
    EXPECT_NEAR(w1, 0.1846f, 0.0006f);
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

TEST_F(ElementCrackWidth, CoverIsTheOutermostBarsEdgeForOneAndTwoLayers) {
    // GB 50010 7.1.2: c_s is the distance from the edge of the outermost tension bars to the
    // tension face, 40 cover + 10 stirrup = 50, whatever the layers; the lever arm is taken at
    // the centroid. 400 × 800, C30 (ftk 2.01), Es 2.0e5, support bars at the bottom.
    struct Case {
        const char* what;
        design::BarSet set;
        float M, centroid, w;
    };
    const Case cases[] = {
        // One layer, four 25 mm bars: centroid 62.5, h0 737.5, As 1963.5; sigma 158.75, rho
        // 0.012272, psi 0.4294: w = 2.1 · 0.4294 · 158.75 / 2e5 · (1.9 · 50 + 0.08 · 25 /
        // 0.012272) = 7.157e-4 · (95 + 162.97) = 0.1846 (centroid - 10 = 52.5 gave 0.1880).
        {"one layer", {4, 4, 3, 2}, 200, 62.5f, 0.1846f},
        // Two layers, 5 + 3 bars of 25 mm: centres 62.5 and 62.5 + 12.5 + 25 + 12.5 = 112.5,
        // centroid (5 · 62.5 + 3 · 112.5) / 8 = 81.25, h0 718.75; As = 8 · 625 · 3.1415925 / 4 =
        // 3927.0; sigma = 400e6 / (0.87 · 718.75 · 3927.0) = 162.89; rho = 3927.0 / 160000 =
        // 0.024544; psi = 1.1 - 1.3065 / (0.024544 · 162.89) = 0.7732: w = 2.1 · 0.7732 · 162.89
        // / 2e5 · (1.9 · 50 + 0.08 · 25 / 0.024544) = 1.3225e-3 · (95 + 81.49) = 0.2334
        // (centroid - 10 = 71.25, held at 65, gave 1.3225e-3 · 204.99 = 0.2711).
        {"two layers", {8, 5, 3, 4}, 400, 81.25f, 0.2334f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Section(1, 400, 800);
        Element(1, 1, 6000);
        design::At(CFBGJ.STIRD, 1) = 10;
        design::SetSupportSet(1, 1, c.set);
        design::At(CFBSPAN.MEND, 1, 1) = c.M;
        EXPECT_FLOAT_EQ(design::SetCentre(c.set, 10, false), c.centroid);
        float w1 = -1, w2 = -1;
        CRACKGJUL(1, 1, w1, w2);
        EXPECT_NEAR(w1, c.w, 0.0006f);
    }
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

TEST(BarCentres, LayersFromTheCoverTheStirrupAndTheBars) {
    // First layer: 40 + 10 + 25 / 2 = 62.5 at either face. Second layer of 22 mm bars: + 12.5 +
    // the least clear spacing + 11: max(25, 25) = 25 at the bottom (111.0), max(30, 1.5 · 25) =
    // 37.5 at the top (123.5).
    EXPECT_FLOAT_EQ(design::LayerCentre(10, 25, 22, 1, false), 62.5f);
    EXPECT_FLOAT_EQ(design::LayerCentre(10, 25, 22, 2, false), 111.0f);
    EXPECT_FLOAT_EQ(design::LayerCentre(10, 25, 22, 2, true), 123.5f);
    EXPECT_FLOAT_EQ(design::LayerCentre(8, 16, 0, 1, false), 56.0f);
    // N 8, W 6, 25 mm, M 2: four 25 and two 22 mm bars in the first layer (2723.8 mm²), two
    // 22 mm in the second (760.3 mm²): the centroid (2723.8 · 62.5 + 760.3 · 111) / 3484.0 =
    // 73.08 at the bottom, with 123.5 for the second layer 75.81 at the top.
    const design::BarSet set{8, 6, 3, 2};
    EXPECT_NEAR(design::SetCentre(set, 10, false), 73.08f, 0.01f);
    EXPECT_NEAR(design::SetCentre(set, 10, true), 75.81f, 0.01f);
    // No bars: the first layer's centre of no bar, on the stirrup.
    EXPECT_FLOAT_EQ(design::SetCentre(design::BarSet{}, 10, false), 50.0f);
}

// One section by hand: 400 × 800, C30 (ftk 2.01), HRB335 (Es 2.0e5), 10 mm stirrups, four 25 mm
// bars at mid-span under 250 kN·m, allowed width 0.30 mm.
TEST_F(ElementCrackWidth, OneSectionByHandRaisedUntilWithinTheAllowedWidth) {
    Section(1, 400, 800);
    Element(1, 1, 6000);
    design::At(CFBGJ.STIRD, 1) = 10;
    design::At(CFBSPAN.MEND, 1, 2) = -250;
    const design::BarSet four25{4, 4, 3, 2};
    design::SetMidSet(1, four25);
    // The drawn centre: 40 cover + 10 stirrup + 25 / 2 = 62.5 mm, h0 = 800 - 62.5 = 737.5.
    EXPECT_FLOAT_EQ(design::SetCentre(four25, 10, true), 62.5f);
    // As = 4 · 25² · 3.1415925 / 4 = 1963.5 mm²; sigma = 250e6 / (0.87 · 737.5 · 1963.5) =
    // 198.44; rho = 1963.5 / (0.5 · 400 · 800) = 0.01227; psi = 1.1 - 0.65 · 2.01 / (0.01227 ·
    // 198.44) = 0.5635; c_s = 40 + 10 = 50 (the bars' edge from the face, GB 50010 7.1.2): w =
    // 2.1 · 0.5635 · 198.44 / 2e5 · (1.9 · 50 + 0.08 · 25 / 0.01227) = 0.3029 > 0.30. (With
    // the centroid less 10, c = 52.5, it read 0.3085.)
    float w = 0.0f, unused = 0.0f;
    CRACKGJUL(1, 0, w, unused);
    EXPECT_NEAR(w, 0.3029f, 0.0006f);
    // The next set of the bar table: two 25 and three 22 mm bars, 2 · 4.909 + 3 · 3.801 = 21.22
    // cm², one layer with (400 - 2 · (40 + 10) - 116) / 4 = 46 mm clear >= max(30, 1.5 · 25).
    // Its centre stays 62.5 (the layer's largest bar); deq = (2 · 625 + 3 · 484) / (2 · 25 + 3 ·
    // 22) = 23.29, As = 2702 · 3.1415925 / 4 = 2122.1 mm²; sigma = 183.60, rho = 0.013263, psi
    // = 0.5635: w = 2.1 · 0.5635 · 183.60 / 2e5 · (95 + 0.08 · 23.29 / 0.013263) = 0.2558.
    design::BarSet next;
    ASSERT_TRUE(design::NextSet(four25, 400.0f, 10, true, next));
    EXPECT_EQ(next, (design::BarSet{5, 5, 3, 1}));
    EXPECT_NEAR(design::SetArea(next), 21.22f, 0.005f);
    EXPECT_FLOAT_EQ(design::SetCentre(next, 10, true), 62.5f);
    design::SetMidSet(1, next);
    CRACKGJUL(1, 0, w, unused);
    EXPECT_NEAR(w, 0.2558f, 0.0006f);
}

} // namespace

namespace {

TEST(BarCentres, NextSetFitsWhereTheSectionDrawsTheBars) {
    // A 600 web, mid-span bars at the top with 10 mm stirrups: the first layer holds 8 bars
    // (65 · 8 - 33 = 487 < 600 - 80). Eight 28 mm bars leave (600 - 2 · (40 + 10) - 8 · 28) / 7
    // = 39.4 < 1.5 · 28 = 42 as drawn; eight 32 mm bars (500 - 256) / 7 = 34.9 < 48. After
    // 13Φ28 (8/5) no larger set fits, so none is handed out (14Φ28 (8/6) was, measured from 40 mm
    // inside the face: (520 - 224) / 7 = 42.3).
    const design::BarSet thirteen28{13, 8, 2, 4};
    design::BarSet next;
    EXPECT_FALSE(design::LayersFit({14, 8, 2, 4}, 600.0f, 10, true));
    EXPECT_FALSE(design::NextSet(thirteen28, 600.0f, 10, true, next));
    // Eight 25 mm bars keep (500 - 200) / 7 = 42.9 >= 37.5: after 12Φ25 (8/4) comes 13Φ25 (8/5),
    // its second layer (500 - 125) / 4 = 93.8 clear.
    ASSERT_TRUE(design::NextSet({12, 8, 3, 4}, 600.0f, 10, true, next));
    EXPECT_EQ(next, (design::BarSet{13, 8, 3, 4}));
}

} // namespace
