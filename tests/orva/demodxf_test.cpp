// The demo's drawings as another CAD program reads them: the DXF files that orva writes for the
// plan, the crack widths and the detail sheet, read back group code by group code. Every file
// carries the dimension variables of its dimension style in the header and in the DIMSTYLE
// record alike (ticks, text above the line); every entity lies on a layer of the suite's table
// by its name, never on "0" or a bare number; the detail sheet's dimensions lie on the dimension
// layer and its beam outline on the elevation-outline layer, not on the axis layer.
#include "demorun.h"
#include "textclashes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DxfEntity {
    std::string type, layer;
    int colour = 256; // BYLAYER unless the entity says otherwise
};

// What a reader needs of a DXF file: header variables, the layer table with colours, the
// dimension style's group codes and the entities of model space.
struct DxfFile {
    std::map<std::string, std::string> header;
    std::map<std::string, int> layers;
    std::map<int, std::string> dimStyle;
    std::vector<DxfEntity> entities;
};

DxfFile ReadDxf(const std::string& bytes) {
    std::vector<std::pair<int, std::string>> pairs;
    std::istringstream in(bytes);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        pairs.emplace_back(std::atoi(code.c_str()), value);
    }
    DxfFile f;
    std::string section, record;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [c, v] = pairs[i];
        if (c == 0) {
            record = v;
            if (v == "ENDSEC")
                section.clear();
            else if (section == "ENTITIES" && v != "VERTEX" && v != "SEQEND")
                f.entities.push_back({v, "", 256});
            continue;
        }
        if (c == 2 && record == "SECTION" && pairs[i - 1].first == 0) {
            section = v;
        } else if (section == "HEADER" && c == 9 && i + 1 < pairs.size()) {
            f.header[v] = pairs[i + 1].second;
        } else if (section == "TABLES" && record == "LAYER" && c == 2) {
            // The colour follows the name within the record.
            int colour = 0;
            for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
                if (pairs[j].first == 62)
                    colour = std::atoi(pairs[j].second.c_str());
            }
            f.layers[v] = colour;
        } else if (section == "TABLES" && record == "DIMSTYLE") {
            f.dimStyle[c] = v;
        } else if (section == "ENTITIES" && !f.entities.empty() && record != "VERTEX" &&
                   record != "SEQEND") {
            if (c == 8)
                f.entities.back().layer = v;
            else if (c == 62)
                f.entities.back().colour = std::atoi(v.c_str());
        }
    }
    return f;
}

bool IsNumber(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int CountOn(const DxfFile& f, const std::string& layer, const std::string& type) {
    return static_cast<int>(
        std::count_if(f.entities.begin(), f.entities.end(), [&](const DxfEntity& e) {
            return e.layer == layer && (type.empty() || e.type == type);
        }));
}

class DemoDxf : public demorun::DemoFolder {
protected:
    void SetUp() override {
        DemoFolder::SetUp();
        ASSERT_EQ(RunDemo(), 0) << demorun::Slurp(dir_ / "err");
    }
    DxfFile Read(const char* name) const { return ReadDxf(demorun::Slurp(dir_ / name)); }
};

const char* const kDrawings[] = {"plan.dxf", "crack.dxf", "detail.dxf", "plan-cracks.dxf"};

TEST_F(DemoDxf, HeaderAndDimensionStyleDrawTicksWithTheTextAboveTheLine) {
    for (const char* name : kDrawings) {
        SCOPED_TRACE(name);
        DxfFile f = Read(name);
        // The suite's tick 1.25 mm ("尺寸起止符号"): the host's stroke reaches 0.7071 x 1.25 along
        // and across the line from the end point, as an oblique stroke of size 0.883875 does.
        EXPECT_EQ(f.header["$DIMTSZ"], "0.883875");
        EXPECT_EQ(f.header["$DIMTAD"], "1");
        // Text 2.5 mm ("构件尺寸"), a quarter of its height above the line, overshoot 2 mm.
        EXPECT_EQ(f.header["$DIMTXT"], "2.5");
        EXPECT_EQ(f.header["$DIMGAP"], "0.625");
        EXPECT_EQ(f.header["$DIMEXE"], "2.0");
        EXPECT_EQ(f.header["$DIMDEC"], "0");
        // The style record says the same.
        const struct {
            const char* variable;
            int code;
        } same[] = {{"$DIMSCALE", 40}, {"$DIMTSZ", 142}, {"$DIMTAD", 77},  {"$DIMTXT", 140},
                    {"$DIMGAP", 147},  {"$DIMEXE", 44},  {"$DIMASZ", 41},  {"$DIMDEC", 271},
                    {"$DIMTIH", 73},   {"$DIMTOH", 74},  {"$DIMTOFL", 172}};
        for (const auto& s : same) {
            ASSERT_TRUE(f.header.contains(s.variable)) << s.variable;
            EXPECT_EQ(f.header[s.variable], f.dimStyle[s.code]) << s.variable;
        }
    }
}

TEST_F(DemoDxf, EveryEntityLiesOnANamedLayerOfTheTable) {
    for (const char* name : kDrawings) {
        SCOPED_TRACE(name);
        DxfFile f = Read(name);
        ASSERT_FALSE(f.entities.empty());
        std::map<std::string, int> stray;
        for (const DxfEntity& e : f.entities) {
            if (e.layer == "0" || IsNumber(e.layer) || !f.layers.contains(e.layer))
                ++stray[e.type + " on \"" + e.layer + "\""];
        }
        EXPECT_TRUE(stray.empty()) << ::testing::PrintToString(stray);
    }
}

TEST_F(DemoDxf, DetailSheetDimensionsAndOutlineLieOnTheirLayers) {
    const DxfFile f = Read("detail.dxf");
    const int dimensions = CountOn(f, "基础标注尺寸", "DIMENSION");
    EXPECT_GT(dimensions, 0);
    EXPECT_EQ(dimensions, static_cast<int>(std::count_if(
                              f.entities.begin(), f.entities.end(),
                              [](const DxfEntity& e) { return e.type == "DIMENSION"; })));
    // The elevation's outline pen (host layer 1, colour 14) draws on the elevation-outline layer,
    // whose own colour it is; the axis layer (colour 1) holds no entity in the outline's colour.
    ASSERT_TRUE(f.layers.contains("基础梁立面轮廓"));
    EXPECT_EQ(f.layers.at("基础梁立面轮廓"), 14);
    EXPECT_GT(CountOn(f, "基础梁立面轮廓", "LINE"), 0);
    // The section figures' outline (host layer 21) has its own layer.
    EXPECT_GT(CountOn(f, "基础梁剖面轮廓", "LINE"), 0);
    for (const DxfEntity& e : f.entities) {
        if (e.layer == "轴线") {
            EXPECT_NE(e.colour, 14) << e.type;
        }
    }
}

} // namespace

namespace {

// Every text of the demo's plan drawings readable on its own: no text over another on the saved
// plan and the crack widths (the plan with the widths copied in: DemoLayerCopy).
TEST_F(DemoDxf, NoTextStandsOverAnotherOnThePlanDrawings) {
    const struct {
        const char* what;
        std::filesystem::path file;
    } drawings[] = {
        {"the plan", dir_ / "Fbpf.T"},
        {"the crack widths", dir_ / std::filesystem::path(u8"施工图") / "BEAMCRACK.t"},
    };
    for (const auto& d : drawings)
        EXPECT_EQ(textclashes::TextsOverTexts(d.file), std::vector<std::string>{}) << d.what;
}

} // namespace

namespace {

// The saved plan's axis dimensions (on the axis-name layer, 100 in suite/layers.txt; the axis
// lines on 6), each as its text, whether it is horizontal, the box of its text and its lines
// (dimension line, extension lines, ticks) as flat boxes.
struct AxisDimension {
    std::string text;
    bool horizontal;
    textboxes::Quad box;
    std::vector<textboxes::Quad> lines;
};

// The demo's annotated plan carries its axis chains: below the plan the bays between axes 1 to
// 7 and their overall 35400, left of it those between A and F and their overall 26600, each a
// rotated dimension at 0 or 90 degrees; no dimension's text stands over a text of the plan or
// is crossed by an axis line, and no dimension's line runs across a text.
TEST_F(DemoDxf, ThePlanCarriesItsAxisChainsClearOfItsTexts) {
    constexpr int kAxisLayer = 6, kAxisNameLayer = 100;
    cadhost::CDrawing plan;
    std::string error;
    ASSERT_TRUE(cadhost::ReadDrawingFile((dir_ / "Fbpf.T").string(), plan, nullptr, error))
        << error;
    std::vector<AxisDimension> dims;
    std::vector<std::pair<std::string, textboxes::Quad>> texts, axes;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const cadhost::Entity& e = plan.At(i);
        if (e.IsErased())
            continue;
        if (e.kind == cadhost::EntityKind::DIMENSION && plan.Attr(e).layer == kAxisNameLayer) {
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(plan.Values(e), e.i0);
            EXPECT_NE(f.orientation, 0) << plan.Text(e);
            dims.push_back({std::string(plan.Text(e)), f.orientation == 1,
                            textboxes::BoxOf(plan, e), textboxes::LinesOf(plan, e)});
        } else if (cadhost::IsTextKind(e.kind)) {
            texts.emplace_back(rt::GbkToUtf8(plan.Text(e)), textboxes::BoxOf(plan, e));
        } else if (e.kind == cadhost::EntityKind::LINE && plan.Attr(e).layer == kAxisLayer) {
            axes.emplace_back("axis line", textboxes::BoxOf(plan, e));
        }
    }
    std::vector<std::string> below, left;
    for (const AxisDimension& d : dims)
        (d.horizontal ? below : left).push_back(d.text);
    std::sort(below.begin(), below.end());
    std::sort(left.begin(), left.end());
    // Axes 1 to 7 at x 0, 6000, 13200, 19200, 24600, 30000, 35400; A to F at y 0, 6600, 13200,
    // 19800, 23600, 26600.
    EXPECT_EQ(below,
              (std::vector<std::string>{"35400", "5400", "5400", "5400", "6000", "6000", "7200"}));
    EXPECT_EQ(left, (std::vector<std::string>{"26600", "3000", "3800", "6600", "6600", "6600"}));
    std::vector<std::string> clashes;
    for (const AxisDimension& d : dims) {
        for (const auto& [what, box] : texts) {
            if (textboxes::Penetration(d.box, box) > 3.0)
                clashes.push_back(d.text + " under \"" + what + "\"");
            for (const textboxes::Quad& line : d.lines)
                if (textboxes::Crosses(line, box))
                    clashes.push_back(d.text + "'s lines across \"" + what + "\"");
        }
        for (const auto& [what, line] : axes)
            if (textboxes::Crosses(line, d.box))
                clashes.push_back(d.text + " crossed by an " + what);
    }
    EXPECT_EQ(clashes, std::vector<std::string>{});
}

} // namespace
