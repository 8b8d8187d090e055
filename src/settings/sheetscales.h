// The coarsest scales at which a detail sheet stays readable.
#pragma once

// The texts, dimension numbers and mark circles of a detail sheet keep their paper size while the
// figures shrink with the scale: coarser than 1:50 the elevations' dimension numbers and bar
// callouts meet, coarser than 1:30 the labels of neighbouring bars and rows of a section do. The
// layout draws the sections no smaller than 1:30, and the sheet's dialog takes no coarser scale.
inline constexpr int kReadableElevationScale = 50;
inline constexpr int kReadableSectionScale = 30;
