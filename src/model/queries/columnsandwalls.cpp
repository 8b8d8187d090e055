// COUNTWGWA: the column on or around each plan node and the wall over each grid segment, from
// the model just read; and FULL_LAYCTR, which does nothing.
#include "model/file/modelreader.h"
#include "model/stores/componentkind.h"

#include "model/file/bridge.h"
#include "model/file/modelblocks.h"
#include "model/file/records.h"
#include "model/stores/gridsegstore.h"

#include "host/cfg.h"

#include <algorithm>
#include <cmath>
#include <vector>

void COUNTWGWA(const int& columnCount, const std::int16_t* columns, const int& wallCount,
               const int& fullWallCount, const std::int16_t* shapes) {
    const int nodes = std::clamp<int>(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    const int cols = std::clamp(columnCount, 0, model::kMaxColumns);
    std::fill_n(CCOLWALLINEPOINT.nodeColumn, nodes, 0);
    for (int m = 1; m <= cols; ++m) {
        const int node = columns[static_cast<std::ptrdiff_t>(5) * (m - 1)];
        if (node >= 1 && node <= nodes)
            CCOLWALLINEPOINT.nodeColumn[node - 1] = m;
    }
    // Outline points of one column; the host's outlines are small.
    float ox[512] = {};
    float oy[512] = {};
    // The nodes by x, so that a column's box is searched among the nodes of its x range only;
    // a node without a number for x is never outside a box.
    std::vector<int> byX, unplaced;
    for (int p = 1; p <= nodes; ++p)
        (std::isnan(CXY_PM_FDT.xy[p - 1][0]) ? unplaced : byX).push_back(p);
    std::sort(byX.begin(), byX.end(),
              [](int a, int b) { return CXY_PM_FDT.xy[a - 1][0] < CXY_PM_FDT.xy[b - 1][0]; });
    std::vector<int> near;
    for (int m = 1; m <= cols; ++m) {
        int n = 0;
        cfgMemberOutline(m, n, ox, oy, shapes, columns, &CXY_PM_FDT.xy[0][0], columnCount);
        if (n < 1)
            continue;
        n = std::min(n, 512);
        // Nodes outside the outline's box cannot be inside it.
        float x0 = ox[0], x1 = ox[0], y0 = oy[0], y1 = oy[0];
        for (int k = 1; k < n; ++k) {
            x0 = std::min(x0, ox[k]);
            x1 = std::max(x1, ox[k]);
            y0 = std::min(y0, oy[k]);
            y1 = std::max(y1, oy[k]);
        }
        const bool boxed = n >= 3;
        near.clear();
        if (boxed && !std::isnan(x0) && !std::isnan(x1)) {
            // The order in which one column tests the nodes does not matter: a node takes the
            // first column (by number) whose outline holds it.
            const auto x = [](int p) { return CXY_PM_FDT.xy[p - 1][0]; };
            const auto from =
                std::partition_point(byX.begin(), byX.end(), [&](int p) { return x(p) < x0; });
            const auto to =
                std::partition_point(from, byX.end(), [&](int p) { return x(p) <= x1; });
            near.assign(from, to);
            near.insert(near.end(), unplaced.begin(), unplaced.end());
        } else {
            for (int p = 1; p <= nodes; ++p)
                near.push_back(p);
        }
        for (int p : near) {
            if (CCOLWALLINEPOINT.nodeColumn[p - 1] != 0)
                continue;
            const float px = CXY_PM_FDT.xy[p - 1][0];
            const float py = CXY_PM_FDT.xy[p - 1][1];
            if (boxed && (px < x0 || px > x1 || py < y0 || py > y1))
                continue;
            int inside = 0;
            cfgPointInPolygon(n, ox, oy, px, py, inside);
            if (inside != 0)
                CCOLWALLINEPOINT.nodeColumn[p - 1] = m;
        }
    }

    const int segs = std::clamp<int>(CJAN.segmentCount, 0, model::kMaxGridSegments);
    std::fill_n(CCOLWALLINEPOINT.segmentWall, segs, 0);
    const int walls =
        std::min(wallCount, GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::WALL)));
    const int fullWalls = std::min(
        fullWallCount, GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FULL_WALL)));
    std::vector<int> onAxis(model::kMaxGridSegments);
    for (int i = 1; i <= walls + fullWalls; ++i) {
        const bool full = i > walls;
        const model::HzRecord w = model::detail::GetComponent(full ? 7 : 2, full ? i - walls : i);
        const int vi = cfgCompareNodes(w.nodeI, w.key, CJAN.nodeList, CJAN.lineStart);
        const int vj = cfgCompareNodes(w.nodeJ, w.key, CJAN.nodeList, CJAN.lineStart);
        int count = 0;
        GETGRIDSEGSBYAXIS(w.key, count, onAxis.data());
        for (int k = 0; k < count; ++k) {
            const int s = onAxis[k];
            GETGRIDSEG(s, CJAN.currentSegment);
            const int a =
                cfgCompareNodes(CJAN.currentSegment[0], w.key, CJAN.nodeList, CJAN.lineStart);
            const int b =
                cfgCompareNodes(CJAN.currentSegment[1], w.key, CJAN.nodeList, CJAN.lineStart);
            if (a >= vi && b <= vj && s >= 1 && s <= model::kMaxGridSegments)
                CCOLWALLINEPOINT.segmentWall[s - 1] = full ? walls - i : i;
        }
    }
}

void FULL_LAYCTR() {}
