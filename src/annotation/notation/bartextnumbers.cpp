// Bar texts read into numbers the simple way of the numeric code, bar groups folded into two
// diameters, lengths rounded to 5 mm and a bar record appended to a table.
#include "annotation/notation/bartextnumbers.h"

#include "annotation/plan/textutils.h"
#include "host/cfg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr int kField = 80;
// The room a stirrup text needs in its field for what its reading appends.
constexpr int kHoopRoom = 7;

// 1 for A (or anything else), 2 for B, 3 for C, 4 for D, either case.
int GradeOfLetter(char c) {
    switch (c) {
    case 'B':
    case 'b':
        return 2;
    case 'C':
    case 'c':
        return 3;
    case 'D':
    case 'd':
        return 4;
    default:
        return 1;
    }
}

// Every character of text[0, n) that is one of `from` becomes a comma.
void ToCommas(char* text, int n, std::string_view from) {
    std::replace_if(
        text, text + n, [from](char c) { return from.find(c) != from.npos; }, ',');
}

// The position (from 0) of the first of `what` in part[0, n), or -1.
int FindFirst(const char* part, int n, std::string_view what) {
    const std::string_view s(part, static_cast<std::size_t>(n));
    const std::size_t at = s.find_first_of(what);
    return at == s.npos ? -1 : static_cast<int>(at);
}

// An 80-character work text holding part[0, n), blank-padded.
struct WorkText {
    char text[kField];
    int length = 0;
    WorkText() { std::memset(text, ' ', sizeof text); }
    void Take(const char* part, int n) {
        length = std::clamp(n, 0, kField);
        std::memcpy(text, part, static_cast<std::size_t>(length));
    }
    // Cuts the text at position at (from 0): what follows goes into tail, the rest stays.
    void SplitAt(int at, WorkText& tail) {
        tail.Take(text + at + 1, length - at - 1);
        std::memset(text + at, ' ', static_cast<std::size_t>(length - at));
        length = at;
    }
};

// Group k (1..4) of G from a work text; an empty part leaves the group 0, 0, 0.
void ReadGroup(WorkText& part, int k, int* G) {
    if (part.length <= 0)
        return;
    int n = 0, d = 0, g = 0;
    GETNUMANDDIA(part.text, part.length, n, d, g, kField);
    G[k - 1] = n;
    G[k + 3] = d;
    G[k + 7] = n == 0 ? 0 : g;
}

} // namespace

void GETNUMANDDIA(char* text, int& L, int& n, int& d, int& g, int textLength) {
    n = 0;
    d = 0;
    g = 1;
    const int field = std::clamp(textLength, 0, kField);
    L = std::clamp(L, 0, field);
    bool bracketed = false;
    if (L >= 2 && text[0] == '(' && text[L - 1] == ')') {
        text[0] = ' ';
        text[L - 1] = ' ';
        L = INDEX_ZF(kField, text, field);
        bracketed = true;
    }
    const int at = FindFirst(text, L, "+dcbaDCAB");
    if (at >= 0) {
        g = GradeOfLetter(text[at]);
        text[at] = ',';
    }
    int values[2] = {};
    cfgParseNumbers(text, field, values, 2);
    n = values[0];
    d = values[1];
    if (n < 1)
        d = 0;
    if (d < 1)
        n = 0;
    if (bracketed)
        d = -d;
}

void TRANS_STEEL(const char* text, const int& L, int* G) {
    std::fill(G, G + 12, 0);
    const int length = std::clamp(L, 0, kField);
    WorkText a, b, c, d;
    const int slash = FindFirst(text, length, "/");
    a.Take(text, slash < 0 ? length : slash);
    if (slash >= 0 && slash + 1 < length) {
        c.Take(text + slash + 1, length - slash - 1);
        const int sep = FindFirst(c.text, c.length, "+/");
        if (sep >= 0)
            c.SplitAt(sep, d);
        ReadGroup(d, 4, G);
        ReadGroup(c, 3, G);
    }
    const int plus = FindFirst(a.text, a.length, "+");
    if (plus >= 0)
        a.SplitAt(plus, b);
    ReadGroup(b, 2, G);
    ReadGroup(a, 1, G);
}

void TRANS_HOOP(char* text, int& L, int* H) {
    std::fill(H, H + 5, 0);
    if (L <= 0 || L > kField - kHoopRoom)
        return;
    if (std::all_of(text, text + L, [](char c) { return c == ' '; }))
        return;
    // "(2)" and a NUL, then ",0,0,0" and a NUL after the squeezed text, may reach 9 characters
    // beyond L: the reading works on a copy with room for them and hands back the field.
    char work[kField + 16];
    std::memcpy(work, text, kField);
    std::memset(work + kField, ' ', sizeof work - kField);
    int n = L;
    const std::string_view written(work, static_cast<std::size_t>(n));
    if (written.find_first_of("(*") == written.npos) {
        std::memcpy(work + n, "(2) ", 5); // with its NUL
        n += 3;
    }
    H[4] = 2;
    const bool twoSpacings =
        std::string_view(work, static_cast<std::size_t>(n)).find('/') != std::string_view::npos;
    H[3] = GradeOfLetter(work[0]);
    work[0] = ' ';
    n = INDEX_ZF(kField, work, kField);
    // Zeros after the text, so that five numbers are always there to read.
    const std::string_view padding = twoSpacings ? ",0,0" : ",0,0,0";
    ToCommas(work, n, twoSpacings ? "*)(-/" : "*)-(");
    std::memcpy(work + n, padding.data(), padding.size());
    work[n + static_cast<int>(padding.size())] = '\0';
    int values[5] = {};
    cfgParseNumbers(work, static_cast<int>(sizeof work), values, 5);
    const int legsAt = twoSpacings ? 3 : 2; // the legs follow the spacings
    H[0] = values[0];
    H[1] = values[1];
    H[2] = values[legsAt - 1];
    if (values[legsAt] > 0)
        H[4] = values[legsAt];
    std::memcpy(text, work, kField);
    L = n;
}

void MERGESTEEL(int* G, int& n1, int& n2, int& d1, int& d2) {
    int* C = G;     // counts, C[k - 1] for group k
    int* D = G + 4; // diameters
    n1 = C[0];
    d1 = D[0];
    n2 = 0;
    d2 = 0;
    for (int k = 1; k < 4; ++k) {
        if (D[k] == d1) {
            n1 += C[k];
            C[k] = 0;
        }
    }
    // The later groups of the second diameter join it.
    for (int k = 1; k < 4; ++k) {
        if (C[k] <= 0)
            continue;
        n2 = C[k];
        d2 = D[k];
        for (int m = k + 1; m < 4; ++m) {
            if (D[m] == D[k] && C[m] > 0) {
                n2 += C[m];
                C[m] = 0;
            }
        }
    }
}

void QUZHENG(int& L) {
    const int t = L % 10;
    const int tens = L - t;
    if (L < 0 || t <= 3)
        L = tens;
    else if (t <= 7)
        L = tens + 5;
    else
        L = tens + 10;
}

void FILLSTEELDAT0(int& count, int* table, const int& v1, const int& v2, const int& v3,
                   const int& v4, const int& v5, const int& v6, const int& v7, const int& v8,
                   const int& v9, const int& v10, int& index, const int& capacity) {
    index = -1;
    const std::int64_t sum = std::int64_t{v2} + v3 + v4 + v5;
    if (v9 == 0 || v1 == 0 || v7 == 0 || sum <= 0)
        return;
    if (count < 0 || count >= capacity)
        return;
    const int record[10] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10};
    std::copy_n(record, 10, table + static_cast<std::ptrdiff_t>(count) * 10);
    ++count;
    index = count;
}
