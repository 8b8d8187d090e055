// The bar marks of the beam elevation at one support: the top, side and bent-up bars at the right
// span's middle, the bottom bars there and the bottom support bars where they end.
#include "detail/elevation/elevationdata.h"
#include "detail/elevation/elevationsupport.h"

#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace detail::elev {

namespace {

constexpr Pen kMarkPen{4, 1, 180, 15, 1};
constexpr float kTan30 = 0.57735F;
constexpr float kQuarterTurn = 1.5707964F; // radians: circles following one another upward

// A leader with up to three bar groups; size n, or -n for the side bars. Their circles follow one
// another in the direction ang (radians): to the right, or up a column.
void Mark(float x1, float y1, float x2, float y2, int c1, int c2, int c3, int m1, int m2, int m3,
          float size, float ang = 0.0F) {
    float n = size;
    ZGJBH(x1, y1, x2, y2, c1, c2, c3, m1, m2, m3, ang, CFBCTRL.IG0_, n, CFBSHEET.SHEETBAR);
}

void Mark1(float x1, float y1, float x2, float y2, int count, int mark, float size) {
    Mark(x1, y1, x2, y2, count, 0, 0, mark, 0, 0, size);
}

// The number of circles (or callouts) one leader of marks m1..m3 draws: a repeated mark once.
int Groups(int m1, int m2, int m3) {
    return 1 + (m2 > 0 && m2 != m1 ? 1 : 0) + (m3 > 0 && m3 != m2 && m3 != m1 ? 1 : 0);
}

// How far the right span's marks over the beam reach left and right of the abscissa they are
// drawn from: the top bars' circles run right from it and the side bars' and second row's marks
// stand left of it, 5.5 paper mm apart. A circle is 2.5 paper mm in radius; without rebar tables
// the callouts stand 9.6 apart, 4.8 either side.
struct MarksExtent {
    float left = 0.0F, right = 0.0F;
};

// The number of marks standing left of the top bars' circles: the side bars' and the second row's.
int MarksLeft(const Support& sp) {
    return (sp.ns > 0 && Piece(sp.ipos, 10, 2) != 0 ? 1 : 0) + (Piece(sp.ipos, 4, 2) != 0 ? 1 : 0);
}

MarksExtent TopMarksExtent(const Support& sp) {
    const int groups = Groups(Piece(sp.ipos, 1, 2), Piece(sp.ipos, 2, 2), Piece(sp.ipos, 3, 2));
    const bool circles = SheetHasBarTable();
    const float step = circles ? sp.P(5) : sp.P(9.6F), half = circles ? sp.P(2.5F) : sp.P(4.8F);
    return {static_cast<float>(MarksLeft(sp)) * sp.P(5.5F) + sp.P(2.5F),
            static_cast<float>(groups - 1) * step + half};
}

// Where the right span's marks over the beam stand: the abscissa of the top bars' leader, and
// whether their circles stand up a column over it instead of in a row to its right.
struct TopMarksPlace {
    float x = 0.0F;
    bool stacked = false;
};

// The span's middle; where the marks there reach the support's own reach and its number (a short
// span after a long reach), moved right off it as far as the next support's dimensions over the
// beam allow. Where they would reach those dimensions (a short span), moved left until they clear
// them, but not onto the support's own reach and its number. Where even that leaves too little
// room for the row (a long reach before a column's dowel chain), the top bars' circles stand up a
// column over their leader, one circle wide, as far left as that clears the chain; not up into the
// section cuts' marks.
TopMarksPlace PlaceTopMarks(const Support& sp) {
    const float xm = sp.x0 + static_cast<float>(sp.halfR);
    MarksExtent ext = TopMarksExtent(sp);
    const float own = RightReachEnd(sp) + sp.P(0.5F);
    float excess = xm + ext.right - sp.nextLeft;
    if (excess <= 0.0F)
        return {xm + std::clamp(own - (xm - ext.left), 0.0F, -excess), false};
    const float room = std::max(0.0F, xm - ext.left - own);
    // The column: the leader's 2 paper mm over the top, then a circle's 5 a group.
    const float column = sp.P(2.0F) + ext.right + sp.P(2.5F);
    const bool stacked =
        excess > room && ext.right > sp.P(2.5F) && SheetHasBarTable() && column <= kCutRise;
    if (stacked) {
        ext.right = sp.P(2.5F);
        excess = xm + ext.right - sp.nextLeft;
    }
    return {xm - std::clamp(excess, 0.0F, room), stacked};
}

// Step 10: top, side and bent-up bars of the right span at its middle.
void MidSpanTopMarks(const Support& sp) {
    const float h = static_cast<float>(sp.h);
    auto m = [&](int k) { return Piece(sp.ipos, k, 2); };
    auto c = [&](int k) { return Piece(sp.ipos, k, 4); };
    const TopMarksPlace at = PlaceTopMarks(sp);
    const float xm = at.x;
    Mark(xm, h - sp.P(1.5F), xm, h + sp.P(2), c(1), c(2), c(3), m(1), m(2), m(3), sp.n,
         at.stacked ? kQuarterTurn : 0.0F);
    // The side bars, one mark for all their rows: a leader up from the lowest row across the
    // rows and out over the beam, its circle there beside the top bars' marks, clear of the bar
    // lines (the bottom support bars' cut-off marks stand under the beam).
    float x = xm;
    if (sp.ns > 0 && m(10) != 0) {
        x -= sp.P(5.5F);
        const float low = sp.b + sp.p + sp.P(1);
        Mark1(x, low, x, h + sp.P(2), c(10), m(10), sp.n);
    }
    // The second top row's mark likewise over the beam, next left: under its row the side bars'
    // rows leave no room for a circle. The leader starts on the row within the half span.
    if (m(4) != 0) {
        x = std::max(x - sp.P(5.5F), sp.x0 + static_cast<float>(sp.w) + sp.P(1));
        Mark1(x, h - sp.P(2.5F), x, h + sp.P(2), c(4), m(4), sp.n);
    }
    if (CFBCTRL.JWQ_ == 0 || sp.h <= 0 || static_cast<float>(sp.R) / h < 4.0F)
        return;
    const float w = static_cast<float>(sp.w);
    float yb = sp.p + sp.P(1) + 30.0F;
    float xb = w + sp.P(5) + sp.p + 50.0F;
    if (sp.p == 0.0F) {
        yb = sp.P(1);
        xb = w + sp.P(5);
    }
    if (sp.h > 800)
        xb = w + sp.P(3.1F) + (sp.p + sp.P(1.9F) + 50.0F) * kTan30;
    Mark1(sp.x0 + xb, yb, sp.x0 + xb, yb + 1.0F, c(2), m(2), sp.n);
    const float xe = sp.x0 + static_cast<float>(sp.R) - xb;
    Mark1(xe, yb, xe, yb + 1.0F, c(2), m(2), sp.n);
}

// The support-bar marks of one side: ext(g) the extension of group g into the span, far(g) that
// from the span's other end, len the span. sign +1 for the right span, -1 for the left.
struct SideExtensions {
    int ext[4] = {};
    int far[4] = {};
    int spread = 0; // how far the first two groups' ends lie apart
    int len = 0;
    float sign = 1.0F;
};

bool Ends(const SideExtensions& s, int g) {
    const int e = s.ext[g];
    return e != 0 && (static_cast<float>(e) <= 0.45F * static_cast<float>(s.len) || s.far[g] == 0);
}

// True when group g (1 or 2) of the bottom support bars has its own cut-off mark and the third
// group, of the same mark, ends where it does: that mark's leader starts on the third group's row
// and stands for both.
bool SharesThirdGroupMark(const Support& sp, const SideExtensions& side, int g) {
    auto m = [&](int k) { return Piece(sp.ipsec, k, 2); };
    const bool marked = g == 1 ? Ends(side, 1) : m(7) != m(6) && Ends(side, 2);
    return marked && m(8) != 0 && m(8) == m(5 + g) && Ends(side, 3) && side.ext[g] == side.ext[3];
}

// A circle under the beam meant for x: there, or set off sideways by whole circle widths (5.5
// paper mm, right first) to the nearest place clear of the circles already there.
float ClearOf(const Support& sp, float x, const std::vector<float>& circles) {
    const float apart = sp.P(5.5F);
    float xc = x;
    for (const float step : {0.0F, 1.0F, -1.0F, 2.0F, -2.0F}) {
        xc = x + step * apart;
        if (std::none_of(circles.begin(), circles.end(),
                         [&](float c) { return std::fabs(c - xc) < apart - 0.01F; }))
            break;
    }
    return xc;
}

// The third group's cut-off mark: under the beam as the first two groups' marks (inside, it would
// stand on the side bars' lowest row), its leader from the group's row at P(3) down, the circle
// set off sideways from the other circles under the beam where it would meet one.
void ThirdGroupMark(const Support& sp, const SideExtensions& side, int mark, int count,
                    const std::vector<float>& circles) {
    const float x = sp.x0 + side.sign * static_cast<float>(side.ext[3]);
    Mark1(x, sp.P(3), ClearOf(sp, x, circles), -sp.P(2), count, mark, sp.n);
}

// The circles under the beam of the bottom bars' marks at the middle of the span the previous
// support drew: its count of supports drawn and their abscissae (the next support's cut-off marks
// keep clear).
struct MidSpanCircles {
    int drawn = 0;
    int count = 0;
    float x[3] = {};
};
MidSpanCircles g_midSpan;

// The circles of the bottom bars' mark at the right span's middle (xm) for marks m1..m3.
MidSpanCircles BottomMidCircles(const Support& sp, float xm, int m1, int m2, int m3) {
    MidSpanCircles mid;
    mid.drawn = sp.ndrawn;
    if (!SheetHasBarTable())
        return mid;
    mid.count = Groups(m1, m2, m3);
    for (int k = 0; k < mid.count; ++k)
        mid.x[k] = xm + sp.P(5.0F * static_cast<float>(k));
    return mid;
}

// The cut-off marks of the support bars on one side; circles holds those already under the beam
// there (the span's middle group), which they keep clear of, and receives theirs.
void SupportBarMarks(const Support& sp, const SideExtensions& side, bool left,
                     std::vector<float>& circles) {
    auto m = [&](int k) { return Piece(sp.ipsec, k, 2); };
    auto c = [&](int k) { return Piece(sp.ipsec, k, 4); };
    const float x0 = sp.x0, sg = side.sign;
    const int half = side.len / 2;
    const float d = static_cast<float>(side.spread);
    const float o = m(6) != m(7) && sp.P(5) > d ? (sp.P(5) - d) / 2.0F : 0.0F;
    bool shifted = false;
    if (Ends(side, 1)) {
        const float e1 = static_cast<float>(side.ext[1]);
        float o1 = o;
        if (half == side.ext[1]) {
            o1 = -sp.P(5);
            shifted = true;
        }
        const float y1 = SharesThirdGroupMark(sp, side, 1) ? sp.P(3) : sp.P(2);
        const float xc = ClearOf(sp, x0 + sg * (e1 + o1), circles);
        Mark1(x0 + sg * e1, y1, xc, -sp.P(2), c(6), m(6), sp.n);
        if (m(6) != 0)
            circles.push_back(xc);
    }
    if (m(7) != m(6) && Ends(side, 2)) {
        const float e2 = static_cast<float>(side.ext[2]);
        float o2 = o;
        if (half == side.ext[2]) {
            const bool crowded = left ? (m(6) != m(5) || shifted) : shifted;
            o2 = crowded ? sp.P(10) : sp.P(5);
        }
        const float y2 = SharesThirdGroupMark(sp, side, 2) ? sp.P(3) : sp.P(2);
        const float xc = ClearOf(sp, x0 + sg * (e2 - o2), circles);
        Mark1(x0 + sg * e2, y2, xc, -sp.P(2), c(7), m(7), sp.n);
        if (m(7) != 0)
            circles.push_back(xc);
    }
    if (m(8) != 0 && Ends(side, 3) && !SharesThirdGroupMark(sp, side, 1) &&
        !SharesThirdGroupMark(sp, side, 2))
        ThirdGroupMark(sp, side, m(8), c(8), circles);
}

// Step 11: bottom bars at the right span's middle and the support bars where they end.
void BottomMarks(const Support& sp) {
    const int ks = MidSection(sp.ipsec);
    const int g1 = ks != 0 ? SectionGroup(ks, 1) : 0;
    const int g2 = ks != 0 ? SectionGroup(ks, 2) : 0;
    // The left span's middle group, drawn by the support before when it was this one's.
    const MidSpanCircles before = g_midSpan;
    g_midSpan = MidSpanCircles{};
    if (sp.RightSpanDrawn()) {
        const float xm = sp.x0 + static_cast<float>(sp.halfR);
        const int m1 = Piece(sp.ipsec, 5, 2);
        Mark(xm, sp.P(2), xm, -sp.P(2), Piece(sp.ipsec, 5, 4), g1 / 1000, g2 / 1000, m1, g1 % 1000,
             g2 % 1000, sp.n);
        g_midSpan = BottomMidCircles(sp, xm, m1, g1 % 1000, g2 % 1000);
        SideExtensions right;
        for (int g = 1; g <= 3; ++g) {
            right.ext[g] = Extension(sp.ispan, g);
            right.far[g] = Extension(sp.ispan, g + 3);
        }
        right.spread =
            std::abs(Extension(std::abs(sp.iright), 1) - Extension(std::abs(sp.iright), 2));
        right.len = sp.R;
        std::vector<float> circles(g_midSpan.x, g_midSpan.x + g_midSpan.count);
        SupportBarMarks(sp, right, false, circles);
    }
    if (sp.LeftSpanDrawn()) {
        SideExtensions left;
        for (int g = 1; g <= 3; ++g) {
            left.ext[g] = Extension(sp.ileft, g + 3);
            left.far[g] = Extension(sp.ileft, g);
        }
        left.spread = std::abs(left.ext[1] - left.ext[2]);
        left.len = sp.L;
        left.sign = -1.0F;
        std::vector<float> circles;
        if (sp.ndrawn > 1 && before.drawn == sp.ndrawn - 1)
            circles.assign(before.x, before.x + before.count);
        SupportBarMarks(sp, left, true, circles);
    }
}

} // namespace

float TopMarksWidth(const Support& sp) {
    if (!sp.RightSpanDrawn())
        return 0.0F;
    const MarksExtent ext = TopMarksExtent(sp);
    return ext.left + ext.right;
}

void ForgetMidSpanMarks() {
    g_midSpan = MidSpanCircles{};
}

void DrawBarMarks(const Support& sp) {
    UsePen(kMarkPen);
    if (sp.RightSpanDrawn())
        MidSpanTopMarks(sp);
    BottomMarks(sp);
}

} // namespace detail::elev
