// The room items of the detail sheet take, measured by drawing them into a stand-in host that keeps
// the extents of what it is given and draws nothing.
#pragma once

#include "detail/layout/layout.h"

#include <functional>
#include <vector>

namespace detail {

// Runs draw with the measuring host in place of the host and answers, per item that draw places
// in its own coordinate system (each MYUSERCS begins one), the extents of what the item draws,
// text boxes included, about the item's insertion point in paper mm. What is drawn outside an
// item's coordinate system is not counted. Queries and geometry reach the host as before.
std::vector<ItemReach> MeasureItems(const std::function<void()>& draw);

} // namespace detail
