// ZIFPARAL: whether two segments are parallel, how far apart they lie and where they overlap.
#pragma once

// Segment A (xa1, ya1)-(xa2, ya2) against segment B. flag: 0 not parallel (or a segment of length
// tol or less, or, in mode -2, an overlap shorter than 1.0); 1 parallel; 2 parallel but apart along
// A. d: distance of B's midpoint from A's line, positive on the left of A. The outputs (ox1, oy1),
// (ox2, oy2): mode -1 B's ends moved onto A's line; mode -2 the overlap of B on A; other modes the
// union of both along A; modes 0 and -2 moved halfway towards B.
void ZIFPARAL(const int& mode, const float& xa1, const float& ya1, const float& xa2,
              const float& ya2, const float& xb1, const float& yb1, const float& xb2,
              const float& yb2, const float& tol, float& ox1, float& oy1, float& ox2, float& oy2,
              float& d, int& flag);
