// The attribute helpers: layer pens, text sizes, dimension sizes and dash patterns by name.
#include "host/attributes.h"

#include "host/cfg.h"

#include "commonutil/commonutil.h"
#include "host/prompt.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr float kMillimetresPerPixel = 0.18F;
constexpr std::string_view kTextSizes = "字符宽高";
constexpr std::string_view kDimensionSizes = "尺寸标注";
constexpr std::string_view kScaleStyle = "比例尺";
constexpr std::string_view kNoteStyle = "说明";
// Sizes of a text style when even "说明" is missing (paper mm).
constexpr float kNoteWidth = 2.5F;
constexpr float kNoteHeight = 3.5F;
constexpr int kDashDotIndex = 2;
constexpr int kDashedIndex = 3;

std::set<std::string>& Warned() {
    static std::set<std::string> warned; // each missing name is told once for the load
    return warned;
}

// The name as the field holds it: up to a zero byte, without trailing blanks.
std::string_view FieldName(const char* text, int length) {
    if (text == nullptr || length <= 0)
        return {};
    std::string_view s(text, static_cast<std::size_t>(length));
    s = s.substr(0, std::min(s.size(), s.find('\0')));
    return rt::Trimmed(s);
}

// Shows a message on the prompt line the first time it is given for this key.
void WarnOnce(const std::string& key, const std::string& message) {
    if (!Warned().insert(key).second)
        return;
    host::ShowPrompt(message);
}

// The pen of a layer; an unknown name gets the library's fallback layer, reported.
void LookUpLayer(const char* name, int nameLen, int (&pen)[5]) {
    int lineMode = 0;
    GETSGTLINETP(lineMode);
    const std::string_view key = FieldName(name, nameLen);
    char description[commonutil::kLayerDescriptionLength];
    int layer = 0, colour = 0, lineType = 0;
    float width = 0.0F;
    const int found =
        GETLAYERINFO(key.data(), static_cast<int>(key.size()), description,
                     static_cast<int>(sizeof description), layer, colour, lineType, width);
    pen[0] = layer;
    pen[1] = lineType;
    pen[2] = host::WidthInPixels(width);
    pen[3] = colour;
    pen[4] = 0;
    if (found == 0) {
        WarnOnce(rt::StrCat("layer:", key),
                 rt::StrCat("图层\"", key, "\"在图层表中没有定义, 改画在图层", layer, "上"));
    }
}

bool SizeOf(std::string_view category, std::string_view name, float& first, float& second) {
    return GETDIMTEXTINFO(category.data(), static_cast<int>(category.size()), name.data(),
                          static_cast<int>(name.size()), first, second) != 0;
}

} // namespace

void GETSGTLINETP(int& mode) {
    mode = 0;
}

void SETLAYERBYNAME(const char* name, int nameLen) {
    int pen[5];
    LookUpLayer(name, nameLen, pen);
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
}

void GETLAYERBYNAME(const char* name, int nameLen, int* pen) {
    int record[5];
    LookUpLayer(name, nameLen, record);
    if (pen != nullptr)
        std::memcpy(pen, record, sizeof record);
}

void GETTEXTSIZEBYNAME(const char* name, int nameLen, float& width, float& height,
                       const float& scale) {
    std::string_view style = FieldName(name, nameLen);
    if (style == kScaleStyle)
        style = kNoteStyle;
    float w = 0.0F, h = 0.0F;
    if (!SizeOf(kTextSizes, style, w, h)) {
        if (!SizeOf(kTextSizes, kNoteStyle, w, h)) {
            w = kNoteWidth;
            h = kNoteHeight;
        }
        WarnOnce(rt::StrCat("style:", style),
                 rt::StrCat("字型\"", style, "\"在字型表中没有定义, 改用\"", kNoteStyle, "\"的字宽",
                            w, "字高", h));
    }
    if (scale >= 1.0F) {
        w *= scale;
        h *= scale;
    }
    width = w;
    height = h;
}

void GETDIMSIZEBYNAME(const char* name, int nameLen, float& value, const float& scale) {
    const std::string_view size = FieldName(name, nameLen);
    float first = 0.0F, second = 0.0F;
    if (!SizeOf(kDimensionSizes, size, first, second)) {
        WarnOnce(rt::StrCat("dimension:", size),
                 rt::StrCat("尺寸标注设置\"", size, "\"没有定义, 用缺省值", value));
        return;
    }
    value = scale >= 1.0F ? first * scale : first;
}

void GETLINETYPEBYNAME(const char* name, int nameLen, float* values, int& count) {
    const std::string_view type = FieldName(name, nameLen);
    int index = 0;
    if (type == "点划线") {
        index = kDashDotIndex;
    } else if (type == "虚线") {
        index = kDashedIndex;
    }
    // The library answers the count first, the caller wants the values first.
    if (index == 0 || GETLINETYPEINFO(index, count, values) == 0) {
        count = 0;
        WarnOnce(rt::StrCat("linetype:", type),
                 rt::StrCat("线型\"", type, "\"在线型表中没有定义, 按实线画"));
    }
}

void SETPALETTECOLOUR(const int& colour, const int& index) {
    const auto c = static_cast<unsigned>(colour);
    const int red = static_cast<int>(c & 0xFFU) / 4;
    const int green = static_cast<int>((c >> 8) & 0xFFU) / 4;
    const int blue = static_cast<int>((c >> 16) & 0xFFU) / 4;
    cfgDefineColour(red, green, blue, index);
}

namespace host {

int WidthInPixels(float millimetres) {
    const int pixels = static_cast<int>(std::floor(millimetres / kMillimetresPerPixel + 0.5F));
    return pixels < 1 ? 1 : pixels;
}

void ForgetAttributeWarnings() {
    Warned().clear();
}

bool LayerIsOn(std::string_view name) {
    int pen[5] = {};
    GETLAYERBYNAME(name.data(), static_cast<int>(name.size()), pen);
    // The host's walk over the drawing's layers: h 0 starts, then -1 goes on until h comes back 0.
    constexpr int kMaxLayers = 100000;
    int h = 0;
    for (int walked = 0; walked < kMaxLayers; ++walked) {
        int layer = 0, visible = 1, entities = 0, colour = 0, state = 0;
        cfgGetLayerInfo(h, layer, visible, entities, colour, state);
        if (h == 0)
            return true;
        if (layer == pen[0])
            return visible == 1;
        h = -1;
    }
    return true;
}

} // namespace host

namespace {

// How often the layer list was refreshed, for the tests that count the refreshes.
int g_layerListRefreshes = 0;

} // namespace

int host::LayerListRefreshes() {
    return g_layerListRefreshes;
}

void UPDATALAYERCOMBOX() {
    ++g_layerListRefreshes;
}
