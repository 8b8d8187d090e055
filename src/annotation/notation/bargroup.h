// Reading the pieces of the bar notation: decimal values and bar groups such as "4B20" or "(2B18)".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace annotation {

// The most characters a bar text may hold: the parsers work in 40-byte fields.
inline constexpr std::size_t kMaxBarText = 39;

struct BarGroup {
    std::int32_t count = 0;
    std::int32_t grade = 0; // 1..4 for the letters "A".."D"
    std::int32_t diameter = 0;
};

// The run of leading digits as a number, 0 when there is none (saturating at the int32 range).
std::int32_t LeadingValue(std::string_view text);

// A group: count, grade letter, diameter. Parentheses (bars that do not run through) are skipped.
// A group without a letter "A".."D" reads as zeros. When a malformed group holds several letters,
// the highest one is read, or with firstLetter the first of "A".."D" that it holds.
BarGroup ReadGroup(std::string_view group, bool firstLetter = false);

// The pieces of a text between its separators ("4B20+2B18" at '+': "4B20", "2B18"); one piece,
// the whole text, when it has none.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// The grade letter of grade index 1..4, "" for any other index.
std::string_view GradeLetter(std::int32_t grade);

} // namespace annotation
