// The grid of cells that files rectangles and straight pieces by place: a search hands back every
// thing that touches the place asked about (what a look at every thing would find), in the order
// the things were added, each once, and no more than those filed round the place.
#include "rt/cellgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct Rect {
    double x0, y0, x1, y1;
};

bool RectsTouch(const Rect& a, const Rect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Whether the piece passes through the rectangle: the part of it within the rectangle's x and y
// ranges.
bool PieceTouches(const Rect& p, const Rect& r) {
    double t0 = 0.0, t1 = 1.0;
    const auto clip = [&](double from, double d, double lo, double hi) {
        if (d == 0.0)
            return from >= lo && from <= hi;
        double a = (lo - from) / d, b = (hi - from) / d;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    return clip(p.x0, p.x1 - p.x0, r.x0, r.x1) && clip(p.y0, p.y1 - p.y0, r.y0, r.y1);
}

// Rectangles over a plan of 60 m, pieces short and long (a whole axis line, a diagonal across
// the plan), one rectangle off every finite place; searches all over it.
TEST(CellGrid, ASearchHandsBackWhatTouchesThePlaceInTheOrderAdded) {
    rt::CellGrid rects(2000.0), pieces(2000.0);
    std::vector<Rect> r, p;
    unsigned seed = 12345;
    const auto next = [&seed](double span) {
        seed = seed * 1103515245U + 12345U;
        return span * static_cast<double>((seed >> 8) % 100000) / 100000.0;
    };
    for (int i = 0; i < 300; ++i) {
        const double x = next(60000.0) - 3000.0, y = next(60000.0) - 3000.0;
        r.push_back({x, y, x + next(3000.0), y + next(800.0)});
        rects.AddRect(r.back().x0, r.back().y0, r.back().x1, r.back().y1);
        const double a = next(6.283), len = i % 50 == 0 ? 80000.0 : next(6000.0);
        p.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a)});
        pieces.AddSegment(p.back().x0, p.back().y0, p.back().x1, p.back().y1, 0.0);
    }
    p.push_back({0.0, 0.0, 60000.0, 60000.0});
    pieces.AddSegment(0.0, 0.0, 60000.0, 60000.0, 0.0);
    p.push_back({-1000.0, 30000.0, 70000.0, 30000.0});
    pieces.AddSegment(-1000.0, 30000.0, 70000.0, 30000.0, 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    rects.AddRect(nan, 0.0, 10.0, 10.0);
    p.push_back({0.0, 0.0, 10.0, nan});
    pieces.AddSegment(0.0, 0.0, 10.0, nan, 0.0);
    ASSERT_EQ(rects.Size(), r.size() + 1);
    ASSERT_EQ(pieces.Size(), p.size());

    for (int q = 0; q < 200; ++q) {
        const double x = next(64000.0) - 2000.0, y = next(64000.0) - 2000.0;
        const Rect at{x, y, x + next(2500.0), y + next(600.0)};
        const std::vector<std::uint32_t>& near = rects.Near(at.x0, at.y0, at.x1, at.y1);
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
        EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
        // The rectangle off every place comes with every search.
        EXPECT_TRUE(std::binary_search(near.begin(), near.end(), r.size()));
        for (std::uint32_t i = 0; i < r.size(); ++i) {
            if (RectsTouch(r[i], at)) {
                EXPECT_TRUE(std::binary_search(near.begin(), near.end(), i)) << q << " " << i;
            }
        }
        EXPECT_LT(near.size(), 40U);
        const std::vector<std::uint32_t>& crossing = pieces.Near(at.x0, at.y0, at.x1, at.y1);
        EXPECT_TRUE(std::binary_search(crossing.begin(), crossing.end(), p.size() - 1));
        for (std::uint32_t i = 0; i < p.size(); ++i) {
            if (PieceTouches(p[i], at)) {
                EXPECT_TRUE(std::binary_search(crossing.begin(), crossing.end(), i))
                    << q << " " << i;
            }
        }
        EXPECT_LT(crossing.size(), 60U);
    }
    // A search off every place hands back every thing.
    EXPECT_EQ(rects.Near(0.0, 0.0, nan, 1.0).size(), rects.Size());
}

// A piece filed with a reach comes with a search at any point within that reach of it, also
// where the point lies in a cell the piece itself does not pass through (as the results' check
// files the model's beams by their tolerance and asks at an element's end); a search cells away
// does not hand it back.
TEST(CellGrid, APieceFiledWithAReachIsFoundWithinItsReach) {
    struct Case {
        const char* what;
        Rect piece;
        double reach;
        double x, y; // the point searched
        bool found;
    };
    const Case cases[] = {
        {"above a level piece, over a cell edge", {100, 990, 5000, 990}, 50, 2500, 1030, true},
        {"below a level piece, over a cell edge", {100, 1010, 5000, 1010}, 50, 2500, 970, true},
        {"beside an upright piece", {-1010, -4000, -1010, 4000}, 160, -990, 200, true},
        {"past the end of a piece", {100, 500, 1990, 500}, 40, 2020, 500, true},
        {"off a diagonal piece", {0, 0, 3000, 3000}, 50, 1970, 2030, true},
        {"two cells off a level piece", {100, 990, 5000, 990}, 50, 2500, 3100, false},
        {"without a reach, over a cell edge", {100, 990, 5000, 990}, 0, 2500, 1030, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::CellGrid grid(1000.0);
        grid.AddSegment(c.piece.x0, c.piece.y0, c.piece.x1, c.piece.y1, c.reach);
        const std::vector<std::uint32_t>& near = grid.Near(c.x, c.y, c.x, c.y);
        EXPECT_EQ(!near.empty(), c.found);
    }
}

// What the searches examine on a grid of 30 x 30 bays, one text box and the four sides of an
// outline per bay: each search round one box hands back the few things filed round it, not
// every thing of the plan.
TEST(CellGrid, SearchesOnALargePlanHandBackOnlyTheirNeighbours) {
    rt::CellGrid boxes(2000.0), lines(2000.0);
    constexpr int kBays = 30;
    constexpr double kBay = 6000.0;
    for (int i = 0; i < kBays; ++i) {
        for (int j = 0; j < kBays; ++j) {
            const double x = i * kBay, y = j * kBay;
            boxes.AddRect(x + 2500.0, y + 300.0, x + 3500.0, y + 650.0);
            lines.AddSegment(x, y, x + kBay, y, 0.0);
            lines.AddSegment(x + kBay, y, x + kBay, y + kBay, 0.0);
            lines.AddSegment(x + kBay, y + kBay, x, y + kBay, 0.0);
            lines.AddSegment(x, y + kBay, x, y, 0.0);
        }
    }
    const std::size_t before = boxes.Handed() + lines.Handed();
    for (int i = 0; i < kBays; ++i) {
        for (int j = 0; j < kBays; ++j) {
            const double x = i * kBay + 2400.0, y = j * kBay + 200.0;
            boxes.Near(x, y, x + 1200.0, y + 500.0);
            lines.Near(x, y, x + 1200.0, y + 500.0);
        }
    }
    const std::size_t perSearch =
        (boxes.Handed() + lines.Handed() - before) / (std::size_t{kBays} * kBays);
    EXPECT_GE(perSearch, 2U);  // its own box and the side under it
    EXPECT_LE(perSearch, 10U); // of 900 boxes and 3600 sides
}

} // namespace
