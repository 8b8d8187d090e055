// The beam elevation of the detail sheet: one sheet beam drawn support by support, its axis
// bubbles, dash-dot axis lines and the splice marks of welded column dowels. Every argument by
// reference; lengths in millimetres of the structure, n (or s) the elevation scale denominator.
#pragma once

#include <cstdint>

// Draws the elevation of sheet beam k (from 1) at the host's current coordinate system: every
// support through LLM, spans marked as repeats as axis marks, and the beam's name underneath. The
// sheet's first beam (k = 1) takes a fresh copy of the support-bar extensions.
void HLIGLIM(const int& k);

// Draws the support of sheet position IPOS with the half spans beside it; XSUP grows by LRIGHT and
// HSTUB receives the height of the column stub above the beam.
void LLM(const int& NDRAWN, const int& IPOS, const int& ISPAN, const int& IPSEC, float& XSUP,
         const int& IFIRST, const int& ILAST, const int& HBEAM, const int& ILEFT, const int& IRIGHT,
         const int& NODE, const int& LLEFT, const int& LRIGHT, const int& ICOL, const int& HALFC,
         const int& LAEDOW, const int& LADOW, const int& LWELD, const int& ISPARE, float& HSTUB);

// A dash-dot line of 40 s periods (dash 37 s, gap s, dot s, gap s) closed by a solid piece; the
// four coordinates are set to 0 afterwards.
void DOTLI(float& x1, float& y1, float& x2, float& y2, const float& s);

// An axis bubble: a circle of radius r * s at (x, y) with the significant characters of the
// field text centred in it, sized by their number.
void HZXF1(const float& x, const float& y, const float& r, const float& s, const char* text,
           int textLen);

// The splice mark of a welded dowel at (x, y): mode 2 flash butt welding, 3 lap welding (bar
// diameter d, 16 when 0), any other nothing; label not 0 adds the leader with the weld symbol.
void BZHF(const float& x, const float& y, const int& mode, const int& d, const float& n,
          const int& label);

namespace detail {

// Copies the design's support-bar extensions for the sheet's elevations: a support whose cross
// section shows no support-bar group drops that group's extensions from the copy only, so the
// design record stays as the design left it.
void BeginSheetElevations();
// Extension j (1..6) of element e in that copy; 0 outside the table.
int SheetExtension(int e, int j);

// The axis bubbles under the elevation being drawn (structure mm at the scale 1:n), placed
// between Begin and End (HLIGLIM's beam); outside them every grid axis keeps row 0.
void BeginAxisBubbles();
void EndAxisBubbles();
// The centre height of the bubble of a grid axis at x: row 0, or a lower row where the bubbles
// placed before leave it no room; its axis line is drawn down to the bubble's top.
float PlaceAxisBubble(float x, float n);
// The centre of the bubble of the j-th span (from 1) drawn as a repeat after the last grid axis,
// whose bubble stands at axisX and the next axis's room further on.
void PlaceRepeatBubble(int j, float axisX, float room, float n, float& x, float& y);
// How far the rows of bubbles reach under row 0 (0 when all stand in it).
float AxisBubblesBelowRowZero(float n);

} // namespace detail
