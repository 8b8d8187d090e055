// The axis marks of the beam elevation: the dash-dot axis line and the axis bubble.
#include "detail/elevation/elevation.h"

#include "detail/sheet/pens.h"
#include "host/cfg.h"

#include <algorithm>
#include <cmath>
#include <vector>

void DOTLI(float& x1, float& y1, float& x2, float& y2, const float& s) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Equal points, or a scale that gives no period, leave only the closing solid piece.
    int periods = 0;
    float ux = 0.0F, uy = 0.0F;
    if (length > 0.0F && s > 0.0F) {
        periods = static_cast<int>(length / (40.0F * s));
        ux = dx / length;
        uy = dy / length;
    }
    float x = x1, y = y1;
    for (int i = 0; i < periods; ++i) {
        cfgDrawLine(x, y, x + 37.0F * s * ux, y + 37.0F * s * uy);
        cfgDrawLine(x + 38.0F * s * ux, y + 38.0F * s * uy, x + 39.0F * s * ux, y + 39.0F * s * uy);
        x += 40.0F * s * ux;
        y += 40.0F * s * uy;
    }
    cfgDrawLine(x, y, x2, y2);
    x1 = 0.0F;
    y1 = 0.0F;
    x2 = 0.0F;
    y2 = 0.0F;
}

void HZXF1(const float& x, const float& y, const float& r, const float& s, const char* text,
           int textLen) {
    int n = textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0'))
        --n;
    const float f = n == 1 ? 0.96F : n == 2 ? 0.62F : 0.444F;
    const float h = detail::StandardTextHeight(std::sin(f) * r * s * 1.4F, s);
    cfgDrawCircle(x, y, r * s);
    if (n > 0)
        cfgDrawText(n, text, textLen, x, y, 0.7F * h, h, 2, 2, 0.0F);
}

// ---- Where the axis bubbles under the elevation go.
//
// A bubble has the radius 4 paper mm; row 0 hangs at 45 paper mm under the beam's underside,
// where the axis lines end. A drawn axis takes the highest row in which its bubble keeps 2 paper
// mm clear of every bubble placed before, its line (extended to the bubble) passes 1 paper mm
// clear of the bubbles above that row, and no line of an axis below it passes through it: axes
// too close for their bubbles to stand side by side are staggered downwards, each number at the
// end of its own line. The bubbles of the spans drawn as repeats follow their axis's bubble,
// touching, in rows as long as the span leaves room for before the next axis's bubble (2 mm
// clear of it), the further rows under the first, starting under the axis's own bubble.

namespace detail {

namespace {

struct PlacedBubble {
    float x = 0.0F;
    int row = 0;
    bool line = false; // an axis line comes down to it from the beam
};

constexpr float kBubbleRadius = 4.0F; // paper mm, as HZXF1 is called with
constexpr float kRowZero = 45.0F;     // row 0's centre under the underside
constexpr float kRowPitch = 9.0F;     // a bubble's diameter and 1 mm between the rows
constexpr float kBubbleClear = 2.0F;  // between the bubbles of different axes
constexpr float kLineClear = 1.0F;    // between a line and a bubble it passes
// Rows tried before a bubble takes the row under all others.
constexpr int kMaxBubbleRows = 16;

std::vector<PlacedBubble> g_bubbles;
// Bubbles are placed only while an elevation is drawn whole; a support drawn alone keeps row 0.
bool g_placing = false;
// The row of the last drawn axis's bubble: its repeats hang from it.
int g_axisRow = 0;

float RowY(int row, float n) {
    return -(kRowZero + kRowPitch * static_cast<float>(row)) * n;
}

bool RowFree(float x, int row, float n) {
    const float pitch = 2.0F * kBubbleRadius * n;
    for (const PlacedBubble& b : g_bubbles) {
        const float dx = std::fabs(b.x - x);
        const float dy = RowY(b.row, n) - RowY(row, n);
        if (std::hypot(dx, dy) < pitch + kBubbleClear * n)
            return false;
        const bool crossed = b.row < row || (b.line && b.row > row);
        if (crossed && dx < (kBubbleRadius + kLineClear) * n)
            return false;
    }
    return true;
}

int LowestRow() {
    int row = 0;
    for (const PlacedBubble& b : g_bubbles)
        row = std::max(row, b.row);
    return row;
}

} // namespace

void BeginAxisBubbles() {
    g_bubbles.clear();
    g_axisRow = 0;
    g_placing = true;
}

void EndAxisBubbles() {
    g_bubbles.clear();
    g_axisRow = 0;
    g_placing = false;
}

float PlaceAxisBubble(float x, float n) {
    if (!g_placing)
        return RowY(0, n);
    int row = 0;
    while (row < kMaxBubbleRows && !RowFree(x, row, n))
        ++row;
    if (row == kMaxBubbleRows)
        row = g_bubbles.empty() ? 0 : LowestRow() + 1;
    g_bubbles.push_back({x, row, true});
    g_axisRow = row;
    return RowY(row, n);
}

void PlaceRepeatBubble(int j, float axisX, float room, float n, float& x, float& y) {
    const float pitch = 2.0F * kBubbleRadius * n;
    const float fit = std::floor((room - pitch - kBubbleClear * n) / pitch);
    const int perRow =
        fit >= 0.0F && std::isfinite(fit) ? static_cast<int>(std::min(fit, 1.0E4F)) + 1 : 1;
    const int slot = std::max(j, 1);
    const int row = g_axisRow + slot / perRow;
    x = axisX + static_cast<float>(slot % perRow) * pitch;
    y = RowY(row, n);
    if (g_placing)
        g_bubbles.push_back({x, row, false});
}

float AxisBubblesBelowRowZero(float n) {
    return kRowPitch * static_cast<float>(LowestRow()) * n;
}

} // namespace detail
