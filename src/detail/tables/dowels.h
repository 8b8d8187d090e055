// Column dowel statistics of the detail sheet: the bars standing in the foundation beams that
// continue into the columns, grouped by diameter, staggered and entered in the sheet's table.
#pragma once

#include <cstdint>

extern "C" {
// Largest column bar diameter of the model (side and corner bars), at least 14 mm.
extern std::int32_t MAXCOLDIA;
}

// Counts the dowels of the columns on nodes 1..nodeCount into the sheet's dowel table (NDOWEL,
// DOWELDIA ... DOWELWEIGHT, COLDOWEL), after setting MAXCOLDIA from the column bar formulas
// (their first side bars and their corners).
// The lap length is the seismic anchorage of the formulas' bars (the longest over the grades
// they use). A column or a table that runs out of room is reported; nothing is written past it.
void COLUMSTEEL(const int& nodeCount);
// The dowels of the column on node c: lap length L, stagger S (mm), splice method 0 single lap,
// 1 two laps, 2 flash butt welding, 3 lap welding (any other value: single lap).
void COLSTELSTAT(const int& c, const int& column, const int& L, const int& S, const int& method);
// Splits a and b bars into two staggered kinds, two bars at a time: p1, p2 of the first kind
// (from a and b), q1, q2 of the second. a and b are consumed; the results add to what they hold.
void LONGSHORT(int& a, int& b, int& p1, int& q1, int& p2, int& q2);

namespace detail {

// Why a column's dowels were not all entered.
enum class DowelOverflow { NONE, DIAMETERS, KINDS, ENTRIES };

// The diameter of the corner bars of column bar formula f (0 for none).
int CornerDiameter(int formula);
// The largest bar of the model's column bar formulas: side 1's first bars and the corners.
int LargestFormulaDiameter();

// COLSTELSTAT's work with its outcome instead of a message.
DowelOverflow ColumnDowels(int c, int column, int L, int S, int method);

} // namespace detail
