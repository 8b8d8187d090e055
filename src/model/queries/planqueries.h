// Plan-geometry queries: walls and strip footings on grid segments, parallel walls, the columns
// of a footing and their box, footing and pile-cap outlines, and the foot of a perpendicular in
// an ordered point list.
#pragma once

// Every argument by reference; arrays from 1 (element k at [k - 1]); component records are five
// int32 {section, node i, node j, key, extra}; lengths in mm, angles in radians.

namespace model {

// Most columns COLUMNLIST puts in a list: the room of the footing drawings' column tables.
inline constexpr int kMaxFootingColumns = 10;

// The most points of a column's plan outline that ColumnOutline gives; x and y need two more.
inline constexpr int kColumnOutlineRoom = 1024;
// The plan outline of column c (from 1) as the host makes it: its corners, or for a round column
// its centre and, in x[1], its diameter; the count of points (at most kColumnOutlineRoom), 0 or
// less without an outline.
int ColumnOutline(int c, float* x, float* y);

} // namespace model

// The wall (kind 2) or full wall (kind 7) on grid segment s and its thickness; zeros for none.
void GETWALLBYNET(const int& s, int* record, float& t);
// Offset of a strip footing against the wall on its grid line: factor x its offset + the wall's
// offset - the section's eccentricity; 0 for a record without section.
void GETTJECPARALLELWALL(const int* record, float& value, const int& factor);
// The strip footing on segment s: its number and record; count + 1 and {0, i, j, line, 0} when
// none.
void GETTJONWAG(const int& s, int& i, int* record);
// Whether segment k runs parallel beside s (flag 1, d its offset to the right of s), is s itself
// (2), lies on the same axis line or is parallel but not beside s (-1), or neither (0).
void PARALLELNETWIDTH(const int& s, const int& k, int& flag, float& d);
// Wall code of the wall on s: its thickness in cm, or two parallel walls with their gap packed
// as tA x 100000 + gap x 100 + tB (cm); s1 and s2 the segments of walls A and B.
void COUNTWIDTHWALLSONNET(const int& s, int& code, int& s1, int& s2);
// The first column standing on the node, 0 for none.
int NO_COLONNODE(const int& node);
// The columns of the footing at the node and their common box (centre, sizes a along the angle
// and b across it). list must have room for model::kMaxFootingColumns.
void COLUMNLIST(const int& node, int* list, int& count, float& x0, float& y0, float& a, float& b,
                float& angle);
// The columns of the first footing of a kind; node is the node count + 1 when none has it.
void DJKINDTOCOLLIST(const int& kind, int& node, int& count, int* list);
// The box of n columns turned by the angle (mode 1 keeps the given angle); the list is sorted
// along the box.
void MANYCOLDATA(const int& node, const int& n, int* list, const int& mode, float& x0, float& y0,
                 float& a, float& b, float& angle);
// 1 when two isolated-footing kinds and the columns on their first footings are alike.
void EQUALITYDJ(const int& k1, const int& k2, int& result);
// Outline of isolated footing k (of a footing list of five int32 each) at a step: five points.
void FD_POLY(const int& k, int& n, float* x, float* y, const int& step, const int* footings,
             const float* types, const float* coords);
// Corners of the rectangle of width w and depth h centred on (cx, cy), turned by r degrees.
void JUXIGD(const float& cx, const float& cy, const float& w, const float& h, const float& r,
            float* x, float* y);
// Outline of a step of pile cap i: n points and the first again; n = 1 for a round cap with its
// diameter in x(2); n = 0 for no type or no such step.
void DAISPOLY(const int& i, const int& step, int& n, float* x, float* y);
// Inserts the foot of the perpendicular from (px, py) into the ordered list unless it falls on a
// point of it; the lists must have room for n + 1 points.
void CHUIZHU_PAIXU(float* x, float* y, int& n, const float& px, const float& py);
