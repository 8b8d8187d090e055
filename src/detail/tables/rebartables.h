// The rebar tables of the detail sheet: one table per sheet beam and one of all column dowels,
// a row per bar mark with its sketch, grade and diameter, length, count and weight.
#pragma once

#include <cstdint>

// Draws the nrtab tables: table t with its top-left corner at (xy[2t-2], xy[2t-1]) of the sheet
// and rows[t-1] bar rows (row r is entry RTABSTART(t) + r of the sheet's row lists). Tables
// 1..nrbtab are beam tables titled with the sheet's table names; later ones are the dowel table
// (mode becomes 1 there; it is 2 on entry), whose counts are those of the bar list. Longitudinal
// bars take grade ig0, stirrups the sheet's stirrup grade IG1_, ties grade I, flange bars ig2.
void TACB(const int* rows, const int& nrtab, const float* xy, const std::int32_t (*sheetbar)[6],
          int& mode, const int& ig0, const int& ig2, const int& nrbtab);
// Frame, headings and title of one table of the given rows with its top-left corner at (x, y);
// mode 1 the dowel table, else a beam table titled with name (40 bytes, blanks dropped).
void TA1(const float& x, const float& y, const int& rows, const int& mode, const char* name);
// One row whose bottom line is at y: mark, sketch of the shape (a detail::RowSketch code), grade
// symbol and diameter |d|, length of one bar, count and weight; weight is the row's weight in
// whole kilograms. Lengths are millimetres; a negative d or len1 marks grade I.
void TAA1(const float& x, const float& y, const int& mark, const int& d, const int& len1,
          const int& len2, const int& len3, const int& len3Right, const int& shape,
          const int& count, const int& grade, int& weight);
// The table's total weight in the total row whose bottom line is at y.
void WRITETOTALWEI(const float& x, const float& y, const int& total);
// Unit weight of a bar of diameter d (mm) in kg/m.
float WEIGHT(const int& d);

namespace detail {

// The shape code of a bar mark in the sheet's bar list (CFBSHEET.SHEETBAR, its second column).
enum class BarListShape : int {
    STRAIGHT = 1,
    BENT_UP = 2,
    STIRRUP = 3,
    TIE = 4,
    FLANGE_ACROSS = 5, // flange bars across the span
    FLANGE_ALONG = 6,  // flange bars along the span: length 2 holds their spacing
};
// The sketch a rebar-table row draws for its bar (the shape argument of TAA1 and BarLength).
enum class RowSketch : int {
    STRAIGHT = 1, // a straight bar, its legs drawn up, hooks on a plain bar without legs
    BENT_UP = 2,
    HOOKED = 3, // a straight bar with a hook at each end
    STIRRUP = 4,
};

// The length of one bar (mm) as its row shows it.
int BarLength(int shape, int d, int len1, int len2, int len3, int len3Right, int grade);
// The digits of value standing on y (vertical code 1) with the horizontal code hAlign.
void DrawNumber(int value, float x, float y, float w, float h, int hAlign, float angle);

} // namespace detail
