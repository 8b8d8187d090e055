// The dashed line of the beam elevation. Every argument by reference.
#pragma once

// Draws the line from (x1, y1) to (x2, y2) as one line in the host's dashed line type, the pen
// otherwise as it is; a half dash length that is not positive draws it solid. With CLPMSCALE's
// second word 1.0 it draws on host layer 200.
void DASHL(const float& x1, const float& y1, const float& x2, const float& y2, const float& half);
