// Raft regions on the plan: outlines (with the outline of a sunk region's bottom) in the plan
// display state; in the solid state a slab per region, with its children cut out as openings, its
// edge lofted where the edge is thinner, and a sunk region's walls and sloped sides.
#include "plan/raft/raftdraw.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/queries/raftoutline.h"
#include "plan/components/displaystate.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLayer = 101;
constexpr int kColour = 14;
constexpr int kSunkColour = 6;
// Room of the host's polygon sets: points and start indices.
constexpr int kSetPoints = 3000;
constexpr int kSetStarts = 201;
// Points of the work rings: entry 0, up to kMaxRaftOutline points and a closing copy.
constexpr std::size_t kRing = model::kMaxRaftOutline + 2;

int RegionCount() {
    const int slabs = std::clamp(CPLASH.itemCount, 0, model::kMaxRectSlabItems);
    return std::clamp(std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems) + slabs, 0,
                      model::kMaxRaftItems);
}

// The region that region i lies in; 0 for none, and for a link to itself or a ring of links,
// as in the sections.
int ParentOf(int i) {
    return model::RaftParent(i);
}

// A region that can be drawn: its type and its parent lie in their tables. A region linked to
// itself or in a ring of links is said and drawn as a region of its own.
bool IsDrawable(int i, int regions) {
    if (model::RaftTypeOf(i) == nullptr)
        return false;
    const std::int32_t link = CIRAFT.items[i - 1].link;
    if (link < 0 && (link < -regions)) {
        host::ShowPrompt(rt::StrCat("筏板第", i, "项的所属筏板", -static_cast<std::int64_t>(link),
                                    "不存在, 不画"));
        return false;
    }
    std::string fault;
    if (model::RaftParent(i, &fault) == 0 && !fault.empty())
        host::ShowPrompt(rt::StrCat("筏板第", i, "项", fault, ", 按独立筏板画"));
    return true;
}

// The bottom elevation (mm) of region i's parent; none for a region without a parent or whose
// parent names no raft type (it is then drawn as a region of its own).
std::optional<float> ParentBottom(int i) {
    const int p = ParentOf(i);
    const model::Raft* type = p != 0 ? model::RaftTypeOf(p) : nullptr;
    if (type == nullptr)
        return std::nullopt;
    return 1000.0F * type->bottomElevation;
}

struct Ring {
    int n = 0;
    std::vector<float> x = std::vector<float>(kRing);
    std::vector<float> y = std::vector<float>(kRing);
    std::vector<float> a = std::vector<float>(kRing);
};

// The outline of region i on side 1 or 2 into ring points 1 .. n (entry 0 left free).
void OutlineInto(int i, int side, int f, float sigma, Ring& r, int at = 1) {
    const auto k = static_cast<std::size_t>(at);
    if (side == 1)
        RAFTPOLY(i, r.n, &r.x[k], &r.y[k], &r.a[k], f, sigma);
    else
        RAFTPOLY_B(i, r.n, &r.x[k], &r.y[k], &r.a[k], f, sigma);
}

void Pen(int lineType, int colour, bool erase, int tag) {
    cfgSetPen(kLayer, lineType, 1, erase ? 0 : colour, tag);
}

void DrawPlan(int i, bool erase, Ring& r) {
    OutlineInto(i, 1, 0, 1.0F, r);
    cfgDrawArcPolygon(r.n, &r.x[1], &r.y[1], &r.a[1], 1);
    const std::optional<float> parent = ParentBottom(i);
    const float own = 1000.0F * model::RaftTypeOf(i)->bottomElevation;
    if (!parent || *parent <= own)
        return;
    OutlineInto(i, 2, 0, 1.0F, r);
    Pen(3, kSunkColour, erase, i);
    cfgDrawArcPolygon(r.n, &r.x[1], &r.y[1], &r.a[1], 1);
}

// The solid's point list form: entry 0 and entry n + 1 copies of point 1.
void CloseRing(Ring& r) {
    const auto last = static_cast<std::size_t>(r.n) + 1;
    r.x[0] = r.x[last] = r.x[1];
    r.y[0] = r.y[last] = r.y[1];
}

void Slab(const Ring& r, float zb, float zt, int code) {
    cfgDraw3DSlab(r.n + 2, r.x.data(), r.y.data(), r.x[1], r.y[1], zb, r.x[1], r.y[1], zt, 1, code);
}

// The region of i's outline left after its children are cut out: the largest one. False when
// nothing is left.
bool CutChildren(int i, int regions, Ring& r, Ring& child) {
    std::vector<float> sx(kSetPoints), sy(kSetPoints);
    std::array<int, kSetStarts> starts{1, r.n + 1};
    std::copy_n(&r.x[1], r.n, sx.begin());
    std::copy_n(&r.y[1], r.n, sy.begin());
    int sets = 1;
    for (int j = 1; j <= regions; ++j) {
        if (j == i || ParentOf(j) != i)
            continue;
        OutlineInto(j, 1, 1, 1.0F, child);
        int word = 0;
        if (child.n > 0 && sets > 0)
            cfgClipPolygonsAlt(sets, starts.data(), sx.data(), sy.data(), child.n, &child.x[1],
                               &child.y[1], word);
    }
    if (sets <= 0)
        return false;
    int best = 0;
    float bestArea = -1.0F;
    for (int k = 0; k < sets; ++k) {
        const int from = starts[static_cast<std::size_t>(k)] - 1;
        const int n = starts[static_cast<std::size_t>(k) + 1] - starts[static_cast<std::size_t>(k)];
        float area = 0.0F, cx = 0.0F, cy = 0.0F;
        cfgPolygonArea(n, &sx[static_cast<std::size_t>(from)], &sy[static_cast<std::size_t>(from)],
                       area, cx, cy);
        if (area > bestArea) {
            bestArea = area;
            best = k;
        }
    }
    const int from = starts[static_cast<std::size_t>(best)] - 1;
    r.n = starts[static_cast<std::size_t>(best) + 1] - starts[static_cast<std::size_t>(best)];
    std::copy_n(&sx[static_cast<std::size_t>(from)], r.n, &r.x[1]);
    std::copy_n(&sy[static_cast<std::size_t>(from)], r.n, &r.y[1]);
    return r.n > 0;
}

// Clips ring points 1 .. n to the polygon (as a set of one polygon); the first region stays.
void ClipRing(Ring& r, const Ring& to) {
    std::vector<float> sx(kSetPoints), sy(kSetPoints);
    std::copy_n(&r.x[1], r.n, sx.begin());
    std::copy_n(&r.y[1], r.n, sy.begin());
    std::array<int, kSetStarts> starts{1, r.n + 1};
    int sets = 1, word = 0;
    cfgClipPolygons(sets, starts.data(), sx.data(), sy.data(), to.n, &to.x[1], &to.y[1], word);
    r.n = sets > 0 ? starts[1] - starts[0] : 0;
    std::copy_n(sx.begin(), r.n, &r.x[1]);
    std::copy_n(sy.begin(), r.n, &r.y[1]);
}

// The sloped sides of region i sunk below its parent p: from its bottom outline at zb to that
// outline widened by the depth to the parent's bottom zp times its slope, both kept inside p.
void SunkSides(int i, int p, float zb, float zp, Ring& lower, Ring& upper) {
    OutlineInto(i, 2, 1, 1.0F, lower);
    upper.n = lower.n;
    std::copy_n(&lower.x[1], lower.n, &upper.x[1]);
    std::copy_n(&lower.y[1], lower.n, &upper.y[1]);
    const float d = (zp - zb) * CIRAFT.items[i - 1].slopeFactor;
    cfgOffsetPolygon(upper.n, &upper.x[1], &upper.y[1], 0.001F, d);
    Ring parent;
    OutlineInto(p, 1, 1, 1.0F, parent);
    ClipRing(lower, parent);
    ClipRing(upper, parent);
    cfgDraw3DSlabHole(lower.n, &lower.x[1], &lower.y[1], zb, upper.n, &upper.x[1], &upper.y[1], zp,
                      12);
}

// The slab of region i with its children as openings; false when they do not fit.
bool SlabWithOpenings(int i, int regions, Ring& r, float zb, float zt, Ring& child) {
    std::vector<int> starts{r.n + 1};
    int end = r.n + 1; // next free point
    for (int j = 1; j <= regions; ++j) {
        if (j == i || ParentOf(j) != i)
            continue;
        OutlineInto(j, 1, 1, 1.0F, child);
        if (child.n == 0)
            continue;
        float px = 0.0F, py = 0.0F;
        cfgPolygonBounds(child.n, &child.x[1], &child.y[1], px, py);
        int inside = 0;
        cfgPointInPolygon(r.n, &r.x[1], &r.y[1], px, py, inside);
        if (inside == 0)
            continue;
        if (end + child.n > model::kMaxRaftOutline + 1) {
            host::ShowPrompt(
                rt::StrCat("筏板第", i, "项连同开洞的点数超过", model::kMaxRaftOutline, ", 不画"));
            return false;
        }
        std::copy_n(&child.x[1], child.n, &r.x[static_cast<std::size_t>(end)]);
        std::copy_n(&child.y[1], child.n, &r.y[static_cast<std::size_t>(end)]);
        end += child.n;
        starts.push_back(end);
    }
    const int openings = static_cast<int>(starts.size()) - 1;
    BAR3D_C(openings, starts.data(), r.x.data(), r.y.data(), r.x[1], r.y[1], zb, r.x[1], r.y[1], zt,
            1, 32);
    return true;
}

// Returns false when the region asks for no regeneration (a lofted edge).
bool DrawSolid(int i, int regions, bool erase, Ring& r, Ring& other) {
    const int p = ParentOf(i);
    bool children = false;
    for (int j = 1; j <= regions && !children; ++j)
        children = j != i && ParentOf(j) == i;
    OutlineInto(i, 1, 1, 1.0F, r);
    if (r.n == 0)
        return true;
    if (children && !CutChildren(i, regions, r, other))
        return true; // nothing of the region is left
    CloseRing(r);
    const model::Raft& type = *model::RaftTypeOf(i);
    const float zb = 1000.0F * type.bottomElevation;
    const float zt = zb + type.thickness;
    if (p == 0 && !children) {
        if (std::fabs(type.thickness - type.edgeThickness) <= 0.001F) {
            Slab(r, zb, zt, 32);
            return true;
        }
        const float zm = zb + type.edgeThickness;
        Slab(r, zb, zm, 32);
        // The outline at the beams' edges (300 where no beam) above the slab's edge.
        other.n = 0;
        OutlineInto(i, 1, 1, -300.0F, other);
        cfgDraw3DSlabEdge(r.n, &r.x[1], &r.y[1], zm, other.n, &other.x[1], &other.y[1], zt,
                          (r.n + other.n) * 3 / 2, 32);
        return false;
    }
    // A region sunk below its parent: its walls up to the parent's bottom, drawn with its slab
    // in the sunk pen.
    const float zp = ParentBottom(i).value_or(zb);
    const bool sunk = zp > zb + 0.001F;
    if (sunk) {
        Pen(3, kSunkColour, erase, i);
        if (zp > zt)
            Slab(r, zt, zp, 2);
    }
    // The region's own slab: with its children cut out when it has any.
    if (children) {
        if (!SlabWithOpenings(i, regions, r, zb, zt, other))
            return true;
    } else {
        Slab(r, zb, zt, 32);
    }
    if (sunk) {
        Ring upper;
        SunkSides(i, p, zb, zp, r, upper);
    }
    return true;
}

} // namespace

extern "C" {

void DRW_RAFT(const int& n) {
    const int regions = RegionCount();
    const bool erase = n < 0;
    const int first = n == 0 ? 1 : std::abs(n);
    const int last = n == 0 ? regions : first;
    if (n != 0 && first > regions) {
        host::ShowPrompt(rt::StrCat("筏板第", first, "项不存在"));
        return;
    }
    const int state = CCMPDRAW.displayState;
    if (state != 2 && state != 3)
        return;
    Ring ring, other;
    for (int i = first; i <= last; ++i) {
        if (!IsDrawable(i, regions))
            continue;
        Pen(1, kColour, erase, i);
        bool regenerate = true;
        if (state == 2) {
            DrawPlan(i, erase, ring);
        } else {
            regenerate = DrawSolid(i, regions, erase, ring, other);
        }
        if (n != 0 && regenerate)
            cfgRegenerate();
    }
}

void ERASE_RAFT(const int& n) {
    if (n == 0) {
        cfgRedraw();
        return;
    }
    DRW_RAFT(-n);
}

} // extern "C"

void BAR3D_C(const int& nh, const int* starts, const float* x, const float* y, const float& xs,
             const float& ys, const float& z1, const float& xe, const float& ye, const float& z2,
             const int& flag, const int& code) {
    const int c = code % 10;
    const int t = code / 10;
    const int total = starts[nh] - 1; // the points 1 .. starts(nh + 1) - 1
    const int outer = starts[0] - 1;
    bool fits = total <= plan::kMaxSlabRing && outer >= 1;
    for (int h = 1; h <= nh && fits; ++h)
        fits = starts[h] - starts[h - 1] >= 1;
    if (!fits) {
        host::ShowPrompt(rt::StrCat("板的点数", total, "超过", plan::kMaxSlabRing, ", 不画"));
        return;
    }
    std::array<float, plan::kMaxSlabRing + 2> lx{}, ly{};
    auto ringSolid = [&](int from, int m) {
        lx[0] = x[0];
        ly[0] = y[0];
        std::copy_n(x + from, m, lx.begin() + 1);
        std::copy_n(y + from, m, ly.begin() + 1);
        lx[static_cast<std::size_t>(m) + 1] = x[from];
        ly[static_cast<std::size_t>(m) + 1] = y[from];
        cfgDraw3DSlab(m + 2, lx.data(), ly.data(), xs, ys, z1, xe, ye, z2, flag, c);
    };
    ringSolid(1, outer);
    for (int h = 1; h <= nh; ++h)
        ringSolid(starts[h - 1], starts[h] - starts[h - 1]);

    std::array<float, plan::kMaxSlabRing> fx{}, fy{}, fz{};
    auto face = [&](float dx, float dy, float z) {
        for (int k = 0; k < total; ++k) {
            fx[static_cast<std::size_t>(k)] = x[k + 1] + dx;
            fy[static_cast<std::size_t>(k)] = y[k + 1] + dy;
            fz[static_cast<std::size_t>(k)] = z;
        }
        cfgDraw3DFaceWithHoles(total, fx.data(), fy.data(), fz.data(), nh, starts, c);
    };
    if (t != 2)
        face(xs - x[0], ys - y[0], z1);
    if (t != 1)
        face(xe - x[0], ye - y[0], z2);
}
