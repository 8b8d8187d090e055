// Placing slab bars on the plan: automatically from the slab-bar table, or by picking nodes,
// beams, regions, two points or a polyline. The placements of support, column and through bars
// are stored for the redraw.
#pragma once

// mode 0 all automatic placements, 7 without the through bars, 1 support or column bars by
// picks, 2 and 6 through bars by picks (rows from TEX_25 or TEY_25), 3 and 4 free straight bars
// (end code 0 or 1), 5 free polyline bars; s the plan's scale.
void HBGJ(const int& mode, const float& s);

// status 0 when (px, py) lies in the rectangle with opposite corners (x1, y1), (x2, y2) and
// sides along angle and angle + 900 (borders in), else 1; (x3, y3), (x4, y4) the other corners.
void KJD(const int& angle, const float& x1, const float& y1, const float& x2, const float& y2,
         const float& px, const float& py, int& status, float& x3, float& y3, float& x4, float& y4);

// status 0 when the point (cut to whole mm) lies in slab region `region`, else 1.
void KJD1(const int& region, const float& px, const float& py, int& status);

// The foundation beam nearest to (x, y) by its axis, of the first `beams` beams: its number (0 for
// none), direction in radians, the foot of the perpendicular and the distance. Defined by the
// plan drawing.
void LBHAO_KUB(const float& x, const float& y, const int& beams, int& beam, float& dirRad,
               float& footX, float& footY, float& distance);
