// Width and length dimensions of the foundation-beam design model's members on the plan, and the
// dragging of a dimension line parallel to a member.
#pragma once

// The beam-width command: at the foot of each pick on a member, the distances from its axis to
// its faces (and in model kind 0, or for "LTYPE" type 1 in kind 4, the web beside them).
// count: the members to search; scale: n of 1:n; kind: the model kind.
void BZEFLIG(const int& count, const float& scale, const int& kind);
// The beam-length command: a picked member's end-to-end length on a dimension line the user
// drags parallel to it.
void BZEFLIGC(const int& count, const float& scale);
// Drags a preview line parallel to (x1, y1)-(x2, y2) through the cursor's projection until a
// click (status 0: (x1, y1) the last line's start, (x2, y2) the cursor, d its signed distance)
// or a cancel (status 1: the outputs as they were). Temporary drawing and the layer are back as
// before on every way out.
void JHDX2(float& x1, float& y1, float& x2, float& y2, float& d, int& status);
