// Rotated rectangles of the plan: the outlines of footing steps and piles.
#pragma once

// The closed outline of the rectangle centred on (x, y), turned by the angle (radians,
// anticlockwise): lower-left, lower-right, upper-right, upper-left and lower-left again, each
// corner taken before the turn. px and py hold five points.
void GETRCTGL_P(const float& x, const float& y, const float& width, const float& height,
                const float& angle, float* px, float* py);
