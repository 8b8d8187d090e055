// The numbering that follows the bar detailing: bar marks with the beams' rebar-table rows, the
// sections of the detail drawings with their drawing numbers and pairs, and a list search.
#include "detail/bars/barnumbering.h"
#include "detail/bars/bardetailing.h"
#include "detail/bars/spangeometry.h"
#include "detail/sheet/sheet.h"

#include "design/results/records.h"
#include "host/prompt.h"

#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

using design::At;

namespace detail {

namespace {

constexpr int kKinds = design::kDetailPieceKinds;

// The sheet's tables have fixed room: what does not fit is refused as a whole, with the count it
// would need, so that no table is left half numbered.
void ReportOverflow(const char* what, int needed, int limit, const char* unit) {
    host::ShowMessage(rt::StrCat(what, needed, unit, ",超过上限", limit, unit, ",请少选几根梁"));
}

// ---- Bar marks ----

bool SameBar(int i, int j, int i2, int j2) {
    for (const int f : {1, 3, 5, 6, 7}) {
        if (Bar(i, j, f) != Bar(i2, j2, f))
            return false;
    }
    return true;
}

bool MarkPieces(int first, int last, int nkinds, int& count) {
    first = std::max(first, 1);
    last = std::min(last, design::kMaxDetailEntries);
    nkinds = std::clamp(nkinds, 0, kMarkedKinds);
    count = std::max(count, 0); // the marks so far: rows of SHEETBAR
    if (last < first || nkinds == 0)
        return true;
    // The marks are found first and written only when they all fit.
    const auto slot = [&](int i, int j) {
        return static_cast<std::size_t>(i - first) * static_cast<std::size_t>(nkinds) +
               static_cast<std::size_t>(j - 1);
    };
    std::vector<int> marks(slot(last, nkinds) + 1, 0);
    std::vector<std::array<std::int32_t, 6>> rows;
    for (int i = first; i <= last; ++i) {
        for (int j = 1; j <= nkinds; ++j) {
            if (marks[slot(i, j)] != 0 || Bar(i, j, 1) * Bar(i, j, 4) == 0)
                continue;
            const int m = count + static_cast<int>(rows.size()) + 1;
            rows.push_back({Bar(i, j, 1), Bar(i, j, 3), Bar(i, j, 4), Bar(i, j, 5), Bar(i, j, 6),
                            Bar(i, j, 7)});
            marks[slot(i, j)] = m;
            // Counts may differ and are summed; a count of 0 joins without adding.
            for (int i2 = first; i2 <= last; ++i2) {
                for (int j2 = 1; j2 <= nkinds; ++j2) {
                    if (marks[slot(i2, j2)] != 0 || Bar(i2, j2, 1) == 0 || !SameBar(i, j, i2, j2))
                        continue;
                    rows.back()[2] += Bar(i2, j2, 4);
                    marks[slot(i2, j2)] = m;
                }
            }
        }
    }
    const int total = count + static_cast<int>(rows.size());
    if (total > kMaxSheetBars) {
        ReportOverflow("钢筋编号需要", total, kMaxSheetBars, "个");
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r].begin(), rows[r].end(), CFBSHEET.SHEETBAR[count + static_cast<int>(r)]);
    for (int i = first; i <= last; ++i) {
        for (int j = 1; j <= nkinds; ++j) {
            if (marks[slot(i, j)] != 0)
                Bar(i, j, 2) = marks[slot(i, j)];
        }
    }
    count = total;
    return true;
}

// ---- The beams' rebar-table rows ----

// The row lists of one store: the sheet record's, or a working copy.
struct RowLists {
    std::int32_t* marks;
    std::int32_t* counts;
    int rows;
};

RowLists SheetRows() {
    return {CFBSHEET.RTABMARK, CFBSHEET.RTABCOUNT, kMaxTableRows};
}

// Adds (mark, count) to the n pairs after row start; false when a new pair has no room.
bool AddPair(const RowLists& lists, int mark, int count, int start, int& n) {
    for (int p = start + 1; p <= start + n; ++p) {
        if (lists.marks[p - 1] == mark) {
            lists.counts[p - 1] += count;
            return true;
        }
    }
    const int p = start + n + 1;
    if (p < 1 || p > lists.rows)
        return false;
    lists.marks[p - 1] = mark;
    lists.counts[p - 1] = count;
    ++n;
    return true;
}

template <class Visit> void ForEachCountedPiece(int k, Visit visit) {
    for (int j = 1; j <= kMarkedKinds; ++j) {
        if (Bar(k, j, 1) * Bar(k, j, 4) != 0)
            visit(Bar(k, j, 2), Bar(k, j, 4));
    }
}

bool ListBeamBars() {
    // Built in a working copy with room for every piece, then copied when it fits.
    // Room for every mark in every beam.
    const int room = 1 + kMaxSheetBeams * kMaxSheetBars;
    std::vector<std::int32_t> marks(static_cast<std::size_t>(room), 0);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(room), 0);
    const RowLists work{marks.data(), counts.data(), room};
    std::int32_t starts[kMaxSheetBeams + 1] = {};
    const int beams = std::clamp(CFBSHEET.NSHEETBEAM, 0, kMaxSheetBeams);
    int start = 1;
    for (int b = 1; b <= beams; ++b) {
        int n = 0;
        const auto add = [&](int mark, int count) { AddPair(work, mark, count, start, n); };
        const int first = std::max(CFBSHEET.SHEETBEAM[b - 1][1], 1);
        const int last = std::min(CFBSHEET.SHEETBEAM[b - 1][2], kMaxSheetSpans);
        for (int k = first; k <= last; ++k) {
            ForEachCountedPiece(k, add);
            const int end = At(CFBSHEET.LPMEND, k);
            if (end >= 1 && end <= design::kMaxDetailEntries)
                ForEachCountedPiece(end, add);
        }
        starts[b - 1] = start;
        // Ascending marks; a mark stands once per beam.
        std::vector<std::pair<int, int>> pairs;
        pairs.reserve(static_cast<std::size_t>(n));
        for (int p = start + 1; p <= start + n; ++p)
            pairs.emplace_back(marks[p - 1], counts[p - 1]);
        std::sort(pairs.begin(), pairs.end());
        for (int q = 0; q < n; ++q) {
            marks[start + q] = pairs[q].first;
            counts[start + q] = pairs[q].second;
        }
        start += n;
    }
    starts[beams] = start;
    if (start > kMaxTableRows) {
        ReportOverflow("钢筋表需要", start, kMaxTableRows, "行");
        std::fill(std::begin(CFBSHEET.RTABSTART), std::end(CFBSHEET.RTABSTART), 1);
        return false;
    }
    std::copy(marks.begin(), marks.begin() + start, CFBSHEET.RTABMARK);
    std::copy(counts.begin(), counts.begin() + start, CFBSHEET.RTABCOUNT);
    std::copy(std::begin(starts), std::end(starts), CFBSHEET.RTABSTART);
    return true;
}

// ---- Sections ----

using Signature = std::array<std::int32_t, 15>;

// The 15 values of the section of entry k, kind 8 at the support and 5 at mid-span; false for
// an overhang entry.
bool SectionSignature(int k, int kind, Signature& sig) {
    sig.fill(0);
    const int e = EntryElement(k);
    if (IsOverhang(e))
        return false;
    sig[0] = At(CFBSPAN.IBEM1, e, 4);
    sig[9] = Bar(k, kStirrups, 2);
    sig[10] = Bar(k, kSideBars, 4) * 1000 + Bar(k, kSideBars, 2);
    sig[11] = Bar(k, kTies, 2);
    sig[12] = Bar(k, kFlangeAcross, 2);
    sig[13] = Bar(k, kFlangeAlong, 2);
    sig[14] = At(CFBDESIGN.ELCLASS, e);
    int pieces = 8;
    if (kind != 8) {
        // Mid-span: the top and corner bars, and the support rows reaching beyond 0.45 L from
        // either support (the last such row counts).
        const int limit = rt::Int(0.45F * At(CFBSPAN.GL, e));
        int rows = 1;
        for (int r = 2; r <= 4; ++r) {
            if (limit < At(CFBGJ.LCUT, e, r - 1) || limit < At(CFBGJ.LCUT, e, r + 2))
                rows = r;
        }
        pieces = 4 + rows;
    }
    for (int j = 1; j <= pieces; ++j)
        sig[j] = Bar(k, j, 4) * 1000 + Bar(k, j, 2);
    return true;
}

// The row of sig among the n rows, appended when new; 0 when it is new and there is no room.
template <class Row> int FindOrAppend(Row* rows, int room, int& n, const Signature& sig) {
    for (int r = 0; r < n; ++r) {
        if (std::equal(sig.begin(), sig.end(), std::begin(rows[r])))
            return r + 1;
    }
    if (n >= room)
        return 0;
    std::copy(sig.begin(), sig.end(), std::begin(rows[n]));
    return ++n;
}

// The end entry's support section shows the span's top bars, corner bars, stirrups and
// transverse bars with the end support's own bottom support bars.
void CopyIntoEndEntry(int k, int end) {
    for (int j = 1; j <= kBottomCorner; ++j) {
        for (int f = 1; f <= design::kDetailFields; ++f)
            Bar(end, j, f) = Bar(k, j, f);
    }
    for (int j = kStirrups; j <= kKinds; ++j) {
        for (int f = 1; f <= 4; ++f)
            Bar(end, j, f) = Bar(k, j, f);
    }
}

template <class Visit> void ForEachSectionCut(Visit visit) {
    const int spans = std::clamp(CFBSHEET.NSHEETSPAN, 0, kMaxSheetSpans);
    for (int k = 1; k <= spans; ++k) {
        if (IsOverhang(EntryElement(k)))
            continue;
        visit(k, 8);
        visit(k, 5);
        const int end = At(CFBSHEET.LPMEND, k);
        if (end >= 1 && end <= design::kMaxDetailEntries)
            visit(end, 8);
    }
}

bool FindSections() {
    std::memset(CFBSHEET.SECTAB, 0, sizeof CFBSHEET.SECTAB);
    std::memset(CFBSHEET.SPANCODE, 0, sizeof CFBSHEET.SPANCODE);
    CFBSHEET.NSECT = 0;
    const int spans = std::clamp(CFBSHEET.NSHEETSPAN, 0, kMaxSheetSpans);
    for (int k = 1; k <= spans; ++k) {
        const int end = At(CFBSHEET.LPMEND, k);
        if (end >= 1 && end <= design::kMaxDetailEntries && !IsOverhang(EntryElement(k)))
            CopyIntoEndEntry(k, end);
    }
    // Counted first, so that a sheet with too many sections writes none.
    std::vector<Signature> found(2 * static_cast<std::size_t>(design::kMaxDetailEntries));
    int distinct = 0;
    ForEachSectionCut([&](int k, int kind) {
        Signature sig;
        if (SectionSignature(k, kind, sig))
            FindOrAppend(found.data(), static_cast<int>(found.size()), distinct, sig);
    });
    if (distinct > kMaxSectionFigures) {
        ReportOverflow("剖面需要", distinct, kMaxSectionFigures, "个");
        return false;
    }
    int nsect = 0;
    ForEachSectionCut([&](int k, int kind) {
        int sect = 0;
        LPOMGUIB(k, kind, nsect, sect);
        CFBSHEET.SPANCODE[kind == 8 ? 0 : 1][k - 1] = sect;
    });
    CFBSHEET.NSECT = nsect;
    return true;
}

// What a section looks like on the drawing: its type, and per bar kind the count with the
// diameter of its mark.
using Appearance = std::array<std::int32_t, 14>;

Appearance AppearanceOf(int n) {
    Appearance a{};
    a[0] = CFBSHEET.SECTAB[n - 1][0];
    for (int v = 2; v <= 14; ++v) {
        const int value = CFBSHEET.SECTAB[n - 1][v - 1];
        const int q = value / 1000;
        const int m = value - 1000 * q;
        if (q >= 1 && m >= 1 && m <= kMaxSheetBars)
            a[v - 1] = q * 1000 + CFBSHEET.SHEETBAR[m - 1][0];
    }
    return a;
}

} // namespace

void PairSections(bool pairing) {
    const int nsect = CFBSHEET.NSECT;
    std::fill(std::begin(CFBSHEET.SECPAIR), std::end(CFBSHEET.SECPAIR), 0);
    std::fill(std::begin(CFBSHEET.SECORDER), std::end(CFBSHEET.SECORDER), 0);
    std::array<bool, kMaxSectionFigures> taken{};
    int figures = 0;
    for (int n = 1; n <= nsect; ++n) {
        if (taken[n - 1])
            continue;
        CFBSHEET.SECORDER[figures++] = n;
        if (!pairing)
            continue;
        for (int n2 = n + 1; n2 <= nsect; ++n2) {
            if (!taken[n2 - 1] && CFBSHEET.SECNUM[n2 - 1] == CFBSHEET.SECNUM[n - 1]) {
                CFBSHEET.SECPAIR[n - 1] = n2;
                taken[n2 - 1] = true;
                break;
            }
        }
    }
    CFBSHEET.NSECDRAW = figures;
}

namespace {

void ClearNumbering() {
    std::memset(CFBSHEET.SHEETBAR, 0, sizeof CFBSHEET.SHEETBAR);
    std::memset(CFBSHEET.SECTAB, 0, sizeof CFBSHEET.SECTAB);
    std::memset(CFBSHEET.SPANCODE, 0, sizeof CFBSHEET.SPANCODE);
    std::memset(CFBSHEET.RTABMARK, 0, sizeof CFBSHEET.RTABMARK);
    std::memset(CFBSHEET.RTABCOUNT, 0, sizeof CFBSHEET.RTABCOUNT);
    std::fill(std::begin(CFBSHEET.RTABSTART), std::end(CFBSHEET.RTABSTART), 1);
    std::memset(CFBSHEET.SECNUM, 0, sizeof CFBSHEET.SECNUM);
    std::memset(CFBSHEET.SECORDER, 0, sizeof CFBSHEET.SECORDER);
    std::memset(CFBSHEET.SECPAIR, 0, sizeof CFBSHEET.SECPAIR);
    CFBSHEET.NMARK = 0;
    CFBSHEET.NSECT = 0;
    CFBSHEET.NSECNUM = 0;
    CFBSHEET.NSECDRAW = 0;
}

} // namespace

bool NumberBarMarks() {
    ClearNumbering();
    int marks = 0;
    if (!MarkPieces(1, CFBSHEET.NLPMENTRY, kMarkedKinds, marks))
        return false;
    CFBSHEET.NMARK = marks;
    return ListBeamBars();
}

bool NumberSections() {
    if (!FindSections())
        return false;
    CFBSHEET.NSECNUM = 0;
    GUIBPM(CFBSHEET.NSECNUM, CFBSHEET.NSECT);
    // Equal sections share a figure only on a sheet with rebar tables.
    PairSections(CFBSHEET.NOBARTABLE != 1);
    return true;
}

} // namespace detail

void GANGJINGUIB(const int& first, const int& last, const int& nkinds, int& count) {
    detail::MarkPieces(first, last, nkinds, count);
}

void LLGJBIAO() {
    detail::ListBeamBars();
}

void PARTTABLE(const int& mark, const int& count, const int& start, int& n) {
    detail::AddPair(detail::SheetRows(), mark, count, start, n);
}

void NEWPOMGUIB() {
    detail::FindSections();
}

void LPOMGUIB(const int& k, const int& kind, int& nsect, int& sect) {
    detail::Signature sig;
    sect = 0;
    if (k < 1 || k > design::kMaxDetailEntries || !detail::SectionSignature(k, kind, sig))
        return;
    nsect = std::clamp(nsect, 0, detail::kMaxSectionFigures);
    sect = detail::FindOrAppend(CFBSHEET.SECTAB, detail::kMaxSectionFigures, nsect, sig);
}

void GUIBPM(int& nnum, const int& nsect) {
    const int sections = std::clamp(nsect, 0, detail::kMaxSectionFigures);
    std::fill(CFBSHEET.SECNUM, CFBSHEET.SECNUM + sections, 0);
    for (int n = 1; n <= sections; ++n) {
        if (CFBSHEET.SECNUM[n - 1] != 0)
            continue;
        CFBSHEET.SECNUM[n - 1] = ++nnum;
        const detail::Appearance a = detail::AppearanceOf(n);
        for (int n2 = n + 1; n2 <= sections; ++n2) {
            if (CFBSHEET.SECNUM[n2 - 1] == 0 && detail::AppearanceOf(n2) == a)
                CFBSHEET.SECNUM[n2 - 1] = nnum;
        }
    }
}

void NUMBE(const int& n, const int& value, int& pos, const std::int16_t* list) {
    for (int i = 1; i <= n; ++i) {
        if (list[i - 1] == value) {
            pos = i;
            return;
        }
    }
}
