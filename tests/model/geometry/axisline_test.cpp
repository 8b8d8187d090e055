// The arc data of the plan's axis lines: straight lines, arcs about a centre node and numbers
// outside the table.
#include "model/geometry/axisline.h"

#include "model/file/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace {

TEST(ArcData, StraightAndArcLines) {
    CJAN = {};
    // Line 1: straight through nodes 1, 2, 3; line 2: an arc about node 9 through 4, 5, 6.
    const std::int16_t list[] = {-1, 3, 1, 2, 3, -2, -3, 9, 4, 5, 6};
    std::copy(std::begin(list), std::end(list), CJAN.nodeList);
    CJAN.nodeListLength = 11;
    CJAN.lineStart[0] = 2;
    CJAN.lineStart[1] = 7;
    CJAN.lineCount = 2;
    struct Case {
        int line, n, centre, arc;
    };
    const Case cases[] = {{1, 3, 0, 0}, {2, -3, 9, 1}, {0, 0, 0, 0}, {5001, 0, 0, 0}};
    for (const Case& c : cases) {
        int n = 7, centre = 7, arc = 7;
        ARCDATA_NOARC_I0(c.line, n, centre, arc);
        EXPECT_EQ((std::array<int, 3>{n, centre, arc}), (std::array<int, 3>{c.n, c.centre, c.arc}))
            << "line " << c.line;
    }
    CJAN = {};
}

} // namespace
