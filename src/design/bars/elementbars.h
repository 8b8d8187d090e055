// An element's bars as later steps read them: bar groups of stored sets, the support extension
// length, and the support, mid-span, stirrup, side and flange bars of an element.
#pragma once

// Bar groups C(1..4), D(1..4) and their number R of the set (N, N1, I, M), N1 in the first layer.
void RR1(int* C, int* D, int& R, const int& N, const int& N1, const int& I, const int& M);
// Extension length X (mm) of the support bars of element e in direction ang (degrees) between
// nodes ni and nj for anchorage length la, and its half length H; X1 and X2 are the start and
// end lengths before rounding.
void BEAMLENGTH(const int& e, const float& ang, const int& ni, const int& nj, float& X, int& H,
                float& X1, float& X2, const int& la);
// An earlier extension rule, which no operation uses: the extension lengths at the start (Xs) and
// the end (Xe) from a third and a quarter of the clear length, the half length H, and the half
// column sides cs and ce taken at the two nodes.
void BEAMLENGTH_OLD(const int& e, const float& ang, const int& ni, const int& nj, float& Xs,
                    float& Xe, int& H, int& cs, int& ce);
// Bar groups (CL, DL) and (CR, DR) of the start set (NL, WL, IL, ML) and the end set (NR, WR, IR,
// MR) of element e of length L; FL and FR flag the groups that run through the element, groups 1
// and 2 always, groups 3 and 4 when their counts are equal and both cut-offs reach 0.49 L.
void STEELDATA(const int& NL, const int& NR, const int& WL, const int& WR, const int& IL,
               const int& IR, const int& ML, const int& MR, const int& e, const float& L, int* CL,
               int* DL, int* FL, int* CR, int* DR, int* FR);
// Bar groups of the start (CL, DL) and end (CR, DR) support sets of element e; FL and FR flag
// the groups that run through the element.
void FBEAMZHIZUO(const int& e, int* CL, int* DL, int* FL, int* CR, int* DR, int* FR);
// Areas (mm²) of the start and end support bars of element e.
void FBEAMZHIZUO1(const int& e, float& AL, float& AR);
// Bar groups of the mid-span set of element e and its area A (cm²).
void FBEAMKUAZHONG(const int& e, int* C, int* D, int& R, float& A);
// Stirrup diameter of element e.
void FBEAMGUJIN(const int& e, int& d);
// Side bars of element e on both faces and their diameter.
void FBEAMYAOJIN(const int& e, int& n, int& d);
// Flange bar diameter and spacing of element e; left as they are for a flange type outside 1..50.
void FBEAMYIYUAN(const int& e, int& d, int& s);
// Length of element e (mm).
float GETKUBDUANLENGTH(const int& e);
