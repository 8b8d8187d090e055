// orva's design and designdump statements on the demo's results: the design with the selection by
// crack width off, the demo's own script (the parameter sheet turns the selection on) pinned by
// its golden, a design from the beam table, and malformed statements.
#include "demorun.h"
#include "golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using demorun::Slurp;

// The lines of element e in a dump, up to the next element or line.
std::string ElementBlock(const std::string& dump, int e) {
    const std::string head = "  element " + std::to_string(e) + ":";
    const auto from = dump.find(head);
    if (from == std::string::npos)
        return "";
    auto to = dump.find("\n  element ", from + 1);
    const auto line = dump.find("\nline ", from + 1);
    if (line < to)
        to = line;
    return dump.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

class DesignDumpTest : public demorun::DemoFolder {};

// Axis A (500 x 1200, C30, HRB400) without the selection by crack width: the sets that the station
// areas alone ask for, e.g. 2x20+3x18 = 2 x 3.142 + 3 x 2.545 = 13.92 cm² for 13.79 at mid-span,
// 4x25+2x22 = 4 x 4.909 + 2 x 3.801 = 27.24 cm² for 26.29 at the interior columns, the minimum
// 0.2 % x 500 x 1200 = 12.00 cm² of the cantilever by 4x18+1x16 = 12.19 cm².
TEST_F(DesignDumpTest, TheDemosDesignWithoutTheSelectionByCrackWidth) {
    ASSERT_EQ(Run("load\ndialog 2009 ok\nstart\ndesign 12\ndesigndump design.txt\nunload\n"), 0)
        << Slurp(dir_ / "err");
    EXPECT_NE(Slurp(dir_ / "out").find("design: mode 12, cancel 0"), std::string::npos);
    const std::string dump = Slurp(dir_ / "design.txt");
    EXPECT_NE(dump.find(", WLIM 1.10\n"), std::string::npos) << dump;
    const struct {
        int element;
        const char* line;
    } cases[] = {
        {1, "  element 1: nodes 1 2, GL 6000.000, section 1 (b 500.0, web 950.0, h 1200.0), "
            "kind 1\n    MEND 252.1 -518.4 786.7  VEND 712.8 907.2\n"},
        {1, "    start 4x25 19.64 (N 4, W 6, I 3, M 2)\n"
            "    end 4x25+2x22 27.24 (N 6, W 6, I 3, M 2)\n"
            "    mid 2x20+3x18 13.92 (N 5, W 5, I 5, M 1)\n"},
        {2, "    start 4x25+2x22 27.24 (N 6, W 6, I 3, M 2)\n"
            "    end 4x25+2x22 27.24 (N 6, W 6, I 3, M 2)\n"
            "    mid 2x25+3x22 21.22 (N 5, W 5, I 3, M 1)\n"},
        {3, "    start 4x25+2x22 27.24 (N 6, W 6, I 3, M 2)\n"
            "    end 4x25 19.64 (N 4, W 6, I 3, M 2)\n"
            "    mid 2x20+3x18 13.92 (N 5, W 5, I 5, M 1)\n"},
        // The cantilever's own mid-span set, and beside it the set of element 3 that the plan
        // shows over it.
        {4,
         "    start 4x25 19.64 (N 4, W 6, I 3, M 2)\n"
         "    end 4x25 19.64 (N 4, W 6, I 3, M 2)\n"
         "    mid 4x18+1x16 12.19 (N 5, W 5, I 6, M 2); the plan shows element 3's mid 2x20+3x18 "
         "13.92 (N 5, W 5, I 5, M 1)\n"},
        // Side bars: web 950 - 60 = 890 mm, 4.45 rounded less 1 = 3 a face; 16 mm from a height of
        // 1200 on: 603 mm² for 0.1 % x 500 x 890 = 445 mm².
        {1, "    STIRD 10  TOPTHRU 0  side 3x16 a face (SIDED 16)"},
        // Section 2, 400 x 1000, web 775: 3 x 12 mm = 339 mm² for 286 mm², the starting 12 mm.
        {5, "    STIRD 10  TOPTHRU 0  side 3x12 a face (SIDED -12)"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ElementBlock(dump, c.element).find(c.line), std::string::npos)
            << c.line << ElementBlock(dump, c.element);
    EXPECT_EQ(dump.find("above WLIM"), std::string::npos);
}

// The demo's script: the design again after the parameter sheet has turned on the selection by an
// allowed crack width of 0.3 mm; its dump is the golden.
TEST_F(DesignDumpTest, TheDemosDesignWithTheSelectionByCrackWidth) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    EXPECT_NE(out.find("[dialog] dialog 2017 closed with 1: "), std::string::npos) << out;
    EXPECT_NE(out.find("design: mode 999, cancel 0"), std::string::npos) << out;
    const std::string dump = Slurp(dir_ / "design.txt");
    EXPECT_NE(dump.find("source 1, mode 12\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(", WLIM 0.30\n"), std::string::npos) << dump;
    // The iteration raised the far-end areas of axis A's first element from 26.29 / 26.87 cm²:
    // by 1.15 (30.23 / 30.90), then 2.0 at a time to 40.23 / 40.90.
    EXPECT_NE(ElementBlock(dump, 1).find("    ASUP 10.78 11.01 40.23 40.90"), std::string::npos)
        << ElementBlock(dump, 1);
    EXPECT_TRUE(
        golden::MatchesGolden(dump, testpaths::SourceDir() / "tests/orva/golden/demodesign.txt"));
}

// A design keeps nothing of an earlier run in the session: the demo designed at its own 150 kPa and
// then on results derived at 400 kPa (another folder) dumps what a fresh session at 400 kPa dumps,
// cantilevers' stirrups included.
TEST_F(DesignDumpTest, ADesignOnOtherResultsEqualsAFreshSessions) {
    const std::filesystem::path heavy = dir_ / "heavy", fresh = dir_ / "fresh";
    for (const auto& folder : {heavy, fresh}) {
        std::filesystem::create_directories(folder);
        demorun::ModelAndDerivedResults(testpaths::SourceDir() / "examples/demo/foundation.json",
                                        400, folder);
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::string selection = "dialog 2017 ok 2015:1043=1 2015:1045=0.3\ndesign 999\n";
    ASSERT_EQ(Run("load\ndialog 2009 ok\nstart\n" + selection + "design 12\ncd heavy\n" +
                  selection + "design 12\ndesigndump design.txt\nunload\n"),
              0)
        << Slurp(dir_ / "err");
    ASSERT_EQ(Run("cd fresh\nload\ndialog 2009 ok\nstart\n" + selection +
                  "design 12\ndesigndump design.txt\nunload\n"),
              0)
        << Slurp(dir_ / "err");
    const std::string again = Slurp(heavy / "design.txt"), first = Slurp(fresh / "design.txt");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(again, first);
    // The cantilevers at 400 kPa (elements 4 and 14, V 1296 kN) carry stirrups of their own
    // shear: AG 4.70 cm² a spacing over the four legs of a 500 mm web, 1.175 cm² a leg, 14 mm
    // (1.539 >= 1.175 > 1.131), not the 10 mm of the 150 kPa run.
    for (int e : {4, 14})
        EXPECT_NE(ElementBlock(first, e).find("    STIRD 14  "), std::string::npos)
            << ElementBlock(first, e);
}

// The secondary example's bays of 3,000 beside the secondary beam: on axis B the end group 3 of
// the bay 1/1-2 must reach 2,450 from axis 2, past the bay's middle, where the start support's
// reach ends: the group runs through the bay (both cut-offs 1,500) and the start support's set is
// raised to the group's count, 2x25+3x22 = 21.22 cm² (was 2x25+2x22 = 17.42 cut off past each
// other). Every cut-off of the design lies within half its element.
TEST_F(DesignDumpTest, ASupportGroupReachingPastTheMiddleRunsThrough) {
    demorun::WriteExample(testpaths::SourceDir() / "examples/secondary", dir_);
    ASSERT_EQ(Run("load\nstart\nplan\ndesign 12\ndesigndump design.txt\nunload\n"), 0)
        << Slurp(dir_ / "err");
    const std::string dump = Slurp(dir_ / "design.txt");
    const std::string bay = ElementBlock(dump, 7);
    EXPECT_NE(bay.find("GL 3000.000"), std::string::npos) << bay;
    EXPECT_NE(bay.find("LCUT 1500 1500 0 1500 1500 0"), std::string::npos) << bay;
    EXPECT_NE(bay.find("start 2x25+3x22 21.22"), std::string::npos) << bay;
    int elements = 0;
    for (int e = 1; !ElementBlock(dump, e).empty(); ++e, ++elements) {
        const std::string block = ElementBlock(dump, e);
        const auto gl = block.find(", GL ");
        const auto cuts = block.find("LCUT ");
        ASSERT_NE(gl, std::string::npos) << block;
        ASSERT_NE(cuts, std::string::npos) << block;
        const double half = std::stod(block.substr(gl + 5)) / 2.0;
        std::istringstream in(block.substr(cuts + 5));
        for (int c = 1; c <= 6; ++c) {
            int cut = -1;
            in >> cut;
            EXPECT_GE(cut, 0) << block;
            EXPECT_LE(cut, half) << block;
        }
    }
    EXPECT_GT(elements, 10);
}

TEST_F(DesignDumpTest, TheDemosDesignFromTheBeamTable) {
    ASSERT_EQ(Run("load\ndialog 2009 cancel\nstart\ndesign 13\ndesigndump design.txt\nunload\n"), 0)
        << Slurp(dir_ / "err");
    const std::string dump = Slurp(dir_ / "design.txt");
    EXPECT_NE(dump.find("source 2, mode 13\n"), std::string::npos) << dump;
    // Areas of the element's own segment (F5 10.78, F6 13.79 negated), no support-face moments.
    // Stirrups (fyv 210): at node 1, V 712.8 is carried with the least ratio, 0.24 x 1.43 / 210
    // x 500 x 200 = 163.4 mm2; at node 2 (907.2e3 - 0.7 x 1.43 x 500 x 1160) x 200 / (1.25 x
    // 210 x 1160) = 214.5 mm2.
    EXPECT_NE(ElementBlock(dump, 1).find(
                  "    MEND 0.0 0.0 0.0  VEND 712.8 907.2\n"
                  "    links: previous 0, next 2, section 1  ELECC 0 0 5 6\n"
                  "    AG 1.63 2.15  26.29 26.29 26.29 26.29 -13.79 26.29 26.29 26.29 26.29"),
              std::string::npos)
        << dump;
}

TEST_F(DesignDumpTest, MalformedStatementsAndAMissingModule) {
    struct Case {
        const char* script;
        int status;
    };
    for (const Case& c :
         {Case{"load\ndesign twelve\n", 2}, Case{"load\ndesign\n", 2},
          Case{"load\ndesigndump\n", 2}, Case{"design 12\n", 1}, Case{"designdump d.txt\n", 1},
          Case{"load\ndesigndump no/such/folder/d.txt\n", 1}})
        EXPECT_EQ(Run(c.script), c.status) << c.script;
}

} // namespace
