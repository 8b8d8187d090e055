// The fields of the module's exported records that the plan module reads: it reaches each record
// by name in the loaded module and addresses its fields by byte position, as the suite's modules
// do. The module keeps its records' fields at these positions (model/file/records.cpp checks it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zqpm {

inline constexpr int kMaxAxisNodeList = 32000;
inline constexpr int kMaxAxisLines = 5000;
inline constexpr int kMaxColumns = 8000;
inline constexpr int kMaxColumnTypes = 300;
inline constexpr int kAxisNameLength = 5;

// CJAN from its start: the node list and its length, one start position per axis line and their
// count. Per axis line the node list holds its number negated, its signed node count n (negative
// for an arc), then |n| node numbers; an axis line's start is the position (from 1) of its count.
#pragma pack(push, 1)
struct alignas(4) AxisLines {
    std::int32_t nodeListLength;
    std::int16_t nodeList[kMaxAxisNodeList];
    std::int32_t lineStart[kMaxAxisLines];
    std::int32_t lineCount;
};
#pragma pack(pop)

// CPROJECT: the columns, each node, column type, offset x, offset y (mm) and rotation (degrees),
// and per column type its b and h (mm; h <= 0: round, of diameter b).
inline constexpr std::size_t kColumnCountAt = 481312;     // std::int32_t
inline constexpr std::size_t kColumnsAt = 481334;         // std::int16_t[kMaxColumns][5]
inline constexpr std::size_t kColumnTypeSizesAt = 561352; // float[kMaxColumnTypes][2]
inline constexpr std::size_t kColumnTypeCountAt = 626240; // std::int32_t
// CPROJECT: the name of each column (8 characters, up to the first NUL) and the shape record of
// each column type that the host's outline operations read (ten 16-bit values).
inline constexpr std::size_t kColumnNamesAt = 177036;      // char[kMaxColumns][8]
inline constexpr std::size_t kColumnTypeShapesAt = 619936; // std::int16_t[kMaxColumnTypes][10]

// CPROJECT: the isolated footings, each node, footing type, offset x, offset y (mm) and rotation
// (degrees); per footing type 40 values (value 1 the kind, 1 cone or 2 stepped; value 2 the step
// count n; value 4 the bottom elevation, mm; from value 9 the n lengths along x, the n along y,
// the n heights, then the upper steps' offsets x and y, negated) and a 20-character name.
inline constexpr int kMaxFootings = 8000;
inline constexpr int kMaxFootingTypes = 300;
inline constexpr int kFootingTypeValues = 40;
inline constexpr std::size_t kFootingsAt = 321300;         // std::int32_t[kMaxFootings][5]
inline constexpr std::size_t kFootingCountAt = 481316;     // std::int32_t
inline constexpr std::size_t kFootingTypesAt = 571916;     // float[kMaxFootingTypes][40]
inline constexpr std::size_t kFootingTypeNamesAt = 156416; // char[kMaxFootingTypes][20]
inline constexpr std::size_t kFootingTypeCountAt = 626256; // std::int32_t

// CPROJECT: the counts of the line components the model holds (32-bit each): tie beams, ring
// beams, walls and strip footings.
inline constexpr std::size_t kTieBeamCountAt = 481300;
inline constexpr std::size_t kRingBeamCountAt = 481304;
inline constexpr std::size_t kWallCountAt = 481308;
inline constexpr std::size_t kStripFootingCountAt = 481320;
// CPROJECT: the section names (20 characters, blank- or NUL-padded) of the strip footings, the tie
// beams and the ring beams, section n at [n - 1], and the counts of the tie and ring sections.
inline constexpr int kMaxStripSections = 2000;
inline constexpr int kMaxBeamSections = 300;
inline constexpr std::size_t kStripSectionNamesAt = 116416; // char[kMaxStripSections][20]
inline constexpr std::size_t kTieSectionNamesAt = 162416;   // char[kMaxBeamSections][20]
inline constexpr std::size_t kRingSectionNamesAt = 168416;  // char[kMaxBeamSections][20]

// CDRAWSIZE: the name of axis line k (GBK, blank- or NUL-padded) at [k - 1].
inline constexpr std::size_t kAxisNamesAt = 149216; // char[kMaxAxisLines][kAxisNameLength]

// CIFBEAM: the number of foundation beams, its only word.
inline constexpr std::size_t kFoundationBeamCountAt = 0; // std::int32_t

} // namespace zqpm
