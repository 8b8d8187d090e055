// The steps of a design run that later parts of the design fill in: the merge, the lengths, the
// linking and the bar design. Until they are built they only record that they were called.
#pragma once

// Merges collinear elements through unsupported nodes.
void BEAMLINK();
// Links the elements of each beam line.
void XLG();
// Side bars of every element (count of elements, torsion switch).
void DYAOJIN(const int& nb, const int& torsionToSideBars);
// Flange bars.
void YYPJ();
// The span bar choice.
void LPFDD();

namespace design {
// Element lengths to whole millimetres and arc lengths, then the end corrections for column and
// crossing-beam offsets.
void CorrectElementLengths();
} // namespace design
