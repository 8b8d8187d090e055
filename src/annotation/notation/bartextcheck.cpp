// The strict reading of bar texts that editors use before they keep what the user typed.
#include "annotation/notation/bartextcheck.h"

#include "annotation/notation/bargroup.h"
#include "rt/filereport.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "ui/driver.h"

#include <cctype>
#include <vector>

namespace annotation {

namespace {

constexpr int kMaxSpacing = 1000; // mm between spaced bars
constexpr int kMaxLegs = 12;
constexpr std::size_t kMaxDigits = 4;

// The whole text as a decimal number of at most four digits, -1 when it is not one.
int Number(std::string_view text) {
    // The digit limit keeps the sum far from overflow, and -1 lets callers tell a bad number from
    // a written 0.
    if (text.empty() || text.size() > kMaxDigits)
        return -1;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsGrade(char c) {
    // The cast matters because toupper is undefined for negative values, which the bytes of
    // double-byte characters can have as plain char.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u >= 'A' && u <= 'D';
}

// As in the other fault functions here, an empty result means that the text passed.
std::string DiameterFault(int d) {
    if (d >= kMinBarDiameter && d <= kMaxBarDiameter)
        return {};
    return rt::StrCat("直径应为", kMinBarDiameter, "到", kMaxBarDiameter, "毫米");
}

// One group "4B20", optionally in parentheses; its bar count in `bars`.
std::string GroupFault(std::string_view group, int& bars) {
    // Only a matching outer pair is removed. In "(4B20" the parenthesis stays, is neither digit
    // nor grade letter, and the group is refused.
    if (group.size() >= 2 && group.front() == '(' && group.back() == ')')
        group = group.substr(1, group.size() - 2);
    std::size_t letter = 0;
    while (letter < group.size() && group[letter] >= '0' && group[letter] <= '9')
        ++letter;
    if (letter == group.size() || !IsGrade(group[letter]))
        return "每组钢筋应为根数、级别字母A到D和直径,如4B20";
    // A missing count reads as -1, so "B20" is refused below with the message about the count.
    bars = Number(group.substr(0, letter));
    const int d = Number(group.substr(letter + 1));
    if (bars < 1 || bars > kMaxGroupBars)
        return rt::StrCat("每组钢筋根数应为1到", kMaxGroupBars);
    // A negative value means no number, as in "4B" or "4B20x", and gets the format message instead
    // of the diameter range.
    if (d < 0)
        return "每组钢筋应为根数、级别字母A到D和直径,如4B20";
    return DiameterFault(d);
}

// Two forms are read: with a comma, all groups come first and then the bar count of each row;
// without one, the rows are separated by '/' and each lists its own groups.
std::string LongitudinalFault(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma != std::string_view::npos) {
        const std::vector<std::string_view> groups = SplitAt(text.substr(0, comma), '+');
        const std::vector<std::string_view> rows = SplitAt(text.substr(comma + 1), '/');
        if (groups.size() > 3 || rows.size() > 3)
            return "最多三组钢筋、三排";
        int total = 0;
        for (const std::string_view g : groups) {
            int bars = 0;
            if (std::string fault = GroupFault(g, bars); !fault.empty())
                return fault;
            total += bars;
        }
        int counted = 0;
        for (const std::string_view r : rows) {
            // SplitAt returns at least one piece, so "4B20," arrives here with an empty row, reads
            // as -1 and is refused.
            const int n = Number(r);
            if (n < 1 || n > kMaxGroupBars)
                return rt::StrCat("逗号后每排根数应为1到", kMaxGroupBars);
            counted += n;
        }
        // "4B20+2B18,2/4" passes, since 4 + 2 bars equal 2 + 4 in the rows; "4B20+2B18,2/3" is
        // refused with 5 against 6.
        if (counted != total)
            return rt::StrCat("各排根数之和", counted, "不等于钢筋总根数", total);
        return {};
    }
    const std::vector<std::string_view> rows = SplitAt(text, '/');
    if (rows.size() > 3)
        return "最多三排钢筋";
    for (const std::string_view r : rows) {
        const std::vector<std::string_view> groups = SplitAt(r, '+');
        if (groups.size() > 2)
            return "每排最多两组钢筋";
        for (const std::string_view g : groups) {
            // GroupFault needs a place for the count, but this form has no row totals to compare
            // it with.
            int bars = 0;
            if (std::string fault = GroupFault(g, bars); !fault.empty())
                return fault;
        }
    }
    return {};
}

// A spacing with its optional leg count: "100", "100(4)", "100*4".
std::string SpacingFault(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // For "100(4)" the first three digits give spacing 100 and "(4)" is left for the legs. No
    // digits at all, or more than four, read as -1 and fail the range.
    const int spacing = Number(text.substr(0, digits));
    if (spacing < 1 || spacing > kMaxSpacing)
        return rt::StrCat("间距应为1到", kMaxSpacing, "毫米");
    std::string_view legs = text.substr(digits);
    if (legs.empty())
        return {};
    if (legs.front() == '*')
        legs.remove_prefix(1);
    else if (legs.size() >= 2 && legs.front() == '(' && legs.back() == ')')
        legs = legs.substr(1, legs.size() - 2);
    else
        return "肢数应写成(4)或*4";
    // Empty legs, as in "100()" or "100*", read as -1 and are refused.
    const int n = Number(legs);
    if (n < 1 || n > kMaxLegs)
        return rt::StrCat("肢数应为1到", kMaxLegs);
    return {};
}

// The text must not be empty, because front() is read at once; BarTextFault returns earlier for an
// empty one.
std::string SpacedFault(std::string_view text) {
    // The grade letter is optional: "8-100" passes as "A8-100" does.
    if (IsGrade(text.front()))
        text.remove_prefix(1);
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return "应为级别、直径、-、间距,如A8-100(4)";
    const int d = Number(text.substr(0, dash));
    if (d < 0)
        return "应为级别、直径、-、间距,如A8-100(4)";
    if (std::string fault = DiameterFault(d); !fault.empty())
        return fault;
    // "A8-100/200(4)" gives the spacings "100" and "200(4)"; each is checked alone and may carry
    // its own leg count.
    const std::vector<std::string_view> spacings = SplitAt(text.substr(dash + 1), '/');
    if (spacings.size() > 2)
        return "最多两个间距";
    for (const std::string_view s : spacings)
        if (std::string fault = SpacingFault(s); !fault.empty())
            return fault;
    return {};
}

} // namespace

std::string BarTextFault(std::string_view text, BarTextKind kind) {
    if (text.empty())
        return {};
    // The length is counted in bytes and before a side-bar mark is removed, so the mark uses up
    // one of the 39.
    if (text.size() > kMaxBarText)
        return rt::StrCat("超过", kMaxBarText, "个字符");
    switch (kind) {
    case BarTextKind::LONGITUDINAL:
        return LongitudinalFault(text);
    case BarTextKind::SIDE_BARS: {
        const char mark = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (mark == 'N' || mark == 'G')
            text.remove_prefix(1);
        // A lone "N" or "G" gets its own message here; otherwise its empty rest would be refused
        // as a badly formed group.
        return text.empty() ? std::string("腰筋缺少根数和直径") : LongitudinalFault(text);
    }
    case BarTextKind::SPACED:
        return SpacedFault(text);
    }
    return {};
}

std::string BarTextRefusal(std::string_view text, std::string_view fault) {
    return rt::StrCat("输入的钢筋数据\"", text, "\"不能识别(", fault, "), 没有修改");
}

void TellRefusedText(const std::string& message) {
    // The message is GBK text: the report takes it converted to UTF-8, the message box as it is.
    rt::ReportFile(rt::FileEvent::REFUSED, {}, rt::GbkToUtf8(message));
    ui::MessageBox(message);
}

} // namespace annotation
