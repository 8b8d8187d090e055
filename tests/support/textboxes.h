// Boxes of drawn entities as the headless host lays them out, for tests that ask whether texts
// and lines of a drawing stand clear of one another.
#pragma once

#include "cadhost/drawing.h"
#include "cadhost/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace textboxes {

// A text's box as the host lays it out (its font's advances), or a line as a flat box.
using Quad = std::array<double, 8>;
inline Quad BoxOf(const cadhost::CDrawing& d, const cadhost::Entity& e) {
    struct BoxSink final : cadhost::CPrimitiveSink {
        Quad box = {};
        void Polyline(const double* xy, std::size_t n, bool) override {
            if (n >= 2)
                box = {xy[0], xy[1], xy[2], xy[3], xy[2], xy[3], xy[0], xy[1]};
        }
        void Fill(const double*, std::size_t) override {}
        void Arc(double, double, double, double, double) override {}
        void Disc(double, double, double) override {}
        void Text(const cadhost::TextRun& run) override { cadhost::TextBox(run, box.data()); }
    } sink;
    cadhost::FlattenEntity(d, e, sink);
    return sink.box;
}

// The straight pieces of what the entity draws (a dimension's line, extension lines and ticks),
// each as a flat box.
inline std::vector<Quad> LinesOf(const cadhost::CDrawing& d, const cadhost::Entity& e) {
    struct LineSink final : cadhost::CPrimitiveSink {
        std::vector<Quad> lines;
        void Polyline(const double* xy, std::size_t n, bool) override {
            for (std::size_t k = 0; k + 1 < n; ++k)
                lines.push_back({xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3],
                                 xy[2 * k + 2], xy[2 * k + 3], xy[2 * k], xy[2 * k + 1]});
        }
        void Fill(const double*, std::size_t) override {}
        void Arc(double, double, double, double, double) override {}
        void Disc(double, double, double) override {}
        void Text(const cadhost::TextRun&) override {}
    } sink;
    cadhost::FlattenEntity(d, e, sink);
    return sink.lines;
}

// How deep two convex quadrilaterals run into each other: the least overlap of their projections
// over the edge normals of both (the separating axes); 0 or less when they are apart or only
// touch.
inline double Penetration(const Quad& a, const Quad& b) {
    double least = HUGE_VAL;
    for (const Quad* q : {&a, &b}) {
        for (std::size_t k = 0; k < 4; ++k) {
            const double ex = (*q)[(2 * k + 2) % 8] - (*q)[2 * k];
            const double ey = (*q)[(2 * k + 3) % 8] - (*q)[2 * k + 1];
            const double len = std::hypot(ex, ey);
            if (len == 0.0)
                continue;
            const double nx = -ey / len, ny = ex / len;
            double loA = HUGE_VAL, hiA = -HUGE_VAL, loB = HUGE_VAL, hiB = -HUGE_VAL;
            for (std::size_t j = 0; j < 4; ++j) {
                loA = std::min(loA, nx * a[2 * j] + ny * a[2 * j + 1]);
                hiA = std::max(hiA, nx * a[2 * j] + ny * a[2 * j + 1]);
                loB = std::min(loB, nx * b[2 * j] + ny * b[2 * j + 1]);
                hiB = std::max(hiB, nx * b[2 * j] + ny * b[2 * j + 1]);
            }
            least = std::min(least, std::min(hiA, hiB) - std::max(loA, loB));
        }
    }
    return least;
}

// Whether two convex quadrilaterals share more than an edge: no edge normal of either separates
// them.
inline bool Overlap(const Quad& a, const Quad& b) {
    return Penetration(a, b) > 0.0;
}

// The length of the piece of the segment of a flat box inside the convex quadrilateral: the
// segment clipped by each edge's half-plane (Cyrus-Beck).
inline double InsideLength(const textboxes::Quad& line, const textboxes::Quad& q) {
    const double x0 = line[0], y0 = line[1], dx = line[2] - line[0], dy = line[3] - line[1];
    const double len = std::hypot(dx, dy);
    if (len == 0.0)
        return 0.0;
    // The quadrilateral's turning sense, so that each edge's inner side is known.
    double area = 0.0;
    for (std::size_t k = 0; k < 4; ++k)
        area += q[2 * k] * q[(2 * k + 3) % 8] - q[(2 * k + 2) % 8] * q[2 * k + 1];
    double lo = 0.0, hi = 1.0;
    for (std::size_t k = 0; k < 4 && lo < hi; ++k) {
        const double ex = q[(2 * k + 2) % 8] - q[2 * k], ey = q[(2 * k + 3) % 8] - q[2 * k + 1];
        const double nx = area > 0.0 ? -ey : ey, ny = area > 0.0 ? ex : -ex; // inward
        const double at = nx * (x0 - q[2 * k]) + ny * (y0 - q[2 * k + 1]);
        const double rate = nx * dx + ny * dy;
        if (rate == 0.0) {
            if (at < 0.0)
                return 0.0;
        } else if (rate > 0.0) {
            lo = std::max(lo, -at / rate);
        } else {
            hi = std::min(hi, -at / rate);
        }
    }
    return std::max(0.0, hi - lo) * len;
}

// Whether the segment of a flat box runs into the convex quadrilateral by more than a hair: a
// piece longer than 1 mm inside it.
inline bool Crosses(const textboxes::Quad& line, const textboxes::Quad& q) {
    return InsideLength(line, q) > 1.0;
}

} // namespace textboxes
