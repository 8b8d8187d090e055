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

// CDRAWSIZE: the name of axis line k (GBK, blank- or NUL-padded) at [k - 1].
inline constexpr std::size_t kAxisNamesAt = 149216; // char[kMaxAxisLines][kAxisNameLength]

// CIFBEAM: the number of foundation beams, its only word.
inline constexpr std::size_t kFoundationBeamCountAt = 0; // std::int32_t

} // namespace zqpm
