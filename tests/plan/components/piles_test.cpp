// Piles and pile caps on the plan: pile outlines by shape, the top of a free pile under beams and
// rafts, shafts down to the tip, the crossed piles of the pile layer, the curved beam's outline;
// caps' steps as bands and cylinders, their piles' places, labels, the band order and erasing.
#include "plan/components/piles.h"

#include "../raft/raftplan.h"
#include "comptest.h"
#include "plan/raft/cutsections.h"
#include "rt/text.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using namespace comptest;

// The helpers fill the shared CDAIS tables that the drawing routines read. A cap test calls
// CapType first, hands the number it returns to Square and CapPile, and then stands the type on a
// node with Cap. Type and level numbers start at 1, so the helpers subtract one to reach the array
// slot.
class PileTest : public ComponentTest {
protected:
    // A cap type of the outline code and kind code with the steps' heights; bottom -1.5.
    static int CapType(int shape, int kind, std::vector<int> heights) {
        // Incrementing before use makes the first type number 1, stored in slot 0.
        const int t = ++CDAIS.typeCount;
        zqmain::PileCapType& c = CDAIS.types[t - 1];
        c.shape = shape;
        c.kind = kind;
        c.stepCount = static_cast<int>(heights.size());
        c.bottomElevation = -1.5F;
        std::copy(heights.begin(), heights.end(), c.stepHeights);
        return t;
    }
    // Corners run anticlockwise from the lower left, and the first is not repeated. half is half
    // the side: 1000 gives a square 2000 wide.
    static void Square(int t, int level, float half) {
        const float xs[4] = {-half, half, half, -half}, ys[4] = {-half, -half, half, half};
        std::copy(xs, xs + 4, CDAIS.types[t - 1].outlineX[level - 1]);
        std::copy(ys, ys + 4, CDAIS.types[t - 1].outlineY[level - 1]);
    }
    // Appends a pile to type t, with x and y in the cap's own axes, before the cap's offset and
    // turn are applied.
    static void CapPile(int t, int pileType, float x, float y) {
        zqmain::PileCapType& c = CDAIS.types[t - 1];
        c.piles[c.pileCount++] = {pileType, x, y, 0.0F};
    }
};

TEST_F(PileTest, OutlinesByShape) {
    // These become types 1 and 2, which is why type 3 further down lies outside the table.
    const int round = PileType(600), square = PileType(400, 300, 1);
    std::array<float, plan::kMaxPileOutline> px{}, py{}, arcs{};
    int n = 0;
    // A round pile reports one point, its centre, and leaves its diameter in px[1], past the
    // reported count. The turn of 0.3 has no effect on it.
    GETPILEPOLYARC(1000, 2000, 0.3F, round, n, px.data(), py.data(), arcs.data(), 0);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(px[0], 1000.0F);
    EXPECT_FLOAT_EQ(py[0], 2000.0F);
    EXPECT_FLOAT_EQ(px[1], 600.0F);
    // The array starts at zero, so it is filled with 9 to prove that the zeros checked below were
    // written by the call.
    arcs.fill(9.0F);
    GETPILEPOLYARC(0, 0, 0.0F, square, n, px.data(), py.data(), arcs.data(), 0);
    ASSERT_EQ(n, 5);
    EXPECT_FLOAT_EQ(px[4], px[0]);
    EXPECT_FLOAT_EQ(py[4], py[0]);
    // Points 0 and 2 are opposite corners, so their differences give the first size along x and
    // the second along y.
    EXPECT_FLOAT_EQ(px[2] - px[0], 400.0F);
    EXPECT_FLOAT_EQ(py[2] - py[0], 300.0F);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(arcs[static_cast<std::size_t>(k)], 0.0F) << k;
    GETPILEPOLYARC(0, 0, 0.0F, 3, n, px.data(), py.data(), arcs.data(), 0);
    EXPECT_EQ(n, 0) << "a type outside the table";
}

// Both beams cover x 3000, with bottoms at -2500 and -1500. The pile takes -2500 from the beam
// added first, although the other one is higher. The second pile, 5000 off the axis, meets no beam
// and gets 0. Elevations are stored in metres and the top comes back in millimetres.
TEST_F(PileTest, TheFirstBeamHoldingAPileGivesItsTop) {
    const int a = AppendAxisLine({Node(0, 0), Node(6000, 0), Node(12000, 0)});
    SETFBEAMDATA(1, 500, 1000, 1800, 300, 200, -2.5F, 0);
    SETFBEAMDATA(2, 500, 1000, 1800, 300, 200, -1.5F, 0);
    Component(3, 1, 2, a, 1);
    Component(3, 1, 3, a, 2); // over the first one
    // The beam count is kept apart from the component store, so the test sets it to match the two
    // beams added.
    CIFBEAM.count = 2;
    const int t = PileType(600);
    const int p = Pile(t, 3000, 0, 15.0F);
    Pile(t, 3000, 5000);
    EXPECT_FLOAT_EQ(GETPILETOPQ(p), -2500.0F);
    EXPECT_FLOAT_EQ(GETPILETOPQ(2), 0.0F);
}

TEST_F(PileTest, AShaftRunsFromTheBeamsBottomToTheTip) {
    const int a = Line(0, 0, 12000, 0);
    SETFBEAMDATA(1, 500, 1000, 1800, 300, 200, -1.5F, 0);
    Component(3, 1, 2, a, 1);
    CIFBEAM.count = 1;
    Pile(PileType(600), 3000, 0, 15.0F);
    Pile(PileType(400, 400, 1), 6000, 0, 10.0F);
    // Display state 3 selects the solids, so it must be set before drawing; number 0 then draws
    // both piles.
    CCMPDRAW.displayState = 3;
    DRW_PILE(0);
    const auto cylinders = All(EntityKind::CYLINDER_3D);
    ASSERT_EQ(cylinders.size(), 2U);
    // The shaft starts at the beam's bottom, -1500, with radius 600 / 2 = 300 and a height of
    // -15000, negative because it runs downwards.
    EXPECT_EQ(cylinders[0].v, (std::vector<float>{3000, 0, -1500, 300, 0, 360, -15000, 300}));
    // A second cylinder of no height, its radius running from 300 to 0, is the disc that closes
    // the tip at -1500 - 15000 = -16500.
    EXPECT_EQ(cylinders[1].v, (std::vector<float>{3000, 0, -16500, 300, 0, 360, 0, 0}));
    const auto prisms = All(EntityKind::PRISM_3D);
    ASSERT_EQ(prisms.size(), 1U);
    const auto& v = prisms[0].v;
    EXPECT_EQ(v[0], 7.0F) << "the centre, five points, the first again";
    EXPECT_FLOAT_EQ(v[1], 6000.0F);
    // The count and seven x, y pairs take 1 + 2 * 7 = 15 values, so index 15 begins the two end
    // points of the shaft. Their z values are the beam's bottom and -1500 - 10000 = -11500.
    EXPECT_FLOAT_EQ(v[15 + 2], -1500.0F);
    EXPECT_FLOAT_EQ(v[15 + 5], -11500.0F);
}

TEST_F(PileTest, ErasingAPileTakesItsLengthLabelWithIt) {
    const int t = PileType(600);
    for (int k = 0; k < 3; ++k)
        Pile(t, 1000.0F * static_cast<float>(k), 0, 12.5F);
    CPLANCMP.pileLengthSwitch = 1;
    ERASE_PILE(3);
    const auto all = Everything();
    // One pile out of three is redrawn in colour 0: its circle and its label, and nothing of its
    // neighbours.
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].kind, EntityKind::CIRCLE);
    EXPECT_EQ(all[1].kind, EntityKind::TEXT);
    EXPECT_EQ(all[1].text, " 12.5");
    EXPECT_FLOAT_EQ(all[1].v[2], 2.0F * 2.5F * 100.0F) << "twice the text size";
    for (const Ent& e : all) {
        EXPECT_EQ(e.pen.colour, 0);
        EXPECT_EQ(e.pen.tag, 3);
        EXPECT_EQ(e.pen.layer, 141);
    }
    EXPECT_EQ(Calls("Regenerate"), 1);
    // Without the label nothing asks for a regeneration in the plan.
    CPLANCMP.pileLengthSwitch = 0;
    // The erase above has already logged a regeneration, so the log is emptied before counting
    // again.
    log_.Clear();
    DRW_PILE(2);
    EXPECT_EQ(Calls("Regenerate"), 0);
}

TEST_F(PileTest, ThePileLayerDrawsCrossedPilesInTheChosenLineType) {
    const int t = PileType(600);
    Pile(t, 0, 0);
    Pile(t, 5000, 0, 10.0F, 0.5F);
    for (const int word : {0, 1}) {
        // Each pass starts on an empty drawing, otherwise the second would count eight lines.
        host_.FindDrawing(1)->Clear();
        NEF_ZQPMSGT_PARA.switches[2] = word;
        DRAW_PILE(0);
        const auto lines = All(EntityKind::LINE);
        ASSERT_EQ(lines.size(), 4U) << word;
        for (const Ent& e : lines) {
            EXPECT_EQ(e.pen.lineType, word == 1 ? 1 : 3);
            // Each line of the cross is 300 long, half the diameter, so it reaches 150 to either
            // side of the centre.
            EXPECT_NEAR(std::hypot(e.v[2] - e.v[0], e.v[3] - e.v[1]), 300.0F, 0.01);
        }
        EXPECT_NEAR(lines[2].v[2], 5000.0F + 150.0F * std::cos(0.5F), 0.01);
        EXPECT_EQ(All(EntityKind::CIRCLE).size(), 2U);
    }
}

TEST_F(PileTest, ACurvedBeamSpanningAQuarterHas14Points) {
    const int c = Node(0, 0), a = Node(5000, 0), b = Node(0, 5000);
    const int line = AppendAxisLine({a, b}, c);
    SETFBEAMDATA(1, 500, 1000, 800, 300, 200, -1.5F, 0);
    Component(3, a, b, line, 1);
    std::array<float, plan::kMaxBeamOutline> px{}, py{};
    int n = 0;
    FBEAMPOLY(1, n, px.data(), py.data(), 0.0F);
    // 90 degrees in steps of 15 make 6 intervals, so 7 points on each of the two sides. The centre
    // lies at the origin, which lets atan2 read a point's angle directly.
    EXPECT_EQ(n, 14);
    EXPECT_NEAR(std::atan2(py[1], px[1]), std::numbers::pi / 12.0, 1e-4) << "steps of 15 degrees";
}

TEST_F(PileTest, ARectangularCapOfOneStepIsABandOf8) {
    const int t = CapType(2, 0, {1000});
    Square(t, 1, 1000);
    Cap(t, Node(0, 0));
    CCMPDRAW.displayState = 3;
    DRW_DAIS(0);
    const auto faces = All(EntityKind::FACE_3D);
    ASSERT_EQ(faces.size(), 2U) << "the band and the side that closes it";
    ASSERT_EQ(faces[0].v.size(), 24U);
    // Four corners at two levels, from the bottom -1500 to -1500 + 1000 = -500. The points go
    // bottom, top, top, bottom, so each neighbouring pair of corners bounds one side; eight points
    // cover three sides and the fourth needs its own face.
    const float want[8][3] = {{-1000, -1000, -1500}, {-1000, -1000, -500}, {1000, -1000, -500},
                              {1000, -1000, -1500},  {1000, 1000, -1500},  {1000, 1000, -500},
                              {-1000, 1000, -500},   {-1000, 1000, -1500}};
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t d = 0; d < 3; ++d)
            EXPECT_FLOAT_EQ(faces[0].v[3 * k + d], want[k][d]) << k << ' ' << d;
    // The closing side: from the last vertex back to the first.
    EXPECT_FLOAT_EQ(faces[1].v[0], -1000.0F);
    EXPECT_FLOAT_EQ(faces[1].v[1], 1000.0F);
    // Index 9 is the x of the face's fourth point, which is back at the band's first corner.
    EXPECT_FLOAT_EQ(faces[1].v[9], -1000.0F);
    EXPECT_FLOAT_EQ(faces[1].v[10], -1000.0F);
}

TEST_F(PileTest, ARoundTaperedCapNarrowsStepByStep) {
    const int t = CapType(0, 1, {600, 400});
    // A round cap keeps its diameters side by side in the first row, one per step, instead of one
    // row per level as a polygon does.
    CDAIS.types[t - 1].outlineX[0][0] = 2000;
    CDAIS.types[t - 1].outlineX[0][1] = 1200;
    Cap(t, Node(0, 0));
    CCMPDRAW.displayState = 3;
    DRW_DAIS(0);
    const auto cylinders = All(EntityKind::CYLINDER_3D);
    ASSERT_EQ(cylinders.size(), 4U);
    // Each step gives a body and a disc of no height. The first step is straight even in a tapered
    // cap, radius 1000 from -1500 up to -900; the second narrows from 1000 to 600 over its height
    // of 400.
    EXPECT_EQ(cylinders[0].v, (std::vector<float>{0, 0, -1500, 1000, 0, 360, 600, 1000}));
    EXPECT_EQ(cylinders[1].v, (std::vector<float>{0, 0, -1500, 1000, 0, 360, 0, 0}));
    EXPECT_EQ(cylinders[2].v, (std::vector<float>{0, 0, -900, 1000, 0, 360, 400, 600}));
    for (const Ent& c : cylinders)
        EXPECT_EQ(c.i0, 2) << "round caps pass attribute 2";
}

TEST_F(PileTest, ATaperedPolygonalStepRisesFromTheLevelBelow) {
    const int t = CapType(4, 1, {500, 500});
    Square(t, 1, 1000);
    Square(t, 2, 600);
    Cap(t, Node(0, 0));
    struct Case {
        int step, kind;
        float lower, upper;
    };
    // The kind is passed in and decides the shape: step 2 of this tapered type comes out straight
    // when asked for with kind 0. With kind 1 its lower ring is taken from level 1.
    const Case cases[] = {{1, 0, 1000, 1000}, {2, 1, 1000, 600}, {2, 0, 600, 600}};
    for (const Case& c : cases) {
        std::array<float, plan::kMaxCapRingPoints> px{}, py{};
        int m = 0;
        DAISPOLYNUM(1, c.step, c.kind, m, px.data(), py.data());
        ASSERT_EQ(m, 4);
        // The lower ring fills points 0 to 3 and the upper one 4 to 7, so 1 and 5 are the same
        // corner at the two levels and their x is the half side.
        EXPECT_FLOAT_EQ(px[1], c.lower) << c.step << ' ' << c.kind;
        EXPECT_FLOAT_EQ(px[5], c.upper) << c.step << ' ' << c.kind;
    }
}

TEST_F(PileTest, PilesOfACapStandInItsTurnedAxes) {
    const int pileType = PileType(400);
    const int t = CapType(2, 0, {1000});
    Square(t, 1, 1000);
    CapPile(t, pileType, 500, 0);
    const int n = Node(2000, 3000);
    Cap(t, n, 100, 0, std::numbers::pi_v<float> / 2.0F);
    int type = 0;
    float x = 0, y = 0, angle = 0;
    DAISPILECOORD(1, 1, type, x, y, angle);
    EXPECT_EQ(type, pileType);
    // The quarter turn takes the pile's (500, 0) to (0, 500). The cap's offset (100, 0) is not
    // turned, giving 2000 + 100 and 3000 + 500.
    EXPECT_NEAR(x, 2100.0F, 1e-3);
    EXPECT_NEAR(y, 3500.0F, 1e-3);
    EXPECT_FLOAT_EQ(angle, std::numbers::pi_v<float> / 2.0F);
    Pile(pileType, 7, 8);
    // Cap number 0 means the second argument counts free piles.
    DAISPILECOORD(0, 1, type, x, y, angle);
    EXPECT_FLOAT_EQ(x, 7.0F) << "a free pile";
    EXPECT_FLOAT_EQ(y, 8.0F) << "a free pile";
}

TEST_F(PileTest, CapLabelsAndErasing) {
    const int pileType = PileType(400);
    const int t = CapType(2, 0, {1000});
    Square(t, 1, 1000);
    CapPile(t, pileType, 600, 600);
    CapPile(t, pileType, -600, -600);
    std::strncpy(CDAIS.typeNames[t - 1], "CT1", 20);
    Cap(t, Node(0, 0));
    Cap(t, Node(9000, 0));
    // Slot 1 belongs to cap 2, the one erased below; the length switch shows this value in place
    // of the type's name.
    CIDAIS.capValues[1] = 12.5F;
    struct Case {
        int lengthSwitch;
        const char* label;
    };
    for (const Case& c : {Case{0, "CT1"}, Case{1, " 12.5"}}) {
        host_.FindDrawing(1)->Clear();
        log_.Clear();
        CPLANCMP.pileLengthSwitch = c.lengthSwitch;
        ERASE_DAIS(2);
        const auto texts = All(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts[0].text, c.label);
        // Over the cap's upper-left corner (8000, 1000), clear of its piles and column and of
        // the dimensions of its sides.
        EXPECT_EQ(texts[0].i0, 1) << "ends at x";
        EXPECT_LT(texts[0].v[0], 8000.0F);
        EXPECT_GT(texts[0].v[0], 8000.0F - texts[0].v[3]);
        EXPECT_GT(texts[0].v[1], 1000.0F);
        EXPECT_LT(texts[0].v[1], 1000.0F + texts[0].v[3]);
        EXPECT_EQ(All(EntityKind::CIRCLE).size(), 2U) << "the cap's piles";
        EXPECT_EQ(All(EntityKind::POLYLINE).size(), 1U);
        for (const Ent& e : Everything()) {
            EXPECT_EQ(e.pen.colour, 0);
            EXPECT_EQ(e.pen.tag, 2);
        }
        EXPECT_EQ(Calls("Regenerate"), 1);
    }
}

TEST(PileCapBand, PointsFollowTheStripOrder) {
    const int m = 4;
    float px[8], py[8], pz[8], qx[8], qy[8], qz[8];
    for (int k = 0; k < 8; ++k) {
        px[k] = static_cast<float>(k + 1);
        py[k] = static_cast<float>(10 * (k + 1));
        pz[k] = static_cast<float>(100 * (k + 1));
    }
    TAIPTTOPLANLINKPT(m, px, py, pz, qx, qy, qz);
    // Points 1 to 4 are the lower ring and 5 to 8 the upper. Since qx holds source numbers, the
    // result reads directly: up from 1 to 5, across to 6, down to 2, then 3, 7, 8, 4.
    const float order[8] = {1, 5, 6, 2, 3, 7, 8, 4};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(qx[k], order[k]) << k;
        EXPECT_EQ(qy[k], 10 * order[k]) << k;
        EXPECT_EQ(qz[k], 100 * order[k]) << k;
    }
}

using rafttest::RaftPlanTest;

TEST_F(RaftPlanTest, APileUnderABeamAndARaftTakesTheBeamsBottom) {
    const int t = ++CTYPEPILE.typeCount;
    CTYPEPILE.types[t - 1].size1 = 600;
    // The first pile is under a beam and the raft, the second under the raft alone and the third
    // outside both.
    const float at[][2] = {{0, 3000}, {6000, 9000}, {30000, 0}};
    CPILE.pileCount = 3;
    for (int k = 0; k < 3; ++k)
        CPILE.piles[k] = {t, at[k][0], at[k][1], 0.0F};
    EXPECT_FLOAT_EQ(GETPILETOPQ(1), -2400.0F);
    EXPECT_FLOAT_EQ(GETPILETOPQ(2), -2000.0F);
    EXPECT_FLOAT_EQ(GETPILETOPQ(3), 0.0F);
    // The pile tables are global, so their counts are put back by hand. The checks above use
    // EXPECT, which lets the test get here after a mismatch.
    CPILE.pileCount = 0;
    CTYPEPILE.typeCount = 0;
}

} // namespace
