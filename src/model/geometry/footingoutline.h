// The outline of the isolated footing at a plan node: its centre, its angle and the corners of
// one of its steps.
#pragma once

namespace model {

// Most links followed from a node to the node that carries its footing: one per plan node.
inline constexpr int kMaxFootingLinks = 8000;

} // namespace model

// Follows the node links of CPLANCMP from the node to the node of its footing. With a footing
// there: flag 1, the centre and angle (radians) of the footing and, in xs and ys (five points,
// the first repeated last), the rectangle of the given step (the last step when the step is
// beyond the footing's steps). Without one: flag 0, the centre and angle of the column standing
// there (or the node and 0), no corners. Links that lead back to the start, run in a circle or
// leave the node table write nothing but flag 0 and angle 0.
void JOINTTODJPOLY(const int& node, float* xs, float* ys, float& xc, float& yc, float& angle,
                   int& flag, const int& step);
