// The steps of a design run that later parts of the design fill in: the bar design. Until they
// are built they only record that they were called.
#pragma once

// Side bars of every element (count of elements, torsion switch).
void DYAOJIN(const int& nb, const int& torsionToSideBars);
// Flange bars.
void YYPJ();
// The span bar choice.
void LPFDD();
