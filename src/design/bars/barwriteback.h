// Bar groups written back into support sets, folded into two diameters and summed, and the
// element check flag: routines of the element-bar family that no operation calls.
#pragma once

// Writes the bar groups of element e (length L) back into its start set (NL, WL, IL, ML) and end
// set (NR, WR, IR, MR), the inverse of STEELDATA: a group flagged at both ends takes the larger
// count and diameter of the two; the cut-offs of groups 3 and 4 become L / 2 for a group that
// runs through, 0 for an end without the group and at least L / g for an end with it.
void WRITESTEEL(int& NL, int& NR, const int& WL, const int& WR, int& IL, int& IR, int& ML, int& MR,
                const int& e, const float& L, int* CL, int* DL, const int* FL, int* CR, int* DR,
                const int* FR);
// Folds bar groups C, D into n1 bars of d1 (the diameter of group 1) and n2 bars of d2; d2 is 0
// when no group that holds bars differs from d1.
void GJGSZJ(const int* C, const int* D, int& n1, int& d1, int& n2, int& d2);
// Area (mm²) of the bar groups, the running sum truncated to whole mm² after each group.
float QIUAREA(const int* C, const int* D);
// The check flag K_30 of element e; 0 for a number outside the elements.
int ICHECKJLQ(const int& e);
