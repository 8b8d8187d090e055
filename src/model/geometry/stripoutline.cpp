// Cross-section outlines of strip footings (brick foot, rubble part, concrete part) and the
// wall-width and brick-step helpers they share.
#include "model/geometry/stripoutline.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/stores/sectiontable.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// WA(k) of the 1-based parameter array.
float Wa(const float* wa, int k) {
    return wa[k - 1];
}

int KindOf(const float* wa) {
    return rt::Nint(Wa(wa, 4));
}

// The lower bound wins when the bounds cross, so lo > hi gives lo, and a NaN v also comes out as
// lo because both comparisons with it fail.
float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// EC limited to +-|h|, keeping its side (the right one for EC >= 0).
void LimitEccentricity(float& ec, float h) {
    if (std::fabs(ec) > h)
        ec = ec >= 0.0F ? std::fabs(h) : -std::fabs(h);
}

// WALLFOOT widens a foot step by step up to the width W; a step never shorter than this many
// millimetres keeps the number of passes within reach even for absurd widths.
constexpr int kMaxWallFootPasses = 1 << 20;

} // namespace

namespace model {

void TjStepLengths(float code, float& p, float& q) {
    p = 0.0F;
    q = 0.0F;
    cfgSectionOutline(code, p, q);
    if (std::isfinite(p) && std::isfinite(q) && p > 0.0F && q > 0.0F)
        return;
    int first = 0;
    int second = 0;
    model::SplitCombinedSize(code, first, second);
    p = static_cast<float>(first);
    q = static_cast<float>(second);
}

} // namespace model

// The code is read in decimal groups, each times 10: 1200512 gives a = 120 from the leading 12, c
// = 50 from the middle 005 and b = 120 from the last 12, so s = 290. The middle group goes to c,
// not to b.
void GETDOUBLEDATA(const float& v, int& a, int& b, int& c, float& s) {
    int n = rt::Nint(v);
    a = 10 * (n / 100000);
    c = 10 * ((n / 100) % 1000);
    b = 10 * (n % 100);
    s = static_cast<float>(a + b + c);
}

void WALLFOOT(const float& w, const float& g, float& f) {
    float p = 0.0F;
    float q = 0.0F;
    model::TjStepLengths(g, p, q);
    float s = 4.0F * q;
    // Below four times q the step is whatever brings the foot to that width: with q = 60 and w =
    // 200 it is (240 - 200) / 2 = 20.
    if (w < s) {
        f = (s - w) / 2.0F;
        return;
    }
    f = p;
    int i = 0;
    // The widths are walked up from 4q until the next step would go past w, and f is left at the
    // last length chosen. With p = q = 60 and w = 400, s goes from 240 to 360, and 120 + 360 > 400
    // ends the walk at f = 60.
    while (2.0F * f + s <= w) {
        f = i % 2 == 0 ? q : p;
        float grown = s + 2.0F * f;
        // A width beyond the reach of single precision would never be passed.
        if (grown == s || i >= kMaxWallFootPasses) {
            host::ShowPrompt(rt::StrCat("墙宽", w, "超出砖放脚的计算范围"));
            return;
        }
        s = grown;
        ++i;
    }
}

void GETWALLWIDTHEC(const float* wa, float& bw, float& ec, const int& iflag) {
    int a = 0;
    int b = 0;
    int c = 0;
    GETDOUBLEDATA(Wa(wa, 1), a, b, c, bw);
    ec = Wa(wa, 12);
    if (iflag % 2 != 0) {
        int kind = KindOf(wa);
        bool concrete = kind == 3 || kind == 4 || kind == 5 || kind == 7;
        float g = concrete ? 0.0F : Wa(wa, 6);
        float f = 0.0F;
        WALLFOOT(bw, g, f);
        if (CZQDAT.wallAddFlag == 1)
            bw += 2.0F * f;
    }
    // Half the difference of footing and wall width is the room to shift: a 240 wall, not widened,
    // on a 1000 footing may sit up to 380 off centre. The limit uses the widened bw, so it has to
    // come after the block above.
    LimitEccentricity(ec, (Wa(wa, 2) - bw) / 2.0F);
}

int KIND7NSP(const float* wa, float& ec) {
    float bw = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    LimitEccentricity(ec, (Wa(wa, 9) - bw) / 2.0F);
    // A step width of 0 gives a top width of 0, leaving the decision to the height test.
    int k = rt::Int(Wa(wa, 9) / Wa(wa, 11) + 0.99F);
    // t is WA(9) rounded up to whole steps of WA(11): 500 in steps of 200 gives 2.5 + 0.99, cut to
    // 3, so t = 600.
    float t = static_cast<float>(k) * Wa(wa, 11);
    if (!std::isfinite(t))
        t = 0.0F;
    // Two steps need a footing at least 2t wide and room for two lifts of WA(8) between the base
    // top WA(5) and the rubble top WA(10).
    if (Wa(wa, 2) < 2.0F * t || Wa(wa, 5) + 2.0F * Wa(wa, 8) > Wa(wa, 10))
        return 1;
    return 2;
}

namespace {

// Number of rubble steps on one side: the span to cover in steps of s, rounded, plus one, at
// least 1 and at most the steps a side that an outline can hold.
int RubbleSteps(float span, float s) {
    // Adding 0.499 ahead of the rounding comes very close to rounding up: a ratio of 1.2 becomes
    // 1.699 and gives 2, while an exact 1 becomes 1.499 and stays 1. A step of 0 is caught by the
    // test below.
    float steps = span / s + 0.499F;
    if (!std::isfinite(steps))
        return 1;
    int k = rt::Nint(steps);
    if (k >= model::kMaxTjSteps)
        return model::kMaxTjSteps;
    return std::max(k + 1, 1);
}

// The rubble part of kind 7 on its concrete base (X, Y from 1).
void Kind7Rubble(const float* wa, float bw, float ec, float* x, float* y, int& n) {
    float b = Wa(wa, 2);
    float h = Wa(wa, 5);
    float e = ec;
    int m = KIND7NSP(wa, e);
    // One step a side gives 6 points, two give 10. Points 1 to 2m + 1 climb the left side from the
    // base top to the wall face; the remaining half comes down the right side.
    n = 4 * m + 2;
    auto X = [x](int k) -> float& { return x[k - 1]; };
    auto Y = [y](int k) -> float& { return y[k - 1]; };
    X(2 * m + 1) = -bw / 2.0F;
    X(2 * m) = std::min(e - Wa(wa, 9) / 2.0F, -bw / 2.0F);
    for (int i = 1; i <= m; ++i) {
        X(2 * m - 2 * i + 1) = X(2 * m - 2 * i + 2);
        if (i != m)
            X(2 * m - 2 * i) = X(2 * m - 2 * i + 1) - Wa(wa, 11);
    }
    Y(1) = h;
    // For m = 2 the five left heights are h, h + WA(8), h + WA(8), WA(10), WA(10): the upper step
    // takes what the fixed top leaves.
    for (int i = 2; i <= 2 * m + 1; ++i) {
        if (i >= 2 * m)
            Y(i) = Wa(wa, 10);
        else
            Y(i) = i % 2 == 0 ? Y(i - 1) + Wa(wa, 8) : Y(i - 1);
    }
    X(2 * m + 2) = bw / 2.0F;
    X(2 * m + 3) = std::max(e + Wa(wa, 9) / 2.0F, bw / 2.0F);
    for (int i = 1; i <= m; ++i) {
        X(2 * m + 2 + 2 * i) = X(2 * m + 1 + 2 * i);
        if (i != m)
            X(2 * m + 3 + 2 * i) = X(2 * m + 2 + 2 * i) + Wa(wa, 11);
    }
    for (int i = 1; i <= n / 2; ++i)
        Y(n + 1 - i) = Y(i);
    for (int i = 1; i <= n; ++i)
        X(i) = Clamp(X(i), ec - b / 2.0F, ec + b / 2.0F);
    cfgOffsetPolyline(n, x, y, 0.5F);
}

// A rubble footing (kind 5) from the footing bottom.
void Kind5Rubble(const float* wa, float bw, float ec, float* x, float* y, int& n) {
    float b = Wa(wa, 2);
    float ht = Wa(wa, 5);
    float t = std::max(bw, Wa(wa, 8));
    float s = Wa(wa, 6);
    int nl = RubbleSteps(b / 2.0F - ec - t / 2.0F, s);
    int nr = RubbleSteps(b / 2.0F + ec - t / 2.0F, s);
    float hs = std::max(Wa(wa, 7), 150.0F);
    float bs = std::max(Wa(wa, 6), 100.0F);
    if (static_cast<float>(std::max(nl, nr)) * hs > ht)
        ht = static_cast<float>(std::max(nl, nr)) * hs;
    auto X = [x](int k) -> float& { return x[k - 1]; };
    auto Y = [y](int k) -> float& { return y[k - 1]; };
    for (int i = 1; i <= nl; ++i) {
        X(2 * i - 1) = X(2 * i) = ec - b / 2.0F + static_cast<float>(i - 1) * bs;
        Y(2 * i - 1) = static_cast<float>(i - 1) * hs;
        Y(2 * i) = static_cast<float>(i) * hs;
    }
    // The innermost step is put on the top's edge whatever the regular spacing gave. With b =
    // 1000, t = 400, ec = 0 and steps of 200, nl is 3 and the edges are -500, -300 and -200
    // instead of -100.
    X(2 * nl - 1) = X(2 * nl) = -t / 2.0F;
    X(2 * nl + 1) = -bw / 2.0F;
    n = 2 * (nl + nr) + 2;
    for (int i = 0; i <= nr - 1; ++i) {
        X(n - 2 * i) = X(n - 2 * i - 1) = ec + b / 2.0F - static_cast<float>(i) * bs;
        Y(n - 2 * i) = static_cast<float>(i) * hs;
        Y(n - 2 * i - 1) = static_cast<float>(i + 1) * hs;
    }
    X(2 * nl + 2) = bw / 2.0F;
    X(2 * nl + 3) = X(2 * nl + 4) = t / 2.0F;
    for (int k = 2 * nl; k <= 2 * nl + 3; ++k)
        Y(k) = ht;
}

} // namespace

void TJRUBBLESECTION(const float* wa, float* x, float* y, int& n) {
    n = 0;
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    switch (KindOf(wa)) {
    case 7:
        Kind7Rubble(wa, bw, ec, x, y, n);
        break;
    case 5:
        Kind5Rubble(wa, bw, ec, x, y, n);
        break;
    default:
        break;
    }
}

void TJRCSECTION(const int& /*iflag*/, const float* wa, float* x, float* y, int& n) {
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    float b = Wa(wa, 2);
    float h = Wa(wa, 5);
    n = 0;
    auto X = [x](int k) -> float& { return x[k - 1]; };
    auto Y = [y](int k) -> float& { return y[k - 1]; };
    int kind = KindOf(wa);
    switch (kind) {
    case 4:
        n = 8;
        X(1) = X(2) = ec - b / 2.0F;
        X(3) = X(4) = std::min(-bw / 2.0F - 50.0F, -Wa(wa, 11) / 2.0F);
        X(5) = X(6) = std::max(bw / 2.0F + 50.0F, Wa(wa, 11) / 2.0F);
        X(7) = X(8) = ec + b / 2.0F;
        break;
    case 3:
        n = 6;
        X(1) = X(2) = ec - b / 2.0F;
        // WA(16) is the half width TJBRICKSECTION stores for kind 3, so that routine has to run on
        // the same array first.
        X(3) = -Wa(wa, 16) - 50.0F;
        X(4) = Wa(wa, 16) + 50.0F;
        X(5) = X(6) = ec + b / 2.0F;
        break;
    case 7: {
        std::array<float, model::kMaxTjOutlinePoints> xr{};
        std::array<float, model::kMaxTjOutlinePoints> yr{};
        int nr = 0;
        TJRUBBLESECTION(wa, xr.data(), yr.data(), nr);
        n = 6;
        X(1) = X(2) = ec - b / 2.0F;
        X(5) = X(6) = ec + b / 2.0F;
        X(3) = std::max(xr[0] - 50.0F, X(1));
        X(4) = std::min(xr[static_cast<std::size_t>(std::max(nr, 1) - 1)] + 50.0F, X(5));
        break;
    }
    default:
        return;
    }
    for (int i = 1; i <= n; ++i)
        X(i) = Clamp(X(i), ec - b / 2.0F, ec + b / 2.0F);
    Y(1) = 0.0F;
    Y(2) = Wa(wa, 13);
    Y(3) = h;
    // Filled from both ends so that the outlines of 6 and 8 points share this code; with 8 points,
    // kind 4, points 4 and 5 are left over and set last as the top of the upright part.
    Y(n) = 0.0F;
    Y(n - 1) = Wa(wa, 14);
    Y(n - 2) = h;
    if (kind == 4)
        Y(4) = Y(5) = Wa(wa, 8);
}

namespace {

// One side of a brick foot: the step edges from the wall face outwards (edge[0] the face) and
// the heights from the base upwards (height[0] the base).
struct BrickSide {
    int steps = 0;
    std::array<float, model::kMaxTjSteps + 1> edge{};
    std::array<float, model::kMaxTjSteps + 1> height{};
};

void BrickHeights(BrickSide& side, float y0, float c, float g) {
    // A side without steps gets one step of zero projection.
    if (side.steps == 0) {
        side.steps = 1;
        side.edge[1] = side.edge[0];
    }
    side.height[0] = y0;
    for (int i = 1; i <= side.steps; ++i) {
        // A negative step code gives two courses to every step; otherwise two and one alternate
        // from the base: with y0 = 0 and c = 60 the heights are 0, 120, 180, 300.
        float courses = g < 0.0F || i % 2 == 1 ? 2.0F : 1.0F;
        side.height[static_cast<std::size_t>(i)] =
            side.height[static_cast<std::size_t>(i - 1)] + courses * c;
    }
}

} // namespace

void TJBRICKSECTION(const int& /*iflag*/, float* wa, float* x, float* y, int& n) {
    n = 0;
    int kind = KindOf(wa);
    if (kind != 1 && kind != 2 && kind != 3 && kind != 6)
        return;
    float h = Wa(wa, 5);
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    float g = CZQDAT.brickStepCode;
    float p = 0.0F;
    float q = 0.0F;
    model::TjStepLengths(g, p, q);
    float c = std::min(p, q);

    float wt = 0.0F;
    float y0 = 0.0F;
    float r = 0.0F;
    if (kind == 3) {
        ec = 0.0F;
        float f = 0.0F;
        WALLFOOT(bw, g, f);
        // With bw = 240, f = 60 and WA(15) = 2, wt is 477. The left loop below goes from -120 to
        // -180 and -240, which is past -238.5, and stops after the two steps asked for.
        wt = bw + 2.0F * static_cast<float>(rt::Nint(Wa(wa, 15))) * f - 3.0F;
        y0 = h;
    } else {
        wt = Wa(wa, 2);
        if (h >= 199.9F) {
            y0 = h;
            // r sets the foot's bottom back from the footing edge on both sides by the height over
            // the ratio in WA(7): 300 / 1.5 = 200. The max keeps a ratio of 0 from dividing.
            r = h / std::max(Wa(wa, 7), 1.0F);
        }
    }

    BrickSide left;
    left.edge[0] = -bw / 2.0F;
    float w = bw;
    while (left.steps < model::kMaxTjSteps &&
           left.edge[static_cast<std::size_t>(left.steps)] - (ec - wt / 2.0F + r) > 1.0F) {
        float f = 0.0F;
        WALLFOOT(w, g, f);
        w += 2.0F * f;
        left.edge[static_cast<std::size_t>(left.steps) + 1] =
            left.edge[static_cast<std::size_t>(left.steps)] - f;
        ++left.steps;
    }
    BrickSide right;
    right.edge[0] = bw / 2.0F;
    w = bw;
    while (right.steps < model::kMaxTjSteps &&
           (ec + wt / 2.0F - r) - right.edge[static_cast<std::size_t>(right.steps)] >= 1.0F) {
        float f = 0.0F;
        WALLFOOT(w, g, f);
        w += 2.0F * f;
        right.edge[static_cast<std::size_t>(right.steps) + 1] =
            right.edge[static_cast<std::size_t>(right.steps)] + f;
        ++right.steps;
    }
    BrickHeights(left, y0, c, g);
    BrickHeights(right, y0, c, g);

    auto put = [&](float px, float py) {
        x[n] = px;
        y[n] = py;
        ++n;
    };
    // Left part, from its lowest point up the steps to the wall face.
    for (int i = left.steps; i >= 1; --i) {
        auto k = static_cast<std::size_t>(i);
        // edge counts from the wall and height from the base, hence the reversed index: of 3 steps
        // the outermost, k = 3, spans height[0] to height[1].
        put(left.edge[k], left.height[static_cast<std::size_t>(left.steps) - k]);
        put(left.edge[k], left.height[static_cast<std::size_t>(left.steps) - k + 1]);
    }
    float leftTop = left.height[static_cast<std::size_t>(left.steps)];
    float rightTop = right.height[static_cast<std::size_t>(right.steps)];
    float top = std::max(leftTop, rightTop);
    put(left.edge[0], leftTop);
    bool eccentric = std::fabs(ec) > 0.1F;
    if (eccentric) {
        put(-bw / 2.0F, top);
        put(bw / 2.0F, top);
    } else {
        y[n - 1] = top;
    }
    // Right part, from the wall face down the steps to its lowest point.
    put(right.edge[0], eccentric ? rightTop : top);
    for (int i = 1; i <= right.steps; ++i) {
        auto k = static_cast<std::size_t>(i);
        put(right.edge[k], right.height[static_cast<std::size_t>(right.steps) - k + 1]);
        put(right.edge[k], right.height[static_cast<std::size_t>(right.steps) - k]);
    }
    cfgOffsetPolyline(n, x, y, 0.5F);
    // Measured after cfgOffsetPolyline, so TJRCSECTION works from the outline as finally returned.
    if (kind == 3)
        wa[15] = (x[n - 1] - x[0]) / 2.0F;
}
