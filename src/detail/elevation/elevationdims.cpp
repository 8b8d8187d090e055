// The dimensions of the beam elevation at one support: the anchorage reach of the top bars, the
// dowel splices, the support-bar extensions, the axis chain, the clear span with its stirrup
// callout and the zone of additional stirrups at a crossing beam.
#include "detail/elevation/elevationdata.h"
#include "detail/elevation/elevationsupport.h"

#include "annotation/build/additionalstirrups.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "drawkit/dimensions.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace detail::elev {

namespace {

void Dim(float x1, float x2, float y1, float y2, const Support& sp, int flag = 0, int dir = 0) {
    DIM8(x1, x2, y1, y2, 50, flag, dir, sp.n);
}

// The width of a dimension's number for a distance: its digits, 2.5 paper mm high at 0.7 widths.
float NumberWidth(const Support& sp, float distance) {
    return sp.P(static_cast<float>(std::to_string(std::lround(distance)).size()) * 2.5F * 0.7F);
}

// The dimension from x1 to x2 measured at y1, its line at y2, with its number's middle at x over
// the line, where the caller places it clear of what it would stand on; ext the side of its
// extension lines, as for DimNumberAt.
void DimNumberOverLine(const Support& sp, float x1, float x2, float y1, float y2, float ext,
                       float x) {
    DimNumberAt(x1, y1, x2, y1, ext, y2 - y1, 0.0F, 0, sp.n, drawkit::NumberAt{x, y2 + sp.P(1.9F)});
}

void Callout(int d, int spacing, float x, float y, const Support& sp) {
    ZZJJJ1(d, spacing, x, y, 2, 3, 0.0F, CFBCTRL.IG1_, sp.n);
}

float CalloutHalfWidth(const Support& sp, int d, int spacing) {
    return drawkit::TextExtent(StirrupCalloutText(d, spacing, CFBCTRL.IG1_), sp.P(kCalloutWidth)) /
           2.0F;
}

// The abscissa of an open right end's clear-span callout: centred between the support's face
// and the end, or where the end is too short to hold it between its extension lines, beyond the
// end, a paper millimetre clear of its extension line.
float OpenEndCalloutX(const Support& sp, int d, int spacing) {
    const float half = CalloutHalfWidth(sp, d, spacing);
    const int middle = (sp.R + sp.w) / 2;
    if (2.0F * half + sp.P(2) <= static_cast<float>(sp.R - sp.w))
        return sp.x0 + static_cast<float>(middle);
    return sp.x0 + static_cast<float>(sp.R) + sp.P(1) + half;
}

// The abscissa of the left span's clear-span callout: centred on the clear span, or moved left
// along it where the callout, hanging under its dimension line at y, would reach the column
// dowels' height chain left of the support. An overhang at the beam's start (`openEnd`) too
// short to hold it between its end and the chain has it beyond its end, a paper millimetre
// clear of the dimension's extension line there, as one too short to hold it between its ends
// (it would cross their extension lines).
float LeftCalloutX(const Support& sp, float xl, float xr, float y, int d, int spacing,
                   bool openEnd) {
    const float centre = (xl + xr) / 2.0F;
    const float half = CalloutHalfWidth(sp, d, spacing);
    if (openEnd && 2.0F * half + sp.P(2) > xr - xl)
        return xl - sp.P(1) - half;
    if (sp.icol == 0)
        return centre;
    const float chainTop = static_cast<float>(sp.hmax) + sp.hc + 2.0F * static_cast<float>(sp.s);
    const bool level = y > static_cast<float>(sp.hmax) && y - sp.P(kCalloutHeight) < chainTop;
    const float limit = DowelChainX(sp) - sp.P(1) - half;
    if (!level || centre - half > DowelChainX(sp) || centre <= limit)
        return centre;
    if (openEnd && limit < xl + half)
        return xl - sp.P(1) - half;
    return std::max(limit, xl + half);
}

void UseDimensionLayer() {
    static const char kDimensions[] = "基础标注尺寸";
    SETLAYERBYNAME(kDimensions, static_cast<int>(sizeof kDimensions) - 1);
}

// Step 13 for one side: the extensions of the support-bar groups whose bars end in the span,
// one dimension for extensions that equal one already dimensioned.
void ExtensionDims(const Support& sp, int e, int first, int len, float sign) {
    const int marks[4] = {0, Piece(sp.ipsec, 6, 2), Piece(sp.ipsec, 7, 2), Piece(sp.ipsec, 8, 2)};
    const int other = first == 1 ? 3 : -3;
    int drawn = 0;
    for (int g = 1; g <= 3; ++g) {
        const int ext = Extension(e, first + g - 1);
        if (ext <= 0 || (static_cast<float>(ext) > 0.45F * static_cast<float>(len) &&
                         Extension(e, first + g - 1 + other) != 0))
            continue;
        if (marks[g] == 0)
            continue;
        if (drawn > 0 &&
            ((g == 2 && ext == Extension(e, first)) ||
             (g == 3 && (ext == Extension(e, first + 1) || ext == Extension(e, first)))))
            continue;
        Dim(sp.x0 + sign * static_cast<float>(ext), sp.x0 + static_cast<float>(sp.f), -sp.P(16),
            -sp.P(36.0F - 5.0F * static_cast<float>(g)), sp);
        ++drawn;
    }
}

// The top the left span's clear-span chain is measured from: the span's height and the taller
// of the stubs at its two ends, so that the chains of spans between like supports stand on one
// line whatever lies between them (a crossing beam without a column has a shorter stub), and
// clear of the support-face dimensions at the lower end.
float LeftSpanTop(const Support& sp) {
    return static_cast<float>(sp.hL) + std::max(sp.hstub, sp.hstubPrev);
}

// Where the left span's clear span starts: the face of the support before, or the beam's start.
float LeftSpanStart(const Support& sp) {
    const float start = sp.x0 - static_cast<float>(sp.L);
    return sp.ileft <= 0 ? start : start + static_cast<float>(sp.wprev);
}

// The left span's clear span from xl to the face xr, measured at y1 with its line at y2. Beside
// a column the dowels' height chain runs up across that line: where the centred number would
// stand on it (a short span or overhang), the number stands left of the chain, a paper
// millimetre off, or where the span leaves it no room there, beyond the span's start.
void ClearSpanDim(const Support& sp, float xl, float xr, float y1, float y2) {
    const float chain = DowelChainX(sp), centre = (xl + xr) / 2.0F;
    const float half = NumberWidth(sp, xr - xl) / 2.0F;
    if (sp.icol == 0 || chain <= xl || chain >= xr || std::fabs(centre - chain) >= half + sp.P(1)) {
        Dim(xl, xr, y1, y2, sp);
        return;
    }
    float x = std::min(centre, chain - sp.P(1) - half);
    if (x - half < xl + sp.P(0.5F))
        x = xl - sp.P(1) - half;
    DimNumberOverLine(sp, xl, xr, y1, y2, 1.0F, x);
}

// Step 14: axis to axis and the clear span of the left span, and of an open right end.
void SpanChain(const Support& sp) {
    const float x0 = sp.x0, w = static_cast<float>(sp.w), f = static_cast<float>(sp.f);
    if (sp.ipos > sp.ifirst) {
        const float top = LeftSpanTop(sp);
        const float start = x0 - static_cast<float>(sp.L);
        const float xa = sp.ileft <= 0 ? start : start + sp.fprev;
        const float xf = LeftSpanStart(sp);
        Dim(xa, x0 + f, -sp.P(26), -sp.P(36), sp);
        ClearSpanDim(sp, xf, x0 - w, top - 700.0F, top - 550.0F);
        const LeftClearSpanCallout c = LeftSpanCallout(sp);
        Callout(c.d, c.spacing, c.x, c.y, sp);
    }
    if (sp.iright < 0 && sp.ipos == sp.ilast) {
        const float top = static_cast<float>(sp.hL) + sp.hstub;
        const float R = static_cast<float>(sp.R);
        const int d = std::abs(Piece(sp.ipsec, 9, 1));
        Dim(x0 + R, x0 + f, -sp.P(16), -sp.P(36), sp);
        Dim(x0 + R, x0 + w, top - 700.0F, top - 550.0F, sp);
        const int spacing = StirrupSpacing(std::abs(sp.iright));
        Callout(d, spacing, OpenEndCalloutX(sp, d, spacing), top - 560.0F, sp);
    }
}

} // namespace

LeftClearSpanCallout LeftSpanCallout(const Support& sp) {
    LeftClearSpanCallout c;
    c.d = std::abs(Piece(sp.ipos - 1, 9, 1));
    if (c.d == 0 && sp.ipos == sp.ifirst + 1)
        c.d = std::abs(Piece(sp.ipos, 9, 1));
    c.spacing = StirrupSpacing(std::abs(sp.ileft));
    c.line = LeftSpanTop(sp) - 550.0F;
    c.y = c.line - 10.0F;
    c.start = LeftSpanStart(sp);
    c.x = LeftCalloutX(sp, c.start, sp.x0 - static_cast<float>(sp.w), c.y, c.d, c.spacing,
                       sp.ileft <= 0);
    c.half = CalloutHalfWidth(sp, c.d, c.spacing);
    return c;
}

namespace {

constexpr float kAdditionalRadius = 2.5F; // paper mm, as the elevation's other bar marks

// An additional-stirrup callout as placed: its text's ends with the circle and what it names.
struct AdditionalLabel {
    float start = 0.0F, end = 0.0F, y = 0.0F;
    int d = 0, spacing = 0, mark = 0;
    bool beyond = false;     // beyond its zone's outer tick, in the span
    bool circle = false;     // the mark's circle drawn after the text
    bool circleOver = false; // the circle stands over the text's end instead
    bool Names(const AdditionalLabel& o) const {
        return d == o.d && spacing == o.spacing && mark == o.mark;
    }
};

// The right zone's callout of the support drawn last, when it stands beyond its zone in the span
// the next support's left zone shares; `drawn` is that support's count of supports drawn;
// `omitted`: where it would stand, left out as it would run onto the next crossing's zone.
struct SpanLabel {
    int drawn = 0;
    AdditionalLabel label;
    bool omitted = false;
};
SpanLabel g_spanLabel;

float AdditionalTextWidth(int d, int spacing, const Support& sp) {
    return 2.0F * CalloutHalfWidth(sp, d, spacing);
}

// The additional stirrups' callout under y with the circle of their mark m of the rebar table
// after it, on the zone from `face` (the crossing beam's face) `zone` long, outward (-1 to the
// left, 1 to the right): centred on the zone where the callout and circle fit between its ticks
// a paper millimetre clear, else beyond its outer tick, as a short dimension's number stands
// (never over the crossing beam's lines or the other side's callout); the circle left out where
// `withCircle` is false.
AdditionalLabel PlaceAdditional(int d, int spacing, int m, float face, float zone, float outward,
                                float y, const Support& sp, bool withCircle = true) {
    AdditionalLabel label{0.0F, 0.0F, y, d, spacing, m, false, false, false};
    const float text = AdditionalTextWidth(d, spacing, sp);
    label.circle = withCircle && m > 0 && SheetHasBarTable();
    const float circleReach = label.circle ? sp.P(1.0F + 2.0F * kAdditionalRadius) : 0.0F;
    const float unit = text + circleReach, gap = sp.P(1.0F);
    // The unit [text, circle] centred on the zone, or beyond the outer tick.
    label.start = face + outward * zone / 2.0F - unit / 2.0F;
    if (unit + 2.0F * gap > zone) {
        label.start = outward > 0.0F ? face + zone + gap : face - zone - gap - unit;
        label.beyond = true;
    }
    label.end = label.start + unit;
    return label;
}

void DrawAdditional(const AdditionalLabel& label, const Support& sp) {
    const float text = AdditionalTextWidth(label.d, label.spacing, sp);
    const float x = label.start + text / 2.0F;
    Callout(label.d, label.spacing, x, label.y, sp);
    if (!label.circle)
        return;
    UsePen(kLeaderPen);
    const float r = sp.P(kAdditionalRadius);
    if (label.circleOver)
        LABEL3(label.start + text - r, label.y + sp.P(0.5F) + r, label.mark, kAdditionalRadius,
               sp.n, kKeepLayer);
    else
        LABEL3(x + text / 2.0F + sp.P(1.0F) + r, label.y - sp.P(kCalloutHeight) / 2.0F, label.mark,
               kAdditionalRadius, sp.n, kKeepLayer);
    UseDimensionLayer();
}

// The left zone's callout, `before` the one the support before set in the span. Returns the
// callout as drawn, or, where the one before names this zone too, that one; `drawn` says whether
// a callout was drawn here.
AdditionalLabel LeftZoneCallout(const Support& sp, int dA, int mark, float zone,
                                const SpanLabel& before, bool& drawn) {
    const float face = sp.x0 - static_cast<float>(sp.w);
    const float y = static_cast<float>(sp.hL) + sp.hstub - 910.0F;
    const int spacing = StirrupSpacing(std::abs(sp.ileft));
    AdditionalLabel left = PlaceAdditional(dA, spacing, mark, face, zone, -1.0F, y, sp);
    // The circle is left to the right zone's callout where the unit would reach the span's start.
    const bool rightShows = sp.ipos <= sp.ilast;
    if (left.beyond && left.circle && rightShows && left.start < LeftSpanStart(sp) + sp.P(1.0F))
        left = PlaceAdditional(dA, spacing, mark, face, zone, -1.0F, y, sp, false);
    const AdditionalLabel& prev = before.label;
    const float row = sp.P(kCalloutHeight + 1.0F);
    const bool adjacent = sp.ndrawn > 1 && before.drawn == sp.ndrawn - 1;
    const bool mirrored = rightShows && StirrupSpacing(sp.ispan) == spacing;
    // Left out, the right zone's callout naming the same stirrups with their circle.
    const auto leftOut = [&] {
        drawn = false;
        left.d = 0;
        left.circle = false;
        return left;
    };
    // The support before left out its right zone's callout, which would have run onto this zone:
    // this one, where it would run onto that zone, is left out too where the right zone's callout
    // here names the same stirrups. Two crossings a short span apart then show their zones'
    // callouts on their outer sides only.
    if (adjacent && before.omitted && left.beyond && left.start < prev.start && mirrored)
        return leftOut();
    const bool meets = adjacent && left.beyond && std::fabs(prev.y - left.y) < row &&
                       left.start < prev.end + sp.P(1.0F);
    drawn = !(meets && left.Names(prev) && !before.omitted);
    if (!drawn)
        return prev; // the callout the support before set names this zone too
    if (meets) {
        left.y -= row;
        // Dropped a row, it would stand on the section cut the support before drew in the span:
        // the circle is left to the right zone's callout.
        const auto onCut = [&](const AdditionalLabel& l) {
            return MeetsLeftSpanCut(sp, l.start, l.end, l.y - sp.P(kCalloutHeight), l.y);
        };
        if (left.circle && rightShows && onCut(left)) {
            left = PlaceAdditional(dA, spacing, mark, face, zone, -1.0F, y, sp, false);
            left.y -= row;
        }
        // Its text still on that cut's number (a shorter span): left out where the right zone's
        // callout here names the same stirrups, with its circle (the zones mirror each other).
        if (mirrored && onCut(left))
            return leftOut();
        // Still on a cut (no right zone here to name the stirrups): it starts two paper
        // millimetres past the cut's number (not to read as a count of its bars), where it then
        // ends a paper millimetre short of the face.
        AdditionalLabel past = left;
        for (std::optional<float> cut = onCut(past); cut; cut = onCut(past)) {
            const float shift = *cut + sp.P(2.0F) - past.start;
            past.start += shift;
            past.end += shift;
        }
        if (past.start != left.start && past.end + sp.P(1.0F) <= face)
            left = past;
    }
    DrawAdditional(left, sp);
    return left;
}

// The right zone's callout, `left` the left zone's callout (none without a left zone). Beyond its
// tick, where it would run onto the next crossing's left zone (a short span), it is left out
// where the left zone's callout here names the same stirrups with their circle (the zones mirror
// each other). Where it would reach the next column's dowel chain: it leaves out the circle the
// left zone's callout shows; where the text still runs onto the chain's line, it is left out
// where the left zone's callout names the same stirrups; where the text ends before the chain's
// numbers but the circle does not, the circle stands over the text's end.
void RightZoneCallout(const Support& sp, int dA, int mark, float zone,
                      const AdditionalLabel* left) {
    const float face = sp.x0 + static_cast<float>(sp.w);
    const float y = static_cast<float>(sp.hL) + sp.hstub - 910.0F;
    const int spacing = StirrupSpacing(sp.ispan);
    AdditionalLabel right = PlaceAdditional(dA, spacing, mark, face, zone, 1.0F, y, sp);
    if (right.beyond && left != nullptr && left->circle && left->Names(right) && sp.nextZoneTick &&
        right.end + sp.P(1.0F) > *sp.nextZoneTick) {
        g_spanLabel = SpanLabel{sp.ndrawn, right, true};
        return;
    }
    const auto reaches = [&](float end) { return sp.cNext != 0 && end + sp.P(1.0F) > sp.nextLeft; };
    const bool markShown = left != nullptr && left->circle;
    if (right.beyond && right.circle && markShown && reaches(right.end))
        right = PlaceAdditional(dA, spacing, mark, face, zone, 1.0F, y, sp, false);
    if (right.beyond && reaches(right.end)) {
        const float textEnd = right.start + AdditionalTextWidth(dA, spacing, sp);
        if (left != nullptr && left->Names(right) && textEnd + sp.P(1.0F) > sp.nextChain)
            return;
        // The chain's numbers, 2.5 paper mm high, stand half a millimetre off its line.
        if (right.circle && textEnd <= sp.nextChain - sp.P(3.0F)) {
            right.circleOver = true;
            right.end = textEnd;
        }
    }
    DrawAdditional(right, sp);
    if (right.beyond)
        g_spanLabel = SpanLabel{sp.ndrawn, right};
}

// Step 15: the zone of additional stirrups beside a crossing beam, each side's callout naming
// their mark. Two crossings a short span apart each set their callout beyond its zone into that
// span: where the left zone's callout would meet the one the support before set there, a callout
// naming the same stirrups names both zones (it stands between their ticks) and this one is not
// drawn; one naming others drops a row. Where the callouts would run onto each other's zones,
// each is left out where the zone across its crossing names the same stirrups. A left zone's
// callout beyond its tick that would run past the span's start onto the support before (a short
// span), or dropped a row onto that support's section cut, leaves out its circle where the right
// zone's callout shows that mark, and is left out where even its text stands on the cut's number
// and the right zone's callout names the same stirrups; without a right zone (the beam's last
// support) it starts past the cut's number where it still ends short of the face. The right zone's
// callout keeps clear of the next column's dowel chain (RightZoneCallout).
void AdditionalStirrups(const Support& sp) {
    const SpanLabel before = g_spanLabel;
    g_spanLabel = SpanLabel{};
    const int dA = Piece(sp.ipsec, 9, 8);
    const int mark = Piece(sp.ipsec, kAdditionalStirrups, 2);
    if (!sp.crossing || sp.h < sp.hX || dA <= 0)
        return;
    // Each side's zone as the plan's additional stirrups count it.
    const int z = annotation::AdditionalStirrupZone(2 * sp.w, sp.h, sp.hX);
    const float x0 = sp.x0, w = static_cast<float>(sp.w), zf = static_cast<float>(z);
    const float top = static_cast<float>(sp.hL) + sp.hstub;
    AdditionalLabel left;
    bool leftDrawn = false, leftZone = false;
    if (sp.ipos > sp.ifirst) {
        Dim(x0 - w, x0 - w - zf, top - 1300.0F, top - 900.0F, sp, 1);
        left = LeftZoneCallout(sp, dA, mark, zf, before, leftDrawn);
        leftZone = true;
    }
    if (sp.ipos <= sp.ilast) {
        Dim(x0 + w, x0 + w + zf, top - 1300.0F, top - 900.0F, sp, 1);
        // A callout the support before set names the left zone as well: it shows the mark, but
        // stands past the left zone, not beside this crossing.
        AdditionalLabel shown = left;
        if (leftZone && !leftDrawn)
            shown.d = 0;
        RightZoneCallout(sp, dA, mark, zf, leftZone ? &shown : nullptr);
    }
}

// The support bars' reach past the left face, from x1 to the face at x2, its line at y2. A number
// wider than the reach stands outside its outer end, as elsewhere; beside a column the dowels'
// height chain runs there, so it stands over its line instead, ending half a paper millimetre
// short of the face. A reach ending inside the column (x2 the axis) has its number there too,
// not inside the column over the dowels.
void LeftFaceDim(const Support& sp, float x1, float x2, float y1, float y2) {
    const float width = NumberWidth(sp, x2 - x1);
    const float face = sp.x0 - static_cast<float>(sp.c);
    if (sp.icol == 0 || (width + sp.P(2.0F) <= x2 - x1 && x2 <= face)) {
        Dim(x1, x2, y1, y2, sp, 1);
        return;
    }
    const float end = std::min(x2, face) - sp.P(0.5F);
    DimNumberOverLine(sp, x1, x2, y1, y2, 1.0F, end - width / 2.0F);
}

// True when the support's reach past its left (right) face is dimensioned.
bool ReachDimensioned(const Support& sp, bool left) {
    const bool bothSpans = sp.ileft > 0 && sp.iright > 0 && sp.barsEnd;
    if (sp.hL == sp.h && !bothSpans)
        return false;
    return left ? sp.hL > sp.h || (sp.ipos > sp.ifirst && sp.barsEnd)
                : sp.hL < sp.h || (sp.ipos <= sp.ilast && sp.barsEnd);
}

} // namespace

void ForgetAdditionalLabels() {
    g_spanLabel = SpanLabel{};
}

std::optional<float> RightZoneCalloutEnd(const Support& sp) {
    if (g_spanLabel.drawn == 0 || g_spanLabel.drawn != sp.ndrawn)
        return std::nullopt;
    return g_spanLabel.label.end;
}

namespace {

// Where a face's distance d from the axis has its number outside the face's end, a paper
// millimetre off: from its start to its end along the line.
std::pair<float, float> OutsideFace(const Support& sp, float face, float xa, float d) {
    const float width = NumberWidth(sp, d);
    const float near = face < xa ? face - sp.P(1.0F) : face + sp.P(1.0F);
    const float far = face < xa ? near - width : near + width;
    return {std::min(near, far), std::max(near, far)};
}

// Without a column the faces' dimensions run on the line of the clear spans beside them: true
// where the centred number of the clear span beside the face (the left span, or an open right
// end) would meet this face's number outside the face (a short overhang).
bool SpanNumberOutsideFace(const Support& sp, float face, float xa, float d) {
    if (sp.icol != 0)
        return false;
    const float x0 = sp.x0, w = static_cast<float>(sp.w);
    float xl = 0.0F, xr = 0.0F, top = 0.0F;
    if (face < xa && sp.ipos > sp.ifirst) {
        xl = LeftSpanStart(sp);
        xr = x0 - w;
        top = LeftSpanTop(sp);
    } else if (face > xa && sp.iright < 0 && sp.ipos == sp.ilast) {
        xl = x0 + w;
        xr = x0 + static_cast<float>(sp.R);
        top = static_cast<float>(sp.hL) + sp.hstub;
    } else {
        return false;
    }
    if (std::fabs(top - 550.0F - FaceDimensionLine(sp)) >= sp.P(3))
        return false;
    const float centre = (xl + xr) / 2.0F, half = NumberWidth(sp, xr - xl) / 2.0F;
    const auto [from, to] = OutsideFace(sp, face, xa, d);
    return from < centre + half + sp.P(1) && to > centre - half - sp.P(1);
}

// A face's distance whose number stands centred over its own distance, lifted clear of the
// extension lines' ends: one too short for its number where the clear span's number takes the
// place outside the face.
bool FaceNumberLifted(const Support& sp, float face, float xa) {
    const float d = std::fabs(face - xa);
    return d >= 5.0F && NumberWidth(sp, d) + sp.P(1.0F) > d &&
           SpanNumberOutsideFace(sp, face, xa, d);
}

} // namespace

std::pair<float, float> FaceNumberOutside(const Support& sp, float face, float xa) {
    const float d = std::fabs(face - xa);
    if (d < 5.0F || NumberWidth(sp, d) + sp.P(1.0F) <= d || FaceNumberLifted(sp, face, xa))
        return {0.0F, 0.0F};
    return OutsideFace(sp, face, xa, d);
}

void FaceToAxisDim(const Support& sp, float face, float xa, float y1, float y2) {
    const float ext = face < xa ? 1.0F : -1.0F;
    if (FaceNumberLifted(sp, face, xa)) {
        // Its middle 1.25 paper millimetres over the extension lines' ends (2 over the line)
        // and a little more.
        DimNumberAt(face, y1, xa, y1, ext, y2 - y1, 0.0F, 0, sp.n,
                    drawkit::NumberAt{(face + xa) / 2.0F, y2 + sp.P(3.6F)});
        return;
    }
    const auto [from, to] = FaceNumberOutside(sp, face, xa);
    const float d = std::fabs(face - xa);
    // A number wider than the distance already stands outside its first end.
    if (from >= to || NumberWidth(sp, d) > d) {
        DIM8(face, xa, y1, y2, 50, 0, 0, sp.n);
        return;
    }
    // The number outside the face's end, a paper millimetre off, as a wider one stands.
    DimNumberOverLine(sp, face, xa, y1, y2, ext, (from + to) / 2.0F);
}

namespace {

// The right reach's number where it is wider than the reach or the reach ends inside the column
// (else none). Wider, it stands outside the reach's outer end, a paper millimetre off, as
// elsewhere; where the right span's marks over the beam, moved left to it, would still reach the
// next support's dimensions (a short span), it stands over its line from half a paper millimetre
// past the face instead, the marks beside it. A reach ending inside the column has its number
// from half a paper millimetre past the column's face, not inside the column over the dowels (as
// on the left).
struct ReachNumber {
    float width = 0.0F;
    std::optional<float> from; // where the number starts over the line; none: past the outer end
};

ReachNumber RightReachNumber(const Support& sp) {
    const float w = static_cast<float>(sp.w), r = static_cast<float>(sp.r);
    const float face = sp.r > sp.w ? w : 0.0F;
    const float width = NumberWidth(sp, std::fabs(r - face));
    if (!ReachDimensioned(sp, false))
        return {};
    const float column = static_cast<float>(sp.c);
    if (sp.icol != 0 && face < column)
        return {width, sp.x0 + column + sp.P(0.5F)};
    if (width <= std::fabs(r - face))
        return {};
    const float outside = sp.x0 + std::max(w, r) + sp.P(1) + width;
    const bool crowded =
        sp.RightSpanDrawn() && outside + sp.P(0.5F) + TopMarksWidth(sp) > sp.nextLeft;
    if (sp.r > sp.w && crowded)
        return {width, sp.x0 + w + sp.P(0.5F)};
    return {width, std::nullopt};
}

} // namespace

float RightReachEnd(const Support& sp) {
    const float w = static_cast<float>(sp.w), r = static_cast<float>(sp.r);
    if (!ReachDimensioned(sp, false))
        return sp.x0 + w;
    const ReachNumber number = RightReachNumber(sp);
    const float end = sp.x0 + std::max(w, r);
    if (number.from)
        return std::max(end, *number.from + number.width);
    return number.width == 0.0F ? end : end + sp.P(1) + number.width;
}

namespace {

// The dowels' height chain's dimensions, by the support's left face.
void DowelChainDims(const Support& sp) {
    const float xp = sp.x0 - static_cast<float>(sp.c) - 150.0F;
    const float xd = DowelChainX(sp);
    for (const auto& [ya, yb] : DowelChain(sp))
        Dim(xp, xd, ya, yb, sp, 0, 90);
}

} // namespace

void DrawSupportDimensions(const Support& sp) {
    UseDimensionLayer();
    const float x0 = sp.x0, w = static_cast<float>(sp.w), r = static_cast<float>(sp.r);
    const float hmax = static_cast<float>(sp.hmax);
    const float face = sp.r > sp.w ? w : 0.0F;
    if (ReachDimensioned(sp, true))
        LeftFaceDim(sp, x0 - r, x0 - face, hmax + 100.0F, hmax + 250.0F);
    if (ReachDimensioned(sp, false)) {
        const ReachNumber number = RightReachNumber(sp);
        if (number.from)
            DimNumberOverLine(sp, x0 + face, x0 + r, hmax + 100.0F, hmax + 250.0F, 1.0F,
                              *number.from + number.width / 2.0F);
        else
            Dim(x0 + r, x0 + face, hmax + 100.0F, hmax + 250.0F, sp, 1);
    }
    if (sp.icol != 0)
        DowelChainDims(sp);
}

std::vector<std::pair<float, float>> DowelChain(const Support& sp) {
    if (sp.icol == 0)
        return {};
    const float hmax = static_cast<float>(sp.hmax);
    const float y1 = hmax + sp.hc;
    const float s = static_cast<float>(sp.s);
    const int method = CFBCTRL.LJFF_;
    if (method == 2 || method == 3)
        return {{y1, hmax}, {y1, y1 + static_cast<float>(sp.lweld)}};
    std::vector<std::pair<float, float>> chain = {{y1, hmax}, {y1 + s, y1}};
    if (method == 1)
        chain.emplace_back(y1 + s, y1 + 2.0F * s);
    return chain;
}

bool OnDowelChainNumber(const Support& sp, float y) {
    for (const auto& [ya, yb] : DowelChain(sp)) {
        // The number, 2.5 paper mm high, stands along the middle of its dimension.
        const int digits = static_cast<int>(std::to_string(std::lround(std::fabs(ya - yb))).size());
        const float half = sp.P(0.5F * static_cast<float>(digits) * 2.5F * 0.7F + 1.0F);
        if (std::fabs(y - (ya + yb) / 2.0F) < half)
            return true;
    }
    return false;
}

float DowelChainX(const Support& sp) {
    return sp.x0 - static_cast<float>(std::max(sp.r + 200, sp.c + 450));
}

void DrawSpanDimensions(const Support& sp) {
    UseDimensionLayer();
    if (sp.RightSpanDrawn())
        ExtensionDims(sp, sp.ispan, 1, sp.R, 1.0F);
    if (sp.LeftSpanDrawn())
        ExtensionDims(sp, std::abs(sp.ileft), 4, sp.L, -1.0F);
    SpanChain(sp);
    AdditionalStirrups(sp);
}

} // namespace detail::elev
