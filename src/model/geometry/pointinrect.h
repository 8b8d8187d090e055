// The point-inside test of rotated rectangles (the plan's label commands and cap order use it).
#pragma once

// Twice the signed area of the triangle; positive when the three points turn anticlockwise.
float SIGNEDAREA2(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& x3, const float& y3);

// inside = 1 when the point lies inside the rectangle (centred on (x, y), turned by the angle in
// radians, as GETRCTGL_P outlines it) or on its edges, else 0.
void SNAPRECTGL(const float& x, const float& y, const float& width, const float& height,
                const float& angle, const float& px, const float& py, int& inside);
