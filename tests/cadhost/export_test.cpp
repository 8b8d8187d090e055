// Export of the sample drawing: the DXF read back by an independent reader (ezdxf) with the
// same entities per layer, the same texts and no audit errors; the pictures with ink where the
// entities are; previews rendered at their window's size.
#include "ezdxfrun.h"
#include "headlessfixture.h"
#include "hostguard.h"
#include "sample.h"

#include "cadhost/export.h"
#include "cadhost/gbktext.h"
#include "cadhost/hoststatements.h"
#include "host/cfg.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ezdxfrun::HasEzdxf;
using ezdxfrun::OutputFolder;

const char* const READER = R"(import sys, collections
import ezdxf
d = ezdxf.readfile(sys.argv[1])
print("CODEPAGE", d.header.get("$DWGCODEPAGE"))
msp = d.modelspace()
for k, v in sorted(collections.Counter(e.dxf.layer for e in msp).items()):
    print("LAYER", k, v)
for e in msp:
    if e.dxftype() == "TEXT":
        print("TEXT", e.dxf.text)
    elif e.dxftype() == "DIMENSION":
        print("DIMENSION", e.dxf.text, len(list(e.virtual_entities())))
    elif e.dxftype() == "INSERT":
        print("INSERT", e.dxf.name)
print("AUDIT", len(d.audit().errors))
)";

std::vector<std::string> ReadBack(const fs::path& dxf) {
    return ezdxfrun::Run(READER, dxf);
}

class ExportTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        host_.FindDrawing(1)->Layer(sample::FRAME_LAYER).name = sample::FRAME_LAYER_NAME;
        host_.Input().Push(cadhost::InputEvent::Point(500.0F, 500.0F));
        sample::Draw();
        host_.EndCommand();
    }

    fs::path Export(const std::string& name) {
        fs::path file = OutputFolder() / name;
        std::string error;
        EXPECT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error)) << error;
        return file;
    }
};

// The darkness of the pixels in a square around a point of the drawing (0 white, 1 black).
class Picture {
public:
    explicit Picture(const fs::path& png)
        : surface_(cairo_image_surface_create_from_png(png.string().c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }

    // The darkest pixel's darkness and the lightest pixel's lightness in the square.
    double Ink(int cx, int cy, int half) const { return Scan(cx, cy, half, true); }
    double Light(int cx, int cy, int half) const { return Scan(cx, cy, half, false); }
    // The pixels of column x from row y0 to row y1 that are more ink than paper.
    int InkedInColumn(int x, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += Ink(x, y, 0) > 0.5 ? 1 : 0;
        return n;
    }

private:
    double Scan(int cx, int cy, int half, bool dark) const {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        double most = 0.0;
        for (int y = cy - half; y <= cy + half; ++y) {
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= Width() || y >= Height())
                    continue;
                const auto* px = reinterpret_cast<const std::uint32_t*>(
                                     data + static_cast<std::ptrdiff_t>(y) * stride) +
                                 x;
                const double g = ((*px >> 16 & 0xFF) + (*px >> 8 & 0xFF) + (*px & 0xFF)) / 765.0;
                most = std::max(most, dark ? 1.0 - g : g);
            }
        }
        return most;
    }

    cairo_surface_t* surface_;
};

// The drawing's place in its PNG picture.
cadhost::PictureView PngView(const cadhost::CDrawing& d, double& pxPerMm) {
    return cadhost::ScaledPicture(cadhost::DrawingExtents(d), cadhost::ExportFormat::PNG,
                                  cadhost::RenderStyle{}, pxPerMm);
}

// A point of the drawing that its picture shows as ink or as paper, looked at in a square of
// 2 half + 1 pixels.
struct Spot {
    const char* what;
    double x, y;
    int half;
    bool inked;
};
void ExpectSpots(const Picture& png, const cadhost::PictureView& view,
                 std::span<const Spot> spots) {
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        double px = 0.0, py = 0.0;
        view.Map(s.x, s.y, px, py);
        const double ink = png.Ink(static_cast<int>(px), static_cast<int>(py), s.half);
        // A pen of 0.18 mm is about one pixel wide at 5 pixels a millimetre.
        if (s.inked)
            EXPECT_GT(ink, 0.4);
        else
            EXPECT_LT(ink, 0.05);
    }
}

} // namespace

TEST_F(ExportTest, DxfReadsBackWithTheSameEntitiesTextsAndNoAuditErrors) {
    if (!HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    const fs::path file = Export("sample.dxf");
    const std::vector<std::string> lines = ReadBack(file);
    std::map<std::string, int> layers;
    std::vector<std::string> texts, dims;
    std::string audit = "none", codepage;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        if (what == "LAYER") {
            const auto space = rest.rfind(' ');
            layers[rest.substr(0, space)] = std::stoi(rest.substr(space + 1));
        } else if (what == "TEXT") {
            texts.push_back(rest);
        } else if (what == "DIMENSION") {
            dims.push_back(rest);
        } else if (what == "AUDIT") {
            audit = rest;
        } else if (what == "CODEPAGE") {
            codepage = rest;
        }
    }
    SCOPED_TRACE(testing::PrintToString(lines));
    EXPECT_EQ(codepage, "ANSI_936");
    const std::map<std::string, int> wantLayers = {
        {cadhost::GbkToUtf8(sample::FRAME_LAYER_NAME), 5}, {"20", 2}, {"30", 1}};
    EXPECT_EQ(layers, wantLayers);
    // The Chinese title reads back as the same characters; the grade code as %%131.
    const std::vector<std::string> wantTexts = {cadhost::GbkToUtf8(sample::TITLE), "4%%13120"};
    EXPECT_EQ(texts, wantTexts);
    ASSERT_EQ(dims.size(), 1U);
    // The dimension has its text and its geometry: the line, two extension lines, two ticks
    // and the text.
    EXPECT_EQ(dims[0], "6000 6");
    EXPECT_EQ(audit, "0");
}

TEST_F(ExportTest, PngHasInkWhereTheEntitiesAre) {
    const fs::path file = Export("sample.png");
    Picture png(file);
    ASSERT_TRUE(png.Ok());
    double pxPerMm = 0.0;
    const cadhost::PictureView view = PngView(Drawing(), pxPerMm);
    EXPECT_EQ(pxPerMm, 5.0) << "the sample at 1:100, 5 pixels a paper millimetre";
    EXPECT_EQ(png.Width(), view.width);
    EXPECT_EQ(png.Height(), view.height);
    const Spot spots[] = {
        {"bottom frame line", 3000.0, 0.0, 2, true},
        {"right frame line", 6000.0, 1500.0, 2, true},
        {"top of the arc", 4500.0, 1500.0, 2, true},
        {"dimension line", 1500.0, -600.0, 2, true},
        // The title's middle, half its height above the anchor along its 30-degree angle.
        {"title", 3000.0 - 75.0, 1500.0 + 130.0, 12, true},
        {"bar text", 900.0, 2600.0, 12, true},
        {"empty corner", 5500.0, 2500.0, 12, false},
        {"inside the arc", 4500.0, 1200.0, 6, false},
    };
    ExpectSpots(png, view, spots);
}

// A window of the sample at 1:20: what lies inside is drawn five times as large as at 1:100 and
// cut at the window's edge, so that the margin round it stays paper.
TEST_F(ExportTest, AWindowIsDrawnLargerAndCutAtItsEdge) {
    const fs::path file = OutputFolder() / "window.png";
    cadhost::ExportOptions options;
    options.scale = 20.0;
    options.window = cadhost::ExportWindow{true, 2000.0, -1000.0, 4000.0, 1000.0};
    std::string error;
    ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error, options)) << error;
    Picture png(file);
    ASSERT_TRUE(png.Ok());
    cadhost::Extents window;
    window.Add(2000.0, -1000.0);
    window.Add(4000.0, 1000.0);
    cadhost::RenderStyle style;
    style.scale = 20.0;
    double pxPerMm = 0.0;
    const cadhost::PictureView view =
        cadhost::ScaledPicture(window, cadhost::ExportFormat::PNG, style, pxPerMm);
    // 2000 units at 1:20 are 100 mm, with 10 mm round them: 120 mm at 5 pixels.
    EXPECT_EQ(png.Width(), 600);
    EXPECT_EQ(png.Height(), 600);
    const Spot spots[] = {
        {"bottom frame line in the window", 3000.0, 0.0, 2, true},
        {"the same line left of the window", 1900.0, 0.0, 4, false},
        {"the same line right of the window", 4100.0, 0.0, 4, false},
        {"dimension line below the frame", 3000.0, -600.0, 2, true},
        {"inside the frame", 3000.0, 500.0, 4, false},
    };
    ExpectSpots(png, view, spots);
}

// Layer state 0 switches a layer off: the PNG leaves its entities out and the DXF marks the layer
// off (a negative colour); state 1 switches it on again. The other layers stay as they are.
TEST_F(ExportTest, ALayerSwitchedOffIsLeftOutOfThePngAndOffInTheDxf) {
    const char* const kLayers = R"(import sys
import ezdxf
d = ezdxf.readfile(sys.argv[1])
for layer in d.layers:
    print(layer.dxf.name, "off" if layer.is_off() else "on", abs(layer.dxf.color))
)";
    const std::string frame = cadhost::GbkToUtf8(sample::FRAME_LAYER_NAME);
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state);
        cfgSetLayerState(1, sample::FRAME_LAYER, state);
        const std::string name = "layerstate" + std::to_string(state);
        Picture png(Export(name + ".png"));
        ASSERT_TRUE(png.Ok());
        double pxPerMm = 0.0;
        const cadhost::PictureView view = PngView(Drawing(), pxPerMm);
        const auto ink = [&](double x, double y, int half) {
            double px = 0.0, py = 0.0;
            view.Map(x, y, px, py);
            return png.Ink(static_cast<int>(px), static_cast<int>(py), half);
        };
        // The bottom frame line is on the frame layer, the dimension line on a layer of its own.
        if (state == 0)
            EXPECT_LT(ink(3000.0, 0.0, 2), 0.05);
        else
            EXPECT_GT(ink(3000.0, 0.0, 2), 0.4);
        EXPECT_GT(ink(1500.0, -600.0, 2), 0.4);
        if (!HasEzdxf())
            continue;
        const std::vector<std::string> layers = ezdxfrun::Run(kLayers, Export(name + ".dxf"));
        const auto has = [&](const std::string& line) {
            return std::find(layers.begin(), layers.end(), line) != layers.end();
        };
        EXPECT_TRUE(has(frame + (state == 0 ? " off " : " on ") +
                        std::to_string(host_.FindDrawing(1)->Layer(sample::FRAME_LAYER).colour)))
            << testing::PrintToString(layers);
        EXPECT_TRUE(has("30 on 7") ||
                    has("30 on " + std::to_string(Drawing().Layers().at(30).colour)))
            << testing::PrintToString(layers);
    }
}

// The picture strokes the lines of one pen together: each line keeps its own pen's width
// across changes of pen, a disc drawn between lines covers them, and the last line is drawn.
TEST_F(HeadlessTest, PngLinesKeepTheirPensWidthsAcrossChangesOfPen) {
    constexpr int kThin = 1, kThick = 6; // 0.18 and 1.08 mm: 1 and 5.4 pixels
    cfgSetPen(1, 1, kThin, 7, 0);
    cfgDrawLine(0.0F, 0.0F, 6000.0F, 0.0F);
    cfgDrawLine(0.0F, 500.0F, 6000.0F, 500.0F);
    cfgSetPen(1, 1, kThick, 7, 0);
    cfgDrawLine(0.0F, 1000.0F, 6000.0F, 1000.0F);
    cfgSetPen(1, 1, kThin, 7, 0);
    cfgDrawLine(0.0F, 1500.0F, 6000.0F, 1500.0F);
    cfgDrawFilledCircle(3000.0F, 1500.0F, 200.0F, 1);
    cfgDrawLine(0.0F, 2000.0F, 6000.0F, 2000.0F);
    const fs::path file = OutputFolder() / "pens.png";
    std::string error;
    ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error)) << error;
    Picture png(file);
    ASSERT_TRUE(png.Ok());
    double pxPerMm = 0.0;
    const cadhost::PictureView view = PngView(Drawing(), pxPerMm);
    // The ink across a line at x, 12 pixels either side.
    auto across = [&](double x, double y) {
        double px = 0.0, py = 0.0;
        view.Map(x, y, px, py);
        const int row = static_cast<int>(py);
        return png.InkedInColumn(static_cast<int>(px), row - 12, row + 12);
    };
    struct Line {
        const char* what;
        double x, y;
        int minInk, maxInk;
    };
    const Line lines[] = {
        {"first thin line", 1000.0, 0.0, 1, 2},
        {"thin line before the thick pen", 1000.0, 500.0, 1, 2},
        {"thick line", 1000.0, 1000.0, 5, 6},
        {"thin line before the disc", 1000.0, 1500.0, 1, 2},
        {"the disc over it", 3000.0, 1500.0, 15, 25},
        {"last thin line", 1000.0, 2000.0, 1, 2},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        const int ink = across(l.x, l.y);
        EXPECT_GE(ink, l.minInk);
        EXPECT_LE(ink, l.maxInk);
    }
}

TEST_F(ExportTest, SvgAndPdfAreWritten) {
    for (const char* name : {"sample.svg", "sample.pdf"}) {
        SCOPED_TRACE(name);
        const fs::path file = Export(name);
        ASSERT_TRUE(fs::exists(file));
        std::ifstream in(file, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_TRUE(head == "%PDF-" || head.starts_with("<?xm") || head.starts_with("<svg"))
            << head;
        EXPECT_FALSE(fs::exists(file.string() + ".tmp~"));
    }
}

TEST_F(ExportTest, AnUnwritableOrUnknownFileFailsWithAMessage) {
    std::string error;
    EXPECT_FALSE(cadhost::ExportDrawing(host_, Drawing(), "/nonexistent/folder/a.png", error));
    EXPECT_NE(error.find("/nonexistent/folder/a.png"), std::string::npos);
    error.clear();
    EXPECT_FALSE(cadhost::ExportDrawing(host_, Drawing(), "a.txt", error));
    EXPECT_NE(error.find(".dxf"), std::string::npos);
}

TEST_F(ExportTest, ExportStatementWritesTheCurrentDrawing) {
    const fs::path file = OutputFolder() / "statement.svg";
    fs::remove(file);
    std::string error;
    EXPECT_TRUE(cadhost::RunHostStatement(host_, {"export", "current", file.string()}, error))
        << error;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(cadhost::RunHostStatement(host_, {"export", "7", file.string()}, error));
    EXPECT_NE(error.find("no open drawing"), std::string::npos);
    // A script's UTF-8 name (whose bytes also read as GBK pairs) lands on disk under that name,
    // and an error names it in UTF-8.
    const fs::path chinese = OutputFolder() / fs::path(u8"施工.svg");
    fs::remove(chinese);
    EXPECT_TRUE(cadhost::RunHostStatement(host_, {"export", "current", chinese.string()}, error))
        << error;
    EXPECT_TRUE(fs::exists(chinese));
    const std::string missing = fs::path(u8"/nonexistent/施工.svg").string();
    EXPECT_FALSE(cadhost::RunHostStatement(host_, {"export", "current", missing}, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

TEST_F(HeadlessTest, PreviewRendersAtItsWindowSize) {
    const int previous = cfgSetDrawTarget(5, 0, 0, 120, 80, 1);
    cfgSetPreviewView(120, 80, 12.0F, 8.0F, 0.0F, 0.0F);
    cfgSetPen(2000, 1, 1, 0, 1);
    cfgDrawRect(0.0F, 0.0F, 12.0F, 8.0F, 1);
    cfgSetPen(2000, 1, 1, 7, 1);
    cfgDrawCircle(6.0F, 4.0F, 3.0F);
    cfgSetDrawTarget(previous, 0, 0, 120, 80, 0);
    const fs::path file = OutputFolder() / "preview.png";
    std::string error;
    ASSERT_TRUE(cadhost::RenderPreview(host_, *host_.FindPreview(5), file.string(), error))
        << error;
    Picture png(file);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 120);
    EXPECT_EQ(png.Height(), 80);
    // A white circle on the black background: its left point (3, 4) is pixel (30, 40); the
    // middle stays black.
    EXPECT_GT(png.Light(30, 40, 1), 0.4); // antialiased across two pixels
    EXPECT_LT(png.Light(60, 40, 3), 0.1);
}

namespace {

// One entity of every kind the drawing operations make, a symbol, a dashed line type and a
// hidden layer.
void DrawEveryKind(cadhost::CHeadlessHost& host) {
    cadhost::CDrawing& sym = host.DefineSymbol(998);
    host.OpenDrawingId(1, "");
    {
        // The symbol's own drawing: a small frame with a cross, drawn through a second host.
        cadhost::CHeadlessHost symbolHost;
        ScopedHost useHost(&symbolHost);
        cfgDrawRect(-100.0F, -50.0F, 100.0F, 50.0F, 2);
        cfgDrawLine(-100.0F, -50.0F, 100.0F, 50.0F);
        sym = *symbolHost.FindDrawing(1);
    }
    // Drawing units at the drawing's 1:100: 60 and 20 mm on paper.
    const float dash[4] = {6000.0F, -2000.0F, 0.0F, -2000.0F};
    cfgDefineLineType(2, 4, dash);
    cfgSetPen(41, 2, 350, 12, 1);
    cfgDrawLine(0.0F, -800.0F, 6000.0F, -800.0F);
    cfgSetPen(42, 1, 1, 7, 2);
    const float px[4] = {200.0F, 800.0F, 800.0F, 200.0F}, py[4] = {200.0F, 200.0F, 700.0F, 900.0F};
    cfgDrawPolyline(4, px, py);
    cfgDrawPolygon(4, px, py, 1);
    cfgDrawRect(1000.0F, 200.0F, 1400.0F, 500.0F, 1);
    cfgDrawHatchRect(1500.0F, 200.0F, 2100.0F, 500.0F, 2);
    cfgDrawCircle(2500.0F, 400.0F, 200.0F);
    cfgDrawFilledCircle(3000.0F, 400.0F, 60.0F, 1);
    const float ox[3] = {3300.0F, 3700.0F, 3500.0F}, oy[3] = {200.0F, 200.0F, 600.0F};
    const float arcs[3] = {0.0F, 0.0F, 0.0F};
    cfgDrawOutline2D(3, ox, oy, arcs, 1);
    cfgDrawRebarMark(4000.0F, 400.0F, 12, 200.0F, 1.0F, 0);
    cfgDrawAxisBubble(5000.0F, 400.0F, 300.0F, 0.0F, 100.0F);
    cfgDrawAxisLabel(1.5708F, 5000.0F, 400.0F, 300.0F, 100.0F, 100.0F);
    cfgDrawAxisDim(1234.0F, 0.0F, 1.5708F, 5000.0F, 400.0F, 300.0F, 100.0F, 0);
    const float placement[9] = {5500.0F, 2500.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 30.0F};
    cfgDrawSymbol(998, 1, 9999.0F, 9999.0F, 9999.0F, placement);
    cfgDrawSymbol(997, 1, 9999.0F, 9999.0F, 9999.0F, placement); // a symbol never loaded
    const Field80 cell("规格");
    for (int h = 1; h <= 3; ++h) {
        cfgDrawChineseText(cell.Significant(), cell.bytes, 80, 1000.0F * h, 1500.0F, 150.0F, 150.0F,
                           h, h, 0.0F);
    }
    cfgDraw3DCylinder(600.0F, 2000.0F, 0.0F, 150.0F, 0.0F, 360.0F, 500.0F, 100.0F, 2);
    cfgDraw3DPrism(4, px, py, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 500.0F, 1, 32);
    cfgSetPen(43, 1, 1, 7, 0);
    host.FindDrawing(1)->Layer(43).visible = false;
    cfgDrawLine(0.0F, 0.0F, 6000.0F, 3000.0F);
}

} // namespace

TEST_F(ExportTest, EveryKindBecomesOneDxfEntity) {
    if (!HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    DrawEveryKind(host_);
    const fs::path file = Export("everykind.dxf");
    Export("everykind.png");
    const std::vector<std::string> lines = ReadBack(file);
    int entities = 0;
    std::string audit;
    for (const std::string& line : lines) {
        if (line.starts_with("LAYER "))
            entities += std::stoi(line.substr(line.rfind(' ') + 1));
        if (line.starts_with("AUDIT "))
            audit = line.substr(6);
    }
    SCOPED_TRACE(testing::PrintToString(lines));
    EXPECT_EQ(entities, static_cast<int>(Drawing().LiveCount()));
    EXPECT_EQ(audit, "0");
}

namespace {

// Aligned dimensions (orientation 0) between points on one horizontal or one vertical line go
// into the DXF as rotated dimensions at 0 and 90 degrees, which a reader regenerates square to
// the drawing; an oblique one stays aligned.
TEST_F(ExportTest, SquareAlignedDimensionsAreWrittenRotated) {
    if (!HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    host_.FindDrawing(1)->Clear();
    const float record[10] = {150.0F, 200.0F, 70.71F, -600.0F, 500.0F,
                              100.0F, 0.0F,   500.0F, 100.0F,  0.0F};
    const float ends[][4] = {{0, 0, 6000, 0}, {0, 0, 0, 3000}, {0, 0, 3000, 4000}};
    for (const auto& e : ends) {
        const std::string text = std::to_string(std::lround(std::hypot(e[2] - e[0], e[3] - e[1])));
        cfgDrawDimension(static_cast<int>(text.size()), text.c_str(), static_cast<int>(text.size()),
                         record, e[0], e[1], e[2], e[3], 0.0F, 0.0F, 0.0F, 1000001000);
    }
    const fs::path file = Export("squaredims.dxf");
    const char* const reader = R"(import sys
import ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query("DIMENSION"):
    print(e.dxf.text, e.dimtype & 7, round(e.dxf.get("angle", 0.0), 3))
print("AUDIT", len(d.audit().errors))
)";
    EXPECT_EQ(ezdxfrun::Run(reader, file),
              (std::vector<std::string>{"6000 0 0.0", "3000 0 90.0", "5000 1 0.0", "AUDIT 0"}));
}

} // namespace

namespace {

// Arc-length and angle dimensions go into the DXF as three-point angular DIMENSION entities on
// their layer: vertex at the centre, definition points at the arc's ends, the printed value as
// the text; an independent reader audits them clean.
TEST_F(ExportTest, ArcDimensionsAreAngularDimensions) {
    if (!HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    host_.FindDrawing(1)->Clear();
    cfgSetPen(sample::FRAME_LAYER, 1, 1, 7, 0);
    const float pi = 3.14159265F;
    cfgDrawAxisDim(6283.19F, 0.0F, 0.25F * pi, 1000.0F, 0.0F, 16000.0F, 100.0F, 0);
    cfgDrawAxisDim(5000.0F, 0.25F * pi, 0.5F * pi, 1000.0F, 0.0F, 5000.0F, 100.0F, 1);
    const fs::path file = Export("arcdims.dxf");
    const char* const reader = R"(import sys
import ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    if e.dxftype() != "DIMENSION":
        print(e.dxftype())
        continue
    c, p1, p2 = e.dxf.defpoint4, e.dxf.defpoint2, e.dxf.defpoint3
    print(e.dxf.text, e.dimtype & 7, round(c.x), round(c.y), round(p1.x), round(p1.y),
          round(p2.x), round(p2.y), e.dxf.layer)
print("AUDIT", len(d.audit().errors))
)";
    const std::vector<std::string> lines = ezdxfrun::Run(reader, file);
    SCOPED_TRACE(testing::PrintToString(lines));
    ASSERT_EQ(lines.size(), 3U);
    const std::string layer = cadhost::GbkToUtf8(sample::FRAME_LAYER_NAME);
    EXPECT_EQ(lines[0], "6283 5 1000 0 17000 0 12314 11314 " + layer);
    EXPECT_EQ(lines[1],
              cadhost::GbkToUtf8("45\xA1\xE3") + " 5 1000 0 4536 3536 1000 5000 " + layer);
    EXPECT_EQ(lines[2], "AUDIT 0");
}

} // namespace

namespace {

// A dimension whose code places its number (900) carries the number's middle in its record's
// seventh and tenth reals: the DXF's text middle point (group 11, flagged user-placed) is that
// point and the PNG draws the number there and not on the dimension line; the same dimension
// unplaced keeps its number centred above its line. Measured points and value stay the same.
TEST_F(ExportTest, PlacedDimensionNumbersStandWhereTheCallerPutThem) {
    if (!HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    struct Case {
        const char* what;
        int orientation;
        float x1, y1, x2, y2, position;
        bool placed;
        double tx, ty;       // the number's middle: placed, or where the host puts it
        double lineX, lineY; // the middle of the dimension line
    };
    // Text 200 high: the host's number stands a quarter height off its line, its middle half a
    // height higher.
    const Case cases[] = {
        {"horizontal", 1, 0, 0, 6000, 0, -600, true, 7500, -900, 3000, -600},
        {"vertical", 2, 0, 5000, 0, 8000, -600, true, -1300, 9000, -600, 6500},
        {"aligned", 0, 8000, 0, 11000, 4000, 600, true, 12500, 2000, 9980, 1640},
        {"horizontal unplaced", 1, 0, 10000, 6000, 10000, 9400, false, 3000, 9550, 3000, 9400},
    };
    host_.FindDrawing(1)->Clear();
    for (const Case& c : cases) {
        const float record[10] = {150.0F,
                                  200.0F,
                                  70.71F,
                                  c.position,
                                  500.0F,
                                  100.0F,
                                  c.placed ? static_cast<float>(c.tx) : 0.0F,
                                  500.0F,
                                  100.0F,
                                  c.placed ? static_cast<float>(c.ty) : 0.0F};
        const std::string text = std::to_string(
            std::lround(c.orientation == 1   ? std::fabs(c.x2 - c.x1)
                        : c.orientation == 2 ? std::fabs(c.y2 - c.y1)
                                             : std::hypot(c.x2 - c.x1, c.y2 - c.y1)));
        const int code = 1000001000 + c.orientation + (c.placed ? 900 : 0);
        cfgDrawDimension(static_cast<int>(text.size()), text.c_str(), static_cast<int>(text.size()),
                         record, c.x1, c.y1, c.x2, c.y2, 0.0F, 0.0F, 0.0F, code);
    }
    const fs::path dxf = Export("placeddims.dxf");
    const char* const reader = R"(import sys
import ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query("DIMENSION"):
    m = e.dxf.text_midpoint
    p1, p2 = e.dxf.defpoint2, e.dxf.defpoint3
    print(e.dxf.text, round(m.x), round(m.y), e.dxf.dimtype & 128, round(p1.x), round(p1.y),
          round(p2.x), round(p2.y))
print("AUDIT", len(d.audit().errors))
)";
    const std::vector<std::string> lines = ezdxfrun::Run(reader, dxf);
    SCOPED_TRACE(testing::PrintToString(lines));
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::istringstream in(lines[i]);
        std::string value;
        double mx = 0.0, my = 0.0, p[4] = {};
        int flag = 0;
        in >> value >> mx >> my >> flag >> p[0] >> p[1] >> p[2] >> p[3];
        EXPECT_NEAR(mx, c.tx, 1.0) << c.what;
        EXPECT_NEAR(my, c.ty, 1.0) << c.what;
        EXPECT_EQ(flag, 128) << c.what;
        EXPECT_EQ(p[0], c.x1) << c.what;
        EXPECT_EQ(p[1], c.y1) << c.what;
        EXPECT_EQ(p[2], c.x2) << c.what;
        EXPECT_EQ(p[3], c.y2) << c.what;
    }
    EXPECT_EQ(lines.back(), "AUDIT 0");

    Picture png(Export("placeddims.png"));
    ASSERT_TRUE(png.Ok());
    double pxPerMm = 0.0;
    const cadhost::PictureView view = PngView(Drawing(), pxPerMm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Square to the line towards the side where the host puts the number.
        const double len = std::hypot(double{c.x2} - c.x1, double{c.y2} - c.y1);
        double nx = 0.0, ny = 1.0;
        if (c.orientation == 2) {
            nx = -1.0, ny = 0.0;
        } else if (c.orientation == 0) {
            nx = -(c.y2 - c.y1) / len, ny = (c.x2 - c.x1) / len;
        }
        const Spot spots[] = {
            {"the number", c.tx, c.ty, 8, true},
            {"the middle of the dimension line", c.lineX, c.lineY, 2, true},
        };
        ExpectSpots(png, view, spots);
        if (c.placed) {
            // Where the host would centre it: a quarter to a height and a quarter off the line.
            const Spot none[] = {
                {"no number there", c.lineX + 200.0 * nx, c.lineY + 200.0 * ny, 4, false}};
            ExpectSpots(png, view, none);
        }
    }
}

} // namespace
