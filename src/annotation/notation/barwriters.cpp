// The store's writing rules of bar texts: support and top bars from their four layers, the
// normalised form of a text (no parentheses, equal diameters merged, every row of the plain form
// kept) and a text's steel area (every row's bars).
#include "annotation/notation/bargroup.h"
#include "annotation/store/mainfbpf.h"
#include "host/constants.h"

#include "rt/strcat.h"

#include <cmath>
#include <vector>

namespace {

// The four layers written as groups: layers of one diameter (and, with through flags, the same
// flag) merge into the next; with through flags, the groups from the first change of flag on are
// put in parentheses.
std::string WriteLayers(const std::int32_t (&n)[4], const std::int32_t (&d)[4],
                        const std::int32_t* through, const std::string& letter) {
    std::string result;
    std::int32_t sum = 0;
    int mark = 0; // 1-based layer from which the groups are parenthesised; 0 none
    for (int k = 1; k <= 4; ++k) {
        const int i = k - 1;
        if (d[i] == 0)
            continue;
        const bool sameFlag = through == nullptr || (k < 4 && through[i] == through[i + 1]);
        if (k < 4 && d[i] == d[i + 1] && sameFlag) {
            sum += n[i];
            continue;
        }
        if (through != nullptr && k < 4 && through[i] != through[i + 1])
            mark = k + 1;
        sum += n[i];
        std::string group = rt::StrCat(sum, letter, d[i]);
        if (mark != 0 && k >= mark)
            group = rt::StrCat("(", group, ")");
        if (!result.empty())
            result += '+';
        result += group;
        sum = 0;
    }
    return result;
}

struct GroupedText {
    std::vector<annotation::BarGroup> groups; // at most four
    std::string tail;                         // from the "," of the row counts on
};

// Splits a longitudinal text at its "+" into at most four groups and the row-count tail.
GroupedText SplitGroups(std::string_view text) {
    GroupedText g;
    std::vector<std::string_view> pieces = annotation::SplitAt(text, '+');
    std::string_view& last = pieces.back();
    const std::size_t comma = last.find(',');
    if (comma != std::string_view::npos) {
        g.tail = last.substr(comma);
        last = last.substr(0, comma);
    }
    for (std::size_t i = 0; i < pieces.size() && i < 4; ++i)
        g.groups.push_back(annotation::ReadGroup(pieces[i], true));
    return g;
}

// The rows of a text of the plain form ("4B20+2B18/2B16"), split at each "/"; the whole text
// as one row when it has the row-count form (a "," before the counts) or no "/".
std::vector<std::string_view> PlainRows(std::string_view text) {
    if (text.find(',') != std::string_view::npos)
        return {text};
    return annotation::SplitAt(text, '/');
}

} // namespace

std::string CMain_Fbpf::FormatSupportBars(const std::int32_t (&counts)[4],
                                          const std::int32_t (&diameters)[4],
                                          const std::int32_t (&through)[4]) const {
    std::string text = WriteLayers(counts, diameters, through, GradeLetter(m_nGradeMain));
    if (counts[3] != 0)
        rt::StrAppend(text, ",", counts[3], "/", counts[0] + counts[1] + counts[2]);
    return text;
}

std::string CMain_Fbpf::FormatTopBars(const std::int32_t (&counts)[4],
                                      const std::int32_t (&diameters)[4]) const {
    std::string text = WriteLayers(counts, diameters, nullptr, GradeLetter(m_nGradeMain));
    if (counts[3] != 0)
        rt::StrAppend(text, ",", counts[0] + counts[1] + counts[2], "/", counts[3]);
    return text;
}

std::string CMain_Fbpf::NormaliseBars(std::string_view text) {
    // The plain form's rows ("4C25/2C22"): each row normalised on its own, all of them kept.
    if (const std::vector<std::string_view> rows = PlainRows(text); rows.size() > 1) {
        std::string result;
        for (const std::string_view row : rows) {
            if (!result.empty())
                result += '/';
            result += NormaliseBars(row);
        }
        return result;
    }
    const GroupedText g = SplitGroups(text);
    std::string result;
    // Each group keeps its own grade: a user's text may mix grades ("4B25+2C20"), and only
    // neighbours of one grade and one diameter are the same bars.
    for (std::size_t i = 0; i < g.groups.size() && g.groups[i].diameter != 0;) {
        const annotation::BarGroup first = g.groups[i];
        std::int32_t count = 0;
        for (; i < g.groups.size() && g.groups[i].diameter == first.diameter &&
               g.groups[i].grade == first.grade;
             ++i)
            count += g.groups[i].count;
        if (!result.empty())
            result += '+';
        rt::StrAppend(result, count, annotation::GradeLetter(first.grade), first.diameter);
    }
    return result + g.tail;
}

float CMain_Fbpf::BarArea(std::string_view text) {
    float area = 0;
    // The bars of every row of the plain form.
    for (const std::string_view row : PlainRows(text)) {
        for (const annotation::BarGroup& b : SplitGroups(row).groups) {
            const float d = static_cast<float>(b.diameter);
            area = std::trunc(static_cast<float>(b.count) * d * d * host::kPi / 4.0F + area);
        }
    }
    return area;
}
