// The drawing styles the host takes from the suite (layer table, line-type patterns, text styles
// by kind, dimension settings) and the one meaning of its colour numbers.
//
// Colours: a pen's colour is an index 0..255 of the suite's colour table, which is the
// conventional CAD colour index: 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white on
// dark and black on light, 8 and 9 greys, 10..249 hues (24 hues 15 degrees apart from red,
// ten shades each), 250..255 greys; 0 is the block's colour (written as 7). The DXF writer writes
// the same index; the renderer draws its RGB (ColourIndexRgb) unless the module redefined the
// palette entry.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// A layer of the suite's layer table.
struct LayerStyle {
    std::string name; // GBK
    int colour = 7;
    int lineType = 1;
    float widthMm = 0.18F;
};

// The kinds of text a drawing holds; each has a text style of its own in DXF.
enum class TextKind { WESTERN, CHINESE, BAR, DIMENSION };
inline constexpr int kTextKindCount = 4;

// A text style: its name in DXF, the shape font and big font, the width factor (character width
// over height) and, for the dimension style, the text height on paper.
struct TextStyle {
    std::string name;
    std::string font;
    std::string bigFont;
    double widthFactor = 1.0;
    double heightMm = 0.0;
};

// Where the host takes the suite's tables from. The common utility library connects itself when
// it is loaded; without it a member is empty and the host uses its own defaults (DefaultStyles).
struct SuiteStyles {
    // The layer of a host layer number; false when the table does not name it.
    std::function<bool(int number, LayerStyle& out)> layer;
    // The dash pattern of a line type in paper millimetres (empty: solid or unknown).
    std::function<std::vector<float>(int lineType)> lineType;
    std::function<bool(TextKind kind, TextStyle& out)> textStyle;
    // A dimension setting in paper millimetres by its GBK name ("尺寸起止符号", ...).
    std::function<bool(std::string_view name, float& value)> dimensionSize;
    // The host layer number of a layer by its GBK name; false when the table does not name it.
    std::function<bool(std::string_view name, int& number)> layerNumber;
};

void SetSuiteStyles(SuiteStyles styles);
const SuiteStyles& GetSuiteStyles();

// The text style of a kind: the suite's, or the host's default.
TextStyle TextStyleOf(TextKind kind);
// A dimension setting in paper millimetres: the suite's, or `fallback`.
double DimensionSizeMm(std::string_view name, double fallback);
// The layer a dimension drawn with a pen of layer 0 (no layer chosen) goes on: the suite's
// dimension layer "基础标注尺寸", or 0 when the suite does not name it.
int DimensionLayer();

// Line-type names in DXF: 1 CONTINUOUS, 2 CENTER (dash-dot), 3 DASHED, others "LT<n>"; and the
// line type's Chinese description.
std::string LineTypeDxfName(int lineType);
std::string LineTypeDescription(int lineType);

// The conventional RGB (0xRRGGBB) of a colour index; 7 is white (drawings, which are black on
// white paper, draw every colour black).
std::uint32_t ColourIndexRgb(int index);

// The pen width (drawing.h's units) of a line width on paper, and back: step counts of 0.18 mm
// below 50, micrometres from 50 on, 0.13 mm for 0 or less.
// A width in whole steps is given as steps, any other in micrometres (0.35 mm is 350), so that
// a layer keeps the table's width exactly.
int PenWidthOf(double millimetres);
double PenWidthMm(int width);
// Whether an entity's pen width is its layer's: the same, or the layer's width in the whole
// steps of 0.18 mm the module draws it with.
bool IsSamePenWidth(int width, int layerWidth);

} // namespace cadhost
