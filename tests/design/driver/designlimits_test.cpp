// The limits a design run reports: each just inside and just past its limit, against
// hand-worked values, and the way the warnings are shown.
#include "design/driver/designlimits.h"

#include "barfixture.h"
#include "design/bars/midspanbars.h"
#include "design/bars/supportbars.h"
#include "design/code/barcentres.h"
#include "design/code/crackwidth.h"
#include "design/results/elementwarnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;
using design::BarSet;

// Sets by N, W, I, M: I 1 is 32 mm, 3 is 25 mm, 5 is 20 mm; M groups carry the larger bar.
constexpr BarSet k4x25{4, 4, 3, 2};
constexpr BarSet k2x25and2x22{4, 4, 3, 1};
constexpr BarSet k4x20{4, 4, 5, 2};
constexpr BarSet k4x32{4, 4, 1, 2};
constexpr BarSet k10x32{10, 4, 1, 4}; // six 32 mm bars in the second layer
constexpr BarSet k14x28{14, 8, 2, 4}; // 8 + 6 bars of 28 mm

class DesignLimits : public BarDesignTest {
protected:
    void SetUp() override {
        BarDesignTest::SetUp();
        design::ClearWarnings();
        std::memcpy(CFBDESIGN.X123[0], "A    ", 5);
    }
    // Element 1 alone on line A, section 1 of b × h, 6000 long.
    void OneElement(float b, float h) {
        Section(1, b, h);
        Element(1, 1, 6000);
        Line(1, {1});
    }
    // Every text shown, messages and prompt lines, one a line.
    std::string Said() const {
        std::string all;
        for (const auto& calls : {Messages(), Prompts()})
            for (const std::string& c : calls)
                all += c + "\n";
        return all;
    }
    // Runs the report afresh and checks that it says `expected`, or no warning when nullptr.
    void Expect(const char* expected, const std::string& what) {
        design::ClearWarnings();
        log_.Clear();
        design::ReportDesignLimits();
        const std::string said = Said();
        if (expected == nullptr)
            EXPECT_EQ(said.find("警告信息"), std::string::npos) << what << "\n" << said;
        else
            EXPECT_NE(said.find(expected), std::string::npos) << what << "\n" << said;
    }
};

TEST_F(DesignLimits, ClearSpacingOfEachLayerAsDrawn) {
    // The outer bars stand on the 10 mm stirrup at the 40 mm cover, where the section draws
    // them: clear spacing (b - 2 · (40 + 10) - Σd) / (n - 1) against max(25, d) at the bottom
    // (support bars) and max(30, 1.5 d) at the top (mid-span bars). The section is tall enough
    // for no ratio.
    struct Case {
        bool top;
        BarSet set;
        float b;
        const char* said;
    };
    const Case cases[] = {
        // (275 - 100 - 100) / 3 = 25.0; 274 gives 24.67.
        {false, k4x25, 275, nullptr},
        {false, k4x25, 274, "A轴单元1左支座钢筋第1排4根25mm,净距24.7mm小于25.0mm"},
        // The larger bar of two counts: (269 - 100 - 94) / 3 = 25.0; 268 gives 24.67.
        {false, k2x25and2x22, 269, nullptr},
        {false, k2x25and2x22, 268, "第1排2根25mm+2根22mm,净距24.7mm小于25.0mm"},
        // The second layer of six 32 mm bars: (452 - 100 - 192) / 5 = 32.0; 451 gives 31.8.
        {false, k10x32, 452, nullptr},
        {false, k10x32, 451, "左支座钢筋第2排6根32mm,净距31.8mm小于32.0mm"},
        // Top, 20 mm bars: 30 governs, (270 - 100 - 80) / 3 = 30.0; 269 gives 29.67.
        {true, k4x20, 270, nullptr},
        {true, k4x20, 269, "A轴单元1跨中钢筋第1排4根20mm,净距29.7mm小于30.0mm"},
        // Top, 32 mm bars: 1.5 · 32 = 48 governs, (372 - 100 - 128) / 3 = 48.0; 371 gives 47.67.
        {true, k4x32, 372, nullptr},
        {true, k4x32, 371, "跨中钢筋第1排4根32mm,净距47.7mm小于48.0mm"},
        // 14 bars of 28 mm at the top of a 600 web, 8 in the first layer and 6 in the second:
        // (600 - 100 - 8 · 28) / 7 = 276 / 7 = 39.4 < 1.5 · 28 = 42 (measured from 40 mm inside
        // the face, without the stirrup, it read (600 - 80 - 224) / 7 = 42.3 and passed); the
        // second layer (600 - 100 - 6 · 28) / 5 = 66.4 keeps it.
        {true, k14x28, 600, "A轴单元1跨中钢筋第1排8根28mm,净距39.4mm小于42.0mm"},
    };
    for (const Case& c : cases) {
        OneElement(c.b, 3000);
        At(CFBGJ.STIRD, 1) = 10;
        design::SetSupportSet(1, 1, c.top ? BarSet{} : c.set);
        design::SetMidSet(1, c.top ? c.set : BarSet{});
        Expect(c.said, std::to_string(c.b));
    }
}

// A support two elements share carries one set of bars, which each element's section draws
// inside its own stirrup: the spacing is checked, and a set raised, inside the thicker of the
// two. 14 bars of 32 mm (8 in the first layer, 6 in the second) in a 600 web: with 18 mm
// stirrups (600 - 2 · 58 - 8 · 32) / 7 = 228 / 7 = 32.6 keeps max(25, 32) = 32; with 22 mm
// stirrups (600 - 2 · 62 - 256) / 7 = 220 / 7 = 31.4 does not.
TEST_F(DesignLimits, ASharedSupportIsCheckedInsideTheThickerStirrupOfItsTwoSides) {
    constexpr BarSet k14x32{14, 8, 1, 4};
    const struct {
        int first, second; // the two elements' stirrups
        const char* said;
    } cases[] = {
        {18, 18, nullptr},
        {18, 22, "A轴单元1右支座钢筋第1排8根32mm,净距31.4mm小于32.0mm"},
        {22, 18, "A轴单元1右支座钢筋第1排8根32mm,净距31.4mm小于32.0mm"},
        {22, 22, "A轴单元1右支座钢筋第1排8根32mm,净距31.4mm小于32.0mm"},
    };
    EXPECT_TRUE(design::LayersFit(k14x32, 600, 18, false));
    EXPECT_FALSE(design::LayersFit(k14x32, 600, 22, false));
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.first) + "/" + std::to_string(c.second);
        Section(1, 600, 3000);
        Element(1, 1, 6000);
        Element(2, 1, 6000);
        Line(1, {1, 2});
        At(CFBGJ.STIRD, 1) = c.first;
        At(CFBGJ.STIRD, 2) = c.second;
        design::SetSupportSet(1, 2, k14x32);
        design::SetSupportSet(2, 1, k14x32);
        // The thicker of the two at the shared support, each its own at its free end.
        EXPECT_EQ(design::SupportStirrup(1, 2), std::max(c.first, c.second)) << what;
        EXPECT_EQ(design::SupportStirrup(2, 1), std::max(c.first, c.second)) << what;
        EXPECT_EQ(design::SupportStirrup(1, 1), c.first) << what;
        EXPECT_EQ(design::SupportStirrup(2, 2), c.second) << what;
        // Stirrups above 14 mm are warned of too; only the spacing is looked at here.
        design::ClearWarnings();
        log_.Clear();
        design::ReportDesignLimits();
        const std::string said = Said();
        if (c.said == nullptr)
            EXPECT_EQ(said.find("净距"), std::string::npos) << what << "\n" << said;
        else
            EXPECT_NE(said.find(c.said), std::string::npos) << what << "\n" << said;
        // Element 2's section draws the bars the same: it names no support of its own.
        EXPECT_EQ(said.find("A轴单元2左支座"), std::string::npos) << what;
    }
}

TEST_F(DesignLimits, RatioAndCompressionZone) {
    // Four 25 mm bars, As = 4 · 4.909 = 19.636 cm², in a web 400 wide, C30 (fc 14.331), 10 mm
    // stirrups: the bars' centre 40 + 10 + 12.5 = 62.5 from either face, h0 = h - 62.5.
    struct Case {
        const char* what;
        int barClass; // IG0_: 2 fy 300 (ξb 0.550), 3 fy 360 (ξb 0.518)
        bool top;
        float web, flange; // web height and flange thickness (both flanges), h = web + flange
        float bottom;      // bottom width
        float gl;
        const char* said;
    };
    const Case cases[] = {
        // ρ = 1963.6 / (400 h0) against 2.5 %: h0 196.5 gives 2.498 %, h0 195.5 gives 2.511 %;
        // with fy 300, ξ = 0.025 · 300 / 14.331 = 0.523 stays below 0.550.
        {"ratio inside", 2, false, 259, 0, 0, 6000, nullptr},
        {"ratio past", 2, false, 258, 0, 0, 6000, "A轴单元1左支座配筋率2.51%大于2.50%"},
        // x = 360 · 1963.6 / (14.331 · 400) = 123.32: ξ = 0.5170 at h0 238.5, 0.5192 at h0
        // 237.5 against ξb = 0.8 / (1 + 360 / (200000 · 0.0033)) = 0.5176.
        {"depth inside", 3, false, 301, 0, 0, 6000, nullptr},
        {"depth past", 3, false, 300, 0, 0, 6000,
         "A轴单元1左支座相对受压区高度0.519大于界限值0.518"},
        // At mid-span the same bars from the top face, without a flange, ...
        {"mid-span, no flange", 3, true, 300, 0, 0, 6000, "跨中相对受压区高度0.519大于界限值0.518"},
        // ... with a 1200 wide flange 100 thick below: bf = min(1200, 6000 / 3), and
        // x = 706 896 / (14.331 · 1200) = 41.1 lies in the flange: ξ = 0.173.
        {"mid-span, flange", 3, true, 188, 100, 1200, 6000, nullptr},
        // ... but over a span of 1200 only l0 / 3 = 400 = b of the flange works: ξ = 123.32 /
        // 225.5 = 0.547.
        {"mid-span, short span", 3, true, 188, 100, 1200, 1200, "跨中相对受压区高度0.547"},
        // A flange of 19 below 0.1 h0 = 19.75 works up to b + 12 hf = 628 wide:
        // x = (706 896 - 14.331 · 228 · 19) / (14.331 · 400) = 112.48, ξ = 0.570 at h0 197.5;
        // the whole 1200 would give x = 85.3, ξ = 0.432.
        {"mid-span, thin flange", 3, true, 241, 19, 1200, 6000,
         "跨中相对受压区高度0.570大于界限值0.518"},
    };
    for (const Case& c : cases) {
        CFBCTRL.IG0_ = c.barClass;
        OneElement(400, c.web);
        At(CFBSECGJ.BEEC, 1, 3) = c.bottom;
        At(CFBSECGJ.BEEC, 1, 4) = c.flange;
        At(CFBSECGJ.BEEC, 1, 5) = c.flange;
        At(CFBSPAN.GL, 1) = c.gl;
        At(CFBGJ.STIRD, 1) = 10;
        design::SetSupportSet(1, 1, c.top ? BarSet{} : k4x25);
        design::SetMidSet(1, c.top ? k4x25 : BarSet{});
        Expect(c.said, c.what);
    }
}

TEST_F(DesignLimits, ShearSectionAndStirrups) {
    // 0.25 βc fc b h0 with b 500, four 25 mm bars at both supports on 10 mm stirrups, h0 = 1200
    // - 62.5 = 1137.5: C30 βc 1.0, fc 14.3314 gives 2037.75 kN; C60 βc 0.9333, fc 27.505 gives
    // 3650.15 kN. The stirrups' diameter is checked on its own.
    struct Case {
        int grade;
        float v1, v2; // kN at the two ends
        int stirrup;  // mm
        const char* said;
    };
    const Case cases[] = {
        {30, 2037.6f, -100.0f, 10, nullptr},
        {30, 100.0f, -2037.8f, 10, "A轴单元1剪力2037.80kN大于0.25βcfcbh0=2037.75kN,截面过小"},
        {60, 3650.1f, 0.0f, 10, nullptr},
        {60, 3650.2f, 0.0f, 10, "剪力3650.2kN大于0.25βcfcbh0=3650.1kN"},
        {30, 0.0f, 0.0f, 16, "A轴单元1箍筋直径16mm大于14mm"},
    };
    for (const Case& c : cases) {
        CFBCTRL.IR_ = c.grade;
        OneElement(500, 1200);
        At(CFBDESIGN.VEND, 1, 1) = c.v1;
        At(CFBDESIGN.VEND, 1, 2) = c.v2;
        At(CFBGJ.STIRD, 1) = c.stirrup;
        design::SetSupportSet(1, 1, k4x25);
        design::SetSupportSet(1, 2, k4x25);
        Expect(c.said, std::to_string(c.grade) + " " + std::to_string(c.v1));
    }
}

TEST_F(DesignLimits, SectionValuesOfTheCode) {
    // ξb = β1 / (1 + fy / (Es εcu)): 0.8 / (1 + 210 / 693) = 0.614, 0.8 / (1 + 300 / 660) =
    // 0.550, 0.8 / (1 + 360 / 660) = 0.518; C60: β1 0.78, εcu 0.0032: 0.78 / (1 + 360 / 640) =
    // 0.499, α1 0.98, βc 0.933.
    struct Case {
        int grade, barClass;
        float fc, fy, xib, alpha1, betaC;
    };
    const Case cases[] = {
        {30, 1, 14.331f, 210.0f, 0.614f, 1.0f, 1.0f},
        {30, 2, 14.331f, 300.0f, 0.550f, 1.0f, 1.0f},
        {30, 3, 14.331f, 360.0f, 0.518f, 1.0f, 1.0f},
        {60, 3, 27.505f, 360.0f, 0.499f, 0.98f, 0.933f},
    };
    for (const Case& c : cases) {
        const design::SectionValues v = design::SectionValuesOf(c.grade, c.barClass);
        EXPECT_NEAR(v.fc, c.fc, 0.001f) << c.grade;
        EXPECT_FLOAT_EQ(v.fy, c.fy) << c.barClass;
        EXPECT_NEAR(v.xib, c.xib, 0.0005f) << c.grade << " " << c.barClass;
        EXPECT_NEAR(v.alpha1, c.alpha1, 0.0005f) << c.grade;
        EXPECT_NEAR(v.betaC, c.betaC, 0.0005f) << c.grade;
    }
}

TEST_F(DesignLimits, CrackWidthsLeftAboveTheAllowedWidth) {
    // Four 25 mm bars on 10 mm stirrups at the start of a 400 × 800 section under 200 kN·m: w =
    // 0.1846 mm at their centre 62.5 (σ 158.75, ρte 0.01227, ψ 0.4294, c_s 40 + 10 = 50).
    // Elements 1 and 2 alike on one line: one prompt line names both.
    Section(1, 400, 800);
    for (int e : {1, 2}) {
        Element(e, 1, 6000);
        design::SetSupportSet(e, 1, k4x25);
        At(CFBSPAN.MEND, e, 1) = 200.0f;
        At(CFBGJ.STIRD, e) = 10;
    }
    Line(1, {1, 2});
    struct Case {
        float wlim;
        int mode;
        const char* said;
    };
    const Case cases[] = {
        {0.185f, 12, nullptr},
        {0.184f, 12, "裂缝宽度超过允许值0.184mm: A轴单元1左支座0.185, A轴单元2左支座0.185"},
        // Above 1.0 the widths are no target of the design (the selection is off).
        {1.1f, 12, nullptr},
        // Nothing at start-up.
        {0.184f, 13, nullptr},
    };
    for (const Case& c : cases) {
        CFBSECGJ.WLIM = c.wlim;
        CFBCTRL.IDESMODE = c.mode;
        log_.Clear();
        design::ClearWarnings();
        design::ReportDesignLimits();
        const std::vector<std::string> prompts = Prompts();
        if (c.said == nullptr) {
            EXPECT_TRUE(prompts.empty()) << c.wlim;
            continue;
        }
        ASSERT_EQ(prompts.size(), 1u) << c.wlim;
        EXPECT_NE(prompts[0].find(c.said), std::string::npos) << prompts[0];
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(DesignLimits, FirstOfAKindWaitsLaterOnesGoToThePromptSilentAtStartUp) {
    // Three elements with 16 mm stirrups, the second also with too much shear.
    Section(1, 500, 1200);
    for (int e : {1, 2, 3}) {
        Element(e, 1, 6000);
        At(CFBGJ.STIRD, e) = 16;
    }
    At(CFBDESIGN.VEND, 2, 1) = 3000.0f;
    Line(1, {1, 2, 3});
    log_.Clear();
    design::ReportDesignLimits();
    const std::vector<std::string> messages = Messages(), prompts = Prompts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("A轴单元1箍筋直径16mm"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("A轴单元2剪力3000.0kN"), std::string::npos) << messages[1];
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_NE(prompts[0].find("A轴单元2箍筋"), std::string::npos) << prompts[0];
    EXPECT_NE(prompts[1].find("A轴单元3箍筋"), std::string::npos) << prompts[1];
    // A second report in the same run: all on the prompt line.
    log_.Clear();
    design::ReportDesignLimits();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Prompts().size(), 4u);
    // A new run clears the counts, also those of the over-reinforcement warnings.
    CHAOJIN(3);
    design::ClearWarnings();
    log_.Clear();
    design::ReportDesignLimits();
    CHAOJIN(3);
    EXPECT_EQ(Messages().size(), 3u);
    // Nothing at all at start-up.
    CFBCTRL.IDESMODE = 13;
    design::ClearWarnings();
    log_.Clear();
    design::ReportDesignLimits();
    EXPECT_TRUE(log_.Calls().empty());
}

// Every warning is filed under its element for the design report, in the order given, also at
// start-up where nothing is shown; an over-reinforcement warning under the element it was given
// for; a new run starts with none.
TEST_F(DesignLimits, WarningsAreFiledUnderTheirElementAlsoAtStartUp) {
    Section(1, 500, 1200);
    for (int e : {1, 2}) {
        Element(e, 1, 6000);
        At(CFBGJ.STIRD, e) = 16;
    }
    At(CFBDESIGN.VEND, 2, 1) = 3000.0f;
    design::SetSupportSet(2, 1, k4x25);
    At(CFBSPAN.MEND, 2, 1) = 600.0f; // 0.55 mm at element 2's start (sigma 308, psi 0.68)
    CFBSECGJ.WLIM = 0.3f;
    Line(1, {1, 2});
    using Filed = std::vector<std::string>;
    for (const int mode : {12, 13}) {
        CFBCTRL.IDESMODE = mode;
        design::ClearWarnings();
        log_.Clear();
        design::ReportDesignLimits();
        design::OverReinforced(3, 1);
        EXPECT_EQ(log_.Calls().empty(), mode == 13) << mode;
        // The crack-width selection's own prompt, whatever the mode.
        design::ReportIterationStopped(1);
        EXPECT_EQ(design::ElementWarnings(1),
                  (Filed{"A轴单元1箍筋直径16mm大于14mm", "支座超筋!",
                         "单元1按裂缝宽度选筋已达超筋限值, 取最后一次配筋"}))
            << mode;
        const Filed& second = design::ElementWarnings(2);
        ASSERT_EQ(second.size(), 3u) << mode;
        EXPECT_EQ(second[0].find("A轴单元2剪力3000.0kN"), 0u) << second[0];
        EXPECT_EQ(second[1], "A轴单元2箍筋直径16mm大于14mm");
        EXPECT_EQ(second[2].find("左支座裂缝宽度"), 0u) << second[2];
        EXPECT_NE(second[2].find("mm大于0.300mm"), std::string::npos) << second[2];
    }
    design::ClearWarnings();
    EXPECT_TRUE(design::ElementWarnings(1).empty());
    EXPECT_TRUE(design::ElementWarnings(2).empty());
}

TEST_F(DesignLimits, ASharedSupportIsNamedOnce) {
    // Elements 1 and 2 on line A; the support between them too tight (b 254, four 25 mm bars).
    Section(1, 254, 3000);
    Element(1, 1, 6000);
    Element(2, 1, 6000);
    Line(1, {1, 2});
    design::SetSupportSet(1, 2, k4x25);
    design::SetSupportSet(2, 1, k4x25);
    log_.Clear();
    design::ReportDesignLimits();
    std::string said = Said();
    EXPECT_NE(said.find("A轴单元1右支座"), std::string::npos) << said;
    EXPECT_EQ(said.find("单元2左支座"), std::string::npos) << said;
    // A different set at the start of element 2 is its own: (254 - 80 - 128) / 3 = 15.3.
    design::SetSupportSet(2, 1, k4x32);
    design::ClearWarnings();
    log_.Clear();
    design::ReportDesignLimits();
    said = Said();
    EXPECT_NE(said.find("A轴单元1右支座"), std::string::npos) << said;
    EXPECT_NE(said.find("A轴单元2左支座"), std::string::npos) << said;
}

TEST_F(DesignLimits, LinesAreNamedByTheirAxis) {
    struct Case {
        const char* axis; // X123 of line 1; the arc is line 2
        int line;
        const char* said;
    };
    const Case cases[] = {
        {"A    ", 1, "A轴单元1箍筋"},
        {"12   ", 1, "12轴单元1箍筋"},
        {"\0\0\0\0\0", 1, "轴线1单元1箍筋"},
        {"A    ", 2, "弧线1单元1箍筋"},
    };
    for (const Case& c : cases) {
        std::memcpy(CFBDESIGN.X123[0], c.axis, 5);
        Section(1, 500, 1200);
        Element(1, 1, 6000);
        At(CFBGJ.STIRD, 1) = 16;
        CFBCTRL.NZX_ = 1;
        CFBCTRL.NYH_ = 1;
        design::Beamseg(3 - c.line, 0) = 0;
        design::Beamseg(c.line, 0) = 1;
        design::Beamseg(c.line, 1) = 1;
        Expect(c.said, c.axis);
    }
}

} // namespace
