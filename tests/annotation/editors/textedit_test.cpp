// Editing bar texts on the drawing, on a drawing of hand-made texts and a store made by hand: the
// caption line and the notation the dialog shows, what reaches the store and the entity, the
// plan's reversed bottom kinds, the edited-beam list of the bar-editing view, texts that are
// passed over, and the conversion of a drawn text back into the notation.
#include "annotationtest.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/editors/textedit.h"
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "design/results/records.h"

#include "cadhost/cfghost.h"
#include "cadhost/headless.h"
#include "host/cfg.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using Texts = std::array<std::string, 7>; // as GetYwTexts gives them

constexpr int TextStirrupCode(int beam, int span, int kind) {
    return annotation::kStirrupBase + 100000 * beam + 10 * span + kind;
}

// Layers: the plan's horizontal in-situ texts, the additional-stirrup callouts, the bar-editing
// view's temporary texts.
constexpr int kPlanLayer = 503;
constexpr int kCalloutLayer = 506;
constexpr int kViewLayer = 999;

// Span 12 of beam 15 as the store holds it before each edit: top, bottom left, through, right,
// stirrups, side bars, ties.
const Texts kSpan = {"2C20", "4C22", "4C25", "4C22", "A10-200(4)", "6C16", "A8-400"};

// A host that keeps its selection of two texts of the bar-editing view: every BeginEntityEdit
// answers 2, and each read gives the next of the two in turn (top bars of spans 1 and 2 of beam
// 15). It gives up (0 selected) after ten rounds.
class KeptSelectionHost final : public CCfgHost {
public:
    int rounds = 0;
    std::vector<std::string> written;

    void BeginEntityEdit(int& n) override { n = ++rounds <= 10 ? 2 : 0; }
    void GetEntity(int* handle, int* header, float* /*reals*/, float* /*x*/, float* /*y*/,
                   float* /*z*/, int* /*values*/, char* text, int textLen, int* attr, int& /*o1*/,
                   int& /*o2*/, int& /*o3*/, int& /*o4*/) override {
        const int which = reads_++ % 2;
        handle[0] = 9;
        header[0] = 4;
        header[6] = which + 1;
        header[7] = 1;
        std::memcpy(text, "2\20420", std::min(textLen, 5));
        attr[0] = kViewLayer;
        attr[4] = InSituCode(15, 1 + which, 2);
    }
    void ReplaceEntity(const int* /*handle*/, const int* header, const float* /*reals*/,
                       const float* /*x*/, const float* /*y*/, const float* /*z*/,
                       const int* /*values*/, const char* text, int /*textLen*/,
                       const int* /*attr*/, const int& mode, int& status) override {
        if (mode == 0)
            written.emplace_back(text, static_cast<std::size_t>(header[0]));
        status = 0;
    }

private:
    int reads_ = 0;
};

class TextEdit : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        host_.emplace();
        useHost_.emplace(&*host_);
        host_->SetPickDistance(50.0);
        AddJz(g_MainFbpf, 15, 12);
        CBz_Yw& y = AddYw(g_MainFbpf, 15, 12);
        y.m_strTop = kSpan[0];
        y.m_strBottomLeft = kSpan[1];
        y.m_strBottomThrough = kSpan[2];
        y.m_strBottomRight = kSpan[3];
        y.m_strStirrup = kSpan[4];
        y.m_strSideBars = kSpan[5];
        y.m_strSideTies = kSpan[6];
        AddJz(g_MainFbpf, 7, 3);
        AddYw(g_MainFbpf, 7, 2).m_strStirrup = "A12-100(4)";
        savedSign_ = CFBCTRL.LABELSW[5];
        CBZEDIT.EditedBeamCount = 0;
    }
    void TearDown() override {
        CFBCTRL.LABELSW[5] = savedSign_;
        CBZEDIT.EditedBeamCount = 0;
        useHost_.reset();
        host_.reset();
        StoreTest::TearDown();
    }

    // A text on the layer with the code; the pick at its point finds it.
    void Text(int layer, int code, const std::string& text, float x = 0.0F) {
        cfgSetPen(layer, 1, 1, 3, code);
        const int n = static_cast<int>(text.size());
        cfgDrawText(n, text.data(), n, x, 0.0F, 100.0F, 120.0F, 3, 3, 0.0F);
    }
    // A pick inside the text's box (it begins at the point and hangs below it).
    void Pick(float x = 0.0F) { host_->Input().Push(cadhost::InputEvent::Pick(x + 50.0F, -60.0F)); }
    static void Answer(const char* action, std::optional<std::string> text = {}) {
        ui::DialogAnswer a{2011, action, {}};
        if (text)
            a.values.emplace_back("1006", *text);
        ui::ScriptedDriver().QueueDialog(a);
    }
    // The texts of the live entities with the code.
    std::vector<std::string> TextsOf(int code) const {
        std::vector<std::string> out;
        const cadhost::CDrawing& d = *host_->FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i)
            if (!d.At(i).IsErased() && d.Attr(d.At(i)).tag == code)
                out.emplace_back(d.Text(d.At(i)));
        return out;
    }
    static Texts Span(int beam, int span) {
        std::string t[7];
        g_MainFbpf.GetYwTexts(beam, span, t);
        return {t[0], t[1], t[2], t[3], t[4], t[5], t[6]};
    }
    // The dialogs shown: the text each showed.
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const ui::DialogRecord& r : ui::ScriptedDriver().Records())
            out.push_back(r.Shown("1006") != nullptr ? r.Shown("1006")->value : "?");
        return out;
    }
    bool Said(const std::string& message) const {
        for (const std::string& p : host_->Prompts())
            if (p.find(message) != std::string::npos)
                return true;
        return false;
    }

    // A host of its own for each case.
    std::optional<cadhost::CHeadlessHost> host_;
    std::optional<ScopedHost> useHost_;
    int savedSign_ = 0;
};

TEST_F(TextEdit, OnePickedTextShownStoredAndRedrawn) {
    // Drawn texts: "\202".."\205" are the grade-symbol bytes 130..133 (grades A..D).
    struct Case {
        const char* what;
        int layer, code;
        std::string drawn;
        std::optional<std::string> typed; // none: the dialog is cancelled
        std::string caption, shown, after;
        Texts stored;
    } cases[] = {
        {"plan side bars and ties of beam 15, span 12",
         kPlanLayer,
         201500123,
         "N6\20416;L\2028-400",
         "n4c18;la10-200",
         "腰筋、拉结筋",
         "N6C16;LA8-400",
         "N4\20418;L\20210-200",
         {"2C20", "4C22", "4C25", "4C22", "A10-200(4)", "4C18", "A10-200"}},
        {"a longer text, written whole",
         kPlanLayer,
         InSituCode(15, 12, 2),
         "2\20420",
         "4C25+2C22,2/4",
         "梁顶跨中钢筋",
         "2C20",
         "4\20425+2\20422,2/4",
         {"4C25+2C22,2/4", "4C22", "4C25", "4C22", "A10-200(4)", "6C16", "A8-400"}},
        {"an empty text",
         kPlanLayer,
         InSituCode(15, 12, 2),
         "2\20420",
         "",
         "梁顶跨中钢筋",
         "2C20",
         "",
         {"", "4C22", "4C25", "4C22", "A10-200(4)", "6C16", "A8-400"}},
        // A double-byte character keeps its trail bytes "@" and "a".
        {"a double-byte character",
         kPlanLayer,
         InSituCode(15, 12, 6),
         "\260@4\20422",
         "\260a4c22",
         "右侧支座钢筋",
         "\260@4C22",
         "\260a4\20422",
         {"2C20", "4C22", "4C25", "\260a4C22", "A10-200(4)", "6C16", "A8-400"}},
        {"cancelled", kPlanLayer, InSituCode(15, 12, 2), "2\20420", std::nullopt, "梁顶跨中钢筋",
         "2C20", "2\20420", kSpan},
        // The callout of the additional stirrups at the support after span 2 of beam 7: only
        // the drawing changes.
        {"additional stirrups", kCalloutLayer, TextStirrupCode(7, 2, 9), "8\20210", "8a12",
         "跨中的附加箍筋", "8A10", "8\20212", kSpan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const Texts beam7 = Span(7, 2);
        Text(c.layer, c.code, c.drawn);
        Pick();
        if (c.typed)
            Answer("ok", c.typed);
        else
            Answer("cancel", std::string("4C32"));
        EDITYUANWEIBIAOZHU();
        EXPECT_TRUE(host_->Input().Empty());
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(g_RebarItemDlg.captionLine, c.caption);
        EXPECT_EQ(TextsOf(c.code), std::vector<std::string>{c.after});
        EXPECT_EQ(Span(15, 12), c.stored);
        EXPECT_EQ(Span(7, 2), beam7);
        EXPECT_EQ(CBZEDIT.EditedBeamCount, 0);
    }
}

TEST_F(TextEdit, SpanTheStoreDoesNotHoldChangesTheDrawingOnly) {
    Text(kPlanLayer, InSituCode(16, 1, 2), "2\20420");
    Text(kPlanLayer, InSituCode(15, 13, 2), "2\20420", 1000.0F);
    Pick();
    Pick(1000.0F);
    Answer("ok", "3C20");
    Answer("ok", "5C20");
    EDITYUANWEIBIAOZHU();
    EXPECT_EQ(TextsOf(InSituCode(16, 1, 2)), std::vector<std::string>{"3\20420"});
    EXPECT_EQ(TextsOf(InSituCode(15, 13, 2)), std::vector<std::string>{"5\20420"});
    EXPECT_EQ(Span(15, 12), kSpan);
    EXPECT_EQ(g_MainFbpf.FindYw(15, 13), nullptr);
    EXPECT_TRUE(Said("只修改了图面"));
}

TEST_F(TextEdit, TextBeyondTheNotationIsRefused) {
    Text(kPlanLayer, InSituCode(15, 12, 2), "2\20420");
    Pick();
    const std::string forty = "4C25+2C22+2C20+2C18+2C16+2C14+2C12+2C10"; // 39 characters
    Answer("ok", forty + "+");
    Pick();
    Answer("ok", forty);
    EDITYUANWEIBIAOZHU_FOR_KUB();
    EXPECT_TRUE(Said("超过39个字符"));
    // The second, of 39 characters, is taken.
    EXPECT_EQ(Span(15, 12)[0], forty);
    EXPECT_EQ(TextsOf(InSituCode(15, 12, 2)).at(0).size(), forty.size());
    EXPECT_EQ(CBZEDIT.EditedBeamCount, 1);
}

TEST_F(TextEdit, WhatNamesNoSpanIsPassedOver) {
    // A line of a span's code, a collective row, a text of code 400000000 and above, a text
    // below the annotation ranges: no dialog, nothing changes, no beam listed; the picking goes
    // on to the text after them.
    cfgSetPen(kPlanLayer, 1, 1, 3, InSituCode(15, 12, 2));
    cfgDrawLine(-1000.0F, 0.0F, -1000.0F, -500.0F);
    Text(501, annotation::kCollectiveBase + 100 * 15 + 2, "JZL15", 1000.0F);
    Text(kPlanLayer, 400000123, "4\20420", 2000.0F);
    Text(kPlanLayer, 199999999, "4\20420", 3000.0F);
    Text(kPlanLayer, InSituCode(15, 12, 2), "2\20420", 4000.0F);
    host_->Input().Push(cadhost::InputEvent::Pick(-1000.0F, -250.0F));
    for (const float x : {1000.0F, 2000.0F, 3000.0F, 4000.0F})
        Pick(x);
    Answer("ok", "2C22");
    EDITYUANWEIBIAOZHU_FOR_KUB();
    EXPECT_TRUE(host_->Input().Empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{"2C20"});
    EXPECT_EQ(TextsOf(400000123), std::vector<std::string>{"4\20420"});
    EXPECT_EQ(TextsOf(199999999), std::vector<std::string>{"4\20420"});
    EXPECT_EQ(TextsOf(annotation::kCollectiveBase + 1502), std::vector<std::string>{"JZL15"});
    EXPECT_EQ(CBZEDIT.EditedBeamCount, 1);
    EXPECT_EQ(CBZEDIT.EditedBeam[0], 15);
}

TEST_F(TextEdit, BarEditingViewListsEachEditedBeamOnce) {
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<std::pair<int, bool>> picks; // code, accepted
        std::vector<int> after;
    } cases[] = {
        {"beam 15 twice, beam 7 once",
         {},
         {{InSituCode(15, 12, 2), true},
          {TextStirrupCode(7, 2, 9), true},
          {InSituCode(15, 12, 1), true}},
         {15, 7}},
        {"a listed beam is not listed again", {3, 15}, {{InSituCode(15, 12, 2), true}}, {3, 15}},
        {"a cancelled edit lists nothing", {3}, {{InSituCode(15, 12, 2), false}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CBZEDIT.EditedBeamCount = static_cast<int>(c.before.size());
        std::copy(c.before.begin(), c.before.end(), CBZEDIT.EditedBeam);
        float x = 0.0F;
        for (const auto& [code, accepted] : c.picks) {
            Text(kViewLayer, code, "2\20420", x);
            Pick(x);
            Answer(accepted ? "ok" : "cancel");
            x += 1000.0F;
        }
        EDITYUANWEIBIAOZHU_FOR_KUB();
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
        EXPECT_EQ(
            std::vector<int>(CBZEDIT.EditedBeam, CBZEDIT.EditedBeam + CBZEDIT.EditedBeamCount),
            c.after);
    }
}

TEST_F(TextEdit, SelectionVariantEditsTheSelectedTextOnceAndEnds) {
    Text(kViewLayer, InSituCode(15, 12, 2), "2\20420");
    cfgSetPen(kViewLayer, 1, 1, 3, 0);
    cfgDrawLine(-1000.0F, 0.0F, -1000.0F, -500.0F);
    struct Case {
        const char* what;
        int handle; // 0: nothing selected
        std::vector<std::string> shown;
        std::string after;
    } cases[] = {
        {"the text", 1, {"2C20"}, "3\20420"},
        {"a line", 2, {}, "3\20420"},
        {"nothing", 0, {}, "3\20420"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedDriver().ClearLog();
        cfgSetSelectionMode(1, c.handle);
        if (!c.shown.empty())
            Answer("ok", "3C20");
        EDITYUANWEIBIAOZHU_NEW();
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(TextsOf(InSituCode(15, 12, 2)), std::vector<std::string>{c.after});
    }
    EXPECT_EQ(Span(15, 12)[0], "3C20");
}

TEST_F(TextEdit, PlanBottomKindsReachTheFieldOfThePickedText) {
    // The plan gives its bottom through text kind 4 and its left-support text kind 5, on the
    // layers of its in-situ texts; the bar-editing view (layer 999) follows the dialog's kinds,
    // 4 left and 5 through. Fields: 1 bottom left, 2 through.
    const struct {
        int layer, kind;
        const char* caption;
        std::size_t field;
    } cases[] = {
        {kPlanLayer, 4, "梁底部跨中钢筋", 2}, {kPlanLayer, 5, "左侧支座钢筋", 1},
        {504, 4, "梁底部跨中钢筋", 2},        {504, 5, "左侧支座钢筋", 1},
        {kViewLayer, 4, "左侧支座钢筋", 1},   {kViewLayer, 5, "梁底部跨中钢筋", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << ", kind " << c.kind);
        TearDown();
        SetUp();
        Text(c.layer, InSituCode(15, 12, c.kind), "4\20425");
        Pick();
        Answer("ok", "6C28");
        EDITYUANWEIBIAOZHU();
        EXPECT_EQ(g_RebarItemDlg.captionLine, c.caption);
        EXPECT_EQ(TextsOf(InSituCode(15, 12, c.kind)), std::vector<std::string>{"6\20428"});
        Texts stored = kSpan;
        stored[c.field] = "6C28";
        EXPECT_EQ(Span(15, 12), stored);
    }
}

TEST_F(TextEdit, SpacingSignShownAsDashAndDrawnAsTheSwitchSays) {
    // Grade byte 131 and "@" show as "B" and "-" whatever sign the drawing uses; the accepted
    // text is drawn with the sign of the switch and stored with "-".
    const struct {
        int sign;
        std::string after;
    } cases[] = {{1, "\20310@150(4)"}, {0, "\20310-150(4)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        TearDown();
        SetUp();
        CFBCTRL.LABELSW[5] = c.sign;
        Text(kPlanLayer, InSituCode(15, 12, 1), "\20310@100(4)");
        Pick();
        Answer("ok", "B10-150(4)");
        EDITYUANWEIBIAOZHU();
        EXPECT_EQ(Shown(), std::vector<std::string>{"B10-100(4)"});
        EXPECT_EQ(g_RebarItemDlg.captionLine, "箍 筋");
        EXPECT_EQ(TextsOf(InSituCode(15, 12, 1)), std::vector<std::string>{c.after});
        EXPECT_EQ(Span(15, 12)[4], "B10-150(4)");
    }
}

TEST_F(TextEdit, SelectionVariantTakesEachTextOnceFromAHostThatKeepsItsSelection) {
    KeptSelectionHost kept;
    ScopedHost useKept{&kept};
    Answer("ok", "3C20");
    Answer("ok", "3C22");
    EDITYUANWEIBIAOZHU_NEW();
    EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2C20", "2C20"}));
    EXPECT_EQ(kept.written, (std::vector<std::string>{"3\20420", "3\20422"}));
    // Two texts, then the first again ends the run.
    EXPECT_EQ(kept.rounds, 3);
}

TEST(Tihuanzf1, DrawnTextBackIntoTheNotation) {
    struct Case {
        std::string drawn;
        int n;
        std::string notation;
    } cases[] = {
        {"4\20325+2\20422", 9, "4B25+2C22"},
        {"\2028@100(4)", 9, "A8-100(4)"},
        {"\2028-100(4)", 9, "A8-100(4)"},
        {"\205", 1, "D"},
        // A grade byte stands alone, also before a byte that could trail a lead byte.
        {"\203@200", 5, "B-200"},
        // Only characters 1..n.
        {"\2028@100 \203", 6, "A8-100 \203"},
        // Double-byte characters keep their trail bytes.
        {"\260@\260a\2038", 6, "\260@\260aB8"},
        // A text that starts with NUL is left alone.
        {std::string("\0\203@", 3), 3, std::string("\0\203@", 3)},
    };
    for (const Case& c : cases) {
        std::string t = c.drawn;
        TIHUANZF1(t.data(), c.n, static_cast<int>(t.size()));
        EXPECT_EQ(t, c.notation) << c.drawn;
    }
}

} // namespace
