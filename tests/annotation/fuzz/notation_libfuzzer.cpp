// libFuzzer entry for the rebar notation's readers: each input, up to its first zero byte, is read
// as a longitudinal text (both row orders), a spaced-bar text, a list and a bar group, and as the
// 80-character field of the numeric code's readers. Texts are read in their fields only; a field
// the reader rewrites keeps its length.
#include "annotation/notation/bargroup.h"
#include "annotation/notation/bartextnumbers.h"
#include "annotation/notation/notation.h"

#include "fuzzfolder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kProgram = "notation_libfuzzer";
constexpr int kField = 80;

// The text in a zero-ended buffer of 40 bytes, as the dialogs and the store hand it over.
std::array<char, annotation::kMaxBarText + 1> Short(std::string_view text) {
    std::array<char, annotation::kMaxBarText + 1> buffer{};
    text.copy(buffer.data(), std::min(text.size(), annotation::kMaxBarText));
    return buffer;
}

// The text in a blank-filled field of 80 characters and its length.
std::array<char, kField> Field(std::string_view text, int& length) {
    std::array<char, kField> field{};
    field.fill(' ');
    length = static_cast<int>(text.copy(field.data(), kField));
    return field;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));

    for (const bool asWritten : {true, false}) {
        auto buffer = Short(text);
        CRebarNotation().ParseBars(buffer.data(), asWritten);
    }
    auto hoop = Short(text);
    CRebarNotation().ParseStirrup(hoop.data());
    const auto list = Short(text);
    CRebarNotation().ParseList(list.data());
    annotation::ReadGroup(text);
    annotation::ReadGroup(text, true);
    annotation::LeadingValue(text);

    int length = 0;
    auto field = Field(text, length);
    int n = 0, d = 0, g = 0;
    GETNUMANDDIA(field.data(), length, n, d, g, kField);
    if (length < 0 || length > kField)
        fuzzfolder::Fail(kProgram, "GETNUMANDDIA left a length outside its field");
    field = Field(text, length);
    int groups[12] = {};
    TRANS_STEEL(field.data(), length, groups);
    field = Field(text, length);
    int h[5] = {};
    TRANS_HOOP(field.data(), length, h);
    if (length < 0 || length > kField)
        fuzzfolder::Fail(kProgram, "TRANS_HOOP left a length outside its field");
    return 0;
}
