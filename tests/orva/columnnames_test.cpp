// The column names on a plan of the raft example's 2 x 2 bays (without its raft, with beams on
// every axis) drawn as the plan
// module does it: with foundation beams wider or narrower than the columns and with or without a
// cap on the middle column, each name's box, as the host lays it out, meets no line of a column,
// a cap or a beam, at the corner, edge and middle nodes alike, and stands beside its own column.
#include "demoplanhost.h"
#include "plugin/entrypoint.h"
#include "textboxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

namespace {

class ColumnNames : public DemoPlanHost {
protected:
    void TearDown() override { EntryPoint(HOST_UNLOAD, nullptr); }
};

struct Point {
    double x, y;
};

double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments (a, b) and (c, d) cross or touch.
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    const auto on = [](Point p, Point q, Point r, double side) {
        return side == 0.0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

// Whether the line (a, b) runs into the text's box: an end inside it or across one of its edges.
bool LineMeetsBox(Point a, Point b, const textboxes::Quad& q) {
    const auto corner = [&](std::size_t k) { return Point{q[2 * (k % 4)], q[2 * (k % 4) + 1]}; };
    const auto inside = [&](Point p) {
        bool left = true, right = true;
        for (std::size_t k = 0; k < 4; ++k) {
            const double s = Cross(corner(k), corner(k + 1), p);
            left = left && s > 0.0;
            right = right && s < 0.0;
        }
        return left || right;
    };
    if (inside(a) || inside(b))
        return true;
    for (std::size_t k = 0; k < 4; ++k)
        if (SegmentsMeet(a, b, corner(k), corner(k + 1)))
            return true;
    return false;
}

TEST_F(ColumnNames, StandClearOfTheColumnsCapsAndBeamsBesideTheirColumns) {
    constexpr int kColumnLayer = 31, kNameLayer = 32, kBeamLayer = 111;
    constexpr double kGap = 87.5; // a quarter of the names' 350 height at 1:100
    struct Case {
        const char* what;
        int web, bottom; // the beams' web and bottom widths; the columns are 600 square
        bool cap;        // a 1200 x 1200 cap under the middle column
        // Every name where it stood before the beams and caps were asked: beginning a gap past
        // its column's right side, hanging a gap below the column's half diagonal.
        bool besideColumn;
    };
    const Case cases[] = {
        {"beams wider than the columns, a cap in the middle", 400, 1500, true, false},
        {"beams wider than the columns, no cap", 400, 1500, false, false},
        {"beams narrower than the columns, a cap in the middle", 400, 400, true, false},
        {"beams narrower than the columns, no cap", 400, 400, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
        nlohmann::json model = nlohmann::json::parse(in);
        model.erase("rafts");
        model.erase("raftItems");
        // Beams along the middle axes too, so that four meet at the middle column.
        for (const auto& [i, j, axis] : {std::array{4, 5, 2}, {5, 6, 2}, {2, 5, 5}, {5, 8, 5}})
            model["fbeams"].push_back(
                {{"section", 1}, {"i", i}, {"j", j}, {"axis", axis}, {"extra", 0}});
        model["columnTypes"] = nlohmann::json::array({{{"b", 600}, {"h", 600}}});
        nlohmann::json& section = model["fbeamSections"][0];
        section["b"] = c.web;
        section["bottomWidth"] = c.bottom;
        model["columnCapTypes"] = nlohmann::json::array({{1200, 1200, 600, 300}});
        model["columnCaps"] = nlohmann::json::array();
        if (c.cap)
            model["columnCaps"].push_back(
                {{"id", 5}, {"column", 5}, {"type", 0}, {"value", 99999.0}});
        // Each case on a plan of its own, the module started afresh.
        if (cadhost::CDrawing* old = host_.FindDrawing(kPlanDrawingId))
            old->Clear();
        EntryPoint(HOST_UNLOAD, nullptr);
        const cadhost::CDrawing* plan = DrawPlan(model);
        ASSERT_NE(plan, nullptr);
        std::vector<std::array<Point, 2>> lines;
        std::vector<textboxes::Quad> names;
        for (std::size_t i = 0; i < plan->Size(); ++i) {
            const cadhost::Entity& e = plan->At(i);
            const int layer = plan->Attr(e).layer;
            if (!e.IsErased() && e.kind == cadhost::EntityKind::LINE &&
                (layer == kColumnLayer || layer == kBeamLayer)) {
                const auto v = plan->Values(e);
                lines.push_back({Point{v[0], v[1]}, Point{v[2], v[3]}});
            } else if (!e.IsErased() && cadhost::IsTextKind(e.kind) && layer == kNameLayer) {
                names.push_back(textboxes::BoxOf(*plan, e));
            }
        }
        ASSERT_EQ(names.size(), 9U);
        // At least the column outlines and a face either side of each of the 12 beams.
        EXPECT_GE(lines.size(), 9U * 4U + 12U * 2U);
        for (const textboxes::Quad& q : names) {
            const double left = std::min({q[0], q[2], q[4], q[6]});
            const double right = std::max({q[0], q[2], q[4], q[6]});
            const double low = std::min({q[1], q[3], q[5], q[7]});
            const double high = std::max({q[1], q[3], q[5], q[7]});
            // Its column: the nearest column centre to the box's middle.
            const double mx = 0.5 * (left + right), my = 0.5 * (low + high);
            Point own{0.0, 0.0};
            double nearest = std::numeric_limits<double>::max();
            for (const double x : {0.0, 6000.0, 12000.0})
                for (const double y : {0.0, 6000.0, 12000.0})
                    if (std::hypot(mx - x, my - y) < nearest) {
                        nearest = std::hypot(mx - x, my - y);
                        own = {x, y};
                    }
            SCOPED_TRACE(testing::Message()
                         << "the name at (" << left << ", " << high << ") of the column at ("
                         << own.x << ", " << own.y << ")");
            for (const auto& l : lines)
                EXPECT_FALSE(LineMeetsBox(l[0], l[1], q))
                    << "crossed by (" << l[0].x << ", " << l[0].y << ") - (" << l[1].x << ", "
                    << l[1].y << ")";
            // Beside its column: the box's nearest edge within a name's run of the column's
            // centre in both directions.
            const double dx = std::max({left - own.x, own.x - right, 0.0});
            const double dy = std::max({low - own.y, own.y - high, 0.0});
            EXPECT_LT(dx, 1200.0);
            EXPECT_LT(dy, 1200.0);
            if (c.besideColumn) {
                EXPECT_NEAR(left, own.x + 300.0 + kGap, 1.0);
                EXPECT_NEAR(high, own.y - 300.0 * std::sqrt(2.0) - kGap, 60.0);
            }
        }
    }
}

} // namespace
