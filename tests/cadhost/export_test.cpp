// Export of the sample drawing: the DXF read back by an independent reader (ezdxf) with the
// same entities per layer, the same texts and no audit errors; the pictures with ink where the
// entities are; previews rendered at their window's size.
#include "headlessfixture.h"
#include "sample.h"

#include "cadhost/export.h"
#include "cadhost/gbktext.h"
#include "cadhost/hoststatements.h"
#include "host/cfg.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures are kept beside the build for a person to look at.
fs::path OutputFolder() {
    const char* bin = std::getenv("SORVEL_BIN_DIR");
    fs::path dir = bin != nullptr ? fs::path(bin) / ".." / "test-output" / "cadhost"
                                  : fs::path(::testing::TempDir()) / "cadhost";
    fs::create_directories(dir);
    return dir;
}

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

// Runs the reader on a DXF file; the lines it printed, or empty when python or ezdxf is
// missing.
std::vector<std::string> ReadBack(const fs::path& dxf) {
    const fs::path script = OutputFolder() / "readback.py";
    std::ofstream(script) << READER;
    const std::string cmd = "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + script.string() + "' '" +
                            dxf.string() + "' 2>&1";
    std::vector<std::string> lines;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr)
        return lines;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p) != nullptr) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(p);
    return lines;
}

bool HasEzdxf() {
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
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
        const fs::path file = OutputFolder() / name;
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
                const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
                const double g = ((*px >> 16 & 0xFF) + (*px >> 8 & 0xFF) + (*px & 0xFF)) / 765.0;
                most = std::max(most, dark ? 1.0 - g : g);
            }
        }
        return most;
    }

    cairo_surface_t* surface_;
};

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
    const cadhost::PictureView view = cadhost::FitPicture(cadhost::DrawingExtents(Drawing()), 2400);
    EXPECT_EQ(png.Width(), view.width);
    EXPECT_EQ(png.Height(), view.height);
    auto ink = [&](double x, double y, int half) {
        double px = 0.0, py = 0.0;
        view.Map(x, y, px, py);
        return png.Ink(static_cast<int>(px), static_cast<int>(py), half);
    };
    struct Spot {
        const char* what;
        double x, y;
        int half;
        bool inked;
    };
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
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        if (s.inked) {
            EXPECT_GT(ink(s.x, s.y, s.half), 0.5);
        } else {
            EXPECT_LT(ink(s.x, s.y, s.half), 0.05);
        }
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
}

TEST_F(HeadlessTest, PreviewRendersAtItsWindowSize) {
    const int previous = cfgSetDrawTarget(5, 0, 0, 120, 80, 1);
    cfgSetPreviewView(120, 80, 12.0F, 8.0F, 0.0F, 0.0F);
    cfgSetPen(2000, 1, 1, 0, 1);
    cfgDrawRect(0.0F, 0.0F, 12.0F, 8.0F, 1);
    cfgSetPen(2000, 1, 1, 15, 1);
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
