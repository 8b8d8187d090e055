// What the span builder reads of the plan: node coordinates, columns, walls and foundation-beam
// components, each checked against the plan's counts and the span table's room. While a build
// runs, an index by node and by grid line answers the searches instead of a scan of the whole
// plan for every element; the order of each list is the plan's own, so first and last matches
// are the same either way.
#pragma once

#include "design/results/records.h"

#include <array>
#include <vector>

namespace design {

using PlanRecord = std::array<int, 5>; // section, node i, node j, grid line, offset

// The coordinates of plan node n; false (x, y unchanged) when there is no such node.
bool PlanNode(int n, float& x, float& y);
// The foundation-beam components the beam codes have room for.
int PlanBeamCount();
// The record of foundation-beam component c.
PlanRecord PlanBeamRecord(int c);

// The plan by node and grid line, built when a span build (or a command that looks beams up by
// grid line many times) starts and dropped when it ends. A scope opened inside another uses the
// outer one's index: the plan does not change while a command runs.
class ScopedPlanIndex {
public:
    ScopedPlanIndex();
    ~ScopedPlanIndex();
    ScopedPlanIndex(const ScopedPlanIndex&) = delete;
    ScopedPlanIndex& operator=(const ScopedPlanIndex&) = delete;

private:
    bool owner_ = false;
};

// Columns standing at the node, in list order (column numbers from 1).
std::vector<int> ColumnsAt(int node);
// Walls with an end at the node, in store order, a wall with both ends there once.
std::vector<PlanRecord> WallsAt(int node);
// Foundation-beam components with an end at the node, in store order, one with both ends there
// once.
std::vector<PlanRecord> BeamsAt(int node);
// Foundation-beam component ends at the node (a component with both ends there counts twice).
int BeamEndsAt(int node);
// Foundation-beam components on the grid line, in store order: their numbers and records.
std::vector<std::pair<int, PlanRecord>> BeamsOn(int axis);

} // namespace design
