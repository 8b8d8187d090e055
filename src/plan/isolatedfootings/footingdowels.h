// Anchorage, lap and dowel lengths of the isolated-footing details: anchorage after the concrete
// design code (also for mechanical anchorage), column dowel lengths and the column length left
// out of a deep footing's section. Lengths in mm.
#pragma once

// la (not rounded), laE and the lap length ll (both truncated to a multiple of 10) of a bar of
// diameter d in concrete of the grade (20 for C20) with the given cover.
void MGUCD(const int& grade, const int& d, const int& seismic, const int& barClass,
           const int& cover, int& la, int& laE, int& ll);
// Mechanical anchorage: laJ = 0.7 la and its seismic length laJE, neither rounded to 10.
void MGUCD_J(const int& grade, const int& d, const int& seismic, const int& barClass,
             const int& cover, int& laJ, int& laJE);

// Dowel lengths of a rectangular column b × h standing in a footing of height hf with its bottom at
// zb (mm, negative below 0.000), from the column's 32-character bar formula. lengths is the 2 × 4
// table with row r of group g at [(g - 1) * 2 + r - 1]: row 1 the length up from the footing
// bottom, row 2 the bottom end (a bend when positive, straight to the bottom at 0, stopping short
// when negative). Splice modes: 0 two staggered lap groups, 1 laps at one section, 2 butt welds,
// 3 lap welds; any other mode is taken as 0, which gives the longest dowels. The grade is the
// stored real grade of the footing.
void DAJIE_LEN(const float& b, const float& h, const int& mode, const int& baseFlag,
               const float& hf, const float& zb, const char* formula, int formulaLen, int* lengths,
               const float& grade, const int& seismic);

namespace plan::footing {

// A column's 32-character bar formula as the footing details read it: the bars of a side-1 line
// (its two corner bars counted), of a side-2 line, and the largest diameter of the corner and
// side-1 fields (the dowels' diameter).
struct ColumnBars {
    int side1 = 0;
    int side2 = 0;
    int largest = 0;
};
ColumnBars ColumnBarsOf(const char* formula, int formulaLen);

// The dowel length from the non-connection length c0 up to the splice, and the stagger of the
// second group, by splice mode (any mode but 1 to 3 taken as 0), for bars of diameter d with the
// seismic anchorage length laE.
struct SpliceLengths {
    float base = 0.0F;
    float stagger = 0.0F;
};
SpliceLengths DowelSplice(int mode, float c0, int d, int laE);
// The dowel length up from the footing bottom: the splice above the footing top (footing height
// hf) with base flag 0, else above 0.000 (footing bottom at zb).
float DowelLength(const SpliceLengths& splice, int baseFlag, float hf, float zb);

// The seismic anchorage laE and the seismic mechanical anchorage laJE of a dowel of diameter d
// (bar class 2, no cover) in concrete of the stored real grade.
struct DowelAnchorages {
    int laE = 0;
    int laJE = 0;
};
DowelAnchorages DowelAnchorage(float grade, int d, int seismic);

// DAJIE_LEN for a formula already read into its bars.
void DowelLengths(const ColumnBars& bars, float b, float h, int mode, int baseFlag, float hf,
                  float zb, int* lengths, float grade, int seismic);

} // namespace plan::footing

// Length of column left out of the footing's section when its top lies more than 1000 below 0.000
// (base flag not 0); 0.0 otherwise.
float COLCUTLENGTH(const int& baseFlag, const float& zb, const float& hf);
