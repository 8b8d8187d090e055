// Piles and pile caps on the plan: outlines (with the piles' length or the cap's name) in the
// plan display state, shafts and stepped or tapered solids in the solid state; a second drawing
// of the free piles on the pile layer; the outline of a pile and the top of a free pile.
#pragma once

#include <cstddef>

namespace plan {

// Room of a pile's outline (a rectangle with rounded corners drawn as a solid has 77 points).
inline constexpr int kMaxPileOutline = 100;
// Room of one step of a cap: two rings of up to 16 vertices.
inline constexpr int kMaxCapRing = 16;
inline constexpr std::size_t kMaxCapRingPoints = 2 * static_cast<std::size_t>(kMaxCapRing);

// A pile's outline (plan state) or its shaft from the top down by the length in metres (solid
// state), on the current pen.
void DrawPileOutline(float x, float y, float angle, int type);
void DrawPileSolid(float x, float y, float angle, int type, float top, float length);

} // namespace plan

// Every argument by reference.

// The outline of a pile of the type at (x, y) turned by the angle (radians): a rectangle of five
// points (shape 1), the host's outline (shape 7, option passed on), else n = 1 with the centre
// and the diameter as px(2). A type outside the table gives n = 0. Room: plan::kMaxPileOutline.
void GETPILEPOLYARC(const float& x, const float& y, const float& angle, const int& type, int& n,
                    float* px, float* py, float* arcs, const int& option);
// The top (mm) of free pile i: the bottom of the first foundation beam whose outline holds it,
// else of the first raft, else 0.0.
float GETPILETOPQ(const int& i);
// Pile k of pile-cap item i (i = 0: free pile k): its type, position and rotation.
void DAISPILECOORD(const int& i, const int& k, int& type, float& x, float& y, float& angle);
// The two rings of step k of item i with the effective kind (1 tapers from the level below): m
// vertices each, the lower ring in 1..m, the upper in m+1..2m. Room: 2 x plan::kMaxCapRing.
void DAISPOLYNUM(const int& i, const int& k, const int& kind, int& m, float* px, float* py);
// The side band between the lower ring (1..m) and the upper ring (m+1..2m).
void DRAWNTAI(const int& m, const float* px, const float* py, const float* pz,
              const int& attribute);
// The 2m points in the band's order: lower 1, upper 1, upper 2, lower 2, lower 3, upper 3, ...
void TAIPTTOPLANLINKPT(const int& m, const float* px, const float* py, const float* pz, float* qx,
                       float* qy, float* qz);

// n = 0 every item, n > 0 item n, n < 0 item -n erased (drawn again in colour 0); a single item
// is followed by a regeneration of the display.
extern "C" {
void DRW_PILE(const int& n);
void ERASE_PILE(const int& n);
// The free piles on the layer "桩", each with a cross; a negative n draws nothing.
void DRAW_PILE(const int& n);
void DRW_DAIS(const int& n);
void ERASE_DAIS(const int& n);
}
