// Node stars: members ordered by direction with the T-junction rotation, partner junctions,
// arc tangents, nodes without a star, and a star too large for its words.
#include "planfixture.h"

#include "model/file/bridge.h"
#include "model/queries/nodestar.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Members count from 1 and keep the star's order, so comparing the vectors also checks the
// sorting.
std::vector<int> Members(const model::NodeStar& s) {
    std::vector<int> m;
    for (int k = 1; k <= s.Count(); ++k)
        m.push_back(s.Member(k));
    return m;
}

class NodeStarTest : public PlanTest {
protected:
    void SetUp() override {
        // The base must run first: it resets the section table and would wipe out the wall
        // thickness set after it.
        PlanTest::SetUp();
        g_SectionTable.SetWallThickness(1, 240.0F);
    }
};

TEST_F(NodeStarTest, ThreeWallsListTheContinuingPairFirstAndTheBranchLast) {
    // Seen from c the walls lie at 0, 90 and 180 degrees. Plain sorting would give east, north,
    // west; the rotation moves west to the front so that the two walls in line come first.
    int c = Node(0, 0), e = Node(1000, 0), n = Node(0, 1000), w = Node(-1000, 0);
    int east = Add(model::ComponentKind::WALL, c, e, 1, 1); // leaves the node at 0 degrees
    int north = Add(model::ComponentKind::WALL, n, c, 2,
                    1); // arrives from 90 degrees (its node j is the junction)
    int west = Add(model::ComponentKind::WALL, w, c, 1, 1); // 180 degrees
    // Stars are built from the components present at this moment, so every wall has to be added
    // before it.
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), east, c)),
              (std::vector<int>{west, east, north}));
    // Each end node of a lone wall has a star of that wall alone.
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), north, n)),
              (std::vector<int>{north}));
}

TEST_F(NodeStarTest, StarsAreOrderedByAngleAroundTheNode) {
    int c = Node(0, 0);
    std::vector<int> ids;
    // Added in an order unlike their directions 270, 45, 180, 100 (four members, no rotation).
    for (auto [x, y, key] : {std::tuple{0.0F, -1000.0F, 1}, std::tuple{700.0F, 700.0F, 2},
                             std::tuple{-1000.0F, 0.0F, 3}, std::tuple{-200.0F, 1000.0F, 4}})
        ids.push_back(Add(model::ComponentKind::WALL, c, Node(x, y), key, 1));
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    // Rising angles 45, about 101, 180 and 270 belong to the walls added second, fourth, third and
    // first.
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), ids[0], c)),
              (std::vector<int>{ids[1], ids[3], ids[2], ids[0]}));
}

TEST_F(NodeStarTest, APartnerPairJoinsItsNodesIntoOneJunction) {
    // Two parallel walls 300 apart: a and b carry the main wall, a2 and b2 its partner. Each
    // further wall starts from a different node of the right-hand end.
    int a = Node(0, 0), b = Node(3000, 0), a2 = Node(0, 300), b2 = Node(3000, 300);
    int up = Node(3000, 2000), right = Node(6000, 300);
    int main = Add(model::ComponentKind::WALL, a, b, 1, 1);
    // The negated index of the main wall in the section argument is what makes this wall a
    // partner.
    int partner =
        Add(model::ComponentKind::WALL, a2, b2, 1, -main); // joins a with a2 and b with b2
    int branch = Add(model::ComponentKind::WALL, b, up, 2, 1);
    int beyond = Add(model::ComponentKind::WALL, b2, right, 3, 1);
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    std::vector<int> atB =
        Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), main, b));
    // Asking at b or at b2 gives the same list in the same order, since both nodes belong to one
    // junction.
    EXPECT_EQ(atB,
              Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), main, b2)));
    // Main, branch and beyond, though beyond touches only b2. The partner joins the nodes but is
    // not a member itself.
    ASSERT_EQ(atB.size(), 3U);
    EXPECT_EQ(std::count(atB.begin(), atB.end(), partner), 0);
    for (int m : {main, branch, beyond})
        EXPECT_EQ(std::count(atB.begin(), atB.end(), m), 1) << m;
}

TEST_F(NodeStarTest, AnArcArrivesAlongItsTangent) {
    int centre = Node(0, 0), c = Node(1000, 0), top = Node(0, 1000), east = Node(2000, 0);
    int down = Node(1000, -1000);
    // The key must equal the arc wall's key below. Taken as a straight line from (1000, 0) to (0,
    // 1000), the wall would leave c at 135 degrees instead of along the tangent.
    ArcLine(5, centre);
    // The arc leaves c (its node i) towards +y: 90.001 degrees, between east (0) and down (270).
    int arc = Add(model::ComponentKind::WALL, c, top, 5, 1);
    int e = Add(model::ComponentKind::WALL, c, east, 1, 1);
    int d = Add(model::ComponentKind::WALL, c, down, 2, 1);
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), arc, c)),
              (std::vector<int>{e, arc, d}));
}

TEST_F(NodeStarTest, NodesWithoutComponentsAndPartnersAnswerTheAskingComponent) {
    int a = Node(0, 0), b = Node(1000, 0), lone = Node(5000, 5000);
    int wall = Add(model::ComponentKind::WALL, a, b, 1, 1);
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    // No wall 7 exists; the number is simply returned as the only member. FindChain thus yields a
    // usable star where the map lookup below finds none.
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::WALL), 7, lone)),
              (std::vector<int>{7}));
    EXPECT_EQ(model::ChainMap(2)->Find(lone), nullptr);
    // Only the wall stars were built, so the foundation beams have none at this node and the
    // asking index comes back in the same way.
    EXPECT_EQ(Members(model::FindChain(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM),
                                       wall, a)),
              (std::vector<int>{wall}));
}

TEST_F(NodeStarTest, AJunctionStarOfAStackedRingBeamTakesTheRingBeamsAtItsLevel) {
    CBeamSection* low = g_SectionTable.RingBeamForWrite(1);
    CBeamSection* high = g_SectionTable.RingBeamForWrite(2);
    low->b = high->b = 240;
    low->h = high->h = 300;
    // The two beams on line a-b differ only in level, -1 and 2. The beam from b to c uses section
    // 2 and so lies at the upper level.
    low->elevation = -1.0F;
    high->elevation = 2.0F;
    int a = Node(0, 0), b = Node(4000, 0), c = Node(4000, 3000);
    // The words are section, node i, node j and axis line key, followed by a 0.
    const int lowRec[5] = {1, a, b, 1, 0};
    const int highRec[5] = {2, a, b, 1, 0};
    const int northRec[5] = {2, b, c, 2, 0};
    int lowIndex = ADDQLCMPNTDATA(lowRec);
    int highIndex = ADDQLCMPNTDATA(highRec);
    int northIndex = ADDQLCMPNTDATA(northRec);
    GENJWAL(model::KindNumber(model::ComponentKind::RING_BEAM));
    // The stored star ignores levels and holds all three beams that meet at b.
    EXPECT_EQ(
        model::FindChain(model::KindNumber(model::ComponentKind::RING_BEAM), highIndex, b).Count(),
        3);
    model::NodeStar star;
    ASSERT_TRUE(model::BuildJunctionStar(
        model::KindNumber(model::ComponentKind::RING_BEAM),
        g_ComponentSet.GetRecord(model::KindNumber(model::ComponentKind::RING_BEAM), highIndex), b,
        star));
    // Only the beams at level 2 remain, sorted by direction from b: north at 90 degrees, then the
    // beam towards a at 180.
    EXPECT_EQ(Members(star), (std::vector<int>{northIndex, highIndex}));
    ASSERT_TRUE(model::BuildJunctionStar(
        model::KindNumber(model::ComponentKind::RING_BEAM),
        g_ComponentSet.GetRecord(model::KindNumber(model::ComponentKind::RING_BEAM), lowIndex), b,
        star));
    // Nothing else lies at level -1, so the lower beam is alone although it shares its line and
    // nodes with the upper one.
    EXPECT_EQ(Members(star), (std::vector<int>{lowIndex}));
}

TEST_F(NodeStarTest, MoreComponentsThanAStarHoldsAreRefusedWithAMessage) {
    int c = Node(0, 0);
    // One wall more than a star holds. Steps of 0.3 radians give each wall its own direction and
    // end node around c.
    for (int k = 0; k < model::kMaxStarMembers + 1; ++k) {
        float ang = static_cast<float>(k) * 0.3F;
        Add(model::ComponentKind::WALL, c, Node(1000.0F * std::cos(ang), 1000.0F * std::sin(ang)),
            k + 1, 1);
    }
    // Cleared after the walls are added, so the prompts read below come from building the stars.
    host_.ClearMessages();
    GENJWAL(model::KindNumber(model::ComponentKind::WALL));
    // The node gets no star at all rather than one cut to the limit.
    EXPECT_EQ(model::ChainMap(2)->Find(c), nullptr);
    std::vector<std::string> prompts = host_.Prompts();
    // Guards the call of back() below, which needs at least one prompt.
    ASSERT_FALSE(prompts.empty());
    EXPECT_NE(prompts.back().find("构件超过"), std::string::npos);
}

} // namespace
