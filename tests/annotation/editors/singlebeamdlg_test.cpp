// The single-beam dialog (2021) on the demo plan: its fields from the first listed span, each
// button writing into the listed spans only (through the command's table layout), the beams and
// their groups drawn again on the plan whichever drawing is current, listed beams or spans the
// store does not hold, and its window made once, hidden by Esc, Enter and "关闭", and destroyed.
#include "planfixture.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"
#include "zqmain/followdrawings.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using annotation::InSituCode;

// A listed beam and its selected spans.
struct ListedSpans {
    int beam;
    std::vector<int> spans;
};

class SingleBeamDialog : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        zqmain::FollowDrawings(host_);
        Restore();
    }
    void TearDown() override {
        g_SingleBeamRebarDlg.DestroyWindow();
        zqmain::ResetDrawings();
        DemoPlanTest::TearDown();
    }

    // The plan open and current, the store as the test starts it, its annotations drawn, and no
    // dialog window: each case of a table starts here.
    void Restore() {
        g_SingleBeamRebarDlg.DestroyWindow();
        zqmain::NoteDrawingOpened(1, "Fbpf.T");
        int plan = 1;
        host_.SetCurrentDrawing(plan);
        ResetStore(g_MainFbpf);
        g_MainFbpf.m_nGradeMain = 2; // "B": the bottom groups the collective text is made of
        FillStore();
        for (int b = 1; b <= Beams(); ++b) {
            CBz_Jz& j = *g_MainFbpf.FindJz(b);
            j.m_strStirrup = "A8-200(4)";
            j.m_strTop = "4B22";
            j.m_strBottom = "4B25";
            j.m_strSideBars = "4B12";
            j.m_strSideTies = "A8-400";
        }
        // Beam 2 (axis B) is annotated as beam 3 (axis C): it shows only the name.
        CBz_Jz& grouped = *g_MainFbpf.FindJz(2);
        grouped.m_bGrouped = 1;
        grouped.m_strLeader = "JZL3";
        LABELBEAMTEXT(0);
    }

    // Shows the dialog with the table as the command lays it out: span j of beam entry i at
    // spans[(j - 1) * 50 + (i - 1)].
    static void Show(const std::vector<ListedSpans>& listed) {
        std::vector<int> beams(50, 0), spans(std::size_t{50} * 50, 0);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            beams[i] = listed[i].beam;
            for (std::size_t j = 0; j < listed[i].spans.size(); ++j)
                spans[j * 50 + i] = listed[i].spans[j];
        }
        SHOWSINGLEBEAMDLG(beams.data(), spans.data());
    }
    // The statement a script gives between commands.
    static void Act(const std::string& action, const std::vector<std::string>& values = {}) {
        std::vector<std::string> words = {"modeless", "2021", action};
        words.insert(words.end(), values.begin(), values.end());
        std::string error;
        ASSERT_TRUE(ui::RunDialogStatement(words, error)) << error;
    }
    static std::string Shown(int id) {
        return g_SingleBeamRebarDlg.GetDlgItem(id)->GetWindowText();
    }
    std::string TextAt(int code) const {
        const auto found = Coded(code, code);
        return found.size() == 1 ? std::string(host_.FindDrawing(1)->Text(*found[0])) : "";
    }
    bool Prompted(const std::string& text) const {
        for (const std::string& p : host_.Prompts())
            if (p.find(text) != std::string::npos)
                return true;
        return false;
    }
    static int CountLogged(const std::string& text) {
        int n = 0;
        for (const std::string& l : ui::ScriptedDriver().Log())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(SingleBeamDialog, FieldsFromTheFirstListedSpan) {
    CBz_Yw& own = *g_MainFbpf.FindYw(1, 2);
    own.m_strBottomLeft = "6B25";
    own.m_strTop = "2B20";
    own.m_strCutLeft1 = "1800";
    own.m_strCutRight1 = "2100";
    struct Case {
        const char* what;
        std::vector<ListedSpans> listed;
        // 1031 top, 1032 / 1033 / 1034 bottom left, middle, right, 1035 stirrups, 1016 / 1017.
        std::vector<std::pair<int, std::string>> shown;
    } cases[] = {
        // The right-support field falls back to the collective bottom whatever the left shows.
        {"own left text, right text empty",
         {{1, {2, 4}}},
         {{1031, "2B20"},
          {1032, "6B25"},
          {1033, "4B25"},
          {1034, "4B25"},
          {1035, "A8-200(4)"},
          {1011, "4B12"},
          {1012, "A8-400"},
          {1016, "1800"},
          {1017, "2100"}}},
        {"a span without texts of its own",
         {{1, {3}}, {4, {1}}},
         {{1031, "4B22"}, {1032, "4B25"}, {1034, "4B25"}, {1016, ""}}},
        // From a drawing of another start-up: nothing that belongs to another beam is shown.
        {"a beam the store does not hold", {{20, {1}}}, {{1031, ""}, {1033, ""}, {1035, ""}}},
        {"a span the store does not hold", {{1, {7}}}, {{1031, ""}, {1033, ""}, {1035, ""}}},
    };
    for (const Case& c : cases) {
        Show(c.listed);
        EXPECT_TRUE(g_SingleBeamRebarDlg.IsWindowVisible()) << c.what;
        for (const auto& [id, text] : c.shown)
            EXPECT_EQ(Shown(id), text) << c.what << ", " << id;
    }
    // Made once, shown at every call.
    EXPECT_EQ(CountLogged("dialog 2021 \"单梁钢筋修改\" created (modeless)"), 1);
    EXPECT_EQ(CountLogged("dialog 2021 shown:"), 4);
}

TEST_F(SingleBeamDialog, EachButtonWritesItsFieldIntoTheListedSpans) {
    // Spans 1 and 3 of beam 1 (four spans) are listed. After the press every span was completed
    // from the collective texts and the beam rebuilt: a span keeps only what differs from the
    // new collective text, which four spans share only when all of them, or (stirrups) more
    // than two thirds of them, agree.
    using Span = std::string CBz_Yw::*;
    struct Check {
        Span field;
        std::string listed;   // spans 1 and 3
        std::string unlisted; // spans 2 and 4
    };
    struct Case {
        const char* what;
        const char* button;
        std::vector<std::string> typed;
        std::vector<Check> checks;
        bool drawn;
    } cases[] = {
        // The bottom groups all start with 4B25: the collective bottom stays 4B25.
        {"bottom middle",
         "1039",
         {"1033=4B25+2B22"},
         {{&CBz_Yw::m_strBottomThrough, "4B25+2B22", ""}},
         true},
        // Two of four spans: no collective stirrups, every span keeps its own.
        {"stirrups",
         "1041",
         {"1035=A10-100(4)"},
         {{&CBz_Yw::m_strStirrup, "A10-100(4)", "A8-200(4)"}},
         true},
        // An empty flange edit: the button does nothing at all.
        {"flange main, empty", "1044", {"1013="}, {{&CBz_Yw::m_strFlangeMain, "", ""}}, false},
        // An empty top: the listed spans lose their own top and follow the collective one,
        // which the spans no longer share.
        {"top, empty", "1037", {"1031="}, {{&CBz_Yw::m_strTop, "", "4B22"}}, true},
        {"left cut-off", "1046", {"1016=1500"}, {{&CBz_Yw::m_strCutLeft1, "1500", ""}}, true},
        {"right cut-off, empty", "1047", {"1017="}, {{&CBz_Yw::m_strCutRight1, "", ""}}, false},
        // All nine bar texts as shown (the collective ones but the typed left bottom), not the
        // cut-off lengths.
        {"all",
         "1000",
         {"1032=6B25", "1016=900"},
         {{&CBz_Yw::m_strBottomLeft, "6B25", ""},
          {&CBz_Yw::m_strStirrup, "", ""},
          {&CBz_Yw::m_strCutLeft1, "", ""}},
         true},
    };
    for (const Case& c : cases) {
        Restore();
        Show({{1, {1, 3}}});
        const std::size_t drawnBefore = host_.FindDrawing(1)->Size();
        Act(c.button, c.typed);
        for (const Check& k : c.checks) {
            for (int s : {1, 2, 3, 4}) {
                const bool listed = s == 1 || s == 3;
                EXPECT_EQ(g_MainFbpf.FindYw(1, s)->*k.field, listed ? k.listed : k.unlisted)
                    << c.what << ", span " << s;
            }
        }
        EXPECT_EQ(host_.FindDrawing(1)->Size() > drawnBefore, c.drawn) << c.what;
        EXPECT_TRUE(g_SingleBeamRebarDlg.IsWindowVisible()) << c.what;
    }
}

// Side bars typed without their mark are the side bars the field edits: they keep its mark, and
// reach the store and the plan.
TEST_F(SingleBeamDialog, SideBarsTypedWithoutTheirMarkKeepIt) {
    struct Case {
        const char* before; // the beam's collective side bars
        const char* typed;
        const char* stored; // in spans 1 and 3
    } cases[] = {
        {"N6C16", "8C16", "N8C16"}, {"G4B12", "6b14", "G6b14"}, {"N6C16", "G8C16", "G8C16"},
        {"4B12", "8C16", "8C16"},   {"4B12", "N8C16", "N8C16"},
    };
    for (const Case& c : cases) {
        Restore();
        g_MainFbpf.FindJz(1)->m_strSideBars = c.before;
        Show({{1, {1, 3}}});
        Act("1042", {std::string("1011=") + c.typed});
        for (int s : {1, 3}) {
            const CBz_Yw& y = *g_MainFbpf.FindYw(1, s);
            const std::string stored =
                y.m_strSideBars.empty() ? g_MainFbpf.FindJz(1)->m_strSideBars : y.m_strSideBars;
            EXPECT_EQ(stored, c.stored) << c.before << " " << c.typed << ", span " << s;
        }
    }
}

TEST_F(SingleBeamDialog, TwoBeamsOnlyTheirListedSpansChangeAndTheirGroupsAreDrawn) {
    Show({{1, {1, 3}}, {2, {2}}});
    Act("1039", {"1033=4B25+2B22"});
    const struct Expect {
        int beam, span;
        bool changed;
    } expected[] = {
        {1, 1, true},  {1, 2, false}, {1, 3, true},  {1, 4, false}, {2, 1, false},
        {2, 2, true},  {2, 3, false}, {3, 1, false}, {3, 2, true}, // beam 3 through the group
        {3, 3, false}, {4, 2, false},
    };
    for (const Expect& e : expected) {
        const std::string& through = g_MainFbpf.FindYw(e.beam, e.span)->m_strBottomThrough;
        EXPECT_EQ(through, e.changed ? "4B25+2B22" : "") << e.beam << "/" << e.span;
    }
    // On the plan the bottom through text has kind 4; "\203" is the grade symbol of B. Beam 3
    // draws the texts of its group.
    for (const auto& [beam, span] : {std::pair{1, 1}, {1, 3}, {3, 2}})
        EXPECT_EQ(TextAt(InSituCode(beam, span, 4)), "4\20325+2\20322") << beam << "/" << span;
    EXPECT_EQ(TextAt(InSituCode(1, 2, 4)), "");
}

TEST_F(SingleBeamDialog, WhatTheStoreDoesNotHoldAndWhereItIsDrawn) {
    struct Case {
        const char* what;
        std::vector<ListedSpans> listed;
        int otherDrawing;    // made current before the press (0: the plan stays current)
        bool planClosed;     // the plan is not open
        const char* message; // on the prompt line
        bool drawnOnPlan;    // and stored: a plan not open could not show the change
    } cases[] = {
        {"a beam not in the store",
         {{20, {1}}, {1, {3}}},
         0,
         false,
         "连续梁 20 不在标注数据中, 没有修改",
         true},
        {"a span not in the store",
         {{1, {9, 3}}},
         0,
         false,
         "连续梁 1 第 9 跨不在标注数据中, 没有修改",
         true},
        {"another drawing current", {{1, {3}}}, 5, false, nullptr, true},
        {"no plan open",
         {{1, {3}}},
         0,
         true,
         "地基梁平法施工图 Fbpf.T 没有打开: 没有修改, 请先打开平法施工图",
         false},
    };
    for (const Case& c : cases) {
        Restore();
        if (c.otherDrawing != 0) {
            host_.OpenDrawing(c.otherDrawing, "BEAMCRACK.t", 11, 11);
            int current = c.otherDrawing;
            host_.SetCurrentDrawing(current);
        }
        if (c.planClosed)
            zqmain::NoteDrawingClosed(1);
        const std::size_t drawnBefore = host_.FindDrawing(1)->Size();
        Show(c.listed);
        Act("1039", {"1033=4B25+2B22"});
        // The listed span the store holds is changed wherever it is drawn.
        EXPECT_EQ(g_MainFbpf.FindYw(1, 3)->m_strBottomThrough, c.drawnOnPlan ? "4B25+2B22" : "")
            << c.what;
        EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strBottomThrough, "") << c.what;
        if (c.message != nullptr) {
            EXPECT_TRUE(Prompted(c.message)) << c.what;
        }
        EXPECT_EQ(host_.FindDrawing(1)->Size() > drawnBefore, c.drawnOnPlan) << c.what;
        EXPECT_EQ(TextAt(InSituCode(1, 3, 4)) == "4\20325+2\20322", c.drawnOnPlan) << c.what;
        if (c.otherDrawing != 0) {
            EXPECT_EQ(host_.FindDrawing(c.otherDrawing)->Size(), 0U) << c.what;
            EXPECT_EQ(host_.Current(), host_.FindDrawing(c.otherDrawing)) << c.what;
        }
    }
}

TEST_F(SingleBeamDialog, HiddenByItsKeysAndCloseDestroyedByItsEnd) {
    struct Case {
        const char* action;
        std::vector<std::string> typed;
        std::string field; // bottom middle after the action
    } cases[] = {
        {"1036", {"1033=2B20"}, "2B20"},
        {"esc", {"1033=2B18"}, "2B18"},
        {"enter", {"1033=2B16"}, "2B16"},
    };
    for (const Case& c : cases) {
        Show({{1, {1}}});
        Act(c.action, c.typed);
        EXPECT_FALSE(g_SingleBeamRebarDlg.IsWindowVisible()) << c.action;
        EXPECT_TRUE(g_SingleBeamRebarDlg.HasWindow()) << c.action;
        EXPECT_EQ(g_SingleBeamRebarDlg.bottomMiddle, c.field) << c.action;
        // Hidden, the dialog cannot be pressed: the answer is refused and the store stays.
        std::string error;
        EXPECT_FALSE(ui::RunDialogStatement({"modeless", "2021", "1039"}, error)) << c.action;
        EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strBottomThrough, "") << c.action;
    }
    Show({{1, {1}}});
    Act("set", {"1033=4B28"});
    DESTROYSINGLEBEAMDLG();
    EXPECT_FALSE(g_SingleBeamRebarDlg.HasWindow());
    EXPECT_EQ(g_SingleBeamRebarDlg.bottomMiddle, "4B28");
    EXPECT_EQ(CountLogged("dialog 2021 destroyed"), 1);
    DESTROYSINGLEBEAMDLG(); // no window: nothing
    EXPECT_EQ(CountLogged("dialog 2021 destroyed"), 1);
    Show({{1, {1}}});
    EXPECT_EQ(CountLogged("created (modeless)"), 2);
}

} // namespace
