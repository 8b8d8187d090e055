// Pi and one degree in radians: the platform's one definition, which the host's drawing, export
// and picking, the suite's libraries and the run-time's degree trigonometry all use.
#pragma once

#include <numbers>

namespace rt {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;

} // namespace rt
