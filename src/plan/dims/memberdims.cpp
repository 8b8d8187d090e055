// Column, member and footing dimensions on the plan: each command picks a point, finds what lies
// under or nearest to it and draws polar dimensions from the plan node or the member's axis.
#include "plan/dims/memberdims.h"

#include "drawkit/dimensions.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/pointinrect.h"
#include "model/queries/planqueries.h"
#include "plan/axes/axisparts.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/membersearch.h"
#include "plan/dims/numberplaces.h"
#include "plan/dims/polar.h"
#include "plan/dims/polydims.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace {
constexpr int kMaxOutline = 200;
// SUPDJBZ's point lists: four corners and at most 16 column nodes.
constexpr int kMaxFootingPoints = 20;
constexpr int kTieBeams = 4;
constexpr int kWalls = 2;

// The host's pen at a command's start, put back however the command ends: its dimensions leave
// the dimension layer's pen.
using PenKept = plan::axes::PenScope;

// How far the pairs across member m of the kind, at (fx, fy) along theta, move along it to stand
// clear of the drawing's lines and texts, keeping `reach` and a step more inside its end nodes
// (`reach` takes in the half width of a member crossing there); where every such place meets a
// text, keeping `fallback` and a step more inside them when one is given (the pairs may then stand
// over the crossing members), else staying. 0 when nothing is clear.
float SlideAlongMember(int kind, int m, const float* nodes, std::span<const plan::PairAt> pairs,
                       float fx, float fy, float theta, float u, float reach,
                       std::optional<float> fallback = std::nullopt) {
    const auto record = plan::ApplyingRecord(kind, m);
    float angle = 0.0F, length = 0.0F, x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    if (record[1] < 1 || record[1] > zqmain::kMaxPlanNodes || record[2] < 1 ||
        record[2] > zqmain::kMaxPlanNodes)
        return 0.0F;
    LEAW(record[1], record[2], nodes, angle, length, x1, y1, x2, y2);
    if (length <= 0.0F)
        return 0.0F;
    const float c = std::cos(theta), s = std::sin(theta);
    const float t1 = (x1 - fx) * c + (y1 - fy) * s, t2 = (x2 - fx) * c + (y2 - fy) * s;
    float w = 0.0F, h = 0.0F;
    plan::NumberSize(u, w, h);
    const plan::Clutter clutter = plan::Clutter::OfDrawing();
    const auto within = [&](float inside) {
        const float keep = inside + 1.5F * std::fabs(h);
        const float low = std::min(0.0F, std::min(t1, t2) + keep);
        const float high = std::max(0.0F, std::max(t1, t2) - keep);
        return plan::ClearSlide(pairs, theta, u, low, high, clutter);
    };
    std::optional<float> shift = within(reach);
    if (!shift && fallback)
        shift = within(*fallback);
    return shift.value_or(0.0F);
}

} // namespace

void COLNPPOINT(const std::int16_t* shape, const float& x, const float& y, const float& angle,
                const float& offset, int& count, float* px, float* py) {
    count = 0;
    std::array<float, kMaxOutline + 1> ox{}, oy{};
    cfgColumnOutline(shape, count, ox.data(), oy.data());
    count = std::clamp(count, 0, kMaxOutline - 1);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        px[i] = x + ox[k] * c - oy[k] * s;
        py[i] = y + ox[k] * s + oy[k] * c;
    }
    if (count == 1) {
        px[1] = ox[1];
        return;
    }
    if (count == 0)
        return;
    px[count] = px[0];
    py[count] = py[0];
    ++count;
    if (std::fabs(offset) >= 1.0F)
        cfgOffsetPolygon(count, px, py, 0.001F, offset);
}

void BZZHU(const std::int16_t* columns, const float* nodes, const int& count,
           const std::int16_t* shapes, const float& scale) {
    const PenKept pen;
    const float u = scale / 1.1F;
    host::ShowPrompt("请选择所要标注的柱 \\");
    for (;;) {
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            break;
        const std::int16_t* found = nullptr;
        std::array<float, kMaxOutline> px{}, py{};
        int n = 0;
        for (int c = 1; c <= count && found == nullptr; ++c) {
            const std::int16_t* col = columns + std::ptrdiff_t{5} * (c - 1);
            const int node = col[0], section = col[1];
            if (node < 1 || node > zqmain::kMaxPlanNodes || section < 1 ||
                section > model::kMaxColumnTypes)
                continue;
            const float a = static_cast<float>(col[4]) * host::kPi / 180.0F;
            const float ex = col[2], ey = col[3];
            const float* at = nodes + std::ptrdiff_t{2} * (node - 1);
            const float nx = at[0], ny = at[1];
            const float cx = nx + ex * std::cos(a) - ey * std::sin(a);
            const float cy = ny + ex * std::sin(a) + ey * std::cos(a);
            COLNPPOINT(shapes + std::ptrdiff_t{10} * (section - 1), cx, cy, a, 0.0F, n, px.data(),
                       py.data());
            int inside = 0;
            if (n > 1)
                cfgPointInPolygon(n, px.data(), py.data(), p.x, p.y, inside);
            if (inside != 0)
                found = col;
        }
        if (found == nullptr)
            break;
        const int node = found[0];
        const float a = static_cast<float>(found[4]) * host::kPi / 180.0F;
        const float ex = found[2], ey = found[3];
        COLNPPOINT(shapes + std::ptrdiff_t{10} * (found[1] - 1), 0.0F, 0.0F, 0.0F, 0.0F, n,
                   px.data(), py.data());
        const float xr = cfgMaxValue(n, px.data()) + ex, xl = cfgMinValue(n, px.data()) + ex;
        const float yt = cfgMaxValue(n, py.data()) + ey, yb = cfgMinValue(n, py.data()) + ey;
        const float* at = nodes + std::ptrdiff_t{2} * (node - 1);
        const float nx = at[0], ny = at[1];
        const float cx = nx + 0.5F * (xl + xr), cy = ny + 0.5F * (yb + yt);
        float sx = -1.0F, sy = -1.0F;
        if (std::fabs(a) < 0.707F) {
            sx = p.x < cx ? 1.0F : sx;
            sy = p.y < cy ? 1.0F : sy;
        } else if (a < 0.0F) {
            sx = p.y > cy ? 1.0F : sx;
            sy = p.x < cx ? 1.0F : sy;
        } else {
            sx = p.y < cy ? 1.0F : sx;
            sy = p.x > cx ? 1.0F : sy;
        }
        const float o1 = sy * (3.0F * u - yb);
        const float o2 = sx * (3.5F * u + xr);
        const float s = a < 0.02F ? 1.0F : -1.0F;
        // The numbers, too long for the column's sides, go clear of the beams' faces, the cap's
        // outline and each other.
        const plan::PolarSpec sides[] = {
            {nx, ny, -xl, a + host::kPi, o1, 4.5F * u},
            {nx, ny, xr, a, -o1, 4.5F * u},
            {nx, ny, -yb, s * host::kPi + a + host::kHalfPi, -o2, 4.5F * u},
            {nx, ny, yt, a + host::kHalfPi, o2, 4.5F * u}};
        plan::PolarDimsClear(sides, u);
    }
    cfgClearTempGraphics();
}

void BZLIG(const int& kind, const float* nodes, const int& count, const int& /*unused*/,
           const float& scale) {
    const PenKept pen;
    const float u = scale;
    host::ShowPrompt(kind == kTieBeams ? "移动移光标点取需标尺寸的构件 \\"
                                       : "移动移光标点取需标尺寸的墙 \\");
    for (;;) {
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            break;
        int m = 0;
        float theta = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
        LBHAO(p.x, p.y, nodes, count, kind, m, theta, fx, fy, d);
        if (m == 0)
            break;
        const auto record = plan::ApplyingRecord(kind, m);
        const int s = record[0];
        const float e = static_cast<float>(record[4]);
        float b = 0.0F;
        if (kind == kTieBeams) {
            int w = 0, h = 0, bar1 = 0, bar2 = 0;
            float elevation = 0.0F;
            GETLBEAMDATA(s, w, h, bar1, bar2, elevation);
            b = static_cast<float>(w);
        } else if (kind == kWalls) {
            b = std::trunc(WALL(s));
        } else {
            constexpr std::string_view kUnknown = "发现没有处理的构件截面。";
            cfgShowError(kUnknown.data(), static_cast<int>(kUnknown.size()));
        }
        // A tie beam or wall without a section (of its own or named) has no faces to dimension.
        if ((kind == kTieBeams || kind == kWalls) && (s < 1 || b <= 0.0F))
            continue;
        // The pair moves along the member off the lines and texts its numbers would stand on.
        const plan::PairAt pair[] = {{fx, fy, 0.5F * b + e, 0.5F * b - e}};
        const float shift =
            SlideAlongMember(kind, m, nodes, pair, fx, fy, theta, u, 3.0F * u + 0.5F * b);
        plan::AcrossPair(fx + shift * std::cos(theta), fy + shift * std::sin(theta), theta,
                         0.5F * b + e, 0.5F * b - e, u, 0, 1);
    }
    cfgClearTempGraphics();
}

void SUPDJBZ(const float& x, const float& y, const int& node) {
    const int footings = std::min(CPROJECT.footingCount, model::kMaxFootings);
    int k = 0;
    for (int f = 1; f <= footings && k == 0; ++f)
        if (CPROJECT.footings[f - 1][0] == node)
            k = f;
    if (k == 0)
        return;
    std::array<float, kMaxFootingPoints + 1> px{}, py{};
    int n = 0;
    FD_POLY(k, n, px.data(), py.data(), 1, &CPROJECT.footings[0][0], &CPROJECT.footingTypes[0][0],
            &CXY_PM_FDT.xy[0][0]);
    if (n < 4)
        return;
    int count = 4;
    const int columns = std::min(CPROJECT.columnCount, model::kMaxColumns);
    for (int c = 1; c <= columns && count < kMaxFootingPoints; ++c) {
        const int at = CPROJECT.columns[c - 1][0];
        if (at < 1 || at > zqmain::kMaxPlanNodes)
            continue;
        const float nx = CXY_PM_FDT.xy[at - 1][0], ny = CXY_PM_FDT.xy[at - 1][1];
        int inside = 0;
        cfgLocatePointInPolygon(4, px.data(), py.data(), nx, ny, inside);
        if (inside == 0)
            continue;
        px[static_cast<std::size_t>(count)] = nx;
        py[static_cast<std::size_t>(count)] = ny;
        ++count;
    }
    const float angle = static_cast<float>(CPROJECT.footings[k - 1][4]) * host::kPi / 180.0F;
    const float ext = 5.0F * CPAPERPARA.planScale;
    DIMPOLYANDCOL(x, y, count, px.data(), py.data(), angle, 2, ext, -1, 1.0F);
}

void BZZQ() {
    const PenKept pen;
    host::ShowPrompt("请选择所要标注的基础 \\");
    for (;;) {
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            break;
        const int footings = std::min(CPROJECT.footingCount, model::kMaxFootings);
        for (int f = 1; f <= footings; ++f) {
            const auto& rec = CPROJECT.footings[f - 1];
            const int node = rec[0], type = rec[1];
            if (type < 1 || type > model::kMaxFootingTypes || node < 1 ||
                node > zqmain::kMaxPlanNodes)
                continue;
            const auto& t = CPROJECT.footingTypes[type - 1];
            const int steps = static_cast<int>(t[1]);
            if (steps < 1 || 9 + steps > 40)
                continue;
            const float a = static_cast<float>(rec[4]) * host::kPi / 180.0F;
            const auto ex = static_cast<float>(rec[2]), ey = static_cast<float>(rec[3]);
            const float cx = CXY_PM_FDT.xy[node - 1][0] + ex * std::cos(a) - ey * std::sin(a);
            const float cy = CXY_PM_FDT.xy[node - 1][1] + ex * std::sin(a) + ey * std::cos(a);
            int hit = 0;
            SNAPRECTGL(cx, cy, t[8], t[8 + steps], a, p.x, p.y, hit);
            if (hit == 1) {
                SUPDJBZ(p.x, p.y, node);
                break;
            }
        }
    }
    cfgClearTempGraphics();
}

void BZTJC(const float* nodes, const int& count, const float& scale) {
    const PenKept pen;
    const float u = scale;
    for (;;) {
        host::ShowPrompt("请选择所要标注的条基 \\");
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            return;
        int m = 0;
        float theta = 0.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
        QTJHAO(p.x, p.y, nodes, count, m, theta, fx, fy, d);
        if (m < 1)
            return;
        const auto record = plan::ApplyingRecord(1, m);
        const int s = record[0];
        if (s < 1)
            return;
        float e = 0.0F;
        GETTJECPARALLELWALL(record.data(), e, 1);
        const int w = IGETTJSECBWALL(s);
        const int centimetres = w / 100000 + (w / 100) % 1000 + w % 100;
        const float t = 10.0F * static_cast<float>(centimetres);
        const auto ec = static_cast<float>(IGETTJSECEC(s));
        const auto b = static_cast<float>(IGETTJSECB(s));
        const float sigma = theta < 0.02F ? 1.0F : -1.0F;
        // Both pairs move along the footing off the lines and texts their numbers would stand on.
        const float across = 0.5F * t + e - ec, wallRight = 0.5F * t - e + ec;
        float x0 = fx, y0 = fy;
        {
            float ax = 0.0F, ay = 0.0F, bx = 0.0F, by = 0.0F;
            cfgPolarPoint(fx, fy, theta, -3.0F * u * sigma, ax, ay);
            cfgPolarPoint(fx, fy, theta, 3.0F * u * sigma, bx, by);
            const plan::PairAt pairs[] = {{ax, ay, across, wallRight},
                                          {bx, by, 0.5F * b + e, 0.5F * b - e}};
            // Over the crossings, when no place between them is clear of texts: the pairs'
            // points still on the footing's own stretch.
            const float shift = SlideAlongMember(1, m, nodes, pairs, fx, fy, theta, u,
                                                 6.0F * u + 0.5F * b, 3.0F * u);
            x0 += shift * std::cos(theta);
            y0 += shift * std::sin(theta);
        }
        float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        cfgPolarPoint(x0, y0, theta, -3.0F * u * sigma, x1, y1);
        cfgPolarPoint(x0, y0, theta, 3.0F * u * sigma, x2, y2);
        // The numbers, the wall's too long for its dimensions, clear of the footing's edges, the
        // names and each other.
        const plan::PairSpecs wall = plan::AcrossPairSpecs(x1, y1, theta, across, wallRight, u);
        const plan::PairSpecs footing =
            plan::AcrossPairSpecs(x2, y2, theta, 0.5F * b + e, 0.5F * b - e, u);
        const plan::PolarSpec dims[] = {wall.left, wall.right, footing.left, footing.right};
        plan::PolarDimsClear(dims, u);
    }
}
