// Dimensions of a footing or pile-cap outline with the columns in it, in the outline's own two
// directions, and the helpers of that family: a running extreme, points sorted along a line or
// into rows, a leader with its text and a row of single dimensions.
#pragma once

namespace plan {

// Most points DIMPOLYANDCOL dimensions at once.
inline constexpr int kMaxPolyDimPoints = 200;

} // namespace plan

// Chains outside the outline of n points (n 1: a circle about point 1 of diameter x(2)) on the
// side of the picked point, along alpha (radians) and, unless mode is 1, along alpha + 90: every
// foot with an odd chain flag, the first and last with an even one. Fewer than two feet or more
// than 200 points draw nothing.
void DIMPOLYANDCOL(const float& px, const float& py, const int& n, const float* x, const float* y,
                   const float& alpha, const int& mode, const float& ext, const int& chain,
                   const float& factor);
// sign > 0: limit = max(limit, value); sign < 0: min; 0 nothing.
void FXLIMIT(const int& sign, const float& value, float& limit);
// Sorts the points along the direction (x0, y0) -> (x1, y1), keeping the order of equal ones;
// merge 1 removes a point within 0.1 mm of the next.
void SORT_BY_LINE(const float& x0, const float& y0, const float& x1, const float& y1, int& n,
                  float* x, float* y, const int& merge);
// Sorts the points into rows of rising y (within the tolerance one row) and rising x in a row.
void SORT_XY(const int& n, float* x, float* y, const float& tolerance);
// A leader from (x1, y1) to (x2, y2) (none with noLeader 1) and the text at its end.
void DRAW_ZQBZ(const float& x1, const float& y1, const float& x2, const float& y2, const char* text,
               int textLen, const float& h, const int& noLeader);
// n single dimensions between (x1(i), y1(i)) and (x2(i), y2(i)); flag 1 for all but the last.
void DIMN_NEF(const int& n, const float* x1, const float* y1, const float* x2, const float* y2,
              const float& ext, const float& gap, const float& spare, int& flag, const int& textpos,
              const float& scale);
