// The beam axes of the design's elements, drawn under the crack widths and for a picked element.
#pragma once

// The axis of every element with ELKIND at most 2, node to node, with the current pen.
void FRAME();
// The axis of element e on layer 999 (width 2, colour 12), which the caller erases later.
void FRAME_I(const int& e);
// The host's count of files for a first argument of 0.
void GETNF0(int& n);

namespace design {

// The coordinates (mm) of analysis node n; false for a node outside the records.
bool NodeXY(int n, float& x, float& y);
// The end nodes' coordinates of element e; false when e or a node is outside the records.
bool ElementAxis(int e, float& xi, float& yi, float& xj, float& yj);

} // namespace design
