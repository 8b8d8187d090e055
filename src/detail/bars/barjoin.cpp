// Joining and merging bar pieces across spans: bottom support bars whose cut-off points come
// close together, the bottom corner bars over the whole beam, the top and side bars over each
// run of spans whose top bars run through; and the marks of the absorbed pieces.
#include "detail/bars/bardetailing.h"
#include "detail/bars/spangeometry.h"
#include "detail/sheet/sheet.h"

#include "design/results/records.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using design::At;

namespace detail {

namespace {

template <class Visit> void ForEachBeam(Visit visit) {
    for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b)
        visit(SheetBeam{CFBSHEET.SHEETBEAM[b - 1][1], CFBSHEET.SHEETBEAM[b - 1][2]});
}

// ---- Support bars joined through a span ----

// True when bottom support row r of element e reaches from one support past 0.45 L while the
// other support has bars of that row: the two bars are joined through the span.
bool RowJoined(int e, int r) {
    const int L = rt::Int(At(CFBSPAN.GL, e) + 0.01F);
    const int limit = rt::Int(0.45F * static_cast<float>(L));
    const int start = At(CFBGJ.LCUT, e, r - 1);
    const int end = At(CFBGJ.LCUT, e, r + 2);
    return (start != 0 && end > limit) || (end != 0 && start > limit);
}

// The entry that holds the bar at the end support of span entry k: the next entry, or k's end
// entry at the beam's end or before an overhang; 0 when there is none.
int EndSupportEntry(int k, const SheetBeam& beam) {
    if (k == beam.last || IsOverhang(EntryElement(k + 1)))
        return At(CFBSHEET.LPMEND, k);
    return k + 1;
}

template <class Visit> void ForEachJoinedRow(Visit visit) {
    ForEachBeam([&](const SheetBeam& beam) {
        for (int k = beam.first; k <= beam.last; ++k) {
            const int e = EntryElement(k);
            if (IsOverhang(e))
                continue;
            for (int r = 2; r <= 4; ++r) {
                // Both supports need a piece of the row: the texts may have been edited after
                // the design chose the reaches, and a missing piece has no bar to join with.
                const int k2 = EndSupportEntry(k, beam);
                const int j = r + 4;
                if (k2 > 0 && RowJoined(e, r) && Bar(k, j, 4) > 0 && Bar(k2, j, 4) > 0)
                    visit(beam, k, e, j, k2, r);
            }
        }
    });
}

// ---- Chains of spans ----

// The bottom corner bars: one chain from the first span entry with bars to the beam's end.
template <class Visit> void ForEachCornerLink(Visit visit) {
    std::vector<char> taken(static_cast<std::size_t>(CFBSHEET.NSHEETSPAN) + 2, 0);
    ForEachBeam([&](const SheetBeam& beam) {
        for (int k = beam.first; k < beam.last; ++k) {
            if (IsOverhang(EntryElement(k)) || Bar(k, kBottomCorner, 1) <= 0)
                continue;
            for (int m = k + 1; m <= beam.last && taken[m] == 0; ++m) {
                visit(k, m);
                taken[m] = 1;
                taken[m - 1] = 1;
            }
            taken[k] = 1;
        }
    });
}

// The top bars: a chain runs on while the spans' top bars run through and their heights agree
// within 30 mm. visit(k, m, skipBentUp): m joins k's chain; skipBentUp when m's top piece 2 is a
// bent-up bar of its own.
template <class Visit> void ForEachTopLink(Visit visit) {
    std::vector<char> taken(static_cast<std::size_t>(CFBSHEET.NSHEETSPAN) + 2, 0);
    ForEachBeam([&](const SheetBeam& beam) {
        for (int k = beam.first; k < beam.last; ++k) {
            const int e = EntryElement(k);
            if (IsOverhang(e) || At(CFBGJ.TOPTHRU, e) == 0 || Bar(k, 1, 1) <= 0)
                continue;
            const int H = BeamHeight(e);
            bool heightsAgree = true;
            for (int m = k + 1; m <= beam.last; ++m) {
                const int em = EntryElement(m);
                if (std::abs(BeamHeight(em) - H) > 30) {
                    heightsAgree = false;
                    break;
                }
                if (taken[m] != 0 || At(CFBGJ.TOPTHRU, em) != 1)
                    break;
                taken[m] = 1;
                taken[m - 1] = 1;
                const float ratio = static_cast<float>(SpanLength(em)) / static_cast<float>(H);
                visit(k, m, CFBCTRL.JWQ_ > 0 && H > 0 && ratio >= 4.0F);
            }
            if (heightsAgree)
                taken[k] = 1;
        }
    });
}

} // namespace

void JoinSupportBars() {
    ForEachJoinedRow([](const SheetBeam& beam, int k, int e, int j, int k2, int r) {
        const int L = rt::Int(At(CFBSPAN.GL, e) + 0.01F);
        const int a = Bar(k, j, 8);
        int d = Bar(k, j, 1);
        const int b = Bar(k2, j, 5) - At(CFBGJ.LCUT, e, r + 2);
        Bar(k, j, 5) = a + L + b;
        d = std::max(d, Bar(k2, j, 1));
        Bar(k, j, 4) = std::max(Bar(k, j, 4), Bar(k2, j, 4));
        Bar(k2, j, 1) = 0; // absorbed
        Bar(k2, j, 5) = a + L + b;
        Bar(k2, j, 8) = a + L;
        // Back to the entry that holds the chain's bar: it takes the chain's length.
        int m = k;
        while (Bar(m, j, 5) != 0 && m > beam.first && Bar(m, j, 1) == 0) {
            --m;
            if (IsOverhang(EntryElement(m)))
                return;
            Bar(m, j, 5) = Bar(k, j, 5);
            Bar(m, j, 7) = Bar(k, j, 7);
        }
        if (Bar(m, j, 1) > 0 && Bar(m, j, 1) < d)
            Bar(m, j, 1) = d;
    });
}

void MergeCornerBars() {
    ForEachCornerLink([](int k, int m) {
        Bar(k, kBottomCorner, 5) += Bar(m, kBottomCorner, 5);
        // The merged bar ends as the last span's bar does.
        Bar(k, kBottomCorner, 7) = Bar(m, kBottomCorner, 7);
        Bar(m, kBottomCorner, 1) = 0;
        Bar(m, kBottomCorner, 5) = 0;
    });
}

void MergeTopAndSideBars() {
    int owner = 0;
    ForEachTopLink([&](int k, int m, bool skipBentUp) {
        if (m == k + 1)
            owner = k; // a chain's first link
        for (int j = 1; j <= 4; ++j) {
            if ((j == 2 && skipBentUp) || Bar(k, j, 1) == 0)
                continue;
            Bar(k, j, 5) += Bar(m, j, 5);
            Bar(k, j, 7) = Bar(m, j, 7);
            Bar(m, j, 1) = 0;
            Bar(m, j, 5) = 0;
        }
        // Side bars merge while diameter and count agree; a change starts a new bar.
        if (Bar(owner, kSideBars, 1) == Bar(m, kSideBars, 1) &&
            Bar(owner, kSideBars, 4) == Bar(m, kSideBars, 4)) {
            Bar(owner, kSideBars, 5) += Bar(m, kSideBars, 5);
            Bar(m, kSideBars, 1) = 0;
            Bar(m, kSideBars, 5) = 0;
        } else {
            owner = m;
        }
    });
}

void PropagateMarks() {
    ForEachJoinedRow([](const SheetBeam&, int k, int, int j, int k2, int) {
        if (Bar(k, j, 2) > 0 && Bar(k, j, 4) > 0) {
            Bar(k2, j, 2) = Bar(k, j, 2);
            Bar(k2, j, 4) = Bar(k, j, 4);
        }
    });
    ForEachCornerLink([](int k, int m) { Bar(m, kBottomCorner, 2) = Bar(k, kBottomCorner, 2); });
    int owner = 0;
    ForEachTopLink([&](int k, int m, bool skipBentUp) {
        if (m == k + 1)
            owner = k; // a chain's first link
        for (int j = 1; j <= 4; ++j) {
            if ((j != 2 || !skipBentUp) && Bar(k, j, 2) > 0)
                Bar(m, j, 2) = Bar(k, j, 2);
        }
        if (Bar(k, kSideBars, 2) > 0 && Bar(m, kSideBars, 2) == 0)
            Bar(m, kSideBars, 2) = Bar(owner, kSideBars, 2);
        else
            owner = m;
    });
}

} // namespace detail
