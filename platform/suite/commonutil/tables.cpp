// The layer, text-size and line-type tables of the common utility library, read from the suite
// folder's text files on first use and looked up by GBK name.
#include "commonutil/commonutil.h"

#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace {

// Tables are small; anything larger is not a table of ours.
constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;
// Checked before an insert, so exactly 4096 layers and 4096 sizes fit and the next one is
// reported. Line types and text styles need no such check: their keys are limited to 1 to 255 and
// to four kinds.
constexpr std::size_t kMaxEntries = 4096;
constexpr int kMaxLayerNumber = 32767;
constexpr float kMaxWidthMm = 10.0F;
constexpr float kMaxSizeMm = 1000.0F;
constexpr std::string_view kFallbackLayerName = "未定义图层";

// Built by position in LoadLayers and GETLAYERINFO, so a change in the order of the members must
// be made there too. The layer's name is not here; it is the key of Tables::layers.
struct Layer {
    std::string description; // GBK
    int number = 0;
    int colour = 0;
    int lineType = 1;
    float width = 0.0F;
};

// The tables are filled and dropped together, under the single loaded flag. Each name in
// layerNames is also a key of layers; FindLayer relies on that.
struct Tables {
    bool loaded = false;
    std::map<std::string, Layer> layers;   // GBK name -> attributes
    // Several layers may share a number; the one that comes first in the file keeps it.
    std::map<int, std::string> layerNames; // number -> GBK name
    std::map<std::pair<std::string, std::string>, std::pair<float, float>>
        sizes;                                                    // (category, name)
    std::map<int, std::vector<float>> lineTypes;                  // index -> dash values
    std::map<std::string, commonutil::TextStyleEntry> textStyles; // kind -> style
    std::vector<std::string> problems;                            // UTF-8
};

// An empty string means that no folder was chosen. Being local to the function, the string is
// constructed on first use, so calls made while other files' globals are still being initialised
// find it ready.
std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

Tables& TheTables() {
    static Tables tables;
    return tables;
}

// A variable that is set but empty counts as unset. SORVEL_DEFAULT_SUITE_DIR is a macro the build
// has to define as a string.
std::string DefaultFolder() {
    if (const char* env = std::getenv("SORVEL_SUITE_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return SORVEL_DEFAULT_SUITE_DIR;
}

// The name as the caller's field holds it: up to a zero byte, without trailing blanks.
std::string FieldName(const char* text, int length) {
    // Without this test a negative length would become a huge size in the cast below.
    if (text == nullptr || length <= 0)
        return {};
    std::string_view s(text, static_cast<std::size_t>(length));
    // find gives npos when there is no zero byte, and min then keeps the whole field. A field of 8
    // bytes holding "AB", a zero byte and leftovers is cut to "AB".
    s = s.substr(0, std::min(s.size(), s.find('\0')));
    return std::string(rt::Trimmed(s));
}

// The words are views into the line, not copies, so they must not outlive the text ForEachLine
// holds; the loaders store strings made from them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Trailing blanks end the scan with nothing collected, and no empty word is added for
        // them.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The rest of the line after the first n words, without surrounding blanks.
std::string_view RestAfter(std::string_view line, std::size_t n) {
    // With n = 0 this just trims the line, which is how ForEachLine uses it. With n = 5, "A 12 3 1
    // 0.25 main  wall" gives "main  wall", inner blanks kept. If the line has fewer words, i stops
    // at its end and the rest is empty.
    std::size_t i = 0;
    for (std::size_t w = 0; w < n; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    std::string_view rest = line.substr(i);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return rest;
}

std::optional<int> ParseInt(std::string_view s, int lo, int hi) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "12a" is refused, as is a number too large for int.
    // from_chars takes no leading plus sign either.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi)
        return {};
    return v;
}

std::optional<float> ParseReal(std::string_view s, float lo, float hi) {
    float v = 0.0F;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "nan", which would pass both range tests because each comparison with
    // it is false; isfinite stops it.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < lo ||
        v > hi) {
        return {};
    }
    return v;
}

// Calls each(lineNumber, line) for every line that is neither blank nor a comment. A missing or
// oversized file is a problem and gives no lines.
template <class F> void ForEachLine(Tables& t, const std::string& file, F each) {
    // Owns the text that the lines and their words point into, and is gone when this function
    // returns.
    std::string bytes;
    const rt::IoStatus status = rt::ReadWholeFile(file, bytes, kMaxTableBytes);
    if (status == rt::IoStatus::TOO_LARGE) {
        t.problems.push_back(
            rt::StrCat(file, ": larger than ", kMaxTableBytes, " bytes, not a table; not read"));
        return;
    }
    if (status != rt::IoStatus::OK) {
        t.problems.push_back(rt::StrCat(file, ": cannot be read; its table is empty"));
        return;
    }
    std::string_view rest = bytes;
    int lineNumber = 0;
    while (!rest.empty()) {
        // A last line without a newline gives npos: substr then takes all that is left, and rest
        // becomes empty to end the loop.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that reported numbers match the
        // file.
        ++lineNumber;
        // Files with CRLF line ends leave a carriage return here, which would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A UTF-8 byte order mark would otherwise become part of the first word or hide a leading
        // '#'.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const std::string_view trimmed = RestAfter(line, 0);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        // The line passed on is trimmed and not empty, so the callbacks may call front() and
        // back() on it.
        each(lineNumber, trimmed);
    }
}

void Problem(Tables& t, const std::string& file, int line, std::string_view why) {
    t.problems.push_back(rt::StrCat(file, ":", line, ": ", why));
}

// layers.txt: name number colour linetype width description...
void LoadLayers(Tables& t, const std::string& folder) {
    const std::string file = rt::JoinPath(folder, "layers.txt");
    // A return inside the callback drops just this line; reading goes on with the next one.
    ForEachLine(t, file, [&](int n, std::string_view line) {
        const auto w = Words(line);
        if (w.size() < 5)
            return Problem(t, file, n, "a layer needs name, number, colour, line type and width");
        const auto number = ParseInt(w[1], 0, kMaxLayerNumber);
        const auto colour = ParseInt(w[2], 0, 255);
        const auto lineType = ParseInt(w[3], 0, 255);
        const auto width = ParseReal(w[4], 0.0F, kMaxWidthMm);
        if (!number || !colour || !lineType || !width) {
            return Problem(t, file, n, "layer number, colour, line type or width out of range");
        }
        if (t.layers.size() >= kMaxEntries)
            return Problem(t, file, n, "too many layers");
        std::string name = rt::Utf8ToGbk(w[0]);
        std::string description = rt::Utf8ToGbk(RestAfter(line, 5));
        // Measured after conversion, in GBK bytes: at two bytes each, 50 Chinese characters fill
        // the limit.
        if (description.size() > static_cast<std::size_t>(commonutil::kLayerDescriptionLength)) {
            return Problem(t, file, n, "description longer than 100 bytes");
        }
        if (t.layers.count(name) != 0)
            return Problem(t, file, n, "layer defined twice");
        // Comes after all the checks, so a refused line leaves no number pointing to a missing
        // layer, and before name is moved from. emplace does nothing when the number is already
        // taken.
        t.layerNames.emplace(*number, name);
        t.layers.emplace(std::move(name),
                         Layer{std::move(description), *number, *colour, *lineType, *width});
    });
}

// textsizes.txt: "[category]" lines, then "name first [second]" lines.
void LoadSizes(Tables& t, const std::string& folder) {
    const std::string file = rt::JoinPath(folder, "textsizes.txt");
    // Lives outside the callback because a category line applies to the entries on the lines after
    // it.
    std::string category;
    ForEachLine(t, file, [&](int n, std::string_view line) {
        if (line.front() == '[') {
            // The shortest valid line has 3 characters, such as "[a]"; "[]" is refused because an
            // empty category means that none has been seen yet.
            if (line.back() != ']' || line.size() < 3)
                return Problem(t, file, n, "bad category line");
            category = rt::Utf8ToGbk(line.substr(1, line.size() - 2));
            return;
        }
        const auto w = Words(line);
        if (category.empty())
            return Problem(t, file, n, "an entry before any [category] line");
        if (w.size() < 2 || w.size() > 3)
            return Problem(t, file, n, "an entry is a name and one or two values");
        const auto first = ParseReal(w[1], 0.0F, kMaxSizeMm);
        // A missing second value is stored as 0, while one that is present but does not parse
        // leaves the optional empty and the line is refused.
        const auto second =
            w.size() == 3 ? ParseReal(w[2], 0.0F, kMaxSizeMm) : std::optional<float>(0.0F);
        if (!first || !second)
            return Problem(t, file, n, "size not a number from 0 to 1000");
        if (t.sizes.size() >= kMaxEntries)
            return Problem(t, file, n, "too many entries");
        // The category is part of the key, so the same name may appear once in each category.
        auto key = std::make_pair(category, rt::Utf8ToGbk(w[0]));
        if (t.sizes.count(key) != 0)
            return Problem(t, file, n, "entry defined twice");
        t.sizes.emplace(std::move(key), std::make_pair(*first, *second));
    });
}

// linetypes.txt: index name value...
void LoadLineTypes(Tables& t, const std::string& folder) {
    const std::string file = rt::JoinPath(folder, "linetypes.txt");
    ForEachLine(t, file, [&](int n, std::string_view line) {
        const auto w = Words(line);
        if (w.size() < 2)
            return Problem(t, file, n, "a line type needs an index and a name");
        const auto index = ParseInt(w[0], 1, 255);
        if (!index)
            return Problem(t, file, n, "line type index not 1 to 255");
        // The subtraction cannot wrap, as at least two words were required above. The limit also
        // protects callers of GETLINETYPEINFO, whose arrays are sized by kMaxDashValues.
        if (w.size() - 2 > static_cast<std::size_t>(commonutil::kMaxDashValues)) {
            return Problem(t, file, n, "more than 12 dash values");
        }
        std::vector<float> values;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const auto v = ParseReal(w[i], -kMaxSizeMm, kMaxSizeMm);
            if (!v)
                return Problem(t, file, n, "dash value not a number");
            values.push_back(*v);
        }
        if (t.lineTypes.count(*index) != 0)
            return Problem(t, file, n, "line type defined twice");
        // An index and a name without values are accepted and stored as an empty pattern:
        // GETLINETYPEINFO then answers 1 with the count 0, unlike an unknown index, which answers
        // 0.
        t.lineTypes.emplace(*index, std::move(values));
    });
}

// textstyles.txt: kind name font bigfont sizes
void LoadTextStyles(Tables& t, const std::string& folder) {
    const std::string file = rt::JoinPath(folder, "textstyles.txt");
    // An optional table: without it the host writes its own default styles.
    if (!rt::FileExists(file))
        return;
    ForEachLine(t, file, [&](int n, std::string_view line) {
        const auto w = Words(line);
        if (w.size() != 5)
            return Problem(t, file, n, "a text style is kind, name, font, big font and sizes");
        static constexpr std::string_view kKinds[] = {"western", "chinese", "bar", "dimension"};
        if (std::find(std::begin(kKinds), std::end(kKinds), w[0]) == std::end(kKinds))
            return Problem(t, file, n, "kind not western, chinese, bar or dimension");
        if (t.textStyles.count(std::string(w[0])) != 0)
            return Problem(t, file, n, "text style defined twice");
        commonutil::TextStyleEntry e;
        e.name = rt::Utf8ToGbk(w[1]);
        // Columns are separated by blanks and cannot be left empty, so "-" marks a style without
        // this font.
        e.font = w[2] == "-" ? std::string() : std::string(w[2]);
        e.bigFont = w[3] == "-" ? std::string() : std::string(w[3]);
        // Converted to GBK because it later serves as the entry name in a GETDIMTEXTINFO lookup,
        // whose keys are GBK.
        e.sizes = rt::Utf8ToGbk(w[4]);
        t.textStyles.emplace(std::string(w[0]), std::move(e));
    });
}

// The lookups below get their tables through here, so the files are read on the first one after
// start or after SetSuiteFolder.
Tables& Loaded() {
    Tables& t = TheTables();
    if (!t.loaded) {
        // Drops entries and problems of the previous folder; otherwise they would mix with the new
        // ones and be reported as duplicates.
        t = Tables{};
        // Stays set even if files cannot be read: the failure is kept in problems, and the files
        // are not tried again until SetSuiteFolder is called.
        t.loaded = true;
        const std::string folder = commonutil::SuiteFolder();
        LoadLayers(t, folder);
        LoadSizes(t, folder);
        LoadLineTypes(t, folder);
        LoadTextStyles(t, folder);
    }
    return t;
}

} // namespace

extern "C" {

void SetSuiteFolder(const char* folder) {
    FolderSetting() = folder == nullptr ? std::string() : std::string(folder);
    // Just marks the tables as stale; the old contents are replaced at the next lookup, in Loaded.
    TheTables().loaded = false;
}

int GETLAYERINFO(const char* name, int nameLen, char* description, int descriptionLen, int& layer,
                 int& colour, int& lineType, float& width) {
    const Tables& t = Loaded();
    const auto it = t.layers.find(FieldName(name, nameLen));
    const bool found = it != t.layers.end();
    const Layer fallback{std::string(), commonutil::kFallbackLayer, commonutil::kFallbackColour, 1,
                         commonutil::kFallbackWidth};
    // Both choices are const Layer objects that live to the end of the function, so the reference
    // binds without a copy.
    const Layer& l = found ? it->second : fallback;
    if (description != nullptr && descriptionLen > 0) {
        // For an unknown layer the description is empty and the field is filled with blanks.
        rt::CopyPadded(description, static_cast<std::size_t>(descriptionLen), l.description);
    }
    layer = l.number;
    colour = l.colour;
    lineType = l.lineType;
    width = l.width;
    return found ? 1 : 0;
}

int GETDIMTEXTINFO(const char* category, int categoryLen, const char* name, int nameLen,
                   float& first, float& second) {
    const Tables& t = Loaded();
    const auto it =
        t.sizes.find(std::make_pair(FieldName(category, categoryLen), FieldName(name, nameLen)));
    if (it == t.sizes.end())
        return 0;
    first = it->second.first;
    second = it->second.second;
    return 1;
}

int GETLINETYPEINFO(const int& index, int& count, float* values) {
    const Tables& t = Loaded();
    const auto it = t.lineTypes.find(index);
    if (it == t.lineTypes.end()) {
        count = 0;
        return 0;
    }
    count = static_cast<int>(it->second.size());
    // The array's length is not passed in; the loader's limit of 12 values bounds what is written.
    // A null pointer asks for the count alone.
    if (values != nullptr)
        std::copy(it->second.begin(), it->second.end(), values);
    return 1;
}

} // extern "C"

namespace commonutil {

std::string LayerNameOf(int number) {
    // Tested before the tables are loaded, so this number gets the fallback name whatever the
    // layer table says.
    if (number == kFallbackLayer)
        return std::string(kFallbackLayerName);
    const Tables& t = Loaded();
    const auto it = t.layerNames.find(number);
    return it == t.layerNames.end() ? std::string() : it->second;
}

bool FindTextStyle(std::string_view kind, TextStyleEntry& out) {
    const Tables& t = Loaded();
    const auto it = t.textStyles.find(std::string(kind));
    if (it == t.textStyles.end())
        return false;
    out = it->second;
    return true;
}

bool FindLayer(int number, std::string& name, int& colour, int& lineType, float& width) {
    const Tables& t = Loaded();
    const auto it = t.layerNames.find(number);
    if (it == t.layerNames.end())
        return false;
    // at() finds the layer because LoadLayers adds both entries together.
    const Layer& l = t.layers.at(it->second);
    name = it->second;
    colour = l.colour;
    lineType = l.lineType;
    width = l.width;
    return true;
}

// Loads the tables if needed, so it reports problems even before any lookup, and returns a copy
// that a later reload does not change.
std::vector<std::string> TableProblems() {
    return Loaded().problems;
}

std::string SuiteFolder() {
    return FolderSetting().empty() ? DefaultFolder() : FolderSetting();
}

} // namespace commonutil
