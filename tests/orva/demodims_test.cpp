// The demo's plan dimensioned by a scripted run of the plan dimension menu: a strip footing of the
// wing, two columns, two tie beams, an isolated footing, the pile cap under KZ4, the free piles
// under axis A's cantilever against axis 4, the cap's piles against axes 5 and D, and a wall. The
// plan "Fbpf.T" afterwards is compared with its golden dump, exported to DXF (read back by an
// independent reader) and to PNG for a person to look at (into build/demo when SORVEL_DEMO_OUT
// names that folder, as tools/run.sh demo does; else the build's test-output).
#include "demoplanhost.h"
#include "demoresults.h"
#include "drawnentity.h"
#include "textboxes.h"

#include "design/results/records.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "plan/dims/membersearch.h"
#include "plan/dims/picking.h"
#include "plan/entries.h"
#include "plan/reopen/subcommands.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;

// The entries of the plan dimension menu (DIMSIZE).
enum Menu {
    kStripFootings = 2,
    kColumns = 3,
    kTieBeams = 4,
    kFootings = 5,
    kPileCaps = 6,
    kPiles = 11,
    kWalls = 12,
};

class DemoDims : public DemoPlanSession {
protected:
    void SetUp() override {
        DemoPlanSession::SetUp();
        plan_ = DrawPlan();
        ASSERT_NE(plan_, nullptr);
        plan::SelectionMode() = plan::kSelectDirect;
    }

    // Runs the menu entry on what is queued; every answer must have been taken.
    void Run(Menu entry) {
        DIMSIZE(entry);
        host_.EndCommand();
        EXPECT_TRUE(host_.Input().Empty()) << "menu entry " << entry << " left answers";
    }

    // The texts of the dimensions drawn on the plan since `from` entities, in order.
    std::vector<std::string> DimTextsSince(std::size_t from) const {
        std::vector<std::string> out;
        const auto all = drawn::LiveEnts(*plan_);
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].kind != EntityKind::DIMENSION && all[i].kind != EntityKind::TEXT)
                continue;
            std::string t = all[i].text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
                t.pop_back();
            out.push_back(t);
        }
        return out;
    }
    std::size_t Count() const { return drawn::LiveEnts(*plan_).size(); }

    cadhost::CDrawing* plan_ = nullptr;
};

// Each component kind of the demo dimensioned in turn: what each command draws, read as the
// numbers a person checks on the plan, then the whole plan against its golden.
TEST_F(DemoDims, EveryComponentKindOnThePlan) {
    struct Step {
        const char* what;
        Menu entry;
        std::vector<InputEvent> input;
        std::vector<std::string> numbers;
    };
    const std::vector<Step> steps = {
        // TJ1 on axis E: its wall (code 2400: 24 cm) and its base 1200, each halved by the axis.
        {"strip footing on axis E",
         kStripFootings,
         {InputEvent::Point(27000, 23700), InputEvent::Esc()},
         {"120", "120", "600", "600"}},
        // KZ2 600 x 600 on its node, KZ2 at node 11 shifted 100 along x.
        {"columns",
         kColumns,
         {InputEvent::Point(6100, 6700), InputEvent::Point(13400, 13300), InputEvent::Esc()},
         {"300", "300", "300", "300", "200", "400", "300", "300"}},
        // LL1 250 wide from axis 5 to axis 4 on B, and along axis 5.
        {"tie beams",
         kTieBeams,
         {InputEvent::Point(21900, 6700), InputEvent::Point(24700, 10000), InputEvent::Esc()},
         {"125", "125", "125", "125"}},
        // J1 2400 x 2400 centred under KZ3 at node 25: the column's node splits each side.
        {"isolated footing",
         kFootings,
         {InputEvent::Point(25500, 7300), InputEvent::Esc()},
         {"1200", "1200", "1200", "1200"}},
        // CT1 2000 x 2000 under KZ4: its overall sizes.
        {"pile cap",
         kPileCaps,
         {InputEvent::Point(25300, 20500), InputEvent::Esc()},
         {"2000", "2000"}},
        // The free piles at x 19800 and 20600 against axis 4 (x 19200); the second pass ends.
        {"free piles against axis 4",
         kPiles,
         {InputEvent::Point(19800, 0), InputEvent::Point(20600, 0), InputEvent::Key("DEL"),
          InputEvent::Point(19200, 3000), InputEvent::Key("DEL"), InputEvent::Point(20000, -3000),
          InputEvent::Point(20000, -2500), InputEvent::Esc()},
         {"600", "800"}},
        // The cap's four piles at +-600, taken by a window ([Tab] from the direct pick), against
        // axis 5 (under the cap, its extension lines starting below the kind name), then against
        // axis D.
        {"cap piles against axes 5 and D",
         kPiles,
         {InputEvent::Key("TAB"), InputEvent::Window(23500, 18700, 25700, 20900),
          InputEvent::Key("DEL"), InputEvent::Point(24600, 17000), InputEvent::Key("DEL"),
          InputEvent::Point(25000, 17400), InputEvent::Point(25000, 17850),
          InputEvent::Point(27000, 19800), InputEvent::Key("DEL"), InputEvent::Point(27800, 20000),
          InputEvent::Point(28300, 20000), InputEvent::Esc()},
         {"600", "600", "600", "600"}},
        // The 240 wall on axis 6.
        {"wall on axis 6",
         kWalls,
         {InputEvent::Point(30100, 25000), InputEvent::Esc()},
         {"120", "120"}},
    };
    for (const Step& s : steps) {
        const std::size_t before = Count();
        for (const InputEvent& e : s.input)
            host_.Input().Push(e);
        Run(s.entry);
        EXPECT_GT(Count(), before) << s.what;
        if (!s.numbers.empty()) {
            EXPECT_EQ(DimTextsSince(before), s.numbers) << s.what;
        }
        EXPECT_EQ(CPILE.pileCount, 2) << s.what << ": the caps' piles left the pile table";
    }
    ExportAuditAndMatch(*plan_, "dims");
}

// The foundation beams' names on the plan stand clear of every other text, the column names
// above all: the short cantilevers' names on axes 1 and 4 go out of the corner where the column
// names at A/1 and A/4 stand, to the other edge of their beams, where no step along the edge
// keeps them two text heights off the column name ("KZ1S1 JL1" would read as one name). No name
// has another text in its row closer than two text heights.
TEST_F(DemoDims, BeamNamesClearOfTheOtherTexts) {
    struct Text {
        std::string text, layer;
        textboxes::Quad box;
    };
    std::vector<Text> texts;
    for (std::size_t i = 0; i < plan_->Size(); ++i) {
        const cadhost::Entity& e = plan_->At(i);
        if (!e.IsErased() && cadhost::IsTextKind(e.kind) && !plan_->Text(e).empty())
            texts.push_back({std::string(plan_->Text(e)),
                             std::string(plan_->LayerName(plan_->Attr(e).layer)),
                             textboxes::BoxOf(*plan_, e)});
    }
    const auto onLayer = [&texts](const std::string& layer) {
        return std::count_if(texts.begin(), texts.end(),
                             [&layer](const Text& t) { return t.layer == layer; });
    };
    ASSERT_GE(onLayer("基础梁"), 20);
    ASSERT_GE(onLayer("柱名称"), 15);
    constexpr double kHair = 3.0;
    // The extent of a box along a direction.
    const auto span = [](const textboxes::Quad& q, double ux, double uy) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (std::size_t k = 0; k < 4; ++k) {
            lo = std::min(lo, ux * q[2 * k] + uy * q[2 * k + 1]);
            hi = std::max(hi, ux * q[2 * k] + uy * q[2 * k + 1]);
        }
        return std::pair{lo, hi};
    };
    for (const Text& name : texts) {
        if (name.layer != "基础梁")
            continue;
        // Along the name (its box's first edge) and across it.
        const double ex = name.box[2] - name.box[0], ey = name.box[3] - name.box[1];
        const double len = std::hypot(ex, ey);
        const double ux = ex / len, uy = ey / len;
        const auto [rowLo, rowHi] = span(name.box, -uy, ux);
        const auto [lo, hi] = span(name.box, ux, uy);
        for (const Text& other : texts) {
            if (&other == &name)
                continue;
            EXPECT_LE(textboxes::Penetration(name.box, other.box), kHair)
                << "\"" << name.text << "\" at " << name.box[0] << " " << name.box[1] << " over \""
                << other.text << "\" (" << other.layer << ")";
            const auto [otherRowLo, otherRowHi] = span(other.box, -uy, ux);
            if (std::min(rowHi, otherRowHi) - std::max(rowLo, otherRowLo) <= kHair)
                continue;
            const auto [otherLo, otherHi] = span(other.box, ux, uy);
            const double gap = std::max(otherLo - hi, lo - otherHi);
            EXPECT_GE(gap, 2.0 * (rowHi - rowLo) - kHair)
                << "\"" << name.text << "\" at " << name.box[0] << " " << name.box[1]
                << " reads with \"" << other.text << "\" (" << other.layer << ")";
        }
    }
}

// A point 150 north of the middle of axis A's first span (x 0 to 6000 at y 0): among the demo's
// foundation beams on the plan and among the members of its design model, the member of that span
// is the nearest, 150 to its left, running along x.
using DemoMemberSearch = DemoResultsHost;

TEST_F(DemoMemberSearch, OneHundredFiftyNorthOfAxisAsFirstSpan) {
    ASSERT_NE(DrawPlan(), nullptr);
    constexpr int kFoundationBeams = 3;
    int m = 0;
    float angle = 9.0F, fx = 0.0F, fy = 0.0F, d = 0.0F;
    LBHAO(3000.0F, 150.0F, &CXY_PM_FDT.xy[0][0], GETHZCMPNTCOUNT(kFoundationBeams),
          kFoundationBeams, m, angle, fx, fy, d);
    ASSERT_EQ(m, 1) << "the demo lists axis A's first span first";
    EXPECT_FLOAT_EQ(d, 150.0F);
    EXPECT_FLOAT_EQ(angle, 0.0F);
    EXPECT_FLOAT_EQ(fx, 3000.0F);
    EXPECT_FLOAT_EQ(fy, 0.0F);

    int elements = 0, kind = 0, slabs = 0, word = 0;
    GETEFNBE_M2(elements, kind, slabs, word);
    ASSERT_GT(elements, 0) << "the design model is built at start-up";
    int beam = 0;
    angle = 9.0F;
    d = 0.0F;
    LBHAO_KUB(3000.0F, 150.0F, elements, beam, angle, fx, fy, d);
    ASSERT_GT(beam, 0);
    const int i = design::At(CFBSPAN.IBEM1, beam, 2), j = design::At(CFBSPAN.IBEM1, beam, 3);
    const auto x = [](int node) { return design::At(CFBSPAN.JXY, node, 1); };
    const auto y = [](int node) { return design::At(CFBSPAN.JXY, node, 2); };
    EXPECT_EQ(std::min(x(i), x(j)), 0.0F);
    EXPECT_EQ(std::max(x(i), x(j)), 6000.0F);
    EXPECT_EQ(y(i), 0.0F);
    EXPECT_EQ(y(j), 0.0F);
    EXPECT_FLOAT_EQ(d, 150.0F);
    EXPECT_FLOAT_EQ(angle, 0.0F);
    EXPECT_FLOAT_EQ(fx, 3000.0F);
}

} // namespace
