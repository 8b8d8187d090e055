// Results made before the model changed: the section an analysis element was computed with
// against the section of the plan's foundation beam on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace design {

// Names on the prompt line, for each continuous beam b with its name (GBK), each section its
// elements were computed with that differs from the section of the plan's beams on them, with
// both sizes; a line is said once, also for beams that share a name. The span table must have
// been built.
void ReportStaleSections(const std::vector<std::pair<int, std::string>>& beams);

} // namespace design
