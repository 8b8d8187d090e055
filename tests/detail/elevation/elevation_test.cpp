// One support of the beam elevation (LLM): the support and its reach, the stub, the outline's
// marks and labels, the bar rows with their hooks, the support bars, side and bent-up bars, the
// column's dowels and bar list, and what the call leaves in the sheet's copy of the extensions.
#include "detail/elevation/elevation.h"

#include "elevationfixture.h"

#include <algorithm>
#include <regex>

namespace {

using design::At;
using detail::Bar;
using elevtest::Call;
using elevtest::ElevationTest;
using elevtest::Ent;
using elevtest::kBarLayer;
using elevtest::kElevationScale;

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Start x of each hook with its direction (dx, dy signs).
std::vector<std::vector<float>> HookEnds(const std::vector<Ent>& hooks) {
    std::vector<std::vector<float>> out;
    out.reserve(hooks.size());
    for (const Ent& h : hooks)
        out.push_back(
            {h.v[0], h.v[1], h.v[2] > h.v[0] ? 1.0F : -1.0F, h.v[3] > h.v[1] ? 1.0F : -1.0F});
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ElevationTest, SupportWithoutColumnOrCrossingBeamHasNoWidthAndAReachOf800) {
    Run(Call{});
    // The top bars end 800 beyond the support line on both sides, hooked downward.
    EXPECT_EQ(HookEnds(Hooks()),
              (std::vector<std::vector<float>>{{9200, 925, 1, -1}, {10800, 925, -1, -1}}));
    const auto reach = DimensionsAt(1100.0F);
    ASSERT_EQ(reach.size(), 2U);
    EXPECT_EQ(reach[0].text, "800");
    EXPECT_EQ(reach[1].text, "800");
    EXPECT_TRUE(Lines(120).empty());
}

TEST_F(ElevationTest, CrossingBeamIsTheFirstOnTheSupportAxisEndingAtTheNode) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Section(2, 400, 800);
    Section(3, 600, 1200);
    Element(4, 8, 9, 3, 5000.0F, 5); // on the axis, not at the node
    Element(5, 2, 7, 2, 5000.0F, 5); // the crossing beam: w 200, height 800
    Element(6, 7, 2, 3, 5000.0F, 5); // later on the axis: not looked at
    Run(Call{});
    const auto dashed = Lines(120);
    ASSERT_FALSE(dashed.empty());
    float x1 = 1e9F, x2 = -1e9F, top = 0.0F;
    for (const Ent& e : dashed) {
        x1 = std::min({x1, e.v[0], e.v[2]});
        x2 = std::max({x2, e.v[0], e.v[2]});
        top = std::max({top, e.v[1], e.v[3]});
    }
    EXPECT_EQ((std::vector<float>{x1, x2, top}), (std::vector<float>{9800, 10200, 800}));
    // Its two faces and its top, each one line in the dashed line type.
    ASSERT_EQ(dashed.size(), 3U);
    for (const Ent& e : dashed)
        EXPECT_EQ(e.pen.lineType, 3);
    // Nothing on layer 0: the support faces' extension lines above a support without a column
    // stand on the dimensions' layer.
    for (const Ent& e : All(cadhost::EntityKind::LINE))
        EXPECT_NE(e.pen.layer, 0) << e.v[0] << " " << e.v[1] << " " << e.v[2] << " " << e.v[3];
    // r = 600 - 200: the reach is dimensioned from the faces.
    const auto reach = DimensionsAt(1100.0F);
    ASSERT_EQ(reach.size(), 2U);
    EXPECT_EQ(reach[0].text, "200");
}

// The crossing beam stands at its own levels, measured from the drawn beam's underside: the
// drawn span (1000 high) at -2.500, a crossing 800 high at -2.300 (tops flush at -1.500) from
// 200 to 1000 with its underside dashed too, at -2.500 on the same underside (0 to 800, no
// underside line), at -2.900 from -400 to 400; without levels on the drawn beam's underside.
// The support faces' extension lines start 100 above the higher of its top and the beam's.
TEST_F(ElevationTest, CrossingBeamDrawnAtItsOwnLevels) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Section(2, 400, 800);
    Element(5, 2, 7, 2, 5000.0F, 5);
    struct Case {
        float drawn, crossing; // base levels (m), 0 none
        float bottom, top;
        bool underside;
    };
    const Case cases[] = {
        {-2.5F, -2.3F, 200, 1000, true},
        {-2.5F, -2.5F, 0, 800, false},
        {-2.5F, -2.9F, -400, 400, true},
        {0.0F, -2.3F, 0, 800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawn << " " << c.crossing);
        Erase();
        At(CFBDESIGN.LTYPE, 2, 1) = c.drawn != 0.0F ? 1 : 0;
        At(CFBDESIGN.LTYPE, 5, 1) = 2;
        At(CFBDESIGN.DBBG_10, 1) = c.drawn;
        At(CFBDESIGN.TMS, 1) = 1.0F;
        At(CFBDESIGN.DBBG_10, 2) = c.crossing;
        At(CFBDESIGN.TMS, 2) = 0.8F;
        Run(Call{});
        float x1 = 1e9F, x2 = -1e9F, low = 1e9F, high = -1e9F;
        bool underside = false;
        for (const Ent& e : Lines(120)) {
            x1 = std::min({x1, e.v[0], e.v[2]});
            x2 = std::max({x2, e.v[0], e.v[2]});
            low = std::min({low, e.v[1], e.v[3]});
            high = std::max({high, e.v[1], e.v[3]});
            underside = underside || (e.v[1] == c.bottom && e.v[3] == c.bottom);
        }
        EXPECT_EQ((std::vector<float>{x1, x2, low, high}),
                  (std::vector<float>{9800, 10200, c.bottom, c.top}));
        EXPECT_EQ(underside, c.underside);
        // The faces' extension lines rise from 100 above the crossing's top or the beam's,
        // whichever is higher.
        const float from = std::max(c.top, 1000.0F) + 100.0F;
        int faces = 0;
        for (const Ent& e : All(cadhost::EntityKind::LINE))
            faces += e.pen.layer != 120 && (e.v[0] == 9800.0F || e.v[0] == 10200.0F) &&
                     e.v[0] == e.v[2] && std::min(e.v[1], e.v[3]) == from;
        EXPECT_EQ(faces, 2);
    }
}

// Beside a crossing beam 800 high under a beam of 1000 the additional stirrups take a zone of
// 2 w + h - hX = 400 + 200 on each side, dimensioned 1300..900 under the stub's top, with their
// callout; a crossing beam higher than the beam, or no additional stirrups, give none.
TEST_F(ElevationTest, AdditionalStirrupZonesBesideACrossingBeam) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Section(2, 400, 800);
    Element(5, 2, 7, 2, 5000.0F, 5);
    struct Case {
        int dA, hX;
        std::vector<std::vector<float>> zones; // measured points x1, x2
    };
    const Case cases[] = {
        {12, 800, {{9200, 9800}, {10200, 10800}}},
        {0, 800, {}},
        {12, 1200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dA * 10000 + c.hX);
        Erase();
        Section(2, 400, c.hX);
        Bar(2, 9, 8) = c.dA;
        const float stub = Run(Call{});
        const float y = 1000.0F + stub - 1300.0F;
        std::vector<std::vector<float>> zones;
        for (const Ent& d : DimensionsAt(y))
            zones.push_back({std::min(d.v[0], d.v[2]), std::max(d.v[0], d.v[2])});
        std::sort(zones.begin(), zones.end());
        EXPECT_EQ(zones, c.zones);
        int callouts = 0;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            callouts += t.text.find("12@200") != std::string::npos && t.v[1] == y + 390.0F;
        EXPECT_EQ(callouts, static_cast<int>(c.zones.size()));
    }
}

// Two crossings (400 wide, 800 high under the beam's 1000) a span r apart: the first support's
// right zone 10200..10800 and the next one's left zone r - 800..r - 200 past it. Their callouts do
// not fit their 600 zones and stand beyond the outer ticks in the span. On a short span they would
// meet: where they name the same stirrups the first names both zones and the second is not drawn;
// where the next crossing's are others (Φ14) its callout drops a row (2800), unless there even its
// text would stand on the number of the first support's section cut in the span (2600): then the
// next crossing's right zone alone names its stirrups. A long span holds both.
TEST_F(ElevationTest, AdditionalCalloutsOfTwoCrossingsAShortSpanApart) {
    Section(2, 400, 800);
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    At(CFBDESIGN.ELECC, 2, 4) = 6;
    Element(5, 2, 7, 2, 5000.0F, 5);
    Element(6, 3, 8, 2, 5000.0F, 6);
    struct Case {
        int span, dNext;
        int callouts;    // the zones' callouts drawn
        bool droppedRow; // the second one a row under the first
    };
    const Case cases[] = {
        {2600, 12, 1, false}, {2800, 14, 2, true}, {2600, 14, 1, false}, {6000, 12, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 100 + c.dNext);
        Erase();
        detail::BeginSheetElevations();
        Element(2, 2, 3, 1, static_cast<float>(c.span));
        Bar(2, 9, 8) = 12;
        Bar(3, 9, 8) = c.dNext;
        Call first;
        first.lright = c.span;
        Run(first);
        Call next = first;
        next.ndrawn = 3;
        next.ipos = next.ispan = next.ipsec = 3;
        next.xsup = 10000.0F + static_cast<float>(c.span);
        next.ileft = 2;
        next.iright = 3;
        next.node = 3;
        next.lleft = c.span;
        next.lright = 6000;
        Run(next);
        // The callouts in the span between the two crossings, by their heights.
        const float x1 = 10800.0F, x2 = next.xsup - 800.0F;
        std::vector<float> rows;
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            const bool additional = t.text.find("12@200") != std::string::npos ||
                                    t.text.find("14@200") != std::string::npos;
            if (additional && t.v[0] > x1 && t.v[0] < x2)
                rows.push_back(t.v[1]);
        }
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.callouts));
        if (rows.size() == 2) {
            EXPECT_EQ(rows[0] != rows[1], c.droppedRow);
        }
    }
}

// The left span's clear-span chain ("5800" from 4000 to the crossing's face at 9800) stands
// 700 under the top of the taller stub at its two ends: a crossing beam without a column has a
// stub of 1800 (splice 800 + 300, at least 1800), the support before it may have a taller one
// (a column's stub reaches past its splices), and the chain of the span beyond that support
// stands there. The crossing's own face dimensions ("200" either side of the axis) keep to its
// stub, so that where the stubs differ a face number no longer stands on the chain's end.
TEST_F(ElevationTest, ClearSpanChainStandsAtTheTallerStubOfItsSpan) {
    At(CFBDESIGN.ELECC, 1, 4) = 5;
    Section(2, 400, 800);
    Element(5, 2, 7, 2, 5000.0F, 5);
    struct Case {
        int ndrawn;
        float previous; // the stub of the support drawn before
        float chain;    // the chain's measured points' height
    };
    const Case cases[] = {
        {1, 0.0F, 1000.0F + 1800.0F - 700.0F},    // the first support drawn
        {2, 1500.0F, 1000.0F + 1800.0F - 700.0F}, // a lower stub before: its own
        {2, 2300.0F, 1000.0F + 2300.0F - 700.0F}, // a column's taller stub before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        Erase();
        detail::BeginSheetElevations(); // no crossing's half width carried over
        Call call;
        call.ndrawn = c.ndrawn;
        float x = call.xsup, stub = c.previous;
        const int spare = 0;
        LLM(call.ndrawn, call.ipos, call.ispan, call.ipsec, x, call.ifirst, call.ilast, call.h,
            call.ileft, call.iright, call.node, call.lleft, call.lright, call.icol, call.halfc,
            call.laedow, call.ladow, call.lweld, spare, stub);
        EXPECT_EQ(stub, 1800.0F);
        std::vector<float> chain, faces;
        for (const Ent& d : All(cadhost::EntityKind::DIMENSION)) {
            if (d.text == "5800")
                chain.push_back(d.v[1]);
            if (d.text == "200" && d.v[1] == d.v[3] && d.v[1] > 1500.0F)
                faces.push_back(d.v[1]);
        }
        EXPECT_EQ(chain, std::vector<float>{c.chain});
        EXPECT_EQ(faces, (std::vector<float>{2100.0F, 2100.0F}));
    }
}

TEST_F(ElevationTest, BeamEndsCloseWithAFaceOrABreakLine50BeyondTheSupport) {
    Column(1, 600, 600, {2, 25, 2, 25, 2, 25}, {2});
    struct Case {
        const char* what;
        int ipos, ileft, iright;
        float xe;    // where the beam's end stands: x0 -+ (w + 50)
        bool broken; // a break line there instead of the end face
    };
    const Case cases[] = {
        {"start", 1, 0, 2, 9650, false},
        {"start, the beam goes on", 1, 5, 2, 9650, true},
        {"end", 4, 3, 0, 10350, false},
        {"end, the beam goes on", 4, 3, 5, 10350, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Erase();
        Call call;
        call.ipos = c.ipos;
        call.ileft = c.ileft;
        call.iright = c.iright;
        call.icol = 1;
        call.halfc = 300;
        Run(call);
        float left = 1e9F, right = -1e9F;
        bool face = false;
        for (const Ent& e : Lines(1)) {
            left = std::min({left, e.v[0], e.v[2]});
            right = std::max({right, e.v[0], e.v[2]});
            face = face || (e.v[0] == c.xe && e.v[2] == c.xe && e.v[1] == 0.0F);
        }
        // The far side of the support shows its half span; the end side nothing past the end.
        EXPECT_EQ(c.ipos == 1 ? left : right, c.xe);
        EXPECT_EQ(c.ipos == 1 ? right : left, c.ipos == 1 ? 13000.0F : 7000.0F);
        EXPECT_EQ(face, !c.broken);
        bool breakLine = false;
        for (const Ent& p : All(cadhost::EntityKind::POLYLINE))
            breakLine = breakLine || (p.v[0] == c.xe && p.v[2] == c.xe);
        EXPECT_EQ(breakLine, c.broken);
    }
}

TEST_F(ElevationTest, StubHeightAndDowelSpliceFollowTheSpliceMethod) {
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    struct Case {
        int method, laedow;
        float stub;
        std::vector<std::string> splices; // vertical dimensions above the beam
    };
    const Case cases[] = {
        {0, 500, 1800.0F, {"500", "800"}},        // s = 1.6 x 500
        {0, 1200, 2720.0F, {"500", "1920"}},      // 300 past the lap: 500 + 1920 + 300
        {1, 500, 3200.0F, {"500", "800", "800"}}, // two laps
        {2, 500, 2400.0F, {"500", "500"}},        // flash butt welds LWELD apart
        {3, 500, 2400.0F, {"500", "500"}},        // lap welds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method * 10000 + c.laedow);
        Erase();
        CFBCTRL.LJFF_ = c.method;
        Call call;
        call.icol = 1;
        call.halfc = 250;
        call.laedow = c.laedow;
        EXPECT_EQ(Run(call), c.stub);
        std::vector<std::string> splices;
        for (const Ent& d : All(cadhost::EntityKind::DIMENSION))
            if (d.v[0] == d.v[2] && d.v[0] == 10000.0F - 250.0F - 150.0F)
                splices.push_back(d.text);
        std::sort(splices.begin(), splices.end());
        std::vector<std::string> expected = c.splices;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(splices, expected);
    }
}

// The left span's stirrup callout "Φ10@200" (3.5 paper mm at 1:50, characters 116.67 wide: the
// grade symbol 1.1 widths, "@" 1.26, a digit 0.8, 6.36 widths in all) hangs under the clear span's
// dimension beside the column's dowel chain, whose dimension line stands at x0 - (c + 450) = 9300
// from 1000 up to 2300. Centred on the clear span where it stays clear; else moved left to end 1
// paper mm before the chain; never past the clear span's start. An overhang at the beam's start
// (no span before it) too short to hold it has it beyond its end, ending a paper mm before it.
// The clear span's number (a digit 1.75 paper mm, 87.5) stays centred where it clears the chain
// by a paper millimetre; else it stands that far left of it (950 from 8800: 9118.75), or beyond
// the span's start where it has no room there (750 from 9000: 8818.75).
TEST_F(ElevationTest, ClearSpanCalloutStandsLeftOfTheDowelChain) {
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    struct Case {
        int lleft, ileft;
        float x;      // the callout's centre
        float number; // the clear span's number's middle where placed, else 0
        int icol = 1;
    };
    const float half = 6.36F * 116.667F / 2.0F;
    const Case cases[] = {
        {6000, 1, (4000.0F + 9750.0F) / 2.0F, 0.0F},  // clear span 4000..9750: far from the chain
        {1800, 1, 9300.0F - 50.0F - half, 0.0F},      // centred at 8975 it would reach 9331
        {1200, 1, 8800.0F + half, 9118.75F},          // 8800..9750: at the span's start
        {1800, -1, 9300.0F - 50.0F - half, 0.0F},     // an overhang that holds it
        {1200, -1, 8800.0F - 50.0F - half, 9118.75F}, // one that does not: beyond its end
        {1000, -1, 9000.0F - 50.0F - half, 8818.75F},
        {1550, 1, 9300.0F - 50.0F - half, 9075.0F},   // "1300" 200 off the chain: 25 short
        {1020, -1, 8980.0F - 50.0F - half, 8798.75F}, // 9118.75 leaves 7.5 short of the start
        {2000, -1, 9000.0F, 0.0F, 0},                 // no column: no chain
        {700, -1, 9300.0F - 50.0F - half, 0.0F, 0},   // none, too short: beyond its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lleft * c.ileft);
        Erase();
        detail::BeginSheetElevations(); // the first support drawn: no column before
        Bar(1, 9, 1) = 10;
        Call call;
        call.icol = c.icol;
        call.halfc = c.icol != 0 ? 250 : 0;
        call.lleft = c.lleft;
        call.ileft = c.ileft;
        Run(call);
        std::vector<float> xs;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.text.find("10@200") != std::string::npos && t.v[0] < 10000.0F)
                xs.push_back(t.v[0]);
        ASSERT_EQ(xs.size(), 1U);
        EXPECT_NEAR(xs[0], c.x, 0.5F);
        const std::string clear = std::to_string(c.lleft - (c.icol != 0 ? 250 : 0));
        std::vector<float> numbers;
        for (const Ent& d : All(cadhost::EntityKind::DIMENSION))
            if (d.text == clear)
                numbers.push_back(d.v[10]);
        ASSERT_FALSE(numbers.empty()); // without a column the axes' chain reads the same
        for (const float x : numbers)
            EXPECT_NEAR(x, c.number, 0.01F);
    }
}

// The support bars' reach past a column's left face: a number wider than the reach (3 digits,
// 3 x 0.7 x 2.5 paper mm at 1:50 = 262.5, with 2 paper mm of room) would stand outside its outer
// end, across the dowels' height chain at x0 - 700 = 9300. It stands over its line instead
// (1.9 paper mm up from y 1250), ending half a paper millimetre short of the face at 9750. The
// right face's number and a number that fits keep the usual place (no point given: 0). A reach
// ending inside the column (450 - 250 = 200 from the axis) has its number outside the column on
// either side, not over the dowels inside it: on the right from half a paper millimetre past the
// face at 10250.
TEST_F(ElevationTest, ReachNumbersStandClearOfTheColumnsDowels) {
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    struct Case {
        int icol, ladow;
        bool crossing;
        float leftX, leftY;   // the left number's given middle
        float rightX, rightY; // the right one's
    };
    const Case cases[] = {
        // "100" beside the column's chain
        {1, 600, false, 9750.0F - 25.0F - 131.25F, 1345.0F, 0.0F, 0.0F},
        // "200" ends inside the column
        {1, 450, false, 9750.0F - 25.0F - 131.25F, 1345.0F, 10250.0F + 25.0F + 131.25F, 1345.0F},
        {1, 1200, false, 0.0F, 0.0F, 0.0F, 0.0F}, // "700" fits its reach
        {0, 600, false, 0.0F, 0.0F, 0.0F, 0.0F},  // no column: "800" fits
        {0, 600, true, 0.0F, 0.0F, 0.0F, 0.0F}, // a crossing beam, no chain: "200" outside as usual
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ladow + c.icol + (c.crossing ? 10 : 0));
        if (c.crossing) { // 400 wide at the node: r = 600 - 200
            At(CFBDESIGN.ELECC, 1, 4) = 5;
            Section(2, 400, 800);
            Element(5, 2, 7, 2, 5000.0F, 5);
        }
        Erase();
        detail::BeginSheetElevations();
        Call call;
        call.icol = c.icol;
        call.halfc = c.icol != 0 ? 250 : 0;
        call.ladow = c.ladow;
        Run(call);
        const auto reach = DimensionsAt(1100.0F);
        ASSERT_EQ(reach.size(), 2U);
        for (const Ent& d : reach) {
            const bool left = std::min(d.v[0], d.v[2]) < 10000.0F;
            EXPECT_FLOAT_EQ(d.v[10], left ? c.leftX : c.rightX) << d.text;
            EXPECT_FLOAT_EQ(d.v[13], left ? c.leftY : c.rightY) << d.text;
        }
    }
}

// A crossing beam without a column: its faces' distances from the axis run on the line of the
// clear spans beside it (y 1000 + 1800 - 550 = 2250). "300" (262.5 at 1:50) does not fit 300 with
// a paper millimetre to spare and stands outside the face, 1.9 paper mm over the line (2345);
// where a short overhang's centred number takes that place, it stands centred over its own
// distance, lifted clear of the extension lines' ends (2430), and the overhang's number keeps
// its middle. The overhang's stirrup callout, wider than the overhang, stands beyond its end a
// paper millimetre off, not across its extension lines.
TEST_F(ElevationTest, FaceNumberGivesWayToAShortOverhangsNumber) {
    const float half = 6.36F * 116.667F / 2.0F; // the callout "Φ10@200"
    struct Case {
        const char* name;
        int web;                            // the crossing beam's web width
        bool rightEnd;                      // the overhang on the right (the beam's last support)
        int overhang;                       // its length from the axis
        float leftX, leftY, rightX, rightY; // the faces' numbers' given middles (0: the host's)
        float callout;                      // the overhang's callout's middle
        int depth = 1000;                   // the overhang's
    };
    const Case cases[] = {
        {"short overhang on the left", 600, false, 900, 9850.0F, 2430.0F, 10481.25F, 2345.0F,
         9100.0F - 50.0F - half},
        {"long overhang on the left", 600, false, 2000, 9518.75F, 2345.0F, 10481.25F, 2345.0F,
         (8000.0F + 9700.0F) / 2.0F},
        {"short overhang on the right", 600, true, 900, 9518.75F, 2345.0F, 10150.0F, 2430.0F,
         10900.0F + 50.0F + half},
        {"narrow crossing, number wider than its distance", 400, false, 900, 9900.0F, 2430.0F, 0.0F,
         0.0F, 9100.0F - 50.0F - half},
        {"deeper overhang, its number on a line of its own", 600, false, 900, 9518.75F, 2345.0F,
         10481.25F, 2345.0F, 9100.0F - 50.0F - half, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Erase();
        detail::BeginSheetElevations();
        Section(2, c.web, 1000);
        Section(3, 500, c.depth);
        Call call;
        if (c.rightEnd) { // the last support, node 3, the overhang element 3 on its right
            call.ndrawn = 3;
            call.ipos = call.ispan = call.ipsec = 3;
            call.ileft = 2;
            call.iright = -3;
            call.node = 3;
            call.lright = c.overhang;
            At(CFBDESIGN.ELECC, 2, 4) = 5;
            Element(5, 3, 7, 2, 5000.0F, 5);
            Bar(3, 9, 1) = 10;
        } else { // the first support drawn, node 2, the overhang element 1 on its left
            call.ndrawn = 1;
            call.ileft = -1;
            call.lleft = c.overhang;
            Element(1, 1, 2, 3, 6000.0F);
            At(CFBDESIGN.ELECC, 1, 4) = 5;
            Element(5, 2, 7, 2, 5000.0F, 5);
            Bar(1, 9, 1) = 10;
        }
        Run(call);
        const std::string face = std::to_string(c.web / 2);
        int faces = 0;
        for (const Ent& d : DimensionsAt(2100.0F)) {
            if (d.text != face)
                continue;
            ++faces;
            const bool left = std::min(d.v[0], d.v[2]) < 10000.0F;
            EXPECT_FLOAT_EQ(d.v[10], left ? c.leftX : c.rightX) << d.text;
            EXPECT_FLOAT_EQ(d.v[13], left ? c.leftY : c.rightY) << d.text;
        }
        EXPECT_EQ(faces, 2);
        // The overhang's clear span keeps its number in its middle.
        const std::string clear = std::to_string(c.overhang - c.web / 2);
        const auto dims = DimensionsAt(static_cast<float>(c.depth) + 1100.0F);
        ASSERT_EQ(std::count_if(dims.begin(), dims.end(),
                                [&](const Ent& d) { return d.text == clear && d.v[10] == 0.0F; }),
                  1);
        std::vector<float> callouts;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.text.find("10@") != std::string::npos &&
                (c.rightEnd ? t.v[0] > 10000.0F : t.v[0] < 10000.0F))
                callouts.push_back(t.v[0]);
        ASSERT_EQ(callouts.size(), 1U);
        EXPECT_NEAR(callouts[0], c.callout, 0.5F);
    }
}

TEST_F(ElevationTest, BaseElevationMarksOnTheFirstSupportOnlyFromTheSpansGroup) {
    // The group of the design span (3) is used, not that of the sheet position (2).
    At(CFBDESIGN.LTYPE, 3, 1) = 1;
    At(CFBDESIGN.LTYPE, 2, 1) = 2;
    At(CFBDESIGN.DBBG_10, 1) = -2.5F;
    At(CFBDESIGN.TMS, 1) = 1.2F;
    At(CFBDESIGN.DBBG_10, 2) = -9.0F;
    struct Case {
        int ndrawn;
        float e1;
        bool marks;
    };
    for (const Case& c : {Case{1, -2.5F, true}, Case{2, -2.5F, false}, Case{1, 0.0F, false}}) {
        SCOPED_TRACE(c.ndrawn * 10 + static_cast<int>(c.e1));
        Erase();
        At(CFBDESIGN.DBBG_10, 1) = c.e1;
        Call call;
        call.ndrawn = c.ndrawn;
        call.ispan = 3;
        call.iright = 3;
        Run(call);
        std::vector<std::string> levels;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.pen.layer == 5)
                levels.push_back(t.text);
        EXPECT_EQ(levels.size(), c.marks ? 3U : 0U);
        if (c.marks) {
            EXPECT_EQ(Count(levels, "-2.500"), 1);
        }
        // The levels are kept for the sections whether or not they are drawn.
        EXPECT_EQ(CSLABGJ.XCYH[0], c.e1);
        EXPECT_FLOAT_EQ(CSLABGJ.XCYH[1], c.e1 + 1.2F);
    }
}

// A beam that begins with an overhang left of its first column: the overhang's chain and stirrup
// callout stand over it at the levels' heights, so the level marks stand past its end, out of the
// beam, and past the callout where an overhang too short for it (650) has it beyond its end.
// Beside a column whose left span is a drawn span they stay by the column, 8 paper mm beyond its
// dowels' height chain.
TEST_F(ElevationTest, BaseElevationMarksStandPastAnOverhangAtTheBeamsStart) {
    At(CFBDESIGN.LTYPE, 2, 1) = 1;
    At(CFBDESIGN.DBBG_10, 1) = -2.5F;
    At(CFBDESIGN.TMS, 1) = 1.2F;
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    // A text's ends along x, its characters (a grade symbol one) v[2] wide, centred on v[0].
    const auto ends = [](const Ent& t) {
        const std::string s = std::regex_replace(t.text, std::regex("%%1[0-9][0-9]"), "F");
        const float half = static_cast<float>(s.size()) * t.v[2] / 2.0F;
        return std::pair{t.v[0] - half, t.v[0] + half};
    };
    struct Case {
        int length;
        bool overhang;
    };
    for (const Case& c : {Case{1550, true}, Case{650, true}, Case{1550, false}}) {
        SCOPED_TRACE(c.length * 10 + static_cast<int>(c.overhang));
        Erase();
        detail::BeginSheetElevations();
        Call call;
        call.ndrawn = 1;
        call.ipos = c.overhang ? 2 : 1;
        call.ileft = c.overhang ? -1 : 1;
        call.lleft = c.length;
        call.icol = 1;
        call.halfc = 250;
        Run(call);
        float callout = 1e9F;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.text.find('@') != std::string::npos && t.v[0] < 10000.0F)
                callout = std::min(callout, ends(t).first);
        int levels = 0;
        const float end = 10000.0F - static_cast<float>(c.length);
        for (const Ent& t : All(cadhost::EntityKind::TEXT)) {
            if (t.pen.layer != 5 || t.v[1] <= 0.0F)
                continue;
            ++levels;
            if (c.overhang) {
                EXPECT_LT(t.v[0], end) << t.text;
                EXPECT_LT(ends(t).second, callout) << t.text;
            } else {
                EXPECT_GT(t.v[0], end) << t.text;
            }
        }
        EXPECT_EQ(levels, 2);
        // The short overhang's callout stands beyond its end, the longer one's over it.
        if (c.overhang) {
            EXPECT_EQ(callout < end, c.length == 650) << callout;
        }
    }
}

// The zero level (2300 over the base, the top 1200) at the height of an overhang's clear span
// and stirrup callout (their line 1000 + 1800 - 550 = 2250): its line, which runs from the mark
// past the overhang's end towards the column, stops a paper millimetre short of the overhang's
// end (8450 - 50), or of the callout standing beyond the end of one too short for it; at 2500,
// clear of that row, it runs on to the column's face (9750).
TEST_F(ElevationTest, ZeroLevelLineStopsShortOfAnOverhangsDimensions) {
    At(CFBDESIGN.LTYPE, 2, 1) = 1;
    At(CFBDESIGN.TMS, 1) = 1.2F;
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    Bar(1, 9, 1) = 10;
    const float half = 6.36F * 116.667F / 2.0F;
    struct Case {
        int length;
        float zero;
        float end; // where the zero level's line ends towards the column
    };
    const Case cases[] = {
        {1550, -2.3F, 8450.0F - 50.0F},
        {650, -2.3F, 9350.0F - 50.0F - 2.0F * half - 50.0F},
        {1550, -2.1F, 8450.0F - 50.0F},
        {1550, -2.5F, 9750.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length + static_cast<int>(-c.zero * 10000.0F));
        Erase();
        detail::BeginSheetElevations();
        At(CFBDESIGN.DBBG_10, 1) = c.zero;
        Call call;
        call.ndrawn = 1;
        call.ileft = -1;
        call.lleft = c.length;
        call.icol = 1;
        call.halfc = 250;
        Run(call);
        const float y = -c.zero * 1000.0F;
        float end = -1e9F;
        for (const Ent& l : Lines(55))
            if (l.v[1] == y && l.v[3] == y)
                end = std::max({end, l.v[0], l.v[2]});
        EXPECT_NEAR(end, c.end, 0.5F);
    }
}

TEST_F(ElevationTest, ColumnLabelShowsItsSizeOrDiameter) {
    struct Case {
        int d1, d2;
        std::string label;
    };
    for (const Case& c : {Case{600, 500, "(600X500)"}, Case{800, 0, "(D800)"}}) {
        Erase();
        Column(1, c.d1, c.d2, {2, 25, 2, 25, 2, 25}, {2});
        Call call;
        call.icol = 1;
        call.halfc = c.d1 / 2;
        Run(call);
        EXPECT_EQ(Count(Texts(), c.label), 1) << c.label;
    }
}

TEST_F(ElevationTest, SectionCutsAreRenumberedOnlyWithoutRebarTables) {
    CFBSHEET.SPANCODE[0][1] = 3;
    CFBSHEET.SPANCODE[1][1] = 4;
    CFBSHEET.SECNUM[2] = 1;
    CFBSHEET.SECNUM[3] = 2;
    struct Case {
        int noTable;
        std::string support, mid;
    };
    for (const Case& c : {Case{0, "3", "4"}, Case{1, "1", "2"}}) {
        Erase();
        CFBSHEET.NOBARTABLE = c.noTable;
        Run(Call{});
        std::vector<std::vector<float>> at;
        std::vector<std::string> texts;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.pen.layer == 11) {
                texts.push_back(t.text);
                at.push_back({t.v[0], t.v[1]});
            }
        EXPECT_EQ(texts, (std::vector<std::string>{c.support, c.support, c.mid, c.mid}));
        // One text height (4 mm at 1:50) right of the ticks at 10500 and 13000.
        EXPECT_EQ(at, (std::vector<std::vector<float>>{
                          {10700, 1600}, {10700, -450}, {13200, 1600}, {13200, -450}}));
    }
}

// Under the beam a cut's tick and number stand 9 to 13 paper mm down at every elevation scale,
// above the extension dimensions' chains (from 16 paper mm down): at a typed 1:30 they stood at
// 450 to 650 model mm (15 to 22 paper mm), the numbers on the chains' numbers.
TEST_F(ElevationTest, SectionCutsUnderTheBeamStandAtPaperDistances) {
    for (const float scale : {50.0F, 30.0F, 100.0F}) {
        SCOPED_TRACE(scale);
        Erase();
        CFBCTRL.BLL_ = scale;
        Run(Call{});
        std::vector<float> numbers, ticks;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.pen.layer == 11 && t.v[1] < 0.0F)
                numbers.push_back(t.v[1]);
        for (const Ent& l : All(cadhost::EntityKind::LINE))
            if (l.pen.layer == 11 && l.v[0] == l.v[2] && l.v[1] < 0.0F)
                ticks.push_back(l.v[3] - l.v[1]);
        EXPECT_EQ(numbers, std::vector<float>(2, -9.0F * scale));
        ASSERT_EQ(ticks.size(), 2U);
        for (const float tick : ticks)
            EXPECT_FLOAT_EQ(tick, -4.0F * scale);
    }
    CFBCTRL.BLL_ = kElevationScale;
}

TEST_F(ElevationTest, ThroughBarsRunAcrossWithoutHooksOrReach) {
    At(CFBGJ.TOPTHRU, 1) = 1;
    At(CFBGJ.TOPTHRU, 2) = 1;
    Run(Call{});
    EXPECT_TRUE(Hooks().empty());
    EXPECT_TRUE(DimensionsAt(1100.0F).empty());
    std::vector<std::vector<float>> top;
    for (const Ent& e : Lines(kBarLayer))
        if (e.v[1] == 925.0F && e.v[3] == 925.0F)
            top.push_back(e.v);
    EXPECT_EQ(top, (std::vector<std::vector<float>>{{7000, 925, 13000, 925}}));
}

TEST_F(ElevationTest, LowerLeftSpanRunsOnAndTheRightBarTurnsDown) {
    Section(2, 500, 800);
    Element(1, 1, 2, 2, 6000.0F);
    Bar(2, 1, 6) = 300;
    Run(Call{});
    const auto bars = Lines(kBarLayer);
    auto has = [&](std::vector<float> v) {
        return std::any_of(bars.begin(), bars.end(), [&](const Ent& e) { return e.v == v; });
    };
    EXPECT_TRUE(has({7000, 725, 10800, 725}));  // left top row on to x0 + r
    EXPECT_TRUE(has({10060, 925, 13000, 925})); // right row from 1.2 paper mm inside the face
    EXPECT_TRUE(has({10060, 925, 10060, 625})); // its leg
    EXPECT_TRUE(has({10060, 625, 10104, 669})); // hooked up to the right
}

class SupportBarTest : public ElevationTest {
protected:
    void SetUp() override {
        ElevationTest::SetUp();
        Bar(2, 6, 2) = 7;
        Bar(2, 6, 4) = 2;
        Bar(2, 7, 2) = 8;
        Bar(2, 7, 4) = 2;
        CFBSHEET.SHEETBAR[6][0] = 25;
        CFBSHEET.SHEETBAR[7][0] = 22;
    }
    void Extensions(int e, std::vector<int> v) {
        v.resize(6, 0);
        for (int j = 1; j <= 6; ++j)
            At(CFBGJ.LCUT, e, j) = v[static_cast<std::size_t>(j - 1)];
        detail::BeginSheetElevations();
    }
    // Bar-mark circles with their numbers.
    std::vector<std::string> MarkCircles() const {
        std::vector<std::string> out;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.pen.layer == 4 && (t.text == "7" || t.text == "8"))
                out.push_back(t.text);
        return out;
    }
    std::vector<std::string> ExtensionDims() const {
        std::vector<std::string> out;
        for (const Ent& d : DimensionsAt(-16.0F * kElevationScale))
            out.push_back(d.text);
        return out;
    }
};

TEST_F(SupportBarTest, BarsReachingPastFortyFivePercentFromBothEndsRunThrough) {
    Extensions(2, {2800, 0, 0, 2800});
    Run(Call{});
    for (const Ent& h : Hooks())
        EXPECT_NE(h.v[1], 100.0F) << "a bottom hook at x " << h.v[0];
    EXPECT_TRUE(MarkCircles().empty());
    EXPECT_TRUE(ExtensionDims().empty());

    Erase();
    Extensions(2, {1500, 0, 0, 1500});
    Run(Call{});
    std::vector<std::vector<float>> bottom;
    for (const auto& h : HookEnds(Hooks()))
        if (h[1] == 100.0F)
            bottom.push_back(h);
    EXPECT_EQ(bottom, (std::vector<std::vector<float>>{{11500, 100, -1, 1}, {14500, 100, 1, 1}}));
    EXPECT_EQ(MarkCircles(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(ExtensionDims(), (std::vector<std::string>{"1500"}));
}

TEST_F(SupportBarTest, EqualExtensionsShareOneDimension) {
    Extensions(2, {1500, 1500});
    Run(Call{});
    EXPECT_EQ(ExtensionDims(), (std::vector<std::string>{"1500"}));
    Erase();
    Extensions(2, {1500, 2000});
    Run(Call{});
    auto dims = ExtensionDims();
    std::sort(dims.begin(), dims.end());
    EXPECT_EQ(dims, (std::vector<std::string>{"1500", "2000"}));
}

TEST_F(SupportBarTest, AbsentGroupsAreDroppedFromTheSheetCopyNotFromTheDesign) {
    Extensions(1, {0, 0, 0, 1500, 1200});
    Extensions(2, {1500, 1200});
    CFBSHEET.SPANCODE[0][1] = 1;
    CFBSHEET.SECTAB[0][6] = 0;    // no first support-bar group in the section
    CFBSHEET.SECTAB[0][7] = 2008; // 2 bars of mark 8
    Run(Call{});
    using detail::SheetExtension;
    EXPECT_EQ((std::vector<int>{SheetExtension(1, 4), SheetExtension(1, 5), SheetExtension(2, 1),
                                SheetExtension(2, 2)}),
              (std::vector<int>{0, 1200, 0, 1200}));
    EXPECT_EQ((std::vector<int>{At(CFBGJ.LCUT, 1, 4), At(CFBGJ.LCUT, 2, 1)}),
              (std::vector<int>{1500, 1500}));
}

// The bar marks of the right span (mid-span 13000, beam 1000 high, 1:50) as circle centres with
// their numbers, and whether a bar line passes through any of them.
struct MarkAt {
    float x, y;
    std::string mark;
    bool operator==(const MarkAt&) const = default;
};

std::ostream& operator<<(std::ostream& os, const MarkAt& m) {
    return os << m.mark << " at " << m.x << ", " << m.y;
}

TEST_F(SupportBarTest, MarksStandClearOfTheOtherBarsLines) {
    const float P = kElevationScale; // one paper mm
    struct Case {
        const char* what;
        int secondTopRow;             // mark of the second top row (0: none)
        bool sideBars;                // two side bars a face, mark 11
        int thirdGroup;               // mark of the third bottom support-bar group (0: none)
        std::vector<int> ext;         // the right span's extensions
        std::vector<MarkAt> expected; // beside the top bars' mark 5 and the side bars' mark 11
        float leaderFrom; // the lowest leader's start over the bars' mark (7 or the third group's)
    };
    const float over = 1000 + 4.5F * P, under = -4.5F * P;
    const Case cases[] = {
        // Under the second top row the side bars' rows run: its circle stands over the beam, next
        // left of the side bars' mark (or of the top bars' own).
        {"second top row beside side bars", 9, true, 0, {2800}, {{13000 - 11 * P, over, "9"}}, 0},
        {"second top row alone", 9, false, 0, {2800}, {{13000 - 5.5F * P, over, "9"}}, 0},
        // The third group's cut-off mark under the beam, its leader from its own row (3 paper mm
        // up), set off sideways (5.5 paper mm) where the first group's circle stands.
        {"third group apart", 0, true, 12, {1500, 0, 2500}, {{12500, under, "12"}}, 3 * P},
        {"third group by the first", 0, true, 12, {1500, 0, 1600}, {{11875, under, "12"}}, 3 * P},
        // The same mark ending at the same place: one circle, its leader from the third row.
        {"third group as the first", 0, true, 7, {1500, 0, 1500}, {}, 3 * P},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Erase();
        Bar(2, 1, 2) = 5;
        Bar(2, 1, 4) = 4;
        Bar(2, 4, 2) = c.secondTopRow;
        Bar(2, 4, 4) = c.secondTopRow != 0 ? 2 : 0;
        Bar(2, 10, 2) = c.sideBars ? 11 : 0;
        Bar(2, 10, 4) = c.sideBars ? 4 : 0;
        Bar(2, 8, 2) = c.thirdGroup;
        Bar(2, 8, 4) = c.thirdGroup != 0 ? 2 : 0;
        Extensions(2, c.ext);
        Run(Call{});
        const auto circles = All(cadhost::EntityKind::CIRCLE);
        std::vector<MarkAt> marks;
        for (const Ent& circle : circles)
            for (const Ent& t : All(cadhost::EntityKind::TEXT))
                if (t.v[0] == circle.v[0] && t.v[1] == circle.v[1] && t.text != "5" &&
                    t.text != "7" && t.text != "11")
                    marks.push_back({circle.v[0], circle.v[1], t.text});
        EXPECT_EQ(marks, c.expected);
        for (const Ent& circle : circles)
            for (const Ent& bar : Lines(kBarLayer)) {
                const bool level = bar.v[1] == bar.v[3];
                const float lo = std::min(bar.v[0], bar.v[2]), hi = std::max(bar.v[0], bar.v[2]);
                EXPECT_FALSE(level && std::fabs(bar.v[1] - circle.v[1]) < circle.v[2] &&
                             lo < circle.v[0] + circle.v[2] && hi > circle.v[0] - circle.v[2])
                    << "bar at " << bar.v[1] << " through the circle at " << circle.v[0] << ", "
                    << circle.v[1];
            }
        if (c.leaderFrom > 0.0F) {
            // The leaders of the cut-off marks (from the rows down under the beam).
            std::vector<float> starts;
            for (const Ent& e : All(cadhost::EntityKind::LINE))
                if (e.pen.layer == 4 && e.v[3] == -2.0F * P && e.v[1] > 0.0F && e.v[1] < 4 * P)
                    starts.push_back(e.v[1]);
            EXPECT_NE(std::find(starts.begin(), starts.end(), c.leaderFrom), starts.end());
        }
    }
}

TEST_F(ElevationTest, SideBarsInTheWebOrOverTheWholeHeight) {
    struct Case {
        int count, ldh;
        std::vector<float> heights;
    };
    // Web 1000 holds rnd(950 / 200) - 1 = 4 a face: pitch trunc((1000 - 75) / 5) = 185 from the
    // flange top less 1 paper mm (no flange: -50), or from the soffit with LDH_ 1; 5 a face are
    // spread over the height: trunc((1000 - 100) / 6) = 150.
    const Case cases[] = {
        {8, 0, {185, 370, 555, 740}},
        {8, 1, {235, 420, 605, 790}},
        {10, 0, {200, 350, 500, 650, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.ldh);
        Erase();
        Bar(2, 10, 4) = c.count;
        Bar(2, 10, 2) = 9;
        CSLABGJ.LDH_ = c.ldh;
        Run(Call{});
        std::vector<float> heights;
        for (const Ent& e : Lines(kBarLayer))
            if (e.v[0] == 10000.0F && e.v[2] == 13000.0F && e.v[1] == e.v[3])
                heights.push_back(e.v[1]);
        std::sort(heights.begin(), heights.end());
        EXPECT_EQ(heights, c.heights);
        // One mark for all the rows, its circle over the beam (height 1000) 5.5 paper mm left of
        // the top bars' leader at mid-span, where no bar line runs through it, and its leader
        // down across every row to the lowest.
        std::vector<std::vector<float>> marks;
        for (const Ent& circle : All(cadhost::EntityKind::CIRCLE))
            for (const Ent& t : All(cadhost::EntityKind::TEXT))
                if (t.text == "9" && t.v[0] == circle.v[0] && t.v[1] == circle.v[1])
                    marks.push_back({circle.v[0], circle.v[1]});
        ASSERT_EQ(marks.size(), 1U);
        EXPECT_EQ(marks[0][0], 13000.0F - 5.5F * kElevationScale);
        EXPECT_GT(marks[0][1], 1000.0F);
        bool leader = false;
        for (const Ent& e : All(cadhost::EntityKind::LINE))
            leader = leader || (e.v[0] == marks[0][0] && e.v[2] == marks[0][0] &&
                                std::min(e.v[1], e.v[3]) <= c.heights.front() &&
                                std::max(e.v[1], e.v[3]) >= 1000.0F);
        EXPECT_TRUE(leader);
    }
}

TEST_F(ElevationTest, BentUpBarsNeedTheSwitchAndASpanOfFourHeights) {
    struct Case {
        int jwq, h, R;
        float run; // 0: none
    };
    const Case cases[] = {
        {0, 1000, 6000, 0.0F},
        {1, 1000, 3000, 0.0F},                    // R / h = 3
        {1, 1000, 6000, (1000 - 225) * 0.57735F}, // 60 degrees above 800
        {1, 800, 6000, 800 - 225},                // 45 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jwq * 100000 + c.h * 10 + c.R);
        Erase();
        CFBCTRL.JWQ_ = c.jwq;
        Section(1, 500, c.h);
        Call call;
        call.h = c.h;
        call.lright = c.R;
        Run(call);
        std::vector<float> runs;
        for (const Ent& e : Lines(kBarLayer))
            if (e.v[0] == 10050.0F && e.v[1] == 150.0F && e.v[3] > e.v[1])
                runs.push_back(e.v[2] - e.v[0]);
        if (c.run == 0.0F) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        ASSERT_EQ(runs.size(), 1U);
        EXPECT_NEAR(runs[0], c.run, 0.01F);
    }
}

TEST_F(ElevationTest, ColumnBarListMergesDiametersOfTheFormula) {
    Column(1, 500, 500, {2, 25, 2, 25, 2, 25}, {2});
    CS_KCL_STEL.formulaCount = 1;
    // The model's third column stands at the support's node 2: the table keeps its formula as
    // the column's, the first two (at other nodes) have none.
    CPROJECT.columnCount = 3;
    CPROJECT.columns[0][0] = 5;
    CPROJECT.columns[1][0] = 6;
    CPROJECT.columns[2][0] = 2;
    CS_KCL_STEL.columnFormula[2] = 1;
    struct Case {
        const char* formula;
        std::vector<std::string> list;
    };
    const std::string g = "\x83";
    // Every bar of the column once: the four corners, each side's bars on both faces.
    const Case cases[] = {
        // Corners 4B25, side 1 3B25+2B20, side 2 2B25: 4 + 6 + 4 of 25, 4 of 20.
        {"4B253B25+2B20   2B25        A8", {"14" + g + "25", "4" + g + "20"}},
        {"4B253B25+2B20   2B22        A8", {"10" + g + "25", "4" + g + "22", "4" + g + "20"}},
        // Corners of their own diameter.
        {"4B283B25+2B20   2B22        A8",
         {"4" + g + "28", "6" + g + "25", "4" + g + "22", "4" + g + "20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Erase();
        std::memset(CS_KCL_STEL.formulas[0], ' ', 32);
        std::memcpy(CS_KCL_STEL.formulas[0], c.formula, std::strlen(c.formula));
        Call call;
        call.icol = 1;
        call.halfc = 250;
        Run(call);
        std::vector<std::string> list;
        for (const Ent& t : All(cadhost::EntityKind::TEXT))
            if (t.pen.layer == 4 && t.text.find(g) != std::string::npos)
                list.push_back(t.text);
        EXPECT_EQ(list, c.list);
        // Dowels across the column: count a + count b - 1 = 6 intervals of side 1.
        int dowels = 0;
        for (const Ent& e : Lines(kBarLayer))
            dowels += e.v[0] == e.v[2] && e.v[1] == 200.0F ? 1 : 0;
        EXPECT_EQ(dowels, 7);
    }
}

TEST_F(ElevationTest, IndicesOutsideTheTablesReadAsNothing) {
    At(CFBDESIGN.ELECC, 1, 4) = -2; // a negative axis: a blank bubble
    struct Case {
        const char* what;
        Call call;
    };
    std::vector<Case> cases;
    Call first;
    first.ipos = 1;
    first.ileft = 0;
    first.ipsec = 1;
    cases.push_back({"first support, no left span", first});
    Call beyond;
    beyond.iright = 9000;
    beyond.ispan = 9000;
    cases.push_back({"span beyond the table", beyond});
    Call entry;
    entry.ipsec = 0;
    entry.node = -3;
    cases.push_back({"entry 0 and a negative node", entry});
    Call last;
    last.ipsec = 200;
    last.icol = 500;
    cases.push_back({"entry and column beyond the table", last});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Erase();
        float x = 0.0F;
        Run(c.call, &x);
        EXPECT_EQ(x, c.call.xsup + static_cast<float>(c.call.lright));
        EXPECT_FALSE(Lines(1).empty());
    }
}

// The section cut at the beam's last support stands 1150 before its face (the column's half
// width 150 from the axis at 10000: 8700), but where that is within a mark's width (10 paper
// mm, 500 at 1:50) of the last span's mid-span cut (a 2400 span: 100 apart, their numbers on
// each other) it stands 500 past that cut; a 3600 span's mid-span cut at 8200 is just that far
// off, a 3580 span's 10 mm less.
TEST_F(ElevationTest, EndCutClearOfTheLastSpansMidSpanCut) {
    for (const auto& [span, cut] : {std::pair{6000, 8700.0F}, std::pair{2400, 9300.0F},
                                    std::pair{3600, 8700.0F}, std::pair{3580, 8710.0F}}) {
        SCOPED_TRACE(span);
        Erase();
        Run(Call{.ipos = 4, .ileft = 3, .iright = 0, .lleft = span, .icol = 1, .halfc = 150});
        EXPECT_EQ(CutTicks(), std::vector<float>{cut});
    }
}

// The end cut's number ("0", one digit: 200 + 125 past its tick at 1:50) keeps a paper millimetre
// clear of the column dowels' height chain at 10000 - max(ladow - 150 + 200, 600): with ladow 600
// (the chain at 9350) it stays at 8700; up to ladow 875 (9075) it just does; past it the cut
// moves left to end its number 50 before the chain.
TEST_F(ElevationTest, EndCutNumberClearOfTheDowelChain) {
    for (const auto& [ladow, cut] : {std::pair{600, 8700.0F}, std::pair{875, 8700.0F},
                                     std::pair{876, 8699.0F}, std::pair{1200, 8375.0F}}) {
        SCOPED_TRACE(ladow);
        Erase();
        Run(Call{.ipos = 4, .ileft = 3, .iright = 0, .icol = 1, .halfc = 150, .ladow = ladow});
        const std::vector<float> ticks = CutTicks();
        ASSERT_EQ(ticks.size(), 1U);
        EXPECT_NEAR(ticks[0], cut, 0.01F);
    }
}

// A short last span L (columns of half width 150) ending at 10000: the support before cuts its
// section 500 past its face (10000 - L + 650) and, within 20 paper mm (1000) of that, leaves out
// the same section's mid-span cut; the end cut stands at 8700. Within 1000 of a cut of its own
// section it is left out (2250: 300 off; 2750: 800); 1300 off (3250), or of another section, it
// stands. A sheet begun between the two keeps nothing of the support before: the end cut then
// takes the span's middle (8875) for a mid-span cut and stands 500 past it.
TEST_F(ElevationTest, EndCutLeftOutWhereTheLastSpanShowsItsSectionCloseBy) {
    struct Case {
        int span, endSection;
        bool fresh;
        std::vector<float> cuts;
    };
    const Case cases[] = {
        {2250, 10, false, {8400.0F}},         {2250, 11, false, {8400.0F, 8700.0F}},
        {2750, 10, false, {7900.0F}},         {3250, 10, false, {7400.0F, 8700.0F}},
        {2250, 10, true, {8400.0F, 9375.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span + c.endSection + (c.fresh ? 1 : 0));
        Erase();
        detail::BeginSheetElevations();
        CFBSHEET.SPANCODE[0][2] = 10; // position 3: support and mid-span sections
        CFBSHEET.SPANCODE[1][2] = 10;
        CFBSHEET.SPANCODE[0][3] = c.endSection;
        Element(3, 3, 4, 1, static_cast<float>(c.span));
        const float start = 10000.0F - static_cast<float>(c.span);
        Call before{.ipos = 3, .ispan = 3, .ipsec = 3, .xsup = start, .ileft = 2, .iright = 3};
        before.node = 3;
        before.lright = c.span;
        before.icol = 1;
        before.halfc = 150;
        Run(before);
        if (c.fresh)
            detail::BeginSheetElevations();
        Run(Call{.ndrawn = 3,
                 .ipos = 4,
                 .ispan = 3,
                 .ipsec = 4,
                 .ileft = 3,
                 .iright = 0,
                 .node = 4,
                 .lleft = c.span,
                 .icol = 1,
                 .halfc = 150});
        EXPECT_EQ(CutTicks(start), c.cuts);
    }
}

// A span's cuts: its support section 500 past the face (no column: 10500) and its mid-span
// section at its middle. On a short span the mid-span cut of the same section within 20 paper
// mm (1000 at 1:50) of the support's cut is left out: a 2400 span's middle is 700 off, a 3000
// span's just 1000; a different mid-span section is always cut.
TEST_F(ElevationTest, MidSpanCutOfTheSupportsSectionCloseByIsLeftOut) {
    struct Case {
        int span, support, middle;
        std::vector<float> cuts;
    };
    const Case cases[] = {
        {2400, 5, 5, {10500.0F}},
        {3000, 5, 5, {10500.0F, 11500.0F}},
        {2400, 5, 6, {10500.0F, 11200.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 100 + c.middle);
        Erase();
        CFBSHEET.SPANCODE[0][1] = c.support;
        CFBSHEET.SPANCODE[1][1] = c.middle;
        Run(Call{.lright = c.span});
        EXPECT_EQ(CutTicks(10000.0F), c.cuts);
    }
}

} // namespace
