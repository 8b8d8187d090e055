// Name labels on the plan: one leader label for columns of one section or isolated footings of
// one type (the picked members' leaders run parallel to a base line the user drags), and a typed
// text placed along picked tie beams.
#pragma once

#include <cstdint>

namespace plan {

// Room of a label's selection and of its leader table (two points per member and the far end).
inline constexpr int kMaxLabelled = 50;
inline constexpr int kLeaderPoints = 2 * kMaxLabelled + 1;

} // namespace plan

// The column label command: columns of the first picked column's section; the label is the first
// one's name. Node coordinates x, y per node; columns {node, section, ex, ey, degrees}; section
// sizes {B, H}; names of 8 bytes.
void ZHUZZF(const float (*xy)[2], const int& columnCount, const float& scale,
            const std::int16_t (*columns)[5], const float (*sizes)[2], const char (*names)[8]);
// The isolated-footing label command: footings of the first picked footing's type, labelled with
// the name prefix, the type number and the bottom elevation in metres.
void DJZF();
// Column c: its node, section, rotation (radians), centre and section sizes.
void GETCOMDATA(const int& c, const std::int16_t (*columns)[5], const float (*sizes)[2],
                const float (*xy)[2], int& node, int& section, float& rotation, float& cx,
                float& cy, float& b, float& h);
// Footing f with type t (its own type, passed by the caller): its node, rotation, centre and the
// bottom step's length and width.
void GETFDDATA(const int& f, const std::int32_t (*footings)[5], const float (*types)[40],
               const float (*xy)[2], int& node, const int& t, float& rotation, float& cx, float& cy,
               float& length, float& width);
// The label's geometry for k members: X, Y hold the picked points S_j at 2j - 1 (from 1); the
// leader ends T_j at 2j and the base line's far end E at 2k + 1 are written. Anchor (x0, y0),
// label angle alpha (radians), plan scale n, text length m.
void MANY_POINT_BZZF_POINT(const int& k, float* x, float* y, const float& x0, const float& y0,
                           const float& alpha, const float& n, const int& m);
// Draws the leaders, the base line, m characters of the text above its middle and, with flag 1,
// the value v (F6.3) below it.
void MANY_POINT_BZZF(const int& k, const float* x, const float* y, const int& m, const char* text,
                     const float& w, const float& h, const float& v, const int& flag);
// The tie-beam label command: a text typed once, then placed along each picked tie beam.
void LINGZF(const float (*xy)[2], const int& tieCount, const float& scale);
