// The dashed line of the beam elevation. Every argument by reference.
#pragma once

// Draws from (x1, y1) towards (x2, y2) (n + 1) / 2 dashes of 2 half with gaps of 2 half, n the
// number of whole lengths 2 half in the line, then a solid line from the end of the last dash (or
// from (x1, y1)) to (x2, y2). A half that is not positive, or that would need more than 100000
// dashes, draws the line solid. With CLPMSCALE's second word 1.0 it draws on host layer 200.
void DASHL(const float& x1, const float& y1, const float& x2, const float& y2, const float& half);
