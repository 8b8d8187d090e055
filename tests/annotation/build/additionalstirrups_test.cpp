// The additional stirrups at a beam crossing: the shear taken at the node by mode and flags, the
// diameter chosen for the required area per leg, and elements without a neighbour, without
// stirrups or overhanging, against hand calculations.
//
// Stirrups 8 mm at 200 with 2 legs over a zone of 700 mm: 4 positions, one leg 50.27 mm². Shears
// in kN, the results' RG1_ 210000 kN/m² (210 N/mm²): the additional stirrups' area per leg is
// V x 0.5 / 0.21 / 4 / 2 = V / 3.36 mm²; with A = 0.3 the required 15 mm² per leg leave a surplus
// of 35.27 mm² to deduct, so q = (V / 3.36 - 35.27) / 100 cm².
#include "annotation/build/additionalstirrups.h"

#include "design/results/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using annotation::AdditionalStirrups;
using annotation::AdditionalStirrupsAt;
using annotation::ExistingStirrupRule;
using annotation::StirrupBars;
using design::At;

constexpr StirrupBars kStirrups{8, 200, 2};
constexpr float kZone = 700.0F;

// Beam line 1 runs over plan nodes 101-102-103-104 as elements 1, 2 and 3; element 4 on grid
// line 2 ends at node 103 coming from node 105; element 5, an overhang on line 1, lies apart.
class AdditionalStirrupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        CFBCTRL.NB_ = 5;
        CFBCTRL.RG1COPY = 210000.0F;
        for (int n = 1; n <= 7; ++n)
            At(NODEMAP, n) = 100 + n;
        Element(1, 1, 2, 1, 330, 150);
        Element(2, 2, 3, 1, 330, 560);
        Element(3, 3, 4, 1, 380, 330);
        Element(4, 5, 3, 2, 940, 0);
        Element(5, 7, 6, 1, 0, 0);
        At(CFBSPAN.IBEM1, 5, 4) = -1;
    }
    void TearDown() override { Clear(); }

    static void Clear() {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
        std::memset(NODEMAP, 0, sizeof NODEMAP);
    }
    // Element e from analysis node i to j on grid line `axis`, section 1, with its shears at
    // both ends and the required stirrup value 0.3 at both.
    static void Element(int e, int i, int j, int axis, float vStart, float vEnd) {
        At(CFBSPAN.IBEM1, e, 2) = i;
        At(CFBSPAN.IBEM1, e, 3) = j;
        At(CFBSPAN.IBEM1, e, 4) = 1;
        At(CFBSPAN.IBEM1, e, 5) = axis;
        At(CFBDESIGN.VEND, e, 1) = vStart;
        At(CFBDESIGN.VEND, e, 2) = vEnd;
        At(CFBDESIGN.AG, e, 1) = 0.3F;
        At(CFBDESIGN.AG, e, 2) = 0.3F;
    }
};

struct Result {
    int dia, count;
};

void ExpectResult(const AdditionalStirrups& got, Result expected, const char* what) {
    EXPECT_EQ(got.dia, expected.dia) << what;
    EXPECT_EQ(got.count, expected.count) << what;
}

TEST_F(AdditionalStirrupsTest, ShearAtTheNodeByModeAndFlags) {
    struct Case {
        const char* what;
        int e, node, mode;
        int k30Before, k30Element; // K_30 of elements 1 and 2
        Result expected;
    };
    const Case cases[] = {
        // 150 + 330: q = 1.076 cm².
        {"start, both shears", 2, 102, 0, 0, 0, {12, 4}},
        {"start, mode 1: own start shear 330", 2, 102, 1, 0, 0, {10, 4}},
        {"start, mode 2: own end shear 560", 2, 102, 2, 0, 0, {14, 4}},
        // Mode 1 reads the start shear at the end node too, not 560.
        {"end, mode 1: own start shear", 2, 103, 1, 0, 0, {10, 4}},
        // 560 + 380: q = 2.445 cm².
        {"end, both shears", 2, 103, 0, 0, 0, {18, 4}},
        {"end, mode 2 is for the start only", 2, 103, 2, 0, 0, {18, 4}},
        // Flag 1 before 0: 5 x 150 + 330, q = 2.862 cm².
        {"preceding element flagged", 2, 102, 0, 1, 0, {20, 4}},
        // 150 + 5 x 330, q = 5.004 cm².
        {"element itself flagged", 2, 102, 0, 0, 1, {28, 4}},
        {"both flagged: simply added", 2, 102, 0, 1, 1, {12, 4}},
        // Neither end of the element: the stirrups' own diameter, no positions.
        {"other node", 2, 105, 0, 0, 0, {8, 0}},
    };
    for (const Case& c : cases) {
        At(CFBSPAN.K_30, 1) = c.k30Before;
        At(CFBSPAN.K_30, 2) = c.k30Element;
        ExpectResult(AdditionalStirrupsAt(c.e, kZone, c.node, c.mode, kStirrups,
                                          ExistingStirrupRule::SURPLUS_ONLY),
                     c.expected, c.what);
    }
    EXPECT_FLOAT_EQ(CFBCTRL.RG1_, 0.21F);
}

TEST_F(AdditionalStirrupsTest, DiameterForTheRequiredArea) {
    struct Case {
        const char* what;
        float V, A, zone;
        ExistingStirrupRule rule;
        Result expected;
    };
    const auto current = ExistingStirrupRule::SURPLUS_ONLY;
    const auto earlier = ExistingStirrupRule::ALWAYS;
    const Case cases[] = {
        // (330 / 3.36 - 35.27) / 100 = 0.629: the surplus is deducted (without: 0.982, 12).
        {"surplus deducted", 330, 0.3F, kZone, current, {10, 4}},
        // Required 100 mm² per leg > 50.27: nothing added, q = 0.982 (with: 1.479, 14).
        {"shortfall not added", 330, 2.0F, kZone, current, {12, 4}},
        {"earlier rule adds the shortfall", 330, 2.0F, kZone, earlier, {14, 4}},
        // q = 0.193 would be held by 6 mm: never thinner than the stirrups they add to.
        {"below the stirrups' bar", 200, 0.3F, kZone, current, {8, 4}},
        {"q 7.921", 2780, 0.3F, kZone, current, {32, 4}},
        {"q 8.1: beyond the table", 2840, 0.3F, kZone, current, {8, 4}},
        {"no shear: q <= 0", 0, 0.3F, kZone, current, {8, 4}},
        // 1000 / 200 + 1 = 6 positions: (560 / 2 / 0.21 / 6 / 2 - 35.27) / 100 = 0.758.
        {"longer zone", 560, 0.3F, 1000.0F, current, {10, 6}},
        {"zone 0: one position", 0, 0.3F, 0.0F, current, {8, 1}},
    };
    for (const Case& c : cases) {
        At(CFBDESIGN.VEND, 2, 1) = c.V;
        At(CFBDESIGN.AG, 2, 1) = c.A;
        ExpectResult(AdditionalStirrupsAt(2, c.zone, 102, 1, kStirrups, c.rule), c.expected,
                     c.what);
    }
}

// The additional stirrups are closed stirrups of two legs a position whatever the legs of the
// span's set; the existing set's surplus counts on all its legs. 8 mm at 200 with 4 legs, A 0.3:
// 7.5 mm² required a leg, surplus 4 x 42.77 = 171.07 mm² a position. 560 kN over 4 positions:
// 333.33 mm² a position, (333.33 - 171.07) / 2 / 100 = 0.811 cm² a leg: 12 mm (with the load
// shared over four legs, 0.406: 8 mm, half of it missing from the two legs that are cut).
TEST_F(AdditionalStirrupsTest, TwoLegsAPositionBesideAFourLegSet) {
    At(CFBDESIGN.VEND, 2, 1) = 560.0F;
    ExpectResult(
        AdditionalStirrupsAt(2, kZone, 102, 1, {8, 200, 4}, ExistingStirrupRule::SURPLUS_ONLY),
        {12, 4}, "four legs");
}

// The stirrup strength from the results' RG1_ (kN/m²), or the stirrup class's where they give
// none. 840 kN, 4 positions, 2 legs, surplus 35.27 a leg: (840 x 0.5 / f / 4 - 70.54) / 200.
TEST_F(AdditionalStirrupsTest, StirrupStrengthFromTheResultsOrTheClass) {
    struct Case {
        const char* what;
        float rg1;
        int stirrupClass;
        int expected;
    };
    const Case cases[] = {
        // f 0.21: (500 - 70.54) / 200 = 2.147 cm²: 18 mm.
        {"RG1_ 210000", 210000.0F, 2, 18},
        // f 0.30: (350 - 70.54) / 200 = 1.397 cm²: 14 mm.
        {"RG1_ 300000", 300000.0F, 1, 14},
        {"no RG1_, class 1 (210)", 0.0F, 1, 18},
        {"no RG1_, class 2 (300)", 0.0F, 2, 14},
        {"negative RG1_, class 2", -1.0F, 2, 14},
    };
    At(CFBDESIGN.VEND, 2, 1) = 840.0F;
    for (const Case& c : cases) {
        CFBCTRL.RG1COPY = c.rg1;
        CFBCTRL.IG1_ = c.stirrupClass;
        ExpectResult(
            AdditionalStirrupsAt(2, kZone, 102, 1, kStirrups, ExistingStirrupRule::SURPLUS_ONLY),
            {c.expected, 4}, c.what);
    }
}

TEST(AdditionalStirrupDiameter, FirstBarHoldingTheAreaPerLeg) {
    struct Case {
        float q;
        int d, expected;
    };
    const Case cases[] = {
        {1.131F, 10, 12}, {1.1311F, 10, 14}, {8.043F, 10, 32}, {8.0431F, 10, 10},
        {0.0F, 10, 10},   {0.4F, 10, 10},    {0.4F, 6, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(annotation::AdditionalStirrupDiameter(c.q, c.d), c.expected)
            << "q " << c.q << " d " << c.d;
}

// Beyond the largest bar (8.043 cm², 32 mm) the diameter stays the stirrups' and the area a leg
// needs is given back to be told: (2840 / 3.36 - 35.27) / 100 = 8.100 cm².
TEST_F(AdditionalStirrupsTest, AnAreaBeyondTheLargestBarIsGivenBack) {
    for (const auto& [V, unheld] : {std::pair{2840.0F, 8.100F}, std::pair{2780.0F, 0.0F}}) {
        At(CFBDESIGN.VEND, 2, 1) = V;
        const AdditionalStirrups a =
            AdditionalStirrupsAt(2, kZone, 102, 1, kStirrups, ExistingStirrupRule::SURPLUS_ONLY);
        EXPECT_NEAR(a.unheld, unheld, 0.001F) << V;
    }
}

TEST_F(AdditionalStirrupsTest, EarlierRuleHasNoFactorForFlags) {
    At(CFBSPAN.K_30, 1) = 1;
    ExpectResult(AdditionalStirrupsAt(2, kZone, 102, 0, kStirrups, ExistingStirrupRule::ALWAYS),
                 {12, 4}, "150 + 330");
}

// The element before or after in numbering is taken only where it continues the beam through
// the node: never element 0, never another beam's element.
TEST_F(AdditionalStirrupsTest, NeighbourOnlyWhereItContinuesTheBeam) {
    struct Case {
        const char* what;
        int e, node;
        Result expected;
    };
    const Case cases[] = {
        {"first element: own start shear 330", 1, 101, {10, 4}},
        // Element 4 is another beam: own end shear 330 (with it 2130: 28).
        {"next in numbering on another beam", 3, 104, {10, 4}},
        // Element 3 ends elsewhere: own start shear 940 (with it 1270: 22).
        {"previous in numbering on another beam", 4, 105, {18, 4}},
        {"continuing beam", 3, 103, {18, 4}},
    };
    for (const Case& c : cases)
        ExpectResult(AdditionalStirrupsAt(c.e, kZone, c.node, 0, kStirrups,
                                          ExistingStirrupRule::SURPLUS_ONLY),
                     c.expected, c.what);
    // The element continuing element 3 through node 104 is found where it is numbered: 5, once
    // it starts there (330 + 610).
    At(CFBSPAN.IBEM1, 5, 2) = 4;
    At(CFBDESIGN.VEND, 5, 1) = 610;
    ExpectResult(
        AdditionalStirrupsAt(3, kZone, 104, 0, kStirrups, ExistingStirrupRule::SURPLUS_ONLY),
        {18, 4}, "continuation numbered further on");
}

TEST_F(AdditionalStirrupsTest, NothingWithoutStirrupsOrForAnOverhang) {
    struct Case {
        const char* what;
        int e;
        StirrupBars stirrups;
    };
    const Case cases[] = {
        {"empty stirrup text", 2, {0, 0, 0}}, {"spacing 0", 2, {8, 0, 2}},
        {"no legs", 2, {8, 200, 0}},          {"overhang", 5, kStirrups},
        {"no such element", 6, kStirrups},    {"element 0", 0, kStirrups},
    };
    for (const Case& c : cases)
        ExpectResult(
            AdditionalStirrupsAt(c.e, kZone, 102, 0, c.stirrups, ExistingStirrupRule::SURPLUS_ONLY),
            {0, 0}, c.what);
}

TEST_F(AdditionalStirrupsTest, ElementWithoutAnnotation) {
    // No annotation store entry: the stirrup text is empty, so nothing is needed or drawn.
    for (const auto entry : {&GETFUJIAGUJIND, &GETFUJIAGUJIND20071203}) {
        int dia = -1, spacing = -1, legs = -1, count = -1;
        entry(2, kZone, 102, dia, spacing, legs, count, 0);
        EXPECT_EQ((std::vector<int>{dia, spacing, legs, count}), (std::vector<int>{0, 0, 0, 0}));
    }
}

} // namespace
