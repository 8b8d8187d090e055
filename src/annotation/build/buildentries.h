// The entries of the annotation store that the preparation, the plan drawing and the design use:
// emptying and reading the store, and the store's side of the design's hand-overs of continuous
// beams and span records (host/handovers.h), which the plug-in shell registers.
#pragma once

#include "host/handovers.h"

// Empties the store.
extern "C" void CLEARFBPF();
// Appends the records of the store's file ".//fbeam.gj".
void READFBPF();

namespace annotation {

// ADDFBPFWEIZHI: appends the name record of continuous beam n.
void AddBeamName(const int& n);
// MAKEFBPFBEAM: builds the in-situ annotations of the n spans of a beam from its span records,
// then the beam's collective annotation (spanbuild.cpp).
void MakeBeam(const FbpfSpanRecord* spans, const int& beam, const int& n);
// GROUPFBPFBEAMS: groups identical beams under one name.
void GroupBeams();
// SETFBPFBASEELEV: sets the store's base elevation and the beams' and spans' elevations relative
// to it.
void SetBaseElevations();

} // namespace annotation
