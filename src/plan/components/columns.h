// Columns and column caps on the plan: labelled outlines in the plan display state, solids from
// their bottom elevation up in the solid state; the six-face solid between two quadrilaterals and
// the prism over an outline, which the other component solids share.
#pragma once

// Every argument by reference. n = 0 draws every item, n > 0 item n, n < 0 erases item -n (drawn
// again in colour 0); a single item is followed by a regeneration of the display.
extern "C" {
void DRW_CL(const int& n);
// n = 0 redraws the whole drawing, otherwise DRW_CL(-n).
void ERASE_CL(const int& n);
// The caps by their position in the column-cap store (n = 0) or the cap of the column standing
// at node |n|.
void DRW_COLCAP(const int& n);
void ERASE_COLCAP(const int& n);
}

// Points 1-4 the bottom quadrilateral, 5-8 the top one (point k + 4 above point k): six faces,
// bottom, top, then the sides (1 4 8 5), (2 3 7 6), (1 2 6 5), (3 4 8 7).
void DRAWTAI(const float* x, const float* y, const float* z, const int& attribute);

namespace plan {

// DRAWTAI between two quadrilaterals given by their corners 1-4: the lower at zLower, the upper
// at zUpper.
void DrawStage(const float* lowerX, const float* lowerY, float zLower, const float* upperX,
               const float* upperY, float zUpper, int attribute);
// The upright prism over an outline of n points (at most 1024) from zFrom to zTo, through the
// reference point (rx, ry) at both ends; the host's list is the reference point, the outline and
// its first point again.
void DrawPrism(int n, const float* x, const float* y, float rx, float ry, float zFrom, float zTo);

} // namespace plan
