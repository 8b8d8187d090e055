// A gallery of the section and elevation primitives, one labelled figure per case, drawn through
// the headless host at the section scale 1:20: its entities are kept as a golden file, and it is
// exported to PNG for a person to look at and to DXF for an independent reader's audit
// (build/<preset>/test-output/detail/primitives_gallery.*).
#include "detail/elevation/barmarks.h"
#include "detail/sections/sectionbars.h"
#include "detail/sections/sidebarrows.h"
#include "detail/sheet/labels.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/export.h"
#include "entitydump.h"
#include "golden.h"
#include "host/cfg.h"
#include "primtest.h"
#include "testpaths.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using primtest::PrimitiveTest;

// A cell is 80 x 140 mm on paper at 1:20. The offsets used in the cases below are laid out for
// this size, so a smaller cell would let neighbouring figures run into each other.
constexpr float kCellW = 1600.0F, kCellH = 2800.0F;

// Entry i of mark belongs to entry i of cnt. The titles count rows from 1, so index 0 is row 1 and
// index 4 is row 5. Both arrays start at zero, so a case fills in just the rows it wants drawn.
struct Bars {
    std::array<int, 13> cnt{};
    std::array<int, 13> mark{};
};

class GalleryTest : public PrimitiveTest {
protected:
    // The lower-left corner of cell k (0-based), four to a row, the first row on top.
    static void Cell(int k, float& ox, float& oy) {
        // For k = 5 the remainder 1 gives ox = 1600 and row 3 - 1 = 2 gives oy = 5600. Cell 15
        // ends at the bottom right with oy = 0; a k of 16 or more would fall below the origin.
        ox = static_cast<float>(k % 4) * kCellW;
        const int row = 3 - k / 4;
        oy = static_cast<float>(row) * kCellH;
    }
    // Leaves its own pen set, so a case that draws its own lines must call cfgSetPen after the
    // title.
    void Title(int k, const char* text) {
        float ox = 0, oy = 0;
        Cell(k, ox, oy);
        cfgSetPen(7, 1, 180, 7, 1);
        const int n = static_cast<int>(std::strlen(text));
        // Alignment 3, 1 makes the text begin at the point and stand on it; with a height of 70
        // its top stays 80 mm under the cell's upper edge.
        cfgDrawText(n, text, n, ox + 100.0F, oy + kCellH - 150.0F, 50.0F, 70.0F, 3, 1, 0.0F);
    }
    // A 400 x 800 web with its stirrup, bars and caption; a flange to xlim when it is wider.
    void Section(int k, const char* title, const Bars& bars, int b = 400, int caption = 1,
                 int partner = 0) {
        Title(k, title);
        float ox = 0, oy = 0;
        Cell(k, ox, oy);
        const float xl = ox + 300.0F, xr = xl + static_cast<float>(b), yb = oy + 1300.0F,
                    yt = yb + 800.0F;
        // A web under 600 gets a flange reaching 300 mm past its right side; a wider one has xlim
        // equal to xr. With b = 400 the web runs from ox + 300 to ox + 700 and the flange to ox +
        // 1000.
        const float xlim = b < 600 ? xr + 300.0F : xr;
        cfgSetPen(8, 1, 180, 7, 1);
        // Goes round from the lower left corner, steps out at yt - 200 for a flange 200 mm thick,
        // and repeats the first point to close the outline.
        const float xs[7] = {xl, xr, xr, xlim, xlim, xl, xl};
        const float ys[7] = {yb, yb, yt - 200.0F, yt - 200.0F, yt, yt, yb};
        cfgDrawPolyline(b < 600 ? 7 : 5, xs, ys);
        if (b >= 600) {
            const float x5[5] = {xl, xr, xr, xl, xl};
            const float y5[5] = {yb, yb, yt, yt, yb};
            cfgDrawPolyline(5, x5, y5);
        }
        HOOP(xl, yb, xr, yt);
        MAINBAR(xl, xr, yb, yt, bars.cnt.data(), bars.mark.data(), 2, b, xlim);
        // DDM stands its text a further 14 paper mm under the y it gets: y = oy + 500 here, the
        // underline comes to oy + 220, still inside the cell.
        DDM(xl, xr, yb - 40.0F * kScale, caption, partner);
    }
};

// The sixteen cells go into one drawing, which is compared and exported at the end. The primitives
// read the global CFBSHEET, so a switch such as NOBARTABLE is set just before the case that needs
// it and put back to 0 after it; a missed reset would carry over into later cells.
TEST_F(GalleryTest, PrimitivesOfTheDetailSheet) {
    // Entries 1 to 4 hold 25 and 5 to 20 hold 22, the same in this table and in SHEETBAR below;
    // change both loops together.
    for (int m = 1; m <= 20; ++m)
        CFBSHEET.secondDiameters[m - 1] = m < 5 ? 25 : 22;
    for (int m = 1; m <= 20; ++m)
        CFBSHEET.SHEETBAR[m - 1][0] = m < 5 ? 25 : 22;

    Bars four;
    four.cnt[0] = 4, four.mark[0] = 1, four.cnt[4] = 4, four.mark[4] = 2;
    Section(0, "MAINBAR N=4", four);

    Bars bottom;
    bottom.cnt[0] = 2, bottom.mark[0] = 1;
    bottom.cnt[4] = 2, bottom.cnt[5] = 2, bottom.cnt[6] = 2;
    // Rows 5 and 6 share mark 3 while row 7 has its own mark 5, so equal and unequal neighbours
    // meet in one section.
    bottom.mark[4] = 3, bottom.mark[5] = 3, bottom.mark[6] = 5;
    Section(1, "bottom 5=6, 7 other", bottom, 400, 2);

    Bars top;
    top.cnt[0] = 2, top.cnt[1] = 2, top.cnt[2] = 2;
    // The equal marks are in rows 1 and 3, with the different mark 6 between them, so the like
    // rows are not adjacent.
    top.mark[0] = 1, top.mark[1] = 6, top.mark[2] = 1;
    top.cnt[4] = 2, top.mark[4] = 3;
    Section(2, "top 1=3, 2 other", top, 400, 3);

    Bars third;
    third.cnt[0] = 2, third.mark[0] = 1, third.cnt[4] = 2, third.mark[4] = 3;
    third.cnt[7] = 3, third.mark[7] = 7;
    third.cnt[3] = 3, third.mark[3] = 8;
    Section(3, "third layers, flange", third, 400, 4);

    Bars wide;
    wide.cnt[0] = 6, wide.mark[0] = 1, wide.cnt[4] = 6, wide.mark[4] = 3;
    Section(4, "web 800: two stirrups", wide, 800, 5);

    // The entry is set for this cell alone. The last argument 7 is the partner section, which
    // turns the caption into "6-6 (7-7) 1:20".
    CFBSHEET.partnerMarks[4] = 9;
    Section(5, "partner 9, caption 6(7)", four, 400, 6, 7);
    CFBSHEET.partnerMarks[4] = 0;

    // Takes the bars of cell 2 again, so apart from title and caption number the two figures
    // differ through this switch alone.
    CFBSHEET.NOBARTABLE = 1;
    Section(6, "no rebar table", top, 400, 8);
    CFBSHEET.NOBARTABLE = 0;

    // Side-bar rows: with a rebar table (tie row on top), then without one.
    for (int pass = 0; pass < 2; ++pass) {
        // The pass number picks both the cell and the value of NOBARTABLE: pass 0 is cell 7 with
        // the table, pass 1 is cell 8 without. The loop ends with the switch at 1, hence the reset
        // after it.
        const int k = 7 + pass;
        Title(k, pass == 0 ? "YAOJIN with table" : "YAOJIN without table");
        CFBSHEET.NOBARTABLE = pass;
        float ox = 0, oy = 0;
        Cell(k, ox, oy);
        const float xl = ox + 700.0F, xr = xl + 400.0F, yb = oy + 700.0F, yt = yb + 1200.0F;
        HOOP(xl, yb, xr, yt);
        // The rows stand 300 mm apart and pass fewer numbers going down: 10, 11 and 12, then 10
        // alone, then zeros for all three.
        YAOJIN(xl, xr, yb + 900.0F, 10, 11, 12, 14, 1, 10, 2);
        YAOJIN(xl, xr, yb + 600.0F, 10, 0, 0, 14, 0, 10, 2);
        YAOJIN(xl, xr, yb + 300.0F, 0, 0, 0, 14, 0, 10, 2);
    }
    CFBSHEET.NOBARTABLE = 0;

    {
        Title(9, "HEIGHT_KUB");
        float ox = 0, oy = 0;
        Cell(9, ox, oy);
        // The four calls pair each sign of the fourth argument with each sign of the scale, and
        // use a zero, two positive values and a negative one.
        HEIGHT_KUB(ox + 500.0F, oy + 1400.0F, 0.0F, 1, kScale);
        HEIGHT_KUB(ox + 1100.0F, oy + 1000.0F, 12345.0F, -1, kScale);
        HEIGHT_KUB(ox + 500.0F, oy + 700.0F, 1500.0F, 1, -kScale);
        HEIGHT_KUB(ox + 1100.0F, oy + 300.0F, -2350.0F, -1, -kScale);
    }
    {
        Title(10, "labels, callouts, breaks");
        float ox = 0, oy = 0;
        Cell(10, ox, oy);
        LABEL3(ox + 300.0F, oy + 1500.0F, 12, 3.0F, kScale, 1107);
        ADD_LABEL(ox + 800.0F, oy + 1500.0F, 4, kScale, 0.0F);
        ADD_LABEL(ox + 1300.0F, oy + 1400.0F, 5, kScale, 90.0F);
        ZZJJJ_KUB(8, 100, ox + 400.0F, oy + 1000.0F, 0.0F, 1, kScale);
        ZZJJJ_KUB(12, 125, ox + 1100.0F, oy + 1000.0F, 0.0F, 2, kScale);
        PODNX(ox + 300.0F, oy + 800.0F, oy + 200.0F, 0, 33, kScale);
        // With direction 1 the first argument is the y of a horizontal line and the next two are
        // its ends in x, which is why oy comes before ox here; the call above is vertical and
        // takes x first.
        PODNX(oy + 500.0F, ox + 600.0F, ox + 1400.0F, 1, 33, kScale);
    }
    {
        Title(11, "GOU 1-4, JGOU 1-4 (x20)");
        float ox = 0, oy = 0;
        Cell(11, ox, oy);
        cfgSetPen(22, 1, 350, 12, 1);
        for (int type = 1; type <= 4; ++type) {
            const float x = ox + 300.0F * static_cast<float>(type), y = oy + 1300.0F;
            cfgDrawLine(x - 100.0F, y, x + 100.0F, y);
            // Odd types sit at the right end of their line and even ones at the left: type 1 at ox
            // + 400, type 2 at ox + 500.
            GOU(type % 2 == 1 ? x + 100.0F : x - 100.0F, y, type, 50.0F, 1212);
        }
        for (int type = 1; type <= 4; ++type) {
            // Three values for the origin, three for the factor, then zeros. JGOU draws at 0, 0 of
            // this system, so the origin alone places each type in the cell and the factor
            // enlarges it 20 times.
            const float ucs[9] = {ox + 300.0F * static_cast<float>(type),
                                  oy + 600.0F,
                                  0.0F,
                                  20.0F,
                                  20.0F,
                                  20.0F,
                                  0.0F,
                                  0.0F,
                                  0.0F};
            cfgSetUcs(ucs);
            JGOU(0.0F, 0.0F, type);
            cfgApplyUcs();
        }
        // Origin 0 and factor 1 are put back so that the following cells are placed in plain model
        // coordinates again.
        const float world[9] = {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
        cfgSetUcs(world);
    }
    {
        Title(12, "DIM8");
        float ox = 0, oy = 0;
        Cell(12, ox, oy);
        cfgSetPen(8, 1, 180, 7, 1);
        const float xs[5] = {ox + 300, ox + 1300, ox + 1300, ox + 300, ox + 300};
        const float ys[5] = {oy + 600, oy + 600, oy + 1400, oy + 1400, oy + 600};
        cfgDrawPolyline(5, xs, ys);
        DIM8(ox + 300, ox + 1300, oy + 1400, oy + 1600, 0, 0, 0, kScale);
        DIM8(ox + 300, ox + 1300, oy + 600, oy + 400, 0, 0, 1, kScale);
        DIM8(ox + 1300, ox + 1500, oy + 600, oy + 1400, 0, 0, 90, kScale);
        DIM8(ox + 300, ox + 100, oy + 600, oy + 1400, 0, 0, -90, kScale);
        DIM8(ox + 300, ox + 100, oy + 600, oy + 603, 0, 0, -90, kScale); // 3 mm: nothing
    }
    {
        Title(13, "ZGJBH table / no table");
        float ox = 0, oy = 0;
        Cell(13, ox, oy);
        float n = kScale;
        ZGJBH(ox + 200, oy + 900, ox + 200, oy + 1400, 2, 2, 0, 3, 5, 0, 0.0F, 2, n,
              CFBSHEET.SHEETBAR);
        // The call above ran with the table. Of the two without it, the first has its second point
        // below the first (700 to 200) and the other above it (900 to 1400).
        CFBSHEET.NOBARTABLE = 1;
        ZGJBH(ox + 200, oy + 700, ox + 200, oy + 200, 2, 2, 0, 1, 6, 0, 0.0F, 2, n,
              CFBSHEET.SHEETBAR);
        ZGJBH(ox + 1000, oy + 900, ox + 1000, oy + 1400, 2, 2, 0, 1, 2, 0, 0.0F, 2, n,
              CFBSHEET.SHEETBAR);
        CFBSHEET.NOBARTABLE = 0;
    }
    {
        Title(14, "ZGSZJ1, HZGJBH");
        float ox = 0, oy = 0;
        Cell(14, ox, oy);
        ZGSZJ1(12, -8, ox + 400, oy + 1400, 2, 1, 2, 0.0F, kScale);
        ZGSZJ1(3, 22, ox + 800, oy + 1400, 2, 1, 3, 0.0F, kScale);
        ZGSZJ1(4, 25, ox + 1200, oy + 1400, 2, 1, 2, 0.0F, kScale);
        // HZGJBH needs its tables filled first: RTABSTART[1] is 20, RTABMARK 20 to 22 hold 15, 16
        // and 17, and the fifth row of COLDOWEL begins 1, 2, 3. This block does not put them back,
        // so a case added after it would find them set.
        CFBSHEET.RTABSTART[1] = 20;
        for (int k = 0; k < 3; ++k)
            CFBSHEET.RTABMARK[20 + k] = 15 + k;
        const int rows[] = {1, 2, 3};
        std::memcpy(CFBSHEET.COLDOWEL[4], rows, sizeof rows);
        HZGJBH(5, ox + 300, oy + 800, kScale, 1);
    }
    {
        Title(15, "DRAW_DRAFT1 (r 1000, x0.5)");
        float ox = 0, oy = 0;
        Cell(15, ox, oy);
        // DRAW_DRAFT1 draws a circle of radius 1000, too wide for a cell of 1600; the factor 0.5
        // brings it down to 500, from ox + 300 to ox + 1300.
        const float ucs[9] = {ox + 800.0F, oy + 900.0F, 0.0F, 0.5F, 0.5F, 0.5F, 0, 0, 0};
        cfgSetUcs(ucs);
        DRAW_DRAFT1(1, 1, 0, 0.0F, 0.0F);
        cfgApplyUcs();
        const float world[9] = {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
        cfgSetUcs(world);
    }

    // An EXPECT, so a mismatch with the golden file still lets the export run and leaves a picture
    // to look at.
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(Drawing()),
                                      testpaths::SourceDir() / "tests" / "detail" / "golden" /
                                          "primitives_gallery.txt"));

    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "detail";
    fs::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = kScale;
    for (const char* ext : {".png", ".dxf"}) {
        const fs::path file = dir / (std::string("primitives_gallery") + ext);
        std::string error;
        // ASSERT stops the test when the export fails, so the size is not asked of a file that was
        // never written.
        ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error, options))
            << error;
        EXPECT_GT(fs::file_size(file), 1000U);
    }
    // Comes last, so the golden comparison and both exports have run even where the independent
    // reader is absent.
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto out = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
msp = d.modelspace()
print("CIRCLES", len(msp.query("CIRCLE")))
)",
                                   dir / "primitives_gallery.dxf");
    // The script prints two lines. Asking for both guards the access to out[0] and shows that the
    // model space could be queried too; the number of circles itself is not compared.
    ASSERT_GE(out.size(), 2U);
    EXPECT_EQ(out[0], "AUDIT 0");
}

} // namespace
