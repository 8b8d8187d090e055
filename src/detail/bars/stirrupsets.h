// The stirrup sets of the sheet as the fabricator cuts them, after the marks and the sections.
#pragma once

namespace detail {

class SpanBarReader;

// Splits every stirrup set of four or six legs of the sheet's spans into its outer stirrup and
// its inner ones in the bar list and the rebar-table rows (the detail record keeps the sets):
// the set's mark becomes the outer stirrup with the outline its sections draw (the design's
// cover), counted once a position; an overhang's outer stirrups in a web of another section, and
// each inner outline round the bars of a zone of a span, get a mark of their own after the others,
// with the count of their positions. When the marks or the rows would not fit, a message says so
// and the sets stay as they are.
void SplitStirrupSets(const SpanBarReader& reader);

} // namespace detail
