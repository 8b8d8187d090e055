// Rows of dimensions, chain dimensions drawn line by line, and one dimension over a row of
// lengths whose text groups equal lengths ("3x1500+2400").
#pragma once

#include <functional>

// Every argument by reference; arrays 1-based in meaning, passed as pointers to their first
// element; angles in radians.

// Most points a chain keeps.
inline constexpr int kMaxChainPoints = 1024;
// Most lengths a repeated dimension lists; more are shown as their total.
inline constexpr int kMaxRepeatLengths = 100;
// The field of a repeated dimension's text.
inline constexpr int kRepeatTextField = 200;

// n dimensions with DIM from (x1[i], y1[i]) to (x2[i], y2[i]); mode is written: 1 while more
// follow, 0 for the last (unchanged when n <= 0).
void DIMN(const int& n, const float* x1, const float* y1, const float* x2, const float* y2,
          const float& ext, const float& gap, const float& spare, int& mode, const int& textpos,
          const float& scale);

// One chain through the feet of n points on the line through (x0, y0) at angle a; extension
// lines start on its parallel through (xd, yd); ext is the run past the ends and the overshoot.
// style: |style| 1 ticks, 2 dots, other values no marks; negative writes no numbers.
void DIMMP(const int& n, const float* x, const float* y, const float& a, const float& x0,
           const float& y0, const float& xd, const float& yd, const float& ext, const int& style,
           const float& scale);

namespace drawkit {

// Whether a chain's number of the length and height may stand where DRAWZFBYLINE writes it over
// the segment (x1, y1)-(x2, y2).
using ChainNumberClear =
    std::function<bool(float x1, float y1, float x2, float y2, float length, float height)>;
// DIMMP, its first and last numbers placed where `clear` allows: one that `clear` finds struck
// where it stands goes as one too long for its segment does, the first before the chain's start
// and the last after its end (either, for a chain of one), when that place is clear.
void ChainDimension(int n, const float* x, const float* y, float a, float x0, float y0, float xd,
                    float yd, float ext, int style, float scale, const ChainNumberClear& clear);

} // namespace drawkit

// Merges a run of equal values into one entry with a count, and repeated pairs of values into
// one entry holding both; counts[i] and values[i][0..1] for i < n; n becomes the entries left.
void COMPRESSNUMBER(int& n, int* counts, int (*values)[2]);

// One dimension over the n lengths following each other from (x0, y0) in direction a, offset by
// off; its text lists the lengths rounded to 5, grouped. Writes back n (entries listed), off
// (-1) and dist (the distance from the dimensioned segment to the dimension line).
void DIMREPEAT(const float& x0, const float& y0, int& n, const float* lengths, const float& a,
               float& off, float& dist, const float& spare, const float& scale);
