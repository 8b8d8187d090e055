// The steel table of the foundation slab: frame, title and headings, and one row per bar row of
// the slab-bar table with its sketch, grade and diameter, length, count and weight.
#pragma once

// The frame for nrows bar rows and one empty row under them, the title "底板钢筋表" above its
// top-left corner (x, y) and, for kind below 3, the column headings; row lines step 7 s.
void TA(const float& x, const float& y, const int& nrows, const float& s, const int& kind);
// Row i standing on yrow: its mark, the grade and diameter, the sketch by grade (grade 1 hooks,
// 2 and 3 legs legA and legB), the length (with L2 before it when not 0), the count and the
// weight as given. A negative d or L shows the grade-1 symbol.
void TAA(const float& x, const float& yrow, const int& i, const int& d, const int& L,
         const int& legA, const int& legB, const int& n, const int& grade, const float& s,
         const int& L2, const int& weight);

namespace plan::slab {

// The length of one bar of a slab table row: L with two hooks of 6.25 d for grade 1, with its
// legs for grades 2 and 3, else L alone.
int SlabBarLength(int d, int L, int legA, int legB, int grade);

} // namespace plan::slab
