// Where the design takes the centres of a foundation beam's longitudinal bars: its effective
// depths, crack widths and shear checks use them, and the detail sheet draws the bars there.
#pragma once

namespace design {

inline constexpr float kSupportBarCentre = 60.0f; // mm above the underside: the support bars
inline constexpr float kMidBarCentre = 50.0f;     // mm under the top: the mid-span bars

} // namespace design
