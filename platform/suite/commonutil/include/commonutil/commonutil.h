// The suite's common utility library: the layer, text-size and line-type tables that the modules
// look up by name, and the information record kept with each drawing. The tables are text files
// of the suite folder (layers.txt, textsizes.txt, linetypes.txt; each documents its format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

extern "C" {

// Chooses the suite folder the tables are read from and forgets the tables read so far. Without
// a call the folder is $SORVEL_SUITE_DIR, or else the repository's suite/ folder. A null or empty
// folder goes back to that default.
void SetSuiteFolder(const char* folder);

// The attributes of a layer (name: field and length; trailing blanks do not count). Answers 1
// when the layer is in the table; 0 when it is not, with the fallback layer's attributes
// (kFallbackLayer), so that what is drawn stays visible. The description (GBK) is copied into
// its field, blank-padded; every output is written.
int GETLAYERINFO(const char* name, int nameLen, char* description, int descriptionLen, int& layer,
                 int& colour, int& lineType, float& width);

// Two values of a named entry of a category: "字符宽高" (text styles: width, height) or
// "尺寸标注" (dimension settings: the size, and 0). Answers 1 when found; 0 when not, and then
// leaves both values as the caller had them.
int GETDIMTEXTINFO(const char* category, int categoryLen, const char* name, int nameLen,
                   float& first, float& second);

// The dash pattern of line type `index` (2 dash-dot, 3 dashed): the count of values, and the
// values in paper millimetres (positive dashes, negative gaps, 0 dots) into `values`, which
// holds at least kMaxDashValues. An unknown index gives the count 0 (solid) and answers 0.
int GETLINETYPEINFO(const int& index, int& count, float* values);

// The information record of a drawing. `last` selects the drawing: 0 the host's current drawing,
// any other value the drawing of that id; the read writes back the id it used. A drawing without
// a record reads as type 0, blank texts and zeros. Texts are fields of kDrawingInfoTextLength.
void qeRead_DrawingInfo(int& type, char* name, int& first, int& second, char* data, int& last);
void qeWrite_DrawingInfo(const int& type, const char* name, const int& first, const int& second,
                         const char* data, const int& last);

} // extern "C"

namespace commonutil {

inline constexpr int kMaxDashValues = 12;
inline constexpr int kDrawingInfoTextLength = 80;
inline constexpr int kLayerDescriptionLength = 100;

// Where an unknown layer name is drawn: a layer of its own, in a colour no table layer uses.
inline constexpr int kFallbackLayer = 990;
inline constexpr int kFallbackColour = 13;
inline constexpr float kFallbackWidth = 0.25F;

// The name (GBK) of a host layer number: from the layer table, "未定义图层" for the fallback
// layer, empty for a number the table does not name (for exports that label layers).
std::string LayerNameOf(int number);

// A text style of textstyles.txt: its name (GBK), shape font, big font and the text-size entry
// ("字符宽高", GBK) whose width over height is its width factor.
struct TextStyleEntry {
    std::string name;
    std::string font;
    std::string bigFont;
    std::string sizes;
};
// The style of a kind: "western", "chinese", "bar" or "dimension"; false when not in the table.
bool FindTextStyle(std::string_view kind, TextStyleEntry& out);

// The layer the table gives a host layer number (the first named with it); false when none.
bool FindLayer(int number, std::string& name, int& colour, int& lineType, float& width);

// Hands the host (cadhost/styles.h) the layer, line-type, text-style and dimension tables. Done
// when the library is loaded; a test that replaced the host's styles calls it again.
void ConnectHostStyles();

// The problems met reading the tables (UTF-8, one line each, naming file and line): a missing
// file, a line that does not parse, a table too large. Reading goes on past a bad line.
std::vector<std::string> TableProblems();

// The folder the tables are read from now.
std::string SuiteFolder();

// Forgets every drawing's information record (tests).
void ResetDrawingInfo();

} // namespace commonutil
