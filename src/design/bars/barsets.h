// Bar sets of beam sections: the bar table, the four bar groups of a set, choosing a set for a
// required area and arithmetic on sets.
#pragma once

// A bar set is four integers: N bars, W of them in the first layer, I the table index of the larger
// diameter (the smaller is DIA(I + 1)), and M the number of groups, from group 1, that carry
// DIA(I). Groups: 1 the two corner bars, 2 up to two further bars of the first layer, 3 the rest
// of the first layer, 4 the second layer. Group lists are 1-based (group k at [k - 1]).

// Diameter (mm) and area of one bar (cm²) of table entry i = 1..12 (32 mm down to 6 mm); 0
// outside the table (DIA(0), DIA(13), AREA(13)).
int DIA(int i);
float AREA(int i);
// The diameter of the first table bar t with AREA(t + 1) < a <= AREA(t), the smallest bar whose
// area holds a (cm²); 0 when none does (a above 8.043 or not above 0).
int DiameterHolding(float a);

// Counts C(1..4), diameters D(1..4) and the number of groups R of the set (N, W, I, M). A set
// with N <= 0 or I outside 1..12 has no bars: R = 0 and every count and diameter 0.
void RR(int* C, int* D, int& R, const int& N, const int& W, const int& I, const int& M);
// Counts and diameters of the larger (na, d1) and smaller (nb, d2) bars of a set and its area in
// cm²; d2 is 0 when no group carries the smaller diameter, and everything is 0 for a set of no
// bars.
void LIAGAG(const int& I, const int& N, const int& M, const int& W, int& na, int& d1, int& nb,
            int& d2, float& area);
// The set (N, I, M) of na bars of d1 and nb bars of d2 with W in the first layer.
void INVERAG(const int& na, const int& d1, const int& nb, const int& d2, int& N, int& I, int& M,
             const int& W);
// Replaces a diameter by its table index; 12 for 6 mm and any diameter not in the table.
void CDD(int& d);
// M of a set whose t larger bars fill groups from group 1 in a first layer of W bars.
void NGG(const int& t, const int& W, int& M);
// First-layer capacity Wmax of width B (mm) with cover S per side, for 32 mm bars 33 mm apart (at
// least 2), and the starting count N0 = B / 100 rounded (at least 2).
void NOGB(const float& B, int& Wmax, const int& S, int& N0);
// The set (W, N, I, M) for the area A1 in one layer, A2 once a second layer is needed (cm²), in a
// section of width B (mm). The set provides at least the area it was chosen for.
void XUANGJ(int& W, int& N, const float& A1, const float& A2, int& I, int& M, const float& B);
// The bars of the set still needed for area A (cm²): never fewer than groups 1 and 2.
void NOG(const int& W, const int& N, int& Nreduced, const float& A, const int& I, const int& M);
// n rounded up to a multiple of 10.
int IJW(const int& n);
