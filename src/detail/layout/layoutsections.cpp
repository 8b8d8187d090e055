// The section figures of the detail sheet: the cell of the largest section, and the passes that
// pack the cells under the elevations, right of them and under the last right table column,
// drawing the sections smaller until they fit.
#include "detail/layout/layoutsteps.h"

#include "host/suitecalls.h"
#include "rt/numbers.h"
#include "settings/sheetscales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace detail {

namespace {

constexpr float kScaleStep = 5.0F;
// The smallest scale at which the figures stay readable. The sections are drawn no smaller than
// that, nor smaller than the scale asked for.
constexpr float kReadableScale = static_cast<float>(kReadableSectionScale);

struct Area {
    float x0 = 0.0F;
    float y0 = 0.0F;
    float w = 0.0F;
    float h = 0.0F;
};

// One pass over the figures with the cell at the scale 1:ss.
class Pass {
public:
    Pass(const SheetRoom& room, int ns, const SectionCell& cell, float ss, float (*figure)[2])
        : r_(room), ns_(ns), cell_(cell), ss_(ss), figure_(figure) {}

    // True when every figure found a place inside the sheet, clear of the title block, of the
    // taken boxes and of each other.
    bool Run();

private:
    void Put(float x, float y);
    bool CellsClear() const;
    int Left() const { return ns_ - placed_; }
    void BelowArea(float hb, float wr, Area& extra);
    void InArea(const Area& a);

    const SheetRoom& r_;
    int ns_;
    SectionCell cell_;
    float ss_;
    float (*figure_)[2];
    int placed_ = 0;
};

void Pass::Put(float x, float y) {
    if (placed_ >= ns_)
        return;
    figure_[placed_][0] = x;
    figure_[placed_][1] = y;
    ++placed_;
}

bool Pass::Run() {
    const float hb = r_.B - r_.Y; // the height under the elevations
    const float wr = std::max(0.0F, r_.xr - r_.XM);
    Area right{r_.XM, r_.B - r_.Y, wr, r_.Y};
    if (hb < cell_.CH) {
        right.y0 = 50.0F;
        right.h = r_.B - 50.0F;
    }
    // The free strip under the last right table column.
    Area extra;
    if (!r_.below && r_.tablesPlaced && r_.hf > 125.0F)
        extra = Area{r_.xre - 120.0F, 50.0F, 120.0F, r_.hf - 50.0F};
    if (hb >= cell_.CH)
        BelowArea(hb, wr, extra);
    if (placed_ == ns_)
        return true;
    if (extra.h > 100.0F && wr < cell_.CW) {
        // The extra area takes the place of too narrow a right area.
        if (extra.h >= 125.0F)
            InArea(extra);
    } else {
        InArea(right);
        if (extra.h > 100.0F && placed_ < ns_)
            InArea(extra);
    }
    return placed_ == ns_ && (!r_.measured || CellsClear());
}

bool Pass::CellsClear() const {
    const auto apart = [](const float* a, const float* b) {
        return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    };
    const float title[4] = {r_.L - kTitleBlockWidth, 0.0F, r_.L, kTitleBlockHeight};
    std::vector<std::array<float, 4>> cells;
    cells.reserve(static_cast<std::size_t>(placed_));
    for (int k = 0; k < placed_; ++k) {
        const float x1 = figure_[k][0] - cell_.XOFF;
        const float y1 = figure_[k][1] - cell_.YOFF;
        const std::array<float, 4> box{x1, y1, x1 + cell_.CW, y1 + cell_.CH};
        if (box[0] < 0.0F || box[1] < 0.0F || box[2] > r_.L || box[3] > r_.B ||
            !apart(box.data(), title))
            return false;
        for (const auto& t : r_.taken)
            if (!apart(box.data(), t.data()))
                return false;
        for (const auto& c : cells)
            if (!apart(box.data(), c.data()))
                return false;
        cells.push_back(box);
    }
    return true;
}

void Pass::BelowArea(float hb, float wr, Area& extra) {
    const float L = r_.L;
    float wb = r_.xr - r_.cl;
    if (r_.B - r_.Y <= r_.hf) {
        // The area reaches under the last table column; the extra area keeps what is above it.
        wb = r_.xre - r_.cl;
        if (extra.h > 0.0F) {
            extra.y0 = r_.B - r_.Y;
            extra.h = r_.hf - (r_.B - r_.Y);
        }
    }
    // An area narrower than one cell holds none.
    if (wb < cell_.CW)
        return;
    const int left = Left();
    std::int64_t rows = rt::Int(hb / cell_.CH);
    std::int64_t cols = rt::Int(wb / cell_.CW);
    std::int64_t cap = rows * cols;
    if (wr > cell_.CW) {
        // The figures shared between this area and the one right of the elevations by area.
        const float whole = wb * hb + wr * r_.Y;
        const float s = whole > 0.0F ? wb * hb / whole * static_cast<float>(left) + 2.5F : 0.0F;
        if (whole > 0.0F && static_cast<float>(cap) > s) {
            const std::int64_t c = rt::Int(s);
            if (cap - c >= cols)
                rows = std::max<std::int64_t>(1, rows - 1);
            cols = std::max<std::int64_t>(1, c / rows);
            cap = c;
        }
    }
    if (rows > 1 && rows * cols > left + 5) {
        cap = left + 5;
        cols = cap / rows;
    }
    float rh = 0.0F;
    float cwx = 0.0F;
    // More columns and fewer rows while the cells are much wider than high; rows falls to 1
    // at the latest when the columns pass the cells.
    for (int guard = 0;; ++guard) {
        rh = hb / static_cast<float>(rows);
        if (rows == 1 && r_.cl + wb > L - kTitleBlockWidth &&
            (rh - cell_.CH) / 2.0F < kTitleBlockHeight) {
            // Room for the title block: the row holds what fits beside it, so that the cells do
            // not close up onto each other.
            wb = L - kTitleBlockWidth - r_.cl;
            cols = std::min<std::int64_t>(cols, rt::Int(wb / cell_.CW));
        }
        // No column: a width per column that no test passes.
        cwx = cols > 0 ? wb / static_cast<float>(cols) : std::numeric_limits<float>::infinity();
        if (rows == 1 || 1.4F * rh >= cwx || guard > 10000)
            break;
        ++cols;
        const float perColumn = static_cast<float>(cap) / static_cast<float>(cols);
        rows = rt::Int(perColumn + 0.1F);
        if (perColumn > static_cast<float>(rows))
            ++rows;
        rows = std::max<std::int64_t>(rows, 1);
    }
    // Row by row from the top; the last row of a grid leaves room for the title block: a cell or
    // two fewer, and where its cells come down beside the block, none reaching over it: packed
    // closer (down to a cell's width), else one fewer. The first cell starts inside the area, also
    // where the section overhangs its web widely.
    const float first = r_.cl + std::max(780.0F / ss_, cell_.XOFF);
    const float blockLeft = L - kTitleBlockWidth;
    const bool lowRow = (rh - cell_.CH) / 2.0F < kTitleBlockHeight;
    const auto rowEnd = [&](std::int64_t cells, float pitch) {
        return first + static_cast<float>(cells - 1) * pitch - cell_.XOFF + cell_.CW;
    };
    for (std::int64_t row = 1; row <= rows && placed_ < ns_; ++row) {
        std::int64_t cells = cols;
        float pitch = cwx;
        if (row == rows && rows >= 2) {
            cells = wb < L - 90.0F ? cols - 1 : cols - 2;
            while (lowRow && cells > 0 && rowEnd(cells, pitch) > blockLeft) {
                const float closer =
                    cells > 1 ? (blockLeft - rowEnd(1, 0.0F)) / static_cast<float>(cells - 1)
                              : 0.0F;
                if (closer >= cell_.CW) {
                    pitch = closer;
                    break;
                }
                --cells;
            }
        }
        for (std::int64_t c = 1; c <= cells && placed_ < ns_; ++c)
            Put(first + static_cast<float>(c - 1) * pitch,
                hb - (static_cast<float>(row) - 0.5F) * rh - cell_.CH / 2.0F + cell_.YOFF);
    }
}

void Pass::InArea(const Area& a) {
    const std::int64_t left = Left();
    // An area narrower or lower than one cell holds none.
    if (left <= 0 || a.w < cell_.CW || a.h < cell_.CH)
        return;
    std::int64_t rows = std::clamp<std::int64_t>(rt::Int(a.h / cell_.CH), 1, left);
    std::int64_t cols = std::max<std::int64_t>(rt::Int(a.w / cell_.CW), 1);
    std::int64_t need = left / rows;
    if (static_cast<float>(left) / static_cast<float>(rows) - static_cast<float>(need) > 0.01F)
        ++need;
    cols = std::min(cols, need);
    float cwx = a.w / static_cast<float>(cols);
    float rh = a.h / static_cast<float>(rows);
    if (2.5F * rh < cwx && a.w / static_cast<float>(cols + 1) >= cell_.CW) {
        // Cells much wider than high: one column more, the rows it saves fewer; the columns
        // and rows then share the area anew, so that the last column stays inside it.
        const std::int64_t cap = cols * rows;
        ++cols;
        rows = cap / cols;
        if (static_cast<float>(cap) / static_cast<float>(cols) - static_cast<float>(rows) > 0.01F)
            ++rows;
        cwx = a.w / static_cast<float>(cols);
        rh = a.h / static_cast<float>(rows);
    }
    // Column by column from the left, each from the top; a cell in the middle of its column and
    // row, so that it stays inside the area (a cell whose right edge stood on the column's middle
    // would reach into the elevations or the table column left of the area).
    for (std::int64_t c = 1; c <= cols && placed_ < ns_; ++c)
        for (std::int64_t row = 1; row <= rows && placed_ < ns_; ++row)
            Put(a.x0 + (static_cast<float>(c) - 0.5F) * cwx - cell_.CW / 2.0F + cell_.XOFF,
                a.y0 + a.h - (static_cast<float>(row) - 0.5F) * rh + cell_.YOFF - cell_.CH / 2.0F);
}

} // namespace

SectionCell CellOf(const int* figureTypes, int ns, const SectionTypeTable& types, float ss,
                   int foundationKind) {
    float wMax = 0.0F;
    float hMax = 0.0F;
    float ovMax = 0.0F;
    for (int k = 1; k <= ns; ++k) {
        const int t = figureTypes[k - 1];
        const bool known = t >= 1 && t <= design::kMaxSections;
        const auto value = [&](int j) { return known ? types[j - 1][t - 1] * 1000.0F : 0.0F; };
        // Separate beams with their own bottom flanges are as wide as the flange, the other
        // kinds as the web with room for the slab on both sides.
        const float w = foundationKind > 0 ? value(1) + 20.0F * ss : value(3) + 2.0F * ss;
        const float h = value(2) + (value(4) + value(5)) / 2.0F;
        const float ov = (w - value(1)) / 2.0F;
        wMax = std::max(wMax, w);
        hMax = std::max(hMax, h);
        ovMax = std::max(ovMax, ov);
    }
    float e = 45.0F * ss;
    float xoff = (ovMax + 23.0F * ss) / ss;
    if (foundationKind == 0) {
        e = 30.0F * ss + (ovMax < 28.0F * ss ? 28.0F * ss - ovMax : 0.0F);
        xoff = (ovMax + 25.0F * ss) / ss;
    }
    return SectionCell{(wMax + e) / ss, (hMax + 76.0F * ss) / ss, xoff};
}

SectionsPlaced PlaceSections(const SheetRoom& room, int ns, const CellAtScale& cellAt,
                             SectionCell& cell, float& ss, float (*figure)[2]) {
    static constexpr std::string_view kQuestion = "剖面太多图纸放不下,是否缩小剖面比例?";
    if (Pass(room, ns, cell, ss, figure).Run())
        return SectionsPlaced::PLACED;
    // A smaller scale shrinks the figure, not the room of its marks, dimensions and title: where
    // the smallest figures of the passes would not fit either, there is nothing to ask.
    float scratch[kMaxSectionFigures][2];
    const int passes = static_cast<int>(std::floor((kReadableScale - ss) / kScaleStep + 1.0e-3F));
    const float smallest = ss + kScaleStep * static_cast<float>(passes);
    if (passes < 1 || ns > kMaxSectionFigures ||
        !Pass(room, ns, cellAt(smallest), smallest, scratch).Run())
        return SectionsPlaced::NO_ROOM;
    int answer = 0;
    YESNOMSGBOX(kQuestion.data(), static_cast<int>(kQuestion.size()), answer);
    if (answer != 1)
        return SectionsPlaced::DECLINED;
    for (int pass = 1; pass <= passes; ++pass) {
        ss += kScaleStep;
        cell = cellAt(ss);
        if (Pass(room, ns, cell, ss, figure).Run())
            return SectionsPlaced::PLACED;
    }
    return SectionsPlaced::NO_ROOM;
}

} // namespace detail
