// Connects the suite's tables to the host when the library is loaded, so that the host names
// its layers, line types, text styles and dimension style after them.
#include "commonutil/commonutil.h"

#include "cadhost/styles.h"

#include <cmath>
#include <string>

namespace {

constexpr std::string_view kTextSizes = "字符宽高";
constexpr std::string_view kDimensionSizes = "尺寸标注";

bool LayerOf(int number, cadhost::LayerStyle& out) {
    return commonutil::FindLayer(number, out.name, out.colour, out.lineType, out.widthMm);
}

std::vector<float> LineTypeOf(int index) {
    float values[commonutil::kMaxDashValues];
    int count = 0;
    if (GETLINETYPEINFO(index, count, values) == 0 || count <= 0)
        return {};
    return {values, values + count};
}

bool TextStyleOf(cadhost::TextKind kind, cadhost::TextStyle& out) {
    static constexpr std::string_view kKinds[] = {"western", "chinese", "bar", "dimension"};
    commonutil::TextStyleEntry e;
    if (!commonutil::FindTextStyle(kKinds[static_cast<int>(kind)], e))
        return false;
    float width = 0.0F, height = 0.0F;
    if (GETDIMTEXTINFO(kTextSizes.data(), static_cast<int>(kTextSizes.size()), e.sizes.data(),
                       static_cast<int>(e.sizes.size()), width, height) == 0 ||
        !(height > 0.0F)) {
        return false;
    }
    out.name = e.name;
    out.font = e.font;
    out.bigFont = e.bigFont;
    // Four decimals: the table holds millimetres to a tenth.
    out.widthFactor = std::round(10000.0 * width / height) / 10000.0;
    out.heightMm = height;
    return true;
}

bool DimensionSizeOf(std::string_view name, float& value) {
    float second = 0.0F;
    return GETDIMTEXTINFO(kDimensionSizes.data(), static_cast<int>(kDimensionSizes.size()),
                          name.data(), static_cast<int>(name.size()), value, second) != 0;
}

bool LayerNumberOf(std::string_view name, int& number) {
    int colour = 0, lineType = 0;
    float width = 0.0F;
    return GETLAYERINFO(name.data(), static_cast<int>(name.size()), nullptr, 0, number, colour,
                        lineType, width) != 0;
}

// Runs when the library is loaded (after the host's library, which it links).
const bool kConnected = [] {
    cadhost::SetSuiteStyles({LayerOf, LineTypeOf, TextStyleOf, DimensionSizeOf, LayerNumberOf});
    return true;
}();

} // namespace

namespace commonutil {

void ConnectHostStyles() {
    (void)kConnected;
    cadhost::SetSuiteStyles({LayerOf, LineTypeOf, TextStyleOf, DimensionSizeOf, LayerNumberOf});
}

} // namespace commonutil
