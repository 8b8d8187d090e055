// The plan outline of a foundation beam, lengthened at both ends, as the raft section and the
// piles' top elevations test points and lines against it.
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/geometry/axisline.h"
#include "model/stores/componentkind.h"
#include "plan/raft/cutsections.h"
#include "rt/numbers.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Turns a foundation beam's end nodes, width and eccentricity into a closed polygon: four corners
// for a straight beam, two rows of points for an arc. The outline function reads the beam's sizes,
// derives the lengthening from them and hands the caller's buffers to the polygon routine, which
// reads the entity again for its geometry.
constexpr float kTwoPi = 6.2831855F;

} // namespace

void FBEAMPOLY(const int& j, int& n, float* px, float* py, const float& half) {
    n = 0;
    std::array<int, 5> r{};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), j, r.data());
    const int a = r[1], b = r[2];
    const int nodes = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    // A node number out of range leaves n at 0 and the buffers untouched, so callers must look at
    // n before using the points.
    if (a < 1 || a > nodes || b < 1 || b > nodes)
        return;
    int v1 = 0, v2 = 0, w = 0, f1 = 0, f2 = 0, v7 = 0;
    float bottom = 0.0F;
    GETFBEAMDATA(r[0], v1, v2, w, f1, f2, bottom, v7);
    const auto e = static_cast<float>(r[4]);
    const float hw = static_cast<float>(w) / 2.0F;
    const float xa = CXY_PM_FDT.xy[a - 1][0], ya = CXY_PM_FDT.xy[a - 1][1];
    const float xb = CXY_PM_FDT.xy[b - 1][0], yb = CXY_PM_FDT.xy[b - 1][1];
    int count = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(r[3], count, centre, arc);
    if (centre < 1 || centre > nodes) {
        const float theta = std::atan2(yb - ya, xb - xa);
        const float ux = std::cos(theta), uy = std::sin(theta);
        const float nx = std::cos(theta + host::kHalfPiFourPlaces),
                    ny = std::sin(theta + host::kHalfPiFourPlaces);
        const float ax = xa - half * ux, ay = ya - half * uy;
        const float bx = xb + half * ux, by = yb + half * uy;
        // Offsets along the left normal: w = 400 and e = 50 give 250 and -150, still 400 apart.
        const float left = hw + e, right = -hw + e;
        px[0] = ax + left * nx;
        py[0] = ay + left * ny;
        px[1] = ax + right * nx;
        py[1] = ay + right * ny;
        px[2] = bx + right * nx;
        py[2] = by + right * ny;
        px[3] = bx + left * nx;
        py[3] = by + left * ny;
        n = 4;
        return;
    }
    // The arc runs counter-clockwise from a to b, so its left normal points to the centre: the
    // sides at w/2 + e and -w/2 + e along it lie on the radii R - e - w/2 and R - e + w/2.
    const float cx = CXY_PM_FDT.xy[centre - 1][0], cy = CXY_PM_FDT.xy[centre - 1][1];
    float a1 = std::atan2(ya - cy, xa - cx);
    float a2 = std::atan2(yb - cy, xb - cx);
    const float radius = cfgDistance(xa, ya, cx, cy);
    // Keeps the sweep positive across the atan2 jump: 170 and -170 degrees become 170 and 190, a
    // sweep of 20.
    if (a2 <= a1)
        a2 += kTwoPi;
    if (radius > 0.0F) {
        // Converts the lengthening to an angle at the axis radius: 300 on 6000 is 0.05 rad per
        // end.
        a1 -= half / radius;
        a2 += half / radius;
    }
    // Steps are about 15 degrees at most: 90 degrees gives 6 steps and 7 points per side, 100
    // degrees gives 7 and 8. The upper limit keeps both sides within kMaxBeamOutline points.
    const int m = std::clamp(rt::Nint((a2 - a1) * 12.0F / host::kPi + 0.499F) + 1, 2,
                             plan::kMaxBeamOutline / 2);
    const float step = (a2 - a1) / static_cast<float>(m - 1);
    const float r1 = radius - e - hw, r2 = radius - e + hw;
    for (int k = 0; k < m; ++k) {
        const float out = a1 + static_cast<float>(k) * step;
        // The second side runs backwards so that the joined rows close without crossing.
        const float back = a2 - static_cast<float>(k) * step;
        px[k] = cx + r1 * std::cos(out);
        py[k] = cy + r1 * std::sin(out);
        px[m + k] = cx + r2 * std::cos(back);
        py[m + k] = cy + r2 * std::sin(back);
    }
    n = 2 * m;
}

plan::BeamOutline plan::FoundationBeamOutline(int j, float* px, float* py) {
    std::array<int, 5> r{};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), j, r.data());
    int width = 0, outlineWidth = 0, f1 = 0, f2 = 0, v7 = 0;
    BeamOutline out;
    GETFBEAMDATA(r[0], width, out.height, outlineWidth, f1, f2, out.bottom, v7);
    // Each end is lengthened by half the larger width: 400 and 600 give 300. With invalid nodes
    // out.n is 0 though height and bottom were still requested.
    FBEAMPOLY(j, out.n, px, py, static_cast<float>(std::max(width, outlineWidth)) / 2.0F);
    return out;
}
