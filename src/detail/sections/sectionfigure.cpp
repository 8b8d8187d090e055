// One cross-section figure of the detail sheet: the concrete outline with its cushion, the
// dimensions and level mark, the caption, the stirrup with its label, the longitudinal bars, the
// side-bar rows and the flange bars with their leaders and labels.
#include "detail/sections/sheetsections.h"

#include "design/code/barcentres.h"
#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sections/sectionbars.h"
#include "detail/sections/sidebarrows.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr detail::Pen kOutlinePen{21, 1, 1, 14, 1};
constexpr int kBreakLayer = 107;
constexpr int kLabelLayer = 1107;
constexpr float kLabelRadius = 3.0F;
constexpr float kCushion = 100.0F; // thickness and projection of the cushion layer, mm

// Kinds of the packed bar values (from 1).
constexpr int kStirrupKind = 9;
constexpr int kSideKind = 10;
constexpr int kTieKind = 11;
constexpr int kAcrossKind = 12;
constexpr int kAlongKind = 13;

int Millimetres(float metres) {
    return rt::Nint(metres * 1000.0F);
}

bool IsBarMark(int mark) {
    return mark >= 1 && mark <= detail::kMaxSheetBars;
}

// The diameter of a bar mark (its magnitude), 0 for no bar.
int Diameter(int mark) {
    return IsBarMark(mark) ? std::abs(CFBSHEET.secondDiameters[mark - 1]) : 0;
}

// The spacing that the sheet's bar list keeps for a flange bar, 0 for no bar.
int Spacing(int mark) {
    return IsBarMark(mark) ? CFBSHEET.SHEETBAR[mark - 1][4] : 0;
}

int PartnerMark(int kind) {
    return CFBSHEET.partnerMarks[kind - 1];
}

// The bar-mark circle and, when the partner's bar differs, its mark in brackets dx further left
// (dx < 0) or right.
void MarkWithPartner(float x, float y, int mark, int kind, float dx, float s) {
    LABEL3(x, y, mark, kLabelRadius, s, kLabelLayer);
    const int partner = PartnerMark(kind);
    if (partner > 0 && partner != mark)
        ADD_LABEL(x + dx, y, partner, s, 0.0F);
}

void Line(float x1, float y1, float x2, float y2) {
    cfgDrawLine(x1, y1, x2, y2);
}

// The figure's frame, in model millimetres of the figure's coordinate system.
struct Frame {
    float s = 1.0F;
    float y0 = 0.0F;
    int B = 0, H = 0;
    int flange = 0, hw = 0, h0 = 0;
    float xwl = 0, xwr = 0, yt = 0;
    float xl = 0, xr = 0;
    float ye = 0, yw = 0;
    bool raft = false, slabOnTop = false;
};

Frame MakeFrame(int t, float xc, float y0, int b, int h, const detail::SectionTypeTable& types,
                int& raft) {
    Frame f;
    f.s = detail::SectionScale();
    f.slabOnTop = CSLABGJ.LDH_ == 1;
    if (f.slabOnTop)
        raft = 1;
    f.raft = raft != 0;
    const auto type = [&](int j) { return types[j - 1][t - 1]; };
    f.y0 = y0;
    f.B = b;
    f.H = h;
    f.flange = Millimetres(type(3));
    f.hw = Millimetres(type(2));
    f.h0 = h - f.hw;
    // Exact halves, so that an odd web or flange width is dimensioned as it is.
    f.xwl = xc - static_cast<float>(b) / 2.0F;
    f.xwr = xc + static_cast<float>(b) / 2.0F;
    f.yt = static_cast<float>(h);
    if (!f.raft) {
        f.xl = xc - static_cast<float>(f.flange) / 2.0F;
        f.xr = xc + static_cast<float>(f.flange) / 2.0F;
    } else {
        f.xl = f.xwl - 4.0F * f.s;
        f.xr = f.xwr + 4.0F * f.s;
    }
    int ye = Millimetres(type(5));
    int yw = Millimetres(type(4));
    if (f.slabOnTop) {
        ye = h - ye;
        yw = h - yw;
    }
    f.ye = static_cast<float>(ye);
    f.yw = static_cast<float>(yw);
    return f;
}

// An edge of the outline; one shorter than a tenth of a paper millimetre (the flange's end and
// top where the flange is as wide as the web or has no thickness) would show as a dot, and is
// left out.
void Edge(float x1, float y1, float x2, float y2, float s) {
    if (std::hypot(x2 - x1, y2 - y1) >= 0.1F * s)
        Line(x1, y1, x2, y2);
}

void DrawOutline(const Frame& f) {
    const float y0 = f.y0, yc = f.y0 - kCushion;
    const auto edge = [s = f.s](float x1, float y1, float x2, float y2) {
        Edge(x1, y1, x2, y2, s);
    };
    detail::UsePen(kOutlinePen);
    if (f.slabOnTop) {
        edge(f.xl, f.yt, f.xr, f.yt);
        edge(f.xl, f.yw, f.xwl, f.yw);
        edge(f.xwl, f.yw, f.xwl, y0);
        edge(f.xwl, y0, f.xwr, y0);
        edge(f.xwr, y0, f.xwr, f.yw);
        edge(f.xwr, f.yw, f.xr, f.yw);
        PODNX(f.xl, f.yt, f.yw, 0, kBreakLayer, f.s);
        PODNX(f.xr, f.yt, f.yw, 0, kBreakLayer, f.s);
        return;
    }
    edge(f.xl, y0, f.xr, y0);
    edge(f.xl, f.ye, f.xwl, f.yw);
    edge(f.xwl, f.yw, f.xwl, f.yt);
    edge(f.xwl, f.yt, f.xwr, f.yt);
    edge(f.xwr, f.yt, f.xwr, f.yw);
    edge(f.xwr, f.yw, f.xr, f.ye);
    if (!f.raft) {
        edge(f.xl, y0, f.xl, f.ye);
        edge(f.xr, y0, f.xr, f.ye);
        const float cl = f.xl - kCushion, cr = f.xr + kCushion;
        edge(f.xl, y0, cl, y0);
        edge(cl, y0, cl, yc);
        edge(cl, yc, cr, yc);
        edge(cr, yc, cr, y0);
        edge(cr, y0, f.xr, y0);
        return;
    }
    // The raft slab and the cushion under it are broken off beside the web.
    PODNX(f.xl, f.ye, yc, 0, kBreakLayer, f.s);
    PODNX(f.xr, f.ye, yc, 0, kBreakLayer, f.s);
    detail::UsePen(kOutlinePen);
    edge(f.xl, yc, f.xr, yc);
}

// The rows of side bars of a figure: n rows, row i (from 1) at y0 + i p; the tie bars on row
// tieRow.
struct SideRows {
    int n = 0;
    float y0 = 0.0F, p = 0.0F;
    int tieRow = 0;
    // Added up row by row, as the rows are drawn.
    float Level(int i) const {
        float y = y0;
        for (int k = 1; k <= i; ++k)
            y += p;
        return y;
    }
};

// One bar at each face per row, the rows spread over the web at 200 mm or less, with the tie
// bars on the second row (the first when there is one row).
SideRows RowsOf(const Frame& f, const int* cnt) {
    const float s = f.s;
    SideRows r;
    r.n = std::min(cnt[kSideKind - 1] / 2, detail::kMaxSideBarRows);
    if (r.n < 1) {
        r.n = 0;
        return r;
    }
    // Rows that fit into the web at 200 mm, between the cover and the bars.
    const int fit = rt::Nint(static_cast<float>(f.hw - 40 - 10) / 200.0F) - 1;
    r.y0 = f.y0;
    if (r.n > fit) {
        r.p = (static_cast<float>(f.H) - 3.0F * s) / static_cast<float>(r.n + 1);
    } else {
        r.p = (static_cast<float>(f.hw) - 2.0F * s) / static_cast<float>(r.n + 1);
        if (!f.slabOnTop)
            r.y0 = f.y0 + static_cast<float>(f.h0) - 1.5F * s;
    }
    r.tieRow = r.n == 1 ? 1 : 2;
    return r;
}

// Where the dimension column (the flange's and the cushion's dimension lines; the total
// height's stands 7 paper mm further out) and the apex of the level mark stand.
struct DimensionPlaces {
    float column = 0.0F, level = 0.0F;
};

// The column stands 20 paper mm beyond the flange's end, and never nearer the web face than 35
// paper mm (as in a raft), so that the side bars' marks, which reach 32 paper mm left of the web,
// stand clear of the total height's line. The level mark stands on the underside 3 paper mm
// right of the column; where the lowest side bars' marks come down to it (6.5 paper mm under
// their row, the mark's text 6 over the underside: a section without a flange), it stands on
// the underside's line beyond the figure's right end instead, where only the bottom bars'
// leaders run, under it.
DimensionPlaces PlaceDimensions(const Frame& f, const SideRows& rows, bool sideMarks) {
    const float s = f.s;
    DimensionPlaces at;
    at.column = f.xwl - 35.0F * s;
    if (!f.raft)
        at.column = std::min(at.column, f.xl - 20.0F * s);
    at.level = at.column + 3.0F * s;
    const bool low = sideMarks && rows.n > 0 && rows.Level(1) - 6.5F * s < f.y0 + 7.0F * s;
    if (low)
        at.level = f.xr + (f.raft ? 0.0F : kCushion) + 3.0F * s;
    return at;
}

// The width of a dimension's number for `length` at scale s, and whether it fits the length but
// not between its two ticks' strokes (75 at 1:20): there it would stand on them.
struct SectionNumber {
    float width = 0.0F;
    bool onTicks = false;
};

SectionNumber NumberFor(float length, float s) {
    const float charW = std::fabs(CDIMVARS.DIMTXTW * s);
    const float tick = CDIMVARS.DIMTICK * s * 0.7071F;
    const float width = static_cast<float>(std::to_string(rt::Nint(length)).size()) * charW;
    return {width, length > 0.0F && width <= length && width + 2.0F * tick > length};
}

// The rise of the flange top (none when uniform), measured at x1 with its line at x2, over the
// flange edge's dimension. A number on its ticks stands beyond the rise's upper end, clear of
// them, on the side the number would take.
void FlangeRise(const Frame& f, float x1, float x2) {
    const float s = f.s, rise = f.yw - f.ye;
    const SectionNumber number = NumberFor(rise, s);
    if (!number.onTicks) {
        DIM8(x1, x2, f.yw, f.ye, static_cast<int>(std::floor(1.5F * s)), 1, 90, s);
        return;
    }
    const float charH = std::fabs(CDIMVARS.DIMTXTH * s);
    const float tick = CDIMVARS.DIMTICK * s * 0.7071F;
    const drawkit::NumberAt at{x2 - 0.75F * charH, f.yw + tick + 0.5F * s + number.width / 2.0F};
    DimNumberAt(x1, f.yw, x1, f.ye, 0.0F, std::fabs(x2 - x1), 0.0F, 0, s, at);
}

// An overhang from the flange's end to the web face, measured at y1 with its line at y2 under
// them. A number wider than the overhang stands beyond the flange's end, away from the web's
// number; one on its ticks stands there too, where the host puts a wider one.
void Overhang(const Frame& f, float end, float face, float y1, float y2) {
    const float s = f.s;
    if (!NumberFor(std::fabs(face - end), s).onTicks) {
        DIM8(end, face, y1, y2, static_cast<int>(std::floor(1.5F * s)), 1, 0, s);
        return;
    }
    const float charW = std::fabs(CDIMVARS.DIMTXTW * s), charH = std::fabs(CDIMVARS.DIMTXTH * s);
    const float outward = end < face ? -1.0F : 1.0F;
    const drawkit::NumberAt at{end + outward * 2.0F * charW, y2 + 0.75F * charH};
    DimNumberAt(std::fmin(end, face), y1, std::fmax(end, face), y1, 0.0F, y1 - y2, 0.0F, 0, s, at);
}

void DrawDimensions(const Frame& f, float level, const DimensionPlaces& at) {
    const float s = f.s, y0 = f.y0, dx = at.column;
    const int g = static_cast<int>(std::floor(1.5F * s));
    const float dx1 = dx - 7.0F * s, dx2 = dx + 7.0F * s;
    const float dy = y0 - 37.0F * s, dy2 = dy + 8.0F * s, dy1 = dy - 7.0F * s;
    const auto vertical = [&](float x1, float x2, float y1, float y2) {
        DIM8(x1, x2, y1, y2, g, 1, 90, s);
    };
    const auto horizontal = [&](float x1, float x2, float y1, float y2) {
        DIM8(x1, x2, y1, y2, g, 1, 0, s);
    };
    if (!f.slabOnTop) {
        vertical(dx2, dx, y0, f.ye); // the flange edge
        FlangeRise(f, dx2, dx);
    } else {
        vertical(dx2, dx, f.yw, f.yt); // the slab
    }
    vertical(dx, dx1, y0, f.yt);
    horizontal(f.xwl, f.xwr, dy2, dy);
    if (!f.slabOnTop)
        vertical(dx2, dx1, y0 - kCushion, y0);
    if (level != 0.0F)
        HEIGHT_KUB(at.level, y0, level * 1000.0F, 1, s);
    if (f.raft)
        return;
    // Each overhang measured from the flange's end, as the cushion's projections.
    Overhang(f, f.xl, f.xwl, dy2, dy);
    Overhang(f, f.xr, f.xwr, dy2, dy);
    horizontal(f.xl, f.xr, dy, dy1);
    horizontal(f.xl - kCushion, f.xl, dy2, dy1);
    horizontal(f.xr + kCushion, f.xr, dy2, dy1);
}

// Where the stirrup's label stands: its leader's height and the web face it runs out from.
struct LabelPlace {
    float y = 0.0F;
    bool left = false;
};

// Labels' leaders out to one side stand a pitch apart, so that their circles and texts clear.
constexpr float kLeaderPitch = 6.5F; // paper mm

// Of the heights `tried`, the one nearest `from` between lo and hi that `clear` takes.
template <class Clear>
std::optional<float> NearestClear(float from, const std::vector<float>& tried, float lo, float hi,
                                  Clear clear) {
    std::optional<float> best;
    for (const float y : tried)
        if (y >= lo && y <= hi && clear(y) &&
            (!best || std::fabs(y - from) < std::fabs(*best - from)))
            best = y;
    return best;
}

// Whether y is a pitch clear of every leader of `inner`.
bool ClearOfInner(float y, const detail::InnerLeaders& inner, float s) {
    for (int i = 0; i < inner.n; ++i)
        if (std::fabs(y - inner.y[static_cast<std::size_t>(i)]) < (kLeaderPitch - 0.01F) * s)
            return false;
    return true;
}

// The heights a pitch either side of each leader of `inner`, and `more`.
std::vector<float> BesideInner(const detail::InnerLeaders& inner, float s,
                               std::vector<float> more) {
    for (int i = 0; i < inner.n; ++i) {
        const float y = inner.y[static_cast<std::size_t>(i)];
        more.insert(more.end(), {y - kLeaderPitch * s, y + kLeaderPitch * s});
    }
    return more;
}

// The height of the tie bars' leader, out to the right: 3.5 paper mm over the tie row, or where
// a leader of the bars' second layers runs within a pitch of that, the nearest height a pitch
// clear of them between the covers (the leader runs obliquely down to it as well as up).
float TieLeaderLevel(const Frame& f, const SideRows& rows, const detail::InnerLeaders& inner,
                     float cover) {
    const float s = f.s;
    const float own = rows.Level(rows.tieRow) + detail::kTieLeaderRise * s;
    const auto clear = [&](float y) { return ClearOfInner(y, inner, s); };
    if (rows.n < 1 || clear(own))
        return own;
    return NearestClear(own, BesideInner(inner, s, {}), f.y0 + cover + 2.0F * s,
                        f.yt - cover - 2.0F * s, clear)
        .value_or(own);
}

// The stirrup's leader runs out to the right half-way up the web, 5 paper mm under the tie bars'
// leader (at tieY) where that runs out near that height (clear of the tie bars' callout and
// circle). Where a leader of the bars' second layers runs within a pitch of that, it takes the
// nearest height clear of them and of the tie bars' between the flange and the top cover; where
// the right has none (a small section with two layers at both faces and a tie), the height
// nearest the web's middle clear of the side bars' leaders on the left; else it stays.
LabelPlace StirrupLabelPlace(const Frame& f, const SideRows& rows,
                             const detail::InnerLeaders& inner, float side, float tieY) {
    const float s = f.s, pitch = kLeaderPitch * s;
    const float middle = (f.yw + f.yt) / 2.0F;
    const bool tie = rows.n > 0;
    const auto nearTie = [&](float y) {
        return tie && y > tieY - 5.0F * s && y < tieY + 11.0F * s;
    };
    const float preferred = nearTie(middle) ? tieY - 5.0F * s : middle;
    const auto clearRight = [&](float y) { return ClearOfInner(y, inner, s) && !nearTie(y); };
    if (clearRight(preferred))
        return {preferred, false};
    const float lo = f.yw + 3.5F * s, hi = f.yt - side - 2.0F * s;
    if (const std::optional<float> y =
            NearestClear(preferred, BesideInner(inner, s, {tieY - 5.0F * s, tieY + 11.0F * s}), lo,
                         hi, clearRight))
        return {*y, false};
    // The side bars' leaders turn left 3.5 paper mm under their rows.
    std::vector<float> sideLeaders, left{middle};
    for (int i = 1; i <= rows.n; ++i)
        sideLeaders.push_back(rows.Level(i) - 3.5F * s);
    for (const float y : sideLeaders)
        left.insert(left.end(), {y - pitch, y + pitch});
    const auto clearLeft = [&](float y) {
        return std::all_of(sideLeaders.begin(), sideLeaders.end(),
                           [&](float o) { return std::fabs(y - o) >= pitch - 0.01F * s; });
    };
    if (const std::optional<float> y = NearestClear(middle, left, lo, hi, clearLeft))
        return {*y, true};
    return {preferred, false};
}

// The stirrup's leader starts 1 paper mm inside its leg, side mm from the web face, and runs out
// where StirrupLabelPlace says, with the callout (and the circles on a sheet with rebar tables)
// beyond its end.
void DrawStirrupLabel(const Frame& f, const int* mark, float side, const SideRows& rows,
                      const detail::StirrupSet& set, const detail::InnerLeaders& inner,
                      float tieY) {
    const float s = f.s;
    const LabelPlace at = StirrupLabelPlace(f, rows, inner, side, tieY);
    const float out = at.left ? -1.0F : 1.0F; // away from the web
    const float face = at.left ? f.xwl : f.xwr;
    const float ym = at.y;
    detail::UsePen(detail::kLeaderPen);
    Line(face - out * (side + s), ym, face + out * 7.0F * s, ym);
    const int stirrup = mark[kStirrupKind - 1];
    // The callout "Φ10@200(4)": grade, diameter, spacing and legs of the figure's stirrups, after
    // the circle (and the partner's bracketed circle) on a sheet with rebar tables.
    std::string text = rt::StrCat(detail::GradeCharacter(CFBCTRL.IG1_), Diameter(stirrup));
    if (set.spacing > 0)
        text += rt::StrCat('@', set.spacing);
    if (set.legs > 0)
        text += rt::StrCat('(', set.legs, ')');
    float x = face + out * 7.0F * s;
    if (detail::SheetHasBarTable()) {
        MarkWithPartner(face + out * 10.0F * s, ym, stirrup, kStirrupKind, out * 8.0F * s, s);
        const int partner = PartnerMark(kStirrupKind);
        x = face + out * (partner > 0 && partner != stirrup ? 24.0F : 14.0F) * s;
    }
    constexpr int kEndsAt = 1, kBeginsAt = 3, kMiddle = 2;
    detail::DrawPlainText(text.data(), static_cast<int>(text.size()), x, ym, 2.5F * s, 3.5F * s,
                          at.left ? kEndsAt : kBeginsAt, kMiddle, 0.0F);
}

// The rows of side bars with their tie bars.
void DrawSideBars(const Frame& f, const SideRows& rows, const int* mark, int cls,
                  const detail::BarCover& cover, float tieY) {
    const float s = f.s;
    if (rows.n < 1)
        return;
    // The tie callout names the tie bars' own diameter; the stirrups' when the ties have no mark.
    const int tieMark = mark[kTieKind - 1];
    const int dTie = IsBarMark(tieMark) ? Diameter(tieMark) : Diameter(mark[kStirrupKind - 1]);
    const int side = mark[kSideKind - 1];
    const int dSide = Diameter(side);
    // The rows' bars stand inside the stirrup's legs: their centres the cover, the stirrup and
    // half their own diameter from the faces, where the row draws them 2 paper mm inside.
    const float inset = cover.side + static_cast<float>(cover.stirrup) +
                        static_cast<float>(dSide) / 2.0F - 2.0F * s;
    const float xl = f.xwl + inset, xr = f.xwr - inset;
    for (int i = 1; i <= rows.n; ++i) {
        const bool tieRow = i == rows.tieRow;
        detail::SideBarRow({xl, xr, rows.Level(i), tieY}, side, PartnerMark(kSideKind),
                           tieRow ? tieMark : 0, dSide, tieRow, dTie, cls);
    }
}

// The distribution bars of the overhangs: on the transverse bar (its ends xa and xb) at the
// height yd, nd on each overhang from the flange ends inward, at the spacing of the design
// parameters; without a spacing there are none to place.
struct Distribution {
    float xd = 0.0F, yd = 0.0F;
    int q = 0, nd = 0;
};

Distribution DistributionBars(const Frame& f, float xa, float xb, float yd) {
    Distribution d;
    d.q = CFBDESIGN.FDISTSPC;
    d.nd =
        d.q > 0 ? static_cast<int>(std::floor((f.xr - f.xwr) / static_cast<float>(d.q) + 1.0F)) : 0;
    d.xd = xa + f.s;
    d.yd = yd;
    detail::UsePen(detail::kBarPen);
    for (int i = 0; i < d.nd; ++i) {
        const float step = static_cast<float>(i * d.q);
        detail::DrawBarDot(d.xd + step, yd, f.s);
        detail::DrawBarDot(xb - f.s - step, yd, f.s);
    }
    return d;
}

// The distribution bars' leaders down from the left dots and their label beyond the flange's
// end, clear of the transverse bars' leader at xt.
void LabelDistributionBars(const Frame& f, const Distribution& d, int along, float xt) {
    const float s = f.s;
    detail::UsePen(detail::kLeaderPen);
    const float yd2 = f.y0 - 10.0F * s;
    for (int i = 0; i < d.nd; ++i) {
        const float x = d.xd + static_cast<float>(i * d.q);
        Line(x, d.yd, x, yd2);
    }
    // The callout stands centred 6 paper mm beyond the flange's end; over an overhang too short
    // to hold it clear of the transverse bars' leader, it stands further out, ending a paper
    // millimetre before that leader, with its leader's end and marks.
    const auto width = static_cast<float>(StirrupCalloutText(Diameter(along), d.q, 1).size());
    const float xc = std::min(f.xl - 6.0F * s, xt - s - width * detail::kCalloutWidth * s / 2.0F);
    if (d.nd > 0)
        Line(d.xd + static_cast<float>((d.nd - 1) * d.q), yd2, xc - 7.0F * s, yd2);
    if (detail::SheetHasBarTable())
        MarkWithPartner(xc - 10.0F * s, yd2, along, kAlongKind, -8.0F * s, s);
    ZZJJJ_KUB(Diameter(along), d.q, xc, yd2, 0.0F, 1, s);
}

// The transverse flange bar with its hooks, the distribution bars of the overhangs, and their
// leaders and labels. A kind without a bar mark is absent (an overhang too short to need
// flange bars): it gets no leader or label, which would be an empty circle and a callout of a
// bar of 0 mm at 0 spacing, and no distribution bars are drawn.
void DrawFlangeBars(const Frame& f, const int* mark) {
    const float s = f.s, y0 = f.y0;
    const int across = mark[kAcrossKind - 1];
    // The transverse bar at the cover from the underside and the flange ends (no stirrup around
    // it), the distribution bars on it.
    const auto dAcross = static_cast<float>(Diameter(across));
    const float centre = design::LayerCentre(0, Diameter(across), 0, 1, false);
    const float c = f.raft ? 0.0F : design::kBarCover;
    const float xa = f.xl + c, xb = f.xr - c;
    detail::UsePen(detail::kBarPen);
    const float yb = f.slabOnTop ? f.yt - centre : y0 + centre;
    Line(xa, yb, xb, yb);
    const int flangeClass = CFBCTRL.IG2_;
    if (flangeClass == 1 && !f.raft) {
        const float yh = yb + 2.0F * s;
        Line(xa, yb, xa, yh);
        Line(xa, yh, xa + 2.0F * s, yh);
        Line(xb, yb, xb, yh);
        Line(xb, yh, xb - 2.0F * s, yh);
    }
    if (f.raft || f.flange == f.B)
        return;

    const int along = mark[kAlongKind - 1];
    Distribution d;
    if (IsBarMark(along))
        d = DistributionBars(f, xa, xb,
                             yb + dAcross / 2.0F + static_cast<float>(Diameter(along)) / 2.0F);
    // 7 paper mm under the distribution bars' leader, so that their circles do not meet.
    const float xt = f.xwl - 2.0F * s, yl = y0 - 17.0F * s;
    if (IsBarMark(across)) {
        detail::UsePen(detail::kLeaderPen);
        Line(xt, y0 + s, xt, yl);
        Line(xt, yl, f.xwl - 22.0F * s, yl);
        if (detail::SheetHasBarTable())
            MarkWithPartner(f.xwl - 25.0F * s, yl, across, kAcrossKind, -8.0F * s, s);
        ZZJJJ_KUB(Diameter(across), Spacing(across), f.xwl - 12.0F * s, yl, 0.0F, flangeClass, s);
    }
    if (IsBarMark(along))
        LabelDistributionBars(f, d, along, xt);
}

} // namespace

void LPM_1(const int& k, const int& m, const int& t, const float& xc, const float& y0, const int& b,
           const int& h, const int* cnt, const int* mark, const detail::SectionTypeTable& types,
           const int& cls, int& raft) {
    if (t < 1 || t >= design::kMaxSections)
        return;
    const Frame f = MakeFrame(t, xc, y0, b, h, types, raft);
    const SideRows rows = RowsOf(f, cnt);
    const float level = detail::FigureLevel(k, m);
    DrawOutline(f);
    DrawDimensions(f, level, PlaceDimensions(f, rows, mark[kSideKind - 1] != 0));
    DDM(f.xwl, f.xwr, y0 - 40.0F * f.s, k, m);
    // The stirrup and the bars at the design's cover, each stirrup leg holding a bar (the
    // primitives' fixed insets give a 24 mm cover at 1:20 and may leave an inner stirrup empty).
    detail::BarCover cover = detail::DesignCover(mark);
    if (!f.raft && f.flange > 0)
        cover.labelFloor = f.yw - y0;
    detail::SectionBars(f.xwl, f.xwr, y0, f.yt, cnt, mark, cls, b, f.xr, cover);
    const detail::InnerLeaders inner = detail::InnerLeadersOf(y0, f.yt, cnt, cover);
    const float tieY = TieLeaderLevel(f, rows, inner, cover.side);
    DrawStirrupLabel(f, mark, cover.side, rows, detail::FigureStirrup(k), inner, tieY);
    DrawSideBars(f, rows, mark, cls, cover, tieY);
    DrawFlangeBars(f, mark);
}
