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
