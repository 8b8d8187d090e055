// The construction of a run of picked parallel axes from its leader line and reference line:
// where the axis lines start and end, the bubble centres, the dimension base points and the
// spacings, shared by the placement preview and the final drawing.
#pragma once

#include <vector>

namespace plan::axes {

struct Pt {
    float x = 0.0F, y = 0.0F;
};

// Bubble diameter, gap from the bubble to the dimension lines, gap between the dimension lines
// and the extension, from the dimension settings for the scale.
struct AxisSizes {
    float d, g1, g2, e;
};
AxisSizes ReadAxisSizes(float scale);

struct AxisSet {
    std::vector<Pt> p;          // crossing of the leader line with each axis
    std::vector<Pt> q;          // crossing of the reference line
    std::vector<Pt> c;          // bubble centre
    std::vector<Pt> edge;       // bubble edge
    std::vector<Pt> b;          // dimension base point
    std::vector<float> spacing; // from axis i to axis i + 1
    float theta = 0.0F;         // direction of the bubble row, radians
    float side = 0.1F;          // ext of the dimensions
};

// The set of the axes in CAXISPICK; crossings through the host's tolerant intersection (the
// preview) or its segment intersection with tolerance 5 (the drawing).
AxisSet ConstructAxisSet(const float (*segments)[4], const float* leader, const float* reference,
                         const AxisSizes& sizes, bool preview);

} // namespace plan::axes
