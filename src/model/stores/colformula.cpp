// Column bar formulas: parsing of bar groups and stirrup texts, and the side-bar queries.
#include "model/stores/colformula.h"

#include "host/cfg.h"
#include "model/file/records.h"

#include <algorithm>
#include <cstring>

namespace model {

namespace {

// A field holds at most 80 bytes of groups; a group takes at least two ("B2"), the "+" one.
constexpr int kWorkField = 80;
// This gives 41 slots. A run of bare "+" signs could make more pieces than that, so the loop in
// SplitBarGroups tests n as well.
constexpr int kMostGroups = kWorkField / 2 + 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The trimmed length, cut at an embedded zero byte.
int SignificantLength(const char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return 0;
    // The clamp keeps the host's answer inside the field before it is used as a length.
    int n = std::clamp(cfgTrimmedLength(text, textLen), 0, textLen);
    int length = 0;
    GETTEXTLEN(text, n, 0, length);
    return length;
}

int ReadNumber(const char* text, int len) {
    int value = 0;
    if (len > 0)
        cfgParseNumbers(text, len, &value, 1);
    return value;
}

} // namespace

// The slice points into the caller's text and is valid only as long as that text. For from 17, to
// 28 and a length of 20 it starts at offset 16 and holds 4 characters.
Slice FormulaPart(const char* formula, int formulaLen, int from, int to) {
    if (formula == nullptr || formulaLen < from)
        return {nullptr, 0};
    return {formula + (from - 1), std::min(to, formulaLen) - from + 1};
}

// The byte must come in unsigned, because the symbol bytes lie above 127 and a signed char would
// make them negative. "B" is 66 and gives 2; 0x83 also gives 2.
int BarGrade(unsigned char c) {
    if (c >= 'A' && c <= 'D')
        return c - 64;
    if (c >= 0x82 && c <= 0x85)
        return c - 0x81;
    return 0;
}

void SplitBarGroups(const char* text, int textLen, int room, int& groupCount, int* counts,
                    int* grades, int* diameters) {
    char work[kWorkField];
    // Blank padding lets the loop treat the buffer as a full field of fixed length; text beyond 80
    // bytes is cut.
    std::memset(work, ' ', sizeof work);
    if (text != nullptr && textLen > 0)
        std::memcpy(work, text, static_cast<std::size_t>(std::min(textLen, kWorkField)));
    int c[kMostGroups] = {};
    int g[kMostGroups] = {};
    int d[kMostGroups] = {};
    int n = 0;
    int len = SignificantLength(work, kWorkField);
    while (len > 0 && n < kMostGroups) {
        const char* plus = static_cast<const char*>(std::memchr(work, '+', kWorkField));
        const int groupLen = plus == nullptr ? kWorkField : static_cast<int>(plus - work);
        // A piece that is no valid group still takes a slot, with count 0, and is dropped when the
        // results are written.
        STLCHTONCD(work, groupLen, c[n], g[n], d[n]);
        ++n;
        if (plus == nullptr)
            break;
        const int rest = kWorkField - groupLen - 1;
        // Moves the text behind the "+" to the front; the ranges overlap, hence memmove. For
        // "4B22+2B20" 75 bytes move and the last 5 are blanked, so old characters are not read
        // again.
        std::memmove(work, plus + 1, static_cast<std::size_t>(rest));
        std::memset(work + rest, ' ', static_cast<std::size_t>(kWorkField - rest));
        len = SignificantLength(work, kWorkField);
    }
    // Equal groups become one.
    for (int i = 0; i < n - 1; ++i) {
        if (c[i] == 0)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (c[j] != 0 && g[j] == g[i] && d[j] == d[i]) {
                // The first of the equal groups takes the sum and the later one is marked with
                // count 0: "2B22+2B20+1B22" becomes 3B22 and 2B20.
                c[i] += c[j];
                c[j] = 0;
            }
        }
    }
    groupCount = 0;
    // The room is applied after merging, so duplicates use none of it. Entries past groupCount are
    // not written, which is why callers zero their lists first.
    for (int i = 0; i < n && groupCount < room; ++i) {
        if (c[i] == 0)
            continue;
        counts[groupCount] = c[i];
        grades[groupCount] = g[i];
        diameters[groupCount] = d[i];
        ++groupCount;
    }
}

} // namespace model

void STLCHTONCD(const char* text, int textLen, int& count, int& grade, int& diameter) {
    count = 0;
    grade = 0;
    diameter = 0;
    const int n = model::SignificantLength(text, textLen);
    int g = 0; // grade position, from 1
    // Searched from the end, so the last grade character counts.
    for (int i = n; i >= 1 && g == 0; --i) {
        if (model::BarGrade(static_cast<unsigned char>(text[i - 1])) != 0)
            g = i;
    }
    if (g == 0)
        return;
    int d = 0;
    for (int i = g + 1; i <= n && d == 0; ++i) {
        // Zero is not accepted as the first digit, so the diameter starts at a nonzero one.
        if (text[i - 1] > '0' && text[i - 1] <= '9')
            d = i;
    }
    if (d == 0)
        return;
    // A text that starts with its grade stands for one bar: "B22" gives 1, 2, 22. In "4B22" the
    // grade is at 2, so the count is read from the single character before it.
    count = g == 1 ? 1 : model::ReadNumber(text, g - 1);
    grade = model::BarGrade(static_cast<unsigned char>(text[g - 1]));
    diameter = model::ReadNumber(text + (d - 1), n - d + 1);
}

void GETNIDCOLSTL(const char* text, int textLen, int& groupCount, int* counts, int* grades,
                  int* diameters) {
    model::SplitBarGroups(text, textLen, model::kMaxBarGroups, groupCount, counts, grades,
                          diameters);
}

int NUMCOLSTLFML(const char* text, int textLen) {
    int counts[model::kMaxBarGroupsCount] = {};
    int grades[model::kMaxBarGroupsCount] = {};
    int diameters[model::kMaxBarGroupsCount] = {};
    int n = 0;
    // Uses the larger lists, since groups beyond the room would be missing from the total.
    model::SplitBarGroups(text, textLen, model::kMaxBarGroupsCount, n, counts, grades, diameters);
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += counts[i];
    return total;
}

int MAXIDCOLSTLFML(const char* text, int textLen) {
    int counts[model::kMaxBarGroups] = {};
    int grades[model::kMaxBarGroups] = {};
    int diameters[model::kMaxBarGroups] = {};
    int n = 0;
    GETNIDCOLSTL(text, textLen, n, counts, grades, diameters);
    int largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, diameters[i]);
    return largest;
}

namespace {

// The zero defaults let the queries read the first two groups without looking at n.
struct SideBars {
    int counts[model::kMaxBarGroups] = {};
    int grades[model::kMaxBarGroups] = {};
    int diameters[model::kMaxBarGroups] = {};
    int n = 0;
};

// The side-bar field of side k (1: characters 5-16, 2: 17-28); other sides are empty.
SideBars SplitSide(const char* formula, int formulaLen, int k) {
    SideBars s;
    if (k != 1 && k != 2)
        return s;
    const auto part = model::FormulaPart(formula, formulaLen, k == 1 ? 5 : 17, k == 1 ? 16 : 28);
    GETNIDCOLSTL(part.text, part.len, s.n, s.counts, s.grades, s.diameters);
    return s;
}

} // namespace

namespace model {

int FormulaAtNode(int n) {
    if (n < 1)
        return 0;
    // The index c runs through both the column list and the formula list, so it is held within the
    // room of each.
    const int columns = std::min({CPROJECT.columnCount, static_cast<std::int32_t>(kMaxColumns),
                                  static_cast<std::int32_t>(kMaxFormulaColumns)});
    const int formulas = std::clamp<int>(CS_KCL_STEL.formulaCount, 0, kMaxFormulas);
    for (int c = 0; c < columns; ++c) {
        if (CPROJECT.columns[c][0] != n)
            continue;
        const int f = CS_KCL_STEL.columnFormula[c];
        // The first column found at the node decides; an invalid number ends the search with 0
        // instead of trying another column.
        return f >= 1 && f <= formulas ? f : 0;
    }
    return 0;
}

} // namespace model

void GETCOLGJ(const int& f, const int& k, int* result) {
    SideBars s;
    if (f >= 1 && f <= model::kMaxFormulas)
        s = SplitSide(CS_KCL_STEL.formulas[f - 1], 32, k);
    // "3B22+2B20" gives 5, 22, 2, 20. An empty side or a formula number outside the table still
    // gives 2 here, with zeros after it.
    result[0] = s.counts[0] + 2;
    result[1] = s.diameters[0];
    result[2] = s.counts[1];
    result[3] = s.diameters[1];
}

void GETCOLGJBYCHAR(const char* text, int textLen, int* result, const int& k) {
    const SideBars s = SplitSide(text, textLen, k);
    int cornerCount = 0;
    int cornerGrade = 0;
    int cornerDiameter = 0;
    const auto corner = model::FormulaPart(text, textLen, 1, 4);
    STLCHTONCD(corner.text, corner.len, cornerCount, cornerGrade, cornerDiameter);
    // On side 1 the two corner bars join the first group only when the diameters agree. Corner
    // "4B25" with side "2B22" gives 2, 25, 2, 22, while corner "4B22" with the same side gives 4,
    // 22, 0, 0.
    if (k == 1 && cornerDiameter != s.diameters[0]) {
        result[0] = 2;
        result[1] = cornerDiameter;
        result[2] = s.counts[0];
        result[3] = s.diameters[0];
        return;
    }
    result[0] = s.counts[0] + (k == 1 ? 2 : 0);
    result[1] = s.diameters[0];
    result[2] = s.counts[1];
    result[3] = s.diameters[1];
}

void STLCHTOCDS(const char* text, int textLen, int& grade, int& diameter, int& spacing) {
    grade = 0;
    diameter = 0;
    spacing = 0;
    const int n = model::SignificantLength(text, textLen);
    int d1 = 0;
    for (int i = 1; i <= n && d1 == 0; ++i) {
        if (model::IsDigit(text[i - 1]))
            d1 = i;
    }
    if (d1 == 0)
        return;
    int s = 0;
    // The search starts at the first digit, so a "-" before the diameter is not taken for the
    // separator. In "A10@100" the diameter starts at 2, the separator is at 4 and the spacing
    // starts at 5, which gives 1, 10, 100.
    for (int i = d1; i <= n && s == 0; ++i) {
        if (text[i - 1] == '-' || text[i - 1] == '@')
            s = i;
    }
    // Without a separator all three results stay 0, even if a diameter could be read.
    if (s == 0)
        return;
    int d2 = 0;
    for (int i = s; i <= n && d2 == 0; ++i) {
        if (model::IsDigit(text[i - 1]))
            d2 = i;
    }
    // The grade byte is a letter or a grade symbol; byte - 64 is right only for the letters.
    grade = model::BarGrade(static_cast<unsigned char>(text[0]));
    diameter = model::ReadNumber(text + (d1 - 1), s - d1);
    // With no digit after the separator the spacing stays 0, while grade and diameter are kept.
    if (d2 != 0)
        spacing = model::ReadNumber(text + (d2 - 1), n - d2 + 1);
}

void GETTEXTLEN(const char* text, int textLen, const int& /*unused*/, int& length) {
    // A field filled to its end needs no zero byte; the answer is then textLen. Negative lengths
    // are caught before the cast, which would turn them into huge bounds.
    length = text == nullptr || textLen <= 0
                 ? 0
                 : static_cast<int>(strnlen(text, static_cast<std::size_t>(textLen)));
}
