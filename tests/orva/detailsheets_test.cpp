// Every detail sheet a user makes from the examples' own scripts: the demo's "LMBREDRAW" with its
// answers on each paper from A0 to A3 (the question to draw the sections smaller answered Yes),
// and the same command on the secondary example's beams on axes A and 1 and its secondary beam
// on A0 and A1. Each sheet is refused with its message and nothing drawn, or read back from its
// DXF file by ezdxf with no text over text, no circle over circle, no text or dimension number on
// another dimension's line or under a leader, no level mark or level line on a dimension, a text
// or a dimension number, no bar-mark circle of an elevation on a bar line other than its own, no
// layer's bars of one mark labelled twice, no bar-mark circle without its number, no circle on a
// column's bar list showing a mark the column dowel table does not have, no text, dimension number
// or circle outside the frame or on its centring marks, no axis bubble over another or crossed by
// another axis's line, nothing on layer "0", every text at a height of the standard series on
// paper, and its dimensions at the elevation and section scales only
// (tests/orva/detailsheets_check.py).
#include "../cadhost/ezdxfrun.h"
#include "demorun.h"
#include "rt/text.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sheet {
    const char* example;
    int paper;
    bool drawn;
    const char* scales;    // the dimensions' value/length ratios of a drawn sheet
    int sectionScale = 20; // typed in the sheet's dialog
    bool oneBeam = false;  // the demo's first beam alone (axis A)
    bool asked = true;     // the question to draw the sections smaller comes (on A1 to A3)
};

std::ostream& operator<<(std::ostream& os, const Sheet& s) {
    return os << s.example << " A" << s.paper << " sections 1:" << s.sectionScale;
}

// The answers of "LMBREDRAW": the demo's elevation scale, the section scale and paper given, Yes
// to the one question.
std::string DialogLines(int paper, int sectionScale, bool asked = true) {
    std::string out = "dialog 2012 ok 1025=50 1026=" + std::to_string(sectionScale) +
                      " 1028=" + std::to_string(paper) + "\n";
    if (paper > 0 && asked)
        out += "msgbox yes\n";
    return out;
}

// The demo's script up to the detail sheet's export, its dialog answered for the paper.
std::string DemoScript(int paper, int sectionScale, bool oneBeam = false, bool asked = true) {
    std::istringstream in(demorun::Slurp(testpaths::SourceDir() / "examples/demo/demo.orva"));
    std::string out, line;
    int picks = 0;
    while (std::getline(in, line)) {
        if (line.rfind("pick ", 0) == 0 && oneBeam && ++picks > 1)
            continue;
        if (line.rfind("dialog 2012", 0) == 0) {
            out += DialogLines(paper, sectionScale, asked);
            continue;
        }
        out += line + "\n";
        if (line.rfind("export current detail.dxf", 0) == 0)
            break;
    }
    return out;
}

// The answer of the file dialog, in the script's UTF-8 (the literal is the module's GBK).
const std::string kFileAnswer = rt::GbkToUtf8("file 施工图/detail.T");

// The secondary example's script with its own detail sheet (the beams on axes A and 1 and the
// secondary beam) on the paper given, exported as "detail.dxf".
std::string SecondaryScript(int paper) {
    std::istringstream in(
        demorun::Slurp(testpaths::SourceDir() / "examples/secondary/secondary.orva"));
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind("dialog 2012", 0) == 0)
            out += DialogLines(paper, 20);
        else if (line.rfind("file ", 0) == 0)
            out += kFileAnswer + "\n";
        else if (line.rfind("export current secondary-sheet.dxf", 0) == 0)
            out += "export current detail.dxf --scale 1\n";
        else if (line.rfind("export current secondary-sheet", 0) != 0)
            out += line + "\n";
    }
    return out;
}

constexpr const char* kCheck = "tests/orva/detailsheets_check.py";

// What tests/orva/detailsheets_check.py finds on dir's "detail.dxf" (its output left in "check").
::testing::AssertionResult CheckSheet(const fs::path& dir, std::string& found) {
    const std::string cmd =
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + (testpaths::SourceDir() / kCheck).string() +
        " " + (dir / "detail.dxf").string() + " > " + (dir / "check").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    found = demorun::Slurp(dir / "check");
    if (status != 0)
        return ::testing::AssertionFailure() << found;
    return ::testing::AssertionSuccess();
}

class DetailSheets : public ::testing::TestWithParam<Sheet> {
protected:
    int Run(const std::string& example, const std::string& script) {
        demorun::WriteExample(testpaths::SourceDir() / "examples" / example, dir_);
        const fs::path bin = testpaths::BinDir();
        std::ofstream(dir_ / "script.orva", std::ios::binary) << script;
        const std::string cmd = (bin / "orva").string() + " --workdir " + dir_.string() + " " +
                                (dir_ / "script.orva").string() + " > " + (dir_ / "out").string() +
                                " 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder folder_;
    const fs::path dir_ = folder_.Path();
};

TEST_P(DetailSheets, RefusedOrReadable) {
    const Sheet s = GetParam();
    const std::string example = s.example;
    const int status =
        Run(example, example == "demo" ? DemoScript(s.paper, s.sectionScale, s.oneBeam, s.asked)
                                       : SecondaryScript(s.paper));
    const std::string out = demorun::Slurp(dir_ / "out");
    if (!s.drawn) {
        // Refused with the layout's message; the file dialog never came, so nothing was drawn.
        EXPECT_NE(out.find(rt::GbkToUtf8("请选更大的图纸")), std::string::npos) << out;
        EXPECT_NE(out.find("answers left unused"), std::string::npos) << out;
        EXPECT_NE(out.find(kFileAnswer), std::string::npos) << out;
        return;
    }
    ASSERT_EQ(status, 0) << out;
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string found;
    ASSERT_TRUE(CheckSheet(dir_, found));
    const std::string expected =
        std::string("TEXTS 0\nCIRCLES 0\nONDIMS 0\nONLEVELS 0\nMARKS "
                    "0\nCALLOUTS 0\nBLANKS 0\nDOWELS 0\nZEROBARS 0\nFRAME 0\n"
                    "AXES 0\nLAYER0 0\nHEIGHTS 0\n") +
        "SCALES " + s.scales + "\n";
    EXPECT_EQ(found, expected);
}

// The demo's sheet fits A0 at 1:20; on A1 its sections would need 1:125, far below a readable
// scale, and on A2 and A3 not even the elevations and tables fit: refused. The secondary
// example's sheet fits A0 at 1:20 and A1 at 1:30 (its tables hold the rows of the additional
// stirrups at the crossings). The demo's sections typed at 1:25, a scale the A0 sheet holds, are
// drawn at it, and so at 1:30, the coarsest the dialog takes (the stirrups' label of a 400 x 1000
// section with two layers at both faces, three rows of side bars and a tie goes to the left). The
// demo's first beam alone fits A1 at 1:20 without a question, and A2 with its sections at 1:30
// (its items keep clear of the frame's centring marks).
INSTANTIATE_TEST_SUITE_P(
    ExamplesOnEachPaper, DetailSheets,
    ::testing::Values(Sheet{"demo", 0, true, "20 50"}, Sheet{"demo", 1, false, ""},
                      Sheet{"demo", 2, false, ""}, Sheet{"demo", 3, false, ""},
                      Sheet{"secondary", 0, true, "20 50"}, Sheet{"secondary", 1, true, "30 50"},
                      Sheet{"demo", 0, true, "25 50", 25}, Sheet{"demo", 0, true, "30 50", 30},
                      Sheet{"demo", 1, true, "20 50", 20, true, false},
                      Sheet{"demo", 2, true, "30 50", 20, true}));

// Model `name` of the generator (tests/support/modelgen.py) written into dir with its results
// derived under the generator's soil pressure; `edit` (python on the model `m`, may be empty)
// changes the model before.
::testing::AssertionResult GeneratedModel(const std::string& name, const fs::path& dir,
                                          const std::string& edit = "") {
    const fs::path bin = testpaths::BinDir();
    const auto run = [](const std::string& cmd) { return std::system(cmd.c_str()) == 0; };
    const std::string model = (dir / "model.json").string();
    if (!run("python3 " + (testpaths::SourceDir() / "tests/support/modelgen.py").string() + " " +
             name + " " + model + " > " + (dir / "pressure").string()))
        return ::testing::AssertionFailure() << "modelgen " << name;
    if (!edit.empty() && !run("python3 -c \"import json, sys; m = json.load(open(sys.argv[1])); " +
                              edit + "; json.dump(m, open(sys.argv[1], 'w'))\" " + model))
        return ::testing::AssertionFailure() << "edit " << edit;
    std::istringstream printed(demorun::Slurp(dir / "pressure")); // "pressure KPA"
    std::string pressure;
    printed >> pressure >> pressure;
    const std::string fixture = (bin / "orva-fixture").string();
    if (!run(fixture + " model " + model + " " + dir.string() + " > /dev/null") ||
        !run(fixture + " results --derive " + model + " --pressure " + pressure + " --beam-table " +
             dir.string() + " > /dev/null"))
        return ::testing::AssertionFailure() << "orva-fixture on " << name;
    return ::testing::AssertionSuccess();
}

// The 3 x 4 model (tests/support/modelgen.py) with every beam 300 x 700 on a 1,200 flange 200
// thick, under the generator's soil pressure: its sections hold two top layers, side bars with a
// tie and 16 mm stirrups in a web 15 paper mm wide at 1:20. The tie bars' callout stands a
// leader's pitch under the top second layer's, the stirrups' under it: the sheet of the beam on
// axis D reads clean.
TEST(NarrowWebSheet, SectionLabelsOfTwoTopLayersAndATie) {
    TempFolder folder;
    const fs::path& dir = folder.Path();
    const fs::path bin = testpaths::BinDir();
    const auto run = [](const std::string& cmd) { return std::system(cmd.c_str()); };
    ASSERT_TRUE(GeneratedModel("m3x4", dir,
                               "[s.update(b=300, h=700, bottomWidth=1200, flange1=200, "
                               "flange2=150) for s in m['fbeamSections']]"));
    std::ofstream(dir / "script.orva", std::ios::binary)
        << "load\ndialog 2009 ok\nstart\nplan\ncommand DRAWFBGJBZ\npick 2700 18300\nesc\n"
        << DialogLines(0, 20) << kFileAnswer
        << "\ncommand LMBREDRAW\nexport current detail.dxf --scale 1\nunload\n";
    ASSERT_EQ(run((bin / "orva").string() + " --workdir " + dir.string() + " " +
                  (dir / "script.orva").string() + " > " + (dir / "out").string() + " 2>&1"),
              0)
        << demorun::Slurp(dir / "out");
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string found;
    ASSERT_TRUE(CheckSheet(dir, found));
    EXPECT_EQ(found, "TEXTS 0\nCIRCLES 0\nONDIMS 0\nONLEVELS 0\nMARKS 0\nCALLOUTS 0\nBLANKS "
                     "0\nDOWELS 0\nZEROBARS 0\nFRAME 0\n"
                     "AXES 0\nLAYER0 0\nHEIGHTS 0\nSCALES 20 50\n");
}

// The sheet of one beam of a generated model on each paper: a beam too long for the sheet split
// (the question unanswered: Yes), the parts placed by what they draw; the sections drawn smaller
// where they do not fit. Drawn, the sheet's texts, dimension numbers and circles stand inside
// its frame clear of the centring marks, and the axis bubbles clear of each other and of every
// axis line but their own (FRAME 0, AXES 0); each column's dowel circles show the marks of the
// dowel table, which follows the beam's one table however many parts the beam is split into
// (BLANKS 0, DOWELS 0); else it is refused with the layout's message. The
// 12 x 12 model's beam on axis A: 12 spans of 3 m, ten of them repeats; seed 27's beam on axis
// B: fourteen spans, split on A0 into a part whose level marks stood on the frame. The first
// fits no paper smaller than A2, the second none smaller than A0. Seed 158's beam on axis B:
// split into three parts, whose columns' circles once showed the beam table's first marks. Seed
// 225's beam on axis 3: a bottom 25 mm wider than the web each side, with no flange bars, whose
// sections once labelled them with empty circles.
struct Generated {
    const char* model;
    const char* pick;
    int paper;
    bool drawn;
};

std::ostream& operator<<(std::ostream& os, const Generated& g) {
    return os << g.model << " A" << g.paper;
}

class GeneratedSheets : public ::testing::TestWithParam<Generated> {};

TEST_P(GeneratedSheets, InsideTheFrameWithTheirAxesApart) {
    const Generated g = GetParam();
    TempFolder folder;
    const fs::path& dir = folder.Path();
    const fs::path bin = testpaths::BinDir();
    ASSERT_TRUE(GeneratedModel(g.model, dir));
    std::ofstream(dir / "script.orva", std::ios::binary)
        << "load\ndialog 2009 ok\nstart\nplan\ncommand DRAWFBGJBZ\npick " << g.pick << "\nesc\n"
        << "dialog 2012 ok 1025=50 1026=20 1028=" << g.paper << "\n"
        << kFileAnswer << "\ncommand LMBREDRAW\nexport current detail.dxf --scale 1\nunload\n";
    const std::string cmd = (bin / "orva").string() + " --workdir " + dir.string() + " " +
                            (dir / "script.orva").string() + " > " + (dir / "out").string() +
                            " 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string out = demorun::Slurp(dir / "out");
    if (!g.drawn) {
        EXPECT_NE(out.find(rt::GbkToUtf8("请选更大的图纸")), std::string::npos) << out;
        return;
    }
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string found;
    ASSERT_TRUE(CheckSheet(dir, found));
    EXPECT_NE(found.find("BLANKS 0\nDOWELS 0\nZEROBARS 0\nFRAME 0\nAXES 0\n"), std::string::npos)
        << found;
}

INSTANTIATE_TEST_SUITE_P(OnEachPaper, GeneratedSheets,
                         ::testing::Values(Generated{"grid12x12", "1500 0", 0, true},
                                           Generated{"grid12x12", "1500 0", 1, true},
                                           Generated{"grid12x12", "1500 0", 2, true},
                                           Generated{"grid12x12", "1500 0", 3, false},
                                           Generated{"grid12x12", "1500 0", 4, false},
                                           Generated{"27", "4500 3900", 0, true},
                                           Generated{"27", "4500 3900", 1, false},
                                           Generated{"158", "1650 3300", 0, true},
                                           Generated{"225", "18300 2100", 0, true}));

} // namespace
