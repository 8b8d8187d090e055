// The bar rows of the beam elevation at one support: bottom and top rows of the half spans with
// their bent legs and hooks, the second rows, the bottom support bars' hooked ends, the side bars
// and the bent-up bars.
#include "detail/elevation/elevationdata.h"
#include "detail/elevation/elevationsupport.h"

#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/sheet.h"
#include "host/attributes.h"
#include "host/cfg.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace detail::elev {

namespace {

constexpr int kKeepLayer = 1212;
constexpr float kTan30 = 0.57735F;

void Line(float x1, float y1, float x2, float y2) {
    cfgDrawLine(x1, y1, x2, y2);
}

void Hook(const Support& sp, float x, float y, int type) {
    GOU(x, y, type, sp.n, kKeepLayer);
}

// A leg of length len hanging from (x, y) (down for len > 0 measured downward) with its hook.
void LegDown(const Support& sp, float x, float y, int len, int type) {
    const float yEnd = y - static_cast<float>(len);
    Line(x, y, x, yEnd);
    Hook(sp, x, yEnd, type);
}

void LegUp(const Support& sp, float x, float y, int len, int type) {
    const float yEnd = y + static_cast<float>(len);
    Line(x, y, x, yEnd);
    Hook(sp, x, yEnd, type);
}

// Side bars of one span: count a face, pitch and base of the rows (the cover is 40 mm).
void SideBarRows(const Support& sp, int pieceEntry, int hw, int height, int flange, int& count,
                 float& pitch, float& base) {
    const int most = rt::Nint(static_cast<float>(hw - 40 - 10) / 200.0F) - 1;
    count = std::clamp(Piece(pieceEntry, 10, 4) / 2, 0, kMaxSideBarRows);
    if (count > most) {
        pitch = std::trunc((static_cast<float>(height) - sp.P(2)) / static_cast<float>(count + 1));
        base = 0.0F;
        return;
    }
    pitch = std::trunc((static_cast<float>(hw) - sp.P(1.5F)) / static_cast<float>(count + 1));
    base = CSLABGJ.LDH_ == 1 ? 0.0F : static_cast<float>(flange) - sp.P(1);
}

// The bent-leg length of entry p's piece k becomes value 6 of its mark in the sheet's table.
void RecordLeg(int p, int k) {
    const int mark = Piece(p, k, 2);
    if (mark > 0 && mark <= kMaxSheetBars)
        CFBSHEET.SHEETBAR[mark - 1][5] = Piece(p, k, 7);
}

void TopRowsEqualHeight(const Support& sp) {
    const float x0 = sp.x0, h = static_cast<float>(sp.h), hL = static_cast<float>(sp.hL);
    const float yTop = h - sp.P(1.5F);
    const float r = static_cast<float>(sp.r);
    Line(x0 - sp.aL, yTop, x0 + sp.aR, yTop);
    if (!sp.brokenStart && sp.ipos == sp.ifirst) {
        if (Piece(sp.ipsec, 1, 6) > 0)
            LegDown(sp, x0 - sp.aL, yTop, Piece(sp.ipsec, 1, 6), 3);
        if (Piece(sp.ipos, 5, 6) > 0)
            LegUp(sp, x0 - sp.aL, sp.P(2), Piece(sp.ipos, 5, 6), 1);
    }
    if (!sp.brokenEnd && sp.ipos > 1 && sp.ipos > sp.ilast) {
        if (Piece(sp.ipos - 1, 1, 7) > 0) {
            LegDown(sp, x0 + sp.aR, hL - sp.P(1.5F), Piece(sp.ipos - 1, 1, 7), 4);
            for (int k = 1; k <= 4; ++k)
                RecordLeg(sp.ipos - 1, k);
        }
        if (Piece(sp.ipsec, 5, 7) > 0) {
            LegUp(sp, x0 + sp.aR, sp.P(2), Piece(sp.ipsec, 5, 7), 2);
            for (int k = 5; k <= 7; ++k)
                RecordLeg(sp.ipsec, k);
        }
    }
    if (!sp.barsEnd)
        return;
    if (sp.iright > 0 && sp.ipos <= sp.ilast && sp.ileft > 0 && sp.ipos > sp.ifirst) {
        Hook(sp, x0 - r, yTop, 1);
        Hook(sp, x0 + r, yTop, 2);
    } else if (sp.ileft > 0 && sp.ipos == sp.ifirst) {
        Hook(sp, x0 + r, yTop, 2);
    } else if (sp.iright > 0 && sp.ipos > sp.ilast) {
        Hook(sp, x0 - r, yTop, 1);
    }
}

// Step 2: the first bottom and top rows.
void FirstRows(const Support& sp) {
    const float x0 = sp.x0, h = static_cast<float>(sp.h), hL = static_cast<float>(sp.hL);
    const float w = static_cast<float>(sp.w), r = static_cast<float>(sp.r);
    Line(x0 - sp.aL, sp.P(2), x0 + sp.aR, sp.P(2));
    if (sp.hL == sp.h) {
        TopRowsEqualHeight(sp);
    } else if (sp.hL < sp.h) {
        // The lower left span's bar runs on past the support; the right one starts inside the
        // left face and turns down.
        Line(x0 - sp.aL, hL - sp.P(1.5F), x0 + r, hL - sp.P(1.5F));
        const float xs = x0 - w + sp.P(1.2F);
        Line(xs, h - sp.P(1.5F), x0 + sp.aR, h - sp.P(1.5F));
        LegDown(sp, xs, h - sp.P(1.5F), Piece(sp.ipsec, 1, 6), 3);
    } else {
        const float xs = x0 + w - sp.P(1.2F);
        Line(x0 - sp.aL, hL - sp.P(1.5F), xs, hL - sp.P(1.5F));
        LegDown(sp, xs, hL - sp.P(1.5F), Piece(sp.ipos - 1, 1, 7), 4);
        Line(x0 - r, h - sp.P(1.5F), x0 + sp.aR, h - sp.P(1.5F));
    }
}

// Steps 3 and 4: the second top rows of the left and right span.
void SecondTopRows(const Support& sp) {
    const float x0 = sp.x0, h = static_cast<float>(sp.h), hL = static_cast<float>(sp.hL);
    const float w = static_cast<float>(sp.w), r = static_cast<float>(sp.r);
    if (sp.ipos - 1 >= 1 && Piece(sp.ipos - 1, 4, 2) != 0 && sp.ipos > sp.ifirst) {
        const float y = hL - sp.P(2.5F);
        if (sp.hL <= sp.h) {
            const bool toEnd = sp.ipos > sp.ilast || (sp.iright <= 0 && sp.ipos == sp.ilast);
            Line(x0 - sp.aL, y, toEnd ? x0 + std::trunc(sp.aR) : x0 + r, y);
            if (sp.iright > 0 && sp.ipos <= sp.ilast && sp.ileft > 0 && sp.hL == sp.h && sp.barsEnd)
                Hook(sp, x0 + r, h - sp.P(2.5F), 2);
        } else {
            Line(x0 - sp.aL, y, x0 + w - sp.P(1.2F), y);
        }
    }
    if (Piece(sp.ipsec, 4, 2) != 0) {
        const float y = h - sp.P(2.5F);
        if (sp.hL >= sp.h) {
            const bool fromStart =
                sp.ipos == sp.ifirst || (sp.ileft <= 0 && sp.ipos == sp.ifirst + 1);
            Line(fromStart ? x0 - std::trunc(sp.aL) : x0 - r, y, x0 + sp.aR, y);
            const bool hooked =
                (sp.iright > 0 && sp.ipos <= sp.ilast && sp.ileft > 0 && sp.ipos > sp.ifirst) ||
                (sp.iright > 0 && sp.ipos > sp.ilast);
            if (sp.hL == sp.h && sp.barsEnd && hooked)
                Hook(sp, x0 - r, y, 1);
        } else {
            Line(x0 - w + sp.P(1.2F), y, x0 + sp.aR, y);
        }
    }
}

// Step 5: hooks where the bottom support bars end in the right span; a bar reaching past 0.45 of
// the span from both supports runs through and has none.
void SupportBarEnds(const Support& sp) {
    if (!sp.RightSpanDrawn())
        return;
    const float limit = 0.45F * static_cast<float>(sp.R);
    for (int g = 1; g <= 2; ++g) {
        const int a = Extension(sp.ispan, g), b = Extension(sp.ispan, g + 3);
        if (a != 0 && (static_cast<float>(a) <= limit || b == 0))
            Hook(sp, sp.x0 + static_cast<float>(a), sp.P(2), 4);
        if (b != 0 && (static_cast<float>(b) <= limit || a == 0))
            Hook(sp, sp.x0 + static_cast<float>(sp.R - b), sp.P(2), 3);
    }
}

void SideBars(const Support& sp) {
    const float x0 = sp.x0;
    auto rows = [&](int count, float pitch, float base, float xa, float xb) {
        for (int j = 1; j <= count; ++j) {
            const float y = base + sp.P(1) + static_cast<float>(j) * pitch;
            Line(xa, y, xb, y);
        }
    };
    if (sp.ileft <= 0 && sp.hL == sp.h) {
        rows(sp.ns, sp.p, sp.b, x0 - sp.aL, x0 + sp.aR);
        return;
    }
    rows(sp.nsL, sp.pL, sp.bL, x0 - sp.aL, x0);
    rows(sp.ns, sp.p, sp.b, x0, x0 + sp.aR);
}

// Step 8: bent-up bars of spans at least four times their height (60 degrees above 800 mm).
void BentUpBars(const Support& sp) {
    if (CFBCTRL.JWQ_ == 0)
        return;
    const float x0 = sp.x0, h = static_cast<float>(sp.h), w = static_cast<float>(sp.w);
    float u = static_cast<float>(std::max(0, Piece(sp.ipsec, 2, 7) - sp.w - 50));
    float v = u;
    const float rise = h - sp.P(4.5F);
    const float run = sp.h > 800 ? rise * kTan30 : rise;
    const float yb = sp.P(3), yt = h - sp.P(1.5F);
    const float xr = x0 + w + 50.0F, xl = x0 - w - 50.0F;
    if (sp.RightSpanDrawn() && sp.h > 0 && static_cast<float>(sp.R) / h >= 4.0F) {
        if (sp.ipos == sp.ifirst)
            u = w + 50.0F;
        Line(x0 - u, yb, xr, yb);
        Line(xr, yb, xr + run, yt);
    }
    if (sp.LeftSpanDrawn() && sp.hL > 0 &&
        static_cast<float>(sp.L) / static_cast<float>(sp.hL) >= 4.0F) {
        if (sp.ipos == sp.ilast + 1)
            v = w + 50.0F;
        Line(x0 + v, yb, xl, yb);
        Line(xl, yb, xl - run, yt);
    }
}

} // namespace

void DeriveBarLayout(Support& sp) {
    sp.aL = static_cast<float>(sp.halfL);
    sp.aR = static_cast<float>(sp.halfR);
    sp.eL = static_cast<float>(Extension(std::abs(sp.ileft), 6));
    sp.eR = static_cast<float>(Extension(sp.ispan, 3));
    if (sp.ileft <= 0 && sp.ipos == sp.ifirst + 1)
        sp.aL = sp.eL = static_cast<float>(sp.L) - sp.P(1.2F);
    if (sp.iright <= 0 && sp.ipos == sp.ilast)
        sp.aR = sp.eR = static_cast<float>(sp.R) - sp.P(1.2F);
    const float q = std::trunc(sp.P(1.2F));
    if (sp.ipos == sp.ifirst) {
        sp.qStart = sp.ileft != 0 ? 0.0F : q;
        sp.aL = sp.eL = static_cast<float>(sp.w) - sp.qStart + 50.0F;
    }
    if (sp.ipos > sp.ilast) {
        sp.qEnd = sp.iright != 0 ? 0.0F : q;
        sp.aR = sp.eR = static_cast<float>(sp.w) - sp.qEnd + 50.0F;
    }
    SideBarRows(sp, sp.ipsec, sp.hwR, sp.h, sp.tR, sp.ns, sp.p, sp.b);
    SideBarRows(sp, sp.ipos - 1, sp.hwL, sp.hL, sp.tL, sp.nsL, sp.pL, sp.bL);
}

void DrawBarRows(const Support& sp) {
    static const char kMainBars[] = "基础主钢筋";
    SETLAYERBYNAME(kMainBars, static_cast<int>(sizeof kMainBars) - 1);
    FirstRows(sp);
    SecondTopRows(sp);
    SupportBarEnds(sp);
    if (Piece(sp.ipsec, 8, 2) != 0)
        Line(sp.x0 - sp.eL, sp.P(3), sp.x0 + sp.eR, sp.P(3));
    SideBars(sp);
    BentUpBars(sp);
}

} // namespace detail::elev
