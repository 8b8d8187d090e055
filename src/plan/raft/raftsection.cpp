// The raft section: the rafts, their sunk regions and the foundation beams cut along a picked
// line, merged into a set of section polygons and drawn in place on the plan, centred on the
// line, with an elevation mark at the level bottom of each raft type.
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/queries/raftoutline.h"
#include "model/stores/componentkind.h"
#include "plan/raft/cutsections.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// Room the host's polygon operations write into.
constexpr int kSetPoints = 3000;
constexpr int kSetStarts = 201;

// The section's polygons in (u, z): u along the line from P1, z the elevation (mm).
struct SectionSet {
    int count = 0;
    std::array<int, kSetStarts> starts{1};
    std::vector<float> u = std::vector<float>(kSetPoints);
    std::vector<float> z = std::vector<float>(kSetPoints);
    bool overflow = false;

    int Points() const { return starts[static_cast<std::size_t>(count)] - 1; }

    // One of the host's set operations with a polygon; a result beyond the section's room is
    // reported and ends the section.
    template <class Op> void Apply(Op op, int n, const float* pu, const float* pz) {
        if (overflow)
            return;
        SectionSet before = *this;
        op(count, starts.data(), u.data(), z.data(), n, pu, pz);
        if (count > plan::kMaxSectionPolygons || Points() > plan::kMaxSectionPoints) {
            *this = before;
            overflow = true;
            host::ShowPrompt(rt::StrCat("筏板剖面超过", plan::kMaxSectionPolygons, "个多边形或",
                                        plan::kMaxSectionPoints, "个点, 不画"));
        }
    }
    void Merge(int n, const float* pu, const float* pz) {
        Apply(
            [](int& c, int* s, float* x, float* y, int m, const float* px, const float* py) {
                int word = 0;
                cfgUnitePolygons(c, s, x, y, m, px, py, 1.0F, word);
            },
            n, pu, pz);
    }
    void Subtract(int n, const float* pu, const float* pz) {
        Apply(
            [](int& c, int* s, float* x, float* y, int m, const float* px, const float* py) {
                int word = 0;
                cfgClipPolygonsAlt(c, s, x, y, m, px, py, word);
            },
            n, pu, pz);
    }
    void Intersect(int n, const float* pu, const float* pz) {
        Apply(
            [](int& c, int* s, float* x, float* y, int m, const float* px, const float* py) {
                int word = 0;
                cfgClipPolygons(c, s, x, y, m, px, py, word);
            },
            n, pu, pz);
    }
};

struct Quad {
    std::array<float, 4> u{}, z{};
};

struct Cut {
    bool hit = false;
    float u1 = 0.0F, u2 = 0.0F;
};

// The cut of an outline by the line P1 P2: the distances of its two crossings from P1.
Cut CutOutline(int n, const float* x, const float* y, const float (&p)[4]) {
    Cut c;
    if (n < 2)
        return c;
    float a = 0, b = 0, cc = 0, d = 0;
    EVALUATE2P(p[0], p[1], p[2], p[3], a, b, cc, d);
    int edge = -1;
    cfgLinePolygonIntersection(n, x, y, a, b, cc, d, edge);
    if (edge == -1)
        return c;
    int four = 0;
    std::array<float, 4> us{}, zs{};
    CUT2PTOSECTPOLY(a, b, cc, d, p[0], p[1], 0.0F, 0.0F, four, us.data(), zs.data());
    c.hit = edge > 0;
    c.u1 = us[0];
    c.u2 = us[1];
    return c;
}

Quad Rect(float u1, float u2, float z1, float z2) {
    return {{u1, u2, u2, u1}, {z1, z1, z2, z2}};
}

// The outline of a region in the given mode with its elevation, and its cut.
struct RegionCut {
    Cut cut;
    float elevation = 0.0F;
};

RegionCut CutRegion(int j, int mode, const float (&p)[4]) {
    std::vector<float> x(model::kMaxRaftOutline), y(model::kMaxRaftOutline);
    RegionCut r;
    int n = 0;
    SUBRAFTSHAPE(j, mode, n, x.data(), y.data(), r.elevation);
    r.cut = CutOutline(n, x.data(), y.data(), p);
    return r;
}

// As on the plan: 0 for none, and for a link to itself or a ring of links.
int ParentOf(int j) {
    return model::RaftParent(j);
}

// The vertex at which raft type level ELV's mark stands: the end of the first level run of the
// section at that elevation, 0 for none. The walk stops after one round of the ring.
int MarkVertex(const std::vector<float>& z, float elv) {
    const int n = static_cast<int>(z.size());
    auto at = [&](int k) { return z[static_cast<std::size_t>((k - 1) % n)]; };
    for (int k = 1; k <= n; ++k) {
        if (std::fabs(at(k) - at(k + 1)) > 1.0F || std::fabs(at(k) - elv) > 1.0F)
            continue;
        int c = k + 1;
        for (int steps = 0;
             steps < n && std::fabs(at(k) - at(c)) <= 1.0F && std::fabs(at(c) - at(c + 1)) <= 1.0F;
             ++steps)
            ++c;
        return (c - 1) % n + 1;
    }
    return 0;
}

} // namespace

void INPUTRAFTSECT(float& x1, float& y1, float& x2, float& y2, int& status) {
    cfgClearPrompt();
    host::ShowPrompt("输入筏板剖面的第一点");
    status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x1, y1, status);
    if (cfgIsCancelled() != 0) {
        status = status != 0 ? status : 1;
        return;
    }
    if (status != 0)
        return;
    cfgSetXorMode(1);
    x2 = x1;
    y2 = y1;
    status = 2;
    for (int reports = 0; status == 2; ++reports) {
        if (reports == host::kMaxCursorReports) {
            host::ShowPrompt("光标移动次数过多, 放弃剖面");
            status = 1;
            break;
        }
        cfgDrawLine(x1, y1, x2, y2);
        float x = x2, y = y2;
        cfgGetPoint(0, x1, y1, x, y, status);
        const bool cancelled = cfgIsCancelled() != 0;
        cfgDrawLine(x1, y1, x2, y2);
        if (cancelled) {
            status = 1;
            break;
        }
        if (status == -1) {
            x2 = x;
            y2 = y;
            status = 2;
        }
    }
    if (status != 0)
        status = 1;
    cfgSetXorMode(0);
}

void EVALUATE2P(const float& x1, const float& y1, const float& x2, const float& y2, float& a,
                float& b, float& c, float& d) {
    a = x1;
    b = y1;
    c = x2;
    d = y2;
}

void CUT2PTOSECTPOLY(const float& a, const float& b, const float& c, const float& d,
                     const float& x0, const float& y0, const float& z1, const float& z2, int& n,
                     float* xs, float* ys) {
    // The host gives the two cut points in the line's direction, so that direction tells which
    // side of (x0, y0) a point lies on.
    const float length = std::hypot(c - a, d - b);
    float u1 = cfgDistance(x0, y0, a, b), u2 = cfgDistance(x0, y0, c, d);
    if (length > 0.0F) {
        const float dx = (c - a) / length, dy = (d - b) / length;
        u1 = (a - x0) * dx + (b - y0) * dy;
        u2 = (c - x0) * dx + (d - y0) * dy;
    }
    const Quad q = Rect(u1, u2, z1, z2);
    std::copy(q.u.begin(), q.u.end(), xs);
    std::copy(q.z.begin(), q.z.end(), ys);
    n = 4;
}

namespace {

// The raft regions, their sloped walls and recesses, and the foundation beams cut by the line
// p (x1 y1 x2 y2), along it and in elevation.
SectionSet CutSections(const float (&p)[4]) {
    SectionSet set;
    const int regions = std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
    auto merge = [&](const Quad& q) { set.Merge(4, q.u.data(), q.z.data()); };
    for (int j = 1; j <= regions; ++j) {
        const model::Raft* type = model::RaftTypeOf(j);
        if (type == nullptr || !CutRegion(j, 3, p).cut.hit)
            continue;
        const RegionCut top = CutRegion(j, 1, p);
        if (!top.cut.hit)
            continue;
        const float zt = top.elevation, zb = zt - type->thickness;
        merge(Rect(top.cut.u1, top.cut.u2, zb, zt));
        if (ParentOf(j) == 0)
            continue;
        // The sloped walls below the parent; left out where a cut misses.
        const RegionCut bottom = CutRegion(j, 2, p);
        const RegionCut widened = CutRegion(j, 3, p);
        if (!bottom.cut.hit || !widened.cut.hit)
            continue;
        const float zb2 = bottom.elevation, zp = widened.elevation;
        merge({{bottom.cut.u1, top.cut.u1, top.cut.u1, widened.cut.u1}, {zb2, zb2, zp, zp}});
        merge({{top.cut.u2, bottom.cut.u2, widened.cut.u2, top.cut.u2}, {zb2, zb2, zp, zp}});
    }
    for (int j = 1; j <= regions; ++j) {
        const int parent = ParentOf(j);
        if (parent == 0 || parent > regions || model::RaftTypeOf(j) == nullptr ||
            model::RaftTypeOf(parent) == nullptr)
            continue;
        const RegionCut top = CutRegion(j, 1, p);
        if (!top.cut.hit)
            continue;
        const float ztp = CutRegion(parent, 1, p).elevation;
        if (ztp > top.elevation) {
            const Quad recess = Rect(top.cut.u1, top.cut.u2, top.elevation, ztp);
            set.Subtract(4, recess.u.data(), recess.z.data());
        }
    }
    const int beams = std::max(CIFBEAM.count, 0);
    for (int i = 1; i <= beams; ++i) {
        std::array<float, plan::kMaxBeamOutline> bx{}, by{};
        const plan::BeamOutline beam = plan::FoundationBeamOutline(i, bx.data(), by.data());
        const float zb = beam.bottom * 1000.0F, zt = zb + static_cast<float>(beam.height);
        const Cut c = CutOutline(beam.n, bx.data(), by.data(), p);
        if (c.hit)
            merge(Rect(c.u1, c.u2, zb, zt));
    }
    return set;
}

} // namespace

void DRAWRAFTSECT(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& s) {
    const float p[4] = {x1, y1, x2, y2};
    const int typeCount = std::clamp(CRAFT.raftCount, 0, model::kMaxRafts);
    if (typeCount > plan::kMaxMarkedRaftTypes)
        host::ShowPrompt(rt::StrCat("筏板类型数", typeCount, "超过", plan::kMaxMarkedRaftTypes,
                                    ", 只标注前", plan::kMaxMarkedRaftTypes, "种"));
    const int types = std::min(typeCount, plan::kMaxMarkedRaftTypes);
    std::array<float, plan::kMaxMarkedRaftTypes> elv{};
    for (int i = 1; i <= types; ++i)
        elv[static_cast<std::size_t>(i) - 1] = CRAFT.rafts[i - 1].bottomElevation * 1000.0F;

    SectionSet set = CutSections(p);
    if (set.overflow || set.count == 0)
        return;

    int n = set.Points();
    const float zmax = cfgMaxValue(n, set.z.data());
    const float zmin = cfgMinValue(n, set.z.data());
    const float length = std::hypot(x2 - x1, y2 - y1);
    const Quad keep = Rect(0.0F, length, zmax + 100.0F, zmin - 100.0F);
    set.Intersect(4, keep.u.data(), keep.z.data());
    if (set.overflow || set.count == 0)
        return;
    const float a = std::atan2(y2 - y1, x2 - x1);
    n = set.Points();

    const std::vector<float> ring(set.z.begin(), set.z.begin() + n);
    std::array<int, plan::kMaxMarkedRaftTypes> mark{};
    for (int i = 0; i < types; ++i)
        mark[static_cast<std::size_t>(i)] = MarkVertex(ring, elv[static_cast<std::size_t>(i)]);

    std::vector<float> px(static_cast<std::size_t>(n)), py(static_cast<std::size_t>(n));
    const float middle = (zmax + zmin) / 2.0F;
    for (std::size_t k = 0; k < px.size(); ++k) {
        const float zp = set.z[k] - middle;
        px[k] = x1 + set.u[k] * std::cos(a) - zp * std::sin(a);
        py[k] = y1 + set.u[k] * std::sin(a) + zp * std::cos(a);
    }
    cfgSetPen(300, 1, 1, 5, 0);
    for (int g = 0; g < set.count; ++g) {
        const int from = set.starts[static_cast<std::size_t>(g)] - 1;
        const int m =
            set.starts[static_cast<std::size_t>(g) + 1] - set.starts[static_cast<std::size_t>(g)];
        cfgDrawPolygon(m, &px[static_cast<std::size_t>(from)], &py[static_cast<std::size_t>(from)],
                       1);
    }
    cfgSetPen(300, 1, 1, 7, 0);
    for (int i = 0; i < types; ++i) {
        const int v = mark[static_cast<std::size_t>(i)];
        if (v == 0)
            continue;
        const float vx = px[static_cast<std::size_t>(v) - 1],
                    vy = py[static_cast<std::size_t>(v) - 1];
        const float ax = vx + 2.0F * s * std::cos(a), ay = vy + 2.0F * s * std::sin(a);
        const float bx = vx + 10.0F * s * std::cos(a), by = vy + 10.0F * s * std::sin(a);
        cfgDrawLine(ax, ay, bx, by);
        HEIGHT((ax + bx) / 2.0F, (ay + by) / 2.0F, elv[static_cast<std::size_t>(i)], 1, -s,
               a * 180.0F / host::kPi);
    }
}
