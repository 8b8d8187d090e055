// Rafts on the plan: their outlines in the plan display state, their solids with sub-regions,
// openings, sunk parts and edges of their own thickness in the solid display state.
#pragma once

namespace plan {

// Most points of a ring that BAR3D_C takes, and of the faces it draws.
inline constexpr int kMaxSlabRing = 300;

} // namespace plan

// Every argument by reference. C names: the suite's plan module reaches DRW_RAFT by name.
extern "C" {
// n = 0 draws every raft region, n > 0 region n, n < 0 erases region -n (colour 0). A region
// naming a raft type or a parent outside its table is skipped with a message.
void DRW_RAFT(const int& n);
// n = 0 redraws the whole drawing; otherwise DRW_RAFT(-n).
void ERASE_RAFT(const int& n);
}

// A slab with openings as a solid: nh openings; starts(1) one more than the outer ring's point
// count, starts(h + 1) one past opening h; x, y from entry 0 (the reference point), then the outer
// ring and the openings; the reference point at (xs, ys, z1) below and (xe, ye, z2) above. code:
// units the colour code, tens the faces (1 lower only, 2 upper only, else both). A ring or face of
// more than plan::kMaxSlabRing points is refused with a message.
void BAR3D_C(const int& nh, const int* starts, const float* x, const float* y, const float& xs,
             const float& ys, const float& z1, const float& xe, const float& ye, const float& z2,
             const int& flag, const int& code);
