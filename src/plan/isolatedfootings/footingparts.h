// What the isolated-footing detail routines share: layers by name, the pen kept across a
// routine, the detail scale, the step shifts and the dowel list of one column.
#pragma once

#include "host/constants.h"
#include "plan/isolatedfootings/footingdetail.h"
#include "plan/stripdetail/detailparts.h"

#include <array>
#include <cstddef>
#include <vector>

namespace plan::footing {

using stripdetail::DetailScale;
using stripdetail::Len;
using stripdetail::PenScope;
using stripdetail::UseLayer;

// Two values per bar or per column extent: the pair index as a pointer offset.
inline constexpr std::ptrdiff_t kPair = 2;
// Size of the bar number marks (mm on paper).
inline constexpr float kMarkSize = 2.5F;
// Room of a column outline (COLNPPOINT may add points when it grows the outline).
inline constexpr int kOutline = 200;
// Characters of a column's bar formula.
inline constexpr int kFormula = 32;

// A bar seen end-on at (x, y): a filled dot.
void Dot(float x, float y, float s);

// The height of the plan's centre: the plan stands below the section, half the first step's
// width and 30 mm on paper under the axis.
float PlanCentreY();

// A stepped footing (kind 2, the sign ignored) shifts its steps by a share of the offsets; any
// other kind shifts every step above the first by the whole offsets.
bool IsStepped(int kind);
// The shift of step i (1-based) along x and y.
struct Shift {
    float x = 0.0F, y = 0.0F;
};
Shift StepShift(int i);

// The dowels of one column as STELCOOR gives them, relative to the column's centre.
struct Dowels {
    int n = 0;
    std::array<float, kMaxBars> px{}, py{}, len{};
    std::array<float, std::size_t{2} * kMaxBars> bot{};
};
// Dowels of column j (1-based in CDRAWSIZE) from its outline shrunk by the scale: round for one
// point, rectangular for more, none without an outline.
Dowels ColumnDowels(int j);

// The model's dowel splice mode and dowel base flag (parameters 4 and 7 of CPROJECT).
int SpliceMode();
int BaseFlag();

// The straight edges of the footing's plan outline, each x1, y1, x2, y2: every step's rectangle
// and, for a cone footing, the ridges from each step's corners to the corners of the step below.
std::vector<std::array<float, 4>> PlanOutlineEdges();

// Text sizes of the style "构件尺寸" at the detail scale.
struct TextSize {
    float w = 0.0F, h = 0.0F;
};
TextSize MemberTextSize();

} // namespace plan::footing
