// The section figures of a detailed sheet drawn as the detail command draws them: the section
// types in metres while drawing, the figures in rows of four 130 paper mm apart.
#pragma once

#include "design/records.h"
#include "detail/sections.h"
#include "detail/sheet.h"

#include <algorithm>

namespace demosheet {

inline constexpr float kSectionScale = 20.0F;

// Draws the first `figures` figures of the sheet into the current drawing at 1:20.
inline void DrawSheetSections(int figures) {
    using design::At;
    figures = std::clamp(figures, 0, detail::kPositionRows);
    const int types = std::min(CFBCTRL.KBM_, design::kMaxSections - 1);
    for (int t = 1; t <= types; ++t)
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, t, j) /= 1000.0F;
    float pos[2][detail::kPositionRows] = {};
    for (int i = 0; i < figures; ++i) {
        const int column = i % 4, row = i / 4;
        pos[0][i] = 70.0F + 130.0F * static_cast<float>(column);
        pos[1][i] = 400.0F - 150.0F * static_cast<float>(row);
    }
    LPM(pos, 0, figures, CFBSPAN.BEE, CFBCTRL.IG0_, kSectionScale);
    for (int t = 1; t <= types; ++t)
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, t, j) *= 1000.0F;
}

} // namespace demosheet
