// The design dump on records set in place: axis names as the store holds them, elements of no
// line listed after the lines, values in fixed decimals without a negative zero, bar sets as
// counts and diameters, and crack widths marked above the allowed width or left out where none
// is computed; the header's units and legend, each element labelled with the span the plan
// names it by and followed by the warnings filed under it.
#include "design/driver/designdump.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "rt/text.h"

#include "clearrecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using design::At;

class DesignDumpText : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
        design::ClearElementWarnings();
    }
};

TEST_F(DesignDumpText, LinesByAxisCodeWithTheirNames) {
    CFBCTRL.NB_ = 3;
    CFBCTRL.NZX_ = 2;
    CFBCTRL.NYH_ = 1;
    std::memcpy(CFBDESIGN.X123[0], "A    ", 5); // line 2's name stays zero bytes
    const int codes[] = {2, 7, -1};
    for (int e = 1; e <= 3; ++e)
        At(CFBSPAN.IBEM1, e, 5) = codes[e - 1];
    At(CFBSPAN.MEND, 1, 2) = -0.04F;
    At(CFBDESIGN.VEND, 1, 1) = 712.84F;
    const std::string dump = design::DesignDumpText();
    EXPECT_NE(dump.find("elements 3, lines 2 + 1 arcs\n"
                        "line 2: 1 elements\n"
                        "  element 1: nodes 0 0, GL 0.000, section 0 (b 0.0, web 0.0, h 0.0), "
                        "kind 0\n"
                        "    MEND 0.0 0.0 0.0  VEND 712.8 0.0\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("line 3: 1 elements\n  element 3:"), std::string::npos) << dump;
    EXPECT_NE(dump.find("no line: 1 elements\n  element 2:"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("line 1"), std::string::npos) << dump; // an empty line is left out
}

// Section 400 x 800 under 200 kN·m at both supports, above an allowed 0.15 mm, 10 mm stirrups:
// the bars' centre 40 + 10 + 12.5 = 62.5 mm above the underside, their edge c_s = 40 + 10 = 50.
// Four 25 mm bars: 2.1 · 0.4294 · 158.75 / 2e5 · (1.9 · 50 + 0.08 · 25 / 0.01227) = 0.185 mm
// (sigma 158.75, rho 0.01227, psi 0.429); 2 x 25 + 3 x 22 mm: 2.1 · 0.429 · 146.9 / 2e5 · (95 +
// 0.08 · 23.29 / 0.01326) = 0.156 mm (As 2122 mm², deq 23.29, sigma 146.9, rho 0.01326). No
// mid-span set: "-", not a width of no bars.
TEST_F(DesignDumpText, SetsAndWidthsOfAnElementAndACantilever) {
    CFBCTRL.NB_ = 2;
    CFBCTRL.NZX_ = 1;
    CFBCTRL.IG0_ = 2;
    CFBSPAN.FTK0 = 2.01F;
    CFBSPAN.ES0 = 2.0e5F;
    CFBSECGJ.WLIM = 0.15F;
    At(CFBSPAN.BEE, 1, 1) = 400.0F;
    At(CFBSPAN.BEE, 1, 2) = 800.0F;
    const int ibem[2][3] = {{1, 1, 1}, {-1, 1, 0}}; // section, axis code, position code
    for (int e = 1; e <= 2; ++e) {
        for (int c = 0; c < 3; ++c)
            At(CFBSPAN.IBEM1, e, 4 + c) = ibem[e - 1][c];
        At(CFBDESIGN.LTYPE, e, 2) = 1;
        At(CFBSPAN.MEND, e, 1) = 200.0F;
        At(CFBSPAN.MEND, e, 3) = 200.0F;
        design::SetSupportSet(e, 1, {4, 4, 3, 2});
        design::SetSupportSet(e, 2, {5, 5, 3, 1}); // 2 x 25 + 3 x 22 = 21.22 cm²
        At(CFBGJ.STIRD, e) = 10;
    }
    At(CFBGJ.SIDEN, 1) = 3;
    At(CFBGJ.SIDED, 1) = -12;
    // Element 1 holds a flange area (no flange types chosen), element 2 flange type 3.
    At(CFBDESIGN.AG, 1, 12) = 12.5F;
    At(CFBDESIGN.AG, 2, 12) = 3.0F;
    At(CFBSPAN.FLGDIA, 3) = 12.0F;
    At(CFBSPAN.FLGSPC, 3) = 200.0F;
    const std::string dump = design::DesignDumpText();
    EXPECT_NE(dump.find("FTK0 2.0100, ES0 200000.0, nu 1.0 (older formula 0.7), WLIM 0.15\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("section 1 (b 400.0, web 800.0, h 800.0), kind 1\n"), std::string::npos)
        << dump;
    EXPECT_NE(
        dump.find(
            "    start 4x25 19.64 (N 4, W 4, I 3, M 2)\n"
            "    end 2x25+3x22 21.22 (N 5, W 5, I 3, M 1)\n"
            "    mid -\n"
            "    STIRD 10  TOPTHRU 0  side 3x12 a face (SIDED -12)  flange type 12.50: 0 / 0\n"
            "    widths start 0.185 above WLIM, mid -, end 0.156 above WLIM\n"),
        std::string::npos)
        << dump;
    // The cantilever: no mid-span width with a negative section, none at its free end.
    EXPECT_NE(dump.find("  flange type 3: 12 / 200\n"
                        "    widths start 0.185 above WLIM, mid -, end -\n"),
              std::string::npos)
        << dump;
}

// Element 1 lies in span 2 of JZL1 on axis A between axes 2 and 3 (its own ends), elements 2
// and 3 make up JZL2's cantilever, whose free end crosses no axis; element 4 lies in no span.
// Two warnings are filed under element 1 (one of them twice), one under element 3.
TEST_F(DesignDumpText, ElementsCarryTheirSpanAndTheirWarnings) {
    CFBCTRL.NB_ = 4;
    CFBCTRL.NZX_ = 3;
    std::memcpy(CFBDESIGN.X123[0], "A    ", 5);
    std::memcpy(CFBDESIGN.X123[1], "2    ", 5);
    std::memcpy(CFBDESIGN.X123[2], "3    ", 5);
    for (int e = 1; e <= 4; ++e)
        At(CFBSPAN.IBEM1, e, 5) = 1;
    At(CFBDESIGN.ELECC, 1, 3) = 2;
    At(CFBDESIGN.ELECC, 1, 4) = 3;
    At(CFBDESIGN.ELECC, 2, 3) = 2; // element 2's start; element 3's end is free
    const auto utf8 = [](const char* gbk) { return rt::GbkToUtf8(gbk); };
    design::FileElementWarning(1, "跨中裂缝宽度0.341mm大于0.300mm");
    design::FileElementWarning(1, "梁筋超筋!");
    design::FileElementWarning(1, "跨中裂缝宽度0.341mm大于0.300mm");
    design::FileElementWarning(3, "箍筋直径16mm大于14mm");
    design::FileElementWarning(0, "outside");
    const design::PlanSpanOf spanOf = [](int e) {
        if (e == 1)
            return design::PlanSpan{"JZL1", "第2跨", 1, 1};
        if (e == 2 || e == 3)
            return design::PlanSpan{"JZL2", "悬挑梁", 2, 3};
        return design::PlanSpan{};
    };
    const std::string dump = design::DesignDumpText(spanOf);
    EXPECT_EQ(dump.find(utf8("design records\nunits: lengths")), 0U) << dump;
    EXPECT_NE(dump.find(utf8("areas cm")), std::string::npos) << dump;
    EXPECT_NE(dump.find(utf8("line 1 (A): 4 elements\n"
                             "  JZL1 第2跨, A轴 2–3\n"
                             "  element 1: nodes")),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(utf8("    widths start -, mid -, end -\n"
                             "    warning: 跨中裂缝宽度0.341mm大于0.300mm\n"
                             "    warning: 梁筋超筋!\n"
                             "  JZL2 悬挑梁, A轴 2\n"
                             "  element 2: nodes")),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(utf8("  JZL2 悬挑梁, A轴 2\n  element 3: nodes")), std::string::npos)
        << dump;
    EXPECT_NE(dump.find(utf8("end -\n    warning: 箍筋直径16mm大于14mm\n  element 4: nodes")),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find("outside"), std::string::npos) << dump;
    // Without a labeller the elements stand unlabelled; a new run's clearing drops the warnings.
    design::ClearElementWarnings();
    const std::string bare = design::DesignDumpText();
    EXPECT_EQ(bare.find("\n  JZL"), std::string::npos) << bare;
    EXPECT_EQ(bare.find("\n    warning: "), std::string::npos) << bare;
}

} // namespace
