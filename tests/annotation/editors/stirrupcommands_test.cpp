// The commands on the additional stirrups, on a drawing of hand-made entities: a picked callout
// deletes its group's lines and text and nothing else, the lines' layer is erased with the
// callouts kept, and the kind digit of a picked text is shown.
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"

#include "cadhost/headless.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::StirrupCode;

// Where each text of the drawing stands: a pick at the point lies inside its box.
struct Placed {
    int code;
    const char* text;
    float x, y;
};

// Beam 12 along +x: additional stirrups at its start (kind 7), its end (kind 8) and the inner
// support after span 1 (kind 9), each three lines across the beam, a connecting line and a
// tick, with a callout; its in-situ bottom-left text (kind 4) and elevation text (kind 9) of
// span 1; a row of its collective annotation; an axis name with no annotation code. The texts
// are as drawn: "\202" and "\203" are the grade-symbol bytes 130 and 131 (grades A, B).
const Placed kTexts[] = {
    {StirrupCode(12, 1, 7), "4\20210", 0.0F, 2000.0F},
    {StirrupCode(12, 1, 8), "4\20210", 5000.0F, 2000.0F},
    {StirrupCode(12, 1, 9), "8\20210", 2500.0F, 2000.0F},
    {InSituCode(12, 1, 4), "4\20325", 500.0F, -2000.0F},
    {InSituCode(12, 1, 9), "(-1.500)", 2500.0F, -2000.0F},
    {annotation::kCollectiveBase + 100 * 12 + 2, "JZL12", 4000.0F, -2000.0F},
    {0, "A", -3000.0F, 0.0F},
};

const float kStirrupX[] = {800.0F, 5200.0F, 3000.0F}; // kinds 7, 8, 9

// The drawing above in a headless host of its own, installed while it lives.
class StirrupPlan {
public:
    StirrupPlan() {
        host_.SetPickDistance(50.0);
        GETLAYERBYNAME(kLinesLayer, static_cast<int>(sizeof kLinesLayer - 1), lines_);
        GETLAYERBYNAME(kCalloutLayer, static_cast<int>(sizeof kCalloutLayer - 1), callouts_);
        // The beam's axis on the foundation-beam layer.
        cfgSetPen(111, 1, 1, 7, 0);
        cfgDrawLine(-1000.0F, 0.0F, 6000.0F, 0.0F);
        for (int k = 0; k < 3; ++k) {
            const float x = kStirrupX[k];
            Pen(lines_, StirrupCode(12, 1, 7 + k));
            for (const float dx : {-50.0F, 0.0F, 50.0F})
                cfgDrawLine(x + dx, -250.0F, x + dx, 250.0F);
            cfgDrawLine(x - 50.0F, 250.0F, x + 50.0F, 250.0F);
            cfgDrawLine(x, 250.0F, x, 1500.0F);
        }
        const int plain[5] = {503, 1, 1, 3, 0};
        for (const Placed& t : kTexts) {
            Pen(t.code >= annotation::kStirrupBase ? callouts_ : plain, t.code);
            const int n = static_cast<int>(std::strlen(t.text));
            cfgDrawText(n, t.text, n, t.x, t.y, 100.0F, 120.0F, 3, 3, 0.0F);
        }
        drawn_ = Live();
        host_.ClearMessages();
    }

    // The live entities by group code: how many carry each.
    std::map<int, int> Live() const {
        std::map<int, int> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i)
            if (!d.At(i).IsErased())
                ++out[d.Attr(d.At(i)).tag];
        return out;
    }
    // What the constructor drew.
    const std::map<int, int>& Drawn() const { return drawn_; }
    // A pick inside the text's box (it begins at the point and hangs below it).
    void PickText(int code) {
        for (const Placed& t : kTexts)
            if (t.code == code) {
                host_.Input().Push(cadhost::InputEvent::Pick(t.x + 50.0F, t.y - 60.0F));
                return;
            }
        ADD_FAILURE() << "no text of code " << code;
    }
    cadhost::CHeadlessHost& Host() { return host_; }
    int LinesLayer() const { return lines_[0]; }
    int CalloutLayer() const { return callouts_[0]; }

private:
    static void Pen(const int (&pen)[5], int code) {
        cfgSetPen(pen[0], pen[1], pen[2], pen[3], code);
    }

    static constexpr char kLinesLayer[] = "基础梁附加箍筋 ";
    static constexpr char kCalloutLayer[] = "基础梁附加箍筋标注";
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    int lines_[5] = {};
    int callouts_[5] = {};
    std::map<int, int> drawn_;
};

TEST(StirrupCommands, DeleteTakesOnlyThePickedCalloutsGroup) {
    struct Case {
        const char* what;
        std::vector<int> picks; // texts picked in turn, then the input ends
        std::vector<int> gone;  // codes no entity carries afterwards
        bool allPicksTaken;
    } cases[] = {
        {"kind 8 of beam 12, span 1", {StirrupCode(12, 1, 8)}, {StirrupCode(12, 1, 8)}, true},
        {"kind 7, then the inner support",
         {StirrupCode(12, 1, 7), StirrupCode(12, 1, 9)},
         {StirrupCode(12, 1, 7), StirrupCode(12, 1, 9)},
         true},
        {"an in-situ bottom text is passed over and the next pick taken",
         {InSituCode(12, 1, 4), StirrupCode(12, 1, 8)},
         {StirrupCode(12, 1, 8)},
         true},
        // The elevation text shares kind 9 with the stirrups at the support after span 1.
        {"the span's elevation text", {InSituCode(12, 1, 9)}, {}, true},
        {"a collective row ends the command",
         {annotation::kCollectiveBase + 100 * 12 + 2, StirrupCode(12, 1, 8)},
         {},
         false},
        {"a text without a code ends the command", {0, StirrupCode(12, 1, 8)}, {}, false},
    };
    for (const Case& c : cases) {
        StirrupPlan plan;
        for (const int code : c.picks)
            plan.PickText(code);
        DELFUJIAGUJIN();
        EXPECT_EQ(plan.Host().Input().Empty(), c.allPicksTaken) << c.what;
        std::map<int, int> expected = plan.Drawn();
        for (const int code : c.gone)
            expected.erase(code);
        EXPECT_EQ(plan.Live(), expected) << c.what;
    }
}

TEST(StirrupCommands, DeleteAndShowWithoutATextChangeNothing) {
    struct Case {
        const char* what;
        std::vector<cadhost::InputEvent> input;
    } cases[] = {
        {"Esc", {cadhost::InputEvent::Esc()}},
        {"the end of the input", {}},
        {"a pick on nothing, then on a stirrup line, then Esc",
         {cadhost::InputEvent::Pick(-5000.0F, -5000.0F), cadhost::InputEvent::Pick(5200.0F, 0.0F),
          cadhost::InputEvent::Esc()}},
    };
    for (const Case& c : cases) {
        for (void (*command)() : {DELFUJIAGUJIN, SHOWFGZ}) {
            StirrupPlan plan;
            for (const cadhost::InputEvent& e : c.input)
                plan.Host().Input().Push(e);
            command();
            EXPECT_TRUE(plan.Host().Input().Empty()) << c.what;
            EXPECT_EQ(plan.Live(), plan.Drawn()) << c.what;
        }
    }
    // Without a host the picking ends at once.
    ScopedHost none{nullptr};
    DELFUJIAGUJIN();
    SHOWFGZ();
}

TEST(StirrupCommands, EraseAllTakesTheLinesAndKeepsTheCallouts) {
    StirrupPlan plan;
    DELFJGJALL();
    std::map<int, int> expected;
    for (const Placed& t : kTexts)
        ++expected[t.code];
    ++expected[0]; // the beam's axis
    EXPECT_EQ(plan.Live(), expected);
    // The callouts stay where they were drawn, on their own layer.
    const cadhost::CDrawing& d = *plan.Host().FindDrawing(1);
    int callouts = 0;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (e.IsErased() || d.Attr(e).tag < annotation::kStirrupBase)
            continue;
        ++callouts;
        EXPECT_EQ(d.Attr(e).layer, plan.CalloutLayer());
        EXPECT_EQ(d.Values(e)[1], 2000.0F);
    }
    EXPECT_EQ(callouts, 3);
    EXPECT_TRUE(plan.Host().Prompts().empty());
    // Once more, on a plan without stirrup lines: nothing changes.
    DELFJGJALL();
    EXPECT_EQ(plan.Live(), expected);
}

TEST(StirrupCommands, ShowKindOfEachPickedText) {
    static constexpr char kPickPrompt[] = "请用光标选择要移动的内容, [ESC]退出";
    struct Case {
        int code;
        const char* shown;
    } cases[] = {
        {StirrupCode(12, 1, 9), "         9"},
        {StirrupCode(12, 1, 7), "         7"},
        {InSituCode(12, 1, 4), "         4"},
        {InSituCode(12, 1, 9), "         9"},
        // Outside both ranges: the kind the split against 200000000 gives.
        {annotation::kCollectiveBase + 100 * 12 + 2, "        -8"},
    };
    StirrupPlan plan;
    std::vector<std::string> expected{kPickPrompt};
    for (const Case& c : cases) {
        plan.PickText(c.code);
        expected.insert(expected.end(), {c.shown, kPickPrompt});
    }
    plan.Host().Input().Push(cadhost::InputEvent::Esc());
    SHOWFGZ();
    EXPECT_EQ(plan.Host().Prompts(), expected);
    EXPECT_TRUE(plan.Host().Input().Empty());
    EXPECT_EQ(plan.Live(), plan.Drawn());
}

} // namespace
