// The check drawing of the beam numbering ("LIANLIANG"): the label of each span and the numbers
// of its first and last component, their fields, places and pen.
#include "design/beams/spans.h"
#include "design/entries.h"
#include "design/results/records.h"

#include "model/file/bridge.h"
#include "model/file/records.h"
#include "spanplan.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using design::At;

struct DrawnText {
    std::string text;
    float x, y, angle;
    int hAlign, vAlign;
};

class BeamNumbersTest : public spantest::SpanPlanTest {
protected:
    std::vector<DrawnText> Texts() {
        std::vector<DrawnText> out;
        const cadhost::CDrawing& d = *host_.Current();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.kind != cadhost::EntityKind::TEXT)
                continue;
            const auto v = d.Values(e);
            out.push_back({std::string(d.Text(e)), v[0], v[1], v[4], e.i0, e.i1});
            const cadhost::EntityAttr& a = d.Attr(e);
            EXPECT_EQ(a.layer, 0);
            EXPECT_EQ(a.colour, 12);
            EXPECT_EQ(v[2], 200.0F); // width
            EXPECT_EQ(v[3], 150.0F); // height
        }
        return out;
    }
};

} // namespace

// Beam and span in fields of 3 and 2, components in fields of 3, asterisks when too wide.
TEST_F(BeamNumbersTest, LabelsAndComponentNumbers) {
    const struct {
        int beam, span, first, last;
        std::vector<std::string> texts;
    } cases[] = {
        {3, 12, 5, 5, {"  3-12", "  5"}},
        {12, 3, 7, 9, {" 12- 3", "  7", "  9"}},
        {1, 100, 1, 1, {"  1-**", "  1"}},
        {1, 1, 1000, 999, {"  1- 1", "***", "999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        host_.Current()->Clear();
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        CCFBSPAN.NCFB = c.beam;
        At(CCFBSPAN.NCFBSPAN, c.beam) = c.span;
        At(CCFBSPAN.ICFBSPAN, 1, c.beam, c.span) = c.first;
        At(CCFBSPAN.ICFBSPAN, 2, c.beam, c.span) = c.last;
        TESTCBNO();
        const std::vector<DrawnText> drawn = Texts();
        ASSERT_GE(drawn.size(), c.texts.size());
        std::vector<std::string> last;
        for (std::size_t k = drawn.size() - c.texts.size(); k < drawn.size(); ++k)
            last.push_back(drawn[k].text);
        EXPECT_EQ(last, c.texts);
    }
}

TEST_F(BeamNumbersTest, NothingBeforeAnyPreparation) {
    TESTCBNO();
    EXPECT_TRUE(Texts().empty());
}

// The line of Base() with a column at node 2: span 1 is component 1 (0 to 6000), span 2 the
// components 2 and 3 (6000 to 18000). Labels stand on one side of the beam at the middle of the
// span, component numbers on the other; span 2's last number ends at the span's end, clear of
// its first in the middle.
TEST_F(BeamNumbersTest, PlacesOnThePlan) {
    spantest::json plan = spantest::Base();
    spantest::AddColumn(plan, 2, 500, 500);
    Load(plan);
    TRANSJANDATA(CJAN.nodeList, CJAN.lineStart, &CXY_PM_FDT.xy[0][0]);
    MAKESECSHAPES();
    TRANSCMPNTARRAY(CCOLWALLINEPOINT.nodeColumn);
    for (int kind = 1; kind <= 7; ++kind)
        GENJWAL(kind);
    Elements(spantest::kLine, {});
    DUIWEI();
    TESTCBNO();
    const std::vector<DrawnText> t = Texts();
    // The outline is the bottom width 1500 wide: its sides at y = 750 and -750.
    const struct {
        const char* text;
        float x, y;
        int hAlign, vAlign;
    } want[] = {
        {"  1- 1", 3000.0F, 750.0F, 2, 1},  {"  1", 3000.0F, -750.0F, 2, 3},
        {"  1- 2", 12000.0F, 750.0F, 2, 1}, {"  2", 12000.0F, -750.0F, 2, 3},
        {"  3", 18000.0F, -750.0F, 1, 3},
    };
    ASSERT_EQ(t.size(), std::size(want));
    for (std::size_t k = 0; k < t.size(); ++k) {
        SCOPED_TRACE(want[k].text);
        EXPECT_EQ(t[k].text, want[k].text);
        EXPECT_NEAR(t[k].x, want[k].x, 0.5F);
        EXPECT_NEAR(t[k].y, want[k].y, 0.5F);
        EXPECT_EQ(t[k].angle, 0.0F);
        EXPECT_EQ(t[k].hAlign, want[k].hAlign);
        EXPECT_EQ(t[k].vAlign, want[k].vAlign);
    }
}
