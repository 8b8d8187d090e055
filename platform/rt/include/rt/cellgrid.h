// Things of the plane (text boxes, pieces of lines) filed by the cells of a square grid they
// touch, so that a search for what lies near a place reads only the things filed round it rather
// than every thing of the drawing. A thing is known by its number, given in the order the things
// were added; a search hands back the numbers near the place in that order, each once, so that a
// search stopping at the first thing that clashes stops where a walk over all of them would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class CellGrid {
public:
    // `cell` is the side of a cell, in the drawing's units.
    explicit CellGrid(double cell);

    // Files the next thing (its number is Size() before the call) under the cells its rectangle
    // touches, from (x0, y0) to (x1, y1).
    void AddRect(double x0, double y0, double x1, double y1);
    // Files the next thing under the cells the straight piece from (x1, y1) to (x2, y2) passes
    // through, or passes within `reach` of.
    void AddSegment(double x1, double y1, double x2, double y2, double reach);
    std::size_t Size() const { return count_; }

    // The numbers of the things filed under the cells the rectangle touches (a little more than
    // the rectangle, so that rounding does not lose a thing on its edge), in increasing order,
    // each once; every number when the rectangle is not a finite place. Things reaching over more
    // cells than a search would read, or lying at no finite place, come with every search. The
    // list holds until the next search.
    const std::vector<std::uint32_t>& Near(double x0, double y0, double x1, double y1) const;

    // The count of things handed back by every search so far: what a search examines.
    std::size_t Handed() const { return handed_; }

private:
    struct Range {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    Range Cells(double x0, double y0, double x1, double y1) const;
    void File(std::int64_t cx, std::int64_t cy, std::uint32_t id);
    void FileWide(std::uint32_t id);

    double cell_;
    double pad_;
    std::size_t count_ = 0;
    std::vector<std::uint32_t> wide_; // filed with every search
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    mutable std::vector<std::uint32_t> found_;
    mutable std::size_t handed_ = 0;
};

} // namespace rt
