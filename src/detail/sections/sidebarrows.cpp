// The stirrup outline, the rows of side bars with their tie bars, and the elevation marks of the
// detail drawings.
#include "detail/sections/sidebarrows.h"

#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void DrawStirrup(float x1, float y1, float x2, float y2) {
    const float c = 1.2F * detail::SectionScale();
    detail::DrawStirrupAt(x1 + c, y1 + c, x2 - c, y2 - c);
}

// On the tie row, the tie bars' leader from the tie bar obliquely to the height yl and out to
// the right of the section, clear of the side bars' leaders and marks on the left, with the
// callout of the tie bars on it and, with a rebar table, the tie-bar circle nTie at its end.
void DrawTieMark(float xl, float xr, float y, float yl, int nTie, bool tieRow, int dTie, float s) {
    const float xm = xl + std::fabs(xr - xl) / 2;
    if (nTie != 0 && detail::SheetHasBarTable())
        LABEL3(xr + 25.0F * s, yl, nTie, 3.0F, s, 1107);
    if (!tieRow)
        return;
    // From the tie bar's right part obliquely up to its level past the web face: clear of the
    // row above, whose side-bar leaders turn left 3.5 paper mm under that row.
    detail::UsePen(detail::kLeaderPen);
    const float xs = std::max(xm, xr - 6.0F * s);
    cfgDrawLine(xs, y + s, xr + 2.0F * s, yl);
    cfgDrawLine(xr + 2.0F * s, yl, xr + 22.0F * s, yl);
    ZZJJJ_KUB(dTie, 400, xr + 12.0F * s, yl + 0.5F * s, 0.0F, 1, s);
}

// The tie bar with its returns and the two side bars.
void DrawTieBar(float xl, float xr, float y, float s) {
    detail::UsePen(detail::kBarPen);
    cfgDrawLine(xl + s, y + s, xr - s, y + s);
    cfgDrawLine(xl + s, y - s, xl + 3.5F * s, y - s);
    cfgDrawLine(xr - 3.5F * s, y - s, xr - s, y - s);
    detail::DrawBarDot(xl + 2.0F * s, y, s);
    detail::DrawBarDot(xr - 2.0F * s, y, s);
}

// The leaders from both side bars down to the horizontal leader left of the web.
void DrawSideLeader(float xl, float xr, float y, float s) {
    detail::UsePen(detail::kLeaderPen);
    cfgDrawLine(xl + 2.0F * s, y, xl + 3.5F * s, y - 3.5F * s);
    cfgDrawLine(xr - 2.0F * s, y, xr - 3.5F * s, y - 3.5F * s);
    cfgDrawLine(xr - 3.5F * s, y - 3.5F * s, xl - 15.0F * s, y - 3.5F * s);
}

// v / 1000 with three decimals, a minus sign below zero, "±" on zero and a zero before the
// point, in a field of 15 characters (asterisks when it does not fit).
std::string Metres(float v) {
    constexpr std::size_t kWidth = 15;
    const double thousandths = std::round(std::fabs(static_cast<double>(v)));
    if (!std::isfinite(thousandths) || thousandths >= 1.0e17)
        return std::string(kWidth, '*');
    const auto t = static_cast<long long>(thousandths);
    if (t == 0)
        return "±0.000";
    const long long frac = t % 1000;
    std::string text =
        rt::StrCat(v < 0.0F && t > 0 ? "-" : "", t / 1000, '.', static_cast<char>('0' + frac / 100),
                   static_cast<char>('0' + frac / 10 % 10), static_cast<char>('0' + frac % 10));
    return text.size() > kWidth ? std::string(kWidth, '*') : text;
}

} // namespace

namespace detail {

void DrawStirrupAt(float x1, float y1, float x2, float y2) {
    const float s = SectionScale();
    UsePen(kBarPen);
    const float xs[5] = {x1, x1, x2, x2, x1};
    const float ys[5] = {y2, y1, y1, y2, y2};
    cfgDrawPolyline(5, xs, ys);
    cfgDrawLine(x2 - s, y2, x2 - 2.5F * s, y2 - 1.5F * s);
    cfgDrawLine(x2, y2 - s, x2 - 1.5F * s, y2 - 2.5F * s);
}

} // namespace detail

void HOOP(const float& xl, const float& yb, const float& xr, const float& yt) {
    DrawStirrup(xl, yb, xr, yt);
}

void HOOPKUB(const float& x1, const float& y1, const float& x2, const float& y2) {
    DrawStirrup(x1, y1, x2, y2);
}

void YAOJIN(const float& xl, const float& xr, const float& y, const int& nSide, const int& nPartner,
            const int& nTie, const int& dSide, const int& tieRow, const int& dTie, const int& cls) {
    const float s = detail::SectionScale();
    detail::SideBarRow({xl, xr, y, y + detail::kTieLeaderRise * s}, nSide, nPartner, nTie, dSide,
                       tieRow == 1, dTie, cls);
}

void detail::SideBarRow(const SideRowAt& at, int nSide, int nPartner, int nTie, int dSide,
                        bool tieRow, int dTie, int cls) {
    const float s = detail::SectionScale();
    const float xl = at.xl, xr = at.xr, y = at.y;
    DrawTieMark(xl, xr, y, at.tieLeader, nTie, tieRow, dTie, s);
    DrawTieBar(xl, xr, y, s);
    if (nSide == 0)
        return;
    DrawSideLeader(xl, xr, y, s);
    const bool table = detail::SheetHasBarTable();
    if (table && nSide > 0) {
        LABEL3(xl - 18.0F * s, y - 3.5F * s, nSide, 3.0F, s, 1107);
        if (nPartner > 0 && nPartner != nSide)
            ADD_LABEL(xl - 26.0F * s, y - 3.5F * s, nPartner, s, 0.0F);
    }
    if (!table || tieRow)
        BarCallout(2, dSide, xl - 7.0F * s, y - 3.5F * s, cls, 0.0F, detail::kCalloutWidth * s,
                   detail::kCalloutHeight * s);
}

void YAOJINKUB(const float& xl, const float& xr, const float& y, const int& lead,
               const int& /*spare5*/, const int& mk, const int& /*spare7*/, const int& tie,
               const int& dtie, const int& /*spare10*/) {
    const float s = detail::SectionScale();
    DrawTieMark(xl, xr, y, y + detail::kTieLeaderRise * s, mk, tie == 1, dtie, s);
    DrawTieBar(xl, xr, y, s);
    if (lead != 0)
        DrawSideLeader(xl, xr, y, s);
}

void HEIGHT_KUB(const float& x, const float& y, const float& v, const int& k, const float& s) {
    detail::UsePen(detail::kLevelMarkPen);
    const float d = s < 0.0F ? -1.0F : 1.0F;
    const float n = std::fabs(s);
    const float fk = static_cast<float>(k);
    const float top = y + 2.5F * d * n;
    const float xs[4] = {x + 2.5F * fk * n, x, x - 2.5F * fk * n, x + 16.0F * fk * n};
    const float ys[4] = {top, y, top, top};
    cfgDrawPolyline(4, xs, ys);
    const std::string text = Metres(v);
    detail::DrawPlainText(text.data(), static_cast<int>(text.size()), x + 8.0F * fk * n, top,
                          2.5F * n, 3.5F * n, 2, d > 0.0F ? 1 : 3, 0.0F);
}
