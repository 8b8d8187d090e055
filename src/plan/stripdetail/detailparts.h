// What the strip-footing detail routines share: the section's parameters by element, the scale
// of the details, a dimension with the detail's distances, layers by name and the pen kept
// across a routine.
#pragma once

#include "host/attributes.h"
#include "plan/axes/axisparts.h"
#include "plan/stripdetail/stripdetail.h"

namespace plan::stripdetail {

using axes::Len;

// Element k (1-based) of a parameter array or outline.
inline float At(const float* a, int k) {
    return a[k - 1];
}

// The kind, element 4 rounded or truncated.
int RoundedKind(const float* wa);
int TruncatedKind(const float* wa);

// The footing's left and right edges as the detail draws them: the eccentricity less and plus
// half the width B, or, where the brick foot stands on the blinding as the footing itself
// (kind 6, and kinds 1 and 2 without a cushion), the ends of its lowest step, which its whole
// steps may put up to a step beyond those. The detail's dimensions measure these.
void FootingEdges(const float* wa, float& xl, float& xr);

// Word 3 of CPAPERPARA.
float DetailScale();

// A dimension of the detail: offset `off`, the extension and gap of CDETAILDIMS, the measured
// length as text, `placement` for a text that does not fit.
void DetailDim(float x1, float y1, float x2, float y2, float off, int placement);

template <std::size_t N> void UseLayer(const char (&name)[N]) {
    SETLAYERBYNAME(name, Len(name));
}

// The host's current pen (the 9999 query).
struct PenWords {
    int layer = 9999, lineType = 0, width = 0, colour = 0, flag = 0;
};
PenWords CurrentPen();

// The pen of the host as it was when made, set again when left.
using axes::PenScope;

// A ring-beam section: width, height, codes and top elevation (m); false when it does not
// exist.
struct RingSection {
    int b = 0, h = 0, bars = 0, stirrups = 0;
    float top = 0.0F;
};
bool ReadRingSection(int number, RingSection& r);

} // namespace plan::stripdetail
