// The stirrup outline, the rows of side bars with their tie bars, and the elevation marks of the
// detail drawings. Every argument by reference; model millimetres at 1:s, s being the section
// scale in CZQDAT (HEIGHT_KUB takes its scale as an argument).
#pragma once

// The outer stirrup 1.2 paper mm inside the web faces xl, xr, the underside yb and the top yt,
// with its hook at the top right corner.
void HOOP(const float& xl, const float& yb, const float& xr, const float& yt);
namespace detail {
// The outer stirrup through the corners (x1, y1) and (x2, y2), with its hook at the top right.
void DrawStirrupAt(float x1, float y1, float x2, float y2);
} // namespace detail
// The same stirrup (no command draws it).
void HOOPKUB(const float& x1, const float& y1, const float& x2, const float& y2);
// A row of side bars at the height y between the web faces: the two bars, the tie bar, and,
// for a side-bar mark nSide > 0, the leader with the bar-mark circle (and the partner's nPartner
// in brackets) or the callout of 2 bars of dSide, left of the section; the tie row (tieRow 1)
// carries the tie-bar leader, out to the right of the section, with the callout of dTie at 400
// and, with a rebar table, the tie-bar circle nTie.
void YAOJIN(const float& xl, const float& xr, const float& y, const int& nSide, const int& nPartner,
            const int& nTie, const int& dSide, const int& tieRow, const int& dTie, const int& cls);
namespace detail {
// Where YAOJIN draws a row: between the web faces xl, xr at the height y, the tie bars' leader
// (on the tie row) running out at the height tieLeader.
struct SideRowAt {
    float xl = 0, xr = 0, y = 0, tieLeader = 0;
};
// YAOJIN with the tie bars' leader at a height of the caller's.
void SideBarRow(const SideRowAt& at, int nSide, int nPartner, int nTie, int dSide, bool tieRow,
                int dTie, int cls);
} // namespace detail
// A row of side bars with its tie bar and, when lead is not 0, the side-bar leaders (no command
// draws it; the fifth, seventh and tenth arguments are not read).
void YAOJINKUB(const float& xl, const float& xr, const float& y, const int& lead, const int& spare5,
               const int& mk, const int& spare7, const int& tie, const int& dtie,
               const int& spare10);
// The elevation mark of the level v (mm) at (x, y), written in metres to three decimals ("±0.000"
// on zero); k 1
// opens it to the right, -1 to the left; a negative s turns it downward.
void HEIGHT_KUB(const float& x, const float& y, const float& v, const int& k, const float& s);
