// Cursor picking on the plan: a point or an area in the remembered selection mode, piles and
// pile caps by point or area, the isolated footing and the line component under the cursor, and
// a text dragged with the cursor until the user places it.
#pragma once

namespace plan {

// Selection modes of SELECTCOORD: 1 window, 2 fence, 3 line, 4 direct pick.
inline constexpr int kSelectWindow = 1;
inline constexpr int kSelectFence = 2;
inline constexpr int kSelectLine = 3;
inline constexpr int kSelectDirect = 4;
// Room of a selection's point lists (a fence's vertices and its closing point).
inline constexpr int kMaxSelectPoints = 1024;
// A pile cap in a pick list: this plus its number in CIDAIS.
inline constexpr int kCapCode = 10000;

// The mode the next selection starts in (4 at load); for tests.
int& SelectionMode();

} // namespace plan

// A point (n 1), a line (n 2), a window (its four corners) or a fence (its vertices) in the
// current mode; off[k - 1] = 1 switches mode k off. status as the host's input answered (0 given);
// with every mode off nothing is asked and status is 1.
void SELECTCOORD(int& n, float* x, float* y, const int* off, int& status);
// Repeats SNAPPILE, appending to the list, until the status is not 0 or Esc; at most capacity
// codes are kept (a message says when a selection did not fit).
void CONTINUESNAPPILE(int* list, int& count, int& status, const int& capacity);
// One selection of piles: SNAPPILEALL with kind 1.
void SNAPPILE(int* list, int& m, int& status, const int& capacity);
// One selection of piles (kind 1), pile caps (2) or both (3): m codes, piles first, caps as
// 10000 + their number; at most capacity codes.
void SNAPPILEALL(const int& kind, int* list, int& m, int& status, const int& capacity);
// The first pile whose circle (its type's section size as diameter) holds the point, else 0.
void GETPILEBYCURSOR(const float& x, const float& y, int& pile);
// The first node whose isolated footing's bottom step holds the point, else 0.
void GETDJBYCURSOR(const float& x, const float& y, int& node);
// 1 when the point lies on the segment from node i to node j (or on the arc about node c from i
// counter-clockwise to j) within the tolerance, else 0.
int IFLAGP_IN_GRID(const float& x, const float& y, const int& i, const int& j, const int& c,
                   const float& tolerance);
// The first of the first n components of the kind whose grid segment passes within the pick
// tolerance of the point, else 0.
void GETHZCOMPONETBYCURSOR(const int& kind, const float& x, const float& y, int& number,
                           const int& n);
// Drags the text (n significant characters, sizes width then height, angle in degrees) with the
// cursor and draws it where the user leaves it (status 0); any other answer draws nothing and
// gives status 1. n <= 0 or above 256 does nothing.
void INTERACTIVETEXT(const int& n, const char* text, int textLen, const float& width,
                     const float& height, float& x, float& y, const float& angle, int& status);
