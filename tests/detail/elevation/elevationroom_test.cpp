// Marks of the beam elevation where room is short: the mid-span marks over the beam, a column's
// dowel circles and the support bars' cut-off marks keep clear of what the next support draws,
// and a support face's number clear of the dimension beside it.
#include "detail/elevation/barmarks.h"
#include "detail/elevation/elevation.h"
#include "detail/elevation/elevationsupport.h"

#include "elevationfixture.h"

#include <algorithm>

// Beside the elevation's fixture, whose names it uses as they stand.
namespace elevtest {
namespace {

using detail::Bar;

constexpr float P = kElevationScale; // one paper millimetre
constexpr float kRadius = 2.5F * P;

class ShortSpanTest : public ElevationTest {
protected:
    // The support at node 3, at x, drawn third after c at node 2: span 2 on its left.
    static Call Next(Call c, float x) {
        c.ndrawn = 3;
        c.ipos = c.ispan = c.ipsec = 3;
        c.xsup = x;
        c.ileft = 2;
        c.iright = 3;
        c.node = 3;
        c.lleft = static_cast<int>(x - 10000.0F);
        return c;
    }
    // The middle span (element 2, from node 2 at 10000 to node 3) r long, 600 columns (half 300)
    // on nodes 2 and 3; the call of the support at node 2, its top bars' anchorage la (0: the
    // design's).
    static Call ColumnSpan(int r, int la = 0) {
        Element(2, 2, 3, 1, static_cast<float>(r));
        Column(1, 600, 600, {4, 22, 4, 20}, {2, 3});
        Call left;
        left.icol = 1;
        left.halfc = 300;
        left.lright = r;
        left.ladow = la != 0 ? la : detail::elev::TopBarAnchorage(2, 1, 3);
        return left;
    }
    // That span, and the two supports drawn one after the other as the beam's walk does.
    void TwoSupports(int r, int after = 6000) {
        const Call left = ColumnSpan(r);
        Run(left);
        Call next = Next(left, 10000.0F + static_cast<float>(r));
        next.lright = after;
        next.ladow = detail::elev::TopBarAnchorage(3, 1, 3);
        Run(next);
    }
    // The span's bars of kind k (1 to 3 the top groups, 4 the second top row): count of mark.
    static void Marked(int k, int mark, int count) {
        Bar(2, k, 2) = mark;
        Bar(2, k, 4) = count;
    }
    // The span's top bars in two groups of marks 5 (4 bars) and 6 (2 bars).
    static void TopBarsMarked() {
        Marked(1, 5, 4);
        Marked(2, 6, 2);
    }
    // A fresh sheet with a crossing beam (400 wide, 800 high; element node + 3) at node 2 or 3 with
    // additional stirrups of d12 and mark 25, span 2 (nodes 2 to 3) `span` long, and a 600 column
    // on the nodes given.
    void CrossingAfterSpan(int node, int span, const std::vector<int>& columns) {
        Erase();
        detail::BeginSheetElevations();
        At(CFBDESIGN.ELECC, node - 1, 4) = node + 3;
        Section(2, 400, 800);
        Element(node + 3, node, node + 5, 2, 5000.0F, node + 3);
        Element(2, 2, 3, 1, static_cast<float>(span));
        Column(1, 600, 600, {4, 22, 4, 20}, columns);
        Bar(node, 9, 8) = 12;
        Bar(node, detail::kAdditionalStirrups, 2) = 25;
    }
    // A fresh sheet with two crossing beams (400 wide, 800 high) a span apart at nodes 2 and 3
    // with additional stirrups of d12 mark 25 and of d mark m.
    void TwoCrossings(int span, int d, int m) {
        Erase();
        detail::BeginSheetElevations();
        At(CFBDESIGN.ELECC, 1, 4) = 5;
        At(CFBDESIGN.ELECC, 2, 4) = 6;
        Section(2, 400, 800);
        Element(5, 2, 7, 2, 5000.0F, 5);
        Element(6, 3, 8, 2, 5000.0F, 6);
        Element(2, 2, 3, 1, static_cast<float>(span));
        Bar(2, 9, 8) = 12;
        Bar(2, detail::kAdditionalStirrups, 2) = 25;
        Bar(3, 9, 8) = d;
        Bar(3, detail::kAdditionalStirrups, 2) = m;
    }
    // Those crossings with d14 mark 26 at the second; the first support drawn.
    Call FirstOfTwoCrossings(int span) {
        TwoCrossings(span, 14, 26);
        Call first;
        first.lright = span;
        Run(first);
        return first;
    }
    // The circle holding the text t, its centre and radius.
    std::vector<Ent> CirclesOf(const std::string& t) const {
        std::vector<Ent> out;
        for (const Ent& c : Circles())
            for (const Ent& x : All(cadhost::EntityKind::TEXT))
                if (x.text == t && x.v[0] == c.v[0] && x.v[1] == c.v[1])
                    out.push_back(c);
        return out;
    }
};

// The top bars' marks 5 and 6 at the middle of the span, 1000 high, stand over the beam (centres
// 4.5 paper mm up), 5 paper mm apart. The next support's dowels' height chain stands at
// x0 + R - max(la - c + 200, c + 450) with its numbers (2.5 high, 0.6 off the line) on its left
// from the beam's top up the column's size (600). On a 2400 span the circles would run into them:
// all move left until the second circle ends 3.5 paper mm before the chain's line; on a 6000 span
// they stay at the middle.
TEST_F(ShortSpanTest, MidSpanMarksOverTheBeamClearTheNextSupportsDowelChain) {
    struct Case {
        int span;
        bool moved;
    };
    for (const Case c : {Case{2400, true}, Case{2800, false}, Case{6000, false}}) {
        SCOPED_TRACE(c.span);
        Erase();
        TopBarsMarked();
        TwoSupports(c.span);
        const float xn = 10000.0F + static_cast<float>(c.span);
        const int la = detail::elev::TopBarAnchorage(3, 1, 3);
        const float chain = xn - static_cast<float>(std::max(la - 300 + 200, 750));
        const auto five = CirclesOf("5"), six = CirclesOf("6");
        ASSERT_EQ(five.size(), 1U);
        ASSERT_EQ(six.size(), 1U);
        EXPECT_FLOAT_EQ(five[0].v[1], 1000.0F + 4.5F * P);
        EXPECT_FLOAT_EQ(six[0].v[0] - five[0].v[0], 5.0F * P);
        const float middle = 10000.0F + static_cast<float>(c.span) / 2.0F;
        EXPECT_EQ(five[0].v[0] < middle, c.moved);
        // Clear of the chain's numbers, and never back over the column.
        EXPECT_LE(six[0].v[0] + kRadius, chain - 3.1F * P);
        EXPECT_GT(five[0].v[0] - kRadius, 10300.0F);
    }
}

// The first support's anchorage 1000: its reach past its right face (300) is 400, and its number
// (262.5 wide at 1:50) stands between the ticks, the reach ending at 10700; the top bars' marks
// keep half a paper millimetre clear: from 10725. The next support's dowel chain stands 750 before
// its axis (its anchorage under 850) with its numbers 3.5 paper mm (175) before that: the marks
// end by xn - 925. A 2150 span leaves the row of marks 5 and 6 (10 paper mm, 500) just that
// room: they stand in a row. A 2140 span leaves 490: the circle of 6 stands over that of 5, both at
// the middle (11070), clear of the chain, the column's top 600 over the beam's (2 + 5 + 5 paper
// mm), where the section cuts' marks start. A third group (mark 7) would take the column into them:
// the row stays, moved left as far as the reach allows.
TEST_F(ShortSpanTest, TopMarksStackWhereALongReachLeavesNoRoomForTheRow) {
    struct Case {
        int span;
        bool third, stacked;
    };
    for (const Case c :
         {Case{2150, false, false}, Case{2140, false, true}, Case{2140, true, false}}) {
        SCOPED_TRACE(c.span * 10 + (c.third ? 1 : 0));
        Erase();
        TopBarsMarked();
        if (c.third)
            Marked(3, 7, 2);
        Run(ColumnSpan(c.span, 1000));
        const auto five = CirclesOf("5"), six = CirclesOf("6");
        ASSERT_EQ(five.size(), 1U);
        ASSERT_EQ(six.size(), 1U);
        const float xn = 10000.0F + static_cast<float>(c.span);
        EXPECT_LE(detail::elev::TopBarAnchorage(3, 1, 3), 850); // the chain 750 before the axis
        EXPECT_GE(five[0].v[0] - kRadius, 10725.0F - 0.01F);
        if (c.third) {
            EXPECT_FLOAT_EQ(five[0].v[0] - kRadius, 10725.0F);
            EXPECT_FLOAT_EQ(six[0].v[1], five[0].v[1]);
            continue;
        }
        if (c.stacked) {
            EXPECT_FLOAT_EQ(five[0].v[0], 10000.0F + static_cast<float>(c.span) / 2.0F);
            EXPECT_FLOAT_EQ(six[0].v[0], five[0].v[0]);
            EXPECT_FLOAT_EQ(six[0].v[1] + kRadius, 1000.0F + 600.0F);
        } else {
            EXPECT_FLOAT_EQ(six[0].v[0] - five[0].v[0], 5.0F * P);
            EXPECT_FLOAT_EQ(six[0].v[1], five[0].v[1]);
        }
        EXPECT_LE(std::max(five[0].v[0], six[0].v[0]) + kRadius, xn - 925.0F + 0.01F);
    }
}

// The first support's reach past its right face (300) is 150 (anchorage 750): its number, 262.5
// wide at 1:50, stands outside the reach from 10500 to 10762.5. The top bars' marks 5 and 6
// take 10 paper mm (500) and keep half a paper millimetre from it: to 11287.5. On a 2225 span,
// moved left, they clear both that number and the next support's dowel chain (its numbers from
// 12225 - 750 - 175 = 11300 on). On 2200 there is no room between the two: the number stands
// over its line from half a paper millimetre past the face (its middle at 10456.25, 1.9 paper
// mm over the line at 1250) and the marks stand right of it, clear of the chain.
TEST_F(ShortSpanTest, ReachNumberStandsAtTheFaceWhereTheMidSpanMarksNeedTheRoom) {
    struct Case {
        int span;
        float number; // the right reach number's given middle (0: the dimension's own place)
    };
    for (const Case c : {Case{2225, 0.0F}, Case{2200, 10456.25F}}) {
        SCOPED_TRACE(c.span);
        Erase();
        TopBarsMarked();
        Run(ColumnSpan(c.span, 750));
        const auto five = CirclesOf("5"), six = CirclesOf("6");
        ASSERT_EQ(five.size(), 1U);
        ASSERT_EQ(six.size(), 1U);
        const float chain = 10000.0F + static_cast<float>(c.span) - 750.0F;
        EXPECT_LE(six[0].v[0] + kRadius, chain - 3.1F * P);
        const std::vector<Ent> dims = DimensionsAt(1100.0F);
        const Ent* reach = nullptr;
        for (const Ent& d : dims)
            if (std::max(d.v[0], d.v[2]) > 10000.0F)
                reach = &d;
        ASSERT_NE(reach, nullptr);
        EXPECT_EQ(reach->text, "150");
        EXPECT_FLOAT_EQ(std::min(reach->v[0], reach->v[2]), 10300.0F);
        EXPECT_FLOAT_EQ(std::max(reach->v[0], reach->v[2]), 10450.0F);
        EXPECT_FLOAT_EQ(reach->v[10], c.number);
        EXPECT_FLOAT_EQ(reach->v[13], c.number != 0.0F ? 1250.0F + 1.9F * P : 0.0F);
        // The marks start half a paper millimetre past the number, where it stands.
        const float numberEnd = c.number != 0.0F ? c.number + 131.25F : 10762.5F;
        EXPECT_GE(five[0].v[0] - kRadius, numberEnd + 0.5F * P - 0.01F);
    }
}

// As above, the first support's reach number stands outside its reach, to 10762.5; the marks keep
// half a paper millimetre from it, from 10787.5. One group of top bars (mark 5) with a second row
// (mark 7) 5.5 paper mm left of it: the marks reach 8 paper mm (400) left of their abscissa and
// 2.5 (125) right. At the middle of a 2300 span (11150) the second row's circle would touch the
// number: the marks move right until it clears it, their right end still short of the next
// support's dowel chain numbers (from 12300 - 925 = 11375). At the middle of a 2400 span (11200)
// they clear it. A 2200 span has no room for the marks between the two: the number stands at
// the face (to 10587.5) and the marks at the middle (11100).
TEST_F(ShortSpanTest, MidSpanMarksMoveRightOffTheReachNumber) {
    struct Case {
        int span;
        float mark; // the top bars' circle's abscissa
    };
    for (const Case c : {Case{2300, 11187.5F}, Case{2400, 11200.0F}, Case{2200, 11100.0F}}) {
        SCOPED_TRACE(c.span);
        Erase();
        Marked(1, 5, 4);
        Marked(4, 7, 2);
        Run(ColumnSpan(c.span, 750));
        const auto five = CirclesOf("5"), seven = CirclesOf("7");
        ASSERT_EQ(five.size(), 1U);
        ASSERT_EQ(seven.size(), 1U);
        EXPECT_FLOAT_EQ(five[0].v[0], c.mark);
        EXPECT_FLOAT_EQ(five[0].v[0] - seven[0].v[0], 5.5F * P);
        const float number = c.span == 2200 ? 10587.5F : 10762.5F;
        EXPECT_GE(seven[0].v[0] - kRadius, number + 0.5F * P - 0.01F);
        EXPECT_LE(five[0].v[0] + kRadius, 10000.0F + static_cast<float>(c.span) - 925.0F + 0.01F);
    }
}

// The column's bar list ("8Φ22" and "8Φ20" 13 paper mm apart from c + 100 past the axis) is
// followed on its line by the dowels' circles (23, 24, 5 paper mm each). Where they would reach
// the next support's column (its face 300 before the next axis, a paper millimetre clear) they
// stand left of the column instead, the line drawn out to them; where the span has room they
// follow the list.
TEST_F(ShortSpanTest, DowelCirclesStandLeftOfTheColumnWhereTheSpanHasNoRoom) {
    CFBSHEET.COLDOWEL[1][0] = 1;
    CFBSHEET.COLDOWEL[1][1] = 2;
    CFBSHEET.RTABMARK[0] = 23;
    CFBSHEET.RTABMARK[1] = 24;
    // The list's line runs 13 paper mm for each of its two entries (a third group of no bars
    // takes no place) from 400 past the axis: with the circles to 2200, which a span of 2550 just
    // leaves room for.
    for (const int span : {2000, 2540, 2550, 6000}) {
        SCOPED_TRACE(span);
        Erase();
        TwoSupports(span);
        const auto c23 = CirclesOf("23"), c24 = CirclesOf("24");
        // The first support's circles (the next support's own node has none).
        ASSERT_EQ(c23.size(), 1U);
        ASSERT_EQ(c24.size(), 1U);
        const float y = c23[0].v[1];
        const float next = 10000.0F + static_cast<float>(span) - 300.0F;
        if (span < 2550) {
            EXPECT_FLOAT_EQ(c24[0].v[0] + kRadius, 10000.0F - 300.0F - P);
            EXPECT_FLOAT_EQ(c24[0].v[0] - c23[0].v[0], 5.0F * P);
        } else {
            EXPECT_GT(c23[0].v[0], 10300.0F);
            EXPECT_LE(c24[0].v[0] + kRadius, next - P);
        }
        // The list's line reaches the circles on either side.
        bool reaches = false;
        for (const Ent& l : All(cadhost::EntityKind::LINE))
            for (const float end : {l.v[0], l.v[2]})
                if (l.v[1] == y && l.v[3] == y &&
                    std::min(std::fabs(end - (c23[0].v[0] - kRadius)),
                             std::fabs(end - (c24[0].v[0] + kRadius))) < 0.5F)
                    reaches = true;
        EXPECT_TRUE(reaches);
    }
}

// Two short spans in a row (2800, then 2000): the first column's circles follow its list, to 2200
// past its axis, within 300 of the next column's face; the next column's circles, with no room
// before the column after it, would stand left of their column, on the first ones. Of other
// marks (25, 26) they follow their own list instead; of the same marks (the same rows of the
// rebar table) they are left out, the first column's circles 1000 before showing them. Where the
// second span (2300) leaves room for them once the list's callouts close up to their own widths
// and 1.5 paper mm ("8Φ22" from 13200, "8Φ20" after it), the callouts close up and the circles
// follow them, a paper millimetre clear of the column after.
TEST_F(ShortSpanTest, DowelCirclesLeftOfAColumnKeepClearOfTheListBefore) {
    struct Case {
        bool same;
        int after;   // the second span
        bool closed; // the second list's callouts closed up
    };
    for (const Case c :
         {Case{false, 2000, false}, Case{true, 2000, false}, Case{false, 2300, true}}) {
        SCOPED_TRACE(c.after + (c.same ? 1 : 0));
        Erase();
        for (int k = 0; k < 2; ++k) {
            CFBSHEET.COLDOWEL[1][k] = k + 1;
            CFBSHEET.COLDOWEL[2][k] = c.same ? k + 1 : k + 3;
            CFBSHEET.RTABMARK[k] = 23 + k;
            CFBSHEET.RTABMARK[k + 2] = 25 + k;
        }
        Element(3, 3, 4, 1, static_cast<float>(c.after));
        Column(1, 600, 600, {4, 22, 4, 20}, {4});
        TwoSupports(2800, c.after);
        const auto c23 = CirclesOf("23"), c24 = CirclesOf("24"), c25 = CirclesOf("25"),
                   c26 = CirclesOf("26");
        ASSERT_EQ(c24.size(), 1U);
        EXPECT_EQ(c23.size(), 1U);
        EXPECT_FLOAT_EQ(c24[0].v[0], 10000.0F + 2200.0F - kRadius);
        ASSERT_EQ(c25.size(), c.same ? 0U : 1U);
        ASSERT_EQ(c26.size(), c.same ? 0U : 1U);
        if (!c.same) {
            EXPECT_GT(c25[0].v[0], 12800.0F + 300.0F);
        }
        // The second list's callouts and where its circles end.
        std::vector<float> second;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.v[0] > 12800.0F && t.text.size() == 4 && t.text[0] == '8')
                second.push_back(t.v[0]);
        std::sort(second.begin(), second.end());
        ASSERT_EQ(second.size(), 2U);
        EXPECT_FLOAT_EQ(second[0], 13200.0F);
        const float first = BarListCalloutWidth(8, 22, CFBCTRL.IG0_, P);
        EXPECT_FLOAT_EQ(second[1], c.closed ? 13200.0F + first + 1.5F * P : 13200.0F + 13.0F * P);
        if (c.closed) {
            EXPECT_LE(c26[0].v[0] + kRadius, 12800.0F + static_cast<float>(c.after) - 300.0F - P);
        }
        // No other circle on the lists' line.
        const std::vector<Ent> all = Circles();
        const auto onLine = std::count_if(all.begin(), all.end(),
                                          [&](const Ent& e) { return e.v[1] == c24[0].v[1]; });
        EXPECT_EQ(onLine, c.same ? 2 : 4);
    }
}

// The bottom bars' mark 3 at the middle of the 6000 span (13000, 4.5 paper mm under the beam) is
// drawn with the support before; the next support's cut-off mark 7 of its left span, 2900 before
// it, would stand 100 from it: it steps 5.5 paper mm right, as the third group's mark does. At
// 2600 it stays. On a fresh sheet nothing of the earlier support is kept.
TEST_F(ShortSpanTest, CutOffMarksStepAsideFromTheMiddleGroupOfTheSupportBefore) {
    struct Case {
        int ext;
        bool fresh; // the sheet begun again between the two supports
        float x;
    };
    const Case cases[] = {
        {2900, false, 13100.0F + 5.5F * P}, {2600, false, 13400.0F}, {2900, true, 13100.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        Erase();
        At(CFBGJ.LCUT, 2, 4) = c.ext;
        detail::BeginSheetElevations();
        Bar(2, 5, 2) = 3;
        Bar(2, 5, 4) = 4;
        Bar(3, 6, 2) = 7;
        Bar(3, 6, 4) = 2;
        Call left;
        Run(left);
        if (c.fresh)
            detail::BeginSheetElevations();
        Run(Next(Call{}, 16000.0F));
        const auto three = CirclesOf("3"), seven = CirclesOf("7");
        ASSERT_EQ(three.size(), 1U);
        ASSERT_EQ(seven.size(), 1U);
        EXPECT_FLOAT_EQ(three[0].v[0], 13000.0F);
        EXPECT_FLOAT_EQ(seven[0].v[1], -4.5F * P);
        EXPECT_FLOAT_EQ(seven[0].v[0], c.x);
    }
}

// A crossing beam (400 wide, 800 high under the beam's 1000) at node 2 with additional stirrups
// of mark 25, and a 600 column at node 3 a span r on. The right zone (10200..10800, 12 paper mm)
// does not hold its callout and circle, which stand beyond its tick from 10850 on (20 paper mm,
// to 11850). On a 2400 span they would reach the column's dowel chain (its numbers from about
// 12400 - 750 - 175 = 11475): the right callout leaves out the circle the left zone's callout
// already shows, and its text (14.8 paper mm, centred) ends before the chain's line at 11650. A
// support with no left zone keeps it; so do a long span and a short one to a support without a
// column.
TEST_F(ShortSpanTest, CrossingsRightCalloutLeavesItsCircleToTheLeftZoneBeforeADowelChain) {
    struct Case {
        int span;
        bool leftZone;    // the crossing is not the beam's first support
        bool column;      // a column at node 3
        int circles;      // circles of mark 25 drawn
        bool rightCircle; // the right zone's callout keeps its circle
    };
    const Case cases[] = {
        {2400, true, true, 1, false},
        {2400, false, true, 1, true},
        {6000, true, true, 2, true},
        {2400, true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 100 + (c.leftZone ? 10 : 0) + (c.column ? 1 : 0));
        CrossingAfterSpan(2, c.span, {});
        At(CFBDESIGN.LZ, 3, 1) = c.column ? 1 : 0;
        Call crossing;
        crossing.lright = c.span;
        if (!c.leftZone)
            crossing.ifirst = crossing.ipos;
        Run(crossing);
        const auto circles = CirclesOf("25");
        EXPECT_EQ(circles.size(), static_cast<std::size_t>(c.circles));
        const bool right = std::any_of(circles.begin(), circles.end(),
                                       [](const Ent& e) { return e.v[0] > 10200.0F; });
        EXPECT_EQ(right, c.rightCircle);
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.text.find("12@200") != std::string::npos && t.v[0] > 10200.0F) {
                EXPECT_LT(t.v[0] + 7.5F * P, 10000.0F + static_cast<float>(c.span) - 750.0F);
            }
        }
    }
}

// The same crossing and column, the right callout's text (14.84 paper mm, from 10850 to 11592)
// measured against the column's dowel chain, its line 750 before the next axis and its numbers
// 2.5 paper mm high half a millimetre before that (to 150 before it). Where the text itself would
// run onto the chain's line (spans under 2392), it is left out when the left zone's callout names
// the same stirrups; the zones mirror each other. Without a left zone the circle, which no other
// callout shows, stands over the text's end where the text ends before the chain's numbers (spans
// from 2492) but the circle after it (to 11892) would not come a paper millimetre short of the
// band of 3.5 paper mm kept for them (spans under 2867); else it follows the text.
TEST_F(ShortSpanTest, CrossingsRightCalloutKeepsItsTextAndCircleOffADowelChain) {
    constexpr float kTextEnd = 11592.0F;
    struct Case {
        int span;
        bool leftZone;
        int rightTexts;  // the right zone's callouts drawn (0 or 1)
        bool circleOver; // the right callout's circle over the text's end
        bool circleAfter;
    };
    const Case cases[] = {
        {2350, true, 0, false, false}, {2400, true, 1, false, false}, {2490, false, 1, false, true},
        {2495, false, 1, true, false}, {2520, false, 1, true, false}, {2860, false, 1, true, false},
        {2870, false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 10 + (c.leftZone ? 1 : 0));
        CrossingAfterSpan(2, c.span, {3});
        Call crossing;
        crossing.lright = c.span;
        if (!c.leftZone)
            crossing.ifirst = crossing.ipos;
        Run(crossing);
        std::vector<Ent> right;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.text.find("12@200") != std::string::npos && t.v[0] > 10200.0F)
                right.push_back(t);
        ASSERT_EQ(right.size(), static_cast<std::size_t>(c.rightTexts));
        bool over = false, after = false;
        for (const Ent& e : CirclesOf("25")) {
            if (e.v[0] < 10200.0F)
                continue;
            // Over the text: within its ends and above its top; after it: right of its end.
            over =
                over || (e.v[0] + kRadius <= kTextEnd + 1.0F && e.v[1] - kRadius > right[0].v[1]);
            after = after || e.v[0] - kRadius > kTextEnd;
        }
        EXPECT_EQ(over, c.circleOver);
        EXPECT_EQ(after, c.circleAfter);
    }
}

// Two such crossings a span L apart (nodes 2 and 3) naming the same stirrups, the second 2400
// before a column at node 4. The first one's right callout stands beyond its zone, from 10850 to
// 11892 with its circle. Where it ends a paper millimetre (50) short of the second one's left zone
// (its outer tick at L + 9200: spans from 2742) it names both zones with the circle, and the
// second one's right callout, short of the column's dowel chain, leaves its circle out: no circle
// of mark 25 right of the second crossing's face. On shorter spans it would run onto that zone:
// it is left out, its left zone's callout naming the same stirrups; so is the second one's left
// callout, which would run onto the first one's zone, its right zone's callout naming them with
// the circle. Where the first one's left callout leaves its circle out (a 1900 span before it),
// the callout between keeps that crossing's only circle, for both (one circle in all); where the
// second crossing is the beam's last support, its left callout is drawn with the circle (dropped
// a row past the section cut's number).
TEST_F(ShortSpanTest, CalloutBetweenTwoCrossingsNamesBothZonesOnlyWhereItFitsBetweenThem) {
    struct Case {
        int span, before, ilast;
        int between;      // callouts between the two zones
        int circles;      // circles of mark 25
        bool rightCircle; // the second crossing's right callout shows the circle
    };
    for (const Case c : {Case{2600, 6000, 4, 0, 2, true}, Case{2740, 6000, 4, 0, 2, true},
                         Case{2745, 6000, 4, 1, 2, false}, Case{3000, 6000, 4, 1, 2, false},
                         Case{2600, 1900, 4, 1, 1, false}, Case{2600, 6000, 2, 1, 2, false}}) {
        SCOPED_TRACE(c.span * 100000 + c.before * 10 + c.ilast);
        TwoCrossings(c.span, 12, 25);
        Element(3, 3, 4, 1, 2400.0F);
        Column(1, 600, 600, {4, 22, 4, 20}, {4});
        Call first;
        first.lleft = c.before;
        first.lright = c.span;
        Run(first);
        const float second = 10000.0F + static_cast<float>(c.span);
        Call next = Next(first, second);
        next.ilast = c.ilast;
        next.lright = 2400;
        Run(next);
        int between = 0;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.text.find("12@200") != std::string::npos && t.v[0] > 10200.0F &&
                t.v[0] < second - 200.0F)
                ++between;
        EXPECT_EQ(between, c.between);
        const auto circles = CirclesOf("25");
        EXPECT_EQ(circles.size(), static_cast<std::size_t>(c.circles));
        const bool right = std::any_of(circles.begin(), circles.end(),
                                       [&](const Ent& e) { return e.v[0] > second + 200.0F; });
        EXPECT_EQ(right, c.rightCircle);
    }
}

// Two crossings a span L apart naming other stirrups (d12 mark 25 at node 2, d14 mark 26 at node
// 3). The first one's right callout stands beyond its zone to 11892 and its span's cut of the
// support's section at 10700, its number from 10900 to 11025. The second one's left callout with
// its circle (20.84 paper mm, ending at L + 9150) meets the first and drops a row, onto that cut's
// number on a 2800 or 2890 span (from 10908 or 10998): it leaves its circle to its right zone's
// callout and starts 300 further right. On 2950 (from 11058) it keeps its circle. On 2600 even
// its text would start on the number (10708 + 300): it is left out, its right zone's callout
// naming the same stirrups with the circle.
TEST_F(ShortSpanTest, DroppedLeftCalloutLeavesItsCircleOffTheCutBefore) {
    struct Case {
        int span;
        bool text, circle; // the left callout's text and circle
    };
    for (const Case c : {Case{2600, false, false}, Case{2800, true, false}, Case{2890, true, false},
                         Case{2950, true, true}}) {
        SCOPED_TRACE(c.span);
        const Call first = FirstOfTwoCrossings(c.span);
        const float second = 10000.0F + static_cast<float>(c.span);
        Run(Next(first, second));
        const auto circles = CirclesOf("26");
        const bool left = std::any_of(circles.begin(), circles.end(),
                                      [&](const Ent& e) { return e.v[0] < second; });
        EXPECT_EQ(left, c.circle);
        EXPECT_EQ(circles.size(), c.circle ? 2U : 1U);
        int texts = 0;
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.text.find("14@200") != std::string::npos && t.v[0] < second) {
                ++texts;
                EXPECT_GT(t.v[0] - 371.0F, 11025.0F);
            }
        }
        EXPECT_EQ(texts, c.text ? 1 : 0);
    }
}

// The two crossings above with the second the beam's last support (no right zone there to show
// its mark): its left callout, dropped a row onto the cut's number (10700 to 11025), keeps its
// circle and starts two paper millimetres (100) past the number, at 11125, where the unit (20.84
// paper mm, 1042) then ends a paper millimetre short of the crossing's face (second - 200): on a
// 2600 or 2800 span. On 2950 it is clear of the number where it stands (from 11058); on 2400 it
// would end at 12167, past 12150: it stays where it was dropped (from 10508).
TEST_F(ShortSpanTest, DroppedLeftCalloutAtTheLastSupportStartsPastTheCutBefore) {
    struct Case {
        int span;
        float start; // the left callout's text's start
    };
    for (const Case c :
         {Case{2400, 10508.0F}, Case{2600, 11125.0F}, Case{2800, 11125.0F}, Case{2950, 11058.0F}}) {
        SCOPED_TRACE(c.span);
        const Call first = FirstOfTwoCrossings(c.span);
        const float second = 10000.0F + static_cast<float>(c.span);
        Call next = Next(first, second);
        next.ilast = 2;
        Run(next);
        const auto circles = CirclesOf("26");
        ASSERT_EQ(circles.size(), 1U);
        int texts = 0;
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.text.find("14@200") != std::string::npos && t.v[0] < second) {
                ++texts;
                EXPECT_NEAR(t.v[0] - 370.0F, c.start, 2.0F);
                EXPECT_LT(circles[0].v[0] + kRadius, second - 200.0F);
            }
        }
        EXPECT_EQ(texts, 1);
    }
}

// A crossing beam at node 2 (no column): its span's cut of the support's section 500 past its face
// (10700), its right zone's callout beyond the zone ending at 11850. The same section cut again at
// mid-span, within 20 paper mm (1000) of that end, would stand under the row the next crossing's
// callout drops to: left out on a 5600 span (its middle at 12800), cut on a 5800 one (12900); a
// different mid-span section is cut however close.
TEST_F(ShortSpanTest, RepeatedMidSpanCutKeepsClearOfTheCrossingsCallouts) {
    struct Case {
        int span, middle;
        std::vector<float> cuts;
    };
    const Case cases[] = {
        {5600, 5, {10700.0F}},
        {5800, 5, {10700.0F, 12900.0F}},
        {3600, 6, {10700.0F, 11800.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 10 + c.middle);
        CrossingAfterSpan(2, c.span, {});
        CFBSHEET.SPANCODE[0][1] = 5;
        CFBSHEET.SPANCODE[1][1] = c.middle;
        Call crossing;
        crossing.lright = c.span;
        Run(crossing);
        std::vector<float> cuts;
        for (const Ent& l : All(cadhost::EntityKind::LINE))
            if (l.v[0] == l.v[2] && l.v[1] == -450.0F && l.v[3] == -650.0F && l.v[0] > 10000.0F)
                cuts.push_back(l.v[0]);
        std::sort(cuts.begin(), cuts.end());
        EXPECT_EQ(cuts, c.cuts);
    }
}

// A 600 column at node 2 (its face at 10300) and a crossing beam (400 wide, 800 high) a span r on
// at node 3 with additional stirrups of mark 25. The left zone (600 from the face at r + 9800)
// does not hold its callout and circle (20 paper mm, 1000), which stand beyond its tick, ending
// at r + 9150. On a 2000 span they would run from 10150 over the column: the callout leaves out
// the circle the right zone's callout shows and its text (14.8 paper mm, centred) starts clear of
// the column's face. A 2600 span keeps both circles; so does a crossing at the beam's last
// support, whose right zone is not drawn.
TEST_F(ShortSpanTest, CrossingsLeftCalloutLeavesItsCircleToTheRightZoneBeforeAColumn) {
    struct Case {
        int span;
        int ilast;
        int circles;     // circles of mark 25 drawn
        bool leftCircle; // the left zone's callout keeps its circle
    };
    for (const Case& c :
         {Case{2000, 3, 1, false}, Case{2600, 3, 2, true}, Case{2000, 2, 1, true}}) {
        SCOPED_TRACE(c.span * 10 + c.ilast);
        CrossingAfterSpan(3, c.span, {2});
        Call first;
        first.icol = 1;
        first.halfc = 300;
        first.lright = c.span;
        Run(first);
        const float face = 10000.0F + static_cast<float>(c.span) - 200.0F;
        Call next = Next(first, face + 200.0F);
        next.icol = next.halfc = 0;
        next.ilast = c.ilast;
        Run(next);
        const auto circles = CirclesOf("25");
        EXPECT_EQ(circles.size(), static_cast<std::size_t>(c.circles));
        const bool left = std::any_of(circles.begin(), circles.end(),
                                      [&](const Ent& e) { return e.v[0] < face; });
        EXPECT_EQ(left, c.leftCircle);
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.text.find("12@200") != std::string::npos && t.v[0] > 10300.0F && t.v[0] < face &&
                !c.leftCircle) {
                EXPECT_GT(t.v[0] - 7.4F * P, 10300.0F + P);
            }
        }
    }
}

// A crossing beam's faces either side of its axis (no column): each face's distance from the
// axis, measured 700 under the stub's top (1800 over the 1000 beam: 2100) with its line 150 up.
// Its number, 3 digits 262.5 wide at 1:50, stands centred where it leaves a paper millimetre
// (50) of the distance free; else it would stand against the other face's extension line at the
// axis, and stands outside its face's end instead, a paper millimetre off (its middle 181.25
// out), 1.9 paper mm over the line.
TEST_F(ElevationTest, FaceNumberThatFillsItsDistanceStandsOutsideTheFace) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Element(5, 2, 7, 2, 5000.0F, 5);
    struct Case {
        int w;
        bool outside;
    };
    // 250 is narrower than its number: the dimension puts it outside itself (no point given).
    for (const Case c : {Case{250, false}, Case{275, true}, Case{312, true}, Case{313, false}}) {
        SCOPED_TRACE(c.w);
        Section(2, 2 * c.w, 800);
        Erase();
        detail::BeginSheetElevations();
        Run(Call{});
        std::vector<Ent> faces;
        for (const Ent& d : DimensionsAt(2100.0F)) // the left span's clear span as well
            if (std::fabs(std::fabs(d.v[2] - d.v[0]) - static_cast<float>(c.w)) < 0.5F)
                faces.push_back(d);
        ASSERT_EQ(faces.size(), 2U);
        for (const Ent& d : faces) {
            EXPECT_EQ(d.text, std::to_string(c.w));
            const bool left = std::min(d.v[0], d.v[2]) < 10000.0F - 1.0F;
            const float out = static_cast<float>(c.w) + 181.25F;
            EXPECT_FLOAT_EQ(d.v[10], !c.outside ? 0.0F : left ? 10000.0F - out : 10000.0F + out);
            EXPECT_FLOAT_EQ(d.v[13], c.outside ? 2250.0F + 1.9F * P : 0.0F);
        }
    }
}

// The beam's first support a crossing beam 550 wide (no column): its left face's distance from
// the axis, 275, has its number outside the face, from 9412.5 to 9675, its middle 1.9 paper mm
// over its line at 2250. The top's level, 2350 over the base, carries out from the face (9725)
// to 8925 (10 paper mm beyond the reach of 325, and 5 on): at that height it leaves a gap over
// the number, half a paper millimetre either side; at 2000 it runs through.
TEST_F(ElevationTest, TopLevelsLineLeavesAGapOverTheFacesNumber) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Element(5, 2, 7, 2, 5000.0F, 5);
    Section(2, 550, 800);
    At(CFBDESIGN.LTYPE, 2, 1) = 1;
    At(CFBDESIGN.DBBG_10, 1) = -1.5F;
    struct Case {
        float level; // the top over the base
        std::vector<std::pair<float, float>> pieces;
    };
    const Case cases[] = {{2.35F, {{9725.0F, 9700.0F}, {9387.5F, 8925.0F}}},
                          {2.0F, {{9725.0F, 8925.0F}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        At(CFBDESIGN.TMS, 1) = c.level;
        Erase();
        detail::BeginSheetElevations();
        Call call;
        call.ndrawn = 1;
        Run(call);
        const float y = std::round(c.level * 1000.0F);
        std::vector<std::pair<float, float>> pieces;
        for (const Ent& e : All(cadhost::EntityKind::LINE))
            if (std::fabs(e.v[1] - y) < 0.5F && std::fabs(e.v[3] - y) < 0.5F && e.v[0] < 10000.0F)
                pieces.emplace_back(e.v[0], e.v[2]);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            EXPECT_NEAR(pieces[k].first, c.pieces[k].first, 0.5F);
            EXPECT_NEAR(pieces[k].second, c.pieces[k].second, 0.5F);
        }
    }
}

} // namespace
} // namespace elevtest
