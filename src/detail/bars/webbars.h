// The choice of the additional stirrups' diameter at crossing-beam supports.
#pragma once

namespace detail {

// The diameter of the first bar of the table whose area holds q (cm² per leg), never below the
// stirrups' own diameter d (also when q is 0 or beyond the largest bar).
int AdditionalStirrupDiameter(float q, int d);

} // namespace detail
