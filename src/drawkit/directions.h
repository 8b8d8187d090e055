// Directions of segments and intersections of offset lines, with integer plan coordinates (mm)
// and directions in tenths of a degree.
#pragma once

// The direction of the segment from (x1, y1) to (x2, y2): line, the line direction in -899..900
// (900 vertical), and pointed, the direction from the first point to the second in 0..3599. Both
// outputs are left as they are when the points coincide, so callers preset them.
void ANGL(const int& x1, const int& y1, const int& x2, const int& y2, int& line, int& pointed);

// The intersection (x, y) of two lines, each through a point with a direction and moved by its
// offset to the left of that direction. A direction of exactly 900 is vertical; -900 is an
// ordinary steep line. Parallel lines answer the moved point of the second line.
void QJD(const int& x1, const int& y1, const int& dir1, const int& offset1, const int& x2,
         const int& y2, const int& dir2, const int& offset2, int& x, int& y);
