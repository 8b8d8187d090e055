// The display and relabel commands on the demo plan: the layer switches of each orientation, a
// new text size laying every annotation out afresh (or nothing, when cancelled or refused), and
// the temporary texts of the bar-editing view by kind, place and size.
#include "planfixture.h"
#include "textboxes.h"

#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "zqmain/records.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::kCollectiveBase;

constexpr const char* kLayerNames[4] = {"基础梁水平集中标注", "基础梁水平原位标注",
                                        "基础梁垂直集中标注", "基础梁垂直原位标注"};

int LayerNumber(const char* name) {
    int pen[5] = {};
    GETLAYERBYNAME(name, static_cast<int>(std::strlen(name)), pen);
    return pen[0];
}

class DisplayCommands : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        std::memcpy(savedSwitches_, CFBCTRL.LABELSW, sizeof savedSwitches_);
        CFBCTRL.LABELSW[5] = 0; // the spacing sign "-"
        CDIMVARS.HORBZVIS = CDIMVARS.VERBZVIS = 1.0F;
        FillStore();
        CBz_Jz& j = *g_MainFbpf.FindJz(1);
        j.m_strStirrup = "A8-200(4)";
        j.m_strBottom = "4B25";
        j.m_strTop = "4B20";
    }
    void TearDown() override {
        std::memcpy(CFBCTRL.LABELSW, savedSwitches_, sizeof savedSwitches_);
        CDIMVARS.HORBZVIS = CDIMVARS.VERBZVIS = 1.0F;
        DemoPlanTest::TearDown();
    }
    // Whether each of the four annotation layers is shown, in kLayerNames' order.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const char* name : kLayerNames)
            out.push_back(host_.FindDrawing(1)->Layers().count(LayerNumber(name)) == 0 ||
                          host_.FindDrawing(1)->Layers().at(LayerNumber(name)).visible);
        return out;
    }
    // The live entities of layer 999 with their codes.
    std::vector<const cadhost::Entity*> Temporary() const {
        std::vector<const cadhost::Entity*> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i)
            if (!d.At(i).IsErased() && d.Attr(d.At(i)).layer == 999)
                out.push_back(&d.At(i));
        return out;
    }
    static void AnswerTextSize(const char* action, const char* width, const char* height) {
        ui::ScriptedDriver().QueueDialog({2010, action, {{"1006", width}, {"1007", height}}});
    }

    std::int32_t savedSwitches_[7] = {};
};

TEST_F(DisplayCommands, LayerSwitchesTurnTheirOwnPairOffAndOn) {
    struct Case {
        const char* what;
        std::vector<int> modes;
        std::vector<bool> shown; // horizontal collective, in-situ, vertical collective, in-situ
        float horizontal, vertical;
    } cases[] = {
        {"HOR_BZ_KG", {2}, {false, false, true, true}, 0.0F, 1.0F},
        {"HOR_BZ_KG twice", {2, 2}, {true, true, true, true}, 1.0F, 1.0F},
        {"VER_BZ_KG", {3}, {true, true, false, false}, 1.0F, 0.0F},
        {"VER_BZ_KG leaves the horizontal pair off",
         {2, 3, 3},
         {false, false, true, true},
         0.0F,
         1.0F},
        {"both off", {3, 2}, {false, false, false, false}, 0.0F, 0.0F},
        {"modes 1 and 6 do nothing", {1, 6}, {true, true, true, true}, 1.0F, 1.0F},
    };
    LABELBEAMTEXT(1);
    const std::string drawn = AnnotationDump();
    for (const Case& c : cases) {
        for (const char* name : kLayerNames)
            cfgSetLayerState(1, LayerNumber(name), 1);
        CDIMVARS.HORBZVIS = CDIMVARS.VERBZVIS = 1.0F;
        for (const int mode : c.modes)
            XGBZ(mode);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(CDIMVARS.HORBZVIS, c.horizontal) << c.what;
        EXPECT_EQ(CDIMVARS.VERBZVIS, c.vertical) << c.what;
        EXPECT_EQ(AnnotationDump(), drawn) << c.what;
    }
}

TEST_F(DisplayCommands, TextSizeLaysEveryAnnotationOutAfreshOrChangesNothing) {
    struct Case {
        const char* what;
        const char* action;
        const char* width;
        const char* height;
        bool applied;
        bool message;
    } cases[] = {
        {"250 x 350", "ok", "250", "350", true, false},
        {"cancelled", "cancel", "250", "350", false, false},
        {"width 0", "ok", "0", "350", false, true},
        {"height -1", "ok", "250", "-1", false, true},
        // At the plan's 1:100 a text may be 20 mm high on the paper: 2000 in the drawing.
        {"1e30 x 1e30", "ok", "1e30", "1e30", false, true},
        {"height 2001", "ok", "250", "2001", false, true},
        {"width 2001", "ok", "2001", "350", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.FindDrawing(1)->Clear();
        for (const char* name : kLayerNames)
            cfgSetLayerState(1, LayerNumber(name), 1);
        CDIMVARS.HORBZVIS = CDIMVARS.VERBZVIS = 1.0F;
        CPAPERPARA.planScale = 100.0F;
        RUNZQPM_HPM();
        CBZEDIT = annotation::LayoutRecord{};
        LABELBEAMTEXT(1);
        // Beam 1's annotation moved by the user, its horizontal layers switched off.
        const int low = kCollectiveBase + 100;
        MoveCoded(low, low + 9, 0.0F, 1500.0F);
        XGBZ(2);
        const std::string before = AnnotationDump();
        const float width = CBZEDIT.TextWidth, height = CBZEDIT.TextHeight;
        ui::ScriptedDriver().ClearLog();
        AnswerTextSize(c.action, c.width, c.height);
        XGBZ(5);
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
        EXPECT_EQ(Messages().size(), c.message ? 1U : 0U);
        if (!c.applied) {
            EXPECT_EQ(CBZEDIT.TextWidth, width);
            EXPECT_EQ(CBZEDIT.TextHeight, height);
            EXPECT_EQ(AnnotationDump(), before);
            EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true}));
            EXPECT_EQ(CDIMVARS.HORBZVIS, 0.0F);
            continue;
        }
        EXPECT_EQ(CBZEDIT.TextWidth, 250.0F);
        EXPECT_EQ(CBZEDIT.TextHeight, 350.0F);
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(CDIMVARS.HORBZVIS, 1.0F);
        EXPECT_EQ(CDIMVARS.VERBZVIS, 1.0F);
        // Every annotation text at the new size.
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        int texts = 0;
        for (const cadhost::Entity* e : Coded(kCollectiveBase, 299999999)) {
            if (!cadhost::IsTextKind(e->kind))
                continue;
            ++texts;
            EXPECT_EQ(d.Values(*e)[2], 250.0F) << CodeOf(*e);
            EXPECT_EQ(d.Values(*e)[3], 350.0F) << CodeOf(*e);
        }
        EXPECT_GT(texts, 8);
        // Beam 1's leader back at the plan's place, from the web face 7 h + 600 long: the move
        // is lost.
        const auto leader = Coded(low + 1, low + 1);
        ASSERT_EQ(leader.size(), 1U);
        const auto v = d.Values(*leader[0]);
        EXPECT_NEAR(v[1], 250.0F, 0.01F);
        EXPECT_NEAR(v[3], 250.0F + 7 * 350 + 600, 0.01F);
    }
}

TEST(TextSize, OnlyFiniteSizesAboveZeroAreTaken) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float width, height;
        bool taken;
    } cases[] = {
        {250.0F, 350.0F, true}, {0.5F, 0.5F, true},     {0.0F, 350.0F, false},
        {250.0F, 0.0F, false},  {-1.0F, 350.0F, false}, {250.0F, -1.0F, false},
        {nan, 350.0F, false},   {250.0F, nan, false},   {inf, 350.0F, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(annotation::IsTextSize(c.width, c.height), c.taken) << c.width << " " << c.height;
}

// Span 1 of axis A (beam 1) has its outline edges at y = 900 (side 1) and y = -900 (side 2),
// the flange's half width. Both edges begin at the flange face of axis 1 (x = 900); side 1 ends
// at the flange face of axis 2 (x = 6000 - 750), side 2 at the node (x = 6000), since axis 2
// runs only above axis A.
TEST_F(DisplayCommands, RelabelShowsEachKindAtItsPlaceOnLayer999) {
    CBz_Yw& y = *g_MainFbpf.FindYw(1, 1);
    y.m_strBottomThrough = "5B22";
    y.m_strBottomRight = "6B25";
    y.m_strStirrup = "A10-150(4)";
    y.m_strSideBars = "4B12";
    struct Case {
        const char* command;
        int item;
        std::string text; // as drawn: \202 and \203 the grade symbols of A and B
        int kind;
        float x, y;
        int hAlign, vAlign;
    } cases[] = {
        // Top bars: the collective text comes first.
        {"EDITTOP", 1, "4\20320", 2, 3075.0F, 900.0F, 2, 1},
        // The left-support text is empty: the collective bottom text shows.
        {"LEFTGJ", 2, "4\20325", 4, 900.0F, -900.0F, 3, 3},
        {"BOTTOMINSIDE", 3, "5\20322", 5, 3450.0F, -900.0F, 2, 3},
        {"RIGHTGJ", 4, "6\20325", 6, 6000.0F, -900.0F, 1, 3},
        {"FBEAMGUJIN", 5, "\20210-150(4)", 1, 3075.0F, 900.0F, 2, 1},
        {"MIDEDIT", 6, "N4\20312", 3, 3075.0F, 900.0F, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        LABELBEAMTEXT_OLD_EDIT(0, c.item);
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        const auto found = Coded(InSituCode(1, 1, c.kind), InSituCode(1, 1, c.kind));
        ASSERT_EQ(found.size(), 1U);
        const cadhost::Entity& e = *found[0];
        EXPECT_EQ(d.Text(e), c.text);
        EXPECT_EQ(e.kind, cadhost::EntityKind::TEXT);
        EXPECT_EQ(d.Attr(e).layer, 999);
        EXPECT_EQ(d.Attr(e).colour, 14);
        const auto v = d.Values(e);
        EXPECT_NEAR(v[0], c.x, 0.5F);
        EXPECT_NEAR(v[1], c.y, 0.5F);
        EXPECT_EQ(v[2], 200.0F);
        EXPECT_EQ(v[3], 250.0F);
        EXPECT_NEAR(v[4], 0.0F, 1e-3F);
        EXPECT_EQ(e.i0, c.hAlign);
        EXPECT_EQ(e.i1, c.vAlign);
        // Only this kind is on layer 999.
        for (const cadhost::Entity* t : Temporary())
            EXPECT_EQ(CodeOf(*t) % 10, c.kind) << CodeOf(*t);
    }
}

// The left-support texts of beams meeting at a node stand in the same corner after it: a text
// that would cover one drawn before it moves away from its beam until it is clear.
TEST_F(DisplayCommands, RelabelTextsOfBeamsMeetingAtANodeKeepApart) {
    for (int b = 1; b <= 7; ++b)
        for (int s = 1; s <= 3; ++s)
            if (CBz_Yw* y = g_MainFbpf.FindYw(b, s); y != nullptr)
                y->m_strBottomLeft = "4B25";
    LABELBEAMTEXT_OLD_EDIT(0, 2);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const auto texts = Temporary();
    ASSERT_GT(texts.size(), 1U);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(
                textboxes::Overlap(textboxes::BoxOf(d, *texts[i]), textboxes::BoxOf(d, *texts[j])))
                << CodeOf(*texts[i]) << " over " << CodeOf(*texts[j]);
}

TEST_F(DisplayCommands, RelabelOfEmptyTextsShowsNothingAndClearsTheLastOne) {
    // A highlight line and the top bars of every span are on layer 999.
    cfgSetPen(999, 1, 2, 12, 1);
    cfgDrawLine(0.0F, 0.0F, 1000.0F, 1000.0F);
    LABELBEAMTEXT_OLD_EDIT(0, 1);
    // Beam 1 has a collective top text for its spans; the others none. The line is gone.
    EXPECT_EQ(Temporary().size(), ElementsOf(1).size());
    // No beam has side bars: nothing is shown and the top bars are gone.
    LABELBEAMTEXT_OLD_EDIT(0, 6);
    EXPECT_TRUE(Temporary().empty());
    // A side-bar text of one character is shown without "N".
    g_MainFbpf.FindYw(2, 1)->m_strSideBars = "G";
    LABELBEAMTEXT_OLD_EDIT(0, 6);
    ASSERT_EQ(Temporary().size(), 1U);
    EXPECT_EQ(host_.FindDrawing(1)->Text(*Temporary()[0]), "G");
}

TEST_F(DisplayCommands, TemporaryTextReplacingAnInSituTextTakesItsPlaceAndSize) {
    g_MainFbpf.FindYw(1, 2)->m_strBottomThrough = "5B22";
    LABELBEAMTEXT(1);
    // The bottom through text of beam 1, span 2 carries kind 4 on the plan.
    const int code = InSituCode(1, 2, 4);
    const auto old = Coded(code, code);
    ASSERT_EQ(old.size(), 1U);
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    const std::vector<float> was(d.Values(*old[0]).begin(), d.Values(*old[0]).end());
    const std::string text = "7B28";
    // With delete flag 0 the plan's text stays and the new one takes the given place.
    DRAWZF11(4, text.data(), 10.0F, 20.0F, 200.0F, 250.0F, 2, 3, 0.0F, 1, 2, 4, 0, 4);
    EXPECT_EQ(Coded(code, code).size(), 2U);
    ASSERT_EQ(Temporary().size(), 1U);
    EXPECT_EQ(d.Values(*Temporary()[0])[0], 10.0F);
    cfgEraseLayer(999);
    // With delete flag 1 it is deleted and lends the new text its point and size.
    DRAWZF11(4, text.data(), 10.0F, 20.0F, 200.0F, 250.0F, 2, 3, 0.0F, 1, 2, 4, 1, 4);
    const auto now = Coded(code, code);
    ASSERT_EQ(now.size(), 1U);
    EXPECT_EQ(d.Attr(*now[0]).layer, 999);
    EXPECT_EQ(d.Text(*now[0]), "7B28");
    const auto v = d.Values(*now[0]);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(v[k], was[k]) << k;
}

} // namespace
