// Decimal values and bar groups of the bar notation.
#include "annotation/notation/bargroup.h"

#include <limits>
#include <string>

namespace annotation {

std::int32_t LeadingValue(std::string_view text) {
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // The sum is 64-bit and checked after each digit, so it cannot overflow before the limit
        // is seen: "99999999999" gives 2147483647.
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

// "(2B18)" is first reduced to "2B18", because LeadingValue would stop at the parenthesis; 'B'
// then gives grade 66 - 64 = 2, count 2 and diameter 18.
BarGroup ReadGroup(std::string_view group, bool firstLetter) {
    std::string g;
    g.reserve(group.size());
    for (char c : group)
        if (c != '(' && c != ')')
            g.push_back(c);
    BarGroup bars;
    // Without firstLetter a later hit overwrites all three values: "2A16C20" ends as count 2,
    // grade 3, diameter 20. Small letters are not found.
    for (char letter = 'A'; letter <= 'D'; ++letter) {
        const std::size_t at = g.find(letter);
        if (at == std::string::npos)
            continue;
        bars.grade = letter - 64;
        bars.count = LeadingValue(std::string_view(g).substr(0, at));
        bars.diameter = LeadingValue(std::string_view(g).substr(at + 1));
        if (firstLetter)
            break;
    }
    return bars;
}

// The pieces are views into the text, which must outlive them. Neighbouring or trailing separators
// give empty pieces, so "4/" yields "4" and "".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

std::string_view GradeLetter(std::int32_t grade) {
    static constexpr std::string_view kLetters[] = {"A", "B", "C", "D"};
    return grade >= 1 && grade <= 4 ? kLetters[grade - 1] : std::string_view();
}

} // namespace annotation
