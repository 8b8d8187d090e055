// Columns and column caps on the plan: labels (names, bar formulas, turned columns), solids from
// the bottom elevation or the cap's top up to the upper elevation, erasing; caps in one or two
// stages, in plan and as solids; the six faces of a block.
#include "plan/components/columns.h"

#include "comptest.h"
#include "drawkit/textextent.h"
#include "plan/components/elevations.h"
#include "plan/components/itemrange.h"
#include "plan/components/planfootings.h"
#include "rt/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace comptest;

class ColumnTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        g_ColCapStore.SetColumnBox(&model::ProjectColumnBox);
    }
    static void Draw(int n = 0) { DRW_CL(n); }
    static void Solids() { CCMPDRAW.displayState = 3; }
};

TEST_F(ColumnTest, LabelsAreTheNameAndTheBarFormula) {
    struct Case {
        const char* name; // up to 8 characters; 8 leave no NUL
        int formula;
        const char* label; // nullptr: no label
    };
    const Case cases[] = {
        {"Z1", 12, "Z1S12"},         {"Z1", 0, "Z1"}, {"KZ100001", 3, "KZ100001S3"},
        {"KZ100001", 0, "KZ100001"}, {"", 5, "S5"},   {"", 0, nullptr}};
    for (const Case& c : cases) {
        ClearPlan();
        host_.FindDrawing(1)->Clear();
        const int col = Column(Node(0, 0), 500, 500, 0, c.name);
        CS_KCL_STEL.columnFormula[col - 1] = c.formula;
        Draw();
        const auto texts = All(EntityKind::TEXT);
        EXPECT_EQ(All(EntityKind::LINE).size(), 4U) << c.name;
        if (c.label == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(texts.size(), 1U) << c.name;
        EXPECT_EQ(texts[0].text, c.label);
        EXPECT_EQ(texts[0].pen.layer, 32);
        EXPECT_EQ(texts[0].pen.colour, 6);
        EXPECT_EQ(texts[0].pen.tag, col);
    }
}

// A column's label runs along the column (its angle brought into -90..90), hangs a label gap
// below the drop (half its box's diagonal, at least a text line) and begins a label gap past the
// column's side, so that neither axis line through the column's centre nor an edge of a beam as
// wide as the column runs through it. The drop and the side by hand: 500 square at 0 degrees:
// box 500, drop 353.6, side 250; 600 x 400 at 90 degrees (reads at 90): box 400 x 600, drop
// 360.6, the 600 along it, side 300; at 135 (reads at -45): box 707.1 square, drop 500, side 300.
TEST_F(ColumnTest, ALabelBeginsPastTheColumnsSideBelowIt) {
    const struct {
        int b, h, degrees;
        float reads, drop, side;
    } cases[] = {{500, 500, 0, 0.0F, 353.55F, 250.0F},
                 {600, 400, 90, 90.0F, 360.56F, 300.0F},
                 {600, 400, 135, -45.0F, 500.0F, 300.0F}};
    for (const auto& c : cases) {
        ClearPlan();
        host_.FindDrawing(1)->Clear();
        // Text 3.5 high at 1:100: 350, the label gap 87.5.
        CPLANCMP.textScale = 100.0F;
        CPLANCMP.textSize1 = 3.5F;
        CPLANCMP.textSize2 = 2.5F;
        Column(Node(0, 0), c.b, c.h, c.degrees, "Z1");
        Draw();
        const auto texts = All(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U) << c.degrees;
        const float gap = 0.25F * plan::PlanTextSize().second;
        const float a = c.reads * 3.1415927F / 180.0F;
        const float drop = std::max(c.drop, plan::PlanTextSize().second) + gap;
        const float along = c.side + gap;
        EXPECT_NEAR(texts[0].v[4], c.reads, 1e-3) << c.degrees;
        EXPECT_NEAR(texts[0].v[0], along * std::cos(a) + drop * std::sin(a), 0.1) << c.degrees;
        EXPECT_NEAR(texts[0].v[1], along * std::sin(a) - drop * std::cos(a), 0.1) << c.degrees;
        EXPECT_EQ(texts[0].i0, 3) << c.degrees; // begins at the point
        EXPECT_EQ(texts[0].i1, 3) << c.degrees; // hangs below it
    }
}

// A column on an isolated footing (a square of the width round its node) with the kind's name
// written there too. Beside the column a name of five characters 250 wide (1150 long by the text
// measure) would run across the footing's edge: 950 from a 500 column's side to a 2400 footing's
// edge. The name stands under the footing, beginning a label gap past the column's side and
// hanging a gap below the footing; the kind's name a line lower. Neither box meets the footing's
// outline or the other, on a footing narrower or wider than the name needs.
TEST_F(ColumnTest, ANameOnAnIsolatedFootingStandsUnderItAboveTheKindsName) {
    for (const int width : {2400, 4000}) {
        ClearPlan();
        host_.FindDrawing(1)->Clear();
        // Text 3.5 high, 2.5 wide at 1:100: 350 and 250, the label gap 87.5.
        CPLANCMP.textScale = 100.0F;
        CPLANCMP.textSize1 = 3.5F;
        CPLANCMP.textSize2 = 2.5F;
        zqpm::FootingKind& kind = CPLANCMP.footingKinds[0];
        kind.code = 2;
        kind.stepCount = 1;
        kind.stepWidth[0] = width;
        kind.stepLength[0] = width;
        kind.stepHeight[0] = 500;
        const int node = Node(0, 0);
        CPLANCMP.nodeFootings[node - 1].link = 1;
        CPLANCMP.nodeFootingKind[node - 1] = 2;
        Column(node, 500, 500, 0, "KZ3");
        CS_KCL_STEL.columnFormula[0] = 1;
        DRW_DJ(0);
        DRW_CL(0);
        DRW_DJKIND(0);
        std::vector<Ent> names;
        for (const Ent& t : All(EntityKind::TEXT))
            if (t.pen.layer == 32)
                names.push_back(t);
        const auto kinds = All(EntityKind::CHINESE_TEXT);
        ASSERT_EQ(names.size(), 1U) << width;
        ASSERT_EQ(kinds.size(), 1U) << width;
        const Ent& name = names[0];
        ASSERT_EQ(name.text, "KZ3S1") << width;
        // Both begin at their point and hang below it.
        struct Box {
            float x1, x2, y1, y2;
        };
        const auto box = [](const Ent& t) {
            const float run = drawkit::TextExtent(rt::Trimmed(t.text), t.v[2]);
            EXPECT_EQ(t.i0, 3) << t.text;
            EXPECT_EQ(t.i1, 3) << t.text;
            return Box{t.v[0], t.v[0] + run, t.v[1] - t.v[3], t.v[1]};
        };
        const Box n = box(name), k = box(kinds[0]);
        const float half = 0.5F * static_cast<float>(width);
        const float gap = 87.5F;
        EXPECT_FLOAT_EQ(n.x1, 250.0F + gap) << width << ": a gap past the column's side";
        EXPECT_FLOAT_EQ(n.y2, -half - gap) << width << ": a gap under the footing";
        EXPECT_FLOAT_EQ(k.y2, n.y1 - gap) << width << ": the kind's name a line lower";
        for (const Box& b : std::array<Box, 2>{n, k}) {
            const bool inside = b.x1 > -half && b.x2 < half && b.y1 > -half && b.y2 < half;
            const bool outside = b.x2 < -half || b.x1 > half || b.y2 < -half || b.y1 > half;
            EXPECT_TRUE(inside || outside) << width << ": across the footing's outline";
        }
        const bool overlap = n.x1 < k.x2 && k.x1 < n.x2 && n.y1 < k.y2 && k.y1 < n.y2;
        EXPECT_FALSE(overlap) << width << ": the column's name over the kind's";
    }
}

TEST_F(ColumnTest, ARoundColumnIsFilledAndLabelledLeftOfItsCentre) {
    const int c = Column(Node(1000, 2000), 600, 0, 0, "Z2");
    CCOLWALLINEPOINT.columnColourFlag[c - 1] = 1;
    Draw();
    const auto circles = All(EntityKind::FILLED_CIRCLE);
    ASSERT_EQ(circles.size(), 1U);
    EXPECT_FLOAT_EQ(circles[0].v[2], 300.0F);
    EXPECT_EQ(circles[0].pen.colour, 14);
    EXPECT_EQ(circles[0].pen.layer, 31);
    const auto texts = All(EntityKind::TEXT);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_FLOAT_EQ(texts[0].v[0], 1000.0F - 0.35F * 600.0F);
    EXPECT_FLOAT_EQ(texts[0].v[1], 2000.0F);
}

TEST_F(ColumnTest, SolidsRiseFromTheirBottomOrTheirCapsTop) {
    const int square = Column(Node(0, 0), 500, 500);
    const int onCap = Column(Node(6000, 0), 600, 0);
    const int high = Column(Node(12000, 0), 500, 500);
    CPLANCMP.elevations[square] = -1500.0F; // word 1 + c
    CPLANCMP.elevations[high] = 500.0F;     // above the upper elevation 0.0
    ADDCOLCAPTYPE(1500, 1500, 900, 900);
    g_ColCapStore.AddCap({1, onCap, 0, -2000.0F});
    Solids();
    Draw();
    const auto prisms = All(EntityKind::PRISM_3D);
    ASSERT_EQ(prisms.size(), 1U);
    const auto& p = prisms[0].v; // count, points, x0 y0 z0 x1 y1 z1
    EXPECT_EQ(p[0], 6.0F) << "the first corner, four corners, the first again";
    EXPECT_FLOAT_EQ(p[1], p[3]);
    EXPECT_FLOAT_EQ(p[1], p[11]);
    EXPECT_FLOAT_EQ(p[13 + 2], -1500.0F);
    EXPECT_FLOAT_EQ(p[13 + 5], 0.0F);
    const auto cylinders = All(EntityKind::CYLINDER_3D);
    ASSERT_EQ(cylinders.size(), 2U);
    EXPECT_FLOAT_EQ(cylinders[0].v[2], -1100.0F) << "the cap's top";
    EXPECT_FLOAT_EQ(cylinders[0].v[6], 1100.0F);
    EXPECT_FLOAT_EQ(cylinders[0].v[3], 300.0F);
    EXPECT_FLOAT_EQ(cylinders[1].v[2], 0.0F) << "the top face";
    EXPECT_FLOAT_EQ(cylinders[1].v[7], 0.0F);
    EXPECT_TRUE(All(EntityKind::TEXT).empty()) << "no labels on solids";
}

TEST_F(ColumnTest, EraseDrawsInColourZeroAndRegeneratesAfterOneColumn) {
    for (int k = 0; k < 5; ++k)
        Column(Node(1000.0F * static_cast<float>(k), 0), 400, 400, 0, "Z");
    CPMGJBZ.columns[2][1] = 0; // column 3 without section
    ERASE_CL(5);
    for (const Ent& e : Everything()) {
        EXPECT_EQ(e.pen.colour, 0);
        EXPECT_EQ(e.pen.tag, 5);
    }
    EXPECT_EQ(Everything().size(), 5U);
    EXPECT_EQ(Calls("Regenerate"), 1);
    log_.Clear();
    host_.FindDrawing(1)->Clear();
    ERASE_CL(0);
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"Redraw()"});
    DRW_CL(3);
    EXPECT_TRUE(Everything().empty());
    EXPECT_EQ(Calls("Regenerate"), 0);
}

TEST_F(ColumnTest, ABlockHasSixFacesInOrder) {
    const float x[8] = {0, 1, 1, 0, 0, 1, 1, 0}, y[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    const float z[8] = {0, 0, 0, 0, 5, 5, 5, 5};
    DRAWTAI(x, y, z, 2);
    const auto faces = All(EntityKind::FACE_3D);
    ASSERT_EQ(faces.size(), 6U);
    const int order[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 4, 8, 5},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 4, 8, 7}};
    for (std::size_t f = 0; f < 6; ++f) {
        ASSERT_EQ(faces[f].v.size(), 12U);
        for (std::size_t k = 0; k < 4; ++k) {
            const int p = order[f][k] - 1;
            EXPECT_FLOAT_EQ(faces[f].v[3 * k], x[p]) << f << ' ' << k;
            EXPECT_FLOAT_EQ(faces[f].v[3 * k + 1], y[p]) << f << ' ' << k;
            EXPECT_FLOAT_EQ(faces[f].v[3 * k + 2], z[p]) << f << ' ' << k;
        }
        EXPECT_EQ(faces[f].i0, 2);
    }
}

// Caps: a type's plan size, its total height c and lower stage d; stored elevation -1000.
struct CapCase {
    const char* what;
    int a, b, c, d;
    float columnB, columnH; // the column's section (h 0: round)
    std::size_t planLines, planArcs, faces, cylinders;
};

TEST_F(ColumnTest, CapsAreDrawnInOneOrTwoStages) {
    const CapCase cases[] = {
        {"equal heights: one outline, one box", 1200, 1200, 800, 800, 500, 500, 4, 0, 6, 0},
        // In plan the column's own drawing outlines the top: the cap adds its outline and the
        // connectors only.
        {"smaller column: connectors, box, frustum", 1200, 1200, 800, 400, 500, 500, 8, 0, 12, 0},
        {"round, 0.05 smaller: one stage", 2000, 0, 800, 400, 1999.95F, 0, 0, 1, 0, 2},
        {"round, 0.125 larger: two stages", 2000, 0, 800, 400, 2000.125F, 0, 0, 1, 0, 3},
    };
    for (const CapCase& k : cases) {
        for (const int state : {2, 3}) {
            ClearPlan();
            g_ColCapStore.SetColumnBox(&model::ProjectColumnBox);
            host_.FindDrawing(1)->Clear();
            const int c = Column(Node(0, 0), 100, 100);
            CPROJECT.columnTypeSizes[0][0] = k.columnB;
            CPROJECT.columnTypeSizes[0][1] = k.columnH;
            ADDCOLCAPTYPE(k.a, k.b, k.c, k.d);
            g_ColCapStore.AddCap({1, c, 0, -1000.0F});
            CCMPDRAW.displayState = state;
            DRW_COLCAP(0);
            if (state == 2) {
                EXPECT_EQ(All(EntityKind::LINE).size(), k.planLines) << k.what;
                EXPECT_EQ(All(EntityKind::ARC).size(), k.planArcs) << k.what;
                continue;
            }
            const auto faces = All(EntityKind::FACE_3D);
            const auto cylinders = All(EntityKind::CYLINDER_3D);
            EXPECT_EQ(faces.size(), k.faces) << k.what;
            EXPECT_EQ(cylinders.size(), k.cylinders) << k.what;
            float low = 1e9F, high = -1e9F;
            for (const Ent& f : faces)
                for (std::size_t p = 2; p < f.v.size(); p += 3) {
                    low = std::min(low, f.v[p]);
                    high = std::max(high, f.v[p]);
                }
            for (const Ent& cy : cylinders) {
                low = std::min(low, cy.v[2]);
                high = std::max(high, cy.v[2] + cy.v[6]);
            }
            EXPECT_FLOAT_EQ(low, -1000.0F) << k.what;
            EXPECT_FLOAT_EQ(high, -1000.0F + static_cast<float>(k.c)) << k.what;
        }
    }
}

TEST_F(ColumnTest, ACapIsErasedByTheNodeOfItsColumn) {
    for (int k = 0; k < 7; ++k)
        Node(3000.0F * static_cast<float>(k), 0);
    Column(3, 500, 500);
    const int c = Column(7, 500, 500);
    ADDCOLCAPTYPE(1200, 1200, 800, 800);
    g_ColCapStore.AddCap({1, 1, 0, -1000.0F});
    g_ColCapStore.AddCap({2, c, 0, -1000.0F});
    ERASE_COLCAP(7);
    const auto lines = All(EntityKind::LINE);
    ASSERT_EQ(lines.size(), 4U);
    for (const Ent& e : lines) {
        EXPECT_EQ(e.pen.colour, 0);
        EXPECT_EQ(e.pen.tag, 1) << "the cap's position in the store";
        EXPECT_GT(e.v[0], 17000.0F);
    }
    EXPECT_EQ(Calls("Regenerate"), 1);
    log_.Clear();
    ERASE_COLCAP(0);
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"Redraw()"});
    log_.Clear();
    DRW_COLCAP(2); // no column at node 2
    EXPECT_EQ(All(EntityKind::LINE).size(), 4U);
    EXPECT_EQ(Calls("Regenerate"), 0);
}

} // namespace
