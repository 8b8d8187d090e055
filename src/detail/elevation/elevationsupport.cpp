// LLM: one support of the beam elevation. The outline around the support, the base-elevation
// marks, the grid axis, the column label and the section-cut marks are drawn here; the bars,
// dowels, marks and dimensions by the files the support's record is handed to.
#include "detail/elevation/elevationsupport.h"
#include "detail/elevation/elevation.h"
#include "detail/elevation/elevationdata.h"

#include "annotation/build/additionalstirrups.h"
#include "design/code/roundten.h"
#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/elevation/dashline.h"
#include "detail/sections/sidebarrows.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "host/attributes.h"
#include "host/cfg.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace detail {

namespace {

constexpr Pen kOutlinePen{1, 1, 1, 14, 1};
constexpr Pen kCrossingPen{120, 1, 180, 15, 1};
constexpr Pen kElevationLeaderPen{55, 1, 2, 10, 1};
constexpr Pen kElevationMarkPen{5, 1, 2, 7, 1};
constexpr Pen kAxisPen{6, 2, 180, 7, 1};
// The axis's bubble and name: continuous, as a dash-dot circle loses part of its outline.
constexpr Pen kAxisBubblePen{6, 1, 180, 7, 1};
constexpr Pen kAxisResetPen{6, 1, 1, 7, 1};
constexpr Pen kCutPen{11, 1, 2, 15, 1};
constexpr int kBreakLayer = 107;

// The support-bar extensions of the sheet's elevations, copied from the design.
std::int32_t g_extensions[6][design::kMaxElements + 1];
// What an extension outside the table reads and writes: always 0 when read.
std::int32_t g_outside = 0;

// The half support width of the previous support (its axis offset is kept in the shared cell).
int g_previousHalfWidth = 0;

// A cut of a span: where, which section (-1: not known), and whether it is drawn.
struct SpanCut {
    float x = 0.0F;
    int number = -1;
    bool shown = false;
};
// The cuts the support drawn last set in its right span, at the support and at mid-span;
// `drawn` is that support's count of supports drawn (0: none).
struct RightSpanCuts {
    int drawn = 0;
    SpanCut support, middle;
};
RightSpanCuts g_spanCuts;

} // namespace

void BeginSheetElevations() {
    std::memcpy(g_extensions, CFBGJ.LCUT, sizeof g_extensions);
    // No support drawn yet: nothing of an earlier sheet's last support carries over.
    g_previousHalfWidth = 0;
    g_spanCuts = RightSpanCuts{};
    elev::ForgetMidSpanMarks();
    elev::ForgetAdditionalLabels();
    elev::ForgetColumnList();
}

int SheetExtension(int e, int j) {
    return elev::Extension(e, j);
}

namespace elev {

int& Extension(int e, int j) {
    if (e < 1 || e > design::kMaxElements || j < 1 || j > 6) {
        g_outside = 0;
        return g_outside;
    }
    return design::At(g_extensions, e, j);
}

namespace {

void Line(float x1, float y1, float x2, float y2) {
    cfgDrawLine(x1, y1, x2, y2);
}

// How far element e's underside lies above element `drawn`'s (mm), from their base levels; 0
// where either has none, the two then drawn on one underside.
int UndersideAbove(int e, int drawn) {
    float e1 = 0.0F, e2 = 0.0F, own = 0.0F;
    ElevationLevels(e, e1, e2);
    ElevationLevels(drawn, own, e2);
    if (e1 == 0.0F || own == 0.0F)
        return 0;
    return rt::Nint((e1 - own) * 1000.0F);
}

// The crossing beam of a support without a column on grid axis `axis` at `node`: the first beam
// on the axis that ends at the node (0: none).
int CrossingBeam(int axis, int node) {
    if (axis <= 0)
        return 0;
    for (int e = 1; e <= ElementCount(); ++e)
        if (LineAxis(e) == axis && (ElementNode(e, 1) == node || ElementNode(e, 2) == node))
            return e;
    return 0;
}

// Steps 2 to 8: the column, the support, the reach, the splice and the stub.
void DeriveSupport(Support& sp) {
    sp.hc = static_cast<float>(std::max({500, ColumnValue(sp.icol, 8), ColumnValue(sp.icol, 7)}));
    sp.c = std::abs(sp.halfc);
    const int axis =
        sp.ileft != 0 ? EndAxis(std::abs(sp.ileft), 2) : EndAxis(std::abs(sp.iright), 1);
    sp.w = sp.c;
    if (const int e = sp.c == 0 ? CrossingBeam(axis, sp.node) : 0; e != 0) {
        sp.w = HalfWebWidth(e);
        sp.hX = SectionHeight(e);
        sp.yX = UndersideAbove(e, sp.ispan);
        sp.crossing = true;
    }
    sp.r = sp.w == 0 ? 800 : sp.ladow - sp.w;
    const int method = CFBCTRL.LJFF_;
    sp.s = sp.laedow;
    if (method == 0 || method == 1)
        sp.s = IQZ_10(rt::Nint(1.6F * static_cast<float>(sp.laedow)));
    sp.hstub = method == 0   ? static_cast<float>(std::max(sp.s + 300, 1800))
               : method == 1 ? 3200.0F
                             : 2400.0F;
}

// The next support's column and the left end of its dimensions over the beam's top: the column
// dowels' height chain with its numbers left of the line, else the top bars' reach (800 past a
// support without a width).
void DeriveNextSupport(Support& sp) {
    const float xn = sp.x0 + static_cast<float>(sp.R);
    sp.nextLeft = xn;
    if (!sp.RightSpanDrawn())
        return;
    const int node = ElementNode(sp.iright, 2);
    const int column = NodeColumn(node);
    sp.cNext = column != 0 ? std::abs(HalfColumn(column, sp.iright, node)) : 0;
    const int la = TopBarAnchorage(sp.ipos + 1, sp.ifirst, sp.ilast);
    if (const int e = sp.cNext == 0 ? CrossingBeam(EndAxis(sp.iright, 2), node) : 0; e != 0) {
        // Its zone as it derives it, the beam's depth there taken as the span's.
        const int wN = HalfWebWidth(e), h = SectionHeight(sp.iright), hX = SectionHeight(e);
        if (h >= hX)
            sp.nextZoneTick =
                xn - static_cast<float>(wN + annotation::AdditionalStirrupZone(2 * wN, h, hX));
    }
    if (sp.cNext == 0) {
        // The reach's number may stand outside it: three digits, a paper millimetre off.
        sp.nextLeft = xn - static_cast<float>(std::max(800, la)) - sp.P(7);
        return;
    }
    const int reach = std::max(la - sp.cNext + 200, sp.cNext + 450);
    sp.nextChain = xn - static_cast<float>(reach);
    sp.nextLeft = sp.nextChain - sp.P(3.5F);
}

// Step 5: a support whose cross section shows no first (second) support-bar group has no such
// bars: their extensions into the spans beside it are dropped from the sheet's copy.
void DropAbsentSupportBars(const Support& sp) {
    if (sp.crossing)
        return;
    const int k = SupportSection(sp.ipsec);
    if (k <= 0)
        return;
    for (int g = 1; g <= 2; ++g) {
        if (SectionGroup(k, g) / 1000 != 0)
            continue;
        if (sp.ileft != 0)
            Extension(std::abs(sp.ileft), g + 3) = 0;
        if (sp.iright != 0)
            Extension(std::abs(sp.iright), g) = 0;
    }
}

// The column stub reaches 300 past its last splice mark: the splices start the column size
// above the deeper beam and take one lap, two laps or the weld length.
void StubPastTheSplices(Support& sp) {
    if (sp.icol == 0)
        return;
    const int method = CFBCTRL.LJFF_;
    const float splices = method == 0   ? static_cast<float>(sp.s)
                          : method == 1 ? 2.0F * static_cast<float>(sp.s)
                                        : static_cast<float>(sp.lweld);
    const float reach =
        static_cast<float>(sp.hmax) + sp.hc + splices + 300.0F - static_cast<float>(sp.h);
    sp.hstub = std::max(sp.hstub, reach);
}

// Step 10: heights of the spans beside the support.
void DeriveHeights(Support& sp) {
    sp.hwR = sp.iright != 0 ? WebHeight(std::abs(sp.iright)) : 0;
    if (sp.ileft != 0) {
        sp.hL = SectionHeight(std::abs(sp.ileft));
        sp.hwL = WebHeight(std::abs(sp.ileft));
    } else {
        sp.hL = sp.h;
        sp.hwL = 0;
    }
    sp.hmax = std::max(sp.hL, sp.h);
    if (sp.hwR == 0)
        sp.hwR = sp.hwL;
    else if (sp.hwL == 0)
        sp.hwL = sp.hwR;
    sp.tR = sp.h - sp.hwR;
    sp.tL = sp.hL - sp.hwL;
}

// The crossing beam's section, dashed, at its own levels: its two faces, its top and, where it
// does not stand on the drawn beam's underside, its underside.
void DrawCrossingBeam(const Support& sp) {
    UsePen(kCrossingPen);
    const float xl = sp.x0 - static_cast<float>(sp.w), xr = sp.x0 + static_cast<float>(sp.w);
    const float bottom = static_cast<float>(sp.yX);
    const float top = static_cast<float>(sp.yX + sp.hX);
    // Dashes and gaps of 2 paper mm.
    DASHL(xl, bottom, xl, top, sp.n);
    DASHL(xl, top, xr, top, sp.n);
    DASHL(xr, top, xr, bottom, sp.n);
    if (sp.yX != 0)
        DASHL(xr, bottom, xl, bottom, sp.n);
}

// One end of the beam, 50 past the support's face on the side `side` (-1 left, 1 right): closed,
// or broken off where a neighbour element goes on. True when broken off.
bool DrawBeamEnd(const Support& sp, float side, int neighbour) {
    const float x0 = sp.x0, h = static_cast<float>(sp.h);
    const float xe = x0 + side * (static_cast<float>(sp.w) + 50.0F);
    Line(x0, 0.0F, xe, 0.0F);
    const bool broken = neighbour != 0;
    if (broken) {
        PODNX(xe, h, 0.0F, 0, kBreakLayer, sp.n);
        UsePen(kOutlinePen);
    } else {
        Line(xe, 0.0F, xe, h);
    }
    Line(xe, h, x0 + side * static_cast<float>(sp.c), h);
    return broken;
}

// Step 11: bottom and top edges, the column stub, the open ends and the beam's two ends.
void DrawOutline(Support& sp) {
    UsePen(kOutlinePen);
    const float x0 = sp.x0, h = static_cast<float>(sp.h), hL = static_cast<float>(sp.hL);
    const float c = static_cast<float>(sp.c);
    const float L = static_cast<float>(sp.L), R = static_cast<float>(sp.R);
    const float top = h + sp.hstub;
    if (sp.ipos != sp.ifirst) {
        Line(x0 - static_cast<float>(sp.halfL), 0.0F, x0, 0.0F);
        Line(x0 - L / 2, hL, x0 - c, hL);
    }
    if (sp.ipos != sp.ilast + 1) {
        Line(x0, 0.0F, x0 + static_cast<float>(sp.halfR), 0.0F);
        Line(x0 + c, h, x0 + R / 2, h);
    }
    if (sp.icol != 0) {
        Line(x0 - c, hL, x0 - c, top);
        Line(x0 + c, top, x0 + c, h);
        PODNX(top, x0 - c, x0 + c, 1, kBreakLayer, sp.n);
        UsePen(kOutlinePen);
    }
    if (sp.ileft < 0 && sp.ipos == sp.ifirst + 1) {
        Line(x0 - L / 2, 0.0F, x0 - L, 0.0F);
        Line(x0 - L, 0.0F, x0 - L, h);
        Line(x0 - L, h, x0 - L / 2, h);
    }
    if (sp.iright < 0 && sp.ipos == sp.ilast) {
        // The overhang's own height (that of the span right of the support) closes its outline
        // where the top edge of step 11.2 left it.
        Line(x0 + R / 2, 0.0F, x0 + R, 0.0F);
        Line(x0 + R, 0.0F, x0 + R, h);
        Line(x0 + R, h, x0 + R / 2, h);
    }
    if (sp.ipos == sp.ifirst)
        sp.brokenStart = DrawBeamEnd(sp, -1.0F, sp.ileft);
    if (sp.ipos == sp.ilast + 1)
        sp.brokenEnd = DrawBeamEnd(sp, 1.0F, sp.iright);
}

// The axis's offset from the support (the record's f), as the grid axis is drawn.
int AxisOffset(const Support& sp) {
    return sp.ileft != 0 ? EndAxisOffset(std::abs(sp.ileft), 2)
                         : EndAxisOffset(std::abs(sp.iright), 1);
}

// A level's line from the support's face at x0 - w out to x at height y; where it would run
// through a number of the column dowels' height chain, or through the left face's distance from
// the axis where that number stands outside the face, it leaves a gap over the number. A beam
// beginning with an overhang has the overhang's clear span and stirrup callout over it at about
// the levels' heights: a line in their row (the number over it, the callout hanging under it)
// would run along that dimension line and through them, and stops a paper millimetre short of
// the overhang's end, or of the callout beyond it.
void LevelLine(const Support& sp, float x, float y) {
    const float face = sp.x0 - static_cast<float>(sp.w);
    if (sp.ileft < 0 && sp.ipos > sp.ifirst) {
        const LeftClearSpanCallout c = LeftSpanCallout(sp);
        if (y > c.line - sp.P(4.0F) && y < c.line + sp.P(3.5F)) {
            Line(std::min(c.start, c.x - c.half) - sp.P(1.0F), y, x, y);
            return;
        }
    }
    const auto [from, to] = FaceNumberOutside(sp, face, sp.x0 + static_cast<float>(AxisOffset(sp)));
    // The number's middle 1.9 paper mm over its line, 2.5 high, and a little more either side.
    if (from < to && std::fabs(y - FaceDimensionLine(sp) - sp.P(1.9F)) < sp.P(1.5F)) {
        Line(face, y, to + sp.P(0.5F), y);
        Line(from - sp.P(0.5F), y, x, y);
        return;
    }
    if (!OnDowelChainNumber(sp, y)) {
        Line(face, y, x, y);
        return;
    }
    // The number stands left of the chain's line, 2.5 paper mm high and 0.5 off it.
    const float xd = DowelChainX(sp);
    Line(face, y, xd - sp.P(0.2F), y);
    Line(xd - sp.P(3.6F), y, x, y);
}

// Step 12: the base-elevation marks of the beam's first support; the levels go to the sections.
void DrawBaseElevation(const Support& sp) {
    float e1 = 0.0F, e2 = 0.0F;
    ElevationLevels(sp.ispan, e1, e2);
    if (sp.ndrawn == 1 && e1 != 0.0F) {
        const float x0 = sp.x0, w = static_cast<float>(sp.w);
        // The marks at the elevation's scale: their values 3.5 paper mm high, of the standard
        // series.
        const float size = sp.n;
        const float y1 = std::abs(e1 - e2) * 1000.0F;
        // The top's mark stands 10 paper mm out from the support, clear of the number of the
        // support's half width over its top, which stands outside its dimension's outer end;
        // beside a column it stands 8 paper mm beyond the dowels' height chain instead, whose
        // numbers it would cover. Where the beam begins with an overhang, whose chain and stirrup
        // callout stand over it at these heights, the marks stand 10 paper mm past its end, and
        // 4 past the callout where an overhang too short for it has it beyond its end.
        const float outer = std::max(w, static_cast<float>(sp.r));
        float mark =
            sp.icol == 0 ? x0 - outer - sp.P(10) : std::min(x0 - w, DowelChainX(sp)) - sp.P(8);
        if (sp.ileft < 0 && sp.ipos > sp.ifirst) {
            const LeftClearSpanCallout callout = LeftSpanCallout(sp);
            mark = std::min({mark, x0 - static_cast<float>(sp.L) - sp.P(10),
                             callout.x - callout.half - sp.P(4)});
        }
        UsePen(kElevationLeaderPen);
        LevelLine(sp, mark - sp.P(5), y1);
        UsePen(kElevationMarkPen);
        HEIGHT_KUB(mark, y1, static_cast<float>(rt::Nint(e2 * 1000.0F)), -1, size);
        // The zero level's mark stands out of the beam's end, under the top's mark and opening
        // the same way, clear of the span's dimensions, which run at about that height over the
        // span; beside the support in the span only where it would meet the top's mark.
        const float y2 = std::abs(e1) * 1000.0F;
        UsePen(kElevationLeaderPen);
        if (std::abs(y2 - y1) >= sp.P(8)) {
            LevelLine(sp, mark - sp.P(5), y2);
            UsePen(kElevationMarkPen);
            HEIGHT_KUB(mark, y2, 0.0F, -1, size);
        } else {
            Line(x0 + w, y2, x0 + w + sp.P(10), y2);
            UsePen(kElevationMarkPen);
            HEIGHT_KUB(x0 + w + sp.P(5), y2, 0.0F, 1, size);
        }
        HEIGHT_KUB(x0 + w, 0.0F, static_cast<float>(rt::Nint(e1 * 1000.0F)), 1, -size);
    }
    CSLABGJ.XCYH[0] = e1;
    CSLABGJ.XCYH[1] = e2;
}

// Steps 14 and 15: the grid axis with its bubble and the dimensions from the support faces.
void DrawGridAxis(Support& sp) {
    sp.f = AxisOffset(sp);
    const int axis =
        sp.ileft != 0 ? EndAxis(std::abs(sp.ileft), 2) : EndAxis(std::abs(sp.iright), 1);
    UsePen(kAxisPen);
    char name[5];
    AxisName(std::max(axis, 0), name);
    const float h = static_cast<float>(sp.h);
    const float xa = sp.x0 + static_cast<float>(sp.f);
    sp.yT = sp.icol != 0 ? h + sp.hstub + 350.0F : h + 600.0F;
    const float yb = PlaceAxisBubble(xa, sp.n);
    Line(xa, sp.yT, xa, yb + sp.P(4));
    UsePen(kAxisBubblePen);
    HZXF1(xa, yb, 4.0F, sp.n, name, static_cast<int>(sizeof name));
    UsePen(kAxisPen);

    const float xl = sp.x0 - static_cast<float>(sp.w), xr = sp.x0 + static_cast<float>(sp.w);
    const float line = FaceDimensionLine(sp);
    FaceToAxisDim(sp, xl, xa, line - 150.0F, line);
    FaceToAxisDim(sp, xr, xa, line - 150.0F, line);
    if (sp.icol != 0)
        return;
    // The support faces' extension lines up to those dimensions, on the dimensions' layer (the
    // dimensions leave the pen on no layer of the sheet's own).
    host::UseLayer("基础标注尺寸");
    const float face = static_cast<float>(std::max(sp.yX + sp.hX, sp.h)) + 100.0F;
    Line(xl, face, xl, h + sp.hstub - 500.0F);
    Line(xr, face, xr, h + sp.hstub - 500.0F);
    UsePen(kAxisResetPen);
}

// An integer written by the host into a field; the count of characters it used.
int Digits(int v, char (&field)[7]) {
    int n = 0;
    cfgFormatReal(v, field, static_cast<int>(sizeof field), n);
    return std::clamp(n, 0, static_cast<int>(sizeof field));
}

// Step 17: "(b X d)" of a rectangular column, "(D b)" of a round one.
void DrawColumnLabel(const Support& sp) {
    if (sp.icol == 0)
        return;
    char first[7], second[7];
    const int n1 = Digits(ColumnValue(sp.icol, 7), first);
    const int d2 = ColumnValue(sp.icol, 8);
    char text[15];
    std::memset(text, ' ', sizeof text);
    int len = 0;
    auto put = [&](const char* s, int n) {
        std::memcpy(text + len, s, static_cast<std::size_t>(n));
        len += n;
    };
    if (d2 != 0) {
        const int n2 = Digits(d2, second);
        put("(", 1);
        put(first, n1);
        put("X", 1);
        put(second, n2);
        put(")", 1);
    } else {
        put("(D", 2);
        put(first, n1);
        put(")", 1);
    }
    const float h = static_cast<float>(sp.h);
    cfgDrawText(len, text, static_cast<int>(sizeof text), sp.x0 + static_cast<float>(sp.c) + 70.0F,
                h + sp.hstub - 105.0F, sp.P(1.8F), sp.P(2.5F), 3, 3, 0.0F);
}

// A tick above and below the beam, each with the section's number one text height right of it:
// a number that touched its tick would read as one digit more ("|5" as "15").
constexpr float kCutNumberOffset = 4.0F; // paper mm from the tick to the number
constexpr float kCutDigitWidth = 2.5F;   // paper mm

void CutMark(const Support& sp, float xc, int number) {
    char t[7];
    const int n = Digits(number, t);
    const float h = static_cast<float>(sp.h);
    const float xt = xc + sp.P(kCutNumberOffset);
    Line(xc, h + kCutRise, xc, h + kCutRise + 200.0F);
    cfgDrawText(n, t, static_cast<int>(sizeof t), xt, h + kCutRise, sp.P(kCutDigitWidth),
                sp.P(3.5F), 3, 1, 0.0F);
    // Under the beam, 9 to 13 paper mm down at any scale: between the bottom bars' marks and the
    // extension dimensions' chains, which stand at paper distances under it too.
    Line(xc, -sp.P(9.0F), xc, -sp.P(13.0F));
    cfgDrawText(n, t, static_cast<int>(sizeof t), xt, -sp.P(9.0F), sp.P(kCutDigitWidth), sp.P(3.5F),
                3, 3, 0.0F);
}

// The cut at the beam's last support, 1150 before its face. Where the last span already shows
// its section within two marks' width (20 paper mm) of there (a short span), it is left out.
// Within a mark's width (10 paper mm) of the span's mid-span cut, one number would stand on the
// other (a short span at a narrow support): it moves that far on towards the support. Its number
// keeps a paper millimetre clear of the column dowels' height chain, unless that brings it within
// a mark's width of the mid-span cut.
void EndCut(const Support& sp, int ks) {
    const float w = static_cast<float>(sp.w), apart = sp.P(10.0F);
    // The support before drew (or left out) the span's cuts; where it is not known, the
    // mid-span cut stands half-way along the span.
    const RightSpanCuts cuts =
        g_spanCuts.drawn == sp.ndrawn - 1
            ? g_spanCuts
            : RightSpanCuts{
                  sp.ndrawn - 1, {}, {sp.x0 - static_cast<float>(sp.L) / 2.0F, -1, sp.L > 0}};
    float x = sp.x0 - w - 1150.0F;
    for (const SpanCut& c : {cuts.support, cuts.middle})
        if (c.shown && c.number == ks && std::fabs(x - c.x) < 2.0F * apart)
            return;
    const SpanCut& mid = cuts.middle;
    if (mid.shown && std::fabs(x - mid.x) < apart)
        x = std::min(mid.x + apart, sp.x0 - w - sp.P(1.0F));
    char t[7];
    const float reach = sp.P(kCutNumberOffset + kCutDigitWidth * static_cast<float>(Digits(ks, t)));
    const float limit = DowelChainX(sp) - sp.P(1.0F) - reach;
    if (sp.icol != 0 && x > limit && !(mid.shown && limit - mid.x < apart))
        x = limit;
    CutMark(sp, x, ks);
}

} // namespace

float FaceDimensionLine(const Support& sp) {
    const float top = static_cast<float>(sp.h) + sp.hstub;
    return sp.icol != 0 ? top + 250.0F : top - 550.0F;
}

std::optional<float> MeetsLeftSpanCut(const Support& sp, float x1, float x2, float y1, float y2) {
    if (g_spanCuts.drawn == 0 || g_spanCuts.drawn != sp.ndrawn - 1)
        return std::nullopt;
    // The tick from kCutRise over the beam's top, 200 high, the number 3.5 paper mm high beside.
    const float low = static_cast<float>(sp.hL) + kCutRise;
    const float high = low + std::max(200.0F, sp.P(3.5F));
    if (y1 > high || y2 < low)
        return std::nullopt;
    std::optional<float> end;
    for (const SpanCut& c : {g_spanCuts.support, g_spanCuts.middle}) {
        if (!c.shown)
            continue;
        char t[7];
        const float reach =
            sp.P(kCutNumberOffset + kCutDigitWidth * static_cast<float>(Digits(c.number, t)));
        if (x1 < c.x + reach && x2 > c.x)
            end = std::max(end.value_or(c.x + reach), c.x + reach);
    }
    return end;
}

namespace {

// Step 18: the cross sections cut at the support and at mid-span.
void DrawSectionCuts(const Support& sp) {
    UsePen(kCutPen);
    const int ks = ShownSection(SupportSection(sp.ipsec));
    const int km = ShownSection(MidSection(sp.ipsec));
    const float w = static_cast<float>(sp.w);
    if (sp.iright >= 0 && sp.ipos <= sp.ilast) {
        const float support = sp.x0 + w + 500.0F, middle = sp.x0 + static_cast<float>(sp.R) / 2;
        CutMark(sp, support, ks);
        // The same section cut again at mid-span says nothing more where its number would crowd
        // the additional stirrups' callouts over it: within two marks' width (20 paper mm) of the
        // support's cut (a short span), or of the end of the crossing's callout beyond its zone
        // in the span, under which the next crossing's callout drops a row (that support is drawn
        // after the cut).
        const std::optional<float> callout = RightZoneCalloutEnd(sp);
        const bool crowded =
            middle - support < sp.P(20.0F) || (callout && middle - *callout < sp.P(20.0F));
        const bool shown = km != ks || !crowded;
        if (shown)
            CutMark(sp, middle, km);
        g_spanCuts = RightSpanCuts{sp.ndrawn, {support, ks, true}, {middle, km, shown}};
    }
    if ((sp.ipos > sp.ilast && sp.iright <= 0) || (sp.ipos == sp.ilast && sp.iright < 0))
        EndCut(sp, ks);
}

} // namespace

} // namespace elev

} // namespace detail

void LLM(const int& NDRAWN, const int& IPOS, const int& ISPAN, const int& IPSEC, float& XSUP,
         const int& IFIRST, const int& ILAST, const int& HBEAM, const int& ILEFT, const int& IRIGHT,
         const int& NODE, const int& LLEFT, const int& LRIGHT, const int& ICOL, const int& HALFC,
         const int& LAEDOW, const int& LADOW, const int& LWELD, const int& /*ISPARE*/,
         float& HSTUB) {
    using namespace detail::elev;
    Support sp;
    sp.ndrawn = NDRAWN;
    sp.ipos = IPOS;
    sp.ispan = ISPAN;
    sp.ipsec = IPSEC;
    sp.ifirst = IFIRST;
    sp.ilast = ILAST;
    sp.ileft = ILEFT;
    sp.iright = IRIGHT;
    sp.node = NODE;
    sp.icol = ICOL;
    sp.halfc = HALFC;
    sp.laedow = LAEDOW;
    sp.ladow = LADOW;
    sp.lweld = LWELD;
    sp.x0 = XSUP;
    sp.h = HBEAM;
    sp.L = LLEFT;
    sp.R = LRIGHT;
    sp.halfL = sp.L / 2;
    sp.halfR = sp.R / 2;
    sp.n = CFBCTRL.BLL_ > 0.0F ? CFBCTRL.BLL_ : 1.0F;
    sp.hstubPrev = NDRAWN > 1 ? HSTUB : 0.0F;

    COMMOMDATA_PX1(sp.fprev, 0);
    sp.wprev = detail::g_previousHalfWidth;
    DeriveSupport(sp);
    DeriveNextSupport(sp);
    if (sp.crossing)
        DrawCrossingBeam(sp);
    DropAbsentSupportBars(sp);
    DeriveHeights(sp);
    StubPastTheSplices(sp);
    HSTUB = sp.hstub;
    sp.barsEnd = ThroughFlag(std::abs(sp.ileft)) == 0 || ThroughFlag(std::abs(sp.iright)) == 0;
    DrawOutline(sp);
    DrawBaseElevation(sp);
    DeriveBarLayout(sp);
    DrawBarRows(sp);
    DrawDowels(sp);
    DrawBarMarks(sp);
    DrawSupportDimensions(sp);
    DrawGridAxis(sp);
    DrawSpanDimensions(sp);
    DrawColumnBarList(sp);
    DrawColumnLabel(sp);
    DrawSectionCuts(sp);

    float f = static_cast<float>(sp.f);
    COMMOMDATA_PX1(f, 1);
    detail::g_previousHalfWidth = sp.w;
    XSUP = sp.x0 + static_cast<float>(sp.R);
}
