// The placement of slab bars: automatic from the bar table, by picks, free bars; its stores and
// the redraw that draws the stored bars again; the two point tests.
#include "plan/slab/slabplace.h"

#include "plan/entries.h"
#include "slabtest.h"

#include <cmath>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;
using design::At;
using slabtest::Ent;
using slabtest::kS;
using slabtest::Points;
using slabtest::SlabTest;

class SlabPlaceTest : public SlabTest {
protected:
    void SetUp() override {
        SlabTest::SetUp();
        CFBCTRL.IG2_ = 2;
        // Rows: d, L, n, extents 4 and 5, spacing, spread width, weight.
        for (int r = 1; r <= 5; ++r) {
            const int row[8] = {10 + 2 * r, 3000, 10, 600, 400, 200, 2000, 0};
            for (int c = 1; c <= 8; ++c)
                At(CFBSECGJ.JGJ, r, c) = row[c - 1];
        }
        CFBCTRL.NUG_ = 5;
    }
    void NodeAt(int j, int x, int y) {
        At(CFBSPAN.JXY, j, 1) = x;
        At(CFBSPAN.JXY, j, 2) = y;
        CFBCTRL.NJJ_ = std::max(CFBCTRL.NJJ_, j);
    }
    void Beam(int e, int dir, int ni, int nj, float length, int row) {
        At(CFBSPAN.IBEM1, e, 1) = dir;
        At(CFBSPAN.IBEM1, e, 2) = ni;
        At(CFBSPAN.IBEM1, e, 3) = nj;
        At(CFBSPAN.GL, e) = length;
        At(CFBDESIGN.NGC, e) = row;
        CFBCTRL.NB_ = std::max(CFBCTRL.NB_, e);
    }
    // Region i: a closed outline of whole-mm vertices, its bar direction and label point.
    void Region(int i, const std::vector<std::pair<int, int>>& outline, int dir, int px, int py) {
        const int n = static_cast<int>(outline.size());
        for (int v = 1; v <= n + 1; ++v) {
            const auto& p = outline[static_cast<std::size_t>((v - 1) % n)];
            At(CSLABGJ.IBLX, i, v) = p.first;
            At(CSLABGJ.IBLY, i, v) = p.second;
        }
        At(CSLABGJ.IBLK, i, 4) = dir;
        At(CSLABGJ.IBLK, i, 5) = n;
        At(CSLABGJ.JBZ, i, 1) = px;
        At(CSLABGJ.JBZ, i, 2) = py;
        CFBCTRL.NBO_ = std::max(CFBCTRL.NBO_, i);
    }
    void Push(InputEvent e) { host_.Input().Push(std::move(e)); }
    // The points where the column bars across their direction stand: their dimensions, measured
    // from there out to the bar's ends, begin there.
    std::vector<std::pair<float, float>> BarPoints(const std::vector<Ent>& dims) const {
        std::vector<std::pair<float, float>> p;
        for (std::size_t i = 0; i < dims.size(); i += 2)
            p.emplace_back(dims[i].v[0], dims[i].v[1]);
        return p;
    }
    plan::slab::SlabPlacements& Store() { return plan::slab::SlabStore(); }
};

void ExpectNear(const std::vector<std::pair<float, float>>& got,
                const std::vector<std::pair<float, float>>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 0.05F) << what << " " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 0.05F) << what << " " << i;
    }
}

// ---- Automatic placement

// Node code +-(30, 2, 5): row 2 at 30 degrees, row 5 at -60 (negative: -30 and 60); each bar's
// point lies t from the node along its direction turned by 90 degrees, t = the column's larger
// side / 2 + 3 s = 300 + 300.
TEST_F(SlabPlaceTest, ColumnBarsFollowTheNodeCode) {
    CFBCTRL.LZT_ = 1;
    CFBCTRL.BZPJMS_ = 2;
    NodeAt(1, 10000, 5000);
    At(CFBDESIGN.LZ, 1, 1) = 1;
    At(CFBDESIGN.NZ, 1, 7) = 400;
    At(CFBDESIGN.NZ, 1, 8) = 600;
    struct Case {
        const char* what;
        int code;
        int t;
        std::vector<std::pair<float, float>> points; // rows 2 then 5
    };
    const float c30 = 600.0F * std::sqrt(3.0F) / 2.0F, s30 = 300.0F;
    const Case cases[] = {
        {"positive: 120 and 30 degrees",
         30002005,
         600,
         {{10000 - s30, 5000 + c30}, {10000 + c30, 5000 + s30}}},
        {"negative: 60 and 150 degrees",
         -30002005,
         600,
         {{10000 + s30, 5000 + c30}, {10000 - c30, 5000 + s30}}},
    };
    for (const Case& c : cases) {
        ClearAll();
        At(CFBDESIGN.NGC, 1) = c.code;
        HBGJ(0, kS);
        EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), c.t) << c.what;
        EXPECT_EQ(At(Store().SLABBAROFS, 1, 2), c.t) << c.what;
        ExpectNear(BarPoints(Shown(EntityKind::DIMENSION)), c.points, c.what);
        EXPECT_TRUE(All(EntityKind::POLYLINE).empty()) << c.what; // display only
        // The count of the spread width: 2000 / 200 + 1.
        EXPECT_EQ(Shown(EntityKind::TEXT).at(0).text, "11\x83"
                                                      "14")
            << c.what;
    }
    // A node without a column: sizes 0, t = 3 s.
    ClearAll();
    At(CFBDESIGN.LZ, 1, 1) = 0;
    HBGJ(7, kS);
    EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), 300);
}

// Support bars over beams: the first of the longest beams of a row carries the label; a beam of
// positive angle puts its bar 1.5 s before the middle, any other 1.2 s beyond.
TEST_F(SlabPlaceTest, SupportBarsOverBeams) {
    NodeAt(1, 0, 0);
    NodeAt(2, 6000, 0);
    NodeAt(3, 0, 6000);
    Beam(1, 0, 1, 2, 6000.0F, 1);
    Beam(2, 900, 1, 3, 6000.0F, 1);
    Beam(3, 450, 1, 2, 8000.0F, 2);
    Beam(4, 0, 3, 2, 8000.0F, 2); // as long as beam 3: beam 3 keeps the label
    At(CFBSECGJ.JGJLABEL, 2) = 1; // row 2 labelled in an earlier run
    HBGJ(0, kS);
    EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), 3120);
    EXPECT_EQ(At(Store().SLABBAROFS, 2, 1), 2850); // 900 is positive
    EXPECT_EQ(At(Store().SLABBAROFS, 3, 1), 3850);
    EXPECT_EQ(At(Store().SLABBAROFS, 4, 1), 4120);
    EXPECT_EQ(std::vector<int>({At(Store().SLABBARLBL, 1, 1), At(Store().SLABBARLBL, 2, 1),
                                At(Store().SLABBARLBL, 3, 1), At(Store().SLABBARLBL, 4, 1)}),
              (std::vector<int>{0, 1, 0, 1}));
    // Labels: one per row, the count of texts of a bar across is two (label and spacing).
    EXPECT_EQ(Shown(EntityKind::TEXT).size(), 4U);
    EXPECT_EQ(Shown(EntityKind::REBAR_MARK).size(), 4U);
}

// Through bars of a 6000 x 4000 region along 0 through (1000, 2000): the bars start 2 s inside
// the outline, 2.5 s (cut) to either side, 6000 - 4 s long; the bottom bar left of the direction
// with legs down, the top bar right of it with legs up.
TEST_F(SlabPlaceTest, ThroughBarsOfARegion) {
    CFBCTRL.LZT_ = 1; // no support bars
    Region(1, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 0, 1000, 2000);
    At(CSLABGJ.TEX_25, 1, 2) = 1;
    At(CSLABGJ.TEX_25, 1, 1) = 2;
    HBGJ(0, kS);
    const auto bars = Shown(EntityKind::POLYLINE);
    ASSERT_EQ(bars.size(), 2U);
    ExpectNear(Points(bars[0]), {{200, 2050}, {200, 2250}, {5800, 2250}, {5800, 2050}}, "bottom");
    ExpectNear(Points(bars[1]), {{200, 1950}, {200, 1750}, {5800, 1750}, {5800, 1950}}, "top");
    EXPECT_EQ(At(Store().THRUBARPT, 1, 1, 1), 1000.0F);
    EXPECT_EQ(At(Store().THRUBARPT, 2, 1, 1), 2000.0F);
    EXPECT_EQ(At(Store().THRUBARROW, 1, 1, 1), 1);
    EXPECT_EQ(At(Store().THRUBARROW, 1, 1, 2), 2);
    EXPECT_EQ(At(Store().THRUBARLBL, 1, 1, 1), 0);
    // The flags are integers, 1 once labelled.
    EXPECT_EQ(At(CSLABGJ.TEX_25, 1, 4), 1);
    EXPECT_EQ(At(CSLABGJ.TEX_25, 1, 3), 1);
    // Again: the next slot, without labels.
    HBGJ(0, kS);
    EXPECT_EQ(At(Store().THRUBARROW, 1, 2, 1), 1);
    EXPECT_EQ(At(Store().THRUBARLBL, 1, 2, 1), 1);
    EXPECT_EQ(At(Store().THRUBARLBL, 1, 2, 2), 1);
    // Mode 7 places no through bars.
    HBGJ(7, kS);
    EXPECT_EQ(At(Store().THRUBARROW, 1, 3, 1), 0);
}

TEST_F(SlabPlaceTest, ThroughBarsRefusedWhereTheLineFindsNoChordOrNoSlot) {
    CFBCTRL.LZT_ = 1;
    // A triangle touched at its lowest vertex: two crossings, length 0.
    Region(1, {{0, 1000}, {2000, 1000}, {1000, 0}}, 0, 200, 0);
    // The label point above the region: no crossing.
    Region(2, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 0, 500, 900);
    // Every slot used.
    Region(3, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 0, 500, 250);
    for (int m = 1; m <= 10; ++m)
        At(Store().THRUBARPT, 1, 3, m) = 1.0F;
    for (int i = 1; i <= 3; ++i)
        At(CSLABGJ.TEX_25, i, 2) = 1;
    HBGJ(0, kS);
    EXPECT_TRUE(Shown(EntityKind::POLYLINE).empty());
    EXPECT_EQ(At(Store().THRUBARPT, 1, 1, 1), 0.0F);
    EXPECT_EQ(At(Store().THRUBARPT, 1, 2, 1), 0.0F);
    const auto prompts = host_.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), "注意给定的位置在板外! \\"), 1);
    EXPECT_EQ(prompts.size(), 2U); // and the full region
}

// Bad store values are skipped with a message: a row beyond the table, a node beyond the stores.
TEST_F(SlabPlaceTest, BadIndicesAreSkipped) {
    NodeAt(1, 0, 0);
    NodeAt(2, 6000, 0);
    Beam(1, 0, 1, 2, 6000.0F, 6); // NUG_ is 5
    Beam(2, 0, 7000, 2, 6000.0F, 1);
    HBGJ(0, kS);
    EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), 0);
    EXPECT_EQ(At(Store().SLABBAROFS, 2, 1), 0);
    EXPECT_TRUE(Shown(EntityKind::POLYLINE).empty());
    EXPECT_EQ(host_.Prompts().size(), 2U);
    // More regions than the stores hold: the first 20 are taken, with a message.
    CFBCTRL.NBO_ = 21;
    HBGJ(0, kS);
    const auto prompts = host_.Prompts();
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "板带数 21 超过 20, 只处理前 20 个"),
              prompts.end());
}

// ---- The redraw

// What the placement showed, the redraw draws again as entities of the drawing.
TEST_F(SlabPlaceTest, RedrawDrawsTheStoredBarsAsEntities) {
    struct Case {
        const char* what;
        int lzt, bzpjms;
    };
    for (const Case& c : {Case{"column strips", 1, 2}, Case{"beams", 0, 0}}) {
        SetUp();
        ClearAll();
        CFBCTRL.LZT_ = c.lzt;
        CFBCTRL.BZPJMS_ = c.bzpjms;
        NodeAt(1, 0, 0);
        NodeAt(2, 6000, 0);
        NodeAt(3, 0, 6000);
        At(CFBDESIGN.NGC, 1) = -30002005;
        At(CFBDESIGN.NGC, 2) = 45001000;
        Beam(1, 0, 1, 2, 6000.0F, 1);
        Beam(2, 900, 1, 3, 6000.0F, 2);
        Region(1, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, 900, 3000, 3000);
        At(CSLABGJ.TEX_25, 1, 2) = 3;
        At(CSLABGJ.TEX_25, 1, 1) = 4;
        HBGJ(0, kS);
        const auto shown = Shown(EntityKind::POLYLINE);
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_TRUE(All(EntityKind::POLYLINE).empty()) << c.what;
        DRAWGJ(1);
        const auto drawn = All(EntityKind::POLYLINE);
        ASSERT_EQ(drawn.size(), shown.size()) << c.what;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            ExpectNear(Points(drawn[i]), Points(shown[i]), c.what);
        std::vector<std::string> shownTexts, drawnTexts;
        for (const Ent& t : Shown(EntityKind::TEXT))
            shownTexts.push_back(t.text);
        for (const Ent& t : All(EntityKind::TEXT))
            drawnTexts.push_back(t.text);
        EXPECT_EQ(drawnTexts, shownTexts) << c.what;
    }
}

TEST_F(SlabPlaceTest, RedrawWithNothingStoredDrawsNothing) {
    NodeAt(1, 0, 0);
    Beam(1, 0, 1, 1, 6000.0F, 1);
    DRAWGJ(1);
    EXPECT_EQ(EntityCount(), 0U);
    EXPECT_TRUE(host_.Temporary().Size() == 0);
}

// ---- Picks

TEST_F(SlabPlaceTest, PickedColumnBarsTakeTheNearestNodeWithin4000) {
    CFBCTRL.LZT_ = 1;
    CFBCTRL.BZPJMS_ = 2;
    NodeAt(1, 0, 0);
    NodeAt(2, 20000, 0);
    At(CFBDESIGN.NGC, 1) = 2000;       // row 2 at 0 degrees: its bar's point along 90
    Push(InputEvent::Point(9000, 0));  // no node within 4000
    Push(InputEvent::Point(19000, 0)); // node 2 has no bars
    Push(InputEvent::Point(300, 750)); // the foot on the line through node 1 along 90: t 750
    Push(InputEvent::Key("DEL"));
    HBGJ(1, kS);
    EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), 750);
    EXPECT_EQ(At(Store().SLABBAROFS, 2, 1), 0);
    const auto prompts = host_.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(),
                         "请用光标指定需配柱下短筋的节点及位置(按DEL退出)\\"),
              4);
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), "此节点没有柱下支座短筋,请选其它节点 \\"),
              1);
    ExpectNear(BarPoints(Shown(EntityKind::DIMENSION)), {{0, 750}}, "bar point");
}

// Beam layout: each pick places the support bar of the nearest beam at the foot of the pick on
// it, measured from the beam's start node; a pick 1500 or more past every beam's end places
// nothing.
TEST_F(SlabPlaceTest, PickedSupportBarsGoToTheNearestBeam) {
    NodeAt(1, 0, 0);
    NodeAt(2, 6000, 0);
    NodeAt(3, 0, 3000);
    NodeAt(4, 6000, 3000);
    Beam(1, 0, 1, 2, 6000.0F, 2);
    Beam(2, 0, 3, 4, 6000.0F, 3);
    Push(InputEvent::Point(2000, 2600)); // 400 below beam 2, 2600 above beam 1
    Push(InputEvent::Point(4500, 100));  // beam 1, foot 4500 from node 1
    Push(InputEvent::Point(8000, 100));  // 2000 past both spans' ends
    Push(InputEvent::Key("DEL"));
    HBGJ(1, kS);
    EXPECT_EQ(At(Store().SLABBAROFS, 2, 1), 2000);
    EXPECT_EQ(At(Store().SLABBAROFS, 1, 1), 4500);
    EXPECT_EQ(host_.Prompts().at(0), "请用光标指定需配筋的梁及位置(按DEL退出)\\");
}

// Modes 2 and 6: the direction of the beam whose band holds the pick (or typed after TAB), then
// the region of that direction holding the second pick.
TEST_F(SlabPlaceTest, PickedThroughBars) {
    NodeAt(1, 0, 0);
    NodeAt(2, 6000, 0);
    Beam(1, 0, 1, 2, 6000.0F, 0);
    Region(1, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 900, 0, 0);
    Region(2, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 0, 0, 0);
    At(CSLABGJ.TEX_25, 2, 2) = 1;
    At(CFBDESIGN.TEY_25, 1, 2) = 3;
    Push(InputEvent::Point(3000, 400));  // inside beam 1's band: direction 0
    Push(InputEvent::Point(1000, 1000)); // region 2 (region 1 runs along 900)
    Push(InputEvent::Key("DEL"));
    HBGJ(2, kS);
    EXPECT_EQ(At(Store().THRUBARROW, 2, 1, 1), 1);
    EXPECT_EQ(At(Store().THRUBARPT, 2, 2, 1), 1000.0F);
    EXPECT_EQ(At(Store().THRUBARROW, 1, 1, 1), 0);

    Push(InputEvent::Key("TAB"));
    Push(InputEvent::Numbers({90.0F}));
    Push(InputEvent::Point(2000, 1000));
    HBGJ(6, kS); // ends with Esc
    EXPECT_EQ(At(Store().THRUBARROW, 1, 1, 1), 3);
    EXPECT_EQ(At(Store().THRUBARPT, 3, 1, 1), 900.0F);
    EXPECT_EQ(At(CFBDESIGN.TEY_25, 1, 4), 1);

    // A pick in no band ends the mode.
    Push(InputEvent::Point(3000, 3000));
    Push(InputEvent::Point(1000, 1000));
    HBGJ(2, kS);
    EXPECT_EQ(At(Store().THRUBARROW, 2, 2, 1), 0);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

// Free bars by two points: drawn as entities from the end of smaller x; 0 leaves the label out.
TEST_F(SlabPlaceTest, FreeStraightBars) {
    Push(InputEvent::Point(3000, 1000));
    Push(InputEvent::Point(0, 1000));
    Push(InputEvent::Numbers({12.7F, 150.0F, 4.0F}));
    Push(InputEvent::Point(0, 0));
    Push(InputEvent::Point(0, 2000));
    Push(InputEvent::Numbers({0.0F, 0.0F, 0.0F}));
    HBGJ(4, kS);
    const auto bars = All(EntityKind::POLYLINE);
    ASSERT_EQ(bars.size(), 2U);
    ExpectNear(Points(bars[0]), {{0, 1200}, {0, 1000}, {3000, 1000}, {3000, 1200}}, "legs up");
    ExpectNear(Points(bars[1]), {{-200, 0}, {0, 0}, {0, 2000}, {-200, 2000}}, "vertical");
    std::vector<std::string> texts;
    for (const Ent& t : All(EntityKind::TEXT))
        texts.push_back(t.text);
    EXPECT_EQ(texts, std::vector<std::string>{"\x83"
                                              "12@150"});
    EXPECT_EQ(All(EntityKind::REBAR_MARK).size(), 1U);
}

TEST_F(SlabPlaceTest, FreePolylineBars) {
    // TAB after the first vertex: nothing.
    Push(InputEvent::Point(0, 0));
    Push(InputEvent::Key("TAB"));
    // Three vertices: the longer segment carries the label and the number.
    Push(InputEvent::Point(0, 0));
    Push(InputEvent::Point(1000, 0));
    Push(InputEvent::Point(1000, 3000));
    Push(InputEvent::Key("TAB"));
    Push(InputEvent::Numbers({16.0F, 200.0F, 9.0F}));
    // DEL discards a polyline.
    Push(InputEvent::Point(0, 0));
    Push(InputEvent::Point(5000, 0));
    Push(InputEvent::Key("DEL"));
    HBGJ(5, kS);
    const auto bars = All(EntityKind::POLYLINE);
    ASSERT_EQ(bars.size(), 2U);
    ExpectNear(Points(bars[0]), {{0, 0}, {1000, 0}}, "first segment");
    ExpectNear(Points(bars[1]), {{1000, 0}, {1000, 3000}}, "second segment");
    const auto marks = All(EntityKind::REBAR_MARK);
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].i0, 9);
    EXPECT_EQ(All(EntityKind::TEXT).size(), 1U);
}

// ---- Point tests

TEST_F(SlabPlaceTest, PointInARotatedRectangle) {
    struct Case {
        int angle;
        float x2, y2, px, py;
        int status;
    };
    // The band of a beam along 45 degrees from (0, 0) to (1000, 1000), 500 to either side.
    const float h = 500.0F * std::sqrt(0.5F);
    const Case cases[] = {
        {0, 1000, 500, 500, 250, 0},          {0, 1000, 500, 1000, 500, 0},
        {0, 1000, 500, 1001, 0, 1},           {900, -500, 800, -10, 10, 0},
        {900, -500, 800, 10, 10, 1},          {450, 1000 - h, 1000 + h, 500, 500, 0},
        {450, 1000 - h, 1000 + h, 900, 0, 1},
    };
    for (const Case& c : cases) {
        int status = -1;
        float x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        const float x1 = c.angle == 450 ? h : 0.0F, y1 = c.angle == 450 ? -h : 0.0F;
        KJD(c.angle, x1, y1, c.x2, c.y2, c.px, c.py, status, x3, y3, x4, y4);
        EXPECT_EQ(status, c.status) << c.angle << ": " << c.px << ", " << c.py;
    }
}

TEST_F(SlabPlaceTest, PointInARegionByItsEdgeCount) {
    Region(1,
           {{0, 0},
            {3000, 0},
            {3000, 2000},
            {2000, 2000},
            {2000, 1000},
            {1000, 1000},
            {1000, 2000},
            {0, 2000}},
           0, 0, 0); // a U: 4 edges at y 1500
    Region(2,
           {{0, 0},
            {5000, 0},
            {5000, 2000},
            {4000, 2000},
            {4000, 1000},
            {3000, 1000},
            {3000, 2000},
            {2000, 2000},
            {2000, 1000},
            {1000, 1000},
            {1000, 2000},
            {0, 2000}},
           0, 0, 0); // three prongs: 6 edges at y 1500
    struct Case {
        int region;
        float x, y;
        int status;
    };
    const Case cases[] = {
        {1, 1500, 500, 0},  {1, 3000, 500, 0},  {1, 3001, 500, 1},  {1, 500, 1500, 0},
        {1, 1500, 1500, 1}, {1, 2500, 1500, 0}, {2, 500, 1500, 0},  {2, 1500, 1500, 1},
        {2, 2500, 1500, 0}, {2, 1000, 1500, 0}, {2, 3500, 1500, 1}, {2, 4500, 1500, 0},
        {2, 5500, 1500, 1}, {3, 0, 0, 1},
    };
    for (const Case& c : cases) {
        int status = -1;
        KJD1(c.region, c.x, c.y, status);
        EXPECT_EQ(status, c.status) << c.region << ": " << c.x << ", " << c.y;
    }
}

} // namespace
