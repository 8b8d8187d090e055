// The rubber-band placement of the plan's notes, titles and frames: a rectangle that follows the
// cursor in temporary drawing until the user places it.
#include "plan/entries.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Cursor reports one placement takes at most; a host that never ends the request is stopped.
constexpr int kMaxCursorReports = 1000000;
// The routine's own values of pi and pi/2 (they decide the corners' last decimals).
constexpr float kPi = 3.1416F;
constexpr float kHalfPi = 1.570796F;

struct Outline {
    std::array<float, 5> x{};
    std::array<float, 5> y{};
};

// The outline of the last call, drawn once more to erase it; all at the origin at first.
Outline g_held;

void DrawOutline(const Outline& o) {
    cfgDrawPolyline(5, o.x.data(), o.y.data());
}

// Extents of the rectangle on both sides of the point along one axis: all of it before the
// point, all after it, or half each.
enum class Side : std::uint8_t { BEFORE, AFTER, HALF };
void Extents(Side side, float size, float& before, float& after) {
    before = side == Side::BEFORE ? size : side == Side::AFTER ? 0.0F : size / 2.0F;
    after = size - before;
}

} // namespace

void JHJUXG(float& x, float& y, const float& width, const float& height, const float& angle,
            const int& hCode, const int& vCode, int& status) {
    float left = 0.0F, right = 0.0F, below = 0.0F, above = 0.0F;
    // Horizontal code 1 puts the point on the right edge, vertical code 1 on the bottom edge.
    Extents(hCode == 1 ? Side::BEFORE : hCode == 3 ? Side::AFTER : Side::HALF, width, left, right);
    Extents(vCode == 1   ? Side::AFTER
            : vCode == 3 ? Side::BEFORE
                         : Side::HALF,
            height, below, above);
    const std::array<float, 4> cx = {-left, right, right, -left};
    const std::array<float, 4> cy = {-below, -below, above, above};
    std::array<float, 4> distance{};
    std::array<float, 4> direction{};
    for (std::size_t i = 0; i < 4; ++i) {
        distance[i] = std::hypot(cx[i], cy[i]);
        if (cx[i] == 0.0F) {
            direction[i] = cy[i] < 0.0F ? -kHalfPi : kHalfPi;
        } else {
            direction[i] = std::atan(cy[i] / cx[i]) + (cx[i] < 0.0F ? kPi : 0.0F);
        }
        direction[i] += angle;
    }

    cfgSetXorMode(1);
    cfgSetLayer(114);
    for (int reports = 0;; ++reports) {
        if (reports == kMaxCursorReports) {
            host::ShowPrompt("光标移动次数过多, 放弃定位");
            status = 1;
            break;
        }
        status = 2;
        DrawOutline(g_held);
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        if (cfgIsCancelled() != 0)
            break;
        DrawOutline(g_held);
        Outline next;
        for (std::size_t i = 0; i < 4; ++i)
            cfgPolarPoint(x, y, direction[i], distance[i], next.x[i], next.y[i]);
        next.x[4] = next.x[0];
        next.y[4] = next.y[0];
        g_held = next;
        if (status == 0 || status == 1 || status == 2)
            break;
    }
    cfgSetXorMode(0);
}
