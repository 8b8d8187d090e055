// The demo's nine bays as slab regions with slab bars, one results file per layout: the bars
// placed automatically on the plan, drawn again as entities by the redraw in a fresh drawing,
// with the slab steel table beside them; and the plain demo, whose redraw adds nothing.
#include "annotation/plan/textboxes.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "host/cfg.h"
#include "plan/entries.h"
#include "plan/slab/slabbars.h"
#include "plan/slab/slabplace.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/export.h"
#include "cadhost/geometry.h"
#include "demoplanhost.h"
#include "derivefixture.h"
#include "entitydump.h"
#include "golden.h"
#include "resultsfixture.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using cadhost::EntityKind;

// The lines the host draws of the entities flattened into it (a dimension's line, extension
// lines and ticks, a polyline's pieces).
struct LineSink final : cadhost::CPrimitiveSink {
    std::vector<annotation::Segment> lines;
    void Polyline(const double* xy, std::size_t n, bool) override {
        for (std::size_t k = 0; k + 1 < n; ++k)
            lines.push_back({static_cast<float>(xy[2 * k]), static_cast<float>(xy[2 * k + 1]),
                             static_cast<float>(xy[2 * k + 2]), static_cast<float>(xy[2 * k + 3])});
    }
    void Fill(const double*, std::size_t) override {}
    void Arc(double, double, double, double, double) override {}
    void Disc(double, double, double) override {}
    void Text(const cadhost::TextRun&) override {}
};

// The text's own run: a box of TextBoxOf less its margin of a tenth of the text's height.
annotation::TextBox RunOf(annotation::TextBox b, float height) {
    const float m = 0.1F * height;
    b.x += m * b.ux + m * b.uy;
    b.y += m * b.uy - m * b.ux;
    b.length -= 2.0F * m;
    b.depth -= 2.0F * m;
    return b;
}

class DemoSlab : public DemoPlanHost, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        EntryPoint(HOST_UNLOAD, nullptr);
        plan::slab::SlabStore() = {};
    }

    // The demo's plan with the results of the file read as the design reads them.
    cadhost::CDrawing* Prepare(const std::string& results) {
        const std::filesystem::path demo = testpaths::SourceDir() / "examples/demo";
        std::ifstream in(demo / results);
        fixtures::WriteResults(fixtures::DeriveFromDescription(nlohmann::json::parse(in), demo),
                               ".");
        cadhost::CDrawing* plan = DrawPlan();
        design::At(CFBSECGJ.JGJLABEL, 1) = 1; // labelled before: the read forgets it
        EXPECT_EQ(RD_EFDATA(), 0);
        EXPECT_EQ(design::At(CFBSECGJ.JGJLABEL, 1), 0);
        return plan;
    }

    // The stored bars of the results drawn again into a fresh drawing.
    const cadhost::CDrawing* DrawnAgain(const std::string& results) {
        cadhost::CDrawing* plan = Prepare(results);
        if (plan == nullptr)
            return nullptr;
        HBGJ(0, CPAPERPARA.planScale);
        int id = 2;
        log_.NewDrawing();
        log_.OpenDrawing(id, "slab.T", 6, 6);
        log_.SetCurrentDrawing(id);
        DRAWGJ(1);
        return host_.FindDrawing(id);
    }

    struct Number {
        std::string text;
        annotation::TextBox box;
    };
    // The dimensions' numbers: the anchor is the middle of the number's baseline; the character
    // width and height are the record's first two sizes.
    static std::vector<Number> DimensionNumbers(const cadhost::CDrawing& d) {
        std::vector<Number> numbers;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != EntityKind::DIMENSION)
                continue;
            const auto v = d.Values(e);
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(v, e.i0);
            const std::string text(d.Text(e));
            numbers.push_back(
                {text, annotation::TextBoxAt(static_cast<float>(f.tx), static_cast<float>(f.ty),
                                             static_cast<float>(f.angleDeg), 2, 1,
                                             static_cast<float>(text.size()) * v[4], v[5], 0.0F)});
        }
        return numbers;
    }

    static std::vector<std::vector<float>> Polylines(const cadhost::CDrawing& d) {
        std::vector<std::vector<float>> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (!e.IsErased() && e.kind == EntityKind::POLYLINE) {
                const auto v = d.Values(e);
                out.emplace_back(v.begin(), v.end());
            }
        }
        return out;
    }
};

// Bars per layout: support bars over the beam elements or column bars at the 16 nodes (one
// symbol per element or per node and direction), and two through bars in each of the nine bays.
TEST_P(DemoSlab, PlacedBarsAreDrawnAgainAsEntitiesWithTheSteelTable) {
    const std::string layout = GetParam();
    cadhost::CDrawing* plan = Prepare("results-slab-" + layout + ".json");
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(CFBCTRL.NBO_, 9);
    const std::map<std::string, int> kTableRows = {{"beams", 8}, {"columns", 7}, {"through", 6}};
    ASSERT_EQ(CFBCTRL.NUG_, kTableRows.at(layout));
    const float s = CPAPERPARA.planScale;
    ASSERT_EQ(s, 100.0F);
    const std::size_t planEntities = plan->LiveCount();

    HBGJ(0, s);
    const auto shown = Polylines(host_.Temporary());
    EXPECT_EQ(plan->LiveCount(), planEntities); // display only
    std::size_t expected = 18;                  // through bars
    if (layout == "columns")
        expected += 32;
    if (layout == "beams") {
        std::size_t supports = 0;
        for (int e = 1; e <= CFBCTRL.NB_; ++e)
            supports += design::At(CFBDESIGN.NGC, e) != 0 ? 1 : 0;
        EXPECT_EQ(supports, 24U); // the 24 spans between grid nodes; the cantilevers lie off it
        expected += supports;
    }
    ASSERT_EQ(shown.size(), expected);

    // A fresh drawing: the stored bars as entities, the table to the right of the plan.
    int id = 2;
    log_.NewDrawing();
    log_.OpenDrawing(id, "slab.T", 6, 6);
    log_.SetCurrentDrawing(id);
    DRAWGJ(1);
    cadhost::CDrawing* fresh = host_.FindDrawing(id);
    ASSERT_NE(fresh, nullptr);
    const auto drawn = Polylines(*fresh);
    ASSERT_EQ(drawn.size(), shown.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_EQ(drawn[i].size(), shown[i].size()) << i;
        for (std::size_t k = 0; k < drawn[i].size(); ++k)
            EXPECT_NEAR(drawn[i][k], shown[i][k], 0.01F) << i;
    }
    // The table in paper millimetres, placed right of the plan at the plan's scale.
    const float placed[9] = {23000.0F, 19800.0F, 0.0F, s, s, s, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(placed);
    const int rows = CFBCTRL.NUG_;
    const std::size_t beforeTable = fresh->Size();
    BGJB(rows, rows, 0.0F, 0.0F);
    const float world[9] = {9999.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(world);

    // Every row's weight is its count times its length times the unit weight of its diameter
    // (kg/m of the standard table), to the kilogram: the rows read as printed, each cell by where
    // the table centres it on the row's baseline (grade and diameter, length, count, weight).
    std::map<float, std::map<float, std::string>> cells; // baseline -> x -> text
    for (std::size_t i = beforeTable; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        const auto v = fresh->Values(e);
        if (!e.IsErased() && e.kind == EntityKind::TEXT && v[4] == 0.0F)
            cells[v[1]][v[0]] = std::string(fresh->Text(e));
    }
    const std::map<int, double> kgPerMetre = {{12, 0.888}, {14, 1.21}, {16, 1.58}};
    int weighed = 0;
    for (auto& [baseline, row] : cells) {
        if (row.count(97.0F) == 0)
            continue; // the lengths of the sketches stand higher
        ++weighed;
        const int d = std::stoi(row.at(56.5F).substr(1)); // after the grade symbol
        const double length = std::stod(row.at(70.0F)), count = std::stod(row.at(83.5F));
        ASSERT_EQ(kgPerMetre.count(d), 1U) << d;
        EXPECT_NEAR(std::stod(row.at(97.0F)), count * length / 1000.0 * kgPerMetre.at(d), 0.5)
            << "the row on " << baseline << ": " << count << " x " << length << " mm of d" << d;
    }
    EXPECT_EQ(weighed, rows);

    // The picture and DXF "slab-LAYOUT" beside the demo's others (build/demo under
    // tools/run.sh demo, else the build's bin folder); the dump against its golden.
    const std::string name = "slab-" + layout;
    const std::filesystem::path dxf =
        ExportAndMatch(*fresh, name, testpaths::BinDir()) / (name + ".dxf");
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto out = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
print("TITLE", any(e.dxf.text == "\u5e95\u677f\u94a2\u7b4b\u8868" for e in d.modelspace().query("TEXT MTEXT")))
)",
                                   dxf);
    EXPECT_EQ(out, (std::vector<std::string>{"AUDIT 0", "TITLE True"}));
}

// Each layout's table lists the rows its plan draws, each counted as drawn: at every place a row's
// mark stands, its bars spread at their spacing over their extent (a region's width across its
// through bars, a beam element's length for the bars across it, a column bar's spread width),
// extent / spacing + 1 of them, added up over the places.
TEST_P(DemoSlab, TableListsTheRowsThePlanDrawsCountedAsDrawn) {
    const std::string layout = GetParam();
    std::ifstream in(testpaths::SourceDir() / "examples/demo" /
                     ("results-slab-" + layout + ".json"));
    const nlohmann::json slab = nlohmann::json::parse(in).at("slab");
    const nlohmann::json& rows = slab.at("bars");
    struct Count {
        int places = 0, bars = 0;
    };
    std::map<int, Count> expected; // by row
    const auto spread = [&](int row, int extent) {
        ASSERT_GE(row, 1);
        ASSERT_LE(row, static_cast<int>(rows.size()));
        const int spacing = rows[static_cast<std::size_t>(row - 1)][5].get<int>();
        ++expected[row].places;
        expected[row].bars += extent / spacing + 1;
    };
    std::vector<std::array<int, 2>> corners;
    for (const auto& region : slab.at("regions")) {
        int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
        for (const auto& p : region.at("outline")) {
            const int x = p[0].get<int>(), y = p[1].get<int>();
            corners.push_back({x, y});
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        const int across = region.at("direction").get<int>() == 0 ? y1 - y0 : x1 - x0;
        for (const char* key : {"bottom", "top", "bottom2", "top2"})
            if (region.contains(key))
                spread(region.at(key).get<int>(), across);
    }
    // A beam's elements run between the grid nodes on it: the regions' corners.
    for (const auto& beam : slab.value("beams", nlohmann::json::array())) {
        const int ax = beam.at("from")[0], ay = beam.at("from")[1];
        const int bx = beam.at("to")[0], by = beam.at("to")[1];
        std::vector<int> along;
        for (const auto& [x, y] : corners)
            if ((x - ax) * (by - ay) == (y - ay) * (bx - ax) && std::min(ax, bx) <= x &&
                x <= std::max(ax, bx) && std::min(ay, by) <= y && y <= std::max(ay, by))
                along.push_back(std::abs(x - ax) + std::abs(y - ay));
        std::sort(along.begin(), along.end());
        along.erase(std::unique(along.begin(), along.end()), along.end());
        for (std::size_t k = 0; k + 1 < along.size(); ++k)
            spread(beam.at("row").get<int>(), along[k + 1] - along[k]);
    }
    for (const auto& node : slab.value("nodes", nlohmann::json::array()))
        for (const auto& row : node.at("rows"))
            spread(row.get<int>(), rows[row.get<std::size_t>() - 1][6].get<int>());

    const cadhost::CDrawing* fresh = DrawnAgain("results-slab-" + layout + ".json");
    ASSERT_NE(fresh, nullptr);
    std::map<int, int> drawnPlaces; // the marks on the plan, by row
    for (std::size_t i = 0; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        if (!e.IsErased() && e.kind == EntityKind::REBAR_MARK)
            ++drawnPlaces[std::stoi(std::string(fresh->Text(e)))];
    }
    const float placed[9] = {23000.0F, 19800.0F, 0.0F, 100.0F, 100.0F, 100.0F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(placed);
    const std::size_t beforeTable = fresh->Size();
    BGJB(CFBCTRL.NUG_, CFBCTRL.NUG_, 0.0F, 0.0F);
    const float world[9] = {9999.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(world);
    // The table's rows from the top: the count cell of each row that has a weight.
    std::map<float, std::map<float, std::string>, std::greater<>> cells; // baseline -> x -> text
    for (std::size_t i = beforeTable; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        const auto v = fresh->Values(e);
        if (!e.IsErased() && e.kind == EntityKind::TEXT && v[4] == 0.0F)
            cells[v[1]][v[0]] = std::string(fresh->Text(e));
    }
    std::map<int, int> listed; // count by row
    for (const auto& [baseline, row] : cells)
        if (row.count(97.0F) != 0 && row.count(83.5F) != 0)
            listed[static_cast<int>(listed.size()) + 1] = std::stoi(row.at(83.5F));

    ASSERT_EQ(listed.size(), expected.size()) << "rows listed, rows drawn";
    for (const auto& [row, count] : expected) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(drawnPlaces[row], count.places);
        EXPECT_EQ(listed[row], count.bars);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DemoSlab, ::testing::Values("beams", "columns", "through"));

// At each column two bars cross, each dimensioned from the column out to its two ends, the chain
// beside the bar: the other bar and its chain run across the arms near the column. No number of
// a column bar's dimension is struck by a bar or lies over another number.
TEST_F(DemoSlab, ColumnBarNumbersClearOfTheBarsAndOfEachOther) {
    const cadhost::CDrawing* fresh = DrawnAgain("results-slab-columns.json");
    ASSERT_NE(fresh, nullptr);
    std::vector<annotation::Segment> bars;
    for (const auto& polyline : Polylines(*fresh))
        for (std::size_t k = 0; k + 3 < polyline.size(); k += 2)
            bars.push_back({polyline[k], polyline[k + 1], polyline[k + 2], polyline[k + 3]});
    const std::vector<Number> numbers = DimensionNumbers(*fresh);
    ASSERT_EQ(numbers.size(), 64U); // 32 column bars, two arms each
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const annotation::TextBox& b = numbers[i].box;
        for (const annotation::Segment& l : bars)
            EXPECT_FALSE(annotation::StrikesText(b, l))
                << "\"" << numbers[i].text << "\" at " << b.x << ", " << b.y
                << " struck by the bar " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            EXPECT_FALSE(annotation::Overlap(b, numbers[j].box))
                << "\"" << numbers[i].text << "\" at " << b.x << ", " << b.y << " over \""
                << numbers[j].text << "\" at " << numbers[j].box.x << ", " << numbers[j].box.y;
    }
}

// Every layout: no arm's number (the strip widths the bars reach over) lies under a bar's
// numbered circle. Over the beams the circle of the bar along the beam stood 29 degrees off the
// bar's start, on the middle of the crossing bar's arm where that arm's number stood.
TEST_P(DemoSlab, ArmNumbersClearOfTheBarCircles) {
    const cadhost::CDrawing* fresh =
        DrawnAgain("results-slab-" + std::string(GetParam()) + ".json");
    ASSERT_NE(fresh, nullptr);
    std::vector<annotation::TextBox> circles;
    for (std::size_t i = 0; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        if (e.IsErased() || e.kind != EntityKind::REBAR_MARK)
            continue;
        const auto v = fresh->Values(e); // centre, diameter
        const float r = 0.5F * v[2];
        circles.push_back({v[0] - r, v[1] + r, 1.0F, 0.0F, 2.0F * r, 2.0F * r});
    }
    ASSERT_FALSE(circles.empty());
    for (const Number& n : DimensionNumbers(*fresh))
        for (const annotation::TextBox& c : circles)
            EXPECT_FALSE(annotation::Overlap(n.box, c))
                << "\"" << n.text << "\" at " << n.box.x << ", " << n.box.y
                << " under the circle at " << c.x + 0.5F * c.length << ", " << c.y - 0.5F * c.depth;
}

// Every layout: no spacing ("@200") of a bar across a beam or a column, which stands beside the
// bar on its second arm, and no label of a bar along its length ("Φ12@200"), is struck by a bar
// line (its hooks too) or by a line of the arms' dimensions, or lies over another text or a
// dimension's number; every text measured as the module measures it. Over the beams a bay's
// through bars start by the support bar's point and ran through the spacing; it now stands on the
// same side along the first arm. The through bars' labels, begun past the bar's middle, ran over
// the next support bar's hook and its dimension's extension line.
TEST_P(DemoSlab, SpacingsClearOfTheBarsAndTheTexts) {
    const cadhost::CDrawing* fresh =
        DrawnAgain("results-slab-" + std::string(GetParam()) + ".json");
    ASSERT_NE(fresh, nullptr);
    std::vector<annotation::Segment> bars;
    for (const auto& polyline : Polylines(*fresh))
        for (std::size_t k = 0; k + 3 < polyline.size(); k += 2)
            bars.push_back({polyline[k], polyline[k + 1], polyline[k + 2], polyline[k + 3]});
    ASSERT_FALSE(bars.empty());
    struct Drawn {
        std::string text;
        annotation::TextBox
            box; // with the margin of a tenth of its height, as StrikesText takes it
        annotation::TextBox run; // the text's own run: the box less the margin
    };
    const auto drawn = [](const std::string& text, float x, float y, float angle, int hAlign,
                          int vAlign, float width, float height) {
        const annotation::TextBox b =
            annotation::TextBoxOf(text, x, y, angle, hAlign, vAlign, width, height);
        return Drawn{text, b, RunOf(b, height)};
    };
    // The bars, then the lines of the dimensions as the host draws them.
    LineSink sink;
    sink.lines = bars;
    std::vector<annotation::Segment>& lines = sink.lines;
    std::vector<Drawn> texts;
    for (std::size_t i = 0; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        if (e.IsErased())
            continue;
        const auto v = fresh->Values(e);
        if (e.kind == EntityKind::DIMENSION) {
            cadhost::FlattenEntity(*fresh, e, sink);
            // The number: the middle of its baseline at the anchor; width and height the record's
            // first two sizes.
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(v, e.i0);
            texts.push_back(drawn(std::string(fresh->Text(e)), static_cast<float>(f.tx),
                                  static_cast<float>(f.ty), static_cast<float>(f.angleDeg), 2, 1,
                                  v[4], v[5]));
        } else if (cadhost::IsTextKind(e.kind)) {
            // x y width height angle
            texts.push_back(
                drawn(std::string(fresh->Text(e)), v[0], v[1], v[4], e.i0, e.i1, v[2], v[3]));
        }
    }
    int spacings = 0, labels = 0;
    for (const Drawn& t : texts) {
        const std::size_t at = t.text.find('@');
        if (at == std::string::npos)
            continue;
        ++(at == 0 ? spacings : labels);
        for (const annotation::Segment& l : lines) {
            EXPECT_FALSE(annotation::StrikesText(t.box, l))
                << "\"" << t.text << "\" at " << t.box.x << ", " << t.box.y
                << " struck by the line " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        }
        for (const Drawn& other : texts) {
            if (&other != &t) {
                EXPECT_FALSE(annotation::Overlap(t.run, other.run))
                    << "\"" << t.text << "\" at " << t.box.x << ", " << t.box.y << " over \""
                    << other.text << "\" at " << other.box.x << ", " << other.box.y;
            }
        }
    }
    EXPECT_GT(labels, 0);
    if (std::string(GetParam()) != "through") {
        EXPECT_GT(spacings, 0);
        EXPECT_GT(lines.size(), bars.size()); // the arms' dimensions
    }
}

// Every layout: no bar's numbered circle meets a line (the bars, their hooks, the dimensions'
// lines and ticks), a text, a dimension's number or another bar's circle. Over the beams the mark
// of the bar along a beam stood in the crossing bar's text "Φ14"; at the columns the mark of the
// one bar stood on the other bar's dimension line.
TEST_P(DemoSlab, MarksClearOfTheTextsAndTheLines) {
    const cadhost::CDrawing* fresh =
        DrawnAgain("results-slab-" + std::string(GetParam()) + ".json");
    ASSERT_NE(fresh, nullptr);
    LineSink sink;
    struct Mark {
        float x, y, r;
    };
    std::vector<Mark> marks;
    std::vector<Number> texts = DimensionNumbers(*fresh);
    for (std::size_t i = 0; i < fresh->Size(); ++i) {
        const cadhost::Entity& e = fresh->At(i);
        if (e.IsErased())
            continue;
        const auto v = fresh->Values(e);
        if (e.kind == EntityKind::REBAR_MARK) {
            marks.push_back({v[0], v[1], 0.5F * v[2]}); // centre, diameter
        } else if (cadhost::IsTextKind(e.kind)) {
            // x y width height angle; the text's own run, without the box's margin.
            const std::string text(fresh->Text(e));
            texts.push_back(
                {text, RunOf(annotation::TextBoxOf(text, v[0], v[1], v[4], e.i0, e.i1, v[2], v[3]),
                             v[3])});
        } else {
            cadhost::FlattenEntity(*fresh, e, sink);
        }
    }
    ASSERT_FALSE(marks.empty());
    ASSERT_FALSE(sink.lines.empty());
    // The distance from a point to a line, and to a box (zero inside it).
    const auto toLine = [](const annotation::Segment& l, double x, double y) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0.0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(x - l.x1 - t * dx, y - l.y1 - t * dy);
    };
    const auto toBox = [](const annotation::TextBox& b, double x, double y) {
        const double px = x - b.x, py = y - b.y;
        const double along = px * b.ux + py * b.uy, down = px * b.uy - py * b.ux;
        return std::hypot(along - std::clamp(along, 0.0, static_cast<double>(b.length)),
                          down - std::clamp(down, 0.0, static_cast<double>(b.depth)));
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        for (const annotation::Segment& l : sink.lines)
            EXPECT_GE(toLine(l, m.x, m.y), m.r)
                << "the mark at " << m.x << ", " << m.y << " on the line " << l.x1 << "," << l.y1
                << " - " << l.x2 << "," << l.y2;
        for (const Number& t : texts)
            EXPECT_GE(toBox(t.box, m.x, m.y), m.r)
                << "the mark at " << m.x << ", " << m.y << " on \"" << t.text << "\" at " << t.box.x
                << ", " << t.box.y;
        for (std::size_t j = i + 1; j < marks.size(); ++j)
            EXPECT_GE(std::hypot(marks[j].x - m.x, marks[j].y - m.y), m.r + marks[j].r)
                << "the mark at " << m.x << ", " << m.y << " on the mark at " << marks[j].x << ", "
                << marks[j].y;
    }
}

using DemoPlainSlab = DemoSlab;

// The plain demo stores no slab bars: the redraw of "RETURNMAIN" adds no entity.
TEST_F(DemoPlainSlab, RedrawAddsNothing) {
    cadhost::CDrawing* plan = Prepare("results-beamtable.json");
    ASSERT_NE(plan, nullptr);
    const std::size_t before = plan->LiveCount();
    DRAWGJ(1);
    EXPECT_EQ(plan->LiveCount(), before);
    EXPECT_EQ(host_.Temporary().Size(), 0U);
}

} // namespace
