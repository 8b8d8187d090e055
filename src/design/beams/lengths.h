// Element lengths in millimetres (arc lengths for arcs) and their corrections at the ends for
// column offsets and crossing-beam offsets.
#pragma once

namespace design {
// Lengths of every element from metres to whole millimetres, arc elements to their arc length on
// the radius moved by their offset; then the arc-centre copies are cleared and the end
// corrections are applied and recorded in ELECC.
void CorrectElementLengths();

// An arc length rounded to a multiple of 5 mm: a rest below 3 down, from 3 to below 8 to 5, from
// 8 up.
float RoundArcLength(float length);
} // namespace design
