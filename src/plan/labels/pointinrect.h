// The point-inside test of rotated rectangles, for the label commands of the plan.
#pragma once

// inside = 1 when the point lies inside the rectangle (centred on (x, y), turned by the angle in
// radians, as GETRCTGL_P outlines it) or on its edges, else 0.
void SNAPRECTGL(const float& x, const float& y, const float& width, const float& height,
                const float& angle, const float& px, const float& py, int& inside);
