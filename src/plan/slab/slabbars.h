// Slab bar symbols on the plan: one bar with its end marks, number, label and dimensions, the
// clipping of a bar line to a slab region, a bar point moved onto an arc beam, and the stored
// placements that the redraw walks.
#pragma once

#include <cstdint>

// Draws one slab bar at (x, y). len1 > 0: a bar of that length along dir from (x, y), len3 its
// end code (0 legs turned right, 1 left, 2 none: a segment of a polyline bar, given with
// len2 = 2). len1 <= 0: a bar across dir through (x, y) reaching len2 to the one side and len3 to
// the other, labelled with the count over the spread width -len1 when len1 < 0. Grade 1 bars get
// hooks. recordFlag 0 draws display-only images; layerMode 0 or 2 the named layers, 1 the host
// layers 200 and 100, any other the current layer.
void HGJ(const float& x, const float& y, const int& dir, const int& len1, const int& len2,
         const int& len3, const int& d, const int& spacing, const int& number, const int& noLabel,
         const int& grade, const float& s, const int& recordFlag, const int& layerMode);

// Moves each spacing text drawn by HGJ beside a bar across a beam or a column since the last call,
// where a bar line runs through it, to the same side of its bar across the bar's point, when a
// bar line runs through nothing there and it meets no text. The labels along bars step along
// their bars clear of lines and texts, and then each numbered mark that meets a line, a text, a
// dimension or another mark steps along its bar, or across to its other side, to a clear place.
void SetSpacingsOffBars();

// Clips the line through (px, py) along dir to the outline of n vertices (ox, oy, with room for
// vertex n + 1, which is written): the crossings sorted along the line (by x, or by y for
// steep lines), their count, and the length inside (pairs 1-2, 3-4, ...). Fewer than two
// crossings: length 10, no crossings returned and the message on the prompt line. More than 8
// crossings, or more than 200 vertices: refused with a message, count 0.
void QJDCD1(float* ox, float* oy, const int& n, const int& dir, const float& px, const float& py,
            int& inside, int* cx, int* cy, int& count);

// Moves (x, y) onto the arc of |arcCode| through the node along the ray from its centre; dir
// becomes the arc's tangent there. An arc number outside the centre list leaves all unchanged
// and says so.
void QHJD(float& x, float& y, int& dir, const int& arcCode, const float& nodeX, const float& nodeY);

namespace plan::slab {

inline constexpr int kSlabStoreEntries = 3500; // nodes or beams with stored bars
inline constexpr int kThruRegions = 20;
inline constexpr int kThruSlots = 10;
inline constexpr int kMaxOutlineVertices = 200;
inline constexpr int kMaxCrossings = 8;

// The stored placements of slab bars, written by the placement and read by the redraw. The
// column-strip layout keeps (node, direction), the beam layout (beam, 1).
struct SlabPlacements {
    std::int16_t SLABBAROFS[2][kSlabStoreEntries];
    std::uint8_t SLABBARLBL[2][kSlabStoreEntries];
    float THRUBARPT[kThruSlots][kThruRegions][3];         // (region, slot): x, y, direction
    std::uint8_t THRUBARLBL[2][kThruSlots][kThruRegions]; // (region, slot, bar)
    std::uint8_t THRUBARROW[2][kThruSlots][kThruRegions]; // bar 1 bottom, 2 top
};

SlabPlacements& SlabStore();

// The decoded node code of the column-strip layout: a the grid direction in whole degrees
// (with the code's sign), b and c the JGJ rows of the two directions.
struct NodeCode {
    int a = 0, b = 0, c = 0;
};
NodeCode DecodeNodeCode(int code);

// The JGJ row r when it is one of the table's rows (1..NUG_, at most 80), else 0 after a message
// naming what referred to it.
int CheckedBarRow(int r, const char* what, int index);

// The outline of slab region i (vertex count from IBLK value 5) as reals with the closing
// vertex room; false (with a message) when the region or its vertex count is out of range.
bool RegionOutline(int region, float* ox, float* oy, int& n);

// The line through (px, py) along dir clipped to region i's outline (QJDCD1): the crossings and
// the length inside; false when the region is out of range or the line meets it less than twice.
bool ClipToRegion(int region, int dir, float px, float py, int& inside, int* cx, int* cy);

// The start of the through bars of a region line: of the first two crossings the one with the
// smaller x (smaller y when dir is 900; the second on a tie), moved 2 s along dir.
void ThroughBarStart(const int* cx, const int* cy, int dir, float s, float& x, float& y);

// dir(a) of an angle in tenths of a degree, with the routines' own pi.
void Direction(double tenths, double& c, double& sn);
// A computed angle in degrees rounded to tenths, above 900 brought down by 1800.
int LineDirection(double degrees);

} // namespace plan::slab
