// What the span builder reads of the plan: node coordinates and foundation-beam components, each
// checked against the plan's counts and the span table's room.
#pragma once

#include "design/records.h"

namespace design {

// The coordinates of plan node n; false (x, y unchanged) when there is no such node.
bool PlanNode(int n, float& x, float& y);
// The foundation-beam components the beam codes have room for.
int PlanBeamCount();
// The record {section, node i, node j, grid line, offset} of foundation-beam component c.
void PlanBeamRecord(int c, int* rec);

} // namespace design
