// Outline and column dimensions of footings and pile caps, and the sorting and drawing helpers
// they share.
#include "plan/dims/polydims.h"

#include "drawkit/dimensions.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "plan/dims/numberplaces.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {
// Feet closer than this along the dimension line are one point, mm.
constexpr float kMergeGap = 0.1F;

// The points to dimension, projected onto one dimension line. The arrays hold kMaxPolyDimPoints
// entries and nothing checks n when a foot is added, so DIMPOLYANDCOL has to refuse longer
// outlines beforehand.
struct Feet {
    int n = 0;
    std::array<float, plan::kMaxPolyDimPoints> x{}, y{};
};

// Returns the offset of (px, py) from the line and puts the foot of the perpendicular in fx, fy.
// Callers take a positive offset as left of the direction from point 0 to point 1.
float SignedDistance(float x0, float y0, float x1, float y1, float px, float py, float& fx,
                     float& fy) {
    float d = 0.0F;
    int on = 0;
    cfgPointToLine(x0, y0, x1, y1, px, py, fx, fy, d, on, 0.01F);
    return d;
}

// A dimension of an outline's chain: its number where the host puts it (outside the second end
// when it does not fit), or, when a line or text of the drawing would run through it there,
// outside the second end or else outside the first, whichever is clear; what it draws joins the
// clutter.
void PlacedDim(plan::Clutter& clutter, float x1, float y1, float x2, float y2, float ext, float gap,
               float scale, int mode, float factor) {
    float w = 0.0F, h = 0.0F;
    plan::NumberSize(scale, w, h);
    const float length = std::hypot(x2 - x1, y2 - y1);
    // The digits come from the printed value, the drawn length times factor, while the room for
    // them is the drawn length itself.
    const int n = plan::DigitsOf(length * factor);
    struct Choice {
        bool swap;
        int textpos;
        plan::NumberPlace at;
    };
    // In order of preference. Swapping the ends makes the first point the second end, so the same
    // text position then lands outside the first.
    const Choice choices[] = {
        {false, 3, plan::NaturalPlace(n, w, length)},
        {false, kTextBeyondSecondEnd, plan::NumberPlace::BEYOND_SECOND},
        {true, kTextBeyondSecondEnd, plan::NumberPlace::BEYOND_SECOND},
    };
    // Reversing the direction also reverses the side an offset points to, so ext changes sign to
    // keep the dimension line in place.
    const auto shapeOf = [&](const Choice& c) {
        return c.swap ? plan::ShapeOf(x2, y2, x1, y1, -ext, gap, n, w, h, c.at)
                      : plan::ShapeOf(x1, y1, x2, y2, ext, gap, n, w, h, c.at);
    };
    // Stays in force when all the places are struck: the dimension is drawn even then.
    Choice chosen = choices[0];
    for (const Choice& c : choices) {
        if (clutter.Hits(shapeOf(c).number) == 0) {
            chosen = c;
            break;
        }
    }
    if (chosen.swap) {
        const float back = -ext;
        DIMSCAL_NEF(x2, y2, x1, y1, back, gap, scale, mode, chosen.textpos, scale, factor);
    } else {
        DIMSCAL_NEF(x1, y1, x2, y2, ext, gap, scale, mode, chosen.textpos, scale, factor);
    }
    // Recorded so that the later dimensions of the same command avoid this one too.
    const plan::DimShape drawn = shapeOf(chosen);
    clutter.texts.push_back(drawn.number);
    clutter.lines.insert(clutter.lines.end(), {drawn.line, drawn.ext1, drawn.ext2});
}

} // namespace

void FXLIMIT(const int& sign, const float& value, float& limit) {
    if ((sign > 0 && value > limit) || (sign < 0 && value < limit))
        limit = value;
}

void SORT_BY_LINE(const float& x0, const float& y0, const float& x1, const float& y1, int& n,
                  float* x, float* y, const int& merge) {
    const float dx = x1 - x0, dy = y1 - y0;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // Only the sign of the dot product counts, so the direction needs no unit length. The
            // strict comparison leaves equal points alone, which keeps their order and lets the
            // loop end.
            if ((x[i + 1] - x[i]) * dx + (y[i + 1] - y[i]) * dy < 0.0F) {
                std::swap(x[i], x[i + 1]);
                std::swap(y[i], y[i + 1]);
                swapped = true;
            }
        }
    }
    if (merge != 1)
        return;
    // The earlier point of a close pair goes, and i stays put to test the survivor against its new
    // neighbour. Points at 0, 0.06 and 0.12 thus shrink to the one at 0.12.
    for (int i = 0; i + 1 < n;) {
        if (std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]) <= kMergeGap) {
            for (int k = i; k + 1 < n; ++k) {
                x[k] = x[k + 1];
                y[k] = y[k + 1];
            }
            --n;
        } else {
            ++i;
        }
    }
}

void SORT_XY(const int& n, float* x, float* y, const float& tolerance) {
    if (n <= 1)
        return;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // With tolerance 10, (500, 0) and (100, 8) count as one row and swap because 500 >
            // 100; a point at y = 300 stays behind both.
            const bool below = y[i] - y[i + 1] > tolerance;
            const bool sameRow = std::fabs(y[i] - y[i + 1]) <= tolerance && x[i] > x[i + 1];
            if (below || sameRow) {
                std::swap(x[i], x[i + 1]);
                std::swap(y[i], y[i + 1]);
                swapped = true;
            }
        }
    }
}

void DRAW_ZQBZ(const float& x1, const float& y1, const float& x2, const float& y2, const char* text,
               int textLen, const float& h, const int& noLeader) {
    std::string_view t(text, static_cast<std::size_t>(std::max(textLen, 0)));
    t = t.substr(0, std::min<std::size_t>(t.size(), 80));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (!t.empty() && t.back() == '\0')
        t.remove_suffix(1);
    // The alignment follows the leader's direction, even when no leader is drawn; equal
    // coordinates count as falling.
    const int hAlign = x1 < x2 ? 3 : 1;
    const int vAlign = y1 < y2 ? 1 : 3;
    if (noLeader == 0)
        cfgDrawLine(x1, y1, x2, y2);
    if (!t.empty())
        cfgDrawText(static_cast<int>(t.size()), t.data(), static_cast<int>(t.size()), x2, y2,
                    0.7F * h, h, hAlign, vAlign, 0.0F);
}

void DIMN_NEF(const int& n, const float* x1, const float* y1, const float* x2, const float* y2,
              const float& ext, const float& gap, const float& spare, int& flag, const int& textpos,
              const float& scale) {
    for (int i = 0; i < n; ++i) {
        // The flag is the caller's variable: it ends as 0 after a row, and is untouched when n is
        // 0 or less.
        flag = i + 1 < n ? 1 : 0;
        DIM_NEF(x1[i], y1[i], x2[i], y2[i], ext, gap, spare, flag, textpos, scale);
    }
}

// Per direction, a line through the middle of the outline's extents is shifted outward by depth,
// the points are projected onto it, sorted and merged, and neighbouring feet are dimensioned.
void DIMPOLYANDCOL(const float& px, const float& py, const int& n, const float* x, const float* y,
                   const float& alpha, const int& mode, const float& ext, const int& chain,
                   const float& factor) {
    if (n < 1 || n > plan::kMaxPolyDimPoints)
        return;
    const bool circle = n == 1;
    const float scale = CPAPERPARA.planScale;
    const float cx = 0.5F * (cfgMaxValue(n, x) + cfgMinValue(n, x));
    const float cy = 0.5F * (cfgMaxValue(n, y) + cfgMinValue(n, y));
    // Taken once, before anything is drawn; PlacedDim adds to it, so the second direction's
    // numbers also avoid the first's.
    plan::Clutter clutter = plan::Clutter::OfDrawing();
    const float ca = std::cos(alpha), sa = std::sin(alpha);
    // The picked point in the outline's own axes, turned back by alpha about the middle.
    const float lx = (px - cx) * ca + (py - cy) * sa;
    const float ly = -(px - cx) * sa + (py - cy) * ca;
    // 1 is left of the chain's direction, -1 right. Left of alpha + 90 is the negative lx side,
    // hence the opposite signs.
    const std::array<int, 2> side{ly > 0.0F ? 1 : -1, lx >= 0.0F ? -1 : 1};
    int first = 0, last = 1;
    // With alpha 0 and a pick 3000 right and 500 up, k is 1 and its side -1: one vertical chain on
    // the right.
    if (mode == 1)
        first = last = std::fabs(lx) > std::fabs(ly) ? 1 : 0;
    for (int k = first; k <= last; ++k) {
        const float theta = alpha + static_cast<float>(k) * host::kHalfPi;
        const float ct = std::cos(theta), st = std::sin(theta);
        const float rx = cx + 10000.0F * ct, ry = cy + 10000.0F * st;
        // Starting at 0 keeps the line from moving to the side away from the pick.
        float depth = 0.0F, fx = 0.0F, fy = 0.0F;
        const float r = circle ? 0.5F * x[1] : 0.0F;
        if (circle) {
            const float d = SignedDistance(cx, cy, rx, ry, x[0], y[0], fx, fy);
            FXLIMIT(side[k], d - r, depth);
            FXLIMIT(side[k], d + r, depth);
        } else {
            for (int i = 1; i < n; ++i)
                FXLIMIT(side[k], SignedDistance(cx, cy, rx, ry, x[i], y[i], fx, fy), depth);
        }
        // A positive depth moves the line to the left of theta, matching the sign of
        // SignedDistance.
        const float qx = cx - depth * st, qy = cy + depth * ct;
        Feet feet;
        const auto project = [&](float ax, float ay) {
            SignedDistance(qx, qy, qx + ct, qy + st, ax, ay, fx, fy);
            feet.x[static_cast<std::size_t>(feet.n)] = fx;
            feet.y[static_cast<std::size_t>(feet.n)] = fy;
            ++feet.n;
        };
        if (circle) {
            project(x[0] - r * ct, y[0] - r * st);
            project(x[0] + r * ct, y[0] + r * st);
        } else {
            for (int i = 0; i < n; ++i)
                project(x[i], y[i]);
        }
        // Merging joins corners that share a foot. A 3000 wide rectangle with column points at
        // 1300 and 1700 leaves 0, 1300, 1700 and 3000, dimensioned as 1300, 400 and 1300.
        SORT_BY_LINE(qx, qy, qx + ct, qy + st, feet.n, feet.x.data(), feet.y.data(), 1);
        if (chain % 2 == 0 && feet.n > 2) {
            feet.x[1] = feet.x[static_cast<std::size_t>(feet.n - 1)];
            feet.y[1] = feet.y[static_cast<std::size_t>(feet.n - 1)];
            feet.n = 2;
            SORT_BY_LINE(qx, qy, qx + ct, qy + st, feet.n, feet.x.data(), feet.y.data(), 1);
        }
        // Without a length to dimension, only this direction is dropped.
        if (feet.n < 2)
            continue;
        const float o = static_cast<float>(side[k]) * 2.5F * scale;
        const float back = -o;
        // Drawn backwards, with the offset negated to stay on the same side, so that its second
        // end is the chain's outer end and a number that does not fit goes outside the chain. With
        // two feet this is the whole chain.
        PlacedDim(clutter, feet.x[1], feet.y[1], feet.x[0], feet.y[0], back, ext, scale, 0, factor);
        for (int i = 1; i + 1 < feet.n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            PlacedDim(clutter, feet.x[at], feet.y[at], feet.x[at + 1], feet.y[at + 1], o, ext,
                      scale, 2, factor);
        }
    }
}
