// The element value sketches: elements of the analysis drawn as numbered labels and the values
// of AG (columns 3..11 and 14..22) at nine points along each element. Every text goes through
// the 80-character text field of CFBSECGJ, as the sketches' one buffer.
#include "design/beams/sketches.h"

#include "design/results/records.h"
#include "host/constants.h"

#include "host/cfg.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

using design::At;

namespace {
constexpr int kBufferChars = 80;
constexpr int kValuePoints = 9;

// Where one sketch puts its texts and in which colour.
struct SketchStyle {
    int colour = 12;           // label pen
    int valueColour = 13;      // value pen
    float labelDistance = 100; // from the element's midpoint, to its right
    float valueOffset = 0;     // of the value points from the element line, to its left
};

// The text into the buffer, blank-padded; its trimmed length as the host counts it.
int Buffer(std::string_view text) {
    char* field = CFBSECGJ.TEXT;
    const std::size_t n = std::min<std::size_t>(text.size(), kBufferChars);
    std::memset(field, ' ', kBufferChars);
    std::memcpy(field, text.data(), n);
    return cfgTrimmedLength(field, kBufferChars);
}

// The buffer's text centred at (x, y); the sizes in the order the sketches hand them.
void Write(std::string_view text, float x, float y, float first, float second, float angle) {
    const int n = Buffer(text);
    cfgDrawText(n, CFBSECGJ.TEXT, kBufferChars, x, y, first, second, 2, 2, angle);
}

// The node's coordinates; false for a node outside 1..nodes.
bool Node(int n, int nodes, float& x, float& y) {
    if (n < 1 || n > nodes)
        return false;
    x = static_cast<float>(At(CFBSPAN.JXY, n, 1));
    y = static_cast<float>(At(CFBSPAN.JXY, n, 2));
    return true;
}

int Nodes() {
    return std::clamp(CFBCTRL.NJJ_, 0, design::kMaxNodes + 1);
}

int Elements() {
    return std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
}

std::string Value(float ag) {
    return design::FieldOrFull(rt::Nint(100.0 * static_cast<double>(ag)), 6);
}

void DrawElements(const SketchStyle& style) {
    const int nodes = Nodes();
    for (int e = 1; e <= Elements(); ++e) {
        const int ni = At(CFBSPAN.IBEM1, e, 2), nj = At(CFBSPAN.IBEM1, e, 3);
        float xi = 0.0F, yi = 0.0F, xj = 0.0F, yj = 0.0F;
        if (!Node(ni, nodes, xi, yi) || !Node(nj, nodes, xj, yj))
            continue;
        const float mx = (xi + xj) / 2.0F, my = (yi + yj) / 2.0F;
        const auto length = static_cast<int>(std::hypot(xj - xi, yj - yi));
        const float alpha = static_cast<float>(At(CFBSPAN.IBEM1, e, 1)) / 10.0F;
        const float along = alpha * host::kPiFourPlaces / 180.0F;
        const float left = (alpha + 90.0F) * host::kPiFourPlaces / 180.0F;
        const int step = length / 10; // whole millimetres

        cfgSetPen(9, 1, 1, style.colour, 1);
        float lx = 0.0F, ly = 0.0F;
        cfgPolarPoint(mx, my, (alpha - 90.0F) * host::kPiFourPlaces / 180.0F, style.labelDistance,
                      lx, ly);
        const std::string label = "L" + design::FieldOrFull(ni, 2) + "-" +
                                  design::FieldOrFull(e, 3) + "-R" + design::FieldOrFull(nj, 2);
        Write(label, lx, ly, 50.0F, 80.0F, alpha);

        cfgSetPen(9, 1, 1, style.valueColour, 1);
        float ox = xi, oy = yi;
        if (style.valueOffset != 0.0F)
            cfgPolarPoint(xi, yi, left, style.valueOffset, ox, oy);
        for (int j = 1; j <= kValuePoints; ++j) {
            float px = 0.0F, py = 0.0F;
            cfgPolarPoint(ox, oy, along, static_cast<float>(j * step), px, py);
            Write(Value(At(CFBDESIGN.AG, e, 2 + j)), px, py, 10.0F, 15.0F, alpha);
            float qx = 0.0F, qy = 0.0F;
            cfgPolarPoint(px, py, left, 20.0F, qx, qy);
            Write(Value(At(CFBDESIGN.AG, e, 13 + j)), qx, qy, 10.0F, 15.0F, alpha);
        }
    }
}

} // namespace

std::string design::FieldOrFull(long long v, int w) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < w)
        s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

void DRAWFBSECGJ() {
    DrawElements({});
}

void DRAWFBSECGJ1() {
    const int nodes = Nodes();
    for (int n = 1; n <= nodes; ++n) {
        float x = 0.0F, y = 0.0F;
        Node(n, nodes, x, y);
        cfgSetPen(9, 1, 1, 8, 1);
        Write(design::FieldOrFull(n, 3), x, y, 50.0F, 80.0F, 0.0F);
        cfgDrawCircle(x, y, 100.0F);
    }
    DrawElements({7, 7, 200.0F, 40.0F});
}
