// The formula operations of the load stores that are not built yet: the formula file, the
// choice of the applicable formulas, the brief text, the evaluation and the generator. Each
// records its call and leaves the lists empty and the values zero.
#pragma once

#include <string>
#include <vector>

namespace results {

// "Name(arg, arg)" for each call of a formula operation that is not built yet, in call order.
std::vector<std::string>& NotBuiltFormulaCalls();

} // namespace results
