// Merging of collinear beam elements through unsupported nodes, and the links of each beam line.
#pragma once

// Merges, node by node, two elements of one axis line that continue each other through a node
// where nothing else meets and no column stands; the merged element gets the combined results.
// Then puts the elements of each arc in one direction.
void BEAMLINK();

// Links the elements of each beam line from the copy of the element table: predecessor and
// successor on the line, and the free cantilever ends (negative links and sections).
void XLG();

namespace design {
// The copy of the element table the linking works on: direction, nodes, section, axis line and
// position of each element.
void CopyForLinking();
} // namespace design
