// Side bars and flange bars: counts and diameters per face, flange types and choices, against
// hand-worked values; unusable input ends with type 0 or a named element.
#include "design/bars/flangebars.h"
#include "design/driver/driversteps.h"
#include "design/results/records.h"

#include "clearrecords.h"
#include "hostfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using design::At;

class SideBarsTest : public HostTest {
protected:
    void SetUp() override {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
    }
    // Element e on section e: width b, web height `web`, flange thicknesses t4 and t5.
    static void Section(int e, float b, float web, float t4 = 0, float t5 = 0) {
        At(CFBSPAN.IBEM1, e, 4) = e % 2 == 0 ? -e : e; // the magnitude is the section
        At(CFBSPAN.BEE, e, 1) = b;
        At(CFBSPAN.BEE, e, 2) = web;
        At(CFBSPAN.BEE, e, 4) = t4;
        At(CFBSPAN.BEE, e, 5) = t5;
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }
};

TEST_F(SideBarsTest, CountAndDiameterPerFace) {
    struct Case {
        const char* what;
        float b, web, t4, t5;
        int torsionSwitch;
        float torsion; // cm²
        int n, d;
    };
    const Case cases[] = {
        // hweb 800: nint(4.0) - 1 = 3; 0.1 % x 400 x 800 = 320 <= 3 x 144 x 0.785 = 339.1.
        {"web 860", 400, 860, 0, 0, 0, 0, 3, -12},
        {"web 509: hweb 449", 400, 509, 0, 0, 0, 0, 0, -12},
        // hweb 500: nint(2.5) = 3 (half away from zero), 2 bars; 200 <= 2 x 113.0 = 226.1.
        {"half rounds up", 400, 560, 0, 0, 0, 0, 2, -12},
        // H = 860 + 340 = 1200 starts at 16 mm; H 1199 does not.
        {"H 1200", 400, 860, 340, 340, 0, 0, 3, 16},
        {"H 1199", 400, 860, 339, 339, 0, 0, 3, -12},
        // Areq 800: 3 x 12 339.1, 14 461.6, 16 602.9, 18 763.0, 20 942.0.
        {"wide web", 1000, 860, 0, 0, 0, 0, 3, 20},
        // Areq 0.001 x 3000 x 800 = 2400: diameters to 25 (1471.9), then 4 .. 7 x 25: 7 x 490.6 =
        // 3434.4 ... 5 x 490.6 = 2453.1 is the first above 2400.
        {"wider than 25 mm covers", 3000, 860, 0, 0, 0, 0, 5, 25},
        // Torsion 5 cm²: 250 mm² a face; 0 bars climb to 25 mm, then one bar of 490.6.
        {"torsion alone", 400, 509, 0, 0, 1, 5, 1, 25},
        {"torsion switch off", 400, 509, 0, 0, 0, 5, 0, -12},
        // Torsion 10 cm² on 3 x 12: 500 mm² needs 3 x 16 (602.9).
        {"torsion on side bars", 400, 860, 0, 0, 1, 10, 3, 16},
        {"torsion already covered", 400, 860, 0, 0, 1, 6, 3, -12},
    };
    for (const Case& c : cases) {
        SetUp();
        Section(1, c.b, c.web, c.t4, c.t5);
        Section(2, c.b, c.web, c.t4, c.t5); // a negative section number
        At(CFBDESIGN.AG, 1, 13) = c.torsion;
        At(CFBDESIGN.AG, 2, 13) = c.torsion;
        DYAOJIN(2, c.torsionSwitch);
        for (int e : {1, 2}) {
            EXPECT_EQ(At(CFBGJ.SIDEN, e), c.n) << c.what << " element " << e;
            EXPECT_EQ(At(CFBGJ.SIDED, e), c.d) << c.what << " element " << e;
        }
        EXPECT_TRUE(Prompts().empty()) << c.what;
    }
}

TEST_F(SideBarsTest, OnlyTheFirstNElementsAreTreated) {
    Section(1, 400, 860);
    Section(2, 400, 860);
    At(CFBGJ.SIDEN, 2) = 7;
    At(CFBGJ.SIDED, 2) = 9;
    DYAOJIN(1, 0);
    EXPECT_EQ(At(CFBGJ.SIDEN, 1), 3);
    EXPECT_EQ(At(CFBGJ.SIDEN, 2), 7);
    EXPECT_EQ(At(CFBGJ.SIDED, 2), 9);
}

TEST_F(SideBarsTest, UnusableTorsionAreaEndsAndIsNamed) {
    struct Case {
        float torsion;
        int n, d;
        const char* prompt;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // Not a number of any size: the side bars stay as the web asked for.
        {inf, 3, -12, "单元2抗扭纵筋面积无效，未加到腰筋上"},
        {nan, 3, -12, "单元2抗扭纵筋面积无效，未加到腰筋上"},
        // Finite but beyond any section: growth stops at the count limit.
        {1e30f, 100, 25, "单元2腰筋超过100根，截面或抗扭纵筋面积有误"},
    };
    for (const Case& c : cases) {
        SetUp();
        log_.Clear();
        Section(1, 400, 860);
        Section(2, 400, 860);
        At(CFBDESIGN.AG, 2, 13) = c.torsion;
        DYAOJIN(2, 1);
        EXPECT_EQ(At(CFBGJ.SIDEN, 1), 3);
        EXPECT_EQ(At(CFBGJ.SIDEN, 2), c.n) << c.torsion;
        EXPECT_EQ(At(CFBGJ.SIDED, 2), c.d) << c.torsion;
        ASSERT_EQ(Prompts().size(), 1u) << c.torsion;
        EXPECT_NE(Prompts()[0].find(c.prompt), std::string::npos) << Prompts()[0];
    }
}

TEST_F(SideBarsTest, CorruptSectionSizeEndsAndIsNamed) {
    Section(1, 1e9f, 860);
    DYAOJIN(1, 0);
    EXPECT_EQ(At(CFBGJ.SIDEN, 1), 100);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find("单元1腰筋超过100根，截面或抗扭纵筋面积有误"), std::string::npos);
}

// ---- Flange bars ----

TEST(FlangeTable, EntriesAscendAndMatchTheirBars) {
    struct Entry {
        int i, d, s;
        float area;
    };
    const Entry spots[] = {{1, 8, 300, 1.68f},    {8, 12, 300, 3.77f},   {28, 16, 200, 10.05f},
                           {44, 25, 300, 16.36f}, {54, 30, 300, 23.56f}, {89, 36, 100, 101.79f}};
    for (const Entry& e : spots) {
        int d = 0, s = 0;
        FlangeChoice(e.i, d, s);
        EXPECT_EQ(d, e.d) << e.i;
        EXPECT_EQ(s, e.s) << e.i;
        EXPECT_EQ(FLGAREA(e.i), e.area) << e.i;
    }
    for (int i = 1; i <= kFlangeChoices; ++i) {
        int d = 0, s = 0;
        FlangeChoice(i, d, s);
        ASSERT_GT(s, 0) << i;
        // Within the table's rounding of pi d² / 4 per spacing.
        const double exact = 3.14159265 * d * d / 4.0 / s * 10.0;
        EXPECT_NEAR(FLGAREA(i), exact, 0.01 * exact) << i;
        if (i > 1) {
            EXPECT_GE(FLGAREA(i), FLGAREA(i - 1)) << i;
        }
    }
    EXPECT_EQ(FLGCODE(0), 0.0f);
    EXPECT_EQ(FLGCODE(90), 0.0f);
}

class FlangeBarsTest : public ::testing::Test {
protected:
    void SetUp() override { designtest::ClearRecords(); }
    // Beam line k with one element e of kind `kind` and flange area `area` (cm²/m).
    static void Beam(int k, int e, int kind, float area) {
        int& n = CFBSECGJ.BEAMSEG[0][k - 1];
        CFBSECGJ.BEAMSEG[++n][k - 1] = e;
        At(CFBDESIGN.LTYPE, e, 2) = kind;
        At(CFBDESIGN.AG, e, 12) = area;
        CFBCTRL.NZX_ = std::max(CFBCTRL.NZX_, k);
    }
    static int Type(int e) { return static_cast<int>(At(CFBDESIGN.AG, e, 12)); }
    // The number of thresholds: the choices set, from an empty list, up to the last one.
    static int Thresholds() {
        int t = 0;
        while (t < 50 && At(CFBSPAN.FLGDIA, t + 1) != 0)
            ++t;
        return t;
    }
};

TEST_F(FlangeBarsTest, ThresholdsFromTheMergeCoefficient) {
    struct Case {
        float step;
        int thresholds;
        int smallType; // of a beam at 1 % of the largest area: the band above 0 it falls in
    };
    const Case cases[] = {
        // 1 / 0.2f is a little below 5: 6 thresholds, the last a little below 0.
        {0.2f, 6, 5}, {0.25f, 6, 4},  {0.1f, 11, 10},  {0.5f, 4, 2},
        {1.0f, 3, 1}, {0.0f, 49, 48}, {0.01f, 49, 48}, {0.02f, 49, 48},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.GBXSL_ = c.step;
        Beam(1, 1, 1, 10.0f);
        Beam(2, 2, 1, 0.1f);
        YYPJ();
        EXPECT_EQ(Thresholds(), c.thresholds) << c.step;
        EXPECT_EQ(Type(1), 1) << c.step;
        EXPECT_EQ(Type(2), c.smallType) << c.step;
    }
}

TEST_F(FlangeBarsTest, TypesForOneFifthSteps) {
    // Thresholds 10, 8, 6, 4, 2 and a little below 0 (in double from 0.2f).
    CFBCTRL.GBXSL_ = 0.2f;
    Beam(1, 1, 1, 10.0f);
    Beam(2, 2, 1, 7.0f);
    Beam(2, 3, 2, 50.0f); // not kind 1: neither its beam's area nor the largest
    Beam(3, 4, 1, 1.0f);
    Beam(4, 5, 3, 4.0f); // no element of kind 1
    YYPJ();
    const int types[] = {1, 2, 2, 5, 0};
    for (int e = 1; e <= 5; ++e)
        EXPECT_EQ(Type(e), types[e - 1]) << e;
}

TEST_F(FlangeBarsTest, ChoicesPerThreshold) {
    struct Case {
        int grade;
        int dia[6], spc[6];
    };
    const Case cases[] = {
        // First entries of at least 8 mm, at most 200 apart, with area >= 10, 8, 6, 4, 2, 0:
        // 16/200 10.05, 12/130 8.70 (16/250 8.04 stands too far apart), 10/130 6.04, 10/170
        // 4.62, 8/200 2.51 twice.
        {1, {16, 12, 10, 10, 8, 8}, {200, 130, 130, 170, 200, 200}},
        // At least 12 mm: 10/130 (6.04) and the 8 mm entries are passed over; nothing below
        // 12/200 (5.66), even for a tiny area.
        {2, {16, 12, 12, 12, 12, 12}, {200, 130, 170, 200, 200, 200}},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.GBXSL_ = 0.2f;
        CFBCTRL.IG2_ = c.grade;
        Beam(1, 1, 1, 10.0f);
        YYPJ();
        for (int t = 1; t <= 6; ++t) {
            EXPECT_EQ(At(CFBSPAN.FLGDIA, t), c.dia[t - 1]) << c.grade << " " << t;
            EXPECT_EQ(At(CFBSPAN.FLGSPC, t), c.spc[t - 1]) << c.grade << " " << t;
        }
    }
}

// A footing slab's bars stand at most 200 mm apart and carry at least 0.15 % of the flange root
// section: a root 300 mm thick asks 0.0015 · 300 · 1000 = 450 mm² a metre, 4.50 cm²/m.
TEST_F(FlangeBarsTest, SpacingAndRootMinimumOfASlab) {
    struct Case {
        const char* what;
        int grade;
        float area, root; // cm²/m asked by the analysis; flange thickness at the web, mm
        int dia, spc;
    };
    const Case cases[] = {
        // 12/300 (3.77) would carry 2.0 but neither the minimum nor the spacing: 12/200 5.66.
        {"12 mm, the root minimum governs", 2, 2.0f, 300, 12, 200},
        // 8/250 (2.01) would carry 2.0: 10/170 4.62 is the first of at least 4.50.
        {"8 mm, the root minimum governs", 1, 2.0f, 300, 10, 170},
        // A thick root: 0.0015 · 600 · 1000 = 9.00 cm²/m, 14/170 9.06.
        {"a thick root", 1, 2.0f, 600, 14, 170},
        // No flange: the area alone at most 200 apart, 8/200 2.51 (8/250 2.01 stands too far).
        {"a section without flange", 1, 2.0f, 0, 8, 200},
        // 250 mm ask 3.75, less than the analysis' 5.0: 8/100 5.02.
        {"the analysis governs", 1, 5.0f, 250, 8, 100},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.GBXSL_ = 0.2f;
        CFBCTRL.IG2_ = c.grade;
        Beam(1, 1, 1, c.area);
        At(CFBSPAN.IBEM1, 1, 4) = -3; // the section's magnitude counts
        At(CFBSPAN.BEE, 3, 4) = c.root;
        YYPJ();
        EXPECT_EQ(Type(1), 1) << c.what;
        EXPECT_EQ(At(CFBSPAN.FLGDIA, 1), c.dia) << c.what;
        EXPECT_EQ(At(CFBSPAN.FLGSPC, 1), c.spc) << c.what;
    }
}

TEST_F(FlangeBarsTest, EachTypeCoversTheRootsOfItsOwnBeams) {
    // Thresholds 10, 8, 6, ...: beam 1 (10 cm²/m, no flange) is of type 1, beam 2 (7 cm²/m, a
    // 600 mm root asking 9.00) of type 2. Type 1 keeps 16/200 (10.05); type 2 needs the larger of
    // its threshold 8 and 9.00: 14/170 (9.06), where the threshold alone gave 12/130 (8.70).
    CFBCTRL.GBXSL_ = 0.2f;
    CFBCTRL.IG2_ = 1;
    Beam(1, 1, 1, 10.0f);
    Beam(2, 2, 1, 7.0f);
    At(CFBSPAN.IBEM1, 2, 4) = 2;
    At(CFBSPAN.BEE, 2, 4) = 600;
    YYPJ();
    EXPECT_EQ(Type(1), 1);
    EXPECT_EQ(Type(2), 2);
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 1), 16);
    EXPECT_EQ(At(CFBSPAN.FLGSPC, 1), 200);
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 2), 14);
    EXPECT_EQ(At(CFBSPAN.FLGSPC, 2), 170);
}

TEST_F(FlangeBarsTest, AreaAboveTheTableKeepsTheChoice) {
    CFBCTRL.GBXSL_ = 0.5f;
    At(CFBSPAN.FLGDIA, 1) = 99;
    At(CFBSPAN.FLGSPC, 1) = 77;
    Beam(1, 1, 1, 150.0f);
    YYPJ();
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 1), 99);
    EXPECT_EQ(At(CFBSPAN.FLGSPC, 1), 77);
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 2), 36); // 75 cm²/m: 36/130
    EXPECT_EQ(At(CFBSPAN.FLGSPC, 2), 130);
    EXPECT_EQ(Type(1), 1);
}

TEST_F(FlangeBarsTest, UnusableAreasOrCoefficientGiveTypeZero) {
    struct Case {
        const char* what;
        float step, area;
    };
    const Case cases[] = {
        {"negative coefficient", -0.2f, 10.0f},
        {"negative coefficient below -1", -2.0f, 10.0f},
        {"negative area", 0.2f, -5.0f},
        {"not a number", 0.2f, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SetUp();
        CFBCTRL.GBXSL_ = c.step;
        Beam(1, 1, 1, c.area);
        Beam(2, 2, 1, 0.0f);
        YYPJ();
        EXPECT_EQ(At(CFBDESIGN.AG, 1, 12), 0.0f) << c.what;
        EXPECT_EQ(At(CFBDESIGN.AG, 2, 12), 0.0f) << c.what;
    }
}

} // namespace
