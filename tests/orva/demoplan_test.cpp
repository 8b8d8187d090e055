// The demo's plan, entity for entity: the demo model written by the fixture writer, the module
// loaded and started on it, and the suite's plan module drawing the plan, as the demo script
// does; the plan's entities are compared with their golden dump.
#include "demoplanhost.h"
#include "entitydump.h"
#include "golden.h"
#include "plan/components/columns.h"
#include "plan/components/displaystate.h"
#include "plan/components/elevations.h"
#include "plan/components/piles.h"
#include "plan/components/planfootings.h"
#include "zqmain/records.h"

#include "cadhost/export.h"
#include "cadhost/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using DemoPlan = DemoPlanHost;

// The host layer of "轴线标注" in suite/layers.txt: the axis bubbles and their names.
constexpr int kAxisNameLayer = 100;

// The box of the text an entity draws, as the host lays it out (its four corners).
struct TextBoxSink final : cadhost::CPrimitiveSink {
    double box[8] = {};
    void Polyline(const double*, std::size_t, bool) override {}
    void Fill(const double*, std::size_t) override {}
    void Arc(double, double, double, double, double) override {}
    void Disc(double, double, double) override {}
    void Text(const cadhost::TextRun& run) override { cadhost::TextBox(run, box); }
};

TEST_F(DemoPlan, EntitiesMatchTheirGolden) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_GT(plan->LiveCount(), 0U);
    // The picture, left in the build's bin folder to look at when the golden changes.
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *plan,
                                       (testpaths::BinDir() / "demoplan.png").string(), error))
        << error;
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(*plan),
                                      testpaths::SourceDir() / "tests/orva/golden/demoplan.txt"));
    EntryPoint(HOST_UNLOAD, nullptr);
}

TEST_F(DemoPlan, BubblesNameTheAxesInRowsAndTheColumnsStandOnTheirNodes) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    // The bubbles' texts by centre: the model names its axes along x A to D (at y 0, 6600,
    // 13200, 19800) and those along y 1 to 5 (at x 0, 6000, 13200, 19200, 24600).
    std::map<std::string, std::pair<float, float>> bubbles;
    // Each column's outline (its sides on layer 31, tagged with the column's number, drawn just
    // before its label on layer 32) as its box: x min, y min, x max, y max. The column caps
    // share layer 31 but carry no label: their lines are left out.
    std::map<int, std::vector<float>> columns;
    std::vector<std::string> labels;
    std::vector<std::pair<int, std::array<float, 4>>> sides;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const auto v = plan->Values(e);
        if (e.kind == cadhost::EntityKind::TEXT && plan->Attr(e).layer == kAxisNameLayer)
            bubbles[std::string(plan->Text(e))] = {v[0], v[1]};
        if (e.kind == cadhost::EntityKind::LINE && plan->Attr(e).layer == 31)
            sides.push_back({plan->Attr(e).tag, {v[0], v[1], v[2], v[3]}});
        if (e.kind == cadhost::EntityKind::TEXT && plan->Attr(e).layer == 32) {
            labels.emplace_back(plan->Text(e));
            const int tag = plan->Attr(e).tag;
            for (const auto& [sideTag, p] : sides) {
                if (sideTag != tag)
                    continue;
                auto [at, fresh] =
                    columns.try_emplace(tag, std::vector<float>{p[0], p[1], p[0], p[1]});
                std::vector<float>& box = at->second;
                for (std::size_t k = 0; k < 4; k += 2) {
                    box[0] = std::min(box[0], p[k]);
                    box[1] = std::min(box[1], p[k + 1]);
                    box[2] = std::max(box[2], p[k]);
                    box[3] = std::max(box[3], p[k + 1]);
                }
            }
            sides.clear();
        }
    }
    const std::map<std::string, std::pair<float, float>> want = {
        {"A", {-5600.0F, 0.0F}},     {"B", {-5600.0F, 6600.0F}},  {"C", {-5600.0F, 13200.0F}},
        {"D", {-5600.0F, 19800.0F}}, {"1", {0.0F, -5600.0F}},     {"2", {6000.0F, -5600.0F}},
        {"3", {13200.0F, -5600.0F}}, {"4", {19200.0F, -5600.0F}}, {"5", {24600.0F, -5600.0F}},
        {"6", {30000.0F, -5600.0F}}, {"7", {35400.0F, -5600.0F}}, {"E", {-5600.0F, 23600.0F}},
        {"F", {-5600.0F, 26600.0F}},
    };
    // Outside the axis dimensions: the chain 4000 beyond axes 1 (x 0) and A (y 0), and at least
    // a bubble's radius beyond the axes' start 1500 before the lowest node (y -1800, the
    // cantilever of axis 1): x and y -4000; the overall dimension 800 beyond it, the bubbles'
    // edge 400 beyond that and their centres a radius (400) farther.
    EXPECT_EQ(bubbles, want);
    // 19 columns: 500 x 500 (KZ1, KZ3), 600 x 600 (KZ2) and 400 x 400 (KZ4) rectangles centred
    // on their nodes, each labelled with its name and its bar formula's number.
    ASSERT_EQ(columns.size(), 19U);
    for (const auto& [tag, c] : columns) {
        const float w = c[2] - c[0], h = c[3] - c[1];
        EXPECT_TRUE(w == h && (w == 500.0F || w == 600.0F || w == 400.0F)) << w << " " << h;
    }
    EXPECT_EQ(columns[19], (std::vector<float>{24400, 19600, 24800, 20000}));
    EXPECT_EQ(columns[6], (std::vector<float>{5700, 6300, 6300, 6900}));
    ASSERT_EQ(labels.size(), 19U);
    EXPECT_EQ(labels[0], "KZ1S1");
    EXPECT_EQ(labels[5], "KZ2S2");
    EntryPoint(HOST_UNLOAD, nullptr);
}

// Each foundation beam's name stands off its outline: its text box lies wholly on one side of
// the beam's outline edges (taken across the name's reading direction), at least 100 mm (1 mm
// on paper at 1:100) beyond the farthest of them, and crosses no beam's outline.
TEST_F(DemoPlan, BeamNamesStandClearOfTheirOutlines) {
    constexpr int kBeamLayer = 111;
    constexpr double kGap = 100.0, kTolerance = 0.5;
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    struct Segment {
        double x1, y1, x2, y2;
    };
    std::map<int, std::vector<Segment>> outlines; // by beam
    std::vector<std::pair<int, std::size_t>> names;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (e.IsErased() || plan->Attr(e).layer != kBeamLayer)
            continue;
        const auto v = plan->Values(e);
        if (e.kind == cadhost::EntityKind::LINE)
            outlines[plan->Attr(e).tag].push_back({v[0], v[1], v[2], v[3]});
        if (e.kind == cadhost::EntityKind::TEXT)
            names.emplace_back(plan->Attr(e).tag, i);
    }
    ASSERT_EQ(names.size(), 26U); // the demo's 26 beams, one name each
    // Whether segments p-q and r-s cross or touch.
    auto cross = [](double px, double py, double qx, double qy, double rx, double ry, double sx,
                    double sy) {
        auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
            const double d = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
            return d > 1e-9 ? 1 : (d < -1e-9 ? -1 : 0);
        };
        // Apart when their bounding boxes are (this also settles collinear pieces).
        if (std::max(px, qx) < std::min(rx, sx) || std::max(rx, sx) < std::min(px, qx) ||
            std::max(py, qy) < std::min(ry, sy) || std::max(ry, sy) < std::min(py, qy))
            return false;
        return side(px, py, qx, qy, rx, ry) * side(px, py, qx, qy, sx, sy) <= 0 &&
               side(rx, ry, sx, sy, px, py) * side(rx, ry, sx, sy, qx, qy) <= 0;
    };
    for (const auto& [beam, index] : names) {
        const cadhost::Entity& e = plan->At(index);
        const auto v = plan->Values(e);
        const std::string text(plan->Text(e));
        TextBoxSink sink;
        cadhost::FlattenEntity(*plan, e, sink);
        const double* box = sink.box;
        // Across the reading direction: the beam's outline spans [low, high].
        const double nx = -std::sin(v[4] * cadhost::kDeg), ny = std::cos(v[4] * cadhost::kDeg);
        const auto& segments = outlines[beam];
        ASSERT_FALSE(segments.empty()) << "beam " << beam;
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (const Segment& s : segments) {
            for (const double d : {nx * s.x1 + ny * s.y1, nx * s.x2 + ny * s.y2}) {
                low = std::min(low, d);
                high = std::max(high, d);
            }
        }
        double boxLow = HUGE_VAL, boxHigh = -HUGE_VAL;
        for (std::ptrdiff_t k = 0; k < 4; ++k) {
            const double d = nx * box[2 * k] + ny * box[2 * k + 1];
            boxLow = std::min(boxLow, d);
            boxHigh = std::max(boxHigh, d);
        }
        const double gap = std::max(boxLow - high, low - boxHigh);
        EXPECT_GE(gap, kGap - kTolerance) << "beam " << beam << " \"" << text << "\"";
        // The insertion point itself stands at the gap, on the side of the text.
        const double at = nx * v[0] + ny * v[1];
        EXPECT_GE(std::max(at - high, low - at), kGap - kTolerance) << "beam " << beam;
        for (const auto& [other, others] : outlines) {
            for (const Segment& s : others) {
                for (std::ptrdiff_t k = 0; k < 4; ++k) {
                    const std::ptrdiff_t m = (k + 1) % 4;
                    EXPECT_FALSE(cross(box[2 * k], box[2 * k + 1], box[2 * m], box[2 * m + 1], s.x1,
                                       s.y1, s.x2, s.y2))
                        << "beam " << beam << "'s name crosses the outline of beam " << other;
                }
            }
        }
    }
    EntryPoint(HOST_UNLOAD, nullptr);
}

// Every line component of the demo's model is drawn on its kind's layer between its nodes: an
// outline line runs along it, no farther from its axis than half its section's width (and its
// offset), over the middle of its span; and its section's name stands beside it on that layer.
// Two ring beams in one wall (DQL1 above DQL2 on axis E) share one outline and carry both names.
TEST_F(DemoPlan, EveryLineComponentIsDrawnBetweenItsNodesWithItsName) {
    const nlohmann::json model = DemoModel();
    const cadhost::CDrawing* plan = DrawPlan(model);
    ASSERT_NE(plan, nullptr);
    struct Kind {
        const char* members;
        const char* sections;
        const char* widthKey; // nullptr: the section is the wall's thickness
        int layer;
    };
    const Kind kinds[] = {{"stripFootings", "stripSections", "b", 61},
                          {"walls", "wallSections", nullptr, 41},
                          {"fbeams", "fbeamSections", "bottomWidth", 111},
                          {"tieBeams", "tieSections", "b", 71},
                          {"ringBeams", "ringSections", "b", 73}};
    const nlohmann::json& nodes = model["nodes"];
    for (const Kind& kind : kinds) {
        std::vector<std::array<double, 4>> lines;
        std::vector<std::pair<std::string, std::array<double, 2>>> names;
        for (std::size_t i = 0; i < plan->Size(); ++i) {
            const cadhost::Entity& e = plan->At(i);
            if (e.IsErased() || plan->Attr(e).layer != kind.layer)
                continue;
            const auto v = plan->Values(e);
            if (e.kind == cadhost::EntityKind::LINE)
                lines.push_back({v[0], v[1], v[2], v[3]});
            if (e.kind == cadhost::EntityKind::TEXT)
                names.push_back({std::string(plan->Text(e)), {v[0], v[1]}});
        }
        int number = 0;
        for (const nlohmann::json& m : model[kind.members]) {
            ++number;
            const nlohmann::json& section = model[kind.sections][m["section"].get<int>() - 1];
            const double width = kind.widthKey == nullptr ? section.get<double>()
                                                          : section[kind.widthKey].get<double>();
            const double offset = std::fabs(m.value("extra", 0.0));
            const double x1 = nodes[m["i"].get<int>() - 1][0], y1 = nodes[m["i"].get<int>() - 1][1];
            const double x2 = nodes[m["j"].get<int>() - 1][0], y2 = nodes[m["j"].get<int>() - 1][1];
            const double len = std::hypot(x2 - x1, y2 - y1);
            const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
            // Along (u) and across (w) the axis from node i.
            auto along = [&](double x, double y) { return (x - x1) * ux + (y - y1) * uy; };
            auto across = [&](double x, double y) { return (y - y1) * ux - (x - x1) * uy; };
            const double reach = 0.5 * width + offset + 1.0;
            const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                const double a = along(l[0], l[1]), b = along(l[2], l[3]);
                return std::fabs(across(l[0], l[1]) - across(l[2], l[3])) < 0.5 &&
                       std::fabs(across(l[0], l[1])) <= reach && std::min(a, b) < 0.5 * len &&
                       std::max(a, b) > 0.5 * len;
            });
            EXPECT_TRUE(drawn) << kind.members << " " << number;
            const std::string name =
                kind.widthKey == nullptr ? "" : section["name"].get<std::string>();
            if (name.empty())
                continue;
            const bool named = std::any_of(names.begin(), names.end(), [&](const auto& t) {
                const double a = along(t.second[0], t.second[1]);
                return t.first == name && a > 0.0 && a < len &&
                       std::fabs(across(t.second[0], t.second[1])) <= reach + 500.0;
            });
            EXPECT_TRUE(named) << kind.members << " " << number << " " << name;
        }
    }
    EntryPoint(HOST_UNLOAD, nullptr);
}

// No line of the plan is of no length or drawn twice on its layer: outline ends that meet a
// neighbour's edge, a step closing onto a free end, two ring beams in one wall and a column
// cap's top (the column's own outline) each leave one line or none.
// The overall axis dimension's number stands where no axis runs through it: the left row's
// "26600" would stand at its middle (13300) on axis C (13200) and read as C's label, so it stands
// in the middle of bay C-D; the bottom row's "35400" keeps its middle, between axes 3 and 4.
TEST_F(DemoPlan, OverallAxisNumbersStandInABay) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    // Per row (1 along x, 2 along y): the axes' places and the overall dimension's entity.
    std::map<int, std::vector<double>> axes;
    std::map<int, std::pair<double, std::size_t>> overall; // its length and index
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (e.IsErased() || e.kind != cadhost::EntityKind::DIMENSION || e.i0 / 1000 != 1000001)
            continue;
        const int row = e.i0 % 100;
        const auto v = plan->Values(e);
        const double a = row == 1 ? v[0] : v[1], b = row == 1 ? v[2] : v[3];
        axes[row].insert(axes[row].end(), {a, b});
        if (std::fabs(b - a) > overall[row].first)
            overall[row] = {std::fabs(b - a), i};
    }
    ASSERT_EQ(overall.size(), 2U);
    for (const auto& [row, found] : overall) {
        TextBoxSink sink;
        cadhost::FlattenEntity(*plan, plan->At(found.second), sink);
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int k = 0; k < 4; ++k) {
            lo = std::min(lo, sink.box[2 * k + (row == 1 ? 0 : 1)]);
            hi = std::max(hi, sink.box[2 * k + (row == 1 ? 0 : 1)]);
        }
        EXPECT_LT(lo, hi) << "row " << row;
        for (const double at : axes[row])
            EXPECT_FALSE(at > lo && at < hi)
                << "row " << row << ": the axis at " << at << " runs through the number (" << lo
                << " to " << hi << ")";
        const double middle = 0.5 * (lo + hi);
        EXPECT_NEAR(middle, row == 1 ? 17700.0 : 16500.0, 1.0) << "row " << row;
    }
    EntryPoint(HOST_UNLOAD, nullptr);
}

TEST_F(DemoPlan, NoLineIsOfNoLengthOrDrawnTwice) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    std::map<std::array<long long, 5>, int> seen; // layer and rounded ends, the lower end first
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (e.IsErased() || e.kind != cadhost::EntityKind::LINE)
            continue;
        const auto v = plan->Values(e);
        EXPECT_GE(std::hypot(v[2] - v[0], v[3] - v[1]), 0.1)
            << "layer " << plan->Attr(e).layer << " at " << v[0] << " " << v[1];
        std::array<long long, 4> p{std::llround(v[0] * 10.0), std::llround(v[1] * 10.0),
                                   std::llround(v[2] * 10.0), std::llround(v[3] * 10.0)};
        if (std::pair(p[2], p[3]) < std::pair(p[0], p[1]))
            p = {p[2], p[3], p[0], p[1]};
        const std::array<long long, 5> key{plan->Attr(e).layer, p[0], p[1], p[2], p[3]};
        EXPECT_EQ(++seen[key], 1) << "layer " << plan->Attr(e).layer << " " << v[0] << " " << v[1]
                                  << " " << v[2] << " " << v[3];
    }
    EntryPoint(HOST_UNLOAD, nullptr);
}

// The demo's components as solids after their bottom elevations are counted (`CBELV`(1)): the
// columns, column caps, footings, free piles and the pile cap in state 3, into a drawing of their
// own; compared with their golden dump.
TEST_F(DemoPlan, SolidsStandOnTheirBottomElevations) {
    ASSERT_NE(DrawPlan(), nullptr);
    int id = 2;
    static constexpr char kSolidsFile[] = "solids.T";
    const int n = static_cast<int>(sizeof kSolidsFile - 1);
    log_.NewDrawing();
    log_.OpenDrawing(id, kSolidsFile, n, n);
    log_.SetCurrentDrawing(id);
    const int saved = CCMPDRAW.displayState;
    CCMPDRAW.displayState = 3;
    const int all = 0, count = 1;
    CBELV(count);
    DRW_CL(all);
    DRW_COLCAP(all);
    DRW_DJ(all);
    DRW_PILE(all);
    DRW_DAIS(all);
    CCMPDRAW.displayState = saved;
    host_.EndCommand();
    const cadhost::CDrawing* solids = host_.FindDrawing(id);
    ASSERT_NE(solids, nullptr);
    ASSERT_GT(solids->LiveCount(), 0U);
    const std::string dump = golden::DumpEntities(*solids);
    EXPECT_TRUE(
        golden::MatchesGolden(dump, testpaths::SourceDir() / "tests/orva/golden/demosolids.txt"));
    // By hand: the free piles under axis A's cantilever hang from -2500 (the JL1 bottom they
    // stand under), 12 m long to -14500; the four KZ2 (columns 6, 7, 10, 11) rise from their
    // caps' tops: the beam's top -2500 + 1200 = -1300, the cap's 300 block and 300 taper: -700.
    // Every column stands as one prism; the KZ1 at D/1 and D/2 (columns 13 and 14), where axis
    // D's ring beam QL3 (top +340) meets the foundation beams (top -1300), on the beams.
    std::istringstream lines(dump);
    int piles = 0, kz2 = 0, prisms = 0, onBeams = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("prism-3d [")) {
            ++prisms;
            for (const char* tag : {" 6 13 i ", " 6 14 i "})
                if (line.find(tag) != std::string::npos &&
                    line.find(" -1300.00 ") != std::string::npos)
                    ++onBeams;
        }
        // The free piles in colour 13 (a cap's piles take its colour 14).
        if (line.starts_with("cylinder-3d") && line.find(" pen 1 1 13 ") != std::string::npos &&
            line.find(" 0.00 -2500.00 200.00 ") != std::string::npos &&
            line.find(" -12000.00 ") != std::string::npos)
            ++piles;
        for (const char* tag : {" 6 6 i ", " 6 7 i ", " 6 10 i ", " 6 11 i "})
            if (line.starts_with("prism-3d") && line.find(tag) != std::string::npos &&
                line.find(" -700.00 ") != std::string::npos)
                ++kz2;
    }
    EXPECT_EQ(piles, 2);
    EXPECT_EQ(kz2, 4);
    EXPECT_EQ(prisms, CPMGJBZ.columnCount);
    EXPECT_EQ(CPMGJBZ.columnCount, 19);
    EXPECT_EQ(onBeams, 2);
    EntryPoint(HOST_UNLOAD, nullptr);
}
