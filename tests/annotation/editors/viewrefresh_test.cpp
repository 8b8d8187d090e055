// The refresh after the bar-editing view on the demo plan: the progress of the listed beams, the
// edited texts reaching the store and the plan while the places the user gave the annotations
// stay, and listed beams the store does not hold.
#include "planfixture.h"

#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::kCollectiveBase;

class ViewRefresh : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        FillStore();
    }
    static void List(const std::vector<int>& beams) {
        CBZEDIT.EditedBeamCount = static_cast<int>(beams.size());
        std::copy(beams.begin(), beams.end(), CBZEDIT.EditedBeam);
    }
    // The refresh's progress lines: the percentages as shown.
    std::vector<std::string> Progress() const {
        return DemoPlanTest::Progress("更新标注信息，请等待，完成百分比");
    }
    // The point (a line's first end) of the one live entity with the code.
    std::vector<float> PointOf(int code) const {
        const auto found = Coded(code, code);
        EXPECT_EQ(found.size(), 1U) << code;
        if (found.empty())
            return {};
        const std::span<const float> v = host_.FindDrawing(1)->Values(*found[0]);
        return {v[0], v[1]};
    }
    std::string TextAt(int code) const {
        const auto found = Coded(code, code);
        return found.size() == 1 ? std::string(host_.FindDrawing(1)->Text(*found[0])) : "";
    }
};

TEST_F(ViewRefresh, ProgressOfTheListedBeams) {
    struct Case {
        std::vector<int> listed;
        std::vector<std::string> shown;
    } cases[] = {
        {{1, 2, 3}, {"33.33 ", "66.67 ", "100.0"}},
        {{4, 2}, {"50.0", "100.0"}},
        {{1, 2, 3, 4, 5, 6, 7},
         {"14.29 ", "28.57 ", "42.86 ", "57.14 ", "71.43 ", "85.71 ", "100.0"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        List(c.listed);
        host_.ClearMessages();
        LABELBEAMTEXT_UPDATE();
        EXPECT_EQ(Progress(), c.shown) << c.listed.size();
        // The list stays for the next refresh.
        EXPECT_EQ(CBZEDIT.EditedBeamCount, static_cast<int>(c.listed.size()));
        EXPECT_TRUE(std::equal(c.listed.begin(), c.listed.end(), CBZEDIT.EditedBeam));
    }
}

TEST_F(ViewRefresh, EditedTextsReachTheGroupAndMovedAnnotationsStay) {
    // Beams 2 and 3 (axes B and C, three spans each) are annotated as one: beam 2 shows only
    // the name of beam 3, beam 3 its rows and in-situ texts.
    for (int beam : {2, 3}) {
        g_MainFbpf.FindJz(beam)->m_strStirrup = "A8-200(4)";
        g_MainFbpf.FindYw(beam, 2)->m_strTop = "4B22";
    }
    CBz_Jz& edited = *g_MainFbpf.FindJz(2);
    edited.m_bGrouped = 1;
    edited.m_strLeader = "JZL3";
    LABELBEAMTEXT(0);
    // Texts as drawn: "\202" and "\203" are the grade-symbol bytes 130 and 131 (grades A, B).
    const int top = InSituCode(3, 2, 2);
    ASSERT_EQ(TextAt(top), "4\20322");
    ASSERT_EQ(TextAt(InSituCode(3, 1, 1)), "");

    // The user moves both collective annotations and beam 3's top text, then edits in the view
    // the stirrups of span 1 of beam 2.
    const struct Move {
        int low, high; // the codes moved
        float dx, dy;
    } moves[] = {
        {kCollectiveBase + 200, kCollectiveBase + 209, 500.0F, 700.0F},
        {kCollectiveBase + 300, kCollectiveBase + 309, -400.0F, 300.0F},
        {top, top, 0.0F, 300.0F},
    };
    // The leaders, a row and the top text, each where the move puts it.
    const struct Seen {
        int code, move;
    } seen[] = {{kCollectiveBase + 201, 0},
                {kCollectiveBase + 301, 1},
                {kCollectiveBase + 303, 1},
                {top, 2}};
    std::vector<std::vector<float>> expected;
    for (const Seen& e : seen) {
        const std::vector<float> p = PointOf(e.code);
        const Move& m = moves[e.move];
        expected.push_back({p[0] + m.dx, p[1] + m.dy});
    }
    for (const Move& m : moves)
        MoveCoded(m.low, m.high, m.dx, m.dy);
    g_MainFbpf.SetYwText("A10-150(4)", 0, 2, 1, 1);
    List({2});
    LABELBEAMTEXT_UPDATE();

    // In the store: span 1 of both beams has its own stirrups, the others the shared ones.
    for (int beam : {2, 3}) {
        EXPECT_EQ(g_MainFbpf.FindJz(beam)->m_strStirrup, "A8-200(4)") << beam;
        EXPECT_EQ(g_MainFbpf.FindYw(beam, 1)->m_strStirrup, "A10-150(4)") << beam;
        EXPECT_EQ(g_MainFbpf.FindYw(beam, 2)->m_strStirrup, "") << beam;
    }
    // On the plan: the beam of the group shows the new text, and everything the user moved is
    // where it was put.
    EXPECT_EQ(TextAt(InSituCode(3, 1, 1)), "\20210-150(4)");
    EXPECT_EQ(TextAt(top), "4\20322");
    for (std::size_t k = 0; k < std::size(seen); ++k)
        EXPECT_EQ(PointOf(seen[k].code), expected[k]) << seen[k].code;
}

TEST_F(ViewRefresh, ListedBeamsTheStoreDoesNotHold) {
    // An empty store: nothing is drawn.
    const std::size_t live = host_.FindDrawing(1)->LiveCount();
    g_MainFbpf.RemoveAll();
    List({1, 2, 3});
    LABELBEAMTEXT_UPDATE();
    EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), live);
    EXPECT_EQ(Progress().size(), 3U);

    // Beam 2 lost its collective record; its span 2 still has a top text of its own.
    FillStore();
    auto& collective = g_MainFbpf.m_arrJz;
    collective.erase(std::remove_if(collective.begin(), collective.end(),
                                    [](const auto& j) { return j->m_nBeam == 2; }),
                     collective.end());
    g_MainFbpf.FindYw(2, 2)->m_strTop = "4B22";
    host_.ClearMessages();
    List({2, 0, -3, 9999});
    LABELBEAMTEXT_UPDATE();
    EXPECT_EQ(Progress(), (std::vector<std::string>{"25.0", "50.0", "75.0", "100.0"}));
    // Drawn as the store has it; not rebuilt, so no collective record was made for it.
    EXPECT_EQ(TextAt(InSituCode(2, 2, 2)), "4\20322");
    EXPECT_EQ(g_MainFbpf.FindJz(2), nullptr);
    EXPECT_TRUE(Coded(kCollectiveBase + 200, kCollectiveBase + 209).empty());
    EXPECT_EQ(g_MainFbpf.FindYw(2, 1)->m_strTop, "");
}

} // namespace
