// The longitudinal bars of a beam cross section and the legs of its inner stirrups.
#include "detail/sections/sectionbars.h"

#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"

#include <algorithm>
#include <cmath>

namespace {

using detail::kMaxBarPositions;

bool IsPosition(int i, int nmax) {
    return i >= 1 && i <= nmax;
}

// A bar at position i with its vertical leader.
void DrawBar(const float* x, int i, int nmax, float y, float dy, float s) {
    if (!IsPosition(i, nmax))
        return;
    const float xi = x[i - 1];
    detail::UsePen(detail::kBarPen);
    detail::DrawBarDot(xi, y, s);
    detail::UsePen(detail::kLeaderPen);
    cfgDrawLine(xi, y, xi, y + dy);
}

// Bar positions spread evenly from xa to xb, filled from both ends inward; a single bar stands
// in the middle.
int SpreadPositions(float xa, float xb, int n, float* x) {
    std::fill(x, x + kMaxBarPositions, 0.0F);
    n = std::clamp(n, 0, kMaxBarPositions);
    if (n == 1) {
        x[0] = (xa + xb) / 2;
        return n;
    }
    if (n == 0)
        return n;
    const float step = (xb - xa) / static_cast<float>(n - 1);
    const int h = n / 2;
    for (int k = 1; k <= h; ++k) {
        x[k - 1] = xa + static_cast<float>(k - 1) * step;
        x[n - k] = xb - static_cast<float>(k - 1) * step;
    }
    if (n % 2 == 1)
        x[h] = xa + static_cast<float>(h) * step;
    return n;
}

// An inner stirrup around positions i and j, when both exist.
void InnerStirrup(const float* x, int n, int i, int j, float yb, float yt) {
    if (IsPosition(i, n) && IsPosition(j, n))
        JIALIJN(x[i - 1], x[j - 1], yb, yt);
}

struct Face {
    const int* cnt;
    const int* mark;
    int cls;
    int n;
    const float* x;
    void Group(int count, float y, float dy, int kind, int k0, int skip) const {
        const int partner = CFBSHEET.partnerMarks[kind - 1];
        DK(count, y, dy, mark[kind - 1], partner, cls, n, x, k0, skip);
    }
};

} // namespace

void MAINBAR(const float& xl, const float& xr, const float& yb, const float& yt, const int* cnt,
             const int* mark, const int& cls, const int& b, const float& xlim) {
    static float x[kMaxBarPositions];
    const float s = detail::SectionScale();
    const float d1 = 15.0F * s, d2 = 20.0F * s, d3 = 25.0F * s, d4 = 10.0F * s;
    CZQDAT.flangeRightX = xlim;
    CZQDAT.barFirstX = xl + 2.0F * s;
    CZQDAT.barLastX = xr - 2.0F * s;
    CZQDAT.barTopY = yt;
    auto c = [cnt](int kind) { return cnt[kind - 1]; };
    auto m = [mark](int kind) { return mark[kind - 1]; };
    const int t = c(5) + c(6) + c(7), t2 = c(8);
    const int u = c(1) + c(2) + c(3), u2 = c(4);
    const int n = SpreadPositions(CZQDAT.barFirstX, CZQDAT.barLastX, std::max(t, u), x);
    const Face face{cnt, mark, cls, n, x};

    // Bottom first layer, leaders downward; kinds 5 and 6 share a leader when their marks agree.
    float y = yb + 2.0F * s;
    if (m(5) == m(6) && m(6) == m(7)) {
        face.Group(t, y, -d1, 5, 0, 0);
    } else if (m(5) == m(6)) {
        face.Group(c(5) + c(6), y, -d1, 5, 0, 0);
        if (c(7) != 0)
            face.Group(c(7), y, -d2, 7, 2, 0);
    } else {
        face.Group(c(5), y, -d1, 5, 0, 0);
        if (c(6) != 0)
            face.Group(c(6), y, -d2, 6, 1, 0);
        if (c(7) != 0)
            face.Group(c(7), y, -d3, 7, 2, 0);
    }
    // Bottom second layer; bars beyond the first layer's count go into a third.
    y += 1.5F * s;
    if (t2 > t) {
        face.Group(t, y, d4, 8, 0, 0);
        face.Group(t2 - t, y + 1.5F * s, 14.0F * s, 8, 0, 0);
    } else if (t2 > 0) {
        face.Group(t2, y, d4, 8, 0, 0);
    }

    // Inner stirrups: one from a 350 mm web, two from 800 mm.
    if (b >= 350) {
        const int h = n / 2, q = h / 2 - 1;
        if (b < 800) {
            InnerStirrup(x, n, h - q, n % 2 == 1 ? h + q + 2 : h + q + 1, yb, yt);
        } else {
            const int f = n / 5, r = n % 5;
            InnerStirrup(x, n, f + 1, n - f, yb, yt);
            const int e = r >= 3 ? 1 : 0;
            InnerStirrup(x, n, 2 * f + e + 1, n - 2 * f - e, yb, yt);
        }
    }

    // Top first layer, leaders upward; kinds 1 and 3 share a leader when their marks agree.
    y = yt - 2.0F * s;
    if (m(1) == m(2) && m(2) == m(3)) {
        face.Group(u, y, d1 - 6.0F * s, 1, 0, 0);
    } else if (m(1) == m(3)) {
        face.Group(c(1) + c(3), y, d1 - 6.0F * s, 1, 0, 1);
        if (c(2) != 0)
            face.Group(c(2), y, d2 - 6.0F * s, 2, 1, 0);
    } else {
        face.Group(c(1), y, d1 - 6.0F * s, 1, 0, 0);
        if (c(2) != 0)
            face.Group(c(2), y, d2 - 6.0F * s, 2, 1, 0);
        if (c(3) != 0)
            face.Group(c(3), y, d3 - 6.0F * s, 3, 2, 0);
    }
    // Top second layer, and a third below it for the surplus.
    y -= 1.5F * s;
    if (u2 > u) {
        face.Group(u, y, 6.0F * s - d4, 4, 0, 0);
        face.Group(u2 - u, y - 1.5F * s, -11.0F * s, 4, 0, 0);
    } else if (u2 > 0) {
        face.Group(u2, y, 6.0F * s - d4, 4, 0, 0);
    }
}

void DK(const int& n, const float& y, const float& dy, const int& mk, const int& pmk,
        const int& cls, const int& nmax, const float* x, const int& k0, const int& skip) {
    // A group without bars, or one that starts past the last position, has nothing to label.
    if (n <= 0 || !IsPosition(k0 + 1, nmax))
        return;
    const float s = detail::SectionScale();
    const float xb = CZQDAT.barLastX, yt = CZQDAT.barTopY, xlim = CZQDAT.flangeRightX;
    const int d =
        mk >= 1 && mk <= detail::kMaxSheetBars ? std::abs(CFBSHEET.secondDiameters[mk - 1]) : 0;
    const int all = n + 2 * skip;
    const int pairs = all / 2;
    for (int i = 1; i <= pairs; ++i) {
        if (skip == 1 && i == 2)
            continue;
        DrawBar(x, k0 + i, nmax, y, dy, s);
        DrawBar(x, nmax - k0 - i + 1, nmax, y, dy, s);
    }
    if (all % 2 == 1)
        DrawBar(x, k0 + pairs + 1, nmax, y, dy, s);

    const float ye = y + dy;
    const bool table = detail::SheetHasBarTable();
    float reach = table && k0 == 1 ? 25.0F * s : 20.0F * s;
    // A rising leader that ends inside the section clears the flange's end by 3 paper mm.
    if (ye < yt && dy > 0.0F && xb + reach - 3.0F * s < xlim)
        reach = xlim - xb + 3.0F * s;
    detail::UsePen(detail::kLeaderPen);
    cfgDrawLine(x[k0], ye, xb + reach, ye);
    if (table) {
        LABEL3(xb + reach + CZQDAT.sectionScale3, ye, mk, 3.0F, s, 1107);
        if (pmk > 0)
            ADD_LABEL(xb + reach + 12.0F * s, ye, pmk, s, 0.0F);
    }
    ZGSZJ(n, d, xb + 15.0F * s, ye + 0.3F * s, cls, 0.0F, s);
}

void JIALIJN(const float& xa, const float& xb, const float& y1, const float& y2) {
    const float s = detail::SectionScale();
    const float x1 = xa - 0.85F * s, x2 = xb + 0.85F * s;
    const float ylo = y1 + 1.1F * s, yhi = y2 - 1.1F * s;
    detail::UsePen(detail::kBarPen);
    cfgDrawLine(x1, ylo, x1, yhi);
    cfgDrawLine(x2, ylo, x2, yhi);
    cfgDrawLine(x2 - s, yhi, x2 - 2.5F * s, yhi - 1.5F * s);
    cfgDrawLine(x2, yhi - s, x2 - 1.5F * s, yhi - 2.5F * s);
}
