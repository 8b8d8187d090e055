// The strip-footing detail of a brick footing under a 240 wall at 1:20 with P = Q = 60: the wall
// stub, its cut and break lines, the damp-proof line, the buried wall's height, the elevation
// marks and the title; ring beams that cross the damp-proof level; the rubble footing; input
// that names nothing or a scale that is no scale; what the detail leaves behind.
#include "detailtest.h"

#include "cadhost/geometry.h"
#include "drawkit/textextent.h"
#include "host/cfg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using cadhost::EntityKind;
using detailtest::CrossesNumber;
using detailtest::CrossesNumberOfLength;
using detailtest::DetailTest;
using detailtest::HasLine;

constexpr char kWallLayer[] = "条基剖面砖墙";
constexpr char kBreakLayer[] = "基础剖断线";

// The height of a break line (its first point's y) and its first point's x.
std::vector<std::array<float, 2>> BreakStarts(const std::vector<drawn::Ent>& polylines) {
    std::vector<std::array<float, 2>> out;
    out.reserve(polylines.size());
    for (const auto& p : polylines)
        out.push_back({p.v[0], p.v[1]});
    return out;
}

// Vertical dimensions at x, as (from, to, text).
struct VDim {
    float from, to;
    std::string text;
};
std::vector<VDim> VerticalDims(const std::vector<drawn::Ent>& dims, float x) {
    std::vector<VDim> out;
    for (const auto& d : dims)
        if (std::fabs(d.v[0] - x) < 0.01F && std::fabs(d.v[2] - x) < 0.01F)
            out.push_back({std::min(d.v[1], d.v[3]), std::max(d.v[1], d.v[3]), d.text});
    return out;
}

TEST_F(DetailTest, WallStubCutDampLineBuriedWallAndMarksFollowTheBottom) {
    struct Case {
        float bottom;
        float yw;                  // top of the stub
        float upperEnd;            // where the upper wall ends (the damp-proof level)
        std::vector<float> breaks; // heights of the break lines
        bool damp;
        bool buriedDim;
        float buriedTo; // the drawn 0.000
        const char* buriedText;
        std::vector<std::string> marks;
    } const cases[] = {
        // Depth 780 below the top at 720: nothing cut; 0.000 at 1500.
        {-1.5F, 1700, 1440, {1700}, true, true, 1500, "780", {"-1.500", "0.000"}},
        // Depth 2280: 1080 cut; 0.000 at 1920, breaks at (1860 + 720) / 2 and 20 lower.
        {-3.0F, 2120, 1860, {1290, 1270, 2120}, true, true, 1920, "2280", {"-3.000", "0.000"}},
        // The footing top 220 above 0.000: no damp-proof line, no buried wall.
        {-0.5F, 920, 720, {920}, false, false, 0, "", {"-0.500", "0.220"}},
    };
    for (const Case& c : cases) {
        Section s;
        s.bottom = c.bottom;
        DrawAlone(s);
        const auto lines = On(EntityKind::LINE, kWallLayer);
        EXPECT_TRUE(HasLine(lines, 120, c.yw, 120, c.upperEnd)) << c.bottom;
        EXPECT_TRUE(HasLine(lines, -120, c.yw, -120, c.upperEnd)) << c.bottom;
        EXPECT_EQ(HasLine(lines, 120, c.yw - 260, -120, c.yw - 260), c.damp) << c.bottom;
        std::vector<float> breaks;
        for (const auto& start : BreakStarts(On(EntityKind::POLYLINE, kBreakLayer))) {
            EXPECT_FLOAT_EQ(start[0], -120.0F - 6 * 20.0F) << c.bottom;
            breaks.push_back(start[1]);
        }
        EXPECT_EQ(breaks, c.breaks) << c.bottom;
        if (c.breaks.size() == 3) { // the wall stops at the gap between the two break lines
            EXPECT_TRUE(HasLine(lines, 120, c.upperEnd, 120, 1290)) << c.bottom;
            EXPECT_TRUE(HasLine(lines, 120, 1270, 120, 720)) << c.bottom;
        } else {
            // A wall that ends on the footing's top leaves no line of no length there.
            EXPECT_EQ(HasLine(lines, 120, c.upperEnd, 120, 720), c.upperEnd != 720.0F) << c.bottom;
        }
        // The buried wall's dimension on the wall's right face (120) from the top at 720.
        bool found = false;
        for (const VDim& d : VerticalDims(All(EntityKind::DIMENSION), 120)) {
            if (d.from == 720.0F && d.to > 720.0F) {
                found = true;
                EXPECT_FLOAT_EQ(d.to, c.buriedTo) << c.bottom;
                EXPECT_EQ(d.text, c.buriedText) << c.bottom;
            }
        }
        EXPECT_EQ(found, c.buriedDim) << c.bottom;
        const auto texts = Texts();
        for (const std::string& m : c.marks)
            EXPECT_EQ(Count(texts, m), 1U) << c.bottom << " " << m;
    }
}

TEST_F(DetailTest, RingBeamAcrossTheDampLevelTakesItsPlace) {
    struct Case {
        float top; // of the ring beam, m
        bool damp;
        float upperEnd;
    } const cases[] = {
        {-0.060F, false, 1440}, // 240 high: from -300 to -60, across the level
        {-0.500F, true, 1000},  // wholly below it: the upper wall ends at its top
    };
    // The ring beam in the entry's first slot, or alone in its second: a second ring beam
    // without a first is drawn as the first (the detail draws its ring beams from the first
    // slot on, and would leave a lone second one out).
    const detailtest::Row rows[] = {{1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        for (const detailtest::Row& row : rows) {
            Drawing().Clear();
            SetSection(1, Section{});
            SetRing(1, 240, 240, 204012, 6200, c.top);
            SetRows({row});
            Draw(1);
            const auto lines = On(EntityKind::LINE, kWallLayer);
            EXPECT_EQ(HasLine(lines, 120, 1440, -120, 1440), c.damp) << c.top << " " << row[4];
            EXPECT_TRUE(HasLine(lines, 120, 1700, 120, c.upperEnd)) << c.top << " " << row[4];
            EXPECT_EQ(On(EntityKind::POLYLINE, "地圈梁剖面").size(), 1U) << c.top << " " << row[4];
        }
    }
}

TEST_F(DetailTest, TitleWritesTheDetailNumberTwiceInFull) {
    SetSection(1, Section{});
    SetRows(std::vector<detailtest::Row>(123, detailtest::Row{1, 0, 0, 0, 0, 0}));
    for (int i : {7, 12, 123}) {
        Drawing().Clear();
        Draw(i);
        const auto titles = On(EntityKind::TEXT, "基础图名");
        ASSERT_EQ(titles.size(), 2U) << i;
        for (const auto& t : titles)
            EXPECT_EQ(t.text, std::to_string(i));
        // One ends 3 paper mm left of the axis, the other begins 3 right of it.
        EXPECT_EQ(titles[0].i0, 1);
        EXPECT_FLOAT_EQ(titles[0].v[0], -60.0F);
        EXPECT_EQ(titles[1].i0, 3);
        EXPECT_FLOAT_EQ(titles[1].v[0], 60.0F);
    }
}

TEST_F(DetailTest, RubbleFootingIsClosedAndUnhatched) {
    Section s;
    s.kind = 5;
    s.b = 2000;
    s.h = 600;
    s.b1 = 150; // step width
    s.h1 = 300; // step height
    s.zj = 500; // top width
    SetSection(1, s);
    SetRows({{1, 0, 0, 0, 0, 0}});
    Draw(1);
    const auto outline = On(EntityKind::POLYLINE, "毛石条基剖面");
    ASSERT_EQ(outline.size(), 1U);
    const auto& v = outline[0].v;
    ASSERT_EQ(v.size(), 27U * 2U);
    EXPECT_EQ(v[0], v[52]);
    EXPECT_EQ(v[1], v[53]);
    EXPECT_TRUE(All(EntityKind::HATCH_RECT).empty());
    // The top mark at the point after the first top point: 1800 above -1.500, which is also
    // where the drawn 0.000 stands (the top lies above it): one mark there.
    EXPECT_EQ(Count(Texts(), "0.300"), 1U);
    EXPECT_EQ(On(EntityKind::LINE, "基础标高").size(), 2U);
}

TEST_F(DetailTest, EntriesSectionsAndKindsThatNameNothingDrawNothing) {
    Section s;
    SetSection(1, s);
    s.kind = 8;
    SetSection(2, s);
    SetRows({{1, 0, 0, 0, 0, 0}, {99, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}});
    for (int i : {0, -1, 4, 2, 3}) {
        Draw(i);
        EXPECT_TRUE(Everything().empty()) << i;
    }
    // A list other than the model's table: its length is not known, nothing is read from it.
    const int other[1][6] = {{1, 0, 0, 0, 0, 0}};
    HTJPM(1, other);
    EXPECT_TRUE(Everything().empty());
    // A ring section that does not exist is no ring beam: the damp-proof line stays.
    SetRows({{1, 0, 5, 0, 0, 0}});
    Draw(1);
    EXPECT_TRUE(On(EntityKind::POLYLINE, "地圈梁剖面").empty());
    EXPECT_TRUE(HasLine(On(EntityKind::LINE, kWallLayer), 120, 1440, -120, 1440));
}

TEST_F(DetailTest, ScaleThatIsNoPositiveNumberIsReported) {
    SetSection(1, Section{});
    SetRows({{1, 0, 0, 0, 0, 0}});
    for (float scale : {0.0F, -20.0F, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        CPAPERPARA.detailScale = scale;
        host_.ClearMessages();
        Draw(1);
        EXPECT_TRUE(Everything().empty()) << scale;
        bool said = false;
        for (const std::string& p : host_.Prompts())
            said = said || p.find("比例") != std::string::npos;
        EXPECT_TRUE(said) << scale;
    }
}

TEST_F(DetailTest, DetailLeavesThePenAndTheModelsStepCodeAsItFoundThem) {
    Section s;
    s.kind = 5; // the rubble outline leaves its layer current
    s.b = 2000;
    s.h = 600;
    s.b1 = 150;
    s.h1 = 300;
    s.zj = 500;
    SetSection(1, s);
    SetRows({{1, 0, 0, 0, 0, 0}});
    CZQDAT.brickStepCode = 12060.0F;
    CPROJECT.brickStepCode = 12060.0F;
    cfgSetPen(7, 3, 2, 5, 7000);
    Draw(1);
    int layer = 9999, lineType = 0, width = 0, colour = 0, flag = 0;
    cfgSetPen(layer, lineType, width, colour, flag);
    EXPECT_EQ((std::array<int, 5>{layer, lineType, width, colour, flag}),
              (std::array<int, 5>{7, 3, 2, 5, 7000}));
    EXPECT_EQ(CZQDAT.brickStepCode, 12060.0F);
    EXPECT_EQ(CPROJECT.brickStepCode, 12060.0F);
}

TEST_F(DetailTest, LaterDimensionsKeepTheDetailsDistancesAfterTheStepChains) {
    // An eccentric brick foot: four chains, the last of which would leave d1 at -1.
    Section s;
    s.ec = 100;
    SetSection(1, s);
    SetRows({{1, 0, 0, 0, 0, 0}});
    Draw(1);
    EXPECT_EQ(CDETAILDIMS.d1, 40.0F);
    EXPECT_EQ(CDETAILDIMS.d2, 100.0F);
    EXPECT_EQ(CDETAILDIMS.d3, 40.0F);
    // The cushion's projections and the first row stand 2 + 5 paper mm from their points; the
    // axis to the footing's edges (from the axis at 0 past the 240 wall) measures from the first
    // row's points, 2 + 5 further out.
    for (const auto& d : All(EntityKind::DIMENSION)) {
        if (d.v[1] == d.v[3] && d.v[1] < 0.0F) { // horizontal, under the footing
            const bool axisToEdge = d.v[0] == 0.0F && std::fabs(d.v[2]) > 120.0F;
            EXPECT_FLOAT_EQ(std::fabs(d.v[7]), axisToEdge ? 280.0F : 140.0F) << d.text;
        }
    }
}

// A section's dimensions measure from drawn edges: every horizontal dimension below the footing
// has its points on the one height of the first row, each at the x of a drawn vertical edge (the
// axis, a wall face, a footing, cushion or blinding edge) whose extension line it continues; the
// second row (the axis to the footing's edges) measures from the first row's points, one row
// further out, its values the edges' distances from the axis; the wall's height above the
// footing is measured on the wall's face. Each kind of section, one eccentric.
TEST_F(DetailTest, DimensionsOfTheSectionStartOnDrawnEdges) {
    struct Case {
        const char* what;
        Section s;
        float left, right; // the second row's values: a brick foot on the blinding ends at
                           // its lowest step
        bool wallHeight;   // the wall above the footing dimensioned (not above the rubble's top)
    };
    const Case cases[] = {
        {"brick", Section{}, 600, 600, true},
        {"eccentric brick", Section{.ec = 100}, 540, 720, true},
        {"cushion", Section{.kind = 2, .b = 1500, .h = 300, .zj = 1000}, 750, 750, true},
        {"brick on concrete", Section{.kind = 3, .b = 1500, .h = 300, .b1 = 6060}, 750, 750, true},
        {"rib", Section{.kind = 4, .b = 2000, .h = 300, .h1 = 800, .b1 = 400}, 1000, 1000, true},
        {"rubble", Section{.kind = 5, .b = 2000, .h = 600, .h1 = 300, .b1 = 150, .zj = 500}, 1000,
         1000, false},
    };
    for (const Case& c : cases) {
        DrawAlone(c.s);
        // The x of every drawn vertical edge.
        std::vector<float> edges;
        for (const auto& e : Everything()) {
            if (e.kind == EntityKind::LINE && std::fabs(e.v[0] - e.v[2]) < 0.01F)
                edges.push_back(e.v[0]);
            if (e.kind == EntityKind::POLYLINE)
                for (std::size_t k = 0; k + 3 < e.v.size(); k += 2)
                    if (std::fabs(e.v[k] - e.v[k + 2]) < 0.01F)
                        edges.push_back(e.v[k]);
            if (e.kind == EntityKind::HATCH_RECT) {
                edges.push_back(e.v[0]);
                edges.push_back(e.v[2]);
            }
        }
        std::vector<float> heights;
        std::vector<std::string> second;
        for (const auto& d : All(EntityKind::DIMENSION)) {
            if (d.v[1] != d.v[3] || d.v[1] >= 0.0F)
                continue;
            heights.push_back(d.v[1]);
            for (const float x : {d.v[0], d.v[2]})
                EXPECT_TRUE(std::any_of(edges.begin(), edges.end(),
                                        [x](float e) { return std::fabs(e - x) < 0.5F; }))
                    << c.what << ": '" << d.text << "' point at x " << x << " on no edge";
            if (std::fabs(d.v[7]) > 140.0F)
                second.push_back(d.text);
        }
        ASSERT_FALSE(heights.empty()) << c.what;
        for (const float h : heights)
            EXPECT_EQ(h, heights[0]) << c.what;
        EXPECT_EQ(second, (std::vector<std::string>{std::to_string(static_cast<int>(c.left)),
                                                    std::to_string(static_cast<int>(c.right))}))
            << c.what;
        // The wall's height above the footing, the vertical dimension reaching highest (to the
        // drawn 0.000): both points on the wall's right face (the 240 wall's, at 120), which a
        // wall line passes through at the upper one.
        auto dims = All(EntityKind::DIMENSION);
        std::erase_if(dims, [](const auto& d) { return d.v[0] != d.v[2]; });
        const auto wall =
            std::max_element(dims.begin(), dims.end(), [](const auto& a, const auto& b) {
                return std::max(a.v[1], a.v[3]) < std::max(b.v[1], b.v[3]);
            });
        ASSERT_NE(wall, dims.end()) << c.what;
        if (!c.wallHeight)
            continue;
        EXPECT_EQ(wall->v[0], 120.0F) << c.what;
        EXPECT_EQ(wall->v[2], 120.0F) << c.what;
        const float top = std::max(wall->v[1], wall->v[3]);
        const auto faces = On(EntityKind::LINE, "条基剖面砖墙");
        EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [top](const auto& l) {
            return l.v[0] == 120.0F && l.v[2] == 120.0F && std::min(l.v[1], l.v[3]) < top &&
                   std::max(l.v[1], l.v[3]) > top;
        })) << c.what;
    }
}

// The ledge of the concrete base beside a brick foot (50) is measured on the base's top, where
// the base's outline turns down, its dimension line above the foot's steps.
TEST_F(DetailTest, LedgeBesideABrickFootOnConcreteIsMeasuredOnTheBaseTop) {
    DrawAlone(Section{.kind = 3, .b = 1500, .h = 300, .b1 = 6060});
    const auto dims = All(EntityKind::DIMENSION);
    const auto ledge =
        std::find_if(dims.begin(), dims.end(), [](const auto& d) { return d.text == "50"; });
    ASSERT_NE(ledge, dims.end());
    EXPECT_EQ(ledge->v[1], 300.0F);
    EXPECT_EQ(ledge->v[3], 300.0F);
    EXPECT_FLOAT_EQ(ledge->v[0] - ledge->v[2], 50.0F);
    // The base's outline has a corner at the ledge's outer point.
    const float x = ledge->v[2];
    bool corner = false;
    for (const auto& e : Everything())
        if (e.kind == EntityKind::LINE || e.kind == EntityKind::POLYLINE)
            for (std::size_t k = 0; k + 1 < e.v.size(); k += 2)
                corner = corner || (std::fabs(e.v[k] - x) < 0.01F && e.v[k + 1] == 300.0F);
    EXPECT_TRUE(corner);
    // The line stands above the foot's steps, as before.
    float top = 0.0F;
    for (const auto& p : On(EntityKind::POLYLINE, "条基剖面砖墙"))
        for (std::size_t k = 1; k < p.v.size(); k += 2)
            top = std::max(top, p.v[k]);
    EXPECT_GT(top, 300.0F);
    EXPECT_GT(300.0F + std::fabs(ledge->v[7]), top);
}

// The ledge's number "50", longer than the ledge, stands clear of every other dimension's lines
// (their dimension lines and their extension lines with the overshoot past them): the top
// chain's first extension line rises from the ledge's inner point past the ledge's dimension
// line. Its box is the number's measured length on its baseline, the text's height high; the
// ledge's value and points stay.
TEST_F(DetailTest, LedgeNumberStandsClearOfTheOtherDimensionsLines) {
    const Section sections[] = {
        {.kind = 3, .b = 1500, .h = 300, .b1 = 6060},
        {.kind = 3, .b = 1500, .h = 300, .b1 = 6060, .hendl = 150, .hendr = 150},
        {.kind = 3, .b = 2000, .h = 250, .b1 = 6060, .ec = 100},
    };
    for (const Section& section : sections) {
        SCOPED_TRACE(testing::Message() << "B " << section.b << " H " << section.h);
        DrawAlone(section);
        const auto dims = All(EntityKind::DIMENSION);
        const auto ledge =
            std::find_if(dims.begin(), dims.end(), [](const auto& d) { return d.text == "50"; });
        ASSERT_NE(ledge, dims.end());
        EXPECT_EQ(ledge->v[1], ledge->v[3]);
        EXPECT_FLOAT_EQ(ledge->v[0] - ledge->v[2], 50.0F);
        // The number at its measured length.
        const double length = drawkit::TextExtent(ledge->text, ledge->v[4]);
        for (const drawn::Ent& d : dims) {
            if (&d == &*ledge)
                continue;
            const cadhost::DimensionFrame g = cadhost::DimensionGeometry(d.v, d.i0);
            EXPECT_FALSE(CrossesNumberOfLength(*ledge, length, g.d1x, g.d1y, g.d2x, g.d2y))
                << "the line of '" << d.text << "' through the ledge's number";
            for (const detailtest::ExtensionLine& e : detailtest::ExtensionLines(d))
                EXPECT_FALSE(CrossesNumberOfLength(*ledge, length, e.x1, e.y1, e.x2, e.y2))
                    << "an extension line of '" << d.text << "' through the ledge's number";
        }
    }
}

TEST_F(DetailTest, WallOfNoWidthGivesTheStubsHeightsAndDrawsNoWall) {
    Section s;
    s.bwall = 0;
    s.bottom = -3.0F;
    SetSection(1, s);
    float wa[16] = {};
    GETTJSECWA(1, wa);
    wa[2] *= 1000.0F;
    const int iql[2] = {0, 0};
    float yw = -1.0F, yb = -1.0F;
    DRAWWALLOFTJ(wa, 720.0F, yw, yb, iql);
    EXPECT_EQ(yw, 2120.0F);
    EXPECT_EQ(yb, 0.0F);
    EXPECT_TRUE(Everything().empty());
}

TEST_F(DetailTest, WidestBrickFootIsDrawnWholeAndItsLongChainsAsTotals) {
    // 255 steps of 60 a side and 100 off centre: the outline's 1024 points.
    Section s;
    s.b = 40000;
    s.ec = 100;
    SetSection(1, s);
    SetRows({{1, 0, 0, 0, 0, 0}});
    Draw(1);
    const auto outline = On(EntityKind::POLYLINE, kWallLayer);
    ASSERT_EQ(outline.size(), 2U);
    // From the lowest left step, 120 + 255 x 60 out, to the lowest right one.
    EXPECT_EQ(outline[0].v[0], -15420.0F);
    EXPECT_EQ(outline[0].v[1], 0.0F);
    const auto& last = outline[1].v;
    EXPECT_EQ(last[last.size() - 2], 15420.0F);
    EXPECT_EQ(last[last.size() - 1], 0.0F);
    // The top chain lists 255 widths: more than a chain's text holds, so the total.
    std::size_t totals = 0;
    for (const auto& d : All(EntityKind::DIMENSION))
        totals += d.text == "15300" ? 1U : 0U;
    EXPECT_GE(totals, 1U);
}

} // namespace

namespace {

// An eccentric brick footing (kind 6, B 1200, EC 100): its whole steps reach 40 past the left
// edge (-540) and 20 past the right (720). The bottom rows measure the foot as drawn: 420 and
// 600 beside the wall (7 and 10 steps of 60, as the step chains say), 540 and 720 from the axis,
// not the 500 and 700 of the nominal edges. A centred one (EC 0) ends on them.
TEST_F(DetailTest, BrickFootIsDimensionedAsDrawn) {
    struct Case {
        int ec;
        std::vector<std::string> horizontal; // sorted
    } const cases[] = {
        {100, {"10x60", "120", "120", "420", "540", "600", "720", "7x60"}},
        {0, {"120", "120", "480", "480", "600", "600", "8x60"}},
    };
    for (const Case& c : cases) {
        Section s;
        s.ec = c.ec;
        DrawAlone(s);
        std::vector<std::string> dims;
        for (const drawn::Ent& e : All(EntityKind::DIMENSION)) {
            if (e.v[1] == e.v[3])
                dims.push_back(e.text);
        }
        std::sort(dims.begin(), dims.end());
        EXPECT_EQ(dims, c.horizontal) << c.ec;
    }
}

// The drawn segments of a detail with their layers: lines, polylines' pieces and hatched
// rectangles' edges.
struct Piece {
    float x1, y1, x2, y2;
    int layer;
};
std::vector<Piece> Pieces(const std::vector<drawn::Ent>& all) {
    std::vector<Piece> out;
    for (const auto& e : all) {
        const int layer = e.pen.layer;
        if (e.kind == EntityKind::LINE) {
            out.push_back({e.v[0], e.v[1], e.v[2], e.v[3], layer});
        } else if (e.kind == EntityKind::POLYLINE) {
            for (std::size_t k = 0; k + 3 < e.v.size(); k += 2)
                out.push_back({e.v[k], e.v[k + 1], e.v[k + 2], e.v[k + 3], layer});
        } else if (e.kind == EntityKind::HATCH_RECT) {
            const float a = e.v[0], b = e.v[1], c = e.v[2], d = e.v[3];
            for (const Piece& p : {Piece{a, b, c, b, layer}, Piece{c, b, c, d, layer},
                                   Piece{c, d, a, d, layer}, Piece{a, d, a, b, layer}})
                out.push_back(p);
        }
    }
    return out;
}

bool OnPiece(const Piece& p, float x, float y) {
    const float dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    const float n = dx * dx + dy * dy;
    const float t =
        n == 0.0F ? 0.0F : std::clamp(((x - p.x1) * dx + (y - p.y1) * dy) / n, 0.0F, 1.0F);
    return std::hypot(x - (p.x1 + t * dx), y - (p.y1 + t * dy)) < 0.5F;
}

// Whether the point (x, y) of a vertical dimension whose line stands at `line` lies on a drawn
// piece, or continues a horizontal drawn edge on the side away from the line with nothing drawn
// across the gap before that edge (the extension line carries on the edge).
bool MeasuresADrawnPoint(const std::vector<Piece>& pieces, float x, float y, float line) {
    if (std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return OnPiece(p, x, y); }))
        return true;
    const float away = line > x ? -1.0F : 1.0F;
    float edge = std::numeric_limits<float>::max();
    for (const Piece& p : pieces) {
        if (std::fabs(p.y1 - y) < 0.5F && std::fabs(p.y2 - y) < 0.5F) {
            const float near = std::min((p.x1 - x) * away, (p.x2 - x) * away);
            if (near > 0.0F)
                edge = std::min(edge, near);
        }
    }
    if (edge == std::numeric_limits<float>::max())
        return false;
    for (const Piece& p : pieces) {
        const float lo = std::min(p.y1, p.y2), hi = std::max(p.y1, p.y2);
        if (p.y1 == p.y2 || y < lo - 0.5F || y > hi + 0.5F)
            continue;
        const float at = p.x1 + (p.x2 - p.x1) * (y - p.y1) / (p.y2 - p.y1);
        const float along = (at - x) * away;
        if (along > 0.5F && along < edge - 0.5F)
            return false;
    }
    return true;
}

// The heights of the sections as a draughtsman measures them: every point of a vertical
// dimension on a drawn edge or corner (or where it continues a drawn edge), among them the brick
// foot's step chains to its top, where the wall's face runs on (the joint of wall and foot
// drawn across the wall), the heights at a rib measured on the rib's face and the cushion's
// height; no number crossed by a line of the section; the values as the section's geometry
// gives them (an eccentric 240 wall on 1200 of brick foot, 7 and 10 steps of 60 under 900:
// 3 x (120 + 60) + 120 + 240 and 5 x (120 + 60), 600 of wall to 0.000, the blinding's 150;
// centred, 8 steps a side under 4 x (120 + 60) = 720 and 780 of wall; a rib footing 300 high
// at its 400 rib and 200 at its edges, the rib 800 high, 100 of cushion, 700 of wall); the rib
// footing and a brick foot on concrete whose tops run out to sharp edges measure no edge height
// (no "0"), the latter with edges 150 measuring 150 + 150.
TEST_F(DetailTest, HeightsMeasureDrawnPointsAndTheirNumbersStandClear) {
    struct Case {
        const char* what;
        Section s;
        std::vector<std::string> heights; // sorted
    } const cases[] = {
        {"brick foot",
         Section{.ec = 100},
         {"150", "3x(120+60)+120+240", "5x(120+60)", "600", "900"}},
        {"centred brick foot", Section{}, {"150", "4x(120+60)", "720", "780"}},
        {"rib",
         Section{.kind = 4, .b = 2000, .h = 300, .h1 = 800, .b1 = 400, .hendl = 200, .hendr = 200},
         {"100", "200", "300", "500", "700"}},
        {"rib, sharp edges",
         Section{.kind = 4, .b = 2000, .h = 300, .h1 = 800, .b1 = 400},
         {"100", "300", "500", "700"}},
        {"brick on concrete, sharp edges",
         Section{.kind = 3, .b = 1500, .h = 300, .b1 = 6060},
         {"100", "1080", "120", "120", "300"}},
        {"brick on concrete, edges 150",
         Section{.kind = 3, .b = 1500, .h = 300, .b1 = 6060, .hendl = 150, .hendr = 150},
         {"100", "1080", "120", "120", "150", "150"}},
    };
    const int dimLayer = detailtest::LayerOf("基础标注尺寸");
    for (const Case& c : cases) {
        DrawAlone(c.s);
        const std::vector<Piece> pieces = Pieces(Everything());
        std::vector<std::string> heights;
        for (const drawn::Ent& d : All(EntityKind::DIMENSION)) {
            if (std::fabs(d.v[0] - d.v[2]) > 0.01F)
                continue;
            heights.push_back(d.text);
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
            for (const float y : {d.v[1], d.v[3]})
                EXPECT_TRUE(MeasuresADrawnPoint(pieces, d.v[0], y, static_cast<float>(f.d1x)))
                    << c.what << ": '" << d.text << "' point (" << d.v[0] << ", " << y
                    << ") on nothing drawn";
            for (const Piece& p : pieces)
                EXPECT_FALSE(p.layer != dimLayer && CrossesNumber(d, p.x1, p.y1, p.x2, p.y2))
                    << c.what << ": '" << d.text << "' crossed by (" << p.x1 << ", " << p.y1
                    << ")-(" << p.x2 << ", " << p.y2 << ")";
        }
        std::sort(heights.begin(), heights.end());
        EXPECT_EQ(heights, c.heights) << c.what;
    }
}

} // namespace
