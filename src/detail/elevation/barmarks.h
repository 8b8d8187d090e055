// Hooks, dimensions, bar-mark leaders and callouts of the beam elevation and the rebar tables,
// the shared cell of the elevation, and two helpers no command calls. Every argument by
// reference; n is the scale denominator (k paper mm are drawn as k * n).
#pragma once

#include <cstdint>

// A 45-degree hook of trunc(0.9 n) in each axis at the bar end (x, y): type 1 (or any other
// value) down right, 2 down left, 3 up right, 4 up left; a layer below 999 is made current.
void GOU(const float& x, const float& y, const int& type, const float& n, const int& layer);
// A dimension of the measured length: vertical (dir 90 or -90) from y1 to y2 on x1 with the
// line at x2, else horizontal from x1 to x2 on y1 with the line at y2; none under 5 mm. A
// horizontal one's number wider than the dimension stands outside the end at x1.
void DIM8(const float& x1, const float& x2, const float& y1, const float& y2, const int& g,
          const int& f, const int& dir, const float& n);
// The leader (x1, y1)-(x2, y2) of up to three bar groups (counts c1..c3, bar marks m1..m3) with
// their bar-mark circles following one another in the direction ang (radians), or on a sheet
// without rebar tables their callouts (count, grade symbol, diameter from dia); a negative n
// forces the count 2 in the first callout and is replaced by its magnitude.
void ZGJBH(const float& x1, const float& y1, const float& x2, const float& y2, const int& c1,
           const int& c2, const int& c3, const int& m1, const int& m2, const int& m3,
           const float& ang, const int& cls, float& n, const std::int32_t (*dia)[6]);
// The callout of c bars of diameter |d| (grade symbol 130 for class 1 or d < 0) at (x, y) with
// the alignment codes h, v; a count or diameter above 99 shows "**".
void ZGSZJ1(const int& c, const int& d, const float& x, const float& y, const int& h, const int& v,
            const int& cls, const float& a, const float& n);
// The width of ZGSZJ1's callout of c bars of diameter d at the scale n.
float BarListCalloutWidth(int c, int d, int cls, float n);
// The bar-mark circles of the dowels of the column on the plan node, touching one another from x
// to the right at the height y; ne is the number of beam rebar tables (the dowel table follows).
void HZGJBH(const int& node, const float& x, const float& y, const float& n, const int& ne);
// The number of circles HZGJBH draws for the dowels of the column on the plan node.
int DowelMarkCount(int node);
// The elevation's shared cell: mode 0 reads it into v, mode 1 writes v, any other does nothing.
void COMMOMDATA_PX1(float& v, const int& mode);
// The 90-degree hook of a bar sketch in a rebar table: legs of 1.3 along y then x; type 1 (or
// any other value) up then right, 2 down then right, 3 up then left, 4 down then left.
void JGOU(const float& x, const float& y, const int& type);
// The number of characters before the first blank of the 10-character text (k unchanged when
// there is none), and the text factor f for 1 to 3 characters (else unchanged).
void CHARN(const char* text, int& k, float& f);
// Lets the user place the raft's rebar table of nrow rows (kind 0, beams only: there is none,
// answer 0); x, y the table's top-left corner, rows its row count.
void ASKSTEELTABLE(int& a, int& kind, int& answer, const int& nrow, float& x, float& y, int& rows);
