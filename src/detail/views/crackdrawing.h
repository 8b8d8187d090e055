// The crack-width drawing "BEAMCRACK.t" and the bar-editing view "FBOLDGJ.t" (their entries,
// CRACKWIDECALCU and EDITOLDGJ, are declared with the design's entries).
#pragma once

// Draws the crack width of every element at mid-span and at its supports into the current
// drawing, with the bars of the annotation store.
void CRACKWIDETH();

namespace detail {

// The colour of a crack width w: 14 up to 0.3 mm, 13 above, 12 above the allowed width wlim.
int CrackColour(float w, float wlim);

// The drawing number "BEAMCRACK.t" was opened under the last time in this load; 0 before the
// first run.
int& CrackDrawingNumber();

} // namespace detail
