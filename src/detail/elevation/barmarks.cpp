// Hooks, dimensions, bar-mark leaders and callouts of the beam elevation and the rebar tables.
#include "detail/elevation/barmarks.h"

#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/records.h"
#include "rt/strcat.h"
#include "settings/fcallc.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The diameter of bar mark m in the sheet bar list, signed as stored; 0 outside 1..150.
int Diameter(const std::int32_t (*dia)[6], int m) {
    return dia != nullptr && m >= 1 && m <= detail::kMaxSheetBars ? dia[m - 1][0] : 0;
}

// A bar-mark circle of radius r with the digits of m, drawn only when the host gives digits.
void MarkCircle(float xc, float yc, int m, float r) {
    float hn = 0.0F;
    int k = 0;
    char digits[3];
    cfgLabelPosition(m, r, hn, k, digits, 3);
    if (k <= 0)
        return;
    // The circles are 2.5 paper mm in radius: the scale is r / 2.5.
    hn = detail::StandardTextHeight(hn, r / 2.5F);
    cfgDrawCircle(xc, yc, r);
    detail::DrawPlainText(digits, k, xc, yc, 0.6F * hn, hn, 2, 2, 0.0F);
}

void Plus(float x, float y, float n) {
    detail::DrawPlainText("+", 1, x, y, 2.2F * n, 2.5F * n, 2, 1, 0.0F);
}

// A two-column integer: 0 to 99 as they are, anything wider as two asterisks.
std::string TwoColumns(int v) {
    return v >= 0 && v <= 99 ? rt::StrCat(v) : std::string("**");
}

} // namespace

void GOU(const float& x, const float& y, const int& type, const float& n, const int& layer) {
    if (layer < detail::kKeepLayer)
        cfgSetLayer(layer);
    // The factor is a 4-byte 0.9 (just under 0.9) and the product is truncated in double: 44 at
    // 1:50, where a float product would round up to 45.
    const float l = static_cast<float>(std::trunc(static_cast<double>(0.9F) * n));
    switch (type) {
    case 2:
        cfgDrawLine(x, y, x - l, y - l);
        break;
    case 3:
        cfgDrawLine(x, y, x + l, y + l);
        break;
    case 4:
        cfgDrawLine(x, y, x - l, y + l);
        break;
    default:
        cfgDrawLine(x, y, x + l, y - l);
        break;
    }
}

// The text positions of a dimension whose number goes outside its first (second) end when it is
// wider than the dimension.
constexpr int kOutsideEnd1 = -1;
constexpr int kOutsideEnd2 = -2;

void DIM8(const float& x1, const float& x2, const float& y1, const float& y2, const int& /*g*/,
          const int& /*f*/, const int& dir, const float& n) {
    const float spare = 0.0F;
    if (std::abs(dir) == 90) {
        if (std::fabs(y2 - y1) < 5.0F)
            return;
        const float distance = std::fabs(x2 - x1);
        const float yHigh = std::fmax(y1, y2), yLow = std::fmin(y1, y2);
        if (x2 >= x1)
            DIM_NEF(x1, y2, x1, y1, 0.0F, distance, spare, 0, 2, n);
        else
            DIM_NEF(x1, yHigh, x1, yLow, 0.0F, distance, spare, 0, 2, n);
        return;
    }
    if (std::fabs(x2 - x1) < 5.0F)
        return;
    const float distance = std::fabs(y2 - y1);
    if (y2 >= y1) {
        // A number wider than its dimension stands outside its first end, so that the numbers
        // of two short dimensions side by side (the support faces either side of an axis) do not
        // run together.
        DIM_NEF(x1, y1, x2, y1, x1 < x2 ? 1.0F : -1.0F, distance, spare, 0, kOutsideEnd1, n);
        return;
    }
    // Below its points as well, a number wider than its dimension stands outside the caller's first
    // point (the points run left to right here): centred, it would sit on both ticks, and lifted
    // one text height it reaches the ticks of a chain drawn above (the cushion's projections
    // under a section, beside the flange chain), at every scale that makes it wider.
    DIM_NEF(std::fmin(x1, x2), y1, std::fmax(x1, x2), y1, 0.0F, distance, spare, 0,
            x1 < x2 ? kOutsideEnd1 : kOutsideEnd2, n);
}

void ZGJBH(const float& x1, const float& y1, const float& x2, const float& y2, const int& c1,
           const int& c2, const int& c3, const int& m1, const int& m2, const int& m3,
           const float& ang, const int& cls, float& n, const std::int32_t (*dia)[6]) {
    const bool forceTwo = n < 0.0F;
    if (forceTwo)
        n = std::fabs(n);
    detail::UsePen(detail::kLeaderPen);
    if (c1 + c2 + c3 > 0)
        cfgDrawLine(x1, y1, x2, y2);
    const float r = 2.5F * n;
    const bool rising = y2 > y1;
    const float xc = x2;
    const float yc = rising ? y2 + r : y2 - r;
    const float t = rising ? 2.8F * n : n;
    // The grouped callouts are small enough to stand 9.6 paper mm apart with a "+" between.
    const float h = 2.5F * n, w = h * 2.0F / 3.0F;
    const float dx = 2.0F * r * std::cos(ang), dy = 2.0F * r * std::sin(ang);

    if (detail::SheetHasBarTable()) {
        MarkCircle(xc, yc, m1, r);
        int k2 = 1;
        if (m2 > 0 && m2 != m1) {
            MarkCircle(xc + dx, yc + dy, m2, r);
            k2 = 2;
        }
        if (m3 > 0 && m3 != m2 && m3 != m1)
            MarkCircle(xc + static_cast<float>(k2) * dx, yc + static_cast<float>(k2) * dy, m3, r);
        return;
    }

    // Without rebar tables: callouts, groups of equal diameter sharing one.
    int d1 = m1 >= 1 ? Diameter(dia, m1) : 0;
    int d2 = c2 >= 1 ? Diameter(dia, m2) : 0;
    int d3 = c3 >= 1 ? Diameter(dia, m3) : 0;
    int count = c1;
    if (d1 == d2 && d2 == d3) {
        count = c1 + c2 + c3;
        d2 = d3 = 0;
    } else if (d1 == d2) {
        count = c1 + c2;
        d2 = 0;
    } else if (d1 == d3) {
        count = c1 + c3;
        d3 = 0;
    }
    if (forceTwo)
        count = 2;
    // A first group without a bar mark has no diameter to write.
    if (count > 0 && m1 >= 1)
        BarCallout(count, d1, xc, yc - t, cls, 0.0F, w, h);
    float xr = xc;
    if (m2 > 0 && m2 != m1 && d2 > 0) {
        int second = c2;
        if (d2 == d3) {
            second = c2 + c3;
            d3 = 0;
        }
        xr = xc + 9.6F * n;
        if (second > 0) {
            Plus(xc + 4.8F * n, yc - t, n);
            BarCallout(second, d2, xr, yc - t, cls, 0.0F, w, h);
        }
    }
    if (m3 > 0 && m3 != m2 && m3 != m1 && d3 > 0 && c3 > 0) {
        Plus(xr + 4.8F * n, yc - t, n);
        BarCallout(c3, Diameter(dia, m3), xr + 9.6F * n, yc - t, cls, 0.0F, w, h);
    }
}

namespace {

std::string BarListCallout(int c, int d, int cls) {
    const char grade = d < 0 ? detail::GradeCharacter(1) : detail::GradeCharacter(cls);
    return rt::StrCat(TwoColumns(c), grade, TwoColumns(std::abs(d)));
}

} // namespace

float BarListCalloutWidth(int c, int d, int cls, float n) {
    return drawkit::TextExtent(BarListCallout(c, d, cls), detail::kCalloutWidth * n);
}

void ZGSZJ1(const int& c, const int& d, const float& x, const float& y, const int& h, const int& v,
            const int& cls, const float& a, const float& n) {
    detail::UsePen(detail::kLeaderPen);
    const std::string text = BarListCallout(c, d, cls);
    detail::DrawPlainText(text.data(), static_cast<int>(text.size()), x, y,
                          detail::kCalloutWidth * n, detail::kCalloutHeight * n, h, v, a);
}

void HZGJBH(const int& node, const float& x, const float& y, const float& n, const int& ne) {
    if (node < 1 || node > detail::kMaxDowelColumns || ne < 0 || ne >= detail::kMaxSheetBeams + 1)
        return;
    // Row k of the dowel table is entry first + k of the rebar-table rows, where first is the
    // table's first-row word; the circle shows the bar mark of that row, as the table does.
    const int first = CFBSHEET.RTABSTART[ne];
    float xc = x - 2.5F * n;
    for (int k = 0; k < 8; ++k) {
        const int entry = CFBSHEET.COLDOWEL[node - 1][k];
        if (entry == 0)
            break;
        xc += 5.0F * n;
        const int row = first + entry;
        const int mark = row >= 1 && row <= detail::kMaxTableRows ? CFBSHEET.RTABMARK[row - 1] : 0;
        LABEL3(xc, y, mark, 2.5F, n, 107);
    }
}

int DowelMarkCount(int node) {
    if (node < 1 || node > detail::kMaxDowelColumns)
        return 0;
    int k = 0;
    while (k < 8 && CFBSHEET.COLDOWEL[node - 1][k] != 0)
        ++k;
    return k;
}

void COMMOMDATA_PX1(float& v, const int& mode) {
    if (mode == 0)
        std::memcpy(&v, &CZQDAT.supportOffset, sizeof v);
    else if (mode == 1)
        std::memcpy(&CZQDAT.supportOffset, &v, sizeof v);
}

void JGOU(const float& x, const float& y, const int& type) {
    cfgSetLayer(212);
    constexpr float kLeg = 1.3F;
    const float yc = type == 2 || type == 4 ? y - kLeg : y + kLeg;
    const float xe = type == 3 || type == 4 ? x - kLeg : x + kLeg;
    cfgDrawLine(x, y, x, yc);
    cfgDrawLine(x, yc, xe, yc);
}

void CHARN(const char* text, int& k, float& f) {
    constexpr int kLength = 10;
    const void* blank = std::memchr(text, ' ', kLength);
    if (blank != nullptr)
        k = static_cast<int>(static_cast<const char*>(blank) - text);
    if (k == 1)
        f = 1.0F;
    else if (k == 2)
        f = 0.9F;
    else if (k == 3)
        f = 0.7F;
}

void ASKSTEELTABLE(int& a, int& kind, int& answer, const int& nrow, float& x, float& y, int& rows) {
    static const char kNoTable[] = "梁式基础没有钢筋表 \\";
    static const char kPlaceTable[] = "请指示筏板钢筋表在图面上的位置？ \\";
    static const char kSlabLayer[] = "基础板剖面";
    // A move of the cursor answers a status other than 0 and 1; 1 is Esc or Del.
    constexpr int kPlaced = 0, kGivenUp = 1;
    int extra = 0;
    int spare = 0;
    STEELTABLEPARA(a, kind, answer, extra, spare);
    if (kind == 0) {
        answer = 0;
        cfgShowPrompt(kNoTable, static_cast<int>(sizeof kNoTable) - 1);
        return;
    }
    answer = 1;
    rows = nrow + extra;
    cfgShowPrompt(kPlaceTable, static_cast<int>(sizeof kPlaceTable) - 1);
    cfgSetXorMode(1);
    SETLAYERBYNAME(kSlabLayer, static_cast<int>(sizeof kSlabLayer) - 1);
    x = 0.0F;
    y = 0.0F;
    const float height = 1.0F - 7.0F * static_cast<float>(rows);
    for (int move = 0; move < host::kMaxCursorReports; ++move) {
        cfgDrawRect(x, y, x + 100.0F, y + height, 2);
        float px = x, py = y;
        int status = kGivenUp;
        cfgGetPoint(0, 0.0F, 0.0F, px, py, status);
        cfgDrawRect(x, y, x + 100.0F, y + height, 2);
        x = px;
        y = py;
        if (status == kPlaced || status == kGivenUp)
            break;
    }
    cfgSetXorMode(0);
    cfgDrawRect(x, y, x + 100.0F, y + height, 2);
}
