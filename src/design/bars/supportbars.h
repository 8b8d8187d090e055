// Support bars of the foundation beams: the required support areas with the crack-width
// iteration, one bar choice per continuous beam, the cut-off lengths of the bar groups.
#pragma once

#include "design/results/elementdata.h"

// Designs the support bars of every element: ASUP, the support bar sets and LCUT.
void BEUJ();
// Required support area (cm², after the support bar factor) at support m of continuous beam |k|
// with one layer (r) and two layers (s), at least the minimum bars of the sections meeting
// there; k < 0 asks for the far end of BEAMSEG(|k|, m).
void GMX(const int& k, const int& m, float& r, float& s);

namespace design {

// The crack-width iteration runs for an allowed width in (0.05, 1.0].
bool CrackSelectionOn();
// Whether a required area a is within the merge coefficient of the largest area amax of its
// beam, so that it takes the beam's bars unreduced.
bool BelowMerge(float amax, float a);
// The area a raised for a crack width r times the allowed width: × 1.3 above 2, × 1.15 above
// 1.5, else + 2.0 cm².
float RaisedArea(float r, float a);
// The values of an element that its cut-off lengths need: length, an eighth of it, the basic
// anchorage length la, the effective depth h0 (mm) and the concrete shear capacity Vc (kN).
struct CutOffValues {
    float gl;
    int l8;
    int la;
    float h0;
    float vc;
};
// The cut-off lengths L(2..4) (L[2]..L[4]) of the support bar groups at end s of element e.
void SupportCutOffs(int e, int s, const CutOffValues& v, int L[5]);
// The basic anchorage length of the support bars of e for the cut-off lengths.
int SupportAnchorage(int e);
// The next larger set of the bar table for a web b wide whose layers, inside stirrups ds, keep
// the least clear spacing at that face; false when there is none below the over-reinforcement
// limit.
bool NextSet(const BarSet& set, float b, int ds, bool top, BarSet& next);
// The stirrup diameter (mm) the support bars at end s (1 start, 2 end) of e stand inside: the
// thicker of e's and that of the element sharing the support, whose section draws the same bars.
int SupportStirrup(int e, int s);
// Most rounds of a crack-width iteration of one element before it stops with the last set.
inline constexpr int kMaxCrackRounds = 200;

} // namespace design
