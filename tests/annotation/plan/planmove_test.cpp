// Moving annotations on the demo plan: a picked row moves its whole collective annotation with
// the anchor on the beam line, Esc puts it back, a leader or an annotation without its leader
// moves nothing, and an in-situ text is moved alone by the host's drag.
#include "planfixture.h"

#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "host/cfg.h"
#include "host/suitecalls.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::kCollectiveBase;
using cadhost::InputEvent;

constexpr int kLeader = kCollectiveBase + 101;

class PlanMove : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        FillStore();
        CBz_Jz& j = *g_MainFbpf.FindJz(1);
        j.m_strStirrup = "A8-200(4)";
        j.m_strBottom = "4B25";
        g_MainFbpf.FindYw(1, 2)->m_strBottomThrough = "5B22";
        LABELBEAMTEXT(1);
        host_.SetPickDistance(50.0);
    }
    // Every live annotation entity: code to its reals, in drawing order for a code.
    std::map<int, std::vector<std::vector<float>>> Annotations() const {
        std::map<int, std::vector<std::vector<float>>> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (const cadhost::Entity* e : Coded(kCollectiveBase, 399999999))
            out[CodeOf(*e)].emplace_back(d.Values(*e).begin(), d.Values(*e).end());
        return out;
    }
    // The reals of the one live entity of the code.
    std::vector<float> ValuesOf(int code) const {
        const auto found = Coded(code, code);
        EXPECT_EQ(found.size(), 1U) << code;
        if (found.empty())
            return {};
        const auto v = host_.FindDrawing(1)->Values(*found[0]);
        return {v.begin(), v.end()};
    }
    // A pick inside the text of the code: half a height from its point across the text, and a
    // character along it, as its alignment codes place it.
    InputEvent PickText(int code) const {
        const auto found = Coded(code, code);
        EXPECT_EQ(found.size(), 1U) << code;
        const cadhost::Entity& e = *found.front();
        const auto v = host_.FindDrawing(1)->Values(e);
        const float a = v[4] * 3.14159265F / 180.0F;
        const float along = e.i0 == 3 ? v[2] : e.i0 == 1 ? -v[2] : 0.0F;
        const float up = e.i1 == 3 ? -0.5F * v[3] : 0.5F * v[3];
        return InputEvent::Pick(v[0] + along * std::cos(a) - up * std::sin(a),
                                v[1] + along * std::sin(a) + up * std::cos(a));
    }
};

// Beam 1 (axis A, along x) carries its leader upwards from its web face at y = 250; the beam
// line through the anchor runs along x.
TEST_F(PlanMove, ARowMovesItsWholeAnnotationAlongTheBeamLine) {
    const auto before = Annotations();
    const std::vector<float> leader = ValuesOf(kLeader);
    ASSERT_EQ(leader.size(), 4U);
    ASSERT_NEAR(leader[1], 250.0F, 0.01F);
    struct Case {
        const char* what;
        int row; // the code picked: 2 the name row, 3 the stirrups
        std::vector<InputEvent> drag;
        bool moved;
        float x, y; // the text end where the drag ends
    };
    std::vector<Case> cases = {
        {"the name row, through a cursor move",
         2,
         {InputEvent::Point(4000.0F, 3000.0F, 2), InputEvent::Point(12000.0F, 4000.0F)},
         true,
         12000.0F,
         4000.0F},
        {"the stirrup row, below the beam",
         3,
         {InputEvent::Point(3000.0F, -3000.0F)},
         true,
         3000.0F,
         -3000.0F},
        {"Esc during the drag",
         2,
         {InputEvent::Point(4000.0F, 3000.0F, 2), InputEvent::Esc()},
         false,
         0.0F,
         0.0F},
    };
    // A host that only ever reports cursor moves: the drag ends at the pick budget, as on Esc.
    std::vector<InputEvent> endless(10000, InputEvent::Point(4000.0F, 3000.0F, 2));
    cases.push_back({"cursor moves without end", 2, endless, false, 0.0F, 0.0F});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.ClearMessages();
        host_.Input().Push(PickText(kCollectiveBase + 100 + c.row));
        for (const InputEvent& e : c.drag)
            host_.Input().Push(e);
        SNP_KRFL_NEF();
        EXPECT_TRUE(host_.Input().Empty());
        auto after = Annotations();
        const int low = kCollectiveBase + 100, high = low + 9;
        // The group keeps its codes, one entity each; nothing else changed.
        for (int code = low; code <= high; ++code) {
            EXPECT_EQ(after.count(code), before.count(code)) << code;
            if (after.count(code) != 0) {
                EXPECT_EQ(after.at(code).size(), 1U) << code;
            }
        }
        auto others = after, othersBefore = before;
        std::erase_if(others, [&](const auto& p) { return p.first >= low && p.first <= high; });
        std::erase_if(othersBefore,
                      [&](const auto& p) { return p.first >= low && p.first <= high; });
        EXPECT_EQ(others, othersBefore);
        const auto prompts = host_.Prompts();
        EXPECT_EQ(std::count(prompts.begin(), prompts.end(), "本命令已取点 10000 次, 退出"),
                  c.drag.size() == endless.size() ? 1 : 0);
        if (!c.moved) {
            for (int code = low; code <= high; ++code) {
                if (after.count(code) == 0)
                    continue;
                for (std::size_t k = 0; k < after.at(code)[0].size(); ++k)
                    EXPECT_NEAR(after.at(code)[0][k], before.at(code)[0][k], 0.01F) << code;
            }
            continue;
        }
        // The anchor is the foot of the dragged point on the beam line, the text end the point.
        const std::vector<float> line = ValuesOf(kLeader);
        EXPECT_NEAR(line[0], c.x, 0.01F);
        EXPECT_NEAR(line[1], 250.0F, 0.01F);
        EXPECT_NEAR(line[2], c.x, 0.01F);
        EXPECT_NEAR(line[3], c.y, 0.01F);
        // The three rows (name, stirrups, bottom bars) stand at the leader, one row pitch
        // (1.2 h) apart: going up, the name row at the text end; going down, stacked back
        // towards the beam from one pitch above the text end.
        const float pitch = 1.2F * CBZEDIT.TextHeight;
        const std::vector<float> name = ValuesOf(kCollectiveBase + 102);
        const std::vector<float> stirrups = ValuesOf(kCollectiveBase + 103);
        EXPECT_NEAR(name[0], c.x, 0.5F);
        EXPECT_NEAR(stirrups[0], c.x, 0.5F);
        EXPECT_NEAR(name[1], c.y > 0.0F ? c.y : c.y + 3.0F * pitch, 0.5F);
        EXPECT_NEAR(stirrups[1], c.y > 0.0F ? c.y - pitch : c.y + 2.0F * pitch, 0.5F);
        // Back for the next case.
        host_.FindDrawing(1)->Clear();
        RUNZQPM_HPM();
        LABELBEAMTEXT(1);
    }
}

TEST_F(PlanMove, ALeaderOrAnAnnotationWithoutItsLeaderMovesNothing) {
    // The leader line is picked: it is passed over, and the drag's points are taken as picks
    // of nothing.
    const std::vector<float> line = ValuesOf(kLeader);
    host_.Input().Push(InputEvent::Pick(line[0], 0.5F * (line[1] + line[3])));
    host_.Input().Push(InputEvent::Point(12000.0F, 4000.0F));
    const auto before = Annotations();
    SNP_KRFL_NEF();
    EXPECT_EQ(Annotations(), before);

    // Without its leader, a picked row leaves the annotation as it is and says why.
    DEL_LK_GJ_NEF(0, kLeader, kLeader, 0);
    const auto withoutLeader = Annotations();
    host_.Input().Push(PickText(kCollectiveBase + 102));
    host_.Input().Push(InputEvent::Point(12000.0F, 4000.0F));
    SNP_KRFL_NEF();
    EXPECT_EQ(Annotations(), withoutLeader);
    bool said = false;
    for (const std::string& p : host_.Prompts())
        said = said || p.find("没有引出线") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(PlanMove, AnInSituTextIsMovedAloneByTheHostsDrag) {
    const int code = InSituCode(1, 2, 4);
    const auto before = Annotations();
    const std::vector<float> text = ValuesOf(code);
    host_.Input().Push(PickText(code));
    host_.Input().Push(InputEvent::Point(100.0F, 100.0F));
    host_.Input().Push(InputEvent::Point(400.0F, -500.0F));
    SNP_KRFL_NEF();
    auto expected = before;
    expected[code][0][0] += 300.0F;
    expected[code][0][1] -= 600.0F;
    const auto after = Annotations();
    ASSERT_EQ(after.size(), expected.size());
    for (const auto& [c, entities] : expected) {
        ASSERT_EQ(after.at(c).size(), entities.size()) << c;
        for (std::size_t i = 0; i < entities.size(); ++i)
            for (std::size_t k = 0; k < entities[i].size(); ++k)
                EXPECT_NEAR(after.at(c)[i][k], entities[i][k], 0.01F) << c << " " << k;
    }
    EXPECT_EQ(text.size(), 5U);
}

} // namespace
