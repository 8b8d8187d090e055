// The drawing frame of the detail sheets and of the frame command: border, sheet edge with its
// binding margin, centring marks, and the title and countersign blocks inserted from their
// symbol drawings. Every argument by reference.
#pragma once

namespace detail {
// How far the centring marks reach into the frame from the middle of each side, paper mm.
inline constexpr float kCentringMarkReach = 5.0F;
} // namespace detail

// The frame around the usable area L x B with its lower-left corner at (x0, y0): margin m,
// binding margin g (left in landscape, orient 0; top in portrait, orient 1); blocks 1 inserts
// "BTL.T" and "HQL.T". Leaves the host pen as it found it. Returns 0.
int DRAWPAPERFRAME(const float& x0, const float& y0, const float& L, const float& B, const float& m,
                   const float& g, const int& orient, const int& blocks);
// The same frame with its lines and blocks on the caller's layer (the plan's frame layer) instead
// of the detail sheets' frame layer 310.
int DrawPaperFrameOnLayer(int frameLayer, const float& x0, const float& y0, const float& L,
                          const float& B, const float& m, const float& g, const int& orient,
                          const int& blocks);
// Inserts the symbol drawing `name` (trailing blanks and a final zero byte ignored; looked for in
// the current folder, then in the host's symbol folder) as block `block` with its right (sx 1)
// or left edge and its bottom (sy -1) or top edge on (x, y), upright (orient 0) or turned by
// -90 degrees. A missing or unreadable file inserts nothing, silently. Returns 0.
int INSERTTITLEBLOCK(const char* name, int nameLen, const int& block, const float& x,
                     const float& y, const int& sx, const int& sy, const int& orient);
// The title block "BTL.T" upright with its lower-right corner on (x, y). Returns 0.
int PUTTITLEBLOCK(const float& x, const float& y);
// A simple frame on host layer 107: the sheet edge with a 25 binding margin, the border L x B
// at the origin, and the title block at (L, 0).
void HTUKG(const float& L, const float& B, const float& m);
// The closed rectangle with the corners (x1, y1) and (x2, y2) on the host layer.
void RECCC(const float& x1, const float& y1, const float& x2, const float& y2, const int& layer);
