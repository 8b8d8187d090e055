// Where a foundation beam's longitudinal bars stand in its section: one rule for the design's
// effective depths and crack widths, the limits a design run reports, and the bars the detail
// sheet draws.
#pragma once

#include "design/results/elementdata.h"

namespace design {

// The cover to the stirrup's outer face on every face of a beam in the ground (mm).
inline constexpr float kBarCover = 40.0f;

// The least clear spacing (mm) between bars of the largest diameter d: max(25 mm, d) at the bottom
// face, max(30 mm, 1.5 d) at the top face. Bars of one layer and the two layers of a face keep it.
float LeastClearSpacing(int d, bool top);

// The distance (mm) from the face to the centre of a layer: the first layer (d1, its largest bar)
// lies on the stirrup (diameter ds) at the cover; the second (d2) the least clear spacing of the
// two diameters further in. layer 1 or 2.
float LayerCentre(int ds, int d1, int d2, int layer, bool top);

// The two layers' largest diameters of a set (0 for an empty layer).
struct SetLayers {
    int d1 = 0, d2 = 0;
    float area1 = 0.0f, area2 = 0.0f; // mm²
};
SetLayers LayersOf(const BarSet& set);

// The distance (mm) from the face to the centroid of the set's bars, with stirrups ds; the first
// layer's centre for an empty set.
float SetCentre(const BarSet& set, int ds, bool top);

// Whether each layer of the set, inside stirrups ds, keeps the least clear spacing in a web b
// wide.
bool LayersFit(const BarSet& set, float b, int ds, bool top);

// The clear spacing (mm) of n bars of widths mm in total across a web b wide, the outer bars on
// the stirrup (diameter ds) at the cover, where the section draws them.
float ClearSpacing(float b, int n, int widths, int ds);

// The distance (mm) from the tension face to the edge of the outermost tension bars, the c_s of
// the crack-width formula: the cover to the stirrup and the stirrup ds.
float BarEdgeCover(int ds);

} // namespace design
