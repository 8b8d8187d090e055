// Picking beams on the demo plan: the nearest element (to the element between its nodes), the
// pick loop with its prompts and highlights, and the inside test of a rectangle.
#include "planfixture.h"

#include "annotation/plan/planentities.h"
#include "design/results/records.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "zqmain/records.h"

#include <algorithm>

namespace {

class PlanPick : public DemoPlanTest {
protected:
    // The element of beam b's span s (a span per element in the fixture).
    int Element(int beam, int span) const {
        return ElementsOf(beam)[static_cast<std::size_t>(span - 1)];
    }
};

TEST_F(PlanPick, NearestElement) {
    // Beam 1 is axis A (y = 0: nodes at x 0, 6000, 13200, 19200, 21000), beam 5 axis 1 (x = 0).
    const int a1 = Element(1, 1), a2 = Element(1, 2), axis1 = Element(5, 2);
    struct Case {
        const char* what;
        float x, y;
        int element;
    } cases[] = {
        {"beside the first span", 3000.0F, 500.0F, a1},
        // On the line of the first span too, but beside the second: the second.
        {"beside the second span", 9000.0F, 500.0F, a2},
        {"equal distances: the lower number", 300.0F, 300.0F, std::min(a1, axis1)},
        {"exactly 800 away", 3000.0F, 800.0F, 0},
        {"just inside 800", 3000.0F, 799.9F, a1},
        {"far from every beam", 3000.0F, 3300.0F, 0},
    };
    for (const Case& c : cases) {
        int e = -1;
        LBHAO1(c.x, c.y, e);
        EXPECT_EQ(e, c.element) << c.what;
    }
}

TEST_F(PlanPick, InsideARectangle) {
    const int a1 = Element(1, 1); // nodes (0, 0) and (6000, 0)
    struct Case {
        float xmin, xmax, ymin, ymax;
        int inside;
    } cases[] = {
        {-1.0F, 6001.0F, -1.0F, 1.0F, 1},
        {0.0F, 6001.0F, -1.0F, 1.0F, 0}, // a node on the edge
        {-1.0F, 5000.0F, -1.0F, 1.0F, 0},
    };
    for (const Case& c : cases) {
        int inside = -1;
        FBINRECT(c.xmin, c.xmax, c.ymin, c.ymax, a1, inside);
        EXPECT_EQ(inside, c.inside) << c.xmin << " " << c.xmax;
    }
}

// An element whose node lies past the plan's node count has no place on the plan: coordinates
// left there from another plan neither pick it nor put it inside a rectangle.
TEST_F(PlanPick, AnElementWithANodePastThePlansNodesIsOffThePlan) {
    const int a1 = Element(1, 1); // nodes (0, 0) and (6000, 0)
    int record[5] = {};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), a1, record);
    const int savedCount = CXY_PM_FDT.nodeCount;
    CXY_PM_FDT.nodeCount = std::max(record[1], record[2]) - 1;
    int element = -1, inside = -1;
    LBHAO1(3000.0F, 500.0F, element);
    FBINRECT(-1.0F, 6001.0F, -1.0F, 1.0F, a1, inside);
    CXY_PM_FDT.nodeCount = savedCount;
    EXPECT_NE(element, a1);
    EXPECT_EQ(inside, 0);
}

TEST_F(PlanPick, PickLoopPromptsAndHighlights) {
    struct Case {
        int kind;
        const char* prompt;
        int highlights;
    } cases[] = {
        {1, "请选择基础梁,[Esc]退出) \\", 4},           // the whole beam of axis A
        {6, "请选择要修改的基础梁段,[Esc]退出) \\", 1}, // its span
        {9, "请选择一根要标注的连续梁,[Esc]退出) \\", 4},
    };
    for (const Case& c : cases) {
        host_.EraseLayer(999);
        // A point far from the beams is asked again.
        host_.Input().Push(cadhost::InputEvent::Point(50000.0F, 50000.0F));
        host_.Input().Push(cadhost::InputEvent::Point(9000.0F, 300.0F));
        int element = 0, beam = 0, status = 0;
        GETONEBEAMFROMPLAN(element, beam, status, c.kind);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(element, Element(1, 2));
        EXPECT_EQ(beam, 1);
        EXPECT_EQ(Highlights(), c.highlights) << c.kind;
        EXPECT_EQ(host_.Prompts().back(), c.prompt);
        EXPECT_TRUE(host_.Input().Empty());
    }
    // Near an element of no continuous beam: asked again; then Esc.
    design::At(CCFBSPAN.ICFBCODE, Element(1, 2)) = 0;
    host_.Input().Push(cadhost::InputEvent::Point(9000.0F, 300.0F));
    int element = 7, beam = 7, status = 0;
    GETONEBEAMFROMPLAN(element, beam, status, 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(element, 0);
    EXPECT_EQ(beam, 0);
}

} // namespace
