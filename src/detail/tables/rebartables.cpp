// The rebar tables of the detail sheet: the tables of the sheet's beams and of the column
// dowels, their frames, headings, titles and totals, and the unit weight of steel bars.
#include "detail/tables/rebartables.h"
#include "detail/tables/tablegeometry.h"

#include "annotation/plan/textutils.h"
#include "design/results/records.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

constexpr detail::Pen kFramePen{8, 1, 180, 15, 1};
constexpr float kTableWidth = detail::kRebarTable.Width();
constexpr float kHeaderHeight = 10.0F;
constexpr float kRowHeight = 7.0F;
constexpr float kHeadingHeight = 5.0F;
constexpr float kTotalTextHeight = 5.0F;
constexpr float kTitleGap = 2.0F; // between the table's top line and its title
constexpr float kTitleHeight = 5.0F;
constexpr const std::array<float, 7>& kColumnEdges = detail::kRebarTable.edges;

struct UnitWeight {
    int d;
    float kgPerMetre;
};
constexpr std::array<UnitWeight, 17> kUnitWeights{{{3, 0.055F},
                                                   {4, 0.099F},
                                                   {5, 0.154F},
                                                   {6, 0.222F},
                                                   {8, 0.395F},
                                                   {10, 0.617F},
                                                   {12, 0.888F},
                                                   {14, 1.21F},
                                                   {16, 1.58F},
                                                   {18, 2.00F},
                                                   {20, 2.47F},
                                                   {22, 2.98F},
                                                   {25, 3.85F},
                                                   {28, 4.83F},
                                                   {32, 6.31F},
                                                   {36, 7.99F},
                                                   {40, 9.87F}}};

void ChineseText(const char* text, float x, float y, float w, float h) {
    const int n = static_cast<int>(std::strlen(text));
    cfgDrawChineseText(n, text, n, x, y, w, h, 3, 1, 0.0F);
}

// Bottom line of the table's last row (the total row) below its top edge.
float BottomOf(int rows) {
    return -(kHeaderHeight + kRowHeight * static_cast<float>(rows + 1));
}

// Entry k (from 1) of the row lists, a zero row outside them.
struct RowEntry {
    int mark = 0, count = 0;
};
RowEntry Row(int k) {
    if (k < 1 || k > detail::kMaxTableRows)
        return {};
    return {CFBSHEET.RTABMARK[k - 1], CFBSHEET.RTABCOUNT[k - 1]};
}

int FirstRowOf(int t) {
    return t >= 1 && t <= detail::kMaxSheetBeams + 1 ? CFBSHEET.RTABSTART[t - 1] : 0;
}

// The values of one row as the table shows them: the bar of the mark with the table's grades.
using detail::BarListShape;
using detail::RowSketch;

struct RowBar {
    int d = 0, len1 = 0, len2 = 0, len3 = 0, len3Right = 0;
    RowSketch shape = RowSketch::STRAIGHT;
    int grade = 0;
};

RowBar PrepareRow(const std::int32_t* bar, int ig0, int ig2) {
    RowBar r;
    const auto kind = static_cast<BarListShape>(bar[1]);
    r.d = bar[0];
    r.len1 = bar[3];
    r.len2 = bar[4];
    r.len3 = bar[5];
    r.len3Right = bar[5];
    r.grade = ig0;
    switch (kind) {
    case BarListShape::STRAIGHT:
        // Only thin plain bars (below 12 mm) keep the sign that shows them as grade I.
        if (r.d <= -12)
            r.d = -r.d;
        break;
    case BarListShape::STIRRUP:
        r.shape = RowSketch::STIRRUP;
        r.grade = CFBCTRL.IG1_;
        r.len3Right = 0;
        break;
    case BarListShape::TIE:
        r.shape = RowSketch::HOOKED;
        r.grade = 1; // tie bars are plain bars, as the sections label them
        break;
    case BarListShape::FLANGE_ACROSS:
    case BarListShape::FLANGE_ALONG:
        // Flange bars; those along the span carry their spacing as length 2 and no legs.
        r.shape = ig2 <= 1 ? RowSketch::HOOKED : RowSketch::STRAIGHT;
        r.grade = ig2;
        r.len2 = 0;
        if (kind == BarListShape::FLANGE_ALONG) {
            r.len3 = 0;
            r.len3Right = 0;
        }
        break;
    default:
        r.shape = kind == BarListShape::BENT_UP ? RowSketch::BENT_UP : RowSketch::STRAIGHT;
        break;
    }
    return r;
}

} // namespace

namespace detail {

void DrawNumber(int value, float x, float y, float w, float h, int hAlign, float angle) {
    char digits[12];
    int n = 0;
    cfgFormatReal(value, digits, static_cast<int>(sizeof digits), n);
    if (n > 0)
        cfgDrawText(n, digits, n, x, y, w, h, hAlign, 1, angle);
}

} // namespace detail

float WEIGHT(const int& d) {
    for (const UnitWeight& u : kUnitWeights) {
        if (u.d == d)
            return u.kgPerMetre;
    }
    const float df = static_cast<float>(d);
    return df * df * host::kPiFourPlaces / 4.0F * 7.85F / 1000.0F;
}

void TA1(const float& x, const float& y, const int& rows, const int& mode, const char* name) {
    detail::UsePen(kFramePen);
    const float yB = BottomOf(rows);
    cfgDrawLine(x, y, x + kTableWidth, y);
    for (int i = 0; i <= rows + 1; ++i) {
        const float yi = y - (kHeaderHeight + kRowHeight * static_cast<float>(i));
        cfgDrawLine(x, yi, x + kTableWidth, yi);
    }
    for (const float edge : kColumnEdges)
        cfgDrawLine(x + edge, y, x + edge, y + yB);
    // Texts in the middle of their rows, clear of the lines; the title stands clear above the
    // table's top line.
    ChineseText("总重", x + 1.0F, y + yB + (kRowHeight - kTotalTextHeight) / 2.0F, 4.0F,
                kTotalTextHeight);
    if (mode == 1) {
        ChineseText("全部基础柱插筋表", x + 32.0F, y + kTitleGap, kTitleHeight, kTitleHeight);
    } else {
        // One text, the beam's name and "梁钢筋表", over the middle of the table, so that the
        // title can be found and edited as a whole.
        char title[detail::kSheetNameLength];
        std::memset(title, ' ', sizeof title);
        if (name != nullptr)
            std::memcpy(title, name, sizeof title);
        const int n =
            std::clamp(INDEX_ZF(detail::kSheetNameLength, title, detail::kSheetNameLength), 0,
                       detail::kSheetNameLength);
        std::string text(title, static_cast<std::size_t>(n));
        text += n > 0 ? " 梁钢筋表" : "梁钢筋表";
        const int len = static_cast<int>(text.size());
        cfgDrawChineseText(len, text.data(), len, x + kTableWidth / 2.0F, y + kTitleGap,
                           kTitleHeight, kTitleHeight, 2, 1, 0.0F);
    }
    // Each heading in the middle of its column.
    struct ColumnHeading {
        const char* text;
        float w;
    };
    const std::array<ColumnHeading, 6> headings{{{"编号", 4.5F},
                                                 {"钢筋简图", 4.6F},
                                                 {"规格", 4.5F},
                                                 {"长度", 4.5F},
                                                 {"根数", 4.5F},
                                                 {"重量", 4.5F}}};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const char* text = headings[c].text;
        const int n = static_cast<int>(std::strlen(text));
        cfgDrawChineseText(n, text, n, x + (kColumnEdges[c] + kColumnEdges[c + 1]) / 2.0F,
                           y - (kHeaderHeight + kHeadingHeight) / 2.0F, headings[c].w,
                           kHeadingHeight, 2, 1, 0.0F);
    }
}

void WRITETOTALWEI(const float& x, const float& y, const int& total) {
    detail::DrawNumber(total, x + detail::kRebarTable.Cell(detail::TableColumn::WEIGHT), y + 1.0F,
                       2.0F, 2.5F, 2, 0.0F);
}

void TACB(const int* rows, const int& nrtab, const float* xy, const std::int32_t (*sheetbar)[6],
          int& mode, const int& ig0, const int& ig2, const int& nrbtab) {
    const int tables = std::min(nrtab, detail::kMaxSheetBeams);
    for (int t = 1; t <= tables; ++t) {
        MYUSERCS(xy[2 * t - 2], xy[2 * t - 1], 1.0F);
        if (t > nrbtab)
            mode = 1;
        const int n = std::clamp(rows[t - 1], 0, detail::kMaxTableRows);
        TA1(0.0F, 0.0F, n, mode, CFBSHEET.RTABNAME[t - 1]);
        int total = 0;
        for (int r = 1; r <= n; ++r) {
            const RowEntry entry = Row(FirstRowOf(t) + r);
            const std::int32_t none[6] = {};
            const std::int32_t* bar = entry.mark >= 1 && entry.mark <= detail::kMaxSheetBars
                                          ? sheetbar[entry.mark - 1]
                                          : none;
            const int count = mode == 1 ? bar[2] : entry.count;
            const RowBar p = PrepareRow(bar, ig0, ig2);
            int weight = 0;
            TAA1(0.0F, -(kHeaderHeight + kRowHeight * static_cast<float>(r)), entry.mark, p.d,
                 p.len1, p.len2, p.len3, p.len3Right, static_cast<int>(p.shape), count, p.grade,
                 weight);
            total += weight;
        }
        WRITETOTALWEI(0.0F, BottomOf(n), total);
        cfgApplyUcs();
    }
}
