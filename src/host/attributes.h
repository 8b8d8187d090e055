// Layer, text-style and line-type attributes by name, from the suite's common utility library,
// in the calling form of the numeric routines (texts as field and length, all by reference).
#pragma once

#include <string_view>

// Makes the named layer's pen current: host layer number, line type, width in pixels, colour,
// entity tag 0. An unknown name draws on the fallback layer and says so on the prompt line.
void SETLAYERBYNAME(const char* name, int nameLen);
// The same lookup into a pen record of five integers in the order of cfgSetPen.
void GETLAYERBYNAME(const char* name, int nameLen, int* pen);
// Sets its argument to 0 (the suite's line-type mode of the layer entries).
void GETSGTLINETP(int& mode);
// Character width and height of a text style, times the scale when the scale is at least 1.
// "比例尺" is the style "说明". An unknown style takes the sizes of "说明".
void GETTEXTSIZEBYNAME(const char* name, int nameLen, float& width, float& height,
                       const float& scale);
// A named size of the dimension settings, times the scale when the scale is at least 1, replaces
// the caller's value; an unknown name leaves the caller's value.
void GETDIMSIZEBYNAME(const char* name, int nameLen, float& value, const float& scale);
// The dash pattern of "点划线" or "虚线": the values (paper mm, at most kMaxLineTypeValues) and
// their count. Any other name gives the count 0 (solid).
void GETLINETYPEBYNAME(const char* name, int nameLen, float* values, int& count);
// An empty hook: the host's list of layers needs no refresh (called after every command and
// after the plan drawing changes).
void UPDATALAYERCOMBOX();
namespace host {
// How often the layer-list hook was called in this process, so that a caller's use of it shows.
int LayerListRefreshes();
} // namespace host
// Defines host colour `index` from a colour 0x00BBGGRR, each component divided by 4 (0..63).
void SETPALETTECOLOUR(const int& colour, const int& index);

namespace host {

// SETLAYERBYNAME of a name held as a text view.
inline void UseLayer(std::string_view name) {
    SETLAYERBYNAME(name.data(), static_cast<int>(name.size()));
}
// GETTEXTSIZEBYNAME of a style held as a text view.
inline void TextSize(std::string_view style, float scale, float& width, float& height) {
    GETTEXTSIZEBYNAME(style.data(), static_cast<int>(style.size()), width, height, scale);
}

inline constexpr int kMaxLineTypeValues = 12;
// Whether the named layer is on in the current drawing: a layer the drawing does not hold yet is
// on, as it will be when something is drawn on it.
bool LayerIsOn(std::string_view name);
// Host pixels for a line width in millimetres: width / 0.18 rounded, halves up; at least 1.
int WidthInPixels(float millimetres);
// Each unknown name is reported once per run; this forgets which were (tests).
void ForgetAttributeWarnings();

} // namespace host
