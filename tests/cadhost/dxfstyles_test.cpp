// The styles of an exported drawing, read back with an independent reader (ezdxf): layers named
// from the suite's table with their colour, line type and width, entities BYLAYER where they
// use the layer's pen, text styles by kind, the dimension style, line types scaled by $LTSCALE,
// every handle resolving and a clean audit; the same bytes on every export and after a save and
// a reopen.
#include "ezdxfrun.h"
#include "headlessfixture.h"

#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "cadhost/gbktext.h"
#include "cadhost/hoststatements.h"
#include "cadhost/styles.h"
#include "host/cfg.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kReader = R"(import sys
import ezdxf
path = sys.argv[1]
d = ezdxf.readfile(path)
print("HEADER", d.header.get("$LTSCALE"), d.header.get("$MEASUREMENT"))
for l in d.layers:
    print("LAYER", l.dxf.name, l.dxf.color, l.dxf.linetype, l.dxf.lineweight)
for s in d.styles:
    print("STYLE", s.dxf.name, s.dxf.font, s.dxf.get("bigfont", "") or "-", round(s.dxf.width, 4))
ds = d.dimstyles.get("Standard")
print("DIMSTYLE", ds.dxf.dimscale, ds.dxf.dimtsz, ds.dxf.dimtxt, ds.dxf.dimexe, ds.dxf.dimdli,
      ds.dxf.dimtad, ds.dxf.dimdec, ds.dxf.dimgap, ds.dxf.dimtxsty)
h = d.header
print("DIMHEADER", h.get("$DIMSCALE"), h.get("$DIMTSZ"), h.get("$DIMTXT"), h.get("$DIMEXE"),
      h.get("$DIMDLI"), h.get("$DIMTAD"), h.get("$DIMDEC"), h.get("$DIMGAP"), h.get("$DIMTXSTY"))
for e in d.modelspace():
    style = ""
    if e.dxftype() == "TEXT":
        style = e.dxf.style
    elif e.dxftype() == "DIMENSION":
        style = e.dxf.dimstyle
        print("DIMTEXT", round(e.dxf.text_midpoint.x, 1), round(e.dxf.text_midpoint.y, 1))
    print("ENTITY", e.dxftype(), e.dxf.layer, e.dxf.get("color", 256),
          e.dxf.get("linetype", "ByLayer"), e.dxf.get("lineweight", -1), style or "-")
# Handles, from the raw group codes: every reference names a record of the file, and every
# object has an owner.
lines = open(path, encoding="gbk").read().split("\n")
pairs = [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
defined = {v for c, v in pairs if c in (5, 105)}
refs = {v for c, v in pairs if c in (330, 340, 350, 360) and v != "0"}
print("UNRESOLVED", len(refs - defined), " ".join(sorted(refs - defined)))
section, kind, owned, orphans = "", "", False, 0
for c, v in pairs:
    if c == 0:
        if section == "OBJECTS" and kind not in ("", "SECTION", "ENDSEC", "EOF") and not owned:
            orphans += 1
        kind, owned = v, False
    elif c == 2 and kind == "SECTION":
        section = v
    elif c == 330:
        owned = True
print("ORPHANS", orphans)
lt = {}
name = None
for c, v in pairs:
    if c == 0:
        name = None
    if c == 2 and name is None:
        name = v
    if c == 49 and name is not None:
        lt.setdefault(name, []).append(float(v))
for n in sorted(lt):
    print("LTYPE", n, " ".join("%g" % x for x in lt[n]))
a = d.audit()
print("AUDIT", len(a.errors), len(a.fixes))
)";

// Every entity kind the checks need, on layers of the suite's table and one of its own.
void DrawStyled() {
    // 轴线: colour 1, dash-dot, 0.18 mm; drawn with the layer's own pen.
    cfgSetPen(6, 2, 1, 1, 0);
    cfgDrawLine(0.0F, 0.0F, 9000.0F, 0.0F);
    // 基础梁: colour 11, solid, 0.35 mm (2 steps of 0.18).
    cfgSetPen(111, 1, 2, 11, 0);
    const float px[4] = {0.0F, 3000.0F, 3000.0F, 0.0F}, py[4] = {-500.0F, -500.0F, 500.0F, 500.0F};
    cfgDrawPolyline(4, px, py);
    cfgDrawArc(6000.0F, 0.0F, 500.0F, 0.0F, 180.0F);
    cfgDrawCircle(7500.0F, 0.0F, 300.0F);
    // The same layer in a colour of the entity's own.
    cfgSetPen(111, 1, 2, 5, 0);
    cfgDrawLine(0.0F, 800.0F, 9000.0F, 800.0F);
    // 基础后浇带: colour 12, dashed, 0.25 mm, drawn as the module draws it (one 0.18 step).
    cfgSetPen(151, 3, 1, 12, 0);
    cfgDrawLine(0.0F, -1500.0F, 9000.0F, -1500.0F);
    // 基础写字符: a Western, a Chinese and a bar-notation text.
    cfgSetPen(534, 1, 1, 7, 0);
    const Field80 western("C30"), chinese("基础梁"),
        bar("4\x82"
            "20");
    cfgDrawText(western.Significant(), western.bytes, 80, 0.0F, 2000.0F, 250.0F, 350.0F, 3, 1,
                0.0F);
    cfgDrawChineseText(chinese.Significant(), chinese.bytes, 80, 3000.0F, 2000.0F, 250.0F, 350.0F,
                       3, 1, 0.0F);
    cfgDrawText(bar.Significant(), bar.bytes, 80, 6000.0F, 2000.0F, 220.0F, 300.0F, 3, 1, 0.0F);
    // 基础标注尺寸: a dimension.
    cfgSetPen(521, 1, 1, 3, 0);
    const float record[10] = {180.0F, 250.0F, 88.39F, -1000.0F, 500.0F,
                              200.0F, 0.0F,   500.0F, 200.0F,   0.0F};
    const Field80 dim("9000");
    cfgDrawDimension(4, dim.bytes, 20, record, 0.0F, 0.0F, 9000.0F, 0.0F, 0.0F, 0.0F, 0.0F,
                     1000001001);
    // The module's dimension pen before any caller chose a layer (layer 0): the dimension goes
    // on 基础标注尺寸 with the pen's own colour and width.
    cfgSetPen(0, 1, 180, 7, 0);
    cfgDrawDimension(4, dim.bytes, 20, record, 0.0F, 4000.0F, 9000.0F, 4000.0F, 0.0F, 0.0F, 0.0F,
                     1000001001);
    // A layer the table does not name: its pen is that of its first entity.
    cfgSetPen(77, 1, 1, 2, 0);
    cfgDrawLine(0.0F, 3000.0F, 9000.0F, 3000.0F);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DxfStylesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DrawStyled();
    }

    fs::path Export(const std::string& name, const cadhost::CDrawing& d) {
        fs::path file = ezdxfrun::OutputFolder() / name;
        std::string error;
        EXPECT_TRUE(cadhost::ExportDrawing(host_, d, file.string(), error)) << error;
        return file;
    }
};

} // namespace

TEST_F(DxfStylesTest, LayersStylesDimensionStyleAndLineTypesReadBackAsSet) {
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    const fs::path file = Export("styles.dxf", Drawing());
    Export("styles.png", Drawing());
    const std::vector<std::string> lines = ezdxfrun::Run(kReader, file);
    const std::set<std::string> got(lines.begin(), lines.end());
    SCOPED_TRACE(testing::PrintToString(lines));
    // Typed from suite/layers.txt, textsizes.txt, linetypes.txt and textstyles.txt; widths in
    // hundredths of a millimetre; 256 and -1 are BYLAYER.
    const char* const want[] = {
        "HEADER 100.0 1",
        "LAYER 轴线 1 CENTER 18",
        "LAYER 基础梁 11 Continuous 35",
        "LAYER 基础后浇带 12 DASHED 25",
        "LAYER 基础写字符 7 Continuous 18",
        "LAYER 基础标注尺寸 3 Continuous 18",
        "LAYER 77 2 Continuous 18",
        "STYLE WESTERN txt.shx - 0.7143",
        "STYLE CHINESE txt.shx gbcbig.shx 0.7143",
        "STYLE REBAR sgrade.shx gbcbig.shx 0.7333",
        "STYLE DIMENSION txt.shx gbcbig.shx 0.72",
        // Scale 100; tick 1.25, whose stroke the host draws 0.7071 x 1.25 = 0.883875 along and
        // across the line from the end point, as an oblique stroke of that size; text 2.5
        // (构件尺寸) a quarter of its height (0.625) above the line; extension 2, spacing 8, no
        // decimals. The header says the same, so a reader redrawing from either draws ticks.
        "DIMSTYLE 100.0 0.883875 2.5 2.0 8.0 1 0 0.625 DIMENSION",
        "DIMHEADER 100.0 0.883875 2.5 2.0 8.0 1 0 0.625 DIMENSION",
        "ENTITY LINE 轴线 256 ByLayer -1 -",
        "ENTITY LWPOLYLINE 基础梁 256 ByLayer -1 -",
        "ENTITY ARC 基础梁 256 ByLayer -1 -",
        "ENTITY CIRCLE 基础梁 256 ByLayer -1 -",
        "ENTITY LINE 基础梁 5 ByLayer -1 -",
        "ENTITY LINE 基础后浇带 256 ByLayer -1 -",
        "ENTITY TEXT 基础写字符 256 ByLayer -1 WESTERN",
        "ENTITY TEXT 基础写字符 256 ByLayer -1 CHINESE",
        "ENTITY TEXT 基础写字符 256 ByLayer -1 REBAR",
        "ENTITY DIMENSION 基础标注尺寸 256 ByLayer -1 Standard",
        "ENTITY DIMENSION 基础标注尺寸 7 ByLayer 18 Standard",
        // The middle of the text (both dimensions): a horizontal dimension's line at y -1000
        // (element 4), the text's foot a quarter of its height 250 above it (-937.5), its middle
        // half the height higher.
        "DIMTEXT 4500.0 -812.5",
        "ENTITY LINE 77 256 ByLayer -1 -",
        // Paper millimetres: dash 12, gap 3, dot, gap 3; dash 4, gap 2.
        "LTYPE CENTER 12 -3 0 -3",
        "LTYPE DASHED 4 -2",
        "UNRESOLVED 0 ",
        "ORPHANS 0",
        "AUDIT 0 0",
    };
    // The expectations are GBK here (the sources' execution character set); the reader prints
    // UTF-8.
    for (const char* line : want)
        EXPECT_TRUE(got.contains(cadhost::GbkToUtf8(line))) << cadhost::GbkToUtf8(line);
}

TEST_F(DxfStylesTest, ExportsAreTheSameBytesEachTimeAndAfterSaveAndReopen) {
    for (const char* ext : {".dxf", ".svg", ".pdf", ".png"}) {
        SCOPED_TRACE(ext);
        const std::string first = Bytes(Export(std::string("again1") + ext, Drawing()));
        const std::string second = Bytes(Export(std::string("again2") + ext, Drawing()));
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == second);
    }
    // Saved and read back into a new host, whose line types and palette are its defaults: the
    // file carries the drawing's own.
    // Drawing units at the drawing's 1:100: 20 and 5 mm on paper.
    const float longDash[2] = {2000.0F, -500.0F};
    cfgDefineLineType(3, 2, longDash);
    cfgDefineColour(63, 0, 0, 12);
    const std::string live = Bytes(Export("live.dxf", Drawing()));
    const fs::path saved = ezdxfrun::OutputFolder() / "styles.T";
    host_.StampStyles(*host_.FindDrawing(1));
    std::string error;
    ASSERT_TRUE(cadhost::WriteDrawingFile(Drawing(), saved.string(), host_.Symbols(), error))
        << error;
    const fs::path reopened = ezdxfrun::OutputFolder() / "reopened.dxf";
    ASSERT_TRUE(cadhost::ExportDrawingFile(saved.string(), reopened.string(), error)) << error;
    EXPECT_TRUE(Bytes(reopened) == live);
    cadhost::CDrawing back;
    ASSERT_TRUE(cadhost::ReadDrawingFile(saved.string(), back, nullptr, error)) << error;
    EXPECT_EQ(back.LayerName(6), "轴线");
    EXPECT_EQ(back.Layers().at(151).width, cadhost::PenWidthOf(0.25));
    EXPECT_EQ(back.LineTypes().at(3), (std::vector<float>{20.0F, -5.0F}));
    EXPECT_EQ(back.Palette().at(12), 0xFF0000U);
}

// Layers whose names differ only in trailing blanks, or in case, stay apart in the DXF, whose
// readers drop trailing blanks and compare names without case: the blank becomes "_", a name
// that still matches another takes "$2". A name without trailing blanks keeps it.
TEST_F(DxfStylesTest, LayersNamedAlikeStayApart) {
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    struct Case {
        int layer;
        const char* name;
        const char* dxf;
    } const cases[] = {
        {601, "基础梁附加箍筋 ", "基础梁附加箍筋_$2"}, // 605 holds "基础梁附加箍筋_" as it is
        {602, "基础梁附加箍筋", "基础梁附加箍筋"},
        {603, "Axis", "Axis"},
        {604, "AXIS", "AXIS$2"},
        {605, "基础梁附加箍筋_", "基础梁附加箍筋_"},
        {606, "Wall ", "Wall_"},
    };
    for (const Case& c : cases) {
        cfgSetPen(c.layer, 1, 1, 7, 0);
        cfgDrawLine(0.0F, static_cast<float>(c.layer), 100.0F, static_cast<float>(c.layer));
        host_.FindDrawing(1)->Layer(c.layer).name = c.name;
    }
    const char* const reader = R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("LAYERS", len(d.layers))
for e in d.modelspace().query("LINE"):
    print("LINE", round(e.dxf.start.y), e.dxf.layer, e.dxf.layer in d.layers)
)";
    const std::vector<std::string> got = ezdxfrun::Run(reader, Export("alike.dxf", Drawing()));
    std::string all;
    for (const std::string& line : got)
        all += line + "\n";
    for (const Case& c : cases) {
        const std::string want =
            cadhost::GbkToUtf8("LINE " + std::to_string(c.layer) + " " + c.dxf + " True");
        EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
    }
}

// A 10 m by 5 m frame put on paper: PNG at 5 pixels a paper millimetre with 10 mm of margin,
// PDF on the sheet asked for in points (1/72 inch); a drawing larger than it is refused.
TEST_F(HeadlessTest, ExportsPutTheDrawingOnPaperAtItsScale) {
    cfgSetPen(42, 1, 1, 7, 0);
    const float xs[4] = {0.0F, 10000.0F, 10000.0F, 0.0F}, ys[4] = {0.0F, 0.0F, 5000.0F, 5000.0F};
    cfgDrawPolygon(4, xs, ys, 0);
    struct Case {
        std::vector<std::string> options;
        const char* file;
        int width, height; // pixels or points
    };
    const Case cases[] = {
        {{}, "paper.png", 600, 350},                    // (100 + 20) x (50 + 20) mm at 1:100
        {{"--scale", "200"}, "paper200.png", 350, 225}, // (50 + 20) x (25 + 20) mm
        {{}, "paper.pdf", 2384, 1684},                  // A1 across: 841 x 594 mm
        {{"--paper", "a3"}, "paperA3.pdf", 1191, 842},  // 420 x 297 mm
        // The drawing just the paper's length (841.04 mm): the page is the paper, no margin added.
        {{"--scale", "11.89", "--paper", "A1"}, "paperA1.pdf", 2384, 1684},
        // 1000 x 500 mm is larger than A3: refused, no file (below).
        {{"--scale", "10", "--paper", "A3"}, "paper10.pdf", 0, 0},
        // A window of 2000 x 1000 (corners either way round) at 1:25: (80 + 20) x (40 + 20) mm.
        {{"--window", "4000", "1000", "2000", "0", "--scale", "25"}, "window25.png", 500, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = ezdxfrun::OutputFolder() / c.file;
        std::vector<std::string> words = {"export", "current", file.string()};
        words.insert(words.end(), c.options.begin(), c.options.end());
        std::string error;
        fs::remove(file);
        if (c.width == 0) {
            EXPECT_FALSE(cadhost::RunHostStatement(host_, words, error));
            EXPECT_NE(error.find("the drawing, 1000 x 500 mm at 1:10, is larger than the paper A3 "
                                 "(420 x 297 mm)"),
                      std::string::npos)
                << error;
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        ASSERT_TRUE(cadhost::RunHostStatement(host_, words, error)) << error;
        const std::string bytes = Bytes(file);
        int width = 0, height = 0;
        if (file.extension() == ".png") {
            auto be32 = [&](std::size_t at) {
                return (static_cast<unsigned char>(bytes[at]) << 24) |
                       (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                       (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                       static_cast<unsigned char>(bytes[at + 3]);
            };
            width = be32(16);
            height = be32(20);
        } else {
            const std::size_t box = bytes.find("/MediaBox [ 0 0 ");
            ASSERT_NE(box, std::string::npos);
            std::istringstream in(bytes.substr(box + 16, 40));
            in >> width >> height;
        }
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}
