// The steps of the sheet layout after the elevations: the rebar tables in columns at the right or
// below the elevations, and the section figures packed into what is left.
#pragma once

#include "detail/layout/layout.h"

#include <functional>

namespace detail {

// What the steps hand on: the sheet, the room the elevations took and the table columns.
struct SheetRoom {
    float L = 0.0F; // usable length and height
    float B = 0.0F;
    float Y = 0.0F;  // height the elevations take from the top
    float XM = 0.0F; // length of the widest elevation band
    bool tablesPlaced = false;
    bool below = false; // the tables went below the elevations
    float xr = 0.0F;    // left edge of the leftmost table column at the right (L for none)
    float xre = 0.0F;   // right edge of that column
    float cl = 0.0F;    // left edge of the current table column below the elevations
    float yr = 0.0F;    // lower end of the current table column
    float hf = 0.0F;    // free height under the last right table column
};

// Whether the row offsets of tables 1..tables + 1 rise within the 600 rows.
bool TableRowsValid(const std::int32_t (&starts)[kMaxSheetBeams + 1], int tables);

// Places the tables 1..nt with the given row counts (at most kMaxSheetTables); the room starts
// with the elevations' Y and XM. Sets the tables' reference points.
void PlaceTables(SheetRoom& room, int nt, const std::int32_t* rowCounts,
                 float (&tablePositions)[kMaxSheetTables][2]);

// The cell of a section figure in paper mm: size, and the insertion point's offset from the
// cell's left edge (it stands kCellBase above the lower edge).
struct SectionCell {
    float CW = 0.0F;
    float CH = 0.0F;
    float XOFF = 0.0F;
};
inline constexpr float kCellBase = 51.0F;

// The cell of the largest of the figures' sections (types by figure) at the scale 1:ss.
SectionCell CellOf(const int* figureTypes, int ns, const SectionTypeTable& types, float ss,
                   int foundationKind);

// The cell of the sheet's figures at the scale 1:ss.
using CellAtScale = std::function<SectionCell(float ss)>;

// Places the figures 1..ns at figure[k - 1], pass by pass, raising the scale ss by 5 a pass while
// they do not fit (asking whether to while sectionScale is positive; a No makes it -ss). Each
// pass takes the cell of its scale: the figure shrinks, the room for its marks, dimensions and
// title stays. False when no pass of a bounded number places them all.
bool PlaceSections(const SheetRoom& room, int ns, const CellAtScale& cellAt, SectionCell& cell,
                   float& ss, float& sectionScale, float (*figure)[2]);

} // namespace detail
