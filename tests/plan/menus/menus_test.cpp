// The old dimension and label menus: which entries end the running host command and start which
// command with which counts and scale, in which order; the label menu's layer, its opening list
// and the layer-list hook; the beam label menu's entries, statuses and bound; and the sector
// check's 36 sectors.
#include "plan/entries.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "hostguard.h"
#include "model/file/records.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;

// Puts the host's end of the running command into the same list as the commands started, so
// that the order of the two shows.
std::vector<std::string>& Ended() {
    static std::vector<std::string> calls; // the host's ends; each test clears it first
    return calls;
}

class CancelOrderHost final : public CCfgHost {
public:
    void CancelCommand() override { Ended().emplace_back("cancel"); }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {CPAPERPARA,
                  CFBCTRL.NB_,
                  CFBCTRL.M2_,
                  CPROJECT.wallCount,
                  CPROJECT.tieBeamCount,
                  CPROJECT.columnCount,
                  CPROJECT.stripFootingCount,
                  CDRAWSIZE.openingCount};
        CPAPERPARA = {1.0F, 100.0F, 20.0F};
        CFBCTRL.NB_ = 7;
        CFBCTRL.M2_ = 1;
        CPROJECT.wallCount = 0;
        CPROJECT.tieBeamCount = 4;
        CPROJECT.columnCount = 6;
        CPROJECT.stripFootingCount = 3;
        Ended().clear();
    }
    void TearDown() override {
        CPAPERPARA = saved_.paper;
        CFBCTRL.NB_ = saved_.nb;
        CFBCTRL.M2_ = saved_.m2;
        CPROJECT.wallCount = saved_.walls;
        CPROJECT.tieBeamCount = saved_.ties;
        CPROJECT.columnCount = saved_.columns;
        CPROJECT.stripFootingCount = saved_.strips;
        CDRAWSIZE.openingCount = saved_.openings;
    }
    static const std::vector<std::string>& Calls() { return Ended(); }

    struct Saved {
        zqmain::PaperRecord paper;
        int nb, m2, walls, ties, columns, strips, openings;
    } saved_{};
    CancelOrderHost order_;
    cadhost::CCallLogHost log_{&order_};
    ScopedHost use_{&log_};
};

TEST_F(MenuTest, DimensionEntriesEndTheCommandThenStartTheirOwn) {
    const struct {
        int k;
        std::vector<std::string> calls;
    } cases[] = {
        {15, {"cancel"}},
    };
    for (const auto& c : cases) {
        Ended().clear();
        DIMSIZE(c.k);
        EXPECT_EQ(Calls(), c.calls) << c.k;
    }
}

// The entries whose dimension commands are built end the running command, then the command
// asks the user for its first pick (none queued: given up); the pile-cap dimension (6) finds no
// caps here and asks nothing.
TEST_F(MenuTest, BuiltDimensionEntriesEndTheCommandThenAskForAPick) {
    cadhost::CHeadlessHost headless;
    log_.SetInner(&headless);
    CPROJECT.wallCount = 2;
    for (const int k : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        log_.Clear();
        DIMSIZE(k);
        const auto& calls = log_.Calls();
        ASSERT_FALSE(calls.empty()) << k;
        EXPECT_TRUE(calls.front().starts_with("CancelCommand")) << k << ": " << calls.front();
        if (k != 6) {
            EXPECT_GT(calls.size(), 1U) << k;
        }
        EXPECT_TRUE(Calls().empty()) << k;
    }
    // Without walls the wall thicknesses start with a count of 0: the running command stays.
    CPROJECT.wallCount = 0;
    log_.Clear();
    DIMSIZE(12);
    EXPECT_FALSE(log_.Called("CancelCommand"));
}

TEST_F(MenuTest, TitleZoomUndoBackAndUnknownDimensionEntriesDoNothing) {
    for (const int k : {1, 13, 14, 16, 0, 17, -3}) {
        log_.Clear();
        DIMSIZE(k);
        EXPECT_TRUE(log_.Calls().empty()) << k;
        EXPECT_TRUE(Calls().empty()) << k;
    }
}

TEST_F(MenuTest, RaftSectionGivenUpLeavesTheRunningCommand) {
    // No points in the queue: the section line is given up.
    cadhost::CHeadlessHost headless;
    log_.SetInner(&headless);
    DIMSIZE(10);
    EXPECT_FALSE(log_.Called("CancelCommand"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(headless.FindDrawing(1)->LiveCount(), 0U);
}

TEST_F(MenuTest, LabelEntriesEndTheCommandAndRefreshTheLayerList) {
    // The built label commands (2 to 6) ask the headless host, whose empty queue gives them up.
    cadhost::CHeadlessHost headless;
    log_.SetInner(&headless);
    CPROJECT.wallCount = 2;
    const struct {
        int k;
        bool cancels;
    } cases[] = {
        {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {8, false}, {9, false}, {11, false},
    };
    for (const auto& c : cases) {
        Ended().clear();
        log_.Clear();
        const int refreshes = host::LayerListRefreshes();
        DIMCHARACTER(c.k);
        EXPECT_TRUE(Calls().empty()) << c.k;
        EXPECT_EQ(log_.Called("CancelCommand"), c.cancels) << c.k;
        EXPECT_EQ(host::LayerListRefreshes(), refreshes + 1) << c.k;
        // The label layer "基础标注尺寸" (521) is current first.
        ASSERT_FALSE(log_.Calls().empty()) << c.k;
        EXPECT_EQ(log_.Calls().front().rfind("SetPen(521, ", 0), 0U) << log_.Calls().front();
        EXPECT_EQ(log_.Called("Undo"), c.k == 9) << c.k;
        if (c.cancels) {
            // The command starts after the running one ended: it asks the host something.
            const auto& calls = log_.Calls();
            const auto cancel = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
                return call.starts_with("CancelCommand");
            });
            EXPECT_GT(calls.end() - cancel, 1) << c.k;
        }
    }
}

TEST_F(MenuTest, LeavingTheLabelMenuSetsTheLayerAndKeepsTheOpenings) {
    CDRAWSIZE.openingCount = 3;
    const int refreshes = host::LayerListRefreshes();
    DIMCHARACTER(10);
    EXPECT_EQ(CDRAWSIZE.openingCount, 3);
    EXPECT_EQ(host::LayerListRefreshes(), refreshes);
    ASSERT_EQ(log_.Calls().size(), 1U);
    EXPECT_EQ(log_.Calls().front().rfind("SetPen(521, ", 0), 0U);
    EXPECT_TRUE(Calls().empty());
}

// The openings entered by item 5 are still there when item 6 labels them, also after other
// label commands in between.
TEST_F(MenuTest, OpeningLabelsSeeTheOpeningsEntered) {
    cadhost::CHeadlessHost headless;
    log_.SetInner(&headless);
    CDRAWSIZE.openingCount = 2; // what an earlier opening entry appended
    for (const int k : {5, 2, 10, 6})
        DIMCHARACTER(k);
    EXPECT_EQ(CDRAWSIZE.openingCount, 2);
}

class BeamMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        log_.SetInner(&host_);
        savedSize_ = {CPROJECT.textSizeNumber, CPROJECT.textWidths[0], CPROJECT.textHeights[0]};
        CPROJECT.textSizeNumber = 1;
        CPROJECT.textWidths[0] = 1.75F;
        CPROJECT.textHeights[0] = 2.5F;
    }
    void TearDown() override {
        CPROJECT.textSizeNumber = savedSize_.number;
        CPROJECT.textWidths[0] = savedSize_.width;
        CPROJECT.textHeights[0] = savedSize_.height;
        MenuTest::TearDown();
    }
    struct {
        int number;
        float width, height;
    } savedSize_{};
    void Choose(std::initializer_list<int> entries) {
        for (const int e : entries)
            host_.Input().Push(InputEvent::Choice(e));
    }
    cadhost::CHeadlessHost host_;
};

TEST_F(BeamMenuTest, EntriesRunTheirCommandsUntilTheFirstLeaves) {
    // The beam text (3) asks for its text, given up with Del; the free text (4) takes its text,
    // its angle and one point; the automatic labels (2) find no groups and ask nothing.
    Choose({3});
    host_.Input().Push(InputEvent::Key("DEL"));
    Choose({4});
    host_.Input().Push(InputEvent::Text("A"));
    host_.Input().Push(InputEvent::Key("ENTER"));
    host_.Input().Push(InputEvent::Point(0.0F, 0.0F));
    host_.Input().Push(InputEvent::Esc());
    Choose({2, 5, 6, 1, 3});
    DIMCHARACTER(7);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log_.CallsOf("AskText").size(), 1U);
    // The free text at size 1 and the plan scale 100: 1.75 x 2.5 mm become 175 x 250.
    EXPECT_EQ(log_.CallsOf("AskTextWithKey").size(), 1U);
    const auto texts = log_.CallsOf("DrawText");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_TRUE(texts[0].starts_with("DrawText(1, \"A\", ")) << texts[0];
    EXPECT_TRUE(texts[0].ends_with(", -75, 175, 250, 2, 1, 0)")) << texts[0];
    EXPECT_EQ(log_.CallsOf("ChooseFromMenu").size(), 6U);
    EXPECT_EQ(log_.CallsOf("Undo").size(), 1U);
    EXPECT_EQ(log_.CallsOf("SetDisplayLevel"), (std::vector<std::string>{"SetDisplayLevel(5)"}));
    // No entry of this menu ends the running command (only the free text does, once, as it
    // draws); the one left in the queue stays.
    EXPECT_EQ(log_.CallsOf("CancelCommand").size(), 1U);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

TEST_F(BeamMenuTest, AutomaticLabelsOnlyOnBeamPlans) {
    for (const int kind : {2, 3}) {
        CFBCTRL.M2_ = kind;
        log_.Clear();
        Choose({2, 1});
        DIM_EF_BEAM(CPAPERPARA.planScale);
        EXPECT_TRUE(Calls().empty()) << kind;
        EXPECT_EQ(
            log_.CallsOf("ShowPrompt"),
            (std::vector<std::string>{"ShowPrompt(\"此菜单仅用于梁式,梁板式基础平面图. \\\")"}));
        EXPECT_EQ(log_.CallsOf("ChooseFromMenu").size(), 2U) << kind;
    }
}

// Esc leaves the menu: an empty queue answers Esc and the menu is not shown again for ever.
TEST_F(BeamMenuTest, EscLeavesTheMenu) {
    DIM_EF_BEAM(CPAPERPARA.planScale);
    EXPECT_EQ(log_.CallsOf("ChooseFromMenu").size(), 1U);
}

// A host whose menu answers with statuses other than a choice or Esc.
class StatusHost final : public CCfgHost {
public:
    std::vector<int> statuses; // answered in turn, then Esc
    int shown = 0;
    int texts = 0; // free texts asked for; each declined
    void AskTextWithKey(const char*, int, char*, int, int&, int& status) override {
        ++texts;
        status = 1;
    }
    void ChooseFromMenu(const int&, const char*, int, int& value, int& choice) override {
        const std::size_t i = static_cast<std::size_t>(shown++);
        choice = i < statuses.size() ? statuses[i] : 1;
        value = 4;
    }
};

TEST(BeamMenuStatus, OtherStatusesShowTheMenuAgainWithinABound) {
    Ended().clear();
    StatusHost host;
    const ScopedHost use(&host);
    host.statuses = {2, 3, 4, 5, 0, 1, 0};
    const float scale = 50.0F;
    DIM_EF_BEAM(scale);
    EXPECT_EQ(host.shown, 6);
    EXPECT_EQ(host.texts, 1); // the free text of entry 4, once
    EXPECT_TRUE(Ended().empty());

    // A menu that never answers with a choice or Esc is given up after its bound.
    host.shown = 0;
    host.statuses.assign(20000, 3);
    DIM_EF_BEAM(scale);
    EXPECT_EQ(host.shown, 10000);
}

TEST(SectorCheck, ThirtySixSectorsInSixRows) {
    cadhost::CHeadlessHost host;
    cadhost::CCallLogHost log(&host);
    const ScopedHost use(&log);
    (TEST)();
    const std::vector<std::string> pens = log.CallsOf("SetPen");
    ASSERT_EQ(pens.size(), 36U);
    EXPECT_EQ(log.CallsOf("DrawArc").size(), 36U);
    EXPECT_EQ(log.CallsOf("DrawArcSample").size(), 36U);
    EXPECT_EQ(log.CallsOf("DrawLine").size(), 108U);
    EXPECT_EQ(log.CallsOf("DrawFilledCircle").size(), 36U);
    EXPECT_EQ(log.Calls().back(), "SetDisplayLevel(5)");
    // Colours 2 .. 15, then 1 at sectors 15 and 30.
    const int colours[36] = {2, 3, 4, 5, 6, 7,  8,  9,  10, 11, 12, 13, 14, 15, 1, 2, 3, 4,
                             5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1,  2,  3,  4, 5, 6, 7};
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(pens[i], "SetPen(400, 1, 1, " + std::to_string(colours[i]) + ", 0)") << i + 1;
    }
    // The sectors' centres lie on six rows of y, and the last one spans the full turn.
    const cadhost::CDrawing& d = *host.FindDrawing(1);
    std::vector<float> rows;
    int arcsSeen = 0;
    for (std::size_t e = 0; e < d.Size(); ++e) {
        if (d.At(e).kind != cadhost::EntityKind::ARC)
            continue;
        const auto v = d.Values(d.At(e));
        ++arcsSeen;
        if (std::find(rows.begin(), rows.end(), v[1]) == rows.end())
            rows.push_back(v[1]);
        EXPECT_EQ(v[0], 100000.0F + 2500.0F * static_cast<float>(arcsSeen));
        if (arcsSeen == 36) {
            EXPECT_NEAR(v[4] - v[3], 360.0F, 1e-3F);
        }
    }
    EXPECT_EQ(arcsSeen, 36);
    EXPECT_EQ(rows.size(), 6U);
}

} // namespace
