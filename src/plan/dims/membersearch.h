// The nearest member to a picked point: plan components of one kind (tie beams, walls, strip
// footings) and members of the foundation-beam design model, with the foot of the perpendicular,
// the signed distance and the member's direction.
#pragma once

#include <array>

namespace plan {

// A node number within the design model's node table.
bool IsModelNode(int node);
// A design-model node's coordinates, mm.
float ModelX(int node);
float ModelY(int node);

// The host's direction of the line (x1, y1) -> (x2, y2), degrees in [0, 360).
float LineAngle(float x1, float y1, float x2, float y2);

// Component i of the kind with the section and key that apply to it: a negative section number
// names the component whose section and key are used (followed until a positive or zero number,
// at most once per component of the kind). Nodes and extra are the component's own.
std::array<int, 5> ApplyingRecord(int kind, int i);

} // namespace plan

// The end points of nodes i and j of the plan node table (x, y pairs), the length and the
// direction in radians, (-pi, pi].
void LEAW(const int& i, const int& j, const float* nodes, float& angle, float& length, float& x1,
          float& y1, float& x2, float& y2);
// The same from the design model's node table; angle = arcsin(dy / length), [-pi/2, pi/2].
// Nodes outside the table or coincident leave length 0.
void LEAW_KUB(const int& i, const int& j, float& angle, float& length, float& x1, float& y1,
              float& x2, float& y2);
// The nearest of the first n components of the kind to (x, y) whose span holds the foot of the
// perpendicular: its number, direction, foot and signed distance. Nothing is written when none
// qualifies; callers preset the number to 0.
void LBHAO(const float& x, const float& y, const float* nodes, const int& n, const int& kind,
           int& number, float& angle, float& fx, float& fy, float& d);
// LBHAO over the walls.
void QBHAO(const float& x, const float& y, const float* nodes, const int& n, int& number,
           float& angle, float& fx, float& fy, float& d);
// LBHAO over the strip footings.
void QTJHAO(const float& x, const float& y, const float* nodes, const int& n, int& number,
            float& angle, float& fx, float& fy, float& d);
// The nearest of the first `beams` design-model members within 1500 mm; for an arc member the
// label angle lies in (-90, 90] degrees (returned in radians) and, in label mode 0, the point of
// the label along the arc is left in CZQDAT.
void LBHAO_KUB(const float& x, const float& y, const int& beams, int& beam, float& dirRad,
               float& footX, float& footY, float& distance);
