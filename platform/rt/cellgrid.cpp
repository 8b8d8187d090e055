/*
 * Numbers rectangles and line pieces in the order they are added and files each number under the
 * grid cells it touches, or in one wide list when it has no finite place or covers too many cells.
 * Adding and searching turn coordinates into cells through the same padded conversion, so they
 * agree on edges. A search merges the wide list with the lists of its cells. It is const but
 * rewrites a shared result list and a counter, so simultaneous searches of one grid need outside
 * locking.
 */
#include "rt/cellgrid.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// A thing over more cells than this is handed with every search rather than filed in each.
constexpr std::int64_t kMaxCells = 4096;
// Far beyond any drawing; keeps the cell numbers in range.
constexpr double kLimit = 1e12;

// Packs cx into the upper and cy into the lower 32 bits. The mask stops a negative cy from
// spilling its sign into the cx half: (1, -1) gives 0x1FFFFFFFF.
std::int64_t Key(std::int64_t cx, std::int64_t cy) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(cx) << 32) ^ (cy & 0xFFFFFFFF);
}

std::int64_t CellCount(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}

} // namespace

// A zero, negative or NaN side becomes 1, since Cells divides by it.
CellGrid::CellGrid(double cell) : cell_(cell > 0.0 ? cell : 1.0), pad_(1e-3 * cell_) {}

// Answers the default Range, whose x1 is below x0, when there is no usable place; callers test for
// that. With cells of 10, x from 0 to 10 is padded to -0.01 and 10.01 and gives cells -1 to 1.
CellGrid::Range CellGrid::Cells(double x0, double y0, double x1, double y1) const {
    for (const double v : {x0, y0, x1, y1})
        if (!std::isfinite(v))
            return {};
    const double lx = std::min(x0, x1) - pad_, hx = std::max(x0, x1) + pad_;
    const double ly = std::min(y0, y1) - pad_, hy = std::max(y0, y1) + pad_;
    for (const double v : {lx, hx, ly, hy})
        if (std::fabs(v) > kLimit)
            return {};
    return {static_cast<std::int64_t>(std::floor(lx / cell_)),
            static_cast<std::int64_t>(std::floor(ly / cell_)),
            static_cast<std::int64_t>(std::floor(hx / cell_)),
            static_cast<std::int64_t>(std::floor(hy / cell_))};
}

void CellGrid::File(std::int64_t cx, std::int64_t cy, std::uint32_t id) {
    cells_[Key(cx, cy)].push_back(id);
}

void CellGrid::FileWide(std::uint32_t id) {
    wide_.push_back(id);
}

void CellGrid::AddRect(double x0, double y0, double x1, double y1) {
    const auto id = static_cast<std::uint32_t>(count_++);
    const Range r = Cells(x0, y0, x1, y1);
    if (r.x1 < r.x0 || CellCount(r.x0, r.y0, r.x1, r.y1) > kMaxCells) {
        FileWide(id);
        return;
    }
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx)
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
            File(cx, cy, id);
}

void CellGrid::AddSegment(double x1, double y1, double x2, double y2, double reach) {
    const auto id = static_cast<std::uint32_t>(count_++);
    reach = std::isfinite(reach) ? std::fabs(reach) : 0.0;
    const bool finite =
        std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    const Range r = finite ? Cells(std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                                   std::max(x1, x2) + reach, std::max(y1, y2) + reach)
                           : Range{};
    // The size of the box is not tested here: a diagonal across 100 by 100 cells has a box of
    // 10000 but touches only a few in each row.
    if (r.x1 < r.x0) {
        FileWide(id);
        return;
    }
    // Row by row of cells: the part of the piece within the row's band (widened by the reach),
    // and the cells of the row it spans.
    const double dx = x2 - x1, dy = y2 - y1, grow = reach + pad_;
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    for (std::int64_t cy = r.y0; cy <= r.y1; ++cy) {
        double lo = 0.0, hi = 1.0;
        // A level piece keeps its whole length in each row, which also avoids dividing by zero.
        // With cells of 10 and no reach, (0, 0) to (30, 20) in row 1 runs from about t = 0.4995 to
        // 1, so x from 14.985 to 30, cells 1 to 3.
        if (dy != 0.0) {
            const double b0 = static_cast<double>(cy) * cell_ - grow;
            const double b1 = static_cast<double>(cy + 1) * cell_ + grow;
            const double ta = (b0 - y1) / dy, tb = (b1 - y1) / dy;
            lo = std::max(0.0, std::min(ta, tb));
            hi = std::min(1.0, std::max(ta, tb));
            if (lo > hi)
                continue;
        }
        const double xa = x1 + lo * dx, xb = x1 + hi * dx;
        const auto c0 = static_cast<std::int64_t>(std::floor((std::min(xa, xb) - grow) / cell_));
        const auto c1 = static_cast<std::int64_t>(std::floor((std::max(xa, xb) + grow) / cell_));
        for (std::int64_t cx = std::max(c0, r.x0); cx <= std::min(c1, r.x1); ++cx) {
            cells.emplace_back(cx, cy);
            if (static_cast<std::int64_t>(cells.size()) > kMaxCells) {
                FileWide(id);
                return;
            }
        }
    }
    // Filed only once the count is known to fit, so a wide piece leaves no entries in cells.
    for (const auto& [cx, cy] : cells)
        File(cx, cy, id);
}

const std::vector<std::uint32_t>& CellGrid::Near(double x0, double y0, double x1, double y1) const {
    found_.clear();
    const Range r = Cells(x0, y0, x1, y1);
    if (r.x1 < r.x0 || CellCount(r.x0, r.y0, r.x1, r.y1) > kMaxCells) {
        for (std::size_t i = 0; i < count_; ++i)
            found_.push_back(static_cast<std::uint32_t>(i));
    } else {
        found_ = wide_;
        for (std::int64_t cx = r.x0; cx <= r.x1; ++cx) {
            for (std::int64_t cy = r.y0; cy <= r.y1; ++cy) {
                const auto it = cells_.find(Key(cx, cy));
                if (it != cells_.end())
                    found_.insert(found_.end(), it->second.begin(), it->second.end());
            }
        }
        // A thing filed in several cells is met several times: wide 5 with cells {2, 7} and {2}
        // becomes 2, 5, 7.
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }
    handed_ += found_.size();
    return found_;
}

} // namespace rt
