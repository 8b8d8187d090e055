// Rotated rectangles of the plan: outlines of footings and piles, and the point-inside test of
// the label commands.
#pragma once

// The closed outline of the rectangle centred on (x, y), turned by the angle (radians,
// anticlockwise): lower-left, lower-right, upper-right, upper-left and lower-left again, each
// corner taken before the turn. px and py hold five points.
void GETRCTGL_P(const float& x, const float& y, const float& width, const float& height,
                const float& angle, float* px, float* py);
// inside = 1 when the point lies inside the rectangle or on its edges, else 0.
void SNAPRECTGL(const float& x, const float& y, const float& width, const float& height,
                const float& angle, const float& px, const float& py, int& inside);
