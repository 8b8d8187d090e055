// The demo's table editor session: after demo.orva has left the plan, table.orva opens the editor
// on axis 1, edits, copies and closes it; the grid as the log shows it at the end and the store
// the next start-up reads are pinned by their golden, and the three previews, the editor's window
// and its grid are pictures.
#include "demorun.h"
#include "golden.h"
#include "rt/text.h"
#include "textclashes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using demorun::Slurp;

class DemoTableScript : public demorun::DemoFolder {};

TEST_F(DemoTableScript, TheEditedGridReachesTheStoreTheNextStartUpReads) {
    ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
    ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/table.orva")), 0)
        << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    // Orva prints UTF-8; the literals here are GBK.
    const auto utf8 = [](const char* gbk) { return rt::GbkToUtf8(gbk); };
    EXPECT_NE(out.find(utf8("[dialog] dialog 2013 \"修改5号连梁钢筋\" shown:")), std::string::npos)
        << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << out;
    for (const char* png : {"preview-left.png", "preview-mid.png", "preview-right.png",
                            "table-window.png", "table-grid.png", "table-plan.png"})
        EXPECT_EQ(Slurp(dir_ / png).substr(1, 3), "PNG") << png;

    // The grid as the editor closed, then the store read back.
    std::istringstream lines(out);
    std::string line, grid;
    while (std::getline(lines, line))
        if (line.rfind("[dialog] dialog 2013 grid 2022 ", 0) == 0)
            grid += line + "\n";
    const std::string closed = grid.substr(grid.rfind("[dialog] dialog 2013 grid 2022 row 0:"));
    // Span 2's bars went to spans 3 and 4; span 1's bottom-right bars follow span 2's left ones.
    // The copy left its source alone: span 2's right bars are the design's at support C
    // (6C25+3C22,3/6), and span 3's left bars, over the support it shares with span 2, are
    // those; span 4's left follows span 3 (the copy once set span 2's right to its left bars).
    EXPECT_NE(closed.find(utf8("row 1: |下部左侧筋|4C25|4C25+2C22|6C25+3C22,3/6|6C25+3C22,3/6")),
              std::string::npos)
        << closed;
    EXPECT_NE(closed.find(utf8("row 2: |下部右侧筋|*4C25+2C22|*6C25+3C22,3/6|")), std::string::npos)
        << closed;
    // The copy onto spans 3 and 4 keeps the supports' bars together: every span's bottom-right
    // bars (a read-only cell, marked "*") are the next span's bottom-left bars.
    const auto cells = [&](int row) {
        const std::string head =
            utf8("[dialog] dialog 2013 grid 2022 row ") + std::to_string(row) + ": |";
        const std::size_t at = closed.find(head);
        std::vector<std::string> rowCells;
        if (at == std::string::npos)
            return rowCells;
        std::istringstream in(
            closed.substr(at + head.size(), closed.find('\n', at) - at - head.size()));
        for (std::string cell; std::getline(in, cell, '|');)
            rowCells.push_back(cell.starts_with("*") ? cell.substr(1) : cell);
        return rowCells;
    };
    const std::vector<std::string> left = cells(1), right = cells(2);
    ASSERT_EQ(left.size(), 5U) << closed; // the label and four spans
    ASSERT_EQ(right.size(), 5U) << closed;
    for (std::size_t k = 2; k < left.size(); ++k)
        EXPECT_EQ(right[k - 1], left[k]) << "span " << k;
    // The plan the editor leaves: the rows it adds (span 1's side bars before its stirrups) and
    // the longer bars at the supports stand clear of the texts kept from before, the collective
    // annotation among them.
    EXPECT_EQ(textclashes::TextsOverTexts(dir_ / "Fbpf.T"), std::vector<std::string>{});
    const std::string dump = out.substr(out.rfind("version "));
    EXPECT_TRUE(golden::MatchesGolden(closed + dump,
                                      testpaths::SourceDir() / "tests/orva/golden/demotable.txt"));
}

} // namespace
