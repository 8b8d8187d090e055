// Cross-section outlines of strip footings: the brick foot, the rubble and the reinforced-concrete
// parts of a section, from the section's parameter array WA, with their helper routines.
#pragma once

namespace model {

// At most 255 steps a side; the longest outline (a brick foot of 255 steps a side on an
// eccentric footing) has 1024 points. Every caller's X and Y must hold this many points.
inline constexpr int kMaxTjSteps = 255;
inline constexpr int kMaxTjOutlinePoints = 1024;
// WA holds 15 values from the section and a 16th that the brick outline writes for kind 3.
inline constexpr int kTjParamCount = 16;

// The step lengths P and Q of a brick step code: the host's answer, or, when the host gives a
// length that is not positive, the model's own decoding of the code (so no step loop can stall).
void TjStepLengths(float code, float& p, float& q);

} // namespace model

// ---- Numeric routines: every argument by reference, arrays from 1 (element k at [k - 1]).

// Outline of the brick foot of kinds 1, 2, 3 and 6; N = 0 for other kinds. Writes WA(16) for
// kind 3 (half the foot's bottom width), so WA must hold 16 values.
void TJBRICKSECTION(const int& iflag, float* wa, float* x, float* y, int& n);
// Outline of the concrete part of kinds 3, 4 and 7 from the footing bottom; N = 0 otherwise.
void TJRCSECTION(const int& iflag, const float* wa, float* x, float* y, int& n);
// Outline of a rubble footing (kind 5) or of the rubble part of kind 7; N = 0 otherwise.
void TJRUBBLESECTION(const float* wa, float* x, float* y, int& n);
// Number of rubble steps a side of a kind-7 section (1 or 2); EC comes back limited.
int KIND7NSP(const float* wa, float& ec);
// Wall width (widened by the first brick step when IFLAG is odd and the model adds it) and the
// eccentricity limited so that the wall stays within the footing.
void GETWALLWIDTHEC(const float* wa, float& bw, float& ec, const int& iflag);
// The three layer widths (mm) of a packed wall width code and their sum.
void GETDOUBLEDATA(const float& v, int& a, int& b, int& c, float& s);
// Projection on each side of the next brick step of a foot whose width has reached W.
void WALLFOOT(const float& w, const float& g, float& f);
