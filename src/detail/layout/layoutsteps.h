// The steps of the sheet layout after the elevations: the rebar tables in columns at the right or
// below the elevations, and the section figures packed into what is left.
#pragma once

#include "detail/layout/layout.h"
#include "detail/tables/tablegeometry.h"

#include <array>
#include <functional>
#include <vector>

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
    // Boxes the sections keep clear of: the elevations and the tables with their titles. Kept
    // to (with the sheet's edges and the title block) where the items were measured as drawn.
    std::vector<std::array<float, 4>> taken;
    bool measured = false;
};

// A rebar table's column: its width (the table's and its margin), the title's height above its
// reference point, and the depth of a table of the given rows below it.
inline constexpr float kTableColumnWidth = kRebarTable.SheetRoom();
inline constexpr float kTableTitleHeight = 18.0F;
inline float TableDepth(int rows) {
    return 7.0F * static_cast<float>(rows) + 18.0F;
}

// Whether the row offsets of tables 1..tables + 1 rise within the 600 rows.
bool TableRowsValid(const std::int32_t (&starts)[kMaxSheetBeams + 1], int tables);

// Places the tables 1..nt with the given row counts (at most kMaxSheetTables); the room starts
// with the elevations' Y and XM. Sets the tables' reference points.
void PlaceTables(SheetRoom& room, int nt, const std::int32_t* rowCounts,
                 float (&tablePositions)[kMaxSheetTables][2]);

// The cell of a section figure in paper mm: size, and the insertion point's offset from the
// cell's left and lower edge.
inline constexpr float kCellBase = 51.0F;
struct SectionCell {
    float CW = 0.0F;
    float CH = 0.0F;
    float XOFF = 0.0F;
    float YOFF = kCellBase;
};

// The cell of the largest of the figures' sections (types by figure) at the scale 1:ss.
SectionCell CellOf(const int* figureTypes, int ns, const SectionTypeTable& types, float ss,
                   int foundationKind);

// The cell of the sheet's figures at the scale 1:ss.
using CellAtScale = std::function<SectionCell(float ss)>;

// Places the figures 1..ns at figure[k - 1], every cell inside the sheet and clear of the title
// block, the taken boxes and each other. When they do not fit at the scale 1:ss the user is asked
// once whether to draw them smaller; on Yes the scale rises by 5 a pass until they fit, no further
// than 1:30, below which the figures are unreadable. Each pass takes the cell of its scale: the
// figure shrinks, the room for its marks, dimensions and title stays. Not asked when even the
// smallest readable scale would not hold them.
enum class SectionsPlaced { PLACED, DECLINED, NO_ROOM };
SectionsPlaced PlaceSections(const SheetRoom& room, int ns, const CellAtScale& cellAt,
                             SectionCell& cell, float& ss, float (*figure)[2]);

} // namespace detail
