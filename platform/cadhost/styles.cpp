// The suite's drawing styles as the host sees them, the host's defaults where the suite says
// nothing, and the RGB of the colour indices.
#include "cadhost/styles.h"

#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cadhost {

namespace {

// Answers which text style, dimension size and layer number to use. It asks the callbacks of one
// process-wide SuiteStyles first, and falls back to a fixed default or the caller's value when a
// callback is unset, declines or gives an unusable result. SetSuiteStyles replaces that shared
// set, and later queries see the change. The line type, colour and pen width functions work from
// their arguments alone, and the three pen width functions share one integer coding.
SuiteStyles& TheStyles() {
    static SuiteStyles styles;
    return styles;
}

// The host's own styles, as the suite folder's text-style table gives them by default.
TextStyle DefaultTextStyle(TextKind kind) {
    switch (kind) {
    case TextKind::WESTERN:
        return {"WESTERN", "txt.shx", "", 2.5 / 3.5, 0.0};
    case TextKind::CHINESE:
        return {"CHINESE", "txt.shx", "gbcbig.shx", 2.5 / 3.5, 0.0};
    case TextKind::BAR:
        return {"REBAR", "sgrade.shx", "gbcbig.shx", 2.2 / 3.0, 0.0};
    case TextKind::DIMENSION:
        return {"DIMENSION", "txt.shx", "gbcbig.shx", 1.8 / 2.5, 2.5};
    }
    return {};
}

// Entries are packed as 0xRRGGBB. Index 30 has hue 30, so r = 1 and g = 0.5, giving 0xFF7F00;
// index 31 is lightened to (1, 0.75, 0.5), giving 0xFFBF7F.
std::array<std::uint32_t, 256> MakeColourTable() {
    std::array<std::uint32_t, 256> t{};
    constexpr std::uint32_t kFirst[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                          0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    std::copy(std::begin(kFirst), std::end(kFirst), t.begin());
    // 10..249: 24 hues 15 degrees apart; in each ten, five values (255, 204, 153, 127, 76),
    // full colour at even indices and half-way to white at odd ones.
    constexpr double kValues[5] = {255.0, 204.0, 153.0, 127.0, 76.0};
    for (int i = 10; i < 250; ++i) {
        const int hueStep = i / 10 - 1;
        const double hue = hueStep * 15.0;
        const double h6 = hue / 60.0;
        // The channel that changes within a 60-degree sector: it rises from 0 in even sectors and
        // falls from 1 in odd ones.
        const double x = 1.0 - std::fabs(std::fmod(h6, 2.0) - 1.0);
        double r = 0.0, g = 0.0, b = 0.0;
        switch (static_cast<int>(h6)) {
        case 0:
            r = 1.0;
            g = x;
            break;
        case 1:
            r = x;
            g = 1.0;
            break;
        case 2:
            g = 1.0;
            b = x;
            break;
        case 3:
            g = x;
            b = 1.0;
            break;
        case 4:
            r = x;
            b = 1.0;
            break;
        default:
            r = 1.0;
            b = x;
            break;
        }
        if (i % 2 == 1) {
            r = 0.5 + 0.5 * r;
            g = 0.5 + 0.5 * g;
            b = 0.5 + 0.5 * b;
        }
        const double v = kValues[(i % 10) / 2];
        auto c = [v](double f) { return static_cast<std::uint32_t>(std::floor(f * v)); };
        t[static_cast<std::size_t>(i)] = (c(r) << 16) | (c(g) << 8) | c(b);
    }
    // Multiplying by 0x010101 repeats the grey in the three channels: 51 (0x33) becomes 0x333333.
    constexpr std::uint32_t kGreys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        t[static_cast<std::size_t>(i) + 250] = kGreys[i] * 0x010101U;
    return t;
}

} // namespace

// The set is replaced whole, so a callback left unset in the new one brings its default back.
void SetSuiteStyles(SuiteStyles styles) {
    TheStyles() = std::move(styles);
}

const SuiteStyles& GetSuiteStyles() {
    return TheStyles();
}

TextStyle TextStyleOf(TextKind kind) {
    TextStyle s = DefaultTextStyle(kind);
    const auto& from = TheStyles().textStyle;
    if (from) {
        // The callback fills a separate object, so a refused or nameless answer leaves the default
        // intact; the two are not merged field by field.
        TextStyle suite;
        if (from(kind, suite) && !suite.name.empty())
            s = std::move(suite);
    }
    return s;
}

double DimensionSizeMm(std::string_view name, double fallback) {
    const auto& from = TheStyles().dimensionSize;
    float v = 0.0F;
    // Infinity would pass the test for a positive value, hence the separate finite check.
    if (from && from(name, v) && std::isfinite(v) && v > 0.0F)
        return v;
    return fallback;
}

int DimensionLayer() {
    const auto& from = TheStyles().layerNumber;
    int number = 0;
    if (from && from("基础标注尺寸", number) && number > 0)
        return number;
    return 0;
}

std::string LineTypeDxfName(int lineType) {
    switch (lineType) {
    case 1:
        return "CONTINUOUS";
    case 2:
        return "CENTER";
    case 3:
        return "DASHED";
    default:
        return rt::StrCat("LT", lineType);
    }
}

std::string LineTypeDescription(int lineType) {
    switch (lineType) {
    case 1:
        return "实线";
    case 2:
        return "点划线";
    case 3:
        return "虚线";
    default:
        return rt::StrCat("线型", lineType);
    }
}

std::uint32_t ColourIndexRgb(int index) {
    static const std::array<std::uint32_t, 256> table = MakeColourTable();
    if (index < 0 || index > 255)
        return 0x000000;
    return table[static_cast<std::size_t>(index)];
}

// Codes 1 to 49 count steps of 0.18 mm, and codes from 50 up are micrometres. 0.36 mm gives 2;
// 0.25 mm is 1.39 steps and gives 250.
int PenWidthOf(double millimetres) {
    // Written as a negation so that NaN also gives 0.
    if (!(millimetres > 0.0))
        return 0;
    const double steps = millimetres / 0.18;
    const double whole = std::floor(steps + 0.5);
    if (whole >= 1.0 && whole < 50.0 && std::fabs(steps - whole) < 1e-3)
        return static_cast<int>(whole);
    // Not a whole number of steps: kept exactly, in micrometres.
    return std::max(50, static_cast<int>(std::floor(millimetres * 1000.0 + 0.5)));
}

// Not symmetric: width 1 matches layer width 250 (1.39 steps, rounded to 1), but width 250 does
// not match layer width 1.
bool IsSamePenWidth(int width, int layerWidth) {
    if (width == layerWidth)
        return true;
    // The module draws a layer's width in whole steps of 0.18 mm (at least one).
    const int steps =
        std::max(1, static_cast<int>(std::floor(PenWidthMm(layerWidth) / 0.18 + 0.5)));
    return width > 0 && width < 50 && width == steps;
}

double PenWidthMm(int width) {
    if (width <= 0)
        return 0.13;
    if (width >= 50)
        return width / 1000.0;
    return width * 0.18;
}

} // namespace cadhost
