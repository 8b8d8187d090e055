// A gallery of cross-section figures drawn through LPM on a sheet in paper millimetres, one
// titled cell per case: its entities are kept as a golden file, and it is exported to PNG for a
// person to look at (build/<preset>/test-output/detail/section_gallery.png).
#include "detail/sections/sheetsections.h"

#include "cadhost/export.h"
#include "entitydump.h"
#include "golden.h"
#include "host/cfg.h"
#include "sectionfixture.h"
#include "testpaths.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sectiontest::At;
using sectiontest::SectionsTest;
using sectiontest::Type;

constexpr float kGalleryCellW = 150.0F, kGalleryCellH = 170.0F;

class SectionGalleryTest : public SectionsTest {
protected:
    // The origin of figure `figure` in cell k (0-based), four to a row, the first row on top, and
    // the cell's title.
    void Place(int figure, int k, const char* title) {
        const int column = k % 4, row = 2 - k / 4;
        const float ox = static_cast<float>(column) * kGalleryCellW;
        const float oy = static_cast<float>(row) * kGalleryCellH;
        pos_[figure - 1][0] = ox + 70.0F;
        pos_[figure - 1][1] = oy + 75.0F;
        cfgSetPen(7, 1, 180, 7, 1);
        const int n = static_cast<int>(std::strlen(title));
        cfgDrawText(n, title, n, ox + 5.0F, oy + kGalleryCellH - 5.0F, 2.5F, 3.5F, 3, 1, 0.0F);
    }
    void Figure(int row, int section, int k, const char* title) {
        At(CFBSHEET.SECORDER, row) = section;
        Place(row, k, title);
    }
};

TEST_F(SectionGalleryTest, SectionCases) {
    const Type types[] = {
        {500, 800, 1500, 300, 200},  {500, 800, 1500, 250, 250}, {500, 800, 500, 250, 250},
        {401, 800, 1501, 250, 250},  {500, 500, 1300, 300, 300}, {500, 1200, 1500, 300, 300},
        {600, 1000, 1600, 300, 200},
    };
    for (int t = 1; t <= 7; ++t)
        SetType(t, types[t - 1]);
    CFBCTRL.IG2_ = 1; // plain flange bars: hooked on an own flange
    Clear();

    // With rebar tables.
    SetSection(1, 1);
    SetSection(2, 2);
    SetSection(3, 3);
    SetSection(4, 1, 4, 1);
    SetSection(5, 4);
    SetSection(6, 1);
    SetSection(7, 1, 4, 0, sectiontest::STIRRUP2, sectiontest::SIDE2);
    CFBSHEET.SECPAIR[5] = 7;
    SetSection(8, 5);
    SetSection(9, 6, 4);
    Figure(1, 1, 0, "1 own flange, rise 100");
    Figure(2, 2, 1, "2 uniform flange");
    Figure(3, 3, 2, "3 flange = web");
    Figure(4, 4, 3, "4 raft");
    Figure(5, 5, 4, "5 odd web 401, flange 1501");
    Figure(6, 6, 5, "6 partner 7");
    Figure(7, 8, 6, "8 hw 500, 4 side bars");
    Figure(8, 9, 7, "9 hw 1200, 4 side bars, level");
    // Section 9 cut in the span of element 5, at the level of group 1.
    CFBSHEET.NSHEETSPAN = 1;
    At(CFBSHEET.SHEETSPAN, 1) = 5;
    At(CFBSHEET.SPANCODE, 1, 2) = 9;
    At(CFBDESIGN.LTYPE, 5, 1) = 1;
    At(CFBDESIGN.DBBG_10, 1) = -1.8F;
    LPM(pos_, 0, 8, CFBSPAN.BEE, 3, sectiontest::kS);

    // The slab on top of the beams.
    CSLABGJ.LDH_ = 1;
    SetSection(10, 7);
    Figure(1, 10, 8, "10 slab on top");
    LPM(pos_, 0, 1, CFBSPAN.BEE, 3, sectiontest::kS);
    CSLABGJ.LDH_ = 0;

    // Without rebar tables: figures by group, callouts.
    CFBSHEET.NOBARTABLE = 1;
    SetSection(11, 7, 6);
    Figure(1, 11, 9, "group 1, no rebar table");
    Figure(2, 1, 10, "group 2, no rebar table");
    LPM(pos_, 0, 2, CFBSPAN.BEE, 3, sectiontest::kS);

    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(Drawing()),
                                      testpaths::SourceDir() / "tests" / "detail" / "golden" /
                                          "section_gallery.txt"));
    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "detail";
    fs::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = 1.0F;
    const fs::path file = dir / "section_gallery.png";
    std::string error;
    ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error, options)) << error;
    EXPECT_GT(fs::file_size(file), 1000U);
}

} // namespace
