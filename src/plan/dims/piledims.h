// Pile positions dimensioned against grid axes, with chains the user places, and the overall
// size of pile caps.
#pragma once

// The pile dimension command: piles picked (the caps' piles with them), in two directions, each
// against the parallel axes the user picks or at an angle the user types.
void BZPILE(const float& scale);
// The first straight grid line within the pick tolerance of a point the user gives; 0 for none
// or on Esc.
void SELECTLINEAXIS(int& line);
// Lets the user place a chain through the feet of n points along theta, then its leader, and
// draws it, an end number that a line or text of the drawing strikes past the chain's end; Esc
// or an abandoned point draws nothing.
void INTERACTIVEDIMMP(const int& n, const float* x, const float* y, const float& theta,
                      const float& ext, const int& mark, const float& scale);
// The pile-cap dimension command: the overall size of the cap the user picks.
void BZDAIS();
// Asks for a point until it lies in a pile cap: its number (0 on Esc), its outline (n points;
// n 1 for a round cap with its diameter in x(2)), the point and the cap's rotation. x and y need
// room for 200 points.
void SELECTDAIS(int& cap, int& n, float* x, float* y, float& px, float& py, float& rotation);
