// One drawing with bar callouts, elevation marks and dimensions, exported to PNG for a person to
// look at (build/<folder>/test-output/drawkit/toolkit_sheet.png) and checked where the host puts
// the dimension text and the ticks.
#include "drawkit/dimensions.h"
#include "drawkit/marks.h"

#include "cadhost/export.h"
#include "cadhost/geometry.h"
#include "testpaths.h"

#include "drawkittest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drawkittest::DrawkitTest;

using SheetTest = DrawkitTest;

TEST_F(SheetTest, CalloutsMarksAndDimensionsExportToPng) {
    const float scale = 20.0F;
    CDIMVARS.IDIMLAYER = 120;
    // A beam of 6000 x 800 with its dimensions below and at its end.
    const float xs[5] = {0.0F, 6000.0F, 6000.0F, 0.0F, 0.0F};
    const float ys[5] = {0.0F, 0.0F, 800.0F, 800.0F, 0.0F};
    host_.DrawPolyline(5, xs, ys);
    DIM_NEF(0.0F, 0.0F, 2500.0F, 0.0F, -400.0F, 100.0F, 0.0F, 0, 0, scale);
    DIM_NEF(2500.0F, 0.0F, 6000.0F, 0.0F, -400.0F, 100.0F, 0.0F, 0, 0, scale);
    DIMSCAL_NEF(0.0F, 0.0F, 6000.0F, 0.0F, -1000.0F, 100.0F, 0.0F, 0, 0, scale, 1.0F);
    DIM_NEF(6000.0F, 0.0F, 6000.0F, 800.0F, -400.0F, 100.0F, 0.0F, 0, 0, scale);
    // A short dimension whose text goes outside its second end.
    DIM_NEF(0.0F, 800.0F, 150.0F, 800.0F, 300.0F, 100.0F, 0.0F, 0, 3, scale);
    DIM2_NEF(1000.0F, 800.0F, 4000.0F, 800.0F, 0.0F, 1600.0F, 6000.0F, 2600.0F, 0.0F, 0.0F, 0.0F, 0,
             0, scale);
    ZGSZJ(4, 22, 3000.0F, 400.0F, 2, 0.0F, scale);
    ZZJJJ(210, 200, 3000.0F, 150.0F, 0.0F, scale);
    HEIGHT(-200.0F, 800.0F, -1500.0F, -1, scale, 0.0F);
    HEIGHT(6200.0F, 0.0F, -2300.0F, 1, -scale, 0.0F);

    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "drawkit";
    fs::create_directories(dir);
    const fs::path png = dir / "toolkit_sheet.png";
    std::string error;
    ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), png.string(), error)) << error;
    EXPECT_GT(fs::file_size(png), 500U); // ink and paper: one bit a pixel

    // The first dimension as the host builds it: its line 500 below the beam, the text over the
    // middle of the line, a tick centred on each end.
    const auto dims = Dims();
    ASSERT_EQ(dims.size(), 6U);
    std::vector<float> values = {dims[0].x1, dims[0].y1, dims[0].x2, dims[0].y2};
    values.insert(values.end(), dims[0].rec.begin(), dims[0].rec.end());
    values.insert(values.end(), {0.0F, 0.0F, 0.0F});
    const cadhost::DimensionFrame f = cadhost::DimensionGeometry(values, dims[0].code);
    EXPECT_NEAR(f.d1y, -500.0F, 1e-3);
    EXPECT_NEAR(f.d2y, -500.0F, 1e-3);
    EXPECT_NEAR(f.d1x, 0.0F, 1e-3);
    EXPECT_NEAR(f.d2x, 2500.0F, 1e-3);
    EXPECT_NEAR(f.tx, 1250.0F, 1e-3);
    EXPECT_GT(f.ty, -500.0F); // above the line
    EXPECT_LT(f.ty, -500.0F + 2.0F * dims[0].rec[1]);
}

// The host writes a dimension's number to be read from below or from the right: its direction
// within (-90, 90], a line a hundredth of a degree off the vertical counted as vertical.
TEST(DimensionText, ReadsFromBelowOrFromTheRight) {
    const struct {
        float x2, y2;
        double angle;
    } cases[] = {
        {600.0F, 0.0F, 0.0},   {-600.0F, 0.0F, 0.0},     {0.0F, 600.0F, 90.0},
        {0.0F, -600.0F, 90.0}, {0.01F, -600.0F, 90.0},   {-0.01F, -600.0F, 90.0},
        {0.01F, 600.0F, 90.0}, {600.0F, -600.0F, -45.0},
    };
    for (const auto& c : cases) {
        const std::vector<float> values = {0.0F,   0.0F, c.x2,   c.y2, 180.0F, 250.0F, 88.0F,
                                           300.0F, 0.1F, 200.0F, 0.0F, 0.1F,   200.0F, 0.0F};
        const cadhost::DimensionFrame f = cadhost::DimensionGeometry(values, 1000001000);
        EXPECT_NEAR(f.angleDeg, c.angle, 0.01) << c.x2 << ", " << c.y2;
    }
}

} // namespace
