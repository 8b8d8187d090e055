// Routines whose subsystems are not built yet: each records its call and does nothing else.
#pragma once

#include <string>
#include <vector>

namespace plugin {

// "NAME(arg, arg)" for each call of a routine that is not built yet, in call order.
std::vector<std::string>& NotBuiltCalls();

} // namespace plugin
