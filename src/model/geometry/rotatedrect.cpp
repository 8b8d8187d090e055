// Rotated rectangles of the plan.
#include "model/geometry/rotatedrect.h"

#include <cmath>

void GETRCTGL_P(const float& x, const float& y, const float& width, const float& height,
                const float& angle, float* px, float* py) {
    const float u[5] = {-width / 2, width / 2, width / 2, -width / 2, -width / 2};
    const float v[5] = {-height / 2, -height / 2, height / 2, height / 2, -height / 2};
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int k = 0; k < 5; ++k) {
        // A quarter turn (c = 0, s = 1) of a 4 by 2 rectangle about (0, 0) takes its lower-left
        // corner (-2, -1) to (1, -2).
        px[k] = x + u[k] * c - v[k] * s;
        py[k] = y + u[k] * s + v[k] * c;
    }
}
