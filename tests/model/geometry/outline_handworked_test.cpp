// Outlines and anchors of small plans worked by hand: a component's offset, the foundation-beam
// section's value-7 correction, the anchor at position 4 and the text angle of arcs.
#include "planfixture.h"

#include "model/file/bridge.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kDeg = 3.14159265F / 180.0F;

class HandWorkedOutline : public PlanTest {};

// A free foundation beam from (0, 0) to (3000, 0), 400 wide, with the offset `extra` and the
// section's value 7. Side +1 lies to the left of the axis (y > 0); the band is shifted by
// F = extra - value 7 towards side +1, so the edges lie at F - 200 and F + 200.
TEST_F(HandWorkedOutline, ABeamIsShiftedByItsOffsetLessValue7) {
    struct Case {
        int extra, value7;
        float minus, plus; // y of the side -1 and side +1 edges
    };
    const Case cases[] = {
        {0, 0, -200, 200},  {100, 0, -100, 300},  {-100, 0, -300, 100},
        {0, 30, -230, 170}, {100, 30, -130, 270},
    };
    // Each case a beam of its own section, 10 m north of the one before.
    std::vector<int> beams;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int section = static_cast<int>(k) + 1;
        const float north = 10000.0F * static_cast<float>(k);
        FBeamSection(section, 400);
        g_SectionTable.FBeamForWrite(section)->value7 = cases[k].value7;
        beams.push_back(Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, north),
                            Node(3000, north), 1, section, cases[k].extra));
    }
    Stars();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(::testing::Message() << "offset " << c.extra << " value 7 " << c.value7);
        const float minus = c.minus + 10000.0F * static_cast<float>(k);
        const float plus = c.plus + 10000.0F * static_cast<float>(k);
        EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, beams[k]),
                                {{{0, minus}, {3000, minus}, {0, plus}, {3000, plus}}}));
        // The bridge hands over the same corners.
        float x[4] = {}, y[4] = {};
        GETCMPNTQXJD(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), beams[k], x, y);
        EXPECT_NEAR(y[0], minus, 0.5F);
        EXPECT_NEAR(y[2], plus, 0.5F);
    }
}

// The web outline of a flanged beam (web 400, bottom 1000) takes the offset alone: value 7
// corrects the bottom outline only.
TEST_F(HandWorkedOutline, TheWebOutlineIsNotCorrectedByValue7) {
    FBeamSection(1, 400, 1000);
    g_SectionTable.FBeamForWrite(1)->value7 = 50;
    const int beam =
        Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, 0), Node(3000, 0), 1, 1, 100);
    Stars();
    float x[4] = {}, y[4] = {};
    GETFBEAMXY(beam, x, y); // the web: 100 -+ 200
    EXPECT_NEAR(y[0], -100.0F, 0.5F);
    EXPECT_NEAR(y[2], 300.0F, 0.5F);
    GETCMPNTQXJD(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), beam, x,
                 y); // the bottom: 100 - 50 -+ 500
    EXPECT_NEAR(y[0], -450.0F, 0.5F);
    EXPECT_NEAR(y[2], 550.0F, 0.5F);
}

// A tie beam, 300 wide, offset 100, north from (0, 0) to (0, 2000): side +1 is to the west, so
// the band moves west; its free ends are lengthened by half its width.
TEST_F(HandWorkedOutline, AnOffsetFollowsTheDirectionOfTheAxis) {
    TieSection(1, 300);
    const int tie = Add(model::ComponentKind::TIE_BEAM, Node(0, 0), Node(0, 2000), 1, 1, 100);
    Stars();
    EXPECT_TRUE(CornersNear(OutlineOf(model::ComponentKind::TIE_BEAM, tie),
                            {{{50, -150}, {50, 2150}, {-250, -150}, {-250, 2150}}}));
}

// Anchors on a straight beam, 400 wide, offset 100, from (0, 0) to (3000, 0): side 1 takes the
// side +1 edge (y = 300), side 2 the side -1 edge (y = -100), side 0 the shifted axis (y = 100).
// Position 4 lies one third of the edge from its start.
TEST_F(HandWorkedOutline, StraightAnchorsOnTheShiftedEdges) {
    FBeamSection(1, 400);
    const int beam =
        Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, 0), Node(3000, 0), 1, 1, 100);
    Stars();
    struct Case {
        int side, position;
        float x, y;
    };
    for (const Case& c : {Case{1, 4, 1000, 300}, Case{0, 4, 1000, 100}, Case{2, 4, 1000, -100},
                          Case{1, 2, 1500, 300}, Case{2, 3, 3000, -100}}) {
        float x = -1, y = -1, angle = -1;
        g_ComponentSet.GetFBeamAnchor(beam, c.side, c.position, x, y, angle);
        EXPECT_NEAR(x, c.x, 0.5F) << c.side << " " << c.position;
        EXPECT_NEAR(y, c.y, 0.5F) << c.side << " " << c.position;
        EXPECT_EQ(angle, 0.0F);
    }
}

// An arc beam about (0, 0) of radius 1000 from angle 0 to 90, 200 wide: its side +1 (outer)
// edge has radius 1100, its side -1 edge 900. Position 4 lies two thirds of the way, at 60
// degrees; the angle returned is the point's angle - 90.
TEST_F(HandWorkedOutline, ArcAnchorsLieAlongTheArcAndTurnAQuarterBack) {
    FBeamSection(2, 200);
    const int centre = Node(0, 0);
    ArcLine(5, centre);
    const int arc = Add(model::ComponentKind::FOUNDATION_BEAM, Node(1000, 0), Node(0, 1000), 5, 2);
    Stars();
    struct Case {
        int side, position;
        float radius, degrees;
    };
    for (const Case& c : {Case{1, 4, 1100, 60}, Case{2, 4, 900, 60}, Case{0, 4, 1000, 60},
                          Case{1, 1, 1100, 0}, Case{1, 2, 1100, 45}, Case{1, 3, 1100, 90}}) {
        float x = -1, y = -1, angle = -1;
        g_ComponentSet.GetFBeamAnchor(arc, c.side, c.position, x, y, angle);
        EXPECT_NEAR(x, c.radius * std::cos(c.degrees * kDeg), 0.5F) << c.side << " " << c.position;
        EXPECT_NEAR(y, c.radius * std::sin(c.degrees * kDeg), 0.5F) << c.side << " " << c.position;
        EXPECT_NEAR(angle, c.degrees - 90.0F, 0.01F) << c.side << " " << c.position;
    }
}

// The text angle of an arc is the mean angle of its side -1 edge plus 90, then normalised. An
// arc from 0 to 20.6 degrees: 10.3 + 90 = 100.3 rounds to 100 and lies above 90.1, so -80.
// (The mean less 90, -79.7, would give -79.)
TEST_F(HandWorkedOutline, TheTextAngleOfAnArcIsItsMeanAngleTurnedForward) {
    FBeamSection(2, 200);
    const int centre = Node(0, 0);
    ArcLine(5, centre);
    const float end = 20.6F * kDeg;
    const int arc = Add(model::ComponentKind::FOUNDATION_BEAM, Node(1000, 0),
                        Node(1000 * std::cos(end), 1000 * std::sin(end)), 5, 2);
    Stars();
    EXPECT_EQ(model::TextAngle(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, arc)), -80.0F);
}

// Lengths of an L: a component 1000 wide with offset 200 from (0, 0) east to (3000, 0), meeting
// one of the same kind and width (offset 0) that runs north from (3000, 0). Its free end at
// (0, 0) is lengthened by half the width; at (3000, 0) its side +1 edge (y = 700) stops at
// x = 2500 and its side -1 edge (y = -300) at x = 3500. So L = 3000, L+ = 3000, L- = 4000, the
// end widths are 1000 and 1000 sqrt 2 (mean W = 1207.107), and the centre length weighted by
// the offset e = 200 is ((W/2 - e)(L + L+) + (W/2 + e)(L + L-)) / 2W = 3332.843.
// Strip footings give the centre length for type 1 and the axis length for type 3; the other
// kinds the node distance for type 1 and the centre length for type 3.
TEST_F(HandWorkedOutline, LengthsOfStripFootingsAndOfTheOtherKinds) {
    model::TjSectionValues strip;
    strip.kind = 1;
    strip.b = 1000;
    strip.h = 500;
    ASSERT_TRUE(g_SectionTable.SetTjSection(1, strip));
    TieSection(1, 1000);
    const int west = Node(0, 0), corner = Node(3000, 0), north = Node(3000, 2000);
    for (const model::ComponentKind kind :
         {model::ComponentKind::STRIP_FOOTING, model::ComponentKind::TIE_BEAM}) {
        Add(kind, west, corner, 1, 1, 200);
        Add(kind, corner, north, 2, 1);
    }
    Stars();
    ASSERT_TRUE(CornersNear(OutlineOf(model::ComponentKind::STRIP_FOOTING, 1),
                            {{{-500, -300}, {3500, -300}, {-500, 700}, {2500, 700}}}));
    struct Case {
        model::ComponentKind kind;
        int type;
        double length;
    };
    const Case cases[] = {
        {model::ComponentKind::STRIP_FOOTING, 1, 3332.843},
        {model::ComponentKind::STRIP_FOOTING, 2, 3500.0},
        {model::ComponentKind::STRIP_FOOTING, 3, 3000.0},
        {model::ComponentKind::TIE_BEAM, 1, 3000.0},
        {model::ComponentKind::TIE_BEAM, 2, 3500.0},
        {model::ComponentKind::TIE_BEAM, 3, 3332.843},
    };
    for (const Case& c : cases) {
        const int kind = model::KindNumber(c.kind);
        EXPECT_NEAR(g_ComponentSet.MeasureComponent(kind, 1, c.type), c.length, 0.5)
            << "kind " << kind << " type " << c.type;
    }
}

} // namespace
