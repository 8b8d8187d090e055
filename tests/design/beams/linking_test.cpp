// Merging collinear elements through unsupported nodes and linking the elements of each beam
// line: which nodes merge, the merged element's ends, values and number, the groups and node
// table after a merge, arcs in each orientation, and the links with their free ends.
#include "design/beams/linking.h"
#include "design/results/records.h"

#include "cadhost/headless.h"
#include "elementtables.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using design::At;
using designtest::CountNodes;
using designtest::ElementSpec;
using designtest::SetElement;
using designtest::SetNode;

class LinkingTest : public ::testing::Test {
protected:
    void SetUp() override { designtest::ClearRecords(); }
    void TearDown() override { designtest::ClearRecords(); }

    static void SetSection(int s, float b, float h) {
        At(CFBSPAN.BEE, s, 1) = b;
        At(CFBSPAN.BEE, s, 2) = h;
    }
    int NoMidSpanMessages() const {
        int count = 0;
        for (const cadhost::HostMessage& m : host_.Messages())
            count += m.kind == cadhost::MessageKind::MESSAGE && m.text == "注意该梁没给出跨中钢筋!";
        return count;
    }
    static void SetGroup(int g, const std::array<int, 3>& firstLastCount) {
        CFBSPAN.IZH_ = std::max(CFBSPAN.IZH_, g);
        for (int c = 1; c <= 3; ++c)
            At(CFBSPAN.IGROP, g, c) = firstLastCount[c - 1];
    }
    static std::array<int, 3> Group(int g) {
        return {At(CFBSPAN.IGROP, g, 1), At(CFBSPAN.IGROP, g, 2), At(CFBSPAN.IGROP, g, 3)};
    }
    static int NodeI(int e) { return At(CFBSPAN.IBEM1, e, 2); }
    static int NodeJ(int e) { return At(CFBSPAN.IBEM1, e, 3); }

    // Two straight elements 1-2-3 on axis 1 and a third element 4-5 on axis 2.
    static void TwoInARow(int kind1, int section1, int kind2, int section2) {
        for (int n = 1; n <= 5; ++n)
            SetNode(n, (n - 1) * 3000, n <= 3 ? 0 : 5000);
        SetElement(1, {1, 2, 1, 1, section1, kind1, 3.0F});
        SetElement(2, {2, 3, 1, 2, section2, kind2, 3.5F});
        SetElement(3, {4, 5, 2, 1, 3, 1, 2.0F});
        CountNodes();
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(LinkingTest, TwoCollinearElementsBecomeOne) {
    TwoInARow(1, 1, 1, 1);
    At(CFBDESIGN.LWT, 3) = 70;
    BEAMLINK();
    EXPECT_EQ(CFBCTRL.NB_, 2);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 6.5F);
    EXPECT_EQ(NodeI(1), 1);
    EXPECT_EQ(NodeJ(1), 3);
    // The later element moved down by one, with its values; the freed row is cleared.
    EXPECT_EQ(NodeI(2), 4);
    EXPECT_EQ(NodeJ(2), 5);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 2, 5), 2);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 2), 2.0F);
    EXPECT_EQ(At(CFBDESIGN.LWT, 2), 70);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(At(CFBSPAN.IBEM1, 3, c), 0) << c;
    // The node table: the merge node is empty, the removed element's end names the kept one,
    // later elements are renumbered.
    EXPECT_EQ(At(CFBDESIGN.NELNODE, 2), 0);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 2, 1), 0);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 3, 1), 1);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 4, 1), 2);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 5, 1), 2);
}

struct MergeCase {
    const char* what;
    int kind1, section1, kind2, section2;
    bool column, thirdElement;
    bool merges;
};

TEST_F(LinkingTest, WhichNodesMerge) {
    const MergeCase cases[] = {
        {"kind 1, same section", 1, 1, 1, 1, false, false, true},
        {"column at the node", 1, 1, 1, 1, true, false, false},
        {"third element at the node", 1, 1, 1, 1, false, true, false},
        {"kind 1 + kind 1, sections equal in BEE 1-2", 1, 1, 1, 2, false, false, false},
        {"kind 1 + kind 2, sections equal in BEE 1-2", 1, 1, 2, 2, false, false, true},
        {"kind 2 + kind 2, sections equal in BEE 1-2", 2, 1, 2, 2, false, false, true},
        {"kind 2 + kind 2, sections differ in BEE 2", 2, 1, 2, 4, false, false, false},
        {"kind 3 is not a beam", 1, 1, 3, 1, false, false, false},
    };
    for (const MergeCase& c : cases) {
        designtest::ClearRecords();
        SetSection(1, 500, 1000);
        SetSection(2, 500, 1000);
        SetSection(4, 500, 1200);
        TwoInARow(c.kind1, c.section1, c.kind2, c.section2);
        if (c.column)
            At(CFBDESIGN.LZ, 2, 1) = 1;
        if (c.thirdElement) {
            SetNode(6, 3000, 3000);
            SetElement(4, {2, 6, 3, 1, 1, 1, 3.0F});
            CountNodes();
        }
        const int before = CFBCTRL.NB_;
        BEAMLINK();
        EXPECT_EQ(CFBCTRL.NB_, c.merges ? before - 1 : before) << c.what;
        EXPECT_EQ(NodeJ(1), c.merges ? 3 : 2) << c.what;
    }
}

TEST_F(LinkingTest, KeptKindTwoTakesTheKindOneSection) {
    SetSection(1, 500, 1000);
    SetSection(2, 500, 1000);
    TwoInARow(2, 1, 1, 2);
    BEAMLINK();
    ASSERT_EQ(CFBCTRL.NB_, 2);
    EXPECT_EQ(At(CFBDESIGN.LTYPE, 1, 2), 1);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 4), 2);
}

TEST_F(LinkingTest, ThreeElementsThroughTwoNodesBecomeOne) {
    for (int n = 1; n <= 4; ++n)
        SetNode(n, (n - 1) * 2000, 0);
    for (int e = 1; e <= 3; ++e)
        SetElement(e, {e, e + 1, 1, e, 1, 1, 2.0F});
    SetGroup(1, {1, 3, 3});
    CountNodes();
    BEAMLINK();
    EXPECT_EQ(CFBCTRL.NB_, 1);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 6.0F);
    EXPECT_EQ(NodeI(1), 1);
    EXPECT_EQ(NodeJ(1), 4);
    EXPECT_EQ(Group(1), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(At(CFBDESIGN.JBEM, 4, 1), 1);
}

// The kept element is the one nearer the start of its line; when that is the later element,
// the group that held both still loses the removed one.
TEST_F(LinkingTest, GroupsFollowTheRemovedElement) {
    for (int n = 1; n <= 5; ++n)
        SetNode(n, (n - 1) * 3000, n <= 3 ? 0 : 5000);
    SetElement(1, {2, 3, 1, 2, 1, 1, 3.5F}); // second on the line
    SetElement(2, {1, 2, 1, 1, 1, 1, 3.0F}); // first on the line: kept
    SetElement(3, {4, 5, 2, 1, 1, 1, 2.0F});
    SetGroup(1, {1, 2, 2});
    SetGroup(2, {3, 3, 1});
    CountNodes();
    BEAMLINK();
    ASSERT_EQ(CFBCTRL.NB_, 2);
    EXPECT_EQ(NodeI(1), 1);
    EXPECT_EQ(NodeJ(1), 3);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 6), 1);
    EXPECT_EQ(Group(1), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(Group(2), (std::array<int, 3>{2, 2, 1}));
    // Both ends of the merged element name it in the node table.
    EXPECT_EQ(At(CFBDESIGN.JBEM, 1, 1), 1);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 3, 1), 1);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 4, 1), 2);
}

// Values of the merged element, worked by hand: lengths 6 and 2 m, first group F 10..90 and
// S 100, 1..8, second group twice the first.
TEST_F(LinkingTest, MergedValues) {
    TwoInARow(1, 1, 1, 1);
    At(CFBSPAN.GL, 1) = 6.0F;
    At(CFBSPAN.GL, 2) = 2.0F;
    const float f[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    const float s[9] = {100, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 1; k <= 9; ++k) {
        At(CFBDESIGN.AG, 1, 2 + k) = f[k - 1];
        At(CFBDESIGN.AG, 1, 13 + k) = 2 * f[k - 1];
        At(CFBDESIGN.AG, 2, 2 + k) = s[k - 1];
        At(CFBDESIGN.AG, 2, 13 + k) = 2 * s[k - 1];
    }
    const float ends[2][4] = {{5, 7, 1, 4}, {9, 3, 2, 3}}; // AG columns 1, 2, 12, 13
    const float mend[2][3] = {{-10, -20, -5}, {-7, -30, -1}};
    for (int e = 1; e <= 2; ++e) {
        At(CFBDESIGN.AG, e, 1) = ends[e - 1][0];
        At(CFBDESIGN.AG, e, 2) = ends[e - 1][1];
        At(CFBDESIGN.AG, e, 12) = ends[e - 1][2];
        At(CFBDESIGN.AG, e, 13) = ends[e - 1][3];
        for (int c = 1; c <= 3; ++c)
            At(CFBSPAN.MEND, e, c) = mend[e - 1][c - 1];
        At(CFBDESIGN.VEND, e, 1) = 10.0F + 2 * e - 1;
        At(CFBDESIGN.VEND, e, 2) = 10.0F + 2 * e;
    }
    At(CFBDESIGN.LWT, 1) = 100;
    At(CFBDESIGN.LWT, 2) = 151;
    At(CFBSPAN.K_30, 1) = 1;
    BEAMLINK();
    ASSERT_EQ(CFBCTRL.NB_, 2);
    // Points at 0, 1, ..., 8 m from the two lines; the joint 100 (at 6 m) spread to the points
    // at and beyond the joint (7 and 8 m), as the kept part is longer than half.
    const float expected[9] = {20, 30, 40, 50, 70, 80, 100, 100, 100};
    for (int j = 1; j <= 9; ++j) {
        EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 2 + j), expected[j - 1]) << j;
        EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 13 + j), 2 * expected[j - 1]) << j;
    }
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 1), 7);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 2), 9);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 12), 2);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 13), 4);
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 1), -10);
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 2), -30);
    EXPECT_FLOAT_EQ(At(CFBSPAN.MEND, 1, 3), -1);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.VEND, 1, 1), 11);
    EXPECT_FLOAT_EQ(At(CFBDESIGN.VEND, 1, 2), 14);
    EXPECT_EQ(At(CFBDESIGN.LWT, 1), 126); // 125.5, half away from zero
    EXPECT_EQ(At(CFBSPAN.K_30, 1), 0);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 8.0F);
}

// Equal halves: the joint lies in the middle third, so every smaller point takes it.
TEST_F(LinkingTest, JointInTheMiddleRaisesEveryPoint) {
    TwoInARow(1, 1, 1, 1);
    At(CFBSPAN.GL, 1) = 4.0F;
    At(CFBSPAN.GL, 2) = 4.0F;
    for (int k = 1; k <= 9; ++k) {
        At(CFBDESIGN.AG, 1, 2 + k) = 10.0F * k;
        At(CFBDESIGN.AG, 2, 2 + k) = k == 1 ? 120.0F : 5.0F;
    }
    BEAMLINK();
    for (int j = 1; j <= 9; ++j)
        EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 2 + j), 120.0F) << j;
}

// The most negative interior value keeps its place; the message when both lengths are 0.
TEST_F(LinkingTest, MostNegativeValueKeepsItsPlace) {
    TwoInARow(1, 1, 1, 1);
    At(CFBSPAN.GL, 1) = 4.0F;
    At(CFBSPAN.GL, 2) = 4.0F;
    At(CFBDESIGN.AG, 1, 4) = -5.0F;  // F point 2
    At(CFBDESIGN.AG, 2, 5) = -8.0F;  // S point 3, at 5 m of the merged element
    At(CFBDESIGN.AG, 2, 16) = -3.0F; // its second-group value
    BEAMLINK();
    for (int j = 1; j <= 9; ++j) {
        EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 2 + j), j == 6 ? -8.0F : 0.0F) << j;
        EXPECT_FLOAT_EQ(At(CFBDESIGN.AG, 1, 13 + j), j == 6 ? -3.0F : 0.0F) << j;
    }
    EXPECT_EQ(NoMidSpanMessages(), 0);

    designtest::ClearRecords();
    TwoInARow(1, 1, 1, 1);
    At(CFBSPAN.GL, 1) = 0.0F;
    At(CFBSPAN.GL, 2) = 0.0F;
    At(CFBDESIGN.AG, 2, 5) = -8.0F;
    BEAMLINK();
    EXPECT_EQ(CFBCTRL.NB_, 2); // the merge goes on
    EXPECT_EQ(NoMidSpanMessages(), 1);
    for (int j = 1; j <= 9; ++j)
        EXPECT_GE(At(CFBDESIGN.AG, 1, 2 + j), 0.0F) << j;
}

// Arc pairs: the kept element P has position 1, the removed Q position 2; each orientation
// gives the merged element from the outer node nearer -x to the other, with its sign.
struct ArcCase {
    const char* what;
    int pI, pJ, qI, qJ;
    int nodeI, nodeJ, position;
    float startVend, endVend; // the merged element's end values
};

TEST_F(LinkingTest, ArcPairsInEachOrientation) {
    // Nodes on a circle of radius 5000 about (0, 0): 1 at 180 degrees, 2 at 135, 3 at 90.
    const ArcCase cases[] = {
        {"in a row", 1, 2, 2, 3, 1, 3, 1, 11, 29},
        {"Q before P", 2, 3, 1, 2, 1, 3, 1, 21, 19},
        {"same node i, Q's node j first", 2, 3, 2, 1, 1, 3, 1, 29, 19},
        {"same node i, P's node j first", 2, 1, 2, 3, 1, 3, -1, 19, 29},
        {"same node j, Q's node i first", 3, 2, 1, 2, 1, 3, -1, 21, 11},
        {"same node j, P's node i first", 1, 2, 3, 2, 1, 3, 1, 11, 21},
    };
    for (const ArcCase& c : cases) {
        designtest::ClearRecords();
        SetNode(1, -5000, 0);
        SetNode(2, -3536, 3536);
        SetNode(3, 0, 5000);
        SetElement(1, {c.pI, c.pJ, -1, 1, 1, 1, 3.927F});
        SetElement(2, {c.qI, c.qJ, -1, 2, 1, 1, 3.927F});
        // End values: P 11 at its node i, 19 at node j; Q 21 and 29.
        for (int e = 1; e <= 2; ++e) {
            At(CFBDESIGN.VEND, e, 1) = 10.0F * e + 1;
            At(CFBDESIGN.VEND, e, 2) = 10.0F * e + 9;
        }
        CountNodes();
        BEAMLINK();
        ASSERT_EQ(CFBCTRL.NB_, 1) << c.what;
        EXPECT_EQ(NodeI(1), c.nodeI) << c.what;
        EXPECT_EQ(NodeJ(1), c.nodeJ) << c.what;
        EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 6), c.position) << c.what;
        // The chord in metres; the direction of the chord from node i to j, folded: 45 degrees.
        EXPECT_NEAR(At(CFBSPAN.GL, 1), 7.0711F, 1e-3F) << c.what;
        EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 1), 450) << c.what;
        EXPECT_FLOAT_EQ(At(CFBDESIGN.VEND, 1, 1), c.startVend) << c.what;
        EXPECT_FLOAT_EQ(At(CFBDESIGN.VEND, 1, 2), c.endVend) << c.what;
    }
}

// ---- XLG ----

class SegmentLinksTest : public LinkingTest {
protected:
    // Elements 1, 2, 3 in a row on axis 1 through nodes 1..4.
    static void Row(bool columnsAtEnds) {
        for (int n = 1; n <= 4; ++n)
            SetNode(n, (n - 1) * 6000, 0);
        for (int e = 1; e <= 3; ++e)
            SetElement(e, {e, e + 1, 1, e, 10 + e, 1, 6.0F});
        if (columnsAtEnds) {
            At(CFBDESIGN.LZ, 1, 1) = 1;
            At(CFBDESIGN.LZ, 4, 1) = 1;
        }
        CountNodes();
    }
    static void Link() {
        design::CopyForLinking();
        XLG();
    }
    static std::array<int, 3> Column(std::int32_t (&list)[design::kMaxElements + 1]) {
        return {At(list, 1), At(list, 2), At(list, 3)};
    }
    static std::array<int, 3> Copy(std::int32_t (&list)[design::kMaxElements]) {
        return {At(list, 1), At(list, 2), At(list, 3)};
    }
};

TEST_F(SegmentLinksTest, RowBetweenColumns) {
    Row(true);
    Link();
    EXPECT_EQ(Column(CFBSECGJ.PREVSEG), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(Column(CFBSECGJ.NEXTSEG), (std::array<int, 3>{2, 3, 0}));
    EXPECT_EQ(Column(CFBSECGJ.SECSEG), (std::array<int, 3>{11, 12, 13}));
    EXPECT_EQ(Copy(CFBSECGJ.AXISSEG), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(Copy(CFBSECGJ.POSSEG), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(Copy(CFBSECGJ.PREVSEGD), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(Copy(CFBSECGJ.NEXTSEGD), (std::array<int, 3>{2, 3, 0}));
    EXPECT_EQ(Copy(CFBSECGJ.SECSEGD), (std::array<int, 3>{11, 12, 13}));
}

TEST_F(SegmentLinksTest, FreeEndsAreCantilevers) {
    Row(false);
    Link();
    EXPECT_EQ(Column(CFBSECGJ.PREVSEG), (std::array<int, 3>{0, -1, 2}));
    EXPECT_EQ(Column(CFBSECGJ.NEXTSEG), (std::array<int, 3>{2, -3, 0}));
    EXPECT_EQ(Column(CFBSECGJ.SECSEG), (std::array<int, 3>{-11, 12, -13}));
    EXPECT_EQ(Copy(CFBSECGJ.SECSEGD), (std::array<int, 3>{-11, 12, -13}));
    EXPECT_EQ(Copy(CFBSECGJ.PREVSEGD), (std::array<int, 3>{0, -1, 2}));
}

// The analysis marks its cantilevers with a negative section already: the linking keeps the
// mark where it finds a free end, and takes it off where another line's element holds the end.
TEST_F(SegmentLinksTest, CantileversMarkedByTheAnalysisStayNegative) {
    struct Case {
        const char* what;
        bool crossingAtNode1;
        std::array<int, 3> sections, linked;
    };
    const Case cases[] = {
        {"both ends free", false, {-11, 12, -13}, {-11, 12, -13}},
        {"only the last marked", false, {11, 12, -13}, {-11, 12, -13}},
        {"start held by a crossing", true, {-11, 12, -13}, {11, 12, -13}},
    };
    for (const Case& c : cases) {
        designtest::ClearRecords();
        Row(false);
        if (c.crossingAtNode1) {
            SetNode(5, 0, 6000);
            SetElement(4, {1, 5, 2, 1, 14, 1, 6.0F});
            CountNodes();
        }
        for (int e = 1; e <= 3; ++e)
            At(CFBSPAN.IBEM1, e, 4) = c.sections[static_cast<std::size_t>(e - 1)];
        Link();
        EXPECT_EQ(Column(CFBSECGJ.SECSEG), c.linked) << c.what;
        EXPECT_EQ(Copy(CFBSECGJ.SECSEGD), c.linked) << c.what;
    }
}

// An element of another line at an outer node holds that end: no cantilever there.
TEST_F(SegmentLinksTest, CrossingElementHoldsTheEnd) {
    Row(false);
    SetNode(5, 0, 6000);
    SetElement(4, {1, 5, 2, 1, 14, 1, 6.0F});
    CountNodes();
    Link();
    EXPECT_EQ(Column(CFBSECGJ.PREVSEG), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(Column(CFBSECGJ.NEXTSEG), (std::array<int, 3>{2, -3, 0}));
    EXPECT_EQ(Column(CFBSECGJ.SECSEG), (std::array<int, 3>{11, 12, -13}));
}

// Elements of kind 3 and 4 are neither linked nor link others.
TEST_F(SegmentLinksTest, OtherKindsAreNotLinked) {
    Row(true);
    At(CFBDESIGN.LTYPE, 2, 2) = 3;
    Link();
    EXPECT_EQ(Column(CFBSECGJ.PREVSEG), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Column(CFBSECGJ.NEXTSEG), (std::array<int, 3>{0, 0, 0}));
}

} // namespace
