// The routines without a command on the demo (examples/demo/routines.orva after demo.orva): the
// exchange of the annotations of axes B and C, C grouped under B's name, read back from the store
// file before and after; axes A and B (four spans and three) are not exchanged; the check sketch
// of the elements pinned by its golden dump, its picture beside it in test-output/orva.
#include "demorun.h"
#include "entitydump.h"
#include "golden.h"

#include "cadhost/drawingfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using demorun::Slurp;

// "m_nBeam" of each collective record of a store dump, in file order.
std::vector<std::string> CollectiveBeams(const std::string& dump) {
    std::vector<std::string> out;
    bool collective = false;
    std::size_t at = 0;
    while (at < dump.size()) {
        const std::size_t end = std::min(dump.find('\n', at), dump.size());
        const std::string line = dump.substr(at, end - at);
        at = end + 1;
        if (line.rfind("CBz_", 0) == 0 || line.rfind("CBeam_", 0) == 0)
            collective = line.rfind("CBz_Jz", 0) == 0;
        if (collective && line.rfind("  m_nBeam ", 0) == 0)
            out.push_back(line.substr(10));
    }
    return out;
}

class DemoRoutines : public demorun::DemoFolder {};

TEST_F(DemoRoutines, ExchangeTwoBeamsAndSketchTheElements) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/routines.orva")), 0)
        << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    const std::size_t first = out.find("version "), second = out.find("version ", first + 1);
    ASSERT_NE(second, std::string::npos) << out;
    const std::string before = out.substr(first, second - first);
    const std::string after = out.substr(second);
    // Records 2 and 3 (JZL2 and JZL3, grouped under JZL2) changed beams; the rest did not.
    EXPECT_EQ(CollectiveBeams(before),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(CollectiveBeams(after),
              (std::vector<std::string>{"1", "3", "2", "4", "5", "6", "7", "8"}));

    cadhost::CDrawing sketch;
    std::string error;
    ASSERT_TRUE(cadhost::ReadDrawingFile((dir_ / "sketch.t").string(), sketch, nullptr, error))
        << error;
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(sketch),
                                      testpaths::SourceDir() /
                                          "tests/orva/golden/demoroutines-sketch.txt"));
    EXPECT_EQ(ExportPicture("sketch.t", "demoroutines-sketch.png"), 0) << Slurp(dir_ / "err");
}

} // namespace
