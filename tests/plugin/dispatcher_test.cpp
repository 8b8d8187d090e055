// The command dispatcher: every literal reaches its routine with its arguments, guarded
// commands wait for the prepared beam data, and names are compared blank-padded and by bytes.
#include "host/cfg.h"
#include "model/file/records.h"
#include "plugin/dispatcher.h"
#include "plugintest.h"
#include "tempfolder.h"
#include "zqmain/records.h"

#include <algorithm>

#include <string>

namespace {

struct DispatchCase {
    const char* name;
    bool guarded;
    std::vector<std::string> calls; // what the routine records when it runs
};

// DRAWFBGJBZ, DELDEBUG and LIANLIANG are tested on their own below.
const DispatchCase kDispatch[] = {
    // Without continuous beams the beam commands say so and ask for nothing.
    {"FBEDITGJ", true, {"host:ShowPrompt"}},
    {"IDM_SBEAMGJ_EDIT", true, {"host:ShowPrompt"}},
    {"09", true, {"host:ShowPrompt"}}, // no drawing to copy into
    {"012", false, {"IsDrawingModified", "OpenDrawing"}},
    // Without a model both show the drawing page, which the driver accepts, and redraw the plan.
    {"FBPARA", false, {"EraseLayer"}},
    {"PLPARA", false, {"EraseLayer"}},
    // Without answers the frame command offers its choice and places nothing.
    {"014", true, {"host:AskThreeTexts"}},
    {"LIEFENGYS", true, {"OpenDrawing"}},
    // Leaving asks for no rebar table; with no stored slab bars the redraw draws nothing.
    {"RETURNMAIN", false, {"IsDrawingModified"}},
    {"HOR_BZ_KG", false, {"host:SetLayerState"}},
    {"VER_BZ_KG", false, {"host:SetLayerState"}},
    {"MOVE_GJBZ", false, {"host:PickEntity"}},
    // The text-size dialog is accepted as shown: the annotation layers are laid out afresh.
    {"CHANGEZFDX", false, {"EraseLayer"}},
    {"REPLACEBZ", false, {"host:ShowPrompt"}},
    {"WRITETNAME", false, {}},
    {"RETURN", false, {}},
    // Without designed beams the sheet says so and asks for nothing.
    {"LMBREDRAW", false, {"host:ShowPrompt"}},
    {"LMBDIMBLK", false, {"host:ShowPrompt"}},
    {"MOVEFBBZ", false, {"host:PickEntity"}},
    {"LPMEDITPARA", false, {}},
    {"POINTDUAN", false, {}},
    // Without designed beams there is no support to check.
    {"FUJIAGUJIN", false, {}},
    {"EDITFJGJ", false, {"host:PickEntity"}},
    {"EDITOLDGJ", false, {"host:PickEntity"}},
    {"DELFJGJ", false, {"host:PickEntity"}},
    {"DELALLFJGJ", false, {"EraseLayer"}},
    {"EDITTOP", false, {"EraseLayer"}},
    {"LEFTGJ", false, {"EraseLayer"}},
    {"RIGHTGJ", false, {"EraseLayer"}},
    {"BOTTOMINSIDE", false, {"EraseLayer"}},
    {"FBEAMGUJIN", false, {"EraseLayer"}},
    {"MIDEDIT", false, {"EraseLayer"}},
    {"RELAYER", false, {}},
    {"SHOWFGZ", false, {"host:PickEntity"}},
    {"WRITEDBG", false, {}},
};

} // namespace

class Dispatch : public PluginTest,
                 public ::testing::WithParamInterface<std::tuple<DispatchCase, int>> {};

TEST_P(Dispatch, LiteralReachesItsRoutineUnlessGuardedBeforePreparation) {
    TempFolder folder{TempFolder::Cwd::ENTER}; // the drawings' folder is made in the current one
    const auto& [c, state] = GetParam();
    ISTATEFB = state;
    EXPECT_EQ(RunPluginCommand(c.name), 0);
    const bool skipped = c.guarded && state == 0;
    std::vector<std::string> expected = skipped ? std::vector<std::string>{} : c.calls;
    ExpectHostCalls(expected);
    EXPECT_TRUE(expected.empty()) << c.name;
    // An ignored command asks the host for nothing its routine would.
    for (const std::string& call : c.calls) {
        if (skipped && call.rfind("host:", 0) == 0) {
            EXPECT_FALSE(log_.Called(call.substr(5))) << call;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLiteral, Dispatch,
                         ::testing::Combine(::testing::ValuesIn(kDispatch),
                                            ::testing::Values(0, 1)));

using Dispatcher = PluginTest;

TEST_F(Dispatcher, DrawAnnotationsWithoutBeamsAnnotatesNothingAndStillWritesTheSourceChoice) {
    TempFolder folder{TempFolder::Cwd::ENTER}; // no model: nothing to design
    IRESULTSRC = 2;
    RunPluginCommand("DRAWFBGJBZ");
    EXPECT_EQ(plugin::LastPrepareStatus(), 1);
    EXPECT_EQ(IBZDONE, 0);
    EXPECT_EQ(ISTATEFB, 1);
    EXPECT_EQ(folder.Read("JZBZ_DAT.STA"), " 2\n 0.0\n 0.0\n");
}

TEST_F(Dispatcher, ReadsThePlanSwitchesWhateverTheState) {
    TempFolder folder{TempFolder::Cwd::ENTER}; // no parameter file: the defaults
    for (int state : {0, 1}) {
        ISTATEFB = state;
        std::fill(std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches), 7);
        CPAPERPARA.planScale = 0.0F;
        RunPluginCommand("FBDLL_RDBLP");
        EXPECT_EQ(std::vector<int>(std::begin(NEF_ZQPMSGT_PARA.switches),
                                   std::end(NEF_ZQPMSGT_PARA.switches)),
                  (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
        EXPECT_EQ(CPAPERPARA.planScale, 100.0F);
    }
}

TEST_F(Dispatcher, DelDebugErasesLayer88WhateverTheState) {
    for (int state : {0, 1, 2}) {
        log_.Clear();
        ISTATEFB = state;
        RunPluginCommand("DELDEBUG");
        EXPECT_EQ(log_.CallsOf("EraseLayer"), std::vector<std::string>{"EraseLayer(88)"});
    }
}

// The beam numbering is drawn whatever the state; before any preparation there is nothing to
// number, so only its pen is set.
TEST_F(Dispatcher, BeamNumbersDrawWhateverTheState) {
    for (int state : {0, 1}) {
        log_.Clear();
        ISTATEFB = state;
        RunPluginCommand("LIANLIANG");
        EXPECT_EQ(log_.CallsOf("SetPen"), std::vector<std::string>{"SetPen(0, 0, 1, 12, 1)"});
        EXPECT_FALSE(log_.Called("DrawText"));
    }
}

// Whether "RETURNMAIN" ran its leave step since the last call: the step switches the sketch to
// entities (the redraw of the stored slab bars draws nothing when none are stored).
bool Left() {
    const bool left = CPROJECT.sketchAsEntities == 1;
    CPROJECT.sketchAsEntities = 0;
    return left;
}

TEST_F(Dispatcher, NamesAreComparedBlankPaddedAndByBytes) {
    const struct {
        const char* name;
        bool leaves;
    } cases[] = {
        {"RETURNMAIN  ", true},
        {"returnmain", false},
        {"RETURNMAINX", false},
        {"RETURNMAI", false},
        {"RETURNMAIN", true},
        {"RETURN", false},
        {"RETURNM", false},
        {" RETURNMAIN", false},
        {"SCROLLS", false},
        {"FOO", false},
        {"", false},
        {"   ", false},
    };
    Left();
    for (const auto& c : cases) {
        RunPluginCommand(c.name);
        EXPECT_EQ(Left(), c.leaves) << '"' << c.name << '"';
    }
}

TEST_F(Dispatcher, LongNameReachesTheDispatcherCutToTheField) {
    // 200 characters: the first 80 match no literal.
    std::string name(200, 'A');
    name.replace(0, 10, "RETURNMAIN");
    Left();
    RunPluginCommand(name.c_str());
    EXPECT_FALSE(Left());
    ASSERT_EQ(log_.CallsOf("TrimmedLength").size(), 1U);
    EXPECT_EQ(log_.CallsOf("TrimmedLength")[0],
              "TrimmedLength(\"RETURNMAIN" + std::string(70, 'A') + "\")");

    // The name is cut at 80 bytes, so "RETURNMAIN" followed by 70 blanks and more text matches.
    std::string padded = "RETURNMAIN" + std::string(70, ' ') + "TAIL";
    RunPluginCommand(padded.c_str());
    EXPECT_TRUE(Left());
}

TEST_F(Dispatcher, HostLengthOutsideTheFieldIsClamped) {
    class WildHost final : public CCfgHost {
    public:
        int answer = 0;
        int TrimmedLength(const char*, int) override { return answer; }
    } wild;
    const ScopedHost useWild(&wild);
    // A negative length counts as 0; one beyond the field is cut to the field, whose blanks
    // then take part in the blank-padded comparison.
    Left();
    wild.answer = -5;
    RunPluginCommand("RETURNMAIN");
    EXPECT_FALSE(Left());
    wild.answer = 1000;
    RunPluginCommand("RETURNMAIN");
    EXPECT_TRUE(Left());
}

TEST_F(Dispatcher, WithoutHostEveryCommandIsIgnored) {
    const ScopedHost noHost(nullptr);
    ISTATEFB = 1;
    for (const char* name : {"MOVEFBBZ", "DELDEBUG", "RETURNMAIN", "LIEFENGYS"}) {
        EXPECT_EQ(RunPluginCommand(name), 0);
    }
}

TEST_F(Dispatcher, SmallRoutines) {
    int state = -1;
    ISTATEFB = 2;
    GETSTAT(state);
    EXPECT_EQ(state, 2);

    RETURNMAIN();
    UPDATALAYERCOMBOX();
    EXPECT_TRUE(log_.Calls().empty());
}

TEST_F(Dispatcher, StatusBarScaleShowsTheTruncatedScale) {
    const struct {
        float scale;
        const char* shown;
    } cases[] = {
        {100.0F, "ShowStatusText(3, \"当前比例尺 (1:100)\")"},
        {99.9F, "ShowStatusText(3, \"当前比例尺 (1:99)\")"},
        {1.0F, "ShowStatusText(3, \"当前比例尺 (1:1)\")"},
        {9999999.0F, "ShowStatusText(3, \"当前比例尺 (1:9999999)\")"},
        {-5.0F, "ShowStatusText(3, \"当前比例尺 (1:-5)\")"},
    };
    for (const auto& c : cases) {
        log_.Clear();
        DISP_CURRENT_LAYER_AND_BLP(c.scale);
        EXPECT_EQ(log_.Calls(), std::vector<std::string>{c.shown}) << c.scale;
    }
}
