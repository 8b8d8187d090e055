// Interactive dimensions of columns, tie beams, walls, isolated and strip footings on the plan:
// the user points at one; its position and width dimensions are drawn; again until the user
// leaves. However a command ends, the host's pen is the one it had at the start.
#pragma once

#include <cstdint>

// The outline of a column section (its shape record) turned by the angle (radians), centred on
// (x, y), grown by the offset when |offset| >= 1: count points and, unless count is 1 (round),
// the first again behind them. px and py need room for 200 points.
void COLNPPOINT(const std::int16_t* shape, const float& x, const float& y, const float& angle,
                const float& offset, int& count, float* px, float* py);
// The column dimension: from the node to each face along the column's own axes, on the side the
// user pointed at.
void BZZHU(const std::int16_t* columns, const float* nodes, const int& count,
           const std::int16_t* shapes, const float& scale);
// The member dimension of tie beams (kind 4) or walls (kind 2): axis to each face across the
// member at the foot of the pick.
void BZLIG(const int& kind, const float* nodes, const int& count, const int& unused,
           const float& scale);
// The isolated-footing dimension: the bottom step and the columns in it.
void BZZQ();
// The bottom step of the first footing on the node and the column nodes inside it, dimensioned
// from the picked point.
void SUPDJBZ(const float& x, const float& y, const int& node);
// The strip-footing dimension: axis to each wall face and to each footing edge.
void BZTJC(const float* nodes, const int& count, const float& scale);
