// The rubber-band placement of the plan's notes, titles and frames: a rectangle that follows the
// cursor in temporary drawing until the user places it.
#include "host/constants.h"
#include "plan/entries.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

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

// The four corners around the point as distances and directions (radians), turned by the angle.
struct Corners {
    std::array<float, 4> distance{};
    std::array<float, 4> direction{};
};

// halfPi is the routine's own value of pi/2, used for a corner straight below or above the point.
Corners CornersOf(float width, float height, float angle, int hCode, int vCode, float halfPi) {
    float left = 0.0F, right = 0.0F, below = 0.0F, above = 0.0F;
    // Horizontal code 1 puts the point on the right edge, vertical code 1 on the bottom edge.
    Extents(hCode == 1 ? Side::BEFORE : hCode == 3 ? Side::AFTER : Side::HALF, width, left, right);
    Extents(vCode == 1   ? Side::AFTER
            : vCode == 3 ? Side::BEFORE
                         : Side::HALF,
            height, below, above);
    const std::array<float, 4> cx = {-left, right, right, -left};
    const std::array<float, 4> cy = {-below, -below, above, above};
    Corners c;
    for (std::size_t i = 0; i < 4; ++i) {
        c.distance[i] = std::hypot(cx[i], cy[i]);
        if (cx[i] == 0.0F) {
            c.direction[i] = cy[i] < 0.0F ? -halfPi : halfPi;
        } else {
            c.direction[i] = std::atan(cy[i] / cx[i]) + (cx[i] < 0.0F ? host::kPiFourPlaces : 0.0F);
        }
        c.direction[i] += angle;
    }
    return c;
}

// The closed outline of the corners around the point.
Outline OutlineAt(float x, float y, const Corners& c) {
    Outline o;
    for (std::size_t i = 0; i < 4; ++i)
        cfgPolarPoint(x, y, c.direction[i], c.distance[i], o.x[i], o.y[i]);
    o.x[4] = o.x[0];
    o.y[4] = o.y[0];
    return o;
}

void GiveUpPlacing(int& status) {
    host::ShowPrompt("光标移动次数过多, 放弃定位");
    status = 1;
}

} // namespace

void JHJUXG(float& x, float& y, const float& width, const float& height, const float& angle,
            const int& hCode, const int& vCode, int& status) {
    const Corners corners = CornersOf(width, height, angle, hCode, vCode, host::kHalfPiSixPlaces);
    cfgSetXorMode(1);
    cfgSetLayer(114);
    for (int reports = 0;; ++reports) {
        if (reports == host::kMaxCursorReports) {
            GiveUpPlacing(status);
            break;
        }
        status = 2;
        DrawOutline(g_held);
        cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
        if (cfgIsCancelled() != 0)
            break;
        DrawOutline(g_held);
        g_held = OutlineAt(x, y, corners);
        if (status == 0 || status == 1 || status == 2)
            break;
    }
    cfgSetXorMode(0);
}

void JHJUXG_OLD(float& x, float& y, const float& width, const float& height, const float& angle,
                const int& hCode, const int& vCode, int& status) {
    const Corners corners = CornersOf(width, height, angle, hCode, vCode, host::kHalfPiFourPlaces);
    int mode = 0;
    float tolerance = 0.0F;
    cfgGetPickSettings(mode, tolerance);
    cfgSetXorMode(1);
    Outline held;
    bool holding = false;
    for (int reports = 0;; ++reports) {
        if (reports == host::kMaxCursorReports) {
            GiveUpPlacing(status);
            break;
        }
        status = 2;
        cfgGetPoint(mode, 0.0F, 0.0F, x, y, status);
        if (status == 1)
            break;
        const Outline next = OutlineAt(x, y, corners);
        // Redrawn only when the cursor moved the outline; a report at the same place keeps it.
        if (!holding || next.x[0] != held.x[0] || next.y[0] != held.y[0]) {
            DrawOutline(next);
            if (holding)
                DrawOutline(held);
            held = next;
            holding = true;
        }
        if (status == 0)
            break;
    }
    // Drawn once more, the outline is gone whichever way the placement ended.
    if (holding)
        DrawOutline(held);
    cfgSetXorMode(0);
}
