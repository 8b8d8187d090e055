// Component outlines: corners at an L corner, a T junction, a cross, free ends, column cuts and
// arcs, against corner points computed by hand; text angles; lengths; foundation-beam anchors.
#include "planfixture.h"

#include "model/file/bridge.h"
#include "model/stores/components.h"
#include "model/stores/kinds.h"
#include "model/stores/sectiontable.h"
#include "ui/driver.h"

#include <cmath>

namespace {

// Every test here lays out nodes, adds components and calls Stars() before it asks for an outline,
// because an outline is worked out from the components recorded at its end nodes. The fourth
// argument of Add is the axis line and the fifth the section. Expected corners come in the order
// side -1 at node i, side -1 at node j, side +1 at node i, side +1 at node j, with side +1 to the
// left of a straight component running from i to j.
class OutlineTest : public PlanTest {
protected:
    // This override replaces the base SetUp, so the base has to be called explicitly. Section 1
    // exists for both kinds with different widths: edges lie 200 from the axis for a foundation
    // beam and 150 for a tie beam.
    void SetUp() override {
        PlanTest::SetUp();
        FBeamSection(1, 400);
        TieSection(1, 300);
    }
};

// The north beam's edges are the lines x = 3200 (side -1) and x = 2800 (side +1). The east beam's
// edge y = -200 runs on to the first and its edge y = 200 stops at the second, so both beams share
// the points (3200, -200) and (2800, 200).
TEST_F(OutlineTest, AnLCornerIsMitredOnBothSides) {
    int a = Node(0, 0), b = Node(3000, 0), c = Node(3000, 2000);
    int east = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    int north = Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 2, 1);
    Stars();
    model::Outline e = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, east);
    model::Outline n = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, north);
    EXPECT_TRUE(CornersNear(e, {{{0, -200}, {3200, -200}, {0, 200}, {2800, 200}}}));
    EXPECT_TRUE(CornersNear(n, {{{3200, -200}, {3200, 2000}, {2800, 200}, {2800, 2000}}}));
    EXPECT_TRUE(IsSimpleBand(e));
    EXPECT_TRUE(IsSimpleBand(n));
    // A free end (d = 0 for foundation beams) and a corner against a neighbour.
    EXPECT_EQ(e.cornerCode[0], 1);  // node i, side +1: itself
    EXPECT_EQ(e.cornerCode[1], 12); // node j, side +1: the neighbour starts there
    EXPECT_EQ(n.cornerCode[0], 21); // node i, side +1: the neighbour ends there
    EXPECT_EQ(e.starJ, 2);
}

// The branch touches the run only on side +1. There the west beam stops at the branch's edge x =
// 2800 and the east beam starts at x = 3200, while the branch itself starts on the run's edge y =
// 200. On side -1 nothing interrupts the run, so both run beams end at the node's x = 3000.
TEST_F(OutlineTest, ATJunctionClosesTheBranchAndStepsAlongTheRun) {
    int a = Node(0, 0), b = Node(3000, 0), c = Node(3000, 2000), d = Node(6000, 0);
    int west = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    int branch = Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 2, 1);
    int east = Add(model::ComponentKind::FOUNDATION_BEAM, b, d, 1, 1);
    Stars();
    model::Outline w = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, west);
    model::Outline e = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, east);
    model::Outline n = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, branch);
    EXPECT_TRUE(CornersNear(w, {{{0, -200}, {3000, -200}, {0, 200}, {2800, 200}}}));
    EXPECT_TRUE(CornersNear(e, {{{3000, -200}, {6000, -200}, {3200, 200}, {6000, 200}}}));
    EXPECT_TRUE(CornersNear(n, {{{3200, 200}, {3200, 2000}, {2800, 200}, {2800, 2000}}}));
    // The run's far side continues into the next beam: a closing point at its start.
    EXPECT_EQ(w.closeFlag[3], 1);
    // Record 12 holds the closing point that belongs to closeFlag[3], the side -1 edge at node j.
    // Record 10 goes with closeFlag[1], the side +1 edge at the same node.
    EXPECT_FLOAT_EQ(w.rec[12][0], 3000.0F);
    EXPECT_FLOAT_EQ(w.rec[12][1], -200.0F);
    for (const model::Outline* o : {&w, &e, &n})
        EXPECT_TRUE(IsSimpleBand(*o));
}

// Each edge meets the nearest edge of the perpendicular neighbour on its own side, so all four
// beams stop 200 short of the node, half the width of the beam they run into. Two of the beams
// start at the node and two end there, which checks both ends of the corner calculation.
TEST_F(OutlineTest, ACrossMeetsEachNeighbourAtTheInnerCorners) {
    int o = Node(0, 0);
    int w = Add(model::ComponentKind::FOUNDATION_BEAM, Node(-3000, 0), o, 1, 1);
    int e = Add(model::ComponentKind::FOUNDATION_BEAM, o, Node(3000, 0), 1, 1);
    int n = Add(model::ComponentKind::FOUNDATION_BEAM, o, Node(0, 3000), 2, 1);
    int s = Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, -3000), o, 2, 1);
    Stars();
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, w),
                            {{{-3000, -200}, {-200, -200}, {-3000, 200}, {-200, 200}}}));
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, e),
                            {{{200, -200}, {3000, -200}, {200, 200}, {3000, 200}}}));
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, n),
                            {{{200, 200}, {200, 3000}, {-200, 200}, {-200, 3000}}}));
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, s),
                            {{{200, -3000}, {200, -200}, {-200, -3000}, {-200, -200}}}));
}

// The wide beam runs north from node a with edges at x = -300 and x = 300. The short beam's side
// -1 edge starts at the far one, x = -300. Its side +1 edge would have to start at 300 although it
// ends at 100, which would turn it backwards, so it shrinks to the single point (100, 200).
TEST_F(OutlineTest, AShortBeamBesideAWideOneShrinksTheEdgeThatWouldOvershoot) {
    FBeamSection(2, 600);
    int a = Node(0, 0), b = Node(100, 0);
    int shortBeam = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, a, Node(0, 3000), 2, 2);
    Add(model::ComponentKind::FOUNDATION_BEAM, b, Node(3000, 0), 1, 1);
    Stars();
    // Side +1 would meet the wide beam's edge at x = 300, beyond the node at x = 100.
    model::Outline o = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, shortBeam);
    EXPECT_TRUE(CornersNear(o, {{{-300, -200}, {100, -200}, {100, 200}, {100, 200}}}));
}

// The piece from b to c is only 100 long, but the 600 wide beam at c reaches back to x = 3100 -
// 300 = 2800, past node b. Looking no further than the direct neighbour would let side +1 run to x
// = 3000, inside the wide beam.
TEST_F(OutlineTest, AShortContinuationIsPassedOverForTheBeamBeyondIt) {
    FBeamSection(2, 600);
    int a = Node(0, 0), b = Node(3000, 0), c = Node(3100, 0);
    int beam = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, c, Node(3100, 3000), 2, 2);
    Stars();
    // Side +1 meets the wide beam behind the short piece at x = 2800; side -1 continues.
    model::Outline o = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, beam);
    EXPECT_TRUE(CornersNear(o, {{{0, -200}, {3000, -200}, {0, 200}, {2800, 200}}}));
    EXPECT_TRUE(IsSimpleBand(o));
}

// Edges 200 from axes 1.9 degrees apart meet about 200 / tan(0.95 degrees) = 12000 from the node.
// That puts one mitre near x = -9000 and the other near x = 15000, far outside a beam 3000 long.
TEST_F(OutlineTest, ASharpVMakesNoSpike) {
    int a = Node(0, 0), b = Node(3000, 0), c = Node(0, 100); // 1.9 degrees apart
    int first = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 2, 1);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, first);
    // The mitres would lie 9 m and 12 m away; the edges end at the node and close across.
    EXPECT_TRUE(CornersNear(o, {{{0, -200}, {3000, -200}, {0, 200}, {3000, 200}}}));
    // Both edges stop square at the node instead of meeting the neighbour's edges, so a closing
    // line is needed on side +1 (index 1) and on side -1 (index 3).
    EXPECT_EQ(o.closeFlag[1], 1);
    EXPECT_EQ(o.closeFlag[3], 1);
}

// The extension is 300 / 2 = 150 at each end. Length type 2 includes it, giving 3000 + 2 * 150 =
// 3300, while type 1 stays the distance between the nodes, 3000. Foundation beams get no such
// extension at a free end.
TEST_F(OutlineTest, AFreeTieBeamIsLengthenedByHalfItsWidthAtEachEnd) {
    int tie = Add(model::ComponentKind::TIE_BEAM, Node(0, 0), Node(3000, 0), 1, 1);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::TIE_BEAM, tie);
    EXPECT_TRUE(CornersNear(o, {{{-150, -150}, {3150, -150}, {-150, 150}, {3150, 150}}}));
    EXPECT_NEAR(
        g_ComponentSet.MeasureComponent(model::KindNumber(model::ComponentKind::TIE_BEAM), tie, 2),
        3300.0, 0.01);
    EXPECT_NEAR(
        g_ComponentSet.MeasureComponent(model::KindNumber(model::ComponentKind::TIE_BEAM), tie, 1),
        3000.0, 0.01);
}

struct ColumnCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // In whole degrees, anticlockwise; it turns both the column's sides and the direction of its
    // offset.
    int rotation;
    float cutX; // where the edges at y = +-150 leave the column
    // The column's offset from its node, along its own (turned) axes.
    int offsetX = 0;
    int offsetY = 0;
};

// Deriving from OutlineTest gives the parameterised cases the same sections and plan helpers as
// the plain tests.
class ColumnCutTest : public OutlineTest, public ::testing::WithParamInterface<ColumnCase> {};

// The tie beam must end where its edges enter the column, not at node b in the column's interior.
// Node a has no column, so that end keeps the free-end extension to x = -150.
TEST_P(ColumnCutTest, ATieBeamStopsAtTheColumnOnItsNode) {
    const ColumnCase& c = GetParam();
    int a = Node(0, 0), b = Node(3000, 0);
    Column(b, 500, 500, c.offsetX, c.offsetY, c.rotation);
    int tie = Add(model::ComponentKind::TIE_BEAM, a, b, 1, 1);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::TIE_BEAM, tie);
    EXPECT_TRUE(CornersNear(o, {{{-150, -150}, {c.cutX, -150}, {-150, 150}, {c.cutX, 150}}}))
        << c.name;
    EXPECT_EQ(o.columnJ, 1);
    // Drawn: the two edges and the free end at node i; no end line at the column.
    host_.Current()->Clear();
    g_ComponentSet.DrawComponent(model::KindNumber(model::ComponentKind::TIE_BEAM), tie);
    int lines = 0;
    // Only LINE entities are counted, so an entity of another kind in the drawing does not change
    // the result.
    for (std::size_t k = 0; k < host_.Current()->Size(); ++k)
        lines += host_.Current()->At(k).kind == cadhost::EntityKind::LINE ? 1 : 0;
    EXPECT_EQ(lines, 3) << c.name;
}

// The square reaches 250 back from the node, so the cut is at 3000 - 250 = 2750. The diamond's
// corner lies 353.55 from its centre and its sides slope at 45 degrees, so at y = 150 it reaches
// 353.55 - 150 = 203.55 and the cut is at 2796.45. In the last case the centre at 2800 less 250
// gives 2550.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnCutTest,
                         ::testing::Values(ColumnCase{"square", 0, 2750.0F},
                                           ColumnCase{"diamond", 45, 2796.45F},
                                           // Turned by 90 degrees, its offset (0, 200) points
                                           // along -x: the centre is at (2800, 0).
                                           ColumnCase{"turnedOffset", 90, 2550.0F, 0, 200}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same column would stop a tie beam at x = 2750; here both edges run on to the node at x =
// 3000.
TEST_F(OutlineTest, FoundationBeamsAreNotCutAtColumns) {
    int a = Node(0, 0), b = Node(3000, 0);
    Column(b, 500, 500);
    int beam = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    Stars();
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, beam),
                            {{{0, -200}, {3000, -200}, {0, 200}, {3000, 200}}}));
}

// The arc has its outer edge, radius 1100, on side +1. The straight beam runs west, so its side +1
// is the southern edge y = 900. The arc's side +1 therefore continues into the straight beam's
// side -1, and the sides must be matched by position, not by sign. A tangent only touches the
// circle, so a small rounding error shifts the meeting point noticeably; 0.05 degrees at radius
// 1100 is already about 1.
TEST_F(OutlineTest, AnArcKeepsItsRadiiAndAnglesAndMeetsATangentBeam) {
    FBeamSection(2, 200);
    int centre = Node(0, 0), i = Node(1000, 0), j = Node(0, 1000), w = Node(-2000, 1000);
    ArcLine(5, centre);
    int arc = Add(model::ComponentKind::FOUNDATION_BEAM, i, j, 5, 2);
    int straight = Add(model::ComponentKind::FOUNDATION_BEAM, j, w, 1, 2);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, arc);
    // For an arc the records hold angles in degrees and radii instead of x and y, so the checks
    // below mean nothing unless this holds. Record 2 is mixed: its angle belongs to side -1 and
    // its radius to side +1.
    ASSERT_TRUE(o.arc);
    EXPECT_NEAR(o.rec[1][0], 0.0F, 0.01F);    // side -1 start angle
    EXPECT_NEAR(o.rec[1][1], 900.0F, 0.01F);  // side -1 radius
    EXPECT_NEAR(o.rec[2][0], 90.0F, 0.05F);   // side -1 end angle
    EXPECT_NEAR(o.rec[2][1], 1100.0F, 0.01F); // side +1 radius
    EXPECT_NEAR(o.rec[3][0], 0.0F, 0.01F);
    EXPECT_NEAR(o.rec[4][0], 90.0F, 0.05F);
    EXPECT_EQ(model::TextAngle(o), -45.0F);
    // The straight beam starts where the arc's edges end: no gap, no overlap.
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, straight),
                            {{{0, 1100}, {-2000, 1100}, {0, 900}, {-2000, 900}}}, 1.0F));
}

// The column covers x from -250 to 250, and the arc arrives from positive x. Each edge is cut
// where its own circle crosses x = 250: radius 3150 at about 85.45 degrees and radius 2850 at
// about 84.97, so the two end angles differ.
TEST_F(OutlineTest, AnArcTieBeamStopsAtTheColumnOnItsNode) {
    int centre = Node(0, 0), i = Node(3000, 0), j = Node(0, 3000);
    ArcLine(5, centre);
    Column(j, 500, 500);
    int tie = Add(model::ComponentKind::TIE_BEAM, i, j, 5, 1);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::TIE_BEAM, tie);
    ASSERT_TRUE(o.arc);
    // The free end at node i is lengthened by half the width along the arc (150 / 3000 rad).
    EXPECT_NEAR(o.rec[1][0], -2.8648F, 0.001F);
    EXPECT_NEAR(o.rec[3][0], -2.8648F, 0.001F);
    // Both edges leave the column through its side x = 250.
    EXPECT_NEAR(o.rec[4][0],
                std::atan2(std::sqrt(3150.0F * 3150.0F - 62500.0F), 250.0F) * 57.29578F, 0.001F);
    EXPECT_NEAR(o.rec[2][0],
                std::atan2(std::sqrt(2850.0F * 2850.0F - 62500.0F), 250.0F) * 57.29578F, 0.001F);
}

// Edges on concentric circles of different radii never cross, so no mitre exists and both arcs end
// at the node's angle, 90 degrees. The widths 200 and 400 give radii 900 and 1100 against 800 and
// 1200, which leaves a step of 100 on each side to be closed.
TEST_F(OutlineTest, ArcsContinuingOnOneCircleMeetAtTheirNode) {
    FBeamSection(2, 200);
    FBeamSection(3, 400);
    int centre = Node(0, 0), a = Node(1000, 0), b = Node(0, 1000), c = Node(-1000, 0);
    ArcLine(5, centre);
    int first = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 5, 2);
    int second = Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 5, 3);
    Stars();
    model::Outline o1 = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, first);
    model::Outline o2 = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, second);
    EXPECT_NEAR(o1.rec[2][0], 90.0F, 0.01F);
    EXPECT_NEAR(o1.rec[4][0], 90.0F, 0.01F);
    EXPECT_NEAR(o2.rec[1][0], 90.0F, 0.01F);
    EXPECT_NEAR(o2.rec[3][0], 90.0F, 0.01F);
    // The wider beam's edges step out from the narrower one's: closing lines at the node.
    EXPECT_EQ(o1.closeFlag[1], 1);
    EXPECT_EQ(o1.closeFlag[3], 1);
    EXPECT_NEAR(o1.rec[10][1], 1200.0F, 0.01F); // the second beam's outer edge at its start
    EXPECT_NEAR(o1.rec[12][1], 800.0F, 0.01F);
}

// The end nodes lie at -30 and 30 degrees. Taking the start as 330 would make the end angle
// smaller than the start and spoil the span; kept as -30 to 30 it is 60 degrees, a length of 1000
// * pi / 3 = 1047.2.
TEST_F(OutlineTest, AnArcAcrossAngleZeroKeepsItsSpan) {
    FBeamSection(2, 200);
    int centre = Node(0, 0);
    float c = 1000.0F * std::cos(30.0F / 57.29578F), s = 500.0F;
    ArcLine(5, centre);
    int arc = Add(model::ComponentKind::FOUNDATION_BEAM, Node(c, -s), Node(c, s), 5, 2);
    Stars();
    model::Outline o = OutlineOf(model::ComponentKind::FOUNDATION_BEAM, arc);
    EXPECT_NEAR(o.rec[1][0], -30.0F, 0.01F);
    EXPECT_NEAR(o.rec[2][0], 30.0F, 0.01F);
    EXPECT_NE(o.codeMinus, 0);
    EXPECT_NEAR(g_ComponentSet.MeasureComponent(
                    model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), arc, 3),
                1000.0 * 3.14159265 / 3, 0.5);
}

// Results are whole degrees, which allows the exact comparison. For example, 269.6 rounds to 270
// and loses 180 to give 90, 271 becomes 91 and then -89, and -100 gains 180 to give 80. 90 itself
// is kept, not turned to -90.
TEST(TextAngle, IsNormalisedIntoTheReadingDirections) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{180.0F, 0.0F}, Case{269.6F, 90.0F}, Case{271.0F, -89.0F},
                   Case{90.0F, 90.0F}, Case{45.4F, 45.0F}, Case{-100.0F, 80.0F}})
        EXPECT_EQ(model::NormaliseTextAngle(c.in), c.out) << c.in;
}

// The axis points at 180 degrees, which would put the text upside down; normalising turns it to 0.
TEST_F(OutlineTest, ABeamRunningWestIsLabelledReadingFromLeftToRight) {
    int beam = Add(model::ComponentKind::FOUNDATION_BEAM, Node(3000, 0), Node(0, 0), 1, 1);
    Stars();
    EXPECT_EQ(model::TextAngle(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, beam)), 0.0F);
}

// Side 1 is the side +1 edge, side 2 the side -1 edge and side 0 the axis. Positions 1, 2 and 3
// are the start, middle and end, and 4 is one third from the start: 3000 / 3 = 1000.
TEST_F(OutlineTest, AnchorsLieOnTheChosenEdge) {
    int a = Node(0, 0), b = Node(3000, 0), c = Node(6000, 0);
    int first = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    int second = Add(model::ComponentKind::FOUNDATION_BEAM, b, c, 1, 1);
    Stars();
    struct Case {
        int side, position;
        float x, y;
    };
    for (Case k : {Case{1, 4, 1000, 200}, Case{1, 1, 0, 200}, Case{0, 2, 1500, 0},
                   Case{2, 3, 3000, -200}, Case{2, 4, 1000, -200}}) {
        float x = -1, y = -1, angle = -1;
        g_ComponentSet.GetFBeamAnchor(first, k.side, k.position, x, y, angle);
        EXPECT_NEAR(x, k.x, 0.01F) << k.side << " " << k.position;
        EXPECT_NEAR(y, k.y, 0.01F) << k.side << " " << k.position;
        EXPECT_EQ(angle, 0.0F);
    }
    float x = 0, y = 0, angle = 0;
    // A group is measured as one edge from the start of the first beam to the end of the last, so
    // its middle is 6000 / 2 = 3000, the node between the two beams.
    g_ComponentSet.GetFBeamGroupAnchor(first, second, 1, 2, x, y, angle);
    EXPECT_NEAR(x, 3000.0F, 0.01F);
    EXPECT_NEAR(y, 200.0F, 0.01F);
    g_ComponentSet.GetFBeamGroupAnchor(first, second, 1, 3, x, y, angle);
    EXPECT_NEAR(x, 6000.0F, 0.01F);
}

TEST_F(OutlineTest, AGroupOffOneAxisLineIsReportedAndStillAnchored) {
    FBeamSection(2, 200);
    int centre = Node(0, 0), i = Node(1000, 0), j = Node(0, 1000);
    ArcLine(5, centre);
    int straight = Add(model::ComponentKind::FOUNDATION_BEAM, Node(1000, -3000), i, 1, 1);
    int arc = Add(model::ComponentKind::FOUNDATION_BEAM, i, j, 5, 2);
    Stars();
    ui::CScriptedDriver driver;
    ui::SetCurrentDriver(&driver);
    // The answer has to be queued before the call below, which raises the message box.
    driver.QueueMessageBox(ui::IDOK);
    float x = 0, y = 0, angle = 0;
    g_ComponentSet.GetFBeamGroupAnchor(straight, arc, 1, 1, x, y, angle);
    // The driver is a local object, so it is unregistered before the ASSERT, which can leave the
    // test early and would otherwise keep a pointer to a destroyed driver.
    ui::SetCurrentDriver(nullptr);
    ASSERT_EQ(driver.Messages().size(), 1U);
    // The text says that foundation beams 1 and 2 are not on the same axis line; the numbers are
    // those of the two beams in the order they were added.
    EXPECT_EQ(driver.Messages()[0], "基础梁1和基础梁2不在同一轴线上!");
    EXPECT_NEAR(x, 800.0F, 0.01F); // the straight beam's side +1 start: x = 1000 - 200
    EXPECT_NEAR(y, -3000.0F, 0.01F);
}

TEST_F(OutlineTest, TheEntriesHandOverCornersLengthsAndAnchors) {
    FBeamSection(2, 400, 1000);
    int plain = Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, 0), Node(3000, 0), 1, 1);
    int flanged = Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, 5000), Node(3000, 5000), 2, 2);
    Stars();
    float x[4] = {}, y[4] = {};
    GETCMPNTQXJD(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), plain, x, y);
    const float ex[4] = {0, 3000, 0, 3000}, ey[4] = {-200, -200, 200, 200};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(x[k], ex[k]) << k;
        EXPECT_EQ(y[k], ey[k]) << k;
    }
    // A beam whose web is narrower than its bottom hands over its web outline.
    GETFBEAMXY(flanged, x, y);
    EXPECT_EQ(y[0], 4800.0F);
    EXPECT_EQ(y[2], 5200.0F);
    GETCMPNTQXJD(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), flanged, x, y);
    EXPECT_EQ(y[0], 4500.0F);
    float length = 0;
    GETHCMAXLENGTH(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), plain, 2, length);
    EXPECT_EQ(length, 3000.0F);
    float ax = 0, ay = 0, angle = -1;
    GETFBEAMXYANDAW(plain, 1, 3, ax, ay, angle);
    EXPECT_EQ(ax, 3000.0F);
    EXPECT_EQ(ay, 200.0F);
    EXPECT_EQ(angle, 0.0F);
    // Outside the kind's count nothing is written.
    x[0] = 7.0F;
    // Only two foundation beams exist, so number 9 is out of range. The value 7 put into x[0]
    // shows that neither this call nor the one with kind 8 touches the caller's arrays.
    GETCMPNTQXJD(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 9, x, y);
    GETCMPNTQXJD(8, 1, x, y);
    EXPECT_EQ(x[0], 7.0F);
}

// The stars are a snapshot taken by Stars(), so adding a component afterwards requires building
// them again before its outline can be had. Beams already in the stars keep working.
TEST_F(OutlineTest, AComponentMissingFromItsStarGetsNoOutline) {
    int a = Node(0, 0), b = Node(3000, 0);
    int beam = Add(model::ComponentKind::FOUNDATION_BEAM, a, b, 1, 1);
    Stars();
    // A component added after the stars were built is not in them.
    int late = Add(model::ComponentKind::FOUNDATION_BEAM, b, Node(3000, 3000), 2, 1);
    model::Outline o;
    // A marker value: the failed call must return false and leave the caller's outline as it was.
    o.rec[1] = {7.0F, 7.0F};
    EXPECT_FALSE(g_ComponentSet.GetComponentOutline(
        model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), late, o));
    EXPECT_EQ(o.rec[1][0], 7.0F);
    EXPECT_TRUE(g_ComponentSet.GetComponentOutline(
        model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), beam, o));
}

} // namespace
