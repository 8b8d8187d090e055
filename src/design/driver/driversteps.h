// The last steps of a design run: side bars, flange bars and the continuity of the support bars.
#pragma once

// Side bars of every element (count of elements, torsion switch).
void DYAOJIN(const int& nb, const int& torsionToSideBars);
// Flange bars.
void YYPJ();
// The continuity of the support bars: groups 3 and 4 snapped onto the extension length or made
// to run through the element.
void LPFDD();
