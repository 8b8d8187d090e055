// The spans of a sheet beam as the layout counts them: which entries of the sheet span list are
// drawn and how much length each takes on the sheet.
#pragma once

#include "detail/layout/layout.h"

namespace detail {

// What the layout reads of a beam's entries.
struct SpanLists {
    const std::int32_t (&sheetSpans)[kMaxSheetSpans];
    const std::int32_t (&spanSame)[kMaxSheetSpans];
    const SpanInts& spanLengths;
    const SpanInts& spanSections;

    // The design span of entry p, 0 when it names none.
    int Span(int p) const;
    // The section number of entry p's span (0 for none).
    int Section(int p) const;
    // Whether entry p of the beam f..l is drawn: the first always, a later one unless omitted.
    bool Counted(int p, int f) const;
    // The length (mm) that entry p of the beam f..l adds: its span's and 700 at the beam's first
    // and last entry when the span has a section; 0 when the entry is left out.
    double Length(int p, int f, int l) const;
};

// Whether the entries f..l of a beam lie inside the sheet span list.
bool BeamEntriesValid(int f, int l);

} // namespace detail
