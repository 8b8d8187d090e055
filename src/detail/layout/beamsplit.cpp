// The split of a sheet beam too long for the sheet, and the beam lengths that the layout and the
// split both count.
#include "detail/layout/layout.h"
#include "detail/layout/layoutspans.h"

#include <algorithm>
#include <cstring>

namespace detail {

int SpanLists::Span(int p) const {
    if (p < 1 || p > kMaxSheetSpans)
        return 0;
    const int e = sheetSpans[p - 1];
    return e >= 1 && e <= design::kMaxElements + 1 ? e : 0;
}

int SpanLists::Section(int p) const {
    const int e = Span(p);
    return e == 0 ? 0 : spanSections[e - 1];
}

bool SpanLists::Counted(int p, int f) const {
    return p == f || spanSame[p - 1] != 1;
}

double SpanLists::Length(int p, int f, int l) const {
    if (!Counted(p, f))
        return 0.0;
    const int e = Span(p);
    double length = e == 0 ? 0.0 : spanLengths[e - 1];
    const bool withSection = Section(p) > 0;
    if (p == f && withSection)
        length += 700.0;
    if (p == l && withSection)
        length += 700.0;
    return length;
}

bool BeamEntriesValid(int f, int l) {
    return f >= 1 && f <= l && l <= kMaxSheetSpans;
}

} // namespace detail

using detail::kMaxSheetBeams;

void ZGJIADN(std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
             const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans],
             std::int32_t (&spanSame)[detail::kMaxSheetSpans], const detail::SpanInts& spanLengths,
             const int& i, int& n, const float& L, const float& es,
             const detail::SpanInts& spanSections,
             char (&names)[detail::kMaxSheetBeams][detail::kSheetNameLength]) {
    if (i < 1 || i > n || n > kMaxSheetBeams || !(es > 0.0F))
        return;
    const detail::SpanLists spans{sheetSpans, spanSame, spanLengths, spanSections};
    // Each part that still runs past the sheet is split again, while the sheet has room for one
    // more beam.
    for (int b = i; b <= n && n < kMaxSheetBeams; ++b) {
        std::int32_t* beam = sheetBeams[b - 1];
        const int f = beam[1];
        const int l = beam[2];
        if (!detail::BeamEntriesValid(f, l))
            return;
        double sum = 0.0;
        int at = 0; // the entry before which the beam is split
        for (int p = f; p <= l && at == 0; ++p) {
            sum += spans.Length(p, f, l);
            if (p > f && spans.Counted(p, f) && sum / es + 55.0 > L)
                at = p;
        }
        if (at == 0)
            return;
        // The beams after b move down one row to make room for the new part b + 1.
        for (int k = n; k > b; --k) {
            std::copy_n(sheetBeams[k - 1], 3, sheetBeams[k]);
            std::memcpy(names[k], names[k - 1], sizeof names[k]);
        }
        std::int32_t* part = sheetBeams[b];
        part[0] = l - at + 1;
        part[1] = at;
        part[2] = l;
        std::memcpy(names[b], names[b - 1], sizeof names[b]);
        beam[0] = at - f;
        beam[2] = at - 1;
        spanSame[at - 1] = 0;
        ++n;
    }
}
