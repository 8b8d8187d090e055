// The span annotation records: broken beam groups split, the elements of a span found from its
// plan components, the bars chosen from them, shared supports and cantilever end spans.
#include "design/beams/spanrecords.h"
#include "design/results/records.h"
#include "host/handovers.h"
#include "model/file/bridge.h"
#include "model/stores/components.h"

#include "annotation/store/mainfbpf.h"
#include "clearrecords.h"
#include "hostfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;
using Four = std::array<int, 4>;
namespace w = fbpfword;

Four Words(const FbpfSpanRecord& r, int first) {
    return {r.Word(first), r.Word(first + 1), r.Word(first + 2), r.Word(first + 3)};
}

class SpanRecordsTest : public HostTest {
protected:
    void SetUp() override {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(IBEMPLAN, 0, sizeof IBEMPLAN);
        g_ComponentSet.RemoveAll();
        g_MainFbpf.RemoveAll();
    }
    void TearDown() override {
        g_ComponentSet.RemoveAll();
        g_MainFbpf.RemoveAll();
    }

    // Beam group g of elements first..last; element e runs from plan node e to e + 1 and is
    // 3000 mm long.
    static void Group(int g, int first, int last) {
        At(CFBSPAN.IGROP, g, 1) = first;
        At(CFBSPAN.IGROP, g, 2) = last;
        At(CFBSPAN.IGROP, g, 3) = last - first + 1;
        CFBSPAN.IZH_ = std::max(CFBSPAN.IZH_, g);
        for (int e = first; e <= last; ++e) {
            At(IBEMPLAN, e, 2) = e;
            At(IBEMPLAN, e, 3) = e + 1;
            At(CFBSPAN.GL, e) = 3000.0F;
        }
        CFBCTRL.NB_ = std::max(CFBCTRL.NB_, last);
    }
    // A foundation-beam component between plan nodes i and j; its number.
    static int Component(int i, int j) {
        int index = 0;
        int count = 0;
        ADDHZCOMPONENTDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), i, j, 1, 0, 1,
                           index, count);
        return index;
    }
    // Span s of beam b from component c1 to c2, with its length and support flags.
    static void Span(int b, int s, int c1, int c2, int length, int startFlag = 1, int endFlag = 1) {
        At(CCFBSPAN.ICFBSPAN, 1, b, s) = c1;
        At(CCFBSPAN.ICFBSPAN, 2, b, s) = c2;
        At(CCFBSPAN.ICFBSPAN, 3, b, s) = 1;
        At(CCFBSPAN.ICFBSPAN, 4, b, s) = length;
        At(CCFBSPAN.ICFBSPAN, 6, b, s) = 500;
        At(CCFBSPAN.ICFBSPAN, 7, b, s) = 400;
        At(CCFBSPAN.ICFBSPAN, 8, b, s) = startFlag;
        At(CCFBSPAN.ICFBSPAN, 9, b, s) = endFlag;
        At(CCFBSPAN.NCFBSPAN, b) = std::max(At(CCFBSPAN.NCFBSPAN, b), s);
    }
    // Support set side (1 start, 2 end) of element e: n bars of table diameter i in one layer
    // (4: groups 2 + 2, 5: 2 + 2 + 1).
    static void Support(int e, int side, int n, int i) {
        At(CFBGJ.NSUP, e, side) = n;
        At(CFBGJ.NSUP1, e, side) = n;
        At(CFBGJ.ISUP, e, side) = i;
        At(CFBGJ.MSUP, e, side) = n >= 5 ? 3 : 2;
    }
    static void Mid(int e, int n, int i) {
        At(CFBGJ.NMID, e) = n;
        At(CFBGJ.NMID1, e) = n;
        At(CFBGJ.IMID, e) = i;
        At(CFBGJ.MMID, e) = n >= 5 ? 3 : 2;
    }
    static std::vector<FbpfSpanRecord> Records(int b) {
        std::vector<FbpfSpanRecord> table(At(CCFBSPAN.NCFBSPAN, b));
        design::MakeSpanRecords(b, static_cast<int>(table.size()), table.data());
        return table;
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }
};

// Table diameters: 3 = 25, 4 = 22, 5 = 20, 6 = 18, 7 = 16, 9 = 12.

TEST_F(SpanRecordsTest, ElementsOfASpanFromItsComponents) {
    Group(1, 1, 6); // nodes 1..7
    struct Case {
        int i1, j1, i2, j2; // the nodes of the first and the last component
        int first, last;
    };
    const Case cases[] = {
        {1, 2, 1, 2, 1, 1},   // one element, one component
        {2, 5, 2, 5, 2, 4},   // one component over three elements
        {5, 2, 5, 2, 2, 4},   // drawn the other way
        {2, 3, 3, 5, 2, 4},   // two components
        {3, 4, 4, 5, 3, 4},   // the components' own elements
        {9, 10, 9, 10, 0, 0}, // no element there
        {6, 7, 6, 7, 6, 6},   // the last element
    };
    for (const Case& c : cases) {
        g_ComponentSet.RemoveAll();
        const int c1 = Component(c.i1, c.j1);
        const int c2 = c.i2 == c.i1 && c.j2 == c.j1 ? c1 : Component(c.i2, c.j2);
        int first = -1;
        int last = -1;
        FBEAMDUAN_DY(1, c1, c2, first, last);
        EXPECT_EQ(first, c.first) << c.i1 << "-" << c.j1 << " " << c.i2 << "-" << c.j2;
        EXPECT_EQ(last, c.last) << c.i1 << "-" << c.j1 << " " << c.i2 << "-" << c.j2;
    }
}

TEST_F(SpanRecordsTest, BarsChosenFromTheElementsOfTheSpan) {
    Group(1, 1, 4);
    Span(1, 1, Component(1, 2), Component(1, 2), 2900);
    Span(1, 2, Component(2, 5), Component(2, 5), 8900);
    // Span 1, element 1: one element gives everything.
    Support(1, 1, 4, 5);
    Support(1, 2, 4, 5);
    Mid(1, 4, 6);
    At(CFBGJ.STIRD, 1) = 8;
    At(CFBGJ.SIDEN, 1) = 2;
    At(CFBGJ.SIDED, 1) = 12;
    At(CFBGJ.LCUT, 1, 2) = 1100;
    At(CFBGJ.LCUT, 1, 5) = 1200;
    // Span 2, elements 2..4: the middle one has the most mid-span bars, the largest stirrup and
    // side bars; the supports are taken from the elements nearest their ends.
    Mid(2, 4, 7);
    Mid(3, 5, 7);
    Mid(4, 4, 7);
    At(CFBGJ.STIRD, 2) = 8;
    At(CFBGJ.STIRD, 3) = 10;
    At(CFBGJ.SIDEN, 2) = 3;
    At(CFBGJ.SIDED, 2) = 10; // 6 x 10 x 10 = 600 < 4 x 14 x 14
    At(CFBGJ.SIDEN, 3) = 2;
    At(CFBGJ.SIDED, 3) = 14;
    Support(2, 1, 4, 4);
    Support(3, 1, 5, 3);
    Support(4, 1, 4, 7);
    Support(2, 2, 4, 7);
    Support(3, 2, 4, 6);
    Support(4, 2, 4, 4);
    At(CFBGJ.LCUT, 2, 2) = 2100;
    At(CFBGJ.LCUT, 4, 5) = 2200;

    const std::vector<FbpfSpanRecord> t = Records(1);
    const FbpfSpanRecord& a = t[0];
    EXPECT_EQ(a.Word(w::kTag), 1);
    EXPECT_EQ(Words(a, w::kMidCounts), (Four{2, 2, 0, 0}));
    EXPECT_EQ(Words(a, w::kMidCounts + 4), (Four{18, 18, 0, 0}));
    EXPECT_EQ(a.Word(w::kStirrupDia), 8);
    EXPECT_EQ(a.Word(w::kSideCount), 4); // both faces
    EXPECT_EQ(a.Word(w::kSideDia), 12);
    EXPECT_EQ(a.Word(w::kCutLeft), 1100);
    EXPECT_EQ(a.Word(w::kCutRight), 1200);
    EXPECT_EQ(a.Word(w::kSpanLength), 2900);
    EXPECT_EQ(a.Word(w::kSupportWidthStart), 500);
    EXPECT_EQ(a.Word(w::kFirst), 1);
    EXPECT_EQ(a.Word(w::kLast), 1);

    const FbpfSpanRecord& b = t[1];
    EXPECT_EQ(Words(b, w::kMidCounts), (Four{2, 2, 1, 0})); // element 3's five bars
    EXPECT_EQ(b.Word(w::kStirrupDia), 10);
    EXPECT_EQ(b.Word(w::kSideCount), 4);
    EXPECT_EQ(b.Word(w::kSideDia), 14);
    // The left support: element 3's 5 x 25 over element 2's 4 x 22 (both within 8900 of the
    // start); the right support element 4's 4 x 22.
    EXPECT_EQ(Words(b, w::kLeftCounts), (Four{2, 2, 1, 0}));
    EXPECT_EQ(Words(b, w::kLeftCounts + 4), (Four{25, 25, 25, 0}));
    EXPECT_EQ(Words(b, w::kRightCounts + 4), (Four{22, 22, 0, 0}));
    EXPECT_EQ(b.Word(w::kCutLeft), 2100);
    EXPECT_EQ(b.Word(w::kCutRight), 2200);
    EXPECT_EQ(b.Word(w::kFirst), 2);
    EXPECT_EQ(b.Word(w::kLast), 2);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SpanRecordsTest, SupportSourcesWithinTheSpansLength) {
    Group(1, 1, 3);
    // 3000 mm elements, a span of 5000: from the start elements 1 and 2 are reached, from the
    // end elements 3 and 2; element 3's large start set and element 1's large end set are not.
    Span(1, 1, Component(1, 4), Component(1, 4), 5000);
    Support(1, 1, 4, 7);
    Support(2, 1, 4, 5);
    Support(3, 1, 5, 1);
    Support(1, 2, 5, 1);
    Support(2, 2, 4, 4);
    Support(3, 2, 4, 6);
    const FbpfSpanRecord r = Records(1)[0];
    EXPECT_EQ(Words(r, w::kLeftCounts + 4), (Four{20, 20, 0, 0}));
    EXPECT_EQ(Words(r, w::kRightCounts + 4), (Four{22, 22, 0, 0}));
}

TEST_F(SpanRecordsTest, MidSpanSourceTieGoesToTheFirst) {
    Group(1, 1, 3);
    Span(1, 1, Component(1, 4), Component(1, 4), 9000);
    Mid(1, 4, 7);
    Mid(2, 4, 6); // 4 x 18 in one layer
    // The same four bars, three in the first layer and one above: the same area.
    Mid(3, 4, 6);
    At(CFBGJ.NMID1, 3) = 3;
    At(CFBGJ.MMID, 3) = 4;
    const FbpfSpanRecord r = Records(1)[0];
    EXPECT_EQ(Words(r, w::kMidCounts), (Four{2, 2, 0, 0}));
    EXPECT_EQ(Words(r, w::kMidCounts + 4), (Four{18, 18, 0, 0}));
}

TEST_F(SpanRecordsTest, NoMidSpanBarsLeaveTheWordsZero) {
    Group(1, 1, 2);
    Span(1, 1, Component(1, 3), Component(1, 3), 6000);
    Support(1, 1, 4, 5);
    // Sets that hold no bar: their area is 0.
    for (int e : {1, 2})
        At(CFBGJ.IMID, e) = 12;
    const FbpfSpanRecord r = Records(1)[0];
    EXPECT_EQ(Words(r, w::kMidCounts), (Four{}));
    EXPECT_EQ(Words(r, w::kMidCounts + 4), (Four{}));
    EXPECT_EQ(r.Word(w::kTag), 1);
}

TEST_F(SpanRecordsTest, EmptyStoredSetsGiveNoBarsAndNoTexts) {
    Group(1, 1, 1);
    Span(1, 1, Component(1, 2), Component(1, 2), 3000);
    // Element 1 holds no bars at either support nor at mid-span; each set also keeps a diameter
    // index or a count that, read as bars, would be the two corner bars of 25 mm.
    Support(1, 1, 0, 3);
    Support(1, 2, 3, 0);
    Mid(1, 0, 3);
    At(CFBGJ.STIRD, 1) = 8;
    std::vector<FbpfSpanRecord> t = Records(1);
    const FbpfSpanRecord& r = t[0];
    EXPECT_EQ(r.Word(w::kTag), 1);
    EXPECT_EQ(r.Word(w::kStirrupDia), 8); // the span's other bars are still read
    for (int word : {w::kLeftCounts, w::kRightCounts, w::kMidCounts}) {
        EXPECT_EQ(Words(r, word), (Four{})) << "word " << word;
        EXPECT_EQ(Words(r, word + 4), (Four{})) << "word " << word;
    }
    MAKEFBPFBEAM(t.data(), 1, 1);
    const CBz_Yw* y = g_MainFbpf.FindYw(1, 1);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->m_strBottomLeft, "");
    EXPECT_EQ(y->m_strBottomRight, "");
    EXPECT_EQ(y->m_strBottomThrough, "");
    EXPECT_EQ(y->m_strTop, "");
    // Nor does the beam's collective annotation, which takes what all its spans share.
    std::string top = "?", bottom = "?", stirrup;
    g_MainFbpf.GetJzText(1, 2, top);
    g_MainFbpf.GetJzText(1, 3, bottom);
    g_MainFbpf.GetJzText(1, 1, stirrup);
    EXPECT_EQ(top, "");
    EXPECT_EQ(bottom, "");
    EXPECT_NE(stirrup.find("8-"), std::string::npos) << stirrup;
}

TEST_F(SpanRecordsTest, SharedSupportsShowTheLargerBars) {
    Group(1, 1, 3);
    Span(1, 1, Component(1, 2), Component(1, 2), 3000);
    Span(1, 2, Component(2, 3), Component(2, 3), 3000);
    Span(1, 3, Component(3, 4), Component(3, 4), 3000);
    Support(1, 2, 4, 5); // 4 x 20 at the end of span 1
    Support(2, 1, 4, 3); // 4 x 25 at the start of span 2
    Support(2, 2, 5, 4); // 5 x 22 at the end of span 2
    Support(3, 1, 4, 4); // 4 x 22 at the start of span 3
    const std::vector<FbpfSpanRecord> t = Records(1);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(Words(t[s], w::kRightCounts), Words(t[s + 1], w::kLeftCounts)) << s;
        EXPECT_EQ(Words(t[s], w::kRightCounts + 4), Words(t[s + 1], w::kLeftCounts + 4)) << s;
    }
    EXPECT_EQ(Words(t[0], w::kRightCounts + 4), (Four{25, 25, 0, 0}));
    EXPECT_EQ(Words(t[2], w::kLeftCounts), (Four{2, 2, 1, 0}));
}

TEST(Changjdgj, TheSupportOfLargerAreaOnBothSides) {
    struct Side {
        Four c, d, f;
    };
    struct Case {
        Side one, two;
        Side oneAfter, twoAfter;
    };
    const Side a{{2, 2, 0, 0}, {20, 20, 0, 0}, {1, 1, 0, 0}};
    const Side b{{2, 2, 1, 0}, {25, 25, 25, 0}, {0, 1, 1, 0}};
    const Side c{{2, 2, 0, 0}, {20, 20, 0, 0}, {0, 0, 1, 1}}; // a's bars, other flags
    const Case cases[] = {
        {a, b, {b.c, b.d, {0, 1, 0, 0}}, b},
        {b, a, b, {b.c, b.d, {0, 1, 0, 0}}},
        {a, c, a, c}, // equal areas: nothing changes
    };
    for (const Case& k : cases) {
        Side one = k.one;
        Side two = k.two;
        CHANGJDGJ(one.c.data(), one.d.data(), one.f.data(), two.c.data(), two.d.data(),
                  two.f.data());
        EXPECT_EQ(one.c, k.oneAfter.c);
        EXPECT_EQ(one.d, k.oneAfter.d);
        EXPECT_EQ(one.f, k.oneAfter.f);
        EXPECT_EQ(two.c, k.twoAfter.c);
        EXPECT_EQ(two.d, k.twoAfter.d);
        EXPECT_EQ(two.f, k.twoAfter.f);
    }
}

TEST_F(SpanRecordsTest, CantileverEndSpansTakeTheirNeighboursMidSpanBars) {
    Group(1, 1, 4);
    Span(1, 1, Component(1, 2), Component(1, 2), 3000, 0, 1);
    Span(1, 2, Component(2, 3), Component(2, 3), 3000);
    Span(1, 3, Component(3, 4), Component(3, 4), 3000);
    Span(1, 4, Component(4, 5), Component(4, 5), 3000, 1, 0);
    Mid(1, 4, 9);
    Mid(2, 4, 5);
    Mid(3, 4, 4);
    Mid(4, 4, 9);
    const std::vector<FbpfSpanRecord> t = Records(1);
    EXPECT_EQ(Words(t[0], w::kMidCounts + 4), (Four{20, 20, 0, 0}));
    EXPECT_EQ(Words(t[3], w::kMidCounts + 4), (Four{22, 22, 0, 0}));
    // A beam of one span keeps its own.
    Group(2, 5, 5);
    Span(2, 1, Component(5, 6), Component(5, 6), 3000, 0, 1);
    Mid(5, 4, 9);
    EXPECT_EQ(Words(Records(2)[0], w::kMidCounts + 4), (Four{12, 12, 0, 0}));
}

TEST_F(SpanRecordsTest, ASpanWithoutElementsKeepsNoBarsOfAnotherBeam) {
    Group(1, 1, 2);
    Span(1, 1, Component(1, 2), Component(1, 2), 3000);
    Span(1, 2, Component(8, 9), Component(8, 9), 4000); // no element on nodes 8-9
    Support(1, 2, 4, 5);
    Mid(1, 4, 5);
    At(CFBGJ.STIRD, 1) = 10;
    // The table as an earlier beam left it.
    std::vector<FbpfSpanRecord> table(2);
    for (FbpfSpanRecord& r : table)
        std::fill(std::begin(r.words), std::end(r.words), 7);
    design::MakeSpanRecords(1, 2, table.data());
    const FbpfSpanRecord& r = table[1];
    // Only the support shared with span 1 is there (words 1 to 12).
    for (int k = w::kLeftCounts + 12; k <= w::kTag; ++k)
        EXPECT_EQ(r.Word(k), 0) << "word " << k;
    EXPECT_EQ(Words(r, w::kLeftCounts + 4), (Four{20, 20, 0, 0}));
    EXPECT_EQ(r.Word(w::kSpanLength), 4000);
    EXPECT_EQ(r.Word(w::kSupportWidthEnd), 400);
    EXPECT_EQ(r.Word(w::kCutLeft), 0);
    EXPECT_EQ(r.Word(w::kFirst), 2);
    const std::vector<std::string> prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].find("第2跨"), std::string::npos) << prompts[0];
    EXPECT_EQ(table[0].Word(w::kStirrupDia), 10);
}

TEST_F(SpanRecordsTest, BrokenGroupsAreSplit) {
    // Group 1: elements 1-2 joined, 3 starts elsewhere, 4 and 5 joined to it, 6 elsewhere again.
    // Group 2: joined throughout.
    const int nodes[][2] = {{1, 2}, {2, 3}, {7, 8}, {8, 9}, {9, 10}, {20, 21}, {30, 31}, {31, 32}};
    for (int e = 1; e <= 8; ++e) {
        At(CFBSPAN.IBEM1, e, 2) = nodes[e - 1][0];
        At(CFBSPAN.IBEM1, e, 3) = nodes[e - 1][1];
    }
    CFBCTRL.NB_ = 8;
    CFBSPAN.IZH_ = 2;
    const int groups[][5] = {{1, 6, 6, 11, 12}, {7, 8, 2, 21, 22}};
    for (int g = 1; g <= 2; ++g)
        for (int k = 1; k <= 5; ++k)
            At(CFBSPAN.IGROP, g, k) = groups[g - 1][k - 1];
    design::SplitBrokenGroups();
    // Group 1 is cut after its second element; the new group 3, visited later in the same
    // walk, is cut again after its third.
    const int expected[][5] = {
        {1, 2, 2, 11, 12}, {7, 8, 2, 21, 22}, {3, 5, 3, 11, 12}, {6, 6, 1, 11, 12}};
    ASSERT_EQ(CFBSPAN.IZH_, 4);
    for (int g = 1; g <= 4; ++g)
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(At(CFBSPAN.IGROP, g, k), expected[g - 1][k - 1]) << g << "," << k;
    // A second walk finds nothing to cut.
    design::SplitBrokenGroups();
    EXPECT_EQ(CFBSPAN.IZH_, 4);

    // No room for another group: the group stays whole and the prompt says so.
    CFBSPAN.IZH_ = design::kMaxBeamGroups;
    At(CFBSPAN.IGROP, 5, 1) = 1;
    At(CFBSPAN.IGROP, 5, 2) = 3;
    At(CFBSPAN.IGROP, 5, 3) = 3;
    design::SplitBrokenGroups();
    EXPECT_EQ(CFBSPAN.IZH_, design::kMaxBeamGroups);
    EXPECT_EQ(At(CFBSPAN.IGROP, 5, 3), 3);
    EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(SpanRecordsTest, MoreGroupsThanBeamsAreSaidOnce) {
    CFBSPAN.IZH_ = design::kMaxBeams + 1;
    GETBEAMGJ(12);
    EXPECT_EQ(CCFBSPAN.NCFB, design::kMaxBeams);
    EXPECT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(g_MainFbpf.m_arrJz.empty());
}

TEST_F(SpanRecordsTest, StartUpModeMakesNoAnnotationRecord) {
    Group(1, 1, 2);
    At(CFBSPAN.IBEM1, 1, 3) = 2;
    At(CFBSPAN.IBEM1, 2, 2) = 5; // broken after the first element
    GETBEAMGJ(13);
    EXPECT_EQ(CFBSPAN.IZH_, 2);
    EXPECT_TRUE(g_MainFbpf.m_arrJz.empty());
    EXPECT_TRUE(g_MainFbpf.m_arrYw.empty());
}

} // namespace
