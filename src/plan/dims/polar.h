// A dimension of the plan commands in polar form: from a point, a length along a direction.
#pragma once

#include "drawkit/dimensions.h"

namespace plan {

// From (x, y), `length` along `angle` (radians); offset and extension as the dimension record
// takes them (the offset's sign chooses the side), the value and fit codes, u the size unit.
inline void PolarDim(float x, float y, float length, float angle, float offset, float extension,
                     int valueCode, int fitCode, float u) {
    const float polar = -u;
    DIM_NEF(x, y, length, angle, offset, extension, u, valueCode, fitCode, polar);
}

} // namespace plan
