// The headless host's three-dimensional solids: each one entity holding its plan outline first,
// so that plans and exports show the solid from above.
#include "cadhost/headless.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cadhost {

// ==== Three-dimensional solids: kept with their plan outline first

void CHeadlessHost::Draw3DCylinder(const float& cx, const float& cy, const float& level,
                                   const float& radius, const float& startDeg, const float& endDeg,
                                   const float& height, const float& topRadius, const int& flag) {
    const Added a = Add(EntityKind::CYLINDER_3D, 8, flag);
    if (a.drawing == nullptr)
        return;
    const float v[8] = {cx, cy, level, radius, startDeg, endDeg, height, topRadius};
    std::copy(v, v + 8, a.values);
    Finish(a);
}

namespace {

// Reals of an outline solid: the point count, the points, then the further values.
template <std::size_t N>
void PutOutline(float* out, int n, const float* x, const float* y, const float (&more)[N]) {
    out[0] = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        out[1 + 2 * i] = x[i];
        out[2 + 2 * i] = y[i];
    }
    std::copy(more, more + N, out + 1 + static_cast<std::ptrdiff_t>(2) * n);
}

} // namespace

void CHeadlessHost::Draw3DTaperedPrism(const int& n, const float* x, const float* y,
                                       const float& x0, const float& y0, const float& z0,
                                       const float& x1, const float& y1, const float& z1,
                                       const float& scale, const int& flag) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[7] = {x0, y0, z0, x1, y1, z1, scale};
    const Added a = Add(EntityKind::PRISM_3D, 1 + 2 * static_cast<std::size_t>(n) + 7, flag);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

void CHeadlessHost::Draw3DFace(const int& n, const float* x, const float* y, const float* z,
                               const int& attr) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const auto count = static_cast<std::size_t>(n);
    const Added a = Add(EntityKind::FACE_3D, 3 * count, attr);
    if (a.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        a.values[3 * i] = x[i];
        a.values[3 * i + 1] = y[i];
        a.values[3 * i + 2] = z != nullptr ? z[i] : 0.0F;
    }
    Finish(a);
}

void CHeadlessHost::Draw3DPolyFace(const int& n, const float* x, const float* y, const float* z,
                                   const int& attr) {
    Draw3DFace(n, x, y, z, attr);
}

namespace {

// Ring bounds of a face with openings: the outer ring from point 1, ring k from start k to
// start k + 1 - 1 (1-based), the last start one past point n. Empty when they do not fit n.
std::vector<std::pair<int, int>> FaceRings(int n, int openings, const int* starts) {
    std::vector<std::pair<int, int>> rings;
    if (starts == nullptr || openings < 0 || openings >= n || starts[openings] - 1 != n)
        return rings;
    int from = 1;
    for (int k = 0; k <= openings; ++k) {
        if (starts[k] <= from)
            return {};
        rings.emplace_back(from - 1, starts[k] - from);
        from = starts[k];
    }
    return rings;
}

} // namespace

void CHeadlessHost::Draw3DBars(const int& n, const float* x, const float* y, const float* z,
                               const int& a, const int* values, const int& b) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    // As a face with openings (a openings, values their ring starts): each ring a closed face
    // of its own, so no line joins the outline to an opening.
    const auto rings = FaceRings(n, a, values);
    for (const auto& [from, count] : rings)
        Draw3DFace(count, x + from, y + from, z != nullptr ? z + from : nullptr, b);
    if (!rings.empty())
        return;
    const auto count = static_cast<std::size_t>(n);
    const Added ad = Add(EntityKind::BARS_3D, 3 * count, a, b);
    if (ad.drawing == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        ad.values[3 * i] = x[i];
        ad.values[3 * i + 1] = y[i];
        ad.values[3 * i + 2] = z != nullptr ? z[i] : 0.0F;
    }
    Finish(ad);
}

void CHeadlessHost::Draw3DPrism(const int& n, const float* x, const float* y, const float& x0,
                                const float& y0, const float& z0, const float& x1, const float& y1,
                                const float& z1, const int& flag, const int& colour) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[6] = {x0, y0, z0, x1, y1, z1};
    const Added a =
        Add(EntityKind::PRISM_3D, 1 + 2 * static_cast<std::size_t>(n) + 6, flag, colour);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

void CHeadlessHost::Draw3DSlab(const int& n, const float* x, const float* y, const float& xs,
                               const float& ys, const float& z1, const float& xe, const float& ye,
                               const float& z2, const int& flag, const int& colour) {
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    const float more[6] = {xs, ys, z1, xe, ye, z2};
    const Added a = Add(EntityKind::SLAB_3D, 1 + 2 * static_cast<std::size_t>(n) + 6, flag, colour);
    if (a.drawing == nullptr)
        return;
    PutOutline(a.values, n, x, y, more);
    Finish(a);
}

namespace {

// Reals of a slab edge or hole: na, the points of ring a, za, nb, the points of ring b, zb.
std::size_t TwoRingSize(int na, int nb) {
    return 4 + 2 * static_cast<std::size_t>(std::max(na, 0)) +
           2 * static_cast<std::size_t>(std::max(nb, 0));
}

void PutTwoRings(float* out, int na, const float* xa, const float* ya, float za, int nb,
                 const float* xb, const float* yb, float zb) {
    std::size_t k = 0;
    out[k++] = static_cast<float>(std::max(na, 0));
    for (int i = 0; i < na; ++i) {
        out[k++] = xa[i];
        out[k++] = ya[i];
    }
    out[k++] = za;
    out[k++] = static_cast<float>(std::max(nb, 0));
    for (int i = 0; i < nb; ++i) {
        out[k++] = xb[i];
        out[k++] = yb[i];
    }
    out[k++] = zb;
}

} // namespace

void CHeadlessHost::Draw3DSlabEdge(const int& na, const float* xa, const float* ya, const float& za,
                                   const int& nb, const float* xb, const float* yb, const float& zb,
                                   const int& count, const int& code) {
    const int ka = xa != nullptr && ya != nullptr ? na : 0;
    const int kb = xb != nullptr && yb != nullptr ? nb : 0;
    const Added a = Add(EntityKind::SLAB_EDGE_3D, TwoRingSize(ka, kb), count, code);
    if (a.drawing == nullptr)
        return;
    PutTwoRings(a.values, ka, xa, ya, za, kb, xb, yb, zb);
    Finish(a);
}

void CHeadlessHost::Draw3DSlabHole(const int& na, const float* xa, const float* ya, const float& za,
                                   const int& nb, const float* xb, const float* yb, const float& zb,
                                   const int& code) {
    const int ka = xa != nullptr && ya != nullptr ? na : 0;
    const int kb = xb != nullptr && yb != nullptr ? nb : 0;
    const Added a = Add(EntityKind::SLAB_HOLE_3D, TwoRingSize(ka, kb), 0, code);
    if (a.drawing == nullptr)
        return;
    PutTwoRings(a.values, ka, xa, ya, za, kb, xb, yb, zb);
    Finish(a);
}

} // namespace cadhost
