// The demo's own script with its results: "DRAWFBGJBZ" annotates the plan, the exported DXF passes
// an independent reader's audit with the notation on its four layers, and unloading saves the
// annotation store in the current layout.
#include "demorun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using demorun::Slurp;

const char* const kNotationCheck = R"(# -*- coding: gbk -*-
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1] + "/plan.dxf")
print("AUDIT", len(d.audit().errors))
msp = d.modelspace()
for layer in ["基础梁水平集中标注", "基础梁垂直集中标注", "基础梁水平原位标注", "基础梁垂直原位标注"]:
    print(layer, len(msp.query('TEXT[layer=="%s"]' % layer)),
          len(msp.query('LINE[layer=="%s"]' % layer)))
print("NAMES", " ".join(sorted(e.dxf.text for e in msp.query("TEXT") if e.dxf.text.startswith("JZL"))))
)";

class DemoNotation : public demorun::DemoFolder {};

TEST_F(DemoNotation, PlanAnnotatedExportedAndStoreSaved) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    EXPECT_EQ(Slurp(dir_ / "JZBZ_DAT.STA"), " 1\n 0.0\n 0.0\n");
    EXPECT_EQ(Slurp(dir_ / "fbeam.gj").substr(0, 4), std::string("\x7d\x67\x32\x01", 4));

    std::ofstream(dir_ / "check.py") << kNotationCheck;
    const std::string check = "PYTHONIOENCODING=gbk /usr/bin/python3 " +
                              (dir_ / "check.py").string() + " " + dir_.string() + " > " +
                              (dir_ / "check").string() + " 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(check.c_str())), 0) << Slurp(dir_ / "check");
    const std::string got = Slurp(dir_ / "check");
    static constexpr char kNames[] =
        "NAMES JZL1(3A)500*1200Y JZL2(3) JZL2(3)400*1000Y JZL3(3)500*1200Y JZL4(3A)500*1200Y "
        "JZL5(3)400*1000Y JZL6(3)400*1000Y JZL7(3)500*1200Y\n";
    const char* const want[] = {
        "AUDIT 0\n",
        // Axes A to D: a leader each and their rows (axis C grouped under axis B: one row).
        "基础梁水平集中标注 17 4\n",
        // Axes 1 to 4.
        "基础梁垂直集中标注 22 4\n",
        // The cantilevers' spans (on A and on 1) take stirrups of their own shear, 8 mm (AG 1.63
        // cm² a spacing over four legs: 0.41 cm² a leg), against the collective text's 10 mm:
        // an in-situ stirrup text each.
        "基础梁水平原位标注 18 0\n",
        "基础梁垂直原位标注 24 0\n",
        kNames,
    };
    for (const char* line : want)
        EXPECT_NE(got.find(line), std::string::npos) << line << got;
}

} // namespace
