// The rebar tables of the detail sheet: the column dowel table appended to the beams' tables, and
// the tables placed in columns at the right edge or below the elevations.
#include "detail/layout/layout.h"
#include "detail/layout/layoutsteps.h"

#include "host/prompt.h"

#include <algorithm>

namespace detail {

namespace {

constexpr float kTableWidth = kTableColumnWidth;
constexpr float kRowHeight = 7.0F;
constexpr float kTitleHeight = kTableTitleHeight;
// Room that stops the search for a column: every further table goes into the current one.
constexpr float kUnbounded = 10000.0F;
// Tables from which the columns below the elevations are not multiplied any more.
constexpr int kTablesForOneColumn = 6;

} // namespace

void PlaceTables(SheetRoom& r, int nt, const std::int32_t* rowCounts,
                 float (&tablePositions)[kMaxSheetTables][2]) {
    const float L = r.L;
    const float B = r.B;
    float tx = 0.0F;
    float ty = 0.0F;
    float room = 0.0F;
    const auto openBelow = [&] {
        tx = r.cl + 5.0F;
        ty = B - r.Y - kTitleHeight;
        r.yr = B - r.Y;
        room = B - r.Y;
    };
    const auto openRight = [&] {
        tx = r.xr;
        ty = B - kTitleHeight;
        r.yr = B;
        room = B - 50.0F;
    };
    r.xr = L;
    r.xre = L;
    r.cl = 0.0F;
    r.below = L - r.XM < 115.0F;
    if (r.below) {
        openBelow();
        if (B - r.Y < 40.0F)
            room = kUnbounded;
    } else {
        r.xr = L - kTableWidth;
        openRight();
    }
    nt = std::clamp(nt, 0, kMaxSheetTables);
    for (int t = 1; t <= nt; ++t) {
        // A table goes where the whole of it fits, title and total row included; where none
        // does, it runs below the sheet and the layout refuses the sheet. Each new column lies
        // further left or right, so the search ends; the bound only guards the arithmetic.
        const float height = kRowHeight * static_cast<float>(rowCounts[t - 1]) + kRowHeight + 28.0F;
        for (int guard = 0; room < height; ++guard) {
            if (guard > 1000) {
                room = kUnbounded;
            } else if (!r.below && r.xr - r.XM > 115.0F) {
                r.xre = r.xr;
                r.xr -= kTableWidth;
                openRight();
            } else if (!r.below) {
                r.below = true;
                openBelow();
                if (B - r.Y < 40.0F)
                    room = kUnbounded;
            } else {
                r.cl += kTableWidth;
                openBelow();
                // This sheet's own table count decides (not the count of the layout before).
                if (r.cl > L - 120.0F || nt >= kTablesForOneColumn)
                    room = kUnbounded;
            }
        }
        tablePositions[t - 1][0] = tx;
        tablePositions[t - 1][1] = ty;
        r.yr -= height;
        room -= height;
        ty = r.yr - kTitleHeight;
    }
    r.tablesPlaced = nt > 0;
}

bool TableRowsValid(const std::int32_t (&starts)[kMaxSheetBeams + 1], int tables) {
    if (tables < 0 || tables > kMaxSheetTables)
        return false;
    int previous = 0;
    for (int t = 1; t <= tables + 1; ++t) {
        const int start = starts[t - 1];
        if (start < previous || start > kMaxTableRows)
            return false;
        previous = start;
    }
    return true;
}

} // namespace detail

int ADDCOLGJB(const int& nb, std::int32_t (&sheetBars)[detail::kMaxSheetBars][6],
              std::int32_t (&marks)[detail::kMaxTableRows],
              std::int32_t (&counts)[detail::kMaxTableRows],
              std::int32_t (&starts)[detail::kMaxSheetBeams + 1], int& ncol) {
    ncol = 0;
    const int count = CFBSHEET.NDOWEL;
    if (count <= 0)
        return 0;
    const int t = nb + 1;
    if (nb < 0 || t > detail::kMaxSheetTables || count > detail::kMaxDowelTypes) {
        host::ShowMessage("钢筋表超过15个,不能布图");
        return 1;
    }
    if (!detail::TableRowsValid(starts, nb)) {
        host::ShowMessage("钢筋表的行数据有误,不能布图");
        return 1;
    }
    // The dowel rows follow r0, the last row of the last beam table.
    const int r0 = starts[t - 1];
    if (r0 + count > detail::kMaxTableRows) {
        host::ShowMessage("钢筋表的行数超过600,不能布图");
        return 1;
    }
    int largest = 0;
    for (int r = 1; r <= r0; ++r)
        largest = std::max(largest, marks[r - 1]);
    if (largest < 0 || largest > detail::kMaxSheetBars - count) {
        host::ShowMessage("钢筋编号超过150,不能布图");
        return 1;
    }
    ncol = 1;
    starts[t] = r0 + count;
    for (int c = 1; c <= count; ++c) {
        const auto& s = CFBSHEET;
        const int i = c - 1;
        const std::int32_t type[6] = {s.DOWELDIA[i], s.DOWELKIND[i], s.DOWELCOUNT[i],
                                      s.DOWELLEN[i], s.DOWELHOOK[i], s.DOWELSPARE[i]};
        const int mark = largest + c;
        marks[r0 + c - 1] = mark;
        counts[r0 + c - 1] = type[2];
        std::copy_n(type, 6, sheetBars[mark - 1]);
    }
    return 0;
}
