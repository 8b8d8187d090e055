// The command "FUJIAGUJIN": the additional stirrups checked, and drawn where needed, at both ends
// and every inner support of every continuous foundation beam.
#pragma once

#include "annotation/plan/crossings.h"

#include <vector>

namespace annotation {

// The checks of "FUJIAGUJIN" in order: for each continuous beam its start (span 1), its end
// (last span) and the inner support after each span but the last. A beam without two ends (a
// ring) has no checks and goes into `skipped`.
void SupportChecks(std::vector<SupportCheck>& checks, std::vector<int>& skipped);

} // namespace annotation
