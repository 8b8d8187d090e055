// Sections drawn in place on the foundation plan along a picked cut line: the flat slab with its
// thickened zones, and the rafts with their sunk regions and the foundation beams; and the plan
// outline of a foundation beam that the raft section cuts.
#pragma once

namespace plan {

// Room of the raft section's polygon set.
inline constexpr int kMaxSectionPolygons = 9;
inline constexpr int kMaxSectionPoints = 1000;
// Raft types that get elevation marks.
inline constexpr int kMaxMarkedRaftTypes = 50;
// Crossings of the flat-slab cut line, slabs and thickened zones it handles.
inline constexpr int kMaxSlabCrossings = 20;
inline constexpr int kMaxSlabs = 10;
inline constexpr int kMaxSlabZones = 10;

} // namespace plan

// Every argument by reference.

// The flat-slab section: asks for the cut line and draws the section of the slab its midpoint
// lies in, on the layer "基础板剖面". s the plan scale (n of 1:n); outlines 0 draws no section
// lines; zoneSide 1 raises a thickened zone above the slab's top, else deepens its underside.
void PBPM(const float& s, const int& slabCount, const int& outlines, const int& zoneSide);

// The two points of the raft section; status 0 when both were given, else non-zero.
void INPUTRAFTSECT(float& x1, float& y1, float& x2, float& y2, int& status);
// The raft section along P1 P2 at plan scale s: polygons on host layer 300, elevation marks at
// the level bottoms of the raft types.
void DRAWRAFTSECT(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& s);
// Copies the two points into (a, b) and (c, d), which a cut overwrites.
void EVALUATE2P(const float& x1, const float& y1, const float& x2, const float& y2, float& a,
                float& b, float& c, float& d);
// The section rectangle of a cut (a, b)-(c, d) from z1 to z2: the cut points' distances from
// (x0, y0) along the line, negative before it; n = 4.
void CUT2PTOSECTPOLY(const float& a, const float& b, const float& c, const float& d,
                     const float& x0, const float& y0, const float& z1, const float& z2, int& n,
                     float* xs, float* ys);

// Plan outline of foundation beam j, each end lengthened by half (mm; along the arc for a curved
// beam): four points for a straight beam, 2m for a curved one (m points out on one side, m back
// on the other). Room for kMaxBeamOutline points.
void FBEAMPOLY(const int& j, int& n, float* px, float* py, const float& half);

namespace plan {
inline constexpr int kMaxBeamOutline = 200;

// Foundation beam j's section height (mm) and bottom elevation (m), and its plan outline
// lengthened at each end by half the larger of its width and its outline's width.
struct BeamOutline {
    int height = 0;
    float bottom = 0.0F;
    int n = 0;
};
BeamOutline FoundationBeamOutline(int j, float* px, float* py);
} // namespace plan
