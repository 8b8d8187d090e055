// The plan annotations of the demo foundation drawn from hand-made store records: the rows of the
// collective annotation, its place and layers, the in-situ texts and their kinds, mode 0 keeping
// a moved annotation, and the texts that are no longer drawn being deleted.
#include "planfixture.h"
#include "textboxes.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textboxes.h"
#include "design/results/records.h"
#include "host/cfg.h"
#include "model/file/bridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::kCollectiveBase;

// A text as drawn: "~A".."~D" stand for the grade-symbol bytes 130..133.
std::string AsDrawn(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '~' && i + 1 < s.size()) {
            out += static_cast<char>(130 + (s[i + 1] - 'A'));
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

class PlanNotation : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        std::memcpy(savedSwitches_, CFBCTRL.LABELSW, sizeof savedSwitches_);
        FillStore();
    }
    void TearDown() override {
        std::memcpy(CFBCTRL.LABELSW, savedSwitches_, sizeof savedSwitches_);
        DemoPlanTest::TearDown();
    }
    CBz_Jz& Jz(int beam) { return *g_MainFbpf.FindJz(beam); }
    CBz_Yw& Yw(int beam, int span) { return *g_MainFbpf.FindYw(beam, span); }
    // The GBK text of the one live entity with the code, "" when there is none (a second one
    // fails the test).
    std::string At(int code) const {
        const auto found = Coded(code, code);
        EXPECT_LE(found.size(), 1U) << code;
        return found.empty() ? std::string() : std::string(host_.FindDrawing(1)->Text(*found[0]));
    }
    std::span<const float> ValuesAt(int code) const {
        const auto found = Coded(code, code);
        return found.empty() ? std::span<const float>() : host_.FindDrawing(1)->Values(*found[0]);
    }
    std::string Row(int beam, int row) const { return At(kCollectiveBase + 100 * beam + row + 1); }
    // Moves the entities of the beam's collective group as the move command would.
    static void MoveGroup(int beam, float dx, float dy) {
        const int low = kCollectiveBase + 100 * beam;
        MoveCoded(low, low + 9, dx, dy);
    }

    std::int32_t savedSwitches_[7] = {};
};

TEST_F(PlanNotation, CollectiveRowsFromTheStore) {
    struct Case {
        const char* what;
        const char* stirrup;
        const char* bottom;
        const char* top;
        const char* sideBars;
        const char* ties;
        int row;
        const char* expected;
    } cases[] = {
        {"bottom alone", "", "4B25", "", "", "", 3, "B4~B25"},
        {"top alone", "", "", "4B20", "", "", 3, ";T4~B20"},
        {"both", "", "4B25", "4B25", "", "", 3, "B4~B25;T4~B25"},
        {"side bars and ties", "", "", "", "4B12", "A8", 4, "N4~B12;L~A8"},
        {"side bars alone", "", "", "", "4B12", "", 4, "N4~B12"},
        {"ties alone", "", "", "", "", "A8", 4, ""},
        {"stirrups", "A8-200(4)", "", "", "", "", 2, "~A8-200(4)"},
    };
    for (const Case& c : cases) {
        CBz_Jz& j = Jz(1);
        j.m_strStirrup = c.stirrup;
        j.m_strBottom = c.bottom;
        j.m_strTop = c.top;
        j.m_strSideBars = c.sideBars;
        j.m_strSideTies = c.ties;
        LABELONEBASEBEAM(1, 1);
        // Rows move up into the slots of empty rows, but each keeps its code.
        EXPECT_EQ(Row(1, c.row), AsDrawn(c.expected)) << c.what;
    }
}

TEST_F(PlanNotation, NameSpanCountAndSection) {
    struct Case {
        int cantilever;
        int spanCountSwitch;
        int dashSwitch;
        const char* expected;
    } cases[] = {
        {1, 1, 0, "JZL1(3A)500*1200Y"}, {-1, 1, 0, "JZL1(3A)500*1200Y"},
        {2, 1, 0, "JZL1(2B)500*1200Y"}, {0, 1, 0, "JZL1(4)500*1200Y"},
        {0, 0, 0, "JZL1500*1200Y"},     {0, 1, 1, "JZL1-(4)500*1200Y"},
    };
    for (const Case& c : cases) {
        Jz(1).m_nCantilever = c.cantilever;
        CFBCTRL.LABELSW[3] = c.spanCountSwitch;
        CFBCTRL.LABELSW[2] = c.dashSwitch;
        LABELONEBASEBEAM(1, 1);
        EXPECT_EQ(Row(1, 1), c.expected) << c.cantilever << " " << c.spanCountSwitch;
    }
}

TEST_F(PlanNotation, SectionTexts) {
    SETFBEAMDATA(3, 300, 700, 300, 0, 0, -2.5F, 0);
    SETFBEAMDATA(4, 300, 700, 1200, 300, 200, -2.5F, 0);
    SETFBEAMDATA(5, 12000, 700, 300, 0, 0, -2.5F, 0);
    struct Case {
        int section;
        int flangeSwitch;
        const char* expected;
    } cases[] = {
        {3, 1, "300*700"},
        {4, 0, "300*700Y"},
        {4, 1, "300*700Y1200*300*200"},
        {5, 0, "****"}, // 12000 does not fit its four characters
    };
    for (const Case& c : cases) {
        CFBCTRL.LABELSW[1] = c.flangeSwitch;
        char text[40];
        GETSAMESECTION(c.section, text, 40);
        const std::string s(text, strnlen(text, 40));
        EXPECT_EQ(s.substr(0, std::strlen(c.expected)), c.expected) << c.section;
        if (c.section != 5) {
            EXPECT_EQ(s, c.expected);
        }
    }
    char blank[40];
    std::memset(blank, 'x', 40);
    GETSAMESECTION(0, blank, 40);
    EXPECT_EQ(std::string(blank, 40), std::string(40, ' '));
}

TEST_F(PlanNotation, PlaceAndLayersOfTheCollectiveAnnotation) {
    LABELBEAMTEXT(1);
    const float h = CBZEDIT.TextHeight;
    ASSERT_EQ(h, 300.0F); // "钢筋标注" 3.0 mm at 1:100
    // Axis A (beam 1) runs along x: its leader is vertical, on the horizontal layers, from the
    // web face (250 above the axis: the flange edge at 900 moved (1800 - 500) / 2 back) at one
    // third of its longest element (6000..13200 between the column faces), 7 h + 600 long.
    const auto line = ValuesAt(kCollectiveBase + 101);
    ASSERT_EQ(line.size(), 4U);
    EXPECT_NEAR(line[1], 250.0F, 0.01F);
    EXPECT_NEAR(line[3] - line[1], 7 * 300 + 600, 0.01F);
    EXPECT_FLOAT_EQ(line[0], line[2]);
    EXPECT_EQ(LayerOf(*Coded(kCollectiveBase + 101, kCollectiveBase + 101)[0]),
              "基础梁水平集中标注");
    // Axis 1 (beam 5) runs along y: its leader is horizontal, on the vertical layers.
    const auto vertical = Coded(kCollectiveBase + 501, kCollectiveBase + 502);
    ASSERT_EQ(vertical.size(), 2U);
    EXPECT_EQ(LayerOf(*vertical[0]), "基础梁垂直集中标注");
    EXPECT_NEAR(host_.FindDrawing(1)->Values(*vertical[1])[4], 90.0F, 1e-3F);
}

TEST_F(PlanNotation, CollectiveAnnotationSitsOnTheLongestSpansLongestElement) {
    // The leader starts on the beam's web face at one third of the side-1 edge of the longest
    // element of the longest span (by the span table's length, which counts a support's offset;
    // the first of equal spans). The edges run between the flange faces of the crossing beams:
    // axis 3 (beam 7, web 400, flange 1500, side 1 its left) from 900 to 5850, 7350 to 12450
    // and 13950 to 18900; axis A (beam 1, web 500, flange 1800, side 1 above it) from 900 to
    // 5250, 6750 to 12450 and 13950 to 18300. Axis A's name row runs right from the leader:
    // "JZL1500*1200Y" without the span count 11.2 x 220 = 2464 long, clear of the flange face of
    // the crossing beam ending the span; with it ("(4)": 2.4 x 220 more) from 2350 to 5342, over
    // axis 2's face at 5250, so that span's place is not taken.
    struct SpanChange {
        int span, first, last, length;
    };
    struct Case {
        const char* what;
        int beam;
        std::vector<SpanChange> changes;
        float x, y, endX, endY;
        int spanCountSwitch = 0;
    } cases[] = {
        {"equal spans: the first", 7, {}, 13000.0F, 2550.0F, 10300.0F, 2550.0F},
        {"a support offset lengthens span 2",
         7,
         {{2, 2, 2, 6700}},
         13000.0F,
         9050.0F,
         10300.0F,
         9050.0F},
        {"the last span longest", 7, {{3, 3, 3, 6601}}, 13000.0F, 15600.0F, 10300.0F, 15600.0F},
        {"the middle span longest", 1, {}, 8650.0F, 250.0F, 8650.0F, 2950.0F},
        {"three equal spans: the first", 1, {{2, 2, 2, 6000}}, 2350.0F, 250.0F, 2350.0F, 2950.0F},
        {"three equal spans, the first's name row over the next beam's face: the second",
         1,
         {{2, 2, 2, 6000}},
         8650.0F,
         250.0F,
         8650.0F,
         2950.0F,
         1},
        {"a span of two elements: the longer",
         1,
         {{3, 3, 4, 7800}},
         15400.0F,
         250.0F,
         15400.0F,
         2950.0F},
    };
    for (const Case& c : cases) {
        MakeBeams();
        CFBCTRL.LABELSW[3] = c.spanCountSwitch;
        for (const SpanChange& change : c.changes) {
            const int first = ElementsOf(c.beam)[static_cast<std::size_t>(change.first - 1)];
            const int last = ElementsOf(c.beam)[static_cast<std::size_t>(change.last - 1)];
            design::At(CCFBSPAN.ICFBSPAN, 1, c.beam, change.span) = first;
            design::At(CCFBSPAN.ICFBSPAN, 2, c.beam, change.span) = last;
            design::At(CCFBSPAN.ICFBSPAN, 4, c.beam, change.span) = change.length;
        }
        LABELONEBASEBEAM(c.beam, 1);
        const auto line = ValuesAt(kCollectiveBase + 100 * c.beam + 1);
        ASSERT_EQ(line.size(), 4U) << c.what;
        EXPECT_NEAR(line[0], c.x, 0.5F) << c.what;
        EXPECT_NEAR(line[1], c.y, 0.5F) << c.what;
        EXPECT_NEAR(line[2], c.endX, 0.5F) << c.what;
        EXPECT_NEAR(line[3], c.endY, 0.5F) << c.what;
    }
}

TEST_F(PlanNotation, CollectiveAnnotationKeepsOffTheOnesDrawnBeforeIt) {
    // Axis 3 (beam 7) reaches into the bays of axes A, B and C (beams 1 to 3), whose collective
    // annotations stand at 8650 on their middle spans, their name rows running to 8650 + 13 x
    // 220 = 11510: from 2650 to 2950 (A), 9200 to 9500 (B) and 15800 to 16100 (C). Beam 7's own
    // leader ends at 10300, its name row 300 thick beside it. Its span 2 is the longest (its
    // end support's offset counted), spans 1 and 3 follow in that order. Its rows run 13 x 220 =
    // 2860 along the axis from the leader.
    struct Case {
        const char* what;
        bool named[3]; // beams 1, 2, 3 with a name, so with a collective annotation
        float x, y;    // where beam 7's leader starts
    } cases[] = {
        {"nothing in the way: its longest span", {false, false, false}, 13000.0F, 9050.0F},
        {"span 2 taken: the next longest, span 1", {false, true, false}, 13000.0F, 2550.0F},
        {"spans 2 and 1 taken: span 3", {true, true, false}, 13000.0F, 15600.0F},
        // Every span's third taken: the other third of span 2's edge, 1700 further along axis 3,
        // is free of texts, but its rows would run to 10750 + 2860 = 13610, across axis C's
        // beam (13200 +- 250); the other face of the beam at span 2's third is free of both.
        {"every span taken at its third: span 2's third on the other face",
         {true, true, true},
         13400.0F,
         8200.0F},
    };
    for (const Case& c : cases) {
        design::At(CCFBSPAN.ICFBSPAN, 4, 7, 2) = 6700;
        for (int b = 1; b <= 3; ++b)
            Jz(b).m_strName = c.named[b - 1] ? "JZL" + std::to_string(b) : "";
        LABELBEAMTEXT(1);
        const auto line = ValuesAt(kCollectiveBase + 701);
        ASSERT_EQ(line.size(), 4U) << c.what;
        EXPECT_NEAR(line[0], c.x, 0.5F) << c.what;
        EXPECT_NEAR(line[1], c.y, 0.5F) << c.what;
        EXPECT_NEAR(line[3], c.y, 0.5F) << c.what;
    }
    // Labelled alone, a beam keeps off the annotations of the other beams on the drawing as in
    // the pass over all beams: its own old annotation does not count.
    LABEL_ONE_BEAMTEXT_SGT(7, 1);
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 701)[1], 8200.0F, 0.5F);
}

// Where every place covers a text, the annotation takes the first that covers the fewest, not
// the plan's place. Axis 3 (beam 7): a plan text along the whole beam and on past its ends beyond
// the axis bubbles covers every leader; a second one covers the rows at the plan's place (span 2,
// as the case above); span 1's rows are clear.
TEST_F(PlanNotation, CollectiveAnnotationWithNoFreePlaceCoversTheFewest) {
    design::At(CCFBSPAN.ICFBSPAN, 4, 7, 2) = 6700;
    for (int b = 1; b <= 3; ++b)
        Jz(b).m_strName = "";
    cfgSetPen(10, 1, 1, 7, 0);
    const std::string along(90, 'M');
    cfgDrawText(90, along.data(), 90, 13400.0F, -40000.0F, 1000.0F, 800.0F, 3, 1, 90.0F);
    cfgDrawText(4, "MMMM", 4, 9000.0F, 8500.0F, 1000.0F, 4000.0F, 3, 1, 0.0F);
    LABELBEAMTEXT(1);
    const auto line = ValuesAt(kCollectiveBase + 701);
    ASSERT_EQ(line.size(), 4U);
    EXPECT_NEAR(line[1], 2550.0F, 0.5F);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto blockers = Coded(0, 0);
    const auto rows = Coded(kCollectiveBase + 702, kCollectiveBase + 707);
    ASSERT_FALSE(rows.empty());
    for (const auto* r : rows) {
        for (const auto* b : blockers) {
            if (cadhost::IsTextKind(b->kind)) {
                EXPECT_FALSE(textboxes::Overlap(textboxes::BoxOf(d, *r), textboxes::BoxOf(d, *b)))
                    << d.Attr(*r).tag;
            }
        }
    }
}

// A collective annotation keeps off a dimension's number as off any text, and off a dimension's
// line as off any line, in the pass over all beams and labelled alone: axis A's (beam 1) first row
// has a dimension's number written over it (its lines far off), then, where the rows stand after
// that, a vertical dimension's line through its middle (its number far off); laid out again the
// rows stand elsewhere, clear of both.
TEST_F(PlanNotation, CollectiveAnnotationKeepsOffTheDimensions) {
    LABELBEAMTEXT(1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<textboxes::Quad> numbers, lines;
    for (const bool line : {false, true}) {
        SCOPED_TRACE(line ? "a dimension's line" : "a dimension's number");
        const auto first = Coded(kCollectiveBase + 102, kCollectiveBase + 102);
        ASSERT_EQ(first.size(), 1U);
        const textboxes::Quad row = textboxes::BoxOf(d, *first[0]);
        const float leaderX = ValuesAt(kCollectiveBase + 101)[0];
        const float mx = static_cast<float>((row[0] + row[4]) / 2);
        const float my = static_cast<float>((row[1] + row[5]) / 2);
        cfgSetPen(1, 1, 0, 7, 0);
        if (line) {
            // Measures 4000 along x = mx across the row; its number written far to the right.
            const float record[10] = {250.0F, 300.0F,        50.0F,  mx,     500.0F,
                                      100.0F, mx + 50000.0F, 500.0F, 100.0F, my};
            cfgDrawDimension(4, "4000", 4, record, mx, my - 2000.0F, mx, my + 2000.0F, 0.0F, 0.0F,
                             0.0F, 1000001902);
        } else {
            // Measures 1000 at y -30000; its number's middle at the row's.
            const float record[10] = {250.0F, 300.0F, 50.0F,  -30500.0F, 500.0F,
                                      100.0F, mx,     500.0F, 100.0F,    my};
            cfgDrawDimension(4, "1000", 4, record, 0.0F, -30000.0F, 1000.0F, -30000.0F, 0.0F, 0.0F,
                             0.0F, 1000001901);
        }
        const auto plan = Coded(0, 0);
        // The last dimension of the plan: the one just drawn.
        const auto dimension =
            std::find_if(plan.rbegin(), plan.rend(), [](const cadhost::Entity* e) {
                return e->kind == cadhost::EntityKind::DIMENSION;
            });
        ASSERT_NE(dimension, plan.rend());
        if (line) {
            const std::vector<textboxes::Quad> pieces = textboxes::LinesOf(d, **dimension);
            ASSERT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const textboxes::Quad& l) {
                return textboxes::Crosses(l, row);
            }));
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        } else {
            numbers.push_back(textboxes::BoxOf(d, **dimension));
            ASSERT_TRUE(textboxes::Overlap(row, numbers.back()));
        }
        for (const bool alone : {true, false}) {
            SCOPED_TRACE(alone ? "alone" : "all beams");
            if (alone)
                LABEL_ONE_BEAMTEXT_SGT(1, 1);
            else
                LABELBEAMTEXT(1);
            EXPECT_NE(ValuesAt(kCollectiveBase + 101)[0], leaderX);
            const auto rows = Coded(kCollectiveBase + 102, kCollectiveBase + 107);
            ASSERT_FALSE(rows.empty());
            for (const auto* r : rows) {
                const textboxes::Quad box = textboxes::BoxOf(d, *r);
                for (const textboxes::Quad& n : numbers)
                    EXPECT_FALSE(textboxes::Overlap(box, n)) << d.Attr(*r).tag;
                for (const textboxes::Quad& l : lines)
                    EXPECT_FALSE(textboxes::Crosses(l, box)) << d.Attr(*r).tag;
            }
        }
    }
}

// A line of the plan across the first row a little inside its start (as an axis the leader
// would run just beside) strikes its first character: the annotation moves off it, as from a line
// across the row's middle; one a little before the row's start leaves it in place.
TEST_F(PlanNotation, CollectiveAnnotationKeepsOffALineThroughARowsFirstCharacter) {
    struct Case {
        float inside; // the line's distance inside the row's start (negative: before it)
        bool moves;
    };
    for (const Case c : {Case{25.0F, true}, Case{1500.0F, true}, Case{-60.0F, false}}) {
        SCOPED_TRACE(c.inside);
        LABELBEAMTEXT(1);
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        const auto first = Coded(kCollectiveBase + 102, kCollectiveBase + 102);
        ASSERT_EQ(first.size(), 1U);
        const textboxes::Quad row = textboxes::BoxOf(d, *first[0]);
        const float leaderX = ValuesAt(kCollectiveBase + 101)[0];
        const float start = static_cast<float>(std::min({row[0], row[2], row[4], row[6]}));
        const float low = static_cast<float>(std::min({row[1], row[3], row[5], row[7]}));
        const float high = static_cast<float>(std::max({row[1], row[3], row[5], row[7]}));
        constexpr int kLine = 99990000; // a code of the plan's own
        cfgSetPen(1, 1, 0, 7, kLine);
        cfgDrawLine(start + c.inside, low - 500.0F, start + c.inside, high + 500.0F);
        LABELBEAMTEXT(1);
        EXPECT_EQ(ValuesAt(kCollectiveBase + 101)[0] != leaderX, c.moves);
        DEL_LK_GJ_NEF(0, kLine, kLine, 0);
    }
}

// A dimension chain ending at the first row's start, its line just under the row: the end's
// 45-degree tick reaches into the row's first character, which the annotation moves off; with no
// tick drawn the line and its extension line only touch the row, which stays.
TEST_F(PlanNotation, CollectiveAnnotationKeepsOffADimensionsTick) {
    for (const float half : {100.0F, 0.0F}) {
        SCOPED_TRACE(half);
        LABELBEAMTEXT(1);
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        const auto rows = Coded(kCollectiveBase + 102, kCollectiveBase + 107);
        ASSERT_FALSE(rows.empty());
        const textboxes::Quad row = textboxes::BoxOf(d, *rows.back());
        const float leaderX = ValuesAt(kCollectiveBase + 101)[0];
        const float start = static_cast<float>(std::min({row[0], row[2], row[4], row[6]}));
        const float low = static_cast<float>(std::min({row[1], row[3], row[5], row[7]}));
        constexpr int kChain = 99990000; // a code of the plan's own
        cfgSetPen(1, 1, 0, 7, kChain);
        // Measures 2000 ending at the last row's start, its line 10 under the row, no extension
        // lines, its number far off.
        const float record[10] = {250.0F, 300.0F, half,   low - 10.0F, 500.0F,
                                  -1.0F,  -9e4F,  500.0F, -1.0F,       -9e4F};
        cfgDrawDimension(4, "2000", 4, record, start - 2000.0F, low - 1000.0F, start, low - 1000.0F,
                         0.0F, 0.0F, 0.0F, 1000001901);
        LABELBEAMTEXT(1);
        EXPECT_EQ(ValuesAt(kCollectiveBase + 101)[0] != leaderX, half > 0.0F);
        DEL_LK_GJ_NEF(0, kChain, kChain, 0);
    }
}

// A line of the plan lying along the leader (as a crossing beam's axis running on past the beam
// would), on it or 20 off on the side away from the rows (within a tenth of a text height), makes
// it read as pointing along that line: the annotation moves off it. A line parallel to it, a text
// height off and clear of the rows, leaves it in place.
TEST_F(PlanNotation, CollectiveAnnotationLeaderKeepsOffALineAlongIt) {
    for (const float off : {0.0F, -20.0F, -300.0F}) {
        SCOPED_TRACE(off);
        LABELBEAMTEXT(1);
        const auto leader = ValuesAt(kCollectiveBase + 101);
        ASSERT_EQ(leader.size(), 4U);
        const float x = leader[0], y1 = leader[1], y2 = leader[3];
        ASSERT_EQ(leader[2], x);        // beam 1's leader is vertical
        constexpr int kLine = 99990000; // a code of the plan's own
        cfgSetPen(1, 1, 0, 7, kLine);
        cfgDrawLine(x + off, y1 - 100.0F, x + off, y2 - 100.0F);
        LABELBEAMTEXT(1);
        EXPECT_EQ(ValuesAt(kCollectiveBase + 101)[0] != x, off != -300.0F);
        DEL_LK_GJ_NEF(0, kLine, kLine, 0);
    }
}

// Where no place near the beam is free, the annotation stands past an end beyond the axis
// bubble, its leader along the beam's line from just past the bubble; a text in the rows' lane
// there, off the leader's line, has the rows stacked beyond it, the leader still starting past
// the bubble; a text on the line short of the bubble keeps the leader from starting past it. Axis 3
// (beam 7): a plan text along the beam covers every leader near it and a second one the rows at the
// plan's place.
TEST_F(PlanNotation, CollectiveAnnotationBeyondTheBubbleStacksBeyondATextInItsLane) {
    design::At(CCFBSPAN.ICFBSPAN, 4, 7, 2) = 6700;
    for (int b = 1; b <= 3; ++b)
        Jz(b).m_strName = "";
    cfgSetPen(10, 1, 1, 7, 0);
    cfgDrawText(22, "MMMMMMMMMMMMMMMMMMMMMM", 22, 13400.0F, -1000.0F, 1000.0F, 800.0F, 3, 1, 90.0F);
    cfgDrawText(4, "MMMM", 4, 9000.0F, 8500.0F, 1000.0F, 4000.0F, 3, 1, 0.0F);
    LABELBEAMTEXT(1);
    const std::vector<float> before(ValuesAt(kCollectiveBase + 701).begin(),
                                    ValuesAt(kCollectiveBase + 701).end());
    ASSERT_EQ(before.size(), 4U);
    // Down along the axis from below the beam's end (y 0) and the bubble under it.
    ASSERT_FLOAT_EQ(before[0], before[2]);
    ASSERT_LT(before[1], -1000.0F);
    ASSERT_LT(before[3], before[1]);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    int bubbles = 0;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (e.IsErased() || e.kind != cadhost::EntityKind::CIRCLE)
            continue;
        const auto c = d.Values(e); // centre and radius
        if (std::fabs(c[0] - before[0]) < 1.0F && c[1] < 0.0F) {
            ++bubbles;
            EXPECT_GT(c[1] - before[1], c[2]) << "the leader starts past the bubble";
            EXPECT_LT(c[1] - before[1], c[2] + 100.0F) << "just past it";
        }
    }
    EXPECT_EQ(bubbles, 1);
    double top = -1e30;
    for (const auto* r : Coded(kCollectiveBase + 702, kCollectiveBase + 707)) {
        const textboxes::Quad q = textboxes::BoxOf(d, *r);
        top = std::max({top, q[1], q[3], q[5], q[7]});
    }
    // Seven characters 1000 long up to the rows' top, 320 to 1280 beside the leader's line on the
    // rows' side: deeper than the leader's twelve longer steps.
    cfgSetPen(10, 1, 1, 7, 0);
    cfgDrawText(7, "MMMMMMM", 7, before[0] + 1200.0F, static_cast<float>(top) - 7000.0F, 1000.0F,
                800.0F, 3, 1, 90.0F);
    const auto plan = Coded(0, 0);
    const textboxes::Quad lane = textboxes::BoxOf(d, *plan.back());
    LABELBEAMTEXT(1);
    const auto after = ValuesAt(kCollectiveBase + 701);
    ASSERT_EQ(after.size(), 4U);
    EXPECT_FLOAT_EQ(after[0], before[0]);
    EXPECT_FLOAT_EQ(after[1], before[1]);
    EXPECT_LT(after[3], before[3] - 7000.0F);
    for (const auto* r : Coded(kCollectiveBase + 702, kCollectiveBase + 707))
        EXPECT_FALSE(textboxes::Overlap(textboxes::BoxOf(d, *r), lane)) << d.Attr(*r).tag;
    // A text across the beam's line between its end and the bubble, which a block led on from
    // past the bubble would read as belonging to: the leader no longer starts there.
    cfgSetPen(10, 1, 1, 7, 0);
    cfgDrawText(1, "M", 1, before[0] - 500.0F, -3000.0F, 1000.0F, 300.0F, 3, 2, 0.0F);
    LABELBEAMTEXT(1);
    const auto across = ValuesAt(kCollectiveBase + 701);
    ASSERT_EQ(across.size(), 4U);
    EXPECT_FALSE(across[0] == before[0] && across[1] == before[1]);
}

// Labelled alone, a beam's collective annotation keeps off its own in-situ texts. Axis A (beam
// 1): its six rows begin at one third of span 2's element and run towards the middle of the
// span, where the span's own side bars, top bars and stirrups stand centred in three rows; at
// the plan's place the rows cover them.
TEST_F(PlanNotation, LabelledAloneTheCollectiveAnnotationKeepsOffItsInSituTexts) {
    CBz_Jz& j = Jz(1);
    j.m_strStirrup = "A10-200(4)";
    j.m_strTop = j.m_strBottom = "4B25";
    j.m_strSideBars = "4B16";
    j.m_strSideTies = "A8-400";
    j.m_strFlangeMain = "B12-200";
    j.m_strFlangeDist = "A10-200";
    j.m_fRelElev = 0.2F;
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    const std::vector<float> planPlace(ValuesAt(kCollectiveBase + 101).begin(),
                                       ValuesAt(kCollectiveBase + 101).end());
    ASSERT_EQ(planPlace.size(), 4U);
    CBz_Yw& y = Yw(1, 2);
    y.m_strStirrup = "A8-150(4)";
    y.m_strTop = "4B22+2B20";
    y.m_strSideBars = "4B12";
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    EXPECT_NE(std::vector<float>(ValuesAt(kCollectiveBase + 101).begin(),
                                 ValuesAt(kCollectiveBase + 101).end()),
              planPlace);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto collective = Coded(kCollectiveBase + 101, kCollectiveBase + 107);
    const auto inSitu = Coded(InSituCode(1, 2, 1), InSituCode(1, 2, 3));
    ASSERT_EQ(inSitu.size(), 3U);
    ASSERT_EQ(collective.size(), 7U);
    for (const auto* c : collective)
        for (const auto* t : inSitu)
            EXPECT_FALSE(textboxes::Overlap(textboxes::BoxOf(d, *c), textboxes::BoxOf(d, *t)))
                << d.Attr(*c).tag << " over " << d.Attr(*t).tag;
    // Without them the plan's place comes back.
    y.m_strStirrup = y.m_strTop = y.m_strSideBars = "";
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    EXPECT_EQ(std::vector<float>(ValuesAt(kCollectiveBase + 101).begin(),
                                 ValuesAt(kCollectiveBase + 101).end()),
              planPlace);
}

// Labelled alone, a beam whose new in-situ text stands on another beam's collective annotation
// (kept where it was on the drawing) gives that annotation a place clear of it. Axis B's (beam 2)
// name row is put where axis A's (beam 1) stirrups of span 2 stand, over its flange at
// mid-span; the stirrups are then written again with a longer text.
TEST_F(PlanNotation, AnotherBeamsAnnotationUnderTheBeamsNewTextsMovesOff) {
    Yw(1, 2).m_strStirrup = "A8-150(4)";
    LABELBEAMTEXT(1);
    const auto stirrups = ValuesAt(InSituCode(1, 2, 1));
    const auto name = ValuesAt(kCollectiveBase + 202);
    ASSERT_FALSE(stirrups.empty());
    ASSERT_FALSE(name.empty());
    MoveGroup(2, stirrups[0] - name[0] - 200.0F, stirrups[1] + 100.0F - name[1]);
    Yw(1, 2).m_strStirrup = "A10-100/200(4)";
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto overlapping = [&] {
        int count = 0;
        for (const auto* row : Coded(kCollectiveBase + 202, kCollectiveBase + 207))
            for (const auto* t : Coded(InSituCode(1, 0, 0), InSituCode(1, 99, 9)))
                count += textboxes::Overlap(textboxes::BoxOf(d, *row), textboxes::BoxOf(d, *t));
        return count;
    };
    ASSERT_GT(overlapping(), 0); // the moved row stands on the stirrups
    LABEL_ONE_BEAMTEXT_SGT(1, 0);
    EXPECT_EQ(At(InSituCode(1, 2, 1)), AsDrawn("~A10-100/200(4)"));
    EXPECT_EQ(overlapping(), 0);
    EXPECT_EQ(Row(2, 1), "JZL2(3)400*1000Y");
}

TEST_F(PlanNotation, LeaderAtFortyFiveDegreesGoesToTheHorizontalLayers) {
    struct Case {
        float dx, dy;
        const char* layer;
    } cases[] = {
        {1000.0F, 1000.0F, "基础梁水平集中标注"},
        {1000.0F, 999.0F, "基础梁垂直集中标注"},
        {0.0F, -1000.0F, "基础梁水平集中标注"},
    };
    int beam = 1;
    for (const Case& c : cases) {
        CBZEDIT = annotation::LayoutRecord{};
        CBZEDIT.LeaderDx = c.dx;
        CBZEDIT.LeaderDy = c.dy;
        CBZEDIT.PartCode[0] = kCollectiveBase + 100 * beam + 1;
        DRAWJZBZ_NEF();
        const auto line = Coded(CBZEDIT.PartCode[0], CBZEDIT.PartCode[0]);
        ASSERT_EQ(line.size(), 1U);
        EXPECT_EQ(LayerOf(*line[0]), c.layer) << c.dx << " " << c.dy;
        ++beam;
    }
}

TEST_F(PlanNotation, EmptyAndOverlongRowsGiveTheirSlots) {
    Jz(1).m_strStirrup = "";
    Jz(1).m_strBottom = "4B25";
    Jz(1).m_fRelElev = 0.2F;
    LABELONEBASEBEAM(1, 1);
    // Row 2 is empty: row 3 takes its slot, row 6 (the elevation) the slot of row 3.
    const auto name = ValuesAt(kCollectiveBase + 102);
    const auto bottom = ValuesAt(kCollectiveBase + 104);
    const auto elevation = ValuesAt(kCollectiveBase + 107);
    ASSERT_FALSE(bottom.empty());
    ASSERT_FALSE(elevation.empty());
    EXPECT_NEAR(name[1] - bottom[1], 1.2F * 300.0F, 0.01F);
    EXPECT_NEAR(bottom[1] - elevation[1], 1.2F * 300.0F, 0.01F);
    EXPECT_EQ(Row(1, 6), "(0.200)");

    // A row of 40 characters is not drawn and keeps its slot.
    Jz(1).m_strBottom = "4B25+4B25+4B25+4B25+4B25+4B25+4B25+4B25";
    LABELONEBASEBEAM(1, 1);
    EXPECT_EQ(Row(1, 3), "");
    EXPECT_NEAR(name[1] - ValuesAt(kCollectiveBase + 107)[1], 2 * 1.2F * 300.0F, 0.01F);
}

TEST_F(PlanNotation, GroupedBeamShowsOnlyItsLeadersNameWithItsSpanCount) {
    Jz(3).m_bGrouped = 1;
    Jz(3).m_strLeader = "JZL2";
    Jz(3).m_strBottom = "4B25";
    Yw(3, 2).m_strTop = "4B22";
    LABEL_ONE_BEAMTEXT_SGT(3, 1);
    const auto group = Coded(kCollectiveBase + 300, kCollectiveBase + 309);
    ASSERT_EQ(group.size(), 2U);
    EXPECT_EQ(Row(3, 1), "JZL2(3)");
    const auto line = ValuesAt(kCollectiveBase + 301);
    EXPECT_NEAR(std::hypot(line[2] - line[0], line[3] - line[1]), std::trunc(2.2F * 300.0F) + 600,
                0.01F);
    EXPECT_TRUE(Coded(InSituCode(3, 0, 0), InSituCode(3, 99, 9)).empty());
}

TEST_F(PlanNotation, InSituTextsAndTheirKinds) {
    SETFBEAMDATA(3, 300, 700, 300, 0, 0, -2.5F, 0);
    CBz_Yw& y = Yw(1, 2);
    y.m_nSection = 3;
    y.m_strStirrup = "A8-150";
    y.m_strTop = "4B22";
    y.m_strSideBars = "4B12";
    y.m_strBottomThrough = "4B25";
    y.m_strBottomLeft = "6B25";
    y.m_strBottomRight = "5B25";
    y.m_fBaseElev = -0.3F;
    Yw(1, 3).m_strSideTies = "A8";
    Yw(5, 1).m_strTop = "4B22";
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    LABEL_ONE_BEAMTEXT_SGT(5, 1);
    EXPECT_EQ(At(InSituCode(1, 2, 1)), AsDrawn("300*700;~A8-150"));
    EXPECT_EQ(At(InSituCode(1, 2, 2)), AsDrawn("4~B22"));
    EXPECT_EQ(At(InSituCode(1, 2, 3)), AsDrawn("N4~B12"));
    EXPECT_EQ(At(InSituCode(1, 3, 3)), AsDrawn("L~A8"));
    EXPECT_EQ(At(InSituCode(1, 2, 4)), AsDrawn("4~B25"));
    EXPECT_EQ(At(InSituCode(1, 2, 5)), AsDrawn("6~B25"));
    EXPECT_EQ(At(InSituCode(1, 2, 6)), AsDrawn("5~B25"));
    EXPECT_EQ(At(InSituCode(1, 2, 9)), "(-0.300)");
    // Rows from the beam: side bars, top bars, stirrups; the elevation a row below the bottom.
    const float p = std::trunc(1.2F * 300.0F);
    EXPECT_NEAR(ValuesAt(InSituCode(1, 2, 2))[1] - ValuesAt(InSituCode(1, 2, 3))[1], p, 0.01F);
    EXPECT_NEAR(ValuesAt(InSituCode(1, 2, 1))[1] - ValuesAt(InSituCode(1, 2, 2))[1], p, 0.01F);
    EXPECT_NEAR(ValuesAt(InSituCode(1, 2, 4))[1] - ValuesAt(InSituCode(1, 2, 9))[1], p + 100.0F,
                0.01F);
    EXPECT_EQ(LayerOf(*Coded(InSituCode(1, 2, 1), InSituCode(1, 2, 1))[0]), "基础梁水平原位标注");
    EXPECT_EQ(LayerOf(*Coded(InSituCode(5, 1, 0), InSituCode(5, 9, 9)).at(0)),
              "基础梁垂直原位标注");
    // A span without any text of its own draws nothing.
    EXPECT_TRUE(Coded(InSituCode(1, 1, 0), InSituCode(1, 1, 9)).empty());

    // The spacing sign follows the switch.
    CFBCTRL.LABELSW[5] = 1;
    LABEL_ONE_BEAMTEXT_SGT(1, 0);
    EXPECT_EQ(At(InSituCode(1, 2, 1)), AsDrawn("300*700;~A8@150"));
}

// Texts under the beam keep off the plan's names. Beam 1 (axis A, y = 0) span 2 has its mid-span
// bottom text hanging below the beam at x = 9600, where the plan writes the span's name: the
// text moves a row pitch at a time away from the beam until it is clear, the elevation under it
// with it. With the plan's texts out of the way it stands at its own place.
TEST_F(PlanNotation, TextsUnderTheBeamKeepOffThePlansNames) {
    CBz_Yw& y = Yw(1, 2);
    y.m_strBottomThrough = "4B25+2B22";
    y.m_fBaseElev = -0.3F;
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto bottom = Coded(InSituCode(1, 2, 4), InSituCode(1, 2, 4));
    const auto elevation = Coded(InSituCode(1, 2, 9), InSituCode(1, 2, 9));
    ASSERT_EQ(bottom.size(), 1U);
    ASSERT_EQ(elevation.size(), 1U);
    int names = 0;
    for (const auto* name : Coded(0, kCollectiveBase - 1)) {
        if (!cadhost::IsTextKind(name->kind))
            continue;
        ++names;
        EXPECT_FALSE(
            textboxes::Overlap(textboxes::BoxOf(d, *name), textboxes::BoxOf(d, *bottom[0])))
            << d.Text(*name);
        EXPECT_FALSE(
            textboxes::Overlap(textboxes::BoxOf(d, *name), textboxes::BoxOf(d, *elevation[0])))
            << d.Text(*name);
    }
    EXPECT_GT(names, 0);
    const float clearY = ValuesAt(InSituCode(1, 2, 4))[1];
    const float clearElevation = ValuesAt(InSituCode(1, 2, 9))[1];

    MoveCoded(0, kCollectiveBase - 1, 0.0F, 100000.0F);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    const float ownY = ValuesAt(InSituCode(1, 2, 4))[1];
    EXPECT_NEAR(ownY, -900.0F, 0.01F);
    const float p = std::trunc(1.2F * 300.0F);
    const float moved = ownY - clearY;
    EXPECT_GT(moved, 0.5F * p);
    EXPECT_NEAR(std::fmod(moved + 0.01F, p), 0.0F, 0.1F) << moved;
    EXPECT_NEAR(ownY - ValuesAt(InSituCode(1, 2, 9))[1], clearY - clearElevation, 0.01F);
}

// The rows over a short span (the cantilever of axis 1 below axis A) reach the axis bubble "A"
// at their own place: they move together along the beam, clear of the plan's texts, the rows
// keeping their pitch.
TEST_F(PlanNotation, RowsOverAShortSpanKeepOffTheAxisNames) {
    CBZEDIT.TextWidth = 250.0F;
    CBZEDIT.TextHeight = 350.0F;
    for (int b = 1; b <= 8; ++b)
        if (CBz_Yw* y = g_MainFbpf.FindYw(b, 1); y != nullptr) {
            y->m_strStirrup = "A10-200(4)";
            y->m_strSideBars = "6B16";
            y->m_strTop = "4B25";
        }
    LABELBEAMTEXT(1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    int rows = 0;
    for (const auto* t : Coded(InSituCode(1, 0, 0), InSituCode(99, 99, 9))) {
        if ((d.Attr(*t).tag - annotation::kInSituBase) % 10 > 3)
            continue;
        ++rows;
        for (const auto* name : Coded(0, kCollectiveBase - 1)) {
            if (cadhost::IsTextKind(name->kind)) {
                EXPECT_FALSE(
                    textboxes::Overlap(textboxes::BoxOf(d, *name), textboxes::BoxOf(d, *t)))
                    << d.Attr(*t).tag << " over \"" << d.Text(*name) << "\"";
            }
        }
    }
    EXPECT_GT(rows, 0);
}

// Where two beams meet, the support texts of both stand in the corner after the node: the later
// beam's text moves along its beam or away from it until it is clear of the earlier one's.
TEST_F(PlanNotation, SupportTextsOfBeamsMeetingAtANodeKeepApart) {
    CBZEDIT.TextWidth = 250.0F;
    CBZEDIT.TextHeight = 350.0F;
    for (int b = 1; b <= 7; ++b)
        for (int s = 1; s <= 3; ++s)
            if (CBz_Yw* y = g_MainFbpf.FindYw(b, s); y != nullptr) {
                y->m_strBottomLeft = "6B25";
                y->m_strBottomRight = "4B25";
            }
    LABELBEAMTEXT(1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto texts = Coded(InSituCode(1, 0, 0), InSituCode(99, 99, 9));
    ASSERT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const int a = d.Attr(*texts[i]).tag, b = d.Attr(*texts[j]).tag;
            if ((a - annotation::kInSituBase) / 100000 == (b - annotation::kInSituBase) / 100000)
                continue; // one beam's own texts are laid out by their rules
            EXPECT_FALSE(
                textboxes::Overlap(textboxes::BoxOf(d, *texts[i]), textboxes::BoxOf(d, *texts[j])))
                << a << " over " << b;
        }
}

// A line of the plan running across a text hides the strokes of its characters that lie along
// it (a "1" in a text across a tie beam's edge reads as a blank). The beam of axis 4 (beam 8),
// given bars at both supports of each span: its texts at the nodes B/4 and C/4, where the tie
// beams LL1 leave to the right, keep clear of their edges, as of every other line of the plan.
TEST_F(PlanNotation, InSituTextsKeepOffThePlansLines) {
    for (int s = 1; s <= 3; ++s)
        if (CBz_Yw* y = g_MainFbpf.FindYw(8, s); y != nullptr) {
            y->m_strBottomLeft = "10B25,4/6";
            y->m_strBottomRight = "4B18+1B16";
        }
    LABELBEAMTEXT(1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<annotation::Segment> lines;
    for (const auto* e : Coded(0, kCollectiveBase - 1))
        if (e->kind == cadhost::EntityKind::LINE) {
            const auto v = d.Values(*e);
            lines.push_back({v[0], v[1], v[2], v[3]});
        }
    ASSERT_FALSE(lines.empty());
    int texts = 0;
    for (const auto* t : Coded(InSituCode(8, 0, 0), InSituCode(8, 99, 9))) {
        if (!cadhost::IsTextKind(t->kind))
            continue;
        ++texts;
        const auto v = d.Values(*t);
        const annotation::TextBox box =
            annotation::TextBoxOf(d.Text(*t), v[0], v[1], v[4], t->i0, t->i1, v[2], v[3]);
        for (const annotation::Segment& l : lines)
            EXPECT_FALSE(annotation::CrossesText(box, l))
                << d.Attr(*t).tag << " \"" << d.Text(*t) << "\" crossed by " << l.x1 << "," << l.y1
                << " - " << l.x2 << "," << l.y2;
    }
    EXPECT_GT(texts, 0);
}

// A dimension of the plan (an axis chain's line) drawn before the annotation is a line of it too:
// beam 1's mid-span bottom text of span 2, at its own place below the beam at x = 9600, y = -900
// (the plan's names moved away), lies across a vertical dimension's line at x = 9600 from
// y = -1500 to -600; it steps out clear of the dimension's lines as the host draws them.
TEST_F(PlanNotation, InSituTextsKeepOffThePlansDimensions) {
    Yw(1, 2).m_strBottomThrough = "4B25+2B22";
    MoveCoded(0, kCollectiveBase - 1, 0.0F, 100000.0F);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    ASSERT_NEAR(ValuesAt(InSituCode(1, 2, 4))[1], -900.0F, 0.01F);

    cfgSetPen(1, 1, 0, 7, 0);
    const float record[10] = {250.0F, 300.0F, 50.0F,  9600.0F, 500.0F,
                              100.0F, 0.0F,   500.0F, 100.0F,  0.0F};
    cfgDrawDimension(3, "900", 3, record, 9000.0F, -1500.0F, 9000.0F, -600.0F, 0.0F, 0.0F, 0.0F,
                     1000001002);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<textboxes::Quad> pieces;
    for (const auto* e : Coded(0, kCollectiveBase - 1))
        if (e->kind == cadhost::EntityKind::DIMENSION)
            for (const textboxes::Quad& q : textboxes::LinesOf(d, *e))
                pieces.push_back(q);
    ASSERT_FALSE(pieces.empty());
    const auto bottom = Coded(InSituCode(1, 2, 4), InSituCode(1, 2, 4));
    ASSERT_EQ(bottom.size(), 1U);
    const textboxes::Quad box = textboxes::BoxOf(d, *bottom[0]);
    for (const textboxes::Quad& l : pieces)
        EXPECT_FALSE(textboxes::Crosses(l, box))
            << "at " << d.Values(*bottom[0])[0] << "," << d.Values(*bottom[0])[1] << " crossed by "
            << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
}

// Bottom bars under the beam that no place on their side clears, the bay below beam 1's span 2
// taken, are written on the beam's other side, standing off it upwards; where the place there
// against the flange is taken too, a pitch farther off; where no place on the other side is clear
// either, or rows stand over the span there, they stay on their own side, where a reader looks
// for them.
TEST_F(PlanNotation, BottomBarsWithNoPlaceOnTheirSideStandOnTheOtherSide) {
    Yw(1, 2).m_strBottomThrough = "4B25+2B22";
    MoveCoded(0, kCollectiveBase - 1, 0.0F, 100000.0F);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    ASSERT_NEAR(ValuesAt(InSituCode(1, 2, 4))[1], -900.0F, 0.01F);
    static constexpr int kTaken = 5;
    const auto take = [](float x1, float y1, float x2, float y2) {
        cfgSetPen(10, 1, 1, 7, kTaken);
        cfgDrawText(2, "XX", 2, (x1 + x2) / 2.0F, (y1 + y2) / 2.0F, (x2 - x1) / 2.0F, y2 - y1, 2, 2,
                    0.0F);
    };
    const auto relabel = [&] {
        DEL_LK_GJ_NEF(0, InSituCode(1, 2, 4), InSituCode(1, 2, 4), 0);
        LABEL_ONE_BEAMTEXT_SGT(1, 1);
        const auto v = ValuesAt(InSituCode(1, 2, 4));
        return v.empty() ? std::vector<float>{} : std::vector<float>{v[0], v[1]};
    };
    take(6000.0F, -3000.0F, 13200.0F, -650.0F);
    const std::vector<float> across = relabel();
    ASSERT_EQ(across.size(), 2U);
    EXPECT_NEAR(across[1], 900.0F, 0.01F);
    take(6000.0F, 850.0F, 13200.0F, 1150.0F);
    const std::vector<float> farther = relabel();
    ASSERT_EQ(farther.size(), 2U);
    EXPECT_NEAR(farther[1], 900.0F + std::trunc(1.2F * 300.0F), 0.01F);
    // The other side taken by a text, its own by a text and the lines through it as well: the
    // other side meets less, but a text over another reads no better there.
    take(6000.0F, 850.0F, 13200.0F, 3000.0F);
    for (float x = 6000.0F; x <= 13200.0F; x += 300.0F) {
        cfgSetPen(10, 1, 1, 7, kTaken);
        cfgDrawLine(x, -3000.0F, x, -650.0F);
    }
    const std::vector<float> own = relabel();
    ASSERT_EQ(own.size(), 2U);
    EXPECT_LT(own[1], -600.0F);

    // The other side clear again but for the span's stirrups written over the beam: bars under it
    // written beyond them would read as one of the rows.
    DEL_LK_GJ_NEF(0, kTaken, kTaken, 0);
    take(6000.0F, -3000.0F, 13200.0F, -650.0F);
    Yw(1, 2).m_strStirrup = "A10-200(4)";
    const std::vector<float> underRows = relabel();
    ASSERT_EQ(underRows.size(), 2U);
    EXPECT_LT(underRows[1], -600.0F);
}

TEST_F(PlanNotation, BottomTextsAtTheSupports) {
    // Span 1 ends with 6B25 and span 2 begins with it: span 2's left text is not repeated.
    Yw(1, 1).m_strBottomRight = "6B25";
    Yw(1, 2).m_strBottomLeft = "6B25";
    Yw(1, 2).m_strBottomRight = "5B25";
    // Span 3: the three bottom texts are equal: only the mid-span one.
    for (auto* t :
         {&Yw(1, 3).m_strBottomLeft, &Yw(1, 3).m_strBottomRight, &Yw(1, 3).m_strBottomThrough})
        *t = "4B25";
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    EXPECT_EQ(At(InSituCode(1, 1, 6)), AsDrawn("6~B25"));
    EXPECT_EQ(At(InSituCode(1, 2, 5)), "");
    EXPECT_EQ(At(InSituCode(1, 2, 6)), AsDrawn("5~B25"));
    EXPECT_EQ(At(InSituCode(1, 3, 4)), AsDrawn("4~B25"));
    EXPECT_EQ(At(InSituCode(1, 3, 5)), "");
    EXPECT_EQ(At(InSituCode(1, 3, 6)), "");
}

// Bars that end one span and start the next are written once: at the end of the first span, or
// at the start of the next where a plan text fills every place at the end of the first.
TEST_F(PlanNotation, BarsSharedByTwoSpansStandOnTheClearerSide) {
    Yw(1, 1).m_strBottomRight = "6B25";
    Yw(1, 2).m_strBottomLeft = "6B25";
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    ASSERT_EQ(At(InSituCode(1, 1, 6)), AsDrawn("6~B25"));
    EXPECT_EQ(At(InSituCode(1, 2, 5)), "");
    const auto end = ValuesAt(InSituCode(1, 1, 6));
    const float x = end[0], y = end[1];

    // A plan text (group code 0) 5000 long and 2400 deep, ending where the end text ends.
    cfgSetPen(10, 1, 1, 7, 0);
    cfgDrawText(10, "MMMMMMMMMM", 10, x, y + 400.0F, 500.0F, 2400.0F, 1, 3, 0.0F);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    EXPECT_EQ(At(InSituCode(1, 1, 6)), "");
    ASSERT_EQ(At(InSituCode(1, 2, 5)), AsDrawn("6~B25"));
    EXPECT_GT(ValuesAt(InSituCode(1, 2, 5))[0], x) << "after the node";
}

TEST_F(PlanNotation, ModeZeroDeletesWhatItNoLongerDraws) {
    Yw(1, 2).m_strBottomLeft = "6B25";
    Yw(1, 3).m_strBottomLeft = "4B20";
    Yw(1, 3).m_strBottomRight = "4B20";
    Yw(1, 3).m_strBottomThrough = "4B25";
    Yw(1, 2).m_strTop = "4B22";
    LABEL_ONE_BEAMTEXT_SGT(1, 0);
    ASSERT_EQ(At(InSituCode(1, 2, 5)), AsDrawn("6~B25"));
    ASSERT_EQ(At(InSituCode(1, 3, 4)), AsDrawn("4~B25"));
    ASSERT_EQ(At(InSituCode(1, 3, 5)), AsDrawn("4~B20"));
    ASSERT_EQ(At(InSituCode(1, 2, 2)), AsDrawn("4~B22"));

    // Now span 1 ends with the same bars (a repeat), span 3's bottom bars are equal and its
    // through bars grew past 38 characters, span 2's top bars went.
    Yw(1, 1).m_strBottomRight = "6B25";
    Yw(1, 3).m_strBottomThrough = Yw(1, 3).m_strBottomLeft = Yw(1, 3).m_strBottomRight =
        "4B25+4B25+4B25+4B25+4B25+4B25+4B25+4B25";
    Yw(1, 2).m_strTop = "";
    LABEL_ONE_BEAMTEXT_SGT(1, 0);
    EXPECT_EQ(At(InSituCode(1, 2, 5)), "");
    EXPECT_EQ(At(InSituCode(1, 3, 4)), "");
    EXPECT_EQ(At(InSituCode(1, 3, 5)), "");
    EXPECT_EQ(At(InSituCode(1, 2, 2)), "");
}

TEST_F(PlanNotation, SpanWithoutARecordShowsNoElevation) {
    // Span 2 has no in-situ record: its export keeps the preset elevation 99.0.
    auto& list = g_MainFbpf.m_arrYw;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& y) { return y->m_nBeam == 1 && y->m_nSpan == 2; }),
               list.end());
    GETLIBLOCALSTEEL(1, 2, nullptr, 0);
    ASSERT_EQ(g_LibLocalSteel.baseElev, 99.0F);
    LABEL_ONE_BEAMTEXT_SGT(1, 1);
    EXPECT_EQ(At(InSituCode(1, 2, 9)), "");
}

TEST_F(PlanNotation, ModeZeroKeepsAMovedAnnotation) {
    Jz(1).m_strStirrup = "A8-200(4)";
    LABELBEAMTEXT(0);
    const auto line = ValuesAt(kCollectiveBase + 101);
    const auto row2 = ValuesAt(kCollectiveBase + 103);
    ASSERT_FALSE(row2.empty());
    const float moved[4] = {line[0] + 500.0F, line[1] + 700.0F, line[2] + 500.0F, line[3] + 700.0F};
    const float row2x = row2[0] + 500.0F, row2y = row2[1] + 700.0F;
    MoveGroup(1, 500.0F, 700.0F);

    // New texts go into the slots where the user put the annotation.
    Jz(1).m_strStirrup = "A10-150(4)";
    Jz(1).m_strBottom = "4B25";
    LABELBEAMTEXT(0);
    const auto again = ValuesAt(kCollectiveBase + 101);
    ASSERT_EQ(again.size(), 4U);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(again[static_cast<std::size_t>(k)], moved[k], 0.01F) << k;
    EXPECT_EQ(Row(1, 2), AsDrawn("~A10-150(4)"));
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 103)[0], row2x, 0.01F);
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 103)[1], row2y, 0.01F);
    EXPECT_EQ(Row(1, 3), AsDrawn("B4~B25"));
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 104)[1], row2y - 1.2F * 300.0F, 0.01F);

    // Mode 1 lays it out afresh.
    LABELBEAMTEXT(1);
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 101)[0], line[0], 0.01F);
    EXPECT_NEAR(ValuesAt(kCollectiveBase + 101)[1], line[1], 0.01F);
}

TEST_F(PlanNotation, TwiceGivesTheSameDrawing) {
    Jz(1).m_strStirrup = "A8-200(4)";
    Jz(1).m_strBottom = "4B25";
    Yw(1, 2).m_strTop = "4B22";
    Yw(2, 1).m_strBottomLeft = "6B25";
    LABELBEAMTEXT(0);
    const std::string once = AnnotationDump();
    LABELBEAMTEXT(0);
    EXPECT_EQ(AnnotationDump(), once);
    LABELBEAMTEXT(1);
    EXPECT_EQ(AnnotationDump(), once);
    ExportPng("plan_annotations");
}

TEST_F(PlanNotation, ProgressShowsTwoDecimalsAndTwoCharactersMore) {
    // Eight beams; the fifth has no spans and is only highlighted, without a progress line.
    ASSERT_EQ(Beams(), 8);
    design::At(CCFBSPAN.NCFBSPAN, 5) = 0;
    host_.ClearMessages();
    LABELBEAMTEXT(1);
    EXPECT_EQ(Progress("生成标注信息，请等待，完成百分比"),
              (std::vector<std::string>{"12.50  ", "25.00", "37.50  ", "50.00", "75.00", "87.50  ",
                                        "100.00"}));
}

TEST_F(PlanNotation, BeamNumbersOutsideTheTablesDrawNothing) {
    const std::size_t before = host_.FindDrawing(1)->LiveCount();
    for (int beam : {0, -1, 501})
        LABEL_ONE_BEAMTEXT_SGT(beam, 1);
    EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), before);
}

TEST_F(PlanNotation, BeamWithoutSpansIsOnlyHighlighted) {
    design::At(CCFBSPAN.NCFBSPAN, 2) = 0;
    LABELBEAMTEXT(0);
    EXPECT_TRUE(Coded(kCollectiveBase + 200, kCollectiveBase + 209).empty());
    int highlights = 0;
    const cadhost::CDrawing* d = host_.FindDrawing(1);
    for (std::size_t i = 0; i < d->Size(); ++i)
        if (!d->At(i).IsErased() && d->Attr(d->At(i)).layer == 999)
            ++highlights;
    EXPECT_EQ(highlights, static_cast<int>(ElementsOf(2).size()));
    EXPECT_FALSE(Coded(kCollectiveBase + 300, kCollectiveBase + 309).empty());
}

} // namespace
