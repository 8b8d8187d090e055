// Bar centres and layer spacing of a foundation beam's longitudinal bars.
#include "design/code/barcentres.h"

#include "design/bars/barsets.h"

#include <algorithm>

namespace design {

// Stacks a face's bars inwards: cover, stirrup, first layer, clear gap, second layer. BarEdgeCover
// is the common starting point of the layer centres and of the spacing across the web. LayersOf
// and LayersFit both unpack a set through RR into four groups, of which the first three form layer
// one and the last forms layer two.
float LeastClearSpacing(int d, bool top) {
    const auto df = static_cast<float>(d);
    return top ? std::max(30.0f, 1.5f * df) : std::max(25.0f, df);
}

// With ds 10, d1 25 and d2 20 at the bottom, the first centre is 50 + 12.5 = 62.5 and the second
// 62.5 + 12.5 + 25 + 10 = 110. At the top the gap grows to 37.5, giving 122.5.
float LayerCentre(int ds, int d1, int d2, int layer, bool top) {
    const float first = BarEdgeCover(ds) + static_cast<float>(d1) / 2.0f;
    if (layer < 2)
        return first;
    return first + static_cast<float>(d1) / 2.0f + LeastClearSpacing(std::max(d1, d2), top) +
           static_cast<float>(d2) / 2.0f;
}

SetLayers LayersOf(const BarSet& set) {
    SetLayers l;
    if (set.N <= 0 || set.I < 1 || set.I > 12)
        return l;
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, set.N, set.W, set.I, set.M);
    for (int g = 0; g < 4; ++g) {
        if (C[g] <= 0 || D[g] <= 0)
            continue;
        const float a = static_cast<float>(C[g] * D[g] * D[g]) * 0.785398f;
        if (g < 3) {
            l.d1 = std::max(l.d1, D[g]);
            l.area1 += a;
        } else {
            l.d2 = std::max(l.d2, D[g]);
            l.area2 += a;
        }
    }
    return l;
}

float SetCentre(const BarSet& set, int ds, bool top) {
    const SetLayers l = LayersOf(set);
    const float c1 = LayerCentre(ds, l.d1, l.d2, 1, top);
    // This also catches the empty set, whose total area of 0 would otherwise be the divisor below.
    if (l.area2 <= 0.0f)
        return c1;
    const float c2 = LayerCentre(ds, l.d1, l.d2, 2, top);
    // Weighted by area: four bars of 25 at 62.5 and two of 20 at 110 give about 74.
    return (l.area1 * c1 + l.area2 * c2) / (l.area1 + l.area2);
}

float BarEdgeCover(int ds) {
    return kBarCover + static_cast<float>(ds);
}

float ClearSpacing(float b, int n, int widths, int ds) {
    if (n < 2)
        return b;
    return (b - 2.0f * BarEdgeCover(ds) - static_cast<float>(widths)) / static_cast<float>(n - 1);
}

bool LayersFit(const BarSet& set, float b, int ds, bool top) {
    if (set.N <= 0 || set.I < 1 || set.I > 12)
        return true;
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, set.N, set.W, set.I, set.M);
    const int groups[2][2] = {{0, 3}, {3, 4}};
    for (const auto& layer : groups) {
        int n = 0, widths = 0, dmax = 0;
        for (int g = layer[0]; g < layer[1]; ++g) {
            if (C[g] <= 0 || D[g] <= 0)
                continue;
            n += C[g];
            widths += C[g] * D[g];
            dmax = std::max(dmax, D[g]);
        }
        // Four bars of 25 in a 300 web with ds 10 leave (300 - 100 - 100) / 3 = 33.3, enough at
        // the bottom (25) but not at the top (37.5).
        if (n >= 2 && ClearSpacing(b, n, widths, ds) < LeastClearSpacing(dmax, top))
            return false;
    }
    return true;
}

} // namespace design
