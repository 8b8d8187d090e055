// The slab bar symbol, the clipping of a bar line to a region and the bar point on an arc beam.
#include "plan/slab/slabbars.h"

#include "annotation/plan/textboxes.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "slabtest.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

using cadhost::EntityKind;
using slabtest::Ent;
using slabtest::Points;
using slabtest::SlabTest;
using Pts = std::vector<std::pair<float, float>>;

constexpr float S = slabtest::kS;

void ExpectPoints(const Pts& got, const Pts& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 0.01F) << what << ", point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 0.01F) << what << ", point " << i;
    }
}

int LayerOf(std::string_view name) {
    int pen[5] = {};
    GETLAYERBYNAME(name.data(), static_cast<int>(name.size()), pen);
    return pen[0];
}

using SlabBarTest = SlabTest;

// The bar line and its end marks, by the six rules; bars at (1000, 2000), S = 100.
TEST_F(SlabBarTest, BarLineAndEndMarks) {
    constexpr float x = 1000.0F, y = 2000.0F;
    const float st = 1.4F * S * std::sqrt(0.5F); // a stroke's legs at 45 degrees
    struct Case {
        const char* what;
        int dir, l1, l2, l3, grade;
        Pts points;
    };
    const Case cases[] = {
        {"along 0, end code 0: legs down",
         0,
         3000,
         0,
         0,
         2,
         {{x, y - 2 * S}, {x, y}, {x + 3000, y}, {x + 3000, y - 2 * S}}},
        {"along 0, end code 1: legs up",
         0,
         3000,
         0,
         1,
         2,
         {{x, y + 2 * S}, {x, y}, {x + 3000, y}, {x + 3000, y + 2 * S}}},
        {"grade I along, end code 0: legs before hooks",
         0,
         3000,
         0,
         0,
         1,
         {{x, y - 2 * S}, {x, y}, {x + 3000, y}, {x + 3000, y - 2 * S}}},
        {"along 900, end code 0: legs to the right",
         900,
         1500,
         0,
         0,
         3,
         {{x + 2 * S, y}, {x, y}, {x, y + 1500}, {x + 2 * S, y + 1500}}},
        {"polyline segment: the bare line", 0, 800, 2, 2, 1, {{x, y}, {x + 800, y}}},
        {"grade I, end code 1 with length 2: hooks",
         0,
         3000,
         300,
         1,
         1,
         {{x + S, y + S},
          {x, y + S},
          {x, y},
          {x + 3000, y},
          {x + 3000, y + S},
          {x + 3000 - S, y + S}}},
        {"grade II, end code 0 with length 2: strokes",
         0,
         3000,
         300,
         0,
         2,
         {{x + st, y - st}, {x, y}, {x + 3000, y}, {x + 3000 - st, y - st}}},
        {"grade I across 900, 600 / 400: hooks up and inward",
         900,
         0,
         600,
         400,
         1,
         {{x - 600 + S, y + S},
          {x - 600, y + S},
          {x - 600, y},
          {x + 400, y},
          {x + 400, y + S},
          {x + 400 - S, y + S}}},
        {"grade II across 0, 600 / 400: strokes",
         0,
         0,
         600,
         400,
         2,
         {{x - st, y - 600 + st}, {x, y - 600}, {x, y + 400}, {x - st, y + 400 - st}}},
    };
    for (const Case& c : cases) {
        ClearAll();
        HGJ(x, y, c.dir, c.l1, c.l2, c.l3, 12, 200, 0, 0, c.grade, S, 1, 0);
        const auto lines = All(EntityKind::POLYLINE);
        ASSERT_EQ(lines.size(), 1U) << c.what;
        ExpectPoints(Points(lines[0]), c.points, c.what);
        EXPECT_EQ(lines[0].pen.layer, LayerOf("基础钢筋线")) << c.what;
    }
}

// The label texts, the count over a spread width and the two dimensions of a bar across.
TEST_F(SlabBarTest, LabelsCountsAndDimensions) {
    const std::string g2 = "\x83";
    struct Case {
        const char* what;
        int dir, l1, l2, l3, spacing, noLabel;
        std::vector<std::string> texts;
        std::vector<std::string> dims;
    };
    const Case cases[] = {
        {"spread 2000 @ 200: 11 bars",
         900,
         -2000,
         600,
         400,
         200,
         0,
         {"11" + g2 + "12", "@200"},
         {"600", "400"}},
        {"spread 1900 @ 200: 10 bars",
         900,
         -1900,
         600,
         400,
         200,
         0,
         {"10" + g2 + "12", "@200"},
         {"600", "400"}},
        {"across, no spread: no count",
         900,
         0,
         600,
         400,
         150,
         0,
         {g2 + "12", "@150"},
         {"600", "400"}},
        {"spacing 0 under a spread: no count",
         900,
         -2000,
         600,
         400,
         0,
         0,
         {g2 + "12", "@0"},
         {"600", "400"}},
        {"no-label flag", 900, -2000, 600, 400, 200, 1, {}, {"600", "400"}},
        {"along: one text", 0, 3000, 0, 0, 200, 0, {g2 + "12@200"}, {}},
    };
    for (const Case& c : cases) {
        ClearAll();
        HGJ(0.0F, 0.0F, c.dir, c.l1, c.l2, c.l3, 12, c.spacing, 7, c.noLabel, 2, S, 1, 0);
        std::vector<std::string> texts;
        for (const Ent& t : All(EntityKind::TEXT)) {
            texts.push_back(t.text);
            EXPECT_EQ(t.pen.layer, LayerOf("基础标注钢筋")) << c.what;
        }
        EXPECT_EQ(texts, c.texts) << c.what;
        std::vector<std::string> dims;
        for (const Ent& d : All(EntityKind::DIMENSION))
            dims.push_back(d.text);
        EXPECT_EQ(dims, c.dims) << c.what;
        // The number is marked whatever the label.
        const auto marks = All(EntityKind::REBAR_MARK);
        ASSERT_EQ(marks.size(), 1U) << c.what;
        EXPECT_EQ(marks[0].i0, 7) << c.what;
    }
}

// The label of a bar along its direction sits d from the start: half the length plus 2 S below
// 5000, plus 8 S from 5000 on; 0.2 to the left. The bar mark, its digits 2.5 S high in a circle
// of radius 2.5 S, is 4.5 S along and 1.3 radii (3.25 S) left of the bar's start.
TEST_F(SlabBarTest, PlacesOfTheLabelAndTheMark) {
    struct Case {
        int l1;
        float d;
    };
    for (const Case& c : {Case{3000, 1700.0F}, Case{6000, 3800.0F}, Case{4999, 2699.0F}}) {
        ClearAll();
        HGJ(0.0F, 0.0F, 0, c.l1, 0, 0, 12, 200, 3, 0, 2, S, 1, 0);
        const auto texts = All(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_NEAR(texts[0].v[0], c.d, 0.01F) << c.l1;
        EXPECT_NEAR(texts[0].v[1], 0.2F, 0.001F) << c.l1;
        EXPECT_EQ(texts[0].i0, 3);
        EXPECT_EQ(texts[0].i1, 1);
        const auto marks = All(EntityKind::REBAR_MARK);
        ASSERT_EQ(marks.size(), 1U);
        EXPECT_NEAR(marks[0].v[0], 4.5F * S, 0.05F);
        EXPECT_NEAR(marks[0].v[1], 3.25F * S, 0.05F);
        EXPECT_NEAR(marks[0].v[2], 5.0F * S, 0.01F); // the circle's diameter
    }
}

// A bar's label along it ("Φ12@200", drawn from 3800 on a bar of 6000) that a line of another
// layer runs through moves along its bar to the nearest place clear of it, a character's room
// from it, the whole label beside the bar; with its own side of the bar struck along the whole
// bar it goes to the other side; struck on both sides it stays.
TEST_F(SlabBarTest, LabelAlongABarStepsClearOfTheLinesThroughIt) {
    enum class Place { BEFORE_THE_LINE, BELOW, STAYS };
    struct Case {
        const char* what;
        std::vector<annotation::Segment> lines;
        Place place;
    };
    const Case cases[] = {
        {"a line across the bar at 4500",
         {{4500.0F, -1000.0F, 4500.0F, 1000.0F}},
         Place::BEFORE_THE_LINE},
        {"a line along the bar over it", {{-100.0F, 150.0F, 6100.0F, 150.0F}}, Place::BELOW},
        {"lines along the bar on both sides",
         {{-100.0F, 150.0F, 6100.0F, 150.0F}, {-100.0F, -150.0F, 6100.0F, -150.0F}},
         Place::STAYS},
    };
    for (const Case& c : cases) {
        ClearAll();
        SetSpacingsOffBars(); // what the tests before drew is forgotten
        for (const annotation::Segment& l : c.lines)
            cfgDrawLine(l.x1, l.y1, l.x2, l.y2);
        HGJ(0.0F, 0.0F, 0, 6000, 0, 2, 12, 200, 0, 0, 2, S, 1, 0);
        SetSpacingsOffBars();
        const auto texts = All(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U) << c.what;
        const Ent& t = texts[0]; // x y width height angle
        const float x = t.v[0], y = t.v[1], w = t.v[2], h = t.v[3];
        const float run = drawkit::TextExtent(t.text, w);
        if (c.place == Place::STAYS) {
            EXPECT_NEAR(x, 3800.0F, 0.01F) << c.what;
            EXPECT_NEAR(y, 0.2F, 0.01F) << c.what;
            continue;
        }
        const annotation::TextBox box =
            annotation::TextBoxOf(t.text, x, y, t.v[4], t.i0, t.i1, w, h);
        for (const annotation::Segment& l : c.lines)
            EXPECT_FALSE(annotation::StrikesText(box, l)) << c.what << ": at " << x << ", " << y;
        EXPECT_GE(x, 0.0F) << c.what;
        EXPECT_LE(x + run, 6000.0F) << c.what;
        if (c.place == Place::BELOW) {
            EXPECT_NEAR(x, 3800.0F, 0.01F) << c.what;
            EXPECT_NEAR(y, -0.2F - h, 0.01F) << c.what;
        } else {
            // Within a step of half its height of the character's room before the line.
            EXPECT_NEAR(y, 0.2F, 0.01F) << c.what;
            EXPECT_LE(x + run + w, 4500.0F + 0.02F * h) << c.what;
            EXPECT_GT(x + run + w + 0.5F * h, 4500.0F) << c.what;
        }
    }
}

// The texts over and under a bar's point ("Φ12" standing over it, "@150" hanging under it, each
// beginning 2 S out along the second arm) go to their places on the first arm's side, ending
// there, where a bar's leg stands against their first character; a leg through both places
// leaves them where they were.
TEST_F(SlabBarTest, TextsAtABarsPointLeaveALegStandingAgainstThem) {
    const std::string g2 = "\x83";
    struct Case {
        const char* what;
        std::vector<annotation::Segment> legs;
        bool moved;
    };
    // Drawn across (dir 900) the second arm runs east: the texts begin at x = 199, 19.9 over and
    // under the point; a leg square to them 1 unit into their first character, and one through
    // both places on the first arm's side (ending at x = -199).
    const annotation::Segment touching{200.0F, -1000.0F, 200.0F, 1000.0F};
    const annotation::Segment acrossOther{-300.0F, -1000.0F, -300.0F, 1000.0F};
    const Case cases[] = {
        {"a leg against their first character", {touching}, true},
        {"legs against them here and through them there", {touching, acrossOther}, false},
    };
    for (const Case& c : cases) {
        ClearAll();
        SetSpacingsOffBars(); // what the tests before drew is forgotten
        int pen[5] = {};
        GETLAYERBYNAME("基础钢筋线", static_cast<int>(std::string_view("基础钢筋线").size()), pen);
        cfgSetPen(pen[0], 0, 1, 1, 0);
        for (const annotation::Segment& l : c.legs)
            cfgDrawLine(l.x1, l.y1, l.x2, l.y2);
        // Arms of 1500, so that their end strokes stand clear of either place.
        HGJ(0.0F, 0.0F, 900, 0, 1500, 1500, 12, 150, 0, 0, 2, S, 1, 0);
        SetSpacingsOffBars();
        int seen = 0;
        for (const Ent& t : All(EntityKind::TEXT)) {
            if (t.text != g2 + "12" && t.text != "@150")
                continue;
            ++seen;
            // Along the second arm (x > 0) where they were drawn, the first where moved.
            EXPECT_EQ(t.v[0] < 0.0F, c.moved) << c.what << ": " << t.text << " at " << t.v[0];
            EXPECT_EQ(t.i0, c.moved ? 1 : 3) << c.what << ": " << t.text;
        }
        EXPECT_EQ(seen, 2) << c.what;
    }
}

// Layer modes, display-only drawing and the dimension variables handed back.
TEST_F(SlabBarTest, LayersRecordingAndDimensionVariables) {
    CDIMVARS.IDIMLAYER = 17;
    HGJ(0.0F, 0.0F, 900, -2000, 600, 400, 12, 200, 7, 0, 2, S, 1, 1);
    EXPECT_EQ(All(EntityKind::POLYLINE).at(0).pen.hostLayer, 200);
    EXPECT_EQ(All(EntityKind::TEXT).at(0).pen.hostLayer, 100);
    EXPECT_EQ(CDIMVARS.IDIMLAYER, 17);
    EXPECT_EQ(CDIMVARS.IDIMPEN, 0);

    ClearAll();
    HGJ(0.0F, 0.0F, 900, -2000, 600, 400, 12, 200, 7, 0, 2, S, 0, 0);
    EXPECT_TRUE(All(EntityKind::POLYLINE).empty());
    EXPECT_EQ(Shown(EntityKind::POLYLINE).size(), 1U);
    EXPECT_EQ(Shown(EntityKind::DIMENSION).size(), 2U);
    EXPECT_TRUE(host_.IsRecording());
}

// ---- Clipping

struct ClipCase {
    const char* what;
    Pts outline;
    int dir;
    float px, py;
    int inside, count;
    Pts crossings;
};

using ClipTest = SlabTest;

TEST_F(ClipTest, CrossingsSortedAlongTheLineAndTheLengthInside) {
    const Pts rect{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    const Pts u{{0, 0},       {3000, 0},    {3000, 2000}, {2000, 2000},
                {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
    const Pts narrow{{0, 0}, {10, 0}, {10, 500}, {0, 500}};
    const ClipCase cases[] = {
        {"through the middle", rect, 0, 300, 250, 1000, 2, {{0, 250}, {1000, 250}}},
        {"vertical", rect, 900, 400, 100, 500, 2, {{400, 0}, {400, 500}}},
        {"at 45 degrees", rect, 450, 0, 0, 707, 2, {{0, 0}, {500, 500}}},
        {"outside", rect, 0, 300, 800, 10, 0, {}},
        {"a 10 mm chord is no outside", narrow, 0, 5, 250, 10, 2, {{0, 250}, {10, 250}}},
        {"a U: two runs",
         u,
         0,
         500,
         1500,
         2000,
         4,
         {{0, 1500}, {1000, 1500}, {2000, 1500}, {3000, 1500}}},
    };
    for (const ClipCase& c : cases) {
        std::vector<float> ox(c.outline.size() + 1), oy(c.outline.size() + 1);
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            ox[i] = c.outline[i].first;
            oy[i] = c.outline[i].second;
        }
        int inside = -1, count = -1;
        int cx[8] = {}, cy[8] = {};
        const int n = static_cast<int>(c.outline.size());
        QJDCD1(ox.data(), oy.data(), n, c.dir, c.px, c.py, inside, cx, cy, count);
        EXPECT_EQ(inside, c.inside) << c.what;
        ASSERT_EQ(count, c.count) << c.what;
        Pts got;
        for (int i = 0; i < count; ++i)
            got.emplace_back(static_cast<float>(cx[i]), static_cast<float>(cy[i]));
        ExpectPoints(got, c.crossings, c.what);
        EXPECT_EQ(ox[static_cast<std::size_t>(n)], ox[0]) << c.what; // closed
    }
    const auto prompts = host_.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), "注意给定的位置在板外! \\"), 1);
}

TEST_F(ClipTest, MoreThanEightCrossingsOrTwoHundredVerticesAreRefused) {
    // A comb of five teeth: a horizontal line through the teeth crosses ten edges.
    Pts comb{{0, 0}, {1000, 0}};
    for (int t = 4; t >= 0; --t) {
        const float x0 = 200.0F * static_cast<float>(t);
        comb.insert(comb.end(), {{x0 + 200, 500}, {x0 + 100, 500}, {x0 + 100, 100}, {x0, 100}});
    }
    comb.back() = {0, 500};
    std::vector<float> ox(comb.size() + 1), oy(comb.size() + 1);
    for (std::size_t i = 0; i < comb.size(); ++i) {
        ox[i] = comb[i].first;
        oy[i] = comb[i].second;
    }
    int inside = 0, count = -1;
    int cx[8] = {}, cy[8] = {};
    QJDCD1(ox.data(), oy.data(), static_cast<int>(comb.size()), 0, 50.0F, 300.0F, inside, cx, cy,
           count);
    EXPECT_EQ(count, 0);
    std::vector<float> big(202, 0.0F);
    QJDCD1(big.data(), big.data(), 201, 0, 0.0F, 0.0F, inside, cx, cy, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host_.Prompts().size(), 2U);
}

// ---- Arcs

TEST_F(ClipTest, PointMovedOntoTheArcWithItsTangent) {
    design::At(CSLABGJ.XCYH, 3) = 0.0F;
    design::At(CSLABGJ.YCYH, 3) = 0.0F;
    struct Case {
        float x, y;
        float ex, ey;
        int dir;
    };
    const Case cases[] = {
        {0, 500, 0, 1000, 0},
        {-500, 0, -1000, 0, 900},
        {0, -500, 0, -1000, 0},
        {500, 500, 707.1F, 707.1F, -450},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        int dir = 77;
        QHJD(x, y, dir, -3, 1000.0F, 0.0F);
        EXPECT_NEAR(x, c.ex, 0.05F) << c.x << ", " << c.y;
        EXPECT_NEAR(y, c.ey, 0.05F) << c.x << ", " << c.y;
        EXPECT_EQ(dir, c.dir) << c.x << ", " << c.y;
    }
    float x = 5.0F, y = 6.0F;
    int dir = 77;
    QHJD(x, y, dir, 0, 1000.0F, 0.0F);
    EXPECT_EQ(x, 5.0F);
    EXPECT_EQ(dir, 77);
    EXPECT_EQ(host_.Prompts().size(), 1U);
}

} // namespace
