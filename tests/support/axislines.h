// Appends an axis line to the plan's axis lists (CJAN), as the model reader lays them out.
#pragma once

#include "model/file/records.h"

#include <cstdint>
#include <vector>

// A straight line through the nodes, or an arc about the centre node; its number.
inline int AppendAxisLine(const std::vector<int>& nodes, int centre = 0) {
    const int line = ++CJAN.lineCount;
    int& at = CJAN.nodeListLength;
    CJAN.nodeList[at++] = static_cast<std::int16_t>(-line);
    CJAN.lineStart[line - 1] = at + 1;
    const int n = static_cast<int>(nodes.size());
    CJAN.nodeList[at++] = static_cast<std::int16_t>(centre != 0 ? -n : n);
    if (centre != 0)
        CJAN.nodeList[at++] = static_cast<std::int16_t>(centre);
    for (int node : nodes)
        CJAN.nodeList[at++] = static_cast<std::int16_t>(node);
    return line;
}

// Appends a square grid of side x side plan nodes, bay apart, row by row from (0, 0): node
// (r, c) is number r * side + c + 1 when the plan had no nodes before.
inline void AppendNodeGrid(int side, float bay) {
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int n = ++CXY_PM_FDT.nodeCount;
            CXY_PM_FDT.xy[n - 1][0] = static_cast<float>(c) * bay;
            CXY_PM_FDT.xy[n - 1][1] = static_cast<float>(r) * bay;
        }
}
