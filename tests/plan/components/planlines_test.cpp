// Line components and their texts on the plan: the pens, erasing and regeneration of the draw and
// erase routines, the footing-parameter values written at the nodes and the strip-footing
// materials along straight and arc segments.
#include "plan/components/planlines.h"

#include "comptest.h"
#include "model/stores/gridsegstore.h"
#include "rt/text.h"

#include <bit>
#include <cmath>

namespace {

using namespace comptest;

class PlanLinesTest : public ComponentTest {};

// A positive number draws one beam in its colour 11, its negative draws the same beam in colour 0,
// and both regenerate once. Zero draws the six beams in turn without regenerating. The last two
// pen values are the colour and the beam's number.
TEST_F(PlanLinesTest, DrawEraseAndRegenerateByTheSignOfTheNumber) {
    std::vector<int> nodes;
    nodes.reserve(7);
    for (int k = 0; k < 7; ++k)
        nodes.push_back(Node(6000.0F * static_cast<float>(k), 0));
    const int a = AppendAxisLine(nodes);
    for (int k = 1; k <= 6; ++k)
        Component(3, k, k + 1, a, 1);
    CIFBEAM.count = GETHZCMPNTCOUNT(3);
    struct Case {
        int n;
        std::vector<std::string> pens;
        int regenerations;
    };
    const Case cases[] = {
        {5, {"SetPen(111, 1, 1, 11, 5)"}, 1},
        {-5, {"SetPen(111, 1, 1, 0, 5)"}, 1},
        {0,
         {"SetPen(111, 1, 1, 11, 1)", "SetPen(111, 1, 1, 11, 2)", "SetPen(111, 1, 1, 11, 3)",
          "SetPen(111, 1, 1, 11, 4)", "SetPen(111, 1, 1, 11, 5)", "SetPen(111, 1, 1, 11, 6)"},
         0},
    };
    for (const Case& c : cases) {
        log_.Clear();
        DRW_FBEAM(c.n);
        std::vector<std::string> pens;
        // Pens on other layers are left out, so the comparison covers just the beams' own.
        for (const std::string& call : log_.CallsOf("SetPen"))
            if (call.rfind("SetPen(111,", 0) == 0)
                pens.push_back(call);
        EXPECT_EQ(pens, c.pens) << c.n;
        EXPECT_EQ(Calls("Regenerate"), c.regenerations) << c.n;
    }
}

TEST_F(PlanLinesTest, EraseRedrawsForZeroAndDrawsInColourZeroOtherwise) {
    const int a = AppendAxisLine({Node(0, 0), Node(6000, 0), Node(12000, 0), Node(18000, 0)});
    for (int k = 1; k <= 3; ++k)
        Component(6, k, k + 1, a, 1);
    CIDJQL.ringBeamCount = 3;
    ERASE_QL(0);
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"Redraw()"});
    log_.Clear();
    ERASE_QL(3);
    // The calls are copied before the log is emptied, since erasing beam 3 must match drawing -3
    // call for call.
    const std::vector<std::string> erased = log_.Calls();
    log_.Clear();
    DRW_QL(-3);
    EXPECT_EQ(erased, log_.Calls());
    EXPECT_EQ(log_.CallsOf("SetPen").front(), "SetPen(73, 1, 1, 0, 0)");
    CIDJQL.ringBeamCount = 0;
}

// A footing-parameter record: value 2 an integer, the others reals.
void Record(int node, float v1, int v2, float v3, float v8, float v9) {
    // Value k sits in word k - 1. bit_cast keeps a real's bits, where a plain conversion would cut
    // 1234.5 to 1234; the words not set here stay zero.
    std::int32_t w[9] = {};
    w[0] = std::bit_cast<std::int32_t>(v1);
    w[1] = v2;
    w[2] = std::bit_cast<std::int32_t>(v3);
    w[7] = std::bit_cast<std::int32_t>(v8);
    w[8] = std::bit_cast<std::int32_t>(v9);
    g_DjRecordStore.SetRecord(node, w);
}

TEST_F(PlanLinesTest, FootingParametersAreWrittenInTheirEditWidths) {
    // Nine nodes but two records: node 9 exists, so its silence below comes from the absent record
    // and not from a bad node number.
    for (int k = 0; k < 9; ++k)
        Node(1000.0F * static_cast<float>(k), 0);
    Record(1, 1234.5F, 12, 1.5F, 4.0F, 0.125F);
    Record(2, 1.0F, 1, 1.0F, 0.0F, 1.0F);
    struct Case {
        int k, node;
        const char* text; // nullptr: nothing written
    };
    // The parameter number is not the value's place in the record. Parameters 1 and 2 read values
    // 2 and 3, 8 reads value 1, 9 reads value 9, and 7 writes the reciprocal of value 8: 1 / 4.0 =
    // 0.25. Numbers 0 and 10 lie outside the range and write nothing.
    const Case cases[] = {
        {1, 1, "12"},    {2, 1, "1.50"},  {7, 1, "0.25"},   {8, 1, "1234.50"},
        {9, 1, "0.125"}, {0, 1, nullptr}, {10, 1, nullptr}, {7, 2, nullptr}, // the reciprocal of 0
        {1, 9, nullptr}, // no record for the node
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        log_.Clear();
        DRW_CS(c.k, c.node);
        const auto texts = All(EntityKind::TEXT);
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.k << " at " << c.node;
            EXPECT_EQ(Calls("Regenerate"), 0) << c.k << " at " << c.node;
            // With no text drawn, the checks below would index an empty list.
            continue;
        }
        ASSERT_EQ(texts.size(), 1U) << c.k;
        EXPECT_EQ(rt::Trimmed(texts[0].text), c.text) << c.k;
        EXPECT_FLOAT_EQ(texts[0].v[0], 0.0F);
        EXPECT_EQ(texts[0].pen.layer, 100);
        EXPECT_EQ(texts[0].pen.colour, 15);
        EXPECT_EQ(texts[0].pen.tag, 1);
        EXPECT_EQ(Calls("Regenerate"), 1);
    }
    // A node whose node word is 1 is skipped.
    CXY_PM_FDT.nodeSkip[0] = 1;
    host_.FindDrawing(1)->Clear();
    DRW_CS(1, 1);
    EXPECT_TRUE(All(EntityKind::TEXT).empty());
}

TEST_F(PlanLinesTest, StripMaterialsStandAlongStraightAndArcSegments) {
    const int straight = Line(0, 0, 3000, 3000);
    // Two arcs about the centre node: the upper half (middle at pi/2) and the lower half (middle
    // at 3 pi/2).
    const int c = Node(0, 10000);
    const int east = Node(5000, 10000), west = Node(-5000, 10000);
    // An arc runs anticlockwise from its first node to its last, so swapping east and west selects
    // the other half of the same circle.
    const int upper = AppendAxisLine({east, west}, c);
    const int lower = AppendAxisLine({west, east}, c);
    const int segs[][3] = {
        {1, 2, straight}, {east, west, upper}, {west, east, lower}, {1, 2, straight}};
    // Segments are numbered in the order they are added, so slot k of the strip kinds and text k's
    // tag k + 1 refer to the same segment.
    for (const auto& s : segs)
        ADDGRIDSEG(s);
    CJAN.segmentCount = 4;
    CPLANCMP.segmentStripKind[0] = 1;
    CPLANCMP.segmentStripKind[1] = 2;
    CPLANCMP.segmentStripKind[2] = 3;
    CPLANCMP.segmentStripKind[3] = 8; // no material: no text, not the previous one's
    const int all = 0;
    DRW_TJKIND(all);
    const auto texts = All(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 3U);
    struct Want {
        float x, y, angle;
    };
    // Arc texts stand at the arc's middle, 5000 from the centre at y 10000, and lie along the
    // tangent. The upper one is turned 90 - 90 = 0 degrees and the lower 270 + 90 = 360, which
    // keeps both upright. The comparison is on the plain number, so 0 would not pass for 360.
    const Want want[] = {{1500, 1500, 45}, {0, 15000, 0}, {0, 5000, 360}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(texts[k].v[0], want[k].x, 0.5) << k;
        EXPECT_NEAR(texts[k].v[1], want[k].y, 0.5) << k;
        EXPECT_NEAR(texts[k].v[4], want[k].angle, 1e-3) << k;
        EXPECT_EQ(texts[k].pen.layer, 92);
        EXPECT_EQ(texts[k].pen.tag, static_cast<int>(k) + 1);
        EXPECT_FALSE(rt::Trimmed(texts[k].text).empty()) << k;
    }
    EXPECT_EQ(Calls("SetKindList"), 1);
}

} // namespace
