// Element lengths in millimetres (arc lengths for arcs) and their corrections at the ends for
// column offsets and crossing-beam offsets.
#pragma once

#include <vector>

namespace design {
// Lengths of every element from metres to whole millimetres, arc elements to their arc length on
// the radius moved by their offset; then the arc-centre copies are cleared and the end
// corrections are applied and recorded in ELECC.
void CorrectElementLengths();

// The continuous beams that hold an element whose corrected length is negative (shorter than
// the column or crossing-beam offset beside it): each such element is named in a design warning
// with its length, filed under it for the design report, and every length of those beams is
// held at 0 or more. The design leaves their bars empty (ClearBeamBars) and the plan writes no
// bars for them (ElementRefused).
std::vector<int> RefuseShortElements();
// Whether element e lies on a beam the last design run refused.
bool ElementRefused(int e);
// The bar sets, cut-off lengths and through-bar marks of every element of the beams cleared.
void ClearBeamBars(const std::vector<int>& beams);

// An arc length rounded to a multiple of 5 mm: a rest below 3 down, from 3 to below 8 to 5, from
// 8 up.
float RoundArcLength(float length);
} // namespace design
