// The bars of a span for the bar detailing: the annotation texts of the span's beam and span,
// split into the pieces of the detail record.
#include "detail/bars/lpmbars.h"

#include "annotation/store/storeentries.h"
#include "design/beams/spans.h"

#include <algorithm>

namespace detail {

void SplitBars(int na, int d1, int nb, int d2, int first, LpmBars& out) {
    out = LpmBars{};
    out.d1 = d1;
    out.d2 = d2;
    const int total = std::max(na, 0) + std::max(nb, 0);
    out.total = total;
    if (total == 0)
        return;
    // With a single bar the lower bound drops to 1. Otherwise first is at least 2, which keeps
    // first - 2 below from going negative.
    first = std::clamp(first, std::min(2, total), total);
    out.first = first;
    int* c = out.counts;
    if (first < total) {
        // A second row always sits in piece 4: 7 bars with 5 in the first row split into 2, 2, 1
        // and 2.
        out.npieces = 4;
        c[3] = total - first;
        c[2] = first - std::min(first, 4);
        c[1] = std::min(first - 2, 2);
    } else if (total < 5) {
        out.npieces = total < 3 ? 1 : 2;
        if (total >= 3)
            c[1] = total - 2;
    } else {
        out.npieces = 3;
        c[2] = total - std::min(first, 4);
        c[1] = std::min(first - 2, 2);
    }
    c[0] = std::min(2, total);
    // The d1 bars fill the pieces in order, and a piece they fill only partly takes d1 whole: na =
    // 3 against counts 2, 2 gives nd1 = 2.
    if (c[0] + c[1] + c[2] < na)
        out.nd1 = 4;
    else if (c[0] + c[1] < na)
        out.nd1 = 3;
    else if (c[0] < na)
        out.nd1 = 2;
    else
        out.nd1 = 1;
    for (int p = 1; p <= out.npieces; ++p)
        out.dias[p - 1] = p <= out.nd1 ? d1 : d2;
    // A first row of four or fewer leaves piece 3 empty but still counted in npieces, so its
    // diameter is cleared.
    if (out.dias[2] != 0 && c[2] == 0)
        out.dias[2] = 0;
}

void StoreBarReader::Bars(int e, int kind, LpmBars& out) const {
    int beam = 0, span = 0;
    annotation::SpanOfElement(e, beam, span);
    int na = 0, d1 = 0, nb = 0, d2 = 0, first = 0, w1 = 0, w2 = 0;
    GETFBPFBAR(kind, beam, span, na, d1, nb, d2, first, w1, w2);
    SplitBars(na, d1, nb, d2, first, out);
    // Set after SplitBars, which resets the whole of out and would wipe the grades.
    out.w1 = w1;
    out.w2 = w2;
}

void StoreBarReader::SideBars(int e, int& dia, int& count) const {
    int v = 0;
    GETFBLPMBAR_YJ(e, dia, count, v);
}

void StoreBarReader::Spaced(int e, int kind, int& dia, int& spacing, int& legs, int& grade) const {
    GETFBLPMBAR_HOOP(e, kind, dia, spacing, legs, grade);
}

} // namespace detail

void GETFBLPMBAR(const int& e, const int& t, int& total, int& first, int& nd1, int* counts,
                 int* dias, int& d1, int& d2, int& w1, int& w2, int& npieces) {
    detail::LpmBars bars;
    detail::StoreBarReader().Bars(e, t, bars);
    total = bars.total;
    first = bars.first;
    nd1 = bars.nd1;
    // All five slots are copied, so those past npieces reach the caller as zeros.
    std::copy_n(bars.counts, 5, counts);
    std::copy_n(bars.dias, 5, dias);
    d1 = bars.d1;
    d2 = bars.d2;
    w1 = bars.w1;
    w2 = bars.w2;
    npieces = bars.npieces;
}

void GETFBLPMBAR_YJ(const int& e, int& dia, int& count, int& v) {
    int beam = 0, span = 0;
    annotation::SpanOfElement(e, beam, span);
    int nb = 0, d2 = 0, rowSum = 0, w2 = 0;
    // Only the first bar group of text kind 4 is passed on; the second group and the row count are
    // dropped.
    GETFBPFBAR(4, beam, span, count, dia, nb, d2, rowSum, v, w2);
}
