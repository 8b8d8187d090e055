// Columns in the section of an isolated footing: the footing top between them, their stubs or
// sockets, and the dowels with their bends, ties, bend texts and dowel-top chain; the dowel
// positions and lengths of round and rectangular columns.
#include "host/constants.h"
#include "plan/isolatedfootings/footingparts.h"

#include "drawkit/dimensions.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"
#include "plan/dims/memberdims.h"
#include "plan/isolatedfootings/footingdowels.h"
#include "plan/stripdetail/stripdetail.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace plan::footing {

namespace {

// Characters from..to (1-based) of a formula without its trailing blanks.
std::string Field(const char* formula, int from, int to) {
    // Takes the characters by position without looking for a terminator, so the formula buffer
    // must hold at least `to` characters. Field(formula, 5, 16) copies the 12 at indices 4 to 15.
    std::string f(formula + from - 1, static_cast<std::size_t>(to - from + 1));
    // Blanks inside the field stay; a field of blanks or zero bytes only comes out empty, which
    // the callers take as not given.
    while (!f.empty() && (f.back() == ' ' || f.back() == '\0'))
        f.pop_back();
    return f;
}

// Dowel heights of a column in the section: bottom height and top, with the stub cut out.
struct Cut {
    float length = 0.0F; // column length left out, 0 for none
    float mid = 0.0F;    // the break lies between mid and mid + s
    float top = 0.0F;    // the stub's top before the length is left out
};

// Heights count from the footing bottom, so level -150 lies at -150 - bottomElevation, but never
// below the footing top. With bottomElevation -2000, hn 600 and a cut of 500, the stub top is
// 1850, the shortened stub runs from 600 to 1350, and mid is its middle, 975.
Cut StubCut() {
    const auto& d = CDRAWSIZE;
    const float hn = d.stepTop[d.stepCount];
    const int flag = BaseFlag();
    const float t = std::max(-150.0F - d.bottomElevation, hn);
    const float cut = COLCUTLENGTH(flag, d.bottomElevation, hn);
    return {cut, (t - cut + hn) / 2.0F, t};
}

// Leaves the break-line layer current, so a caller that goes on drawing must choose its own layer
// again.
void BreakLines(float xl, float xr, const Cut& cut, float s) {
    UseLayer("基础剖断线");
    PDXIAN(xl, xr, cut.mid, s);
    PDXIAN(xl, xr, cut.mid + s, s);
}

// A vertical line from y1 to y2, left open between the break lines of a cut stub.
void CutLine(float x, float y1, float y2, const Cut& cut, float s) {
    // Only a line that spans the whole gap is opened; one that starts or ends inside it or misses
    // it is drawn in one piece.
    if (cut.length != 0.0F && y1 < cut.mid && y2 > cut.mid + s) {
        cfgDrawLine(x, y1, x, cut.mid);
        cfgDrawLine(x, cut.mid + s, x, y2);
        return;
    }
    cfgDrawLine(x, y1, x, y2);
}

// The stub of column pair k (extents xl, xr) above the footing top hn.
void DrawStub(float xl, float xr, float hn, const Cut& cut, float s) {
    const int flag = BaseFlag();
    // A cut of 1 mm or less counts as none: the sides then get an empty Cut and run unbroken up to
    // the full top.
    const float top = cut.length > 1.0F ? cut.top - cut.length : cut.top;
    for (const float x : {xl, xr})
        CutLine(x, hn, top, cut.length > 1.0F ? cut : Cut{}, s);
    // With base flag 2 the extents hold 50 of margin: the sides step in to the column at the top.
    const float ledge = flag == 2 ? 50.0F : 0.0F;
    if (ledge > 0.0F) {
        cfgDrawLine(xl, top, xl + ledge, top);
        cfgDrawLine(xr, top, xr - ledge, top);
    }
    cfgDrawLine(xl + ledge, top, xr - ledge, top);
    if (cut.length > 1.0F) {
        BreakLines(xl, xr, cut, s);
        // DRAWCOLUMPAOM chooses the column layer once, before its loop over the columns, so it has
        // to be current again for the next stub.
        UseLayer("柱");
    }
}

// The socket narrows by 25 on each side towards its bottom; the polyline stays open along the
// footing top.
void DrawSocket(float xl, float xr, float hn, float depth) {
    const float x[4] = {xl, xl + 25.0F, xr - 25.0F, xr};
    const float y[4] = {hn, hn - depth, hn - depth, hn};
    cfgDrawPolyline(4, x, y);
}

// The dowels of one column centred at xc, with bends, ties, bend texts and the top chain.
void DrawDowels(const Dowels& dw, float xc, float xl, float xr, const Cut& cut, float s) {
    const float hn = CDRAWSIZE.stepTop[CDRAWSIZE.stepCount];
    UseLayer("基础钢筋线");
    std::vector<float> xs;
    for (int i = 0; i < dw.n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const float x = xc + dw.px[u];
        // A bar behind another one in the section is drawn once.
        const bool hidden = i >= 2 && std::any_of(xs.begin(), xs.end(), [x](float e) {
                                // Bars closer than 10 mm in x count as one, and the earlier in the
                                // list is the one drawn, whatever the lengths. The first two bars
                                // are drawn in any case.
                                return std::fabs(e - x) < 10.0F;
                            });
        xs.push_back(x);
        if (hidden)
            continue;
        // Everything above the break moves down by the cut, as the stub top does.
        const float top = dw.len[u] - cut.length;
        CutLine(x, dw.bot[2 * u], top, cut, s);
        // The short 45-degree hook at the top points towards the column centre; a bar with a
        // negative top height gets none.
        if (dw.len[u] >= 0.0F) {
            const float toward = x < xc ? 1.5F * s : -1.5F * s;
            cfgDrawLine(x, top, x + toward, top - 1.5F * s);
        }
    }
    // Without bars there are no extremes to dereference and no first bar to read the bottom and
    // bend from.
    if (xs.empty())
        return;
    const float left = *std::min_element(xs.begin(), xs.end());
    const float right = *std::max_element(xs.begin(), xs.end());
    // Bottom height and bend of the first bar stand for the whole column here. RECTGL_STELCOOR
    // places a corner bar first, so its bend is the one drawn and written.
    const float yb = dw.bot[0], bend = dw.bot[1];
    if (bend > 0.0F) {
        cfgDrawLine(left, yb, left - bend, yb);
        cfgDrawLine(right, yb, right + bend, yb);
    }
    // Ties lie 2 s above the bar bottom and 100 below the footing top, with a third midway between
    // bar bottom and upper tie from a footing height of 999. With s = 20, yb = 60 and hn = 1000
    // they lie at 100, 900 and 480.
    cfgDrawLine(left, yb + 2.0F * s, right, yb + 2.0F * s);
    cfgDrawLine(left, hn - 100.0F, right, hn - 100.0F);
    if (hn >= 999.0F)
        cfgDrawLine(left, (yb + hn - 100.0F) / 2.0F, right, (yb + hn - 100.0F) / 2.0F);
    if (cut.length > 0.0F)
        BreakLines(xl, xr, cut, s);

    UseLayer("基础标注尺寸");
    const TextSize ts = MemberTextSize();
    const std::string text = std::to_string(rt::Nint(bend));
    const int n = static_cast<int>(text.size());
    // Each text stands on its bend, flush with the bend's outer end.
    cfgDrawText(n, text.data(), n, left - bend, yb + 0.5F * s, ts.w, ts.h, 1, 1, 0.0F);
    cfgDrawText(n, text.data(), n, right + bend, yb + 0.5F * s, ts.w, ts.h, 3, 1, 0.0F);

    // The dowel tops above the footing top, the first with the cut added back.
    std::vector<float> tops;
    for (int i = 0; i < dw.n; ++i) {
        const float v = dw.len[static_cast<std::size_t>(i)] - cut.length;
        // Tops within 1 mm of each other share one dimension, so staggered splices give one link
        // per splice level.
        if (std::none_of(tops.begin(), tops.end(),
                         [v](float e) { return std::fabs(e - v) < 1.0F; }))
            tops.push_back(v);
    }
    // The chain runs upwards from the footing top, and only its lowest link gets the cut added
    // back, so the order matters.
    std::sort(tops.begin(), tops.end());
    float from = hn;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        // The link is drawn shortened but carries the true length. With hn 600, bar tops 1850 and
        // 2450 and a cut of 500, the drawn tops are 1350 and 1950 and the values 1250 and 600.
        const float value = tops[k] - from + (k == 0 ? cut.length : 0.0F);
        DIMDAT(right, from, right, tops[k], -2.0F * s, 5.0F * s, 2.0F * s, 0, 1, s, value);
        from = tops[k];
    }
}

} // namespace

// Computes the dowels of column j (1-based) from CDRAWSIZE, relative to the column centre and
// before any cut; DrawDowels adds the centre and takes the cut off.
Dowels ColumnDowels(int j) {
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    std::array<float, kOutline> ox{}, oy{};
    int count = 0;
    COLNPPOINT(d.columnShapes[j - 1], 0.0F, 0.0F, d.columnAngle[j - 1], -s, count, ox.data(),
               oy.data());
    // The outline's point count selects the kind: one point means round, more mean rectangular.
    // With none, STELCOOR writes nothing and the result keeps its initial values.
    const int kind = count == 1 ? 1 : count >= 2 ? 2 : 0;
    Dowels dw;
    STELCOOR(d.columnWidth[j - 1], d.columnDepth[j - 1], d.columnAngle[j - 1],
             d.columnFormulas[j - 1], dw.px.data(), dw.py.data(), s, dw.n, dw.len.data(),
             dw.bot.data(), d.stepTop[d.stepCount], d.bottomElevation, d.concreteGrade,
             d.seismicGrade, kind);
    // Callers index the bar arrays up to n, so it must not exceed their capacity.
    dw.n = std::clamp(dw.n, 0, kMaxBars);
    return dw;
}

} // namespace plan::footing

using namespace plan::footing;

// The corners run counter-clockwise, and RECTGL_STELCOOR names its bar lines by these indices; a
// changed order would put the side 1 bars on the wrong faces.
void COL4POINT(const float& w, const float& h, float* x, float* y, const float& angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    const float ux[4] = {w / 2.0F, -w / 2.0F, -w / 2.0F, w / 2.0F};
    const float uy[4] = {h / 2.0F, h / 2.0F, -h / 2.0F, -h / 2.0F};
    for (int i = 0; i < 4; ++i) {
        x[i] = ux[i] * c - uy[i] * sn;
        y[i] = ux[i] * sn + uy[i] * c;
    }
}

// A round column has no use for h and the angle, so they are not passed on.
void STELCOOR(const float& b, const float& h, const float& angle, const char* formula, float* px,
              float* py, const float& s, int& n, float* len, float* bot, const float& hf,
              const float& zb, const float& grade, const int& seismic, const int& kind) {
    if (kind == 1)
        CIRCLE_STELCOOR(b, formula, px, py, s, n, len, bot, hf, zb, grade, seismic);
    else if (kind >= 2)
        RECTGL_STELCOOR(b, h, angle, formula, px, py, s, n, len, bot, hf, zb, grade, seismic);
}

void CIRCLE_STELCOOR(const float& d, const char* formula, float* px, float* py, const float& s,
                     int& n, float* len, float* bot, const float& hf, const float& zb,
                     const float& grade, const int& seismic) {
    // The three fields are joined with "+" into one bar list; a blank field adds neither text nor
    // sign.
    std::string text = Field(formula, 1, 4);
    for (const std::string& side : {Field(formula, 5, 16), Field(formula, 17, 28)}) {
        if (!side.empty())
            text += (text.empty() ? "" : "+") + side;
    }
    int groups = 0;
    std::array<int, model::kMaxBarGroups> counts{}, grades{}, diameters{};
    GETNIDCOLSTL(text.data(), static_cast<int>(text.size()), groups, counts.data(), grades.data(),
                 diameters.data());
    groups = std::clamp(groups, 0, model::kMaxBarGroups);
    int bars = 0, dmax = 0;
    for (int g = 0; g < groups; ++g) {
        bars += counts[static_cast<std::size_t>(g)];
        // The largest diameter of all groups governs anchorage, splice and bend of every bar.
        dmax = std::max(dmax, diameters[static_cast<std::size_t>(g)]);
    }
    // A total beyond the buffers gives no dowels at all rather than a part of them.
    n = bars > kMaxBars || bars < 0 ? 0 : bars;
    const DowelAnchorages a = DowelAnchorage(grade, dmax, seismic);
    const SpliceLengths splice = DowelSplice(SpliceMode(), std::max(d, 500.0F), dmax, a.laE);
    const float length = DowelLength(splice, BaseFlag(), hf, zb);
    const float laJE = static_cast<float>(a.laJE);
    // If the height less 100 exceeds laJE, the bend is 100. Otherwise the shortfall is rounded up
    // to tens, with at least 10 diameters and 100: hf 600, laJE 743 and dmax 20 leave 243 short,
    // giving 250.
    const float bend =
        hf - 100.0F > laJE
            ? 100.0F
            : static_cast<float>(
                  std::max({10 * rt::Nint(0.1F * (laJE - (hf - 100.0F)) + 0.49F), 10 * dmax, 100}));
    const float r = d / 2.0F - 1.4F * s;
    // The first bar lies at angle 0 and the rest follow counter-clockwise. With four bars or fewer
    // all end at the same height; with n = 0 the loop never divides.
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * 2.0F * host::kPi / static_cast<float>(n);
        px[i] = r * std::cos(t);
        py[i] = r * std::sin(t);
        bot[kPair * i] = 5.0F * s;
        bot[kPair * i + 1] = bend;
        // Bars 1, 3, 5, ... reach the second splice group.
        len[i] = n > 4 && i % 2 == 0 ? length + splice.stagger : length;
    }
}

void RECTGL_STELCOOR(const float& b, const float& h, const float& angle, const char* formula,
                     float* px, float* py, const float& s, int& n, float* len, float* bot,
                     const float& hf, const float& zb, const float& grade, const int& seismic) {
    // Set before the checks, so that each early return means no dowels.
    n = 0;
    if (Field(formula, 1, 4).empty())
        return;
    float cx[4] = {}, cy[4] = {};
    // The bar lines lie 1.4 s inside each face, hence 2.8 s off both sizes.
    COL4POINT(b - 2.8F * s, h - 2.8F * s, cx, cy, angle);
    const ColumnBars bars = ColumnBarsOf(formula, kFormula);
    int lengths[8] = {};
    DowelLengths(bars, b, h, SpliceMode(), BaseFlag(), hf, zb, lengths, grade, seismic);
    const int s1 = bars.side1, s2 = bars.side2;
    if (s2 < 0 || 2 * s1 + 2 * s2 > kMaxBars)
        return;
    // lengths holds a pair per group: row 1 a top height, row 2 a value for the bottom end.
    // group(1, 4) is lengths[6], group(2, 2) is lengths[3].
    auto group = [&lengths](int row, int g) {
        return static_cast<float>(lengths[(g - 1) * 2 + row - 1]);
    };
    // Counted from the nearer end of its line, every odd bar is long.
    auto isLong = [](int i, int m) {
        // The pattern is symmetrical and both end bars are long: 5 bars give long, short, long,
        // short, long; 4 bars give long, short, short, long.
        return (i % 2 == 1 && i <= m / 2) || ((m - i + 1) % 2 == 1 && i > m / 2);
    };
    const float common = group(2, 2);
    auto place = [&](int from, int to, int count, bool side1Line) {
        for (int i = 1; i <= count; ++i) {
            // Side 1 lines include the corners, side 2 lines leave them out, so no corner bar is
            // placed twice. Three bars lie at 0, 1/2 and 1 on side 1, but at 1/4, 1/2 and 3/4 on
            // side 2.
            const float f = side1Line ? static_cast<float>(i - 1) / static_cast<float>(count - 1)
                                      : static_cast<float>(i) / static_cast<float>(count + 1);
            px[n] = cx[from] + (cx[to] - cx[from]) * f;
            py[n] = cy[from] + (cy[to] - cy[from]) * f;
            const bool lng = isLong(i, count);
            len[n] =
                side1Line ? (lng ? group(1, 1) : group(1, 2)) : (lng ? group(1, 4) : group(1, 3));
            if (side1Line && (i == 1 || i == count)) {
                bot[kPair * n] = 3.0F * s;
                bot[kPair * n + 1] = group(2, 1);
            } else if (common < 0.0F) {
                // A negative common value is a height, not a bend: -200 ends the bar 200 above the
                // footing bottom, without a bend. Corner bars are handled before this and keep
                // their own bend.
                bot[kPair * n] = -common;
                bot[kPair * n + 1] = 0.0F;
            } else {
                bot[kPair * n] = 3.0F * s;
                bot[kPair * n + 1] = common;
            }
            ++n;
        }
    };
    place(0, 1, s1, true);
    place(2, 3, s1, true);
    place(3, 0, s2, false);
    place(1, 2, s2, false);
}

void DRAWCOLUMPAOM(const int& barSwitch) {
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const float hn = d.stepTop[d.stepCount];
    const int m = std::clamp(d.columnCount, 0, kMaxColumns);
    const float* xe = d.extents;
    UseLayer("柱");
    // The extents alternate between footing top and column: for one column, entries 0-1 and 2-3
    // are open top and 1-2 is the column.
    for (int k = 0; k <= m; ++k)
        cfgDrawLine(xe[kPair * k], hn, xe[kPair * k + 1], hn);
    const bool cup = d.cupDepth > 0.0F;
    const Cut cut = StubCut();
    for (int k = 1; k <= m; ++k) {
        const float xl = xe[kPair * k - 1], xr = xe[kPair * k];
        if (cup)
            DrawSocket(xl, xr, hn, d.cupDepth);
        else if (BaseFlag() == 0)
            cfgDrawLine(xl, hn, xr, hn);
        else
            DrawStub(xl, xr, hn, cut, s);
    }
    // A footing with sockets gets no dowels, whatever the bar switch says.
    if (cup || barSwitch != 1)
        return;
    for (int k = 1; k <= m; ++k) {
        // The extents are sorted from left to right, while shapes and centres are stored by column
        // number; columnOrder leads from one to the other, and the clamp keeps the index inside
        // the columns.
        const int j = std::clamp(d.columnOrder[k - 1], 1, m);
        if (d.columnShapes[j - 1][8] == 5)
            continue;
        DrawDowels(ColumnDowels(j), d.columnX[j - 1], xe[kPair * k - 1], xe[kPair * k], cut, s);
    }
}
