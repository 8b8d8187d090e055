// Labelling the plan's axes: orthogonal groups of axes, their rows, bubbles with the axis labels,
// axis lines and the dimension chains between labelled axes, drawn automatically for a group
// (DRAXI, DRAXI_L) or interactively for picked straight axes (HZHOUX) and radial axes (HCZX).
//
// Every argument by reference. The forms shared by these routines:
// - axis segments: x1, y1, x2, y2 per axis number (segments[axis - 1]);
// - node coordinates: x, y per node number (xy[node - 1]), the form of CXY_PM_FDT;
// - the axis-node list: per axis, its number negated, its signed node count (negative for an arc
//   axis, whose centre node follows), then the nodes;
// - axis labels: 5 characters per axis number; a blank first character means no label;
// - side labels: for each listed axis (in list order) one label per end: sides[i][end - 1].
#pragma once

#include <cstdint>

namespace plan {

// Groups of AXIS_GROUP, axes it groups, entries of a row, marked groups DRAXI numbers.
inline constexpr int kMaxAxisGroups = 10;
inline constexpr int kMaxGroupedAxes = 500;
inline constexpr int kMaxRowEntries = 100;
inline constexpr int kMaxMarkedGroups = 100;
// Picked axes of HZHOUX, radial axes of HCZX.
inline constexpr int kMaxPickedAxes = 300;
inline constexpr int kMaxRadialAxes = 200;

using AxisLabel = char[5];
using SideLabels = char[2][5];

#pragma pack(push, 1)
// The groups of the last AXIS_GROUP: directions in degrees (0 <= direction < 90) ascending, and
// the group of each axis as a real (1.0, 2.0, ...; 0.0 for none).
struct AxisGroupRecord {
    std::int32_t count;
    float direction[kMaxAxisGroups];
    float group[kMaxGroupedAxes];
};

// The run of axes HZHOUX picked and the switches of its last accepted dialog.
struct AxisPickRecord {
    std::int32_t count;
    std::int16_t axes[kMaxPickedAxes];
    std::int32_t overall;     // 1: an overall dimension
    std::int32_t axisNumbers; // 1: bubbles with the axis labels
    float bubble;             // bubble diameter D
    float gap1;               // from the bubble to the dimension lines
    float gap2;               // between the two dimension lines
};
#pragma pack(pop)

} // namespace plan

extern "C" {
extern plan::AxisGroupRecord CAXISGROUP;
extern plan::AxisPickRecord CAXISPICK;
}

// ---- Groups, rows and lookups

// Sorts axes 1 to nax into orthogonal groups (within about 5 degrees of a group's direction or
// its perpendicular) in CAXISGROUP.
void AXIS_GROUP(const int& nax, const float (*segments)[4]);
// The vertical and horizontal rows of group g, segments already in the group's frame: axes
// within 2 degrees of the direction whose position lies between the outer axes, sorted.
void AABB_NEW(const int& g, const int& nax, const float (*segments)[4], int* verticalAxes,
              int* horizontalAxes, float* verticalPositions, float* horizontalPositions,
              int& verticalCount, int& horizontalCount);
// Turns the segments and the first `points` points by -angle (degrees), in place.
void TRANS_AXI_XY(const float& angle, const int& nax, float (*segments)[4], const int& points,
                  float (*xy)[2]);
void TRANS_XY(const float& x, const float& y, const float& angle, float& xOut, float& yOut);
// The k-th word after the axis's entry header (k = 1: its first node), its signed node count and
// the entry's start; value 0 (and count and start 0) when the axis has no entry or the word
// lies past the list.
void JANJD(const std::int16_t* list, const int& length, const int& axis, const int& k, int& value,
           int& count, int& start);
// Distances from row entry i to the nearest entries before and after it labelled at the end.
void GETLABELAXISSPAC(const int& i, const plan::SideLabels* sides, const int& end,
                      const float* positions, const int& count, float& d1, float& d2);

// ---- Drawing helpers

// A bubble of radius r with the label; moved along `shift` (radians) away from a neighbour
// closer than its diameter (d1 before, d2 after).
void LABEL1(const float& x, const float& y, const float& r, const char* label, const float& shift,
            const float& d1, const float& d2);
void LABEL1_L(const float& x, const float& y, const float& r, const char* label, const float& shift,
              const float& d1, const float& d2);
// An axis line on the layer "轴线", the pen kept.
void DRAW_AXIS(const float& x1, const float& y1, const float& x2, const float& y2);
void DRAW_AXIS_L(const float& x1, const float& y1, const float& x2, const float& y2);

// ---- Automatic labelling

// Labels the next marked group of the plan's axes (groups in turn on successive calls).
// sidesV: 1 bottom, 2 top, 3 both, 0 none; sidesH: 1 left, 2 right, 3 both, 0 none.
void DRAXI(const std::int16_t* list, const int& length, float* positionsV, float* positionsH,
           plan::SideLabels* sideLabelsV, plan::SideLabels* sideLabelsH,
           const plan::AxisLabel* labels, int* axesV, int* axesH, float (*xy)[2],
           const float& scale, int& countV, float& extension, int& sidesV, int& countH, int& sidesH,
           float (*segments)[4], const int& nax, const int& nodes);
// Labels one given set of axes along x and y, with fixed offsets in multiples of the scale.
void DRAXI_L(const std::int16_t* list, const int& length, const float* positionsV,
             const float* positionsH, const plan::SideLabels* sideLabelsV,
             const plan::SideLabels* sideLabelsH, const int* axesV, const int* axesH,
             const float (*xy)[2], const float& scale, const int& countV, const float& extension,
             int& sidesV, const int& countH, int& sidesH);
// The parameter step of DRAXI: returns at once, changing nothing.
void RUNAUTOAXISDLG(int* words, int& allAxes, int& cancel);

// ---- Interactive labelling

// Picked parallel axes: mode 1 one by one, other modes a first and a last axis.
void HZHOUX(const std::int16_t* list, const int& length, const float (*xy)[2], const int& nax,
            const plan::AxisLabel* labels, const float (*segments)[4], const float& scale,
            const int& mode, const int& nmax);
// The axis nearest to (x, y) within the pick distance; 0 for none.
void ZHZX(const float& pickDistance, const float& x, const float& y, const int& nax,
          const float (*segments)[4], int& k);
// The two dragged placements of HZHOUX's set: the leader line and the reference line (x1, y1,
// x2, y2 each); status 0 placed, 1 Esc.
void JHDXDIM(const plan::AxisLabel* labels, const float (*segments)[4], const int& nmax,
             const float& angle, const float* first, const float* last, float* leader,
             float* reference, const float& scale, int& status);
// A rubber-band line between two axes through the cursor, perpendicular to the angle.
void JHDX1(const float& angle, const float* first, const float* second, float& x, float& y,
           float& x2, float& y2, int& status);
// Hands a chain dimension to the host.
void ZHXJDN_OLD(const float& v1, const float& v2, const float& v3, const float& v4, const float& v5,
                const float& v6, const float& v7, const float& v8, const float& v9,
                const float& v10);

// Radial axes about one centre, with arc-length and angle dimensions.
void HCZX(const int& length, const std::int16_t* list, const float& scale,
          const float (*segments)[4], const int& nax, const plan::AxisLabel* labels,
          const int& sweepMode, const int& arcLengths, const int& angles, const int& arcLabels,
          const float (*xy)[2]);
// Centre and sweep (degrees) of two radial axes picked at the two points.
void QIUYX(const int& sweepMode, const float* first, const float* last, const float& x1,
           const float& y1, const float& x2, const float& y2, float& cx, float& cy, float& a1,
           float& a2);
// A radius dragged about the centre with a rubber-band arc (and one 7 scale units further out
// when `companion` is 1); status 0 placed, 1 Esc.
void JHDC(const float& cx, const float& cy, const float& a1, const float& a2, const float& scale,
          const int& companion, float& radius, int& status);
