// Haunch marks: the user points into the corner of a beam junction; the haunch of that corner,
// read from the haunch file "F27.EFB", is dimensioned against the two beams.
#pragma once

#include "annotation/plan/textboxes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace plan {

// One record of the haunch file (72 bytes, little-endian): the design-model node, the corner's
// first member and its direction leaving the node (tenths of a degree), the second member and
// its direction, the number of outline points and their coordinates (mm).
struct HaunchRecord {
    std::int32_t node, e1, a1, e2, a2, k;
    float x[6], y[6];
};
inline constexpr std::size_t kHaunchRecordBytes = 72;

// The records of a haunch file's bytes: size / 72 whole records, a trailing part ignored.
std::vector<HaunchRecord> ParseHaunches(std::string_view bytes);
// Why record r cannot be drawn (k outside 1..6, a node outside 1..nodes, a member outside
// 1..members, a corner angle outside 0..3600 tenths of a degree, an outline point that is not
// finite or lies more than 100 km out), naming the value, or "" when it can.
std::string HaunchFault(const HaunchRecord& r, int nodes, int members);
// The index of the record of the corner that holds the point: the nodes within 1200 mm (in x
// and y) in order, the first record of the node whose range holds the point's direction; -1
// for none. A point on a node has no direction from it and matches nothing there.
int FindHaunch(const std::vector<HaunchRecord>& records, float x, float y);
// Draws the haunch's outline on the foundation beams' layer and dimensions it against its two
// beams at the plan scale; the bands the dimensions take (from the measured points past their
// numbers, the numbers beyond the ends).
std::vector<annotation::TextBox> DrawHaunch(const HaunchRecord& r, float scale);

} // namespace plan

// The haunch-mark command: points until the user leaves; each point dimensions at most one
// haunch.
void BZJYC(const float& scale);
