// The beam editing commands ("FBEDITGJ", "IDM_SBEAMGJ_EDIT", "REPLACEBZ"; their routines are
// entries of annotation/entries.h): the list of beams and spans they hand to the single-beam
// dialog, the table editor they run, and a text-entity filter.
#pragma once

#include "annotation/editors/rebartable.h"

#include <functional>

// flag 1 for a text entity (type 8 or 9), else 0; answers 0. The form of an entity filter of the
// pick with confirmation; nothing calls it.
int IOUTFILTER(const int& type, int& flag);

// Exchanges the annotations of two picked beams, one grouped under the other's name and both
// of the same span count, and draws both again; until Esc. No command reaches it.
void REPLACEBZ();

namespace annotation {

inline constexpr int kListedBeams = 50;
inline constexpr int kListedSpans = 50;

// The beams and spans "IDM_SBEAMGJ_EDIT" collects, in the layout SHOWSINGLEBEAMDLG takes: beam
// entry i (from 1, 0 free) in beams[i - 1], its span j (from 1, 0 free) in
// spans[(j - 1) * kListedBeams + (i - 1)].
struct SpanList {
    int beams[kListedBeams];
    int spans[kListedSpans * kListedBeams];
};

enum class Listed { YES, ALREADY, BEAMS_FULL, SPANS_FULL };
// Lists the span (above 0) under the beam's entry (above 0), which is appended when the beam has
// none; with `once` not when the entry lists it already. What does not fit is not taken: a 51st
// beam (BEAMS_FULL) or a 51st span of a beam (SPANS_FULL).
Listed ListSpan(SpanList& list, int beam, int span, bool once);

// Where "IDM_SBEAMGJ_EDIT" hands its list (SHOWSINGLEBEAMDLG) and what "FBEDITGJ" runs as the
// table editor (RUNREBARTABLEDLG), chosen at run time so that a test can take their place. Each
// setter answers the one it replaces; an empty one puts the module's own back.
using SpanListTaker = std::function<void(const int* beams, const int* spans)>;
using TableEditor = std::function<void(const int& beam, const int& spans)>;
SpanListTaker SetSpanListTaker(SpanListTaker taker);
TableEditor SetTableEditor(TableEditor editor);

} // namespace annotation
