// A dimension of the plan commands in polar form: from a point, a length along a direction.
#pragma once

#include "drawkit/dimensions.h"
#include "host/constants.h"

namespace plan {

// From (x, y), `length` along `angle` (radians); offset and extension as the dimension record
// takes them (the offset's sign chooses the side), the value and fit codes, u the size unit.
inline void PolarDim(float x, float y, float length, float angle, float offset, float extension,
                     int valueCode, int fitCode, float u) {
    const float polar = -u;
    DIM_NEF(x, y, length, angle, offset, extension, u, valueCode, fitCode, polar);
}

// The fit code that puts a number longer than its dimension outside the dimension's far end. The
// plan's dimensions come in pairs and chains from one point, where numbers centred on each, or
// raised alike, would lie over each other.
inline constexpr int kOutsideFarEnd = -2;

// The pair of dimensions across a member at (x, y), from its axis to each face: `left` on the side
// 90 degrees counter-clockwise from the member's direction theta (radians), `right` on the other,
// each with the command's value code; a number too long for its dimension outside the face.
inline void AcrossPair(float x, float y, float theta, float left, float right, float u,
                       int leftCode, int rightCode) {
    const float sigma = theta < 0.02F ? 1.0F : -1.0F;
    const float psi = theta + host::kHalfPiFourPlaces;
    PolarDim(x, y, left, psi, -0.1F * sigma, 3.0F * u, leftCode, kOutsideFarEnd, u);
    PolarDim(x, y, right, psi + host::kPiFourPlaces * sigma, 0.1F * sigma, 3.0F * u, rightCode,
             kOutsideFarEnd, u);
}

// A dimension as PolarDim takes it, with the value code 0 and the fit code kOutsideFarEnd.
struct PolarSpec {
    float x = 0.0F, y = 0.0F, length = 0.0F, angle = 0.0F, offset = 0.0F, extension = 0.0F;
};

// The pair of AcrossPair, both with the value code 0.
struct PairSpecs {
    PolarSpec left, right;
};
inline PairSpecs AcrossPairSpecs(float x, float y, float theta, float left, float right, float u) {
    const float sigma = theta < 0.02F ? 1.0F : -1.0F;
    const float psi = theta + host::kHalfPiFourPlaces;
    return {{x, y, left, psi, -0.1F * sigma, 3.0F * u},
            {x, y, right, psi + host::kPiFourPlaces * sigma, 0.1F * sigma, 3.0F * u}};
}

} // namespace plan
