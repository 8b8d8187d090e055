// The geometry across a rebar table, in sheet millimetres at scale 1 from its left edge: its
// column lines, where each column's texts stand, and the room the sheet keeps for a table. The
// frame, the headings, the rows' cells and the sheet's layout all derive from this definition.
#pragma once

#include <array>
#include <cstddef>

namespace detail {

// The columns from left to right: mark, bar sketch, grade and diameter, length, count, weight.
enum class TableColumn : std::size_t { MARK, SKETCH, BAR, LENGTH, COUNT, WEIGHT };

struct RebarTableGeometry {
    std::array<float, 7> edges;     // the column lines, the first at 0, the last the width
    std::array<float, 6> cellShift; // a row's text from the middle of its column, rightwards
    float margin;                   // the sheet's room beside a table beyond its width

    static constexpr std::size_t Index(TableColumn c) { return static_cast<std::size_t>(c); }
    constexpr float Width() const { return edges.back(); }
    constexpr float Left(TableColumn c) const { return edges[Index(c)]; }
    constexpr float Middle(TableColumn c) const {
        return (edges[Index(c)] + edges[Index(c) + 1]) / 2.0F;
    }
    // Where a row's text of column c stands (the mark's circle, the digits centred there).
    constexpr float Cell(TableColumn c) const { return Middle(c) + cellShift[Index(c)]; }
    // The width the sheet keeps for a column of tables.
    constexpr float SheetRoom() const { return Width() + margin; }
};

inline constexpr RebarTableGeometry kRebarTable{
    {0.0F, 13.0F, 50.0F, 63.0F, 76.0F, 89.0F, 102.0F}, {0.2F, 0.0F, 0.0F, 0.5F, 1.0F, 1.5F}, 8.0F};

} // namespace detail
