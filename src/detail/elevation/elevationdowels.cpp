// The column of the beam elevation: its dowels with their lap or weld splices, the splice mark of
// welded dowels (BZHF) and the list of the column's bars.
#include "detail/elevation/elevation.h"
#include "detail/elevation/elevationdata.h"
#include "detail/elevation/elevationsupport.h"

#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/dowels.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/stores/colformula.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace detail::elev {

namespace {

constexpr int kKeepLayer = 1212;
constexpr Pen kWeldPen{4, 1, 180, 15, 1};
constexpr Pen kLapWeldPen{2, 1, 2, 12, 1};
constexpr int kFlashButt = 2, kLapWeld = 3;

// Count a, diameter a, count b, diameter b of side k of the node's bar formula.
struct FormulaSide {
    int countA = 0, diaA = 0, countB = 0, diaB = 0;
};

FormulaSide Side(int formula, int k) {
    int out[4] = {};
    GETCOLGJ(formula, k, out);
    return {out[0], out[1], out[2], out[3]};
}

// Where the bar list of the support drawn before ends on its line (with the circles following
// it), and that support's count of supports drawn (spans drawn as repeats draw none): a list left
// of the next column stays clear of it. shown: the node whose dowel circles stand last on that
// line, at that support or the one before it (0 for none).
struct ListEnd {
    int drawn = 0;
    float x = 0.0F;
    int shown = 0;
};
ListEnd g_listEnd;

// True when the column dowels of the two nodes are the same rows of the rebar table: their
// circles show the same marks.
bool SameDowelMarks(int a, int b) {
    if (a < 1 || b < 1 || a > kMaxDowelColumns || b > kMaxDowelColumns)
        return false;
    return std::equal(std::begin(CFBSHEET.COLDOWEL[a - 1]), std::end(CFBSHEET.COLDOWEL[a - 1]),
                      std::begin(CFBSHEET.COLDOWEL[b - 1]));
}

} // namespace

void ForgetColumnList() {
    g_listEnd = ListEnd{};
}

void DrawDowels(const Support& sp) {
    if (sp.icol == 0)
        return;
    const int formula = NodeFormula(sp.node);
    const bool turned = sp.halfc < 0;
    int m = 0;
    int d = 0;
    if (formula != 0) {
        const FormulaSide side = Side(formula, turned ? 2 : 1);
        m = side.countA + side.countB - 1;
        d = Side(formula, 1).diaA;
    } else {
        m = turned ? ColumnValue(sp.icol, 5) + 1
                   : ColumnValue(sp.icol, 1) + ColumnValue(sp.icol, 3) - 1;
        d = ColumnValue(sp.icol, 2);
    }
    // A column without bars still gets its two corner dowels rather than a division by zero.
    m = std::max(m, 1);
    const float c = static_cast<float>(sp.c), w = static_cast<float>(sp.w);
    const float pitch = 2.0F * (c - sp.P(1)) / static_cast<float>(m);
    const float top = static_cast<float>(sp.h) + sp.hstub;
    const float y1 = static_cast<float>(sp.hmax) + sp.hc;
    const float s = static_cast<float>(sp.s);
    const int method = CFBCTRL.LJFF_;
    static const char kMainBars[] = "基础主钢筋";
    for (int j = 0; j <= m; ++j) {
        SETLAYERBYNAME(kMainBars, static_cast<int>(sizeof kMainBars) - 1);
        const float xj = sp.x0 - c + sp.P(1) + static_cast<float>(j) * pitch;
        cfgDrawLine(xj, sp.P(4), xj, top);
        const int last = j == m ? 1 : 0;
        if (method == kFlashButt || method == kLapWeld) {
            BZHF(xj, y1, method, d, sp.n, last);
            BZHF(xj, y1 + static_cast<float>(sp.lweld), method, d, sp.n, last);
        } else if (method == 0 || method == 1) {
            const int k1 = last != 0 ? 4 : 3, k2 = last != 0 ? 2 : 1;
            GOU(xj, y1, k1, sp.n, kKeepLayer);
            GOU(xj, y1 + s, k2, sp.n, kKeepLayer);
            if (method == 1) {
                GOU(xj, y1 + s, k1, sp.n, kKeepLayer);
                GOU(xj, y1 + 2.0F * s, k2, sp.n, kKeepLayer);
            }
        }
    }
    // The weld marks change the pen: the feet go back on the bars' layer.
    SETLAYERBYNAME(kMainBars, static_cast<int>(sizeof kMainBars) - 1);
    const float xl = sp.x0 - w + sp.P(1), xr = sp.x0 + w - sp.P(1);
    const float xa = sp.ipos == sp.ifirst ? sp.x0 - w - 50.0F + sp.qStart : xl - 500.0F;
    const float xb = sp.ipos > sp.ilast ? sp.x0 + w + 50.0F - sp.qEnd : xr + 500.0F;
    cfgDrawLine(xl, sp.P(4), xa, sp.P(4));
    cfgDrawLine(xr, sp.P(4), xb, sp.P(4));
}

void DrawColumnBarList(const Support& sp) {
    if (sp.icol == 0)
        return;
    struct Entry {
        int dia, count;
    };
    std::vector<Entry> list;
    list.reserve(4);
    Entry groups[3];
    const int formula = NodeFormula(sp.node);
    if (formula == 0) {
        for (int g = 0; g < 3; ++g)
            groups[g] = {ColumnValue(sp.icol, 2 * g + 2), ColumnValue(sp.icol, 2 * g + 1)};
    } else {
        FormulaSide k1 = Side(formula, 1), k2 = Side(formula, 2);
        // Each side counts the two corner bars of its face: they are the column's four corners
        // once, of their own diameter.
        k2.countA = std::max(k2.countA - 2, 0);
        const int corner = CornerDiameter(formula);
        if (corner > 0 && corner != k1.diaA && k1.countA >= 2) {
            list.push_back({corner, 4});
            k1.countA -= 2;
        }
        groups[0] = {k1.diaA, k1.countA};
        if (k1.diaA == k2.diaA) {
            groups[0].count += k2.countA;
        } else {
            list.push_back({k1.diaA, 2 * k1.countA});
            groups[0] = {k2.diaA, k2.countA};
        }
        groups[1] = {k1.diaB, k1.countB};
        groups[2] = {k2.diaB, k2.countB};
    }
    for (const Entry& g : groups) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.dia == g.dia; });
        if (it != list.end())
            it->count += 2 * g.count;
        else
            list.push_back({g.dia, 2 * g.count});
    }
    // A group without bars (a formula side with one diameter) takes no place on the line.
    std::erase_if(list, [](const Entry& e) { return e.count == 0; });
    const float m = static_cast<float>(list.size());
    const float x = sp.x0 + static_cast<float>(sp.c) + 100.0F;
    const float y = static_cast<float>(sp.h) + sp.hstub - 100.0F;
    // The dowels' circles, 5 paper mm each, follow the callouts on the line. Where they would
    // reach the next support's column (a span shorter than the list), they stand on the line
    // extended left of the column instead, ending a paper millimetre before its face, unless the
    // list of the support before reaches there too (both spans short): then they are left out
    // where the support before shows the same marks, else the callouts close up to their own
    // widths where that leaves the circles room after them, and the circles follow the list.
    float circles = SheetHasBarTable() ? sp.P(5.0F * DowelMarkCount(sp.node)) : 0.0F;
    const float pitch = sp.P(13.0F);
    float end = x + pitch * m;
    const float face = sp.x0 - static_cast<float>(sp.c);
    const float left = face - sp.P(1) - circles;
    const bool before = sp.ndrawn > 1 && g_listEnd.drawn == sp.ndrawn - 1;
    const bool crowded = before && g_listEnd.x > left;
    const float limit = sp.x0 + static_cast<float>(sp.R - sp.cNext) - sp.P(1);
    bool room = sp.cNext == 0 || !sp.RightSpanDrawn() || end + circles <= limit;
    if (!room && crowded && circles > 0.0F && SameDowelMarks(g_listEnd.shown, sp.node))
        circles = 0.0F;
    // Where the callouts start, a pitch apart or closed up.
    std::vector<float> at(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        at[i] = x + pitch * static_cast<float>(i);
    if (!room && crowded && circles > 0.0F) {
        std::vector<float> tight(list.size());
        float next = x;
        for (std::size_t i = 0; i < list.size(); ++i) {
            tight[i] = next;
            next +=
                BarListCalloutWidth(list[i].count, list[i].dia, CFBCTRL.IG0_, sp.n) + sp.P(1.5F);
        }
        if (next + circles <= limit) {
            at = tight;
            end = next;
            room = true;
        }
    }
    const bool right = room || crowded;
    const float start = right ? end : left;
    const int shown = circles > 0.0F ? sp.node : before ? g_listEnd.shown : 0;
    g_listEnd = {sp.ndrawn, right ? end + circles : end, shown};
    UsePen(kLeaderPen);
    // Left of the column the line ends at the circles, as on the right it ends at the first.
    cfgDrawLine(right ? face + sp.P(1) : face - sp.P(1), y, end, y);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ZGSZJ1(list[i].count, list[i].dia, at[i], y + 10.0F, 3, 1, CFBCTRL.IG0_, 0.0F, sp.n);
    }
    if (circles > 0.0F)
        HZGJBH(sp.node, start, y, sp.n, CLPMSET.NRBTAB);
}

} // namespace detail::elev

void BZHF(const float& x, const float& y, const int& mode, const int& d, const float& n,
          const int& label) {
    using detail::UsePen;
    const float dd = static_cast<float>(d != 0 ? d : 16);
    if (mode == 2) {
        UsePen(detail::elev::kWeldPen);
        cfgDrawLine(x - 0.7F * n, y, x + 0.7F * n, y);
    } else if (mode == 3) {
        const float e = n / 7.0F, y1 = y + 10.0F * dd;
        const float xa = x - n / 2.0F, xb = x + n / 2.0F;
        UsePen(detail::elev::kLapWeldPen);
        cfgDrawLine(x, y1, xa, y);
        cfgDrawLine(xa, y, x, y - e);
        cfgDrawLine(x, y, xb, y1);
        cfgDrawLine(xb, y1, x, y1 + e);
    }
    if (label == 0)
        return;
    const float y2 = mode == 3 ? y + 5.0F * dd : y;
    const float a = 3.0F * n, xe = x + a, ye = y2 + a;
    UsePen(detail::elev::kWeldPen);
    cfgDrawLine(x, y2, xe, ye);
    cfgDrawLine(xe, ye, x + 2.0F * a, ye);
    if (mode == 2) {
        cfgDrawLine(xe + n, ye - n, xe + n, ye + n);
        cfgDrawLine(xe + 2.0F * n, ye - n, xe + 2.0F * n, ye + n);
    } else if (mode == 3) {
        cfgDrawLine(xe + n, ye, xe + n, ye + n);
        cfgDrawLine(xe + 1.7F * n, ye, xe + 2.5F * n, ye + n);
    }
}
