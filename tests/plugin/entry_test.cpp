// The plug-in entry: message types, command registration, menu items and host callbacks.
#include "plugintest.h"
#include "scopedhandovers.h"
#include "tempfolder.h"

#include "annotation/build/beamprefix.h"
#include "annotation/build/buildentries.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storeentries.h"
#include "detail/sheet/sheet.h"
#include "zqmain/records.h"

#include <algorithm>

#include <cstring>

using Entry = PluginTest;

// The fixture empties the command manager before each test, so the registrations counted here come
// from this load alone. Order matters as well as membership: entry i of the manager must be entry
// i of kRegisteredCommands.
TEST_F(Entry, LoadRegistersTheCommandsInOrderAndUnloadRemovesThem) {
    EXPECT_EQ(EntryPoint(HOST_LOAD, nullptr), 0);
    // Asserted, not just expected, because the loop below uses 35 as its bound for both the
    // manager and the name table.
    ASSERT_EQ(cmdmgr::Count(), 35);
    for (int i = 0; i < 35; ++i) {
        cmdmgr::Registration r{};
        ASSERT_TRUE(cmdmgr::At(i, r));
        EXPECT_STREQ(r.group, "PLG_ZQPFT");
        EXPECT_STREQ(r.name, plugin::kRegisteredCommands[static_cast<std::size_t>(i)]);
    }
    // The function pointer itself is compared: the command is registered with the common
    // dispatcher, which then picks the routine by name.
    EXPECT_EQ(cmdmgr::Find("DRAWFBGJBZ"), &RunPluginCommand);
    EXPECT_STREQ(plugin::kRegisteredCommands.front(), "FBEDITGJ");
    EXPECT_STREQ(plugin::kRegisteredCommands.back(), "FBDLL_RDBLP");

    EXPECT_EQ(EntryPoint(HOST_UNLOAD, nullptr), 0);
    EXPECT_EQ(cmdmgr::Count(), 0);
}

// Before the load nothing receives the hand-overs upward; the load points each at the
// annotation store's implementation, and the settings' hand-over then reaches the store.
TEST_F(Entry, LoadRegistersTheAnnotationStoreForTheHandoversUpward) {
    // The registered hand-overs are process-wide, so a load in an earlier test could still be in
    // force; starting from an empty table makes the first call below prove something.
    ScopedHandovers none(host::StoreHandovers{});
    // g_MainFbpf outlives the test, so its prefix is kept here and put back before the unload.
    const std::string prefix = g_MainFbpf.m_strPrefix;
    SetAnnotationBeamPrefix("ZZ");
    EXPECT_EQ(g_MainFbpf.m_strPrefix, prefix);

    EXPECT_EQ(EntryPoint(HOST_LOAD, nullptr), 0);
    const host::StoreHandovers& h = host::RegisteredStoreHandovers();
    // These lines compare addresses only. The prefix is the one hand-over that is also called
    // through, at both ends: without effect before the load, reaching the store after it.
    EXPECT_EQ(h.setBeamPrefix, &annotation::SetBeamPrefix);
    EXPECT_EQ(h.setStyle, &annotation::SetStyle);
    EXPECT_EQ(h.addBeamName, &annotation::AddBeamName);
    EXPECT_EQ(h.makeBeam, &annotation::MakeBeam);
    EXPECT_EQ(h.groupBeams, &annotation::GroupBeams);
    EXPECT_EQ(h.setBaseElevations, &annotation::SetBaseElevations);
    SetAnnotationBeamPrefix("ZZ");
    EXPECT_EQ(g_MainFbpf.m_strPrefix, "ZZ");
    g_MainFbpf.m_strPrefix = prefix;
    EXPECT_EQ(EntryPoint(HOST_UNLOAD, nullptr), 0);
}

TEST_F(Entry, StartUpRunsTheModuleStartUpEachTime) {
    TempFolder folder{TempFolder::Cwd::ENTER}; // no model file
    // 0 is the value for which start-up prepares an existing drawing; with 1 the two preparations
    // expected at the end would not begin.
    NEF_DRAWTP = 0;
    for (int run = 0; run < 2; ++run) {
        // Both values are spoiled again inside the loop, otherwise the second run would find the
        // zeros of the first and pass without resetting anything.
        ISTATEFB = 2;
        CFBSHEET.NSHEETBEAM = 3;
        EXPECT_EQ(EntryPoint(HOST_MODULE_START, nullptr), 0);
        EXPECT_EQ(ISTATEFB, 0) << run;
        EXPECT_EQ(CFBSHEET.NSHEETBEAM, 0) << run;
    }
    // Each start-up switches the host's start-up switches off and asks for the preparation of
    // the existing drawing.
    EXPECT_EQ(log_.CallsOf("SetInitFlag").size(), 2U);
    EXPECT_EQ(PreparationsBegun(log_), 2);
}

TEST_F(Entry, OtherMessagesAreAnsweredZeroAndChangeNothing) {
    for (int type : {4, 10, 31, 36, 3, 1000, -1, 0}) {
        int dummy = 7;
        // A handled message is answered 0 too, so the answer alone proves little; the empty
        // command manager and call log checked at the end show that nothing ran.
        EXPECT_EQ(EntryPoint(type, &dummy), 0) << type;
    }
    // Records that are missing are ignored, not followed.
    EXPECT_EQ(EntryPoint(HOST_MENU_ITEM, nullptr), 0);
    EXPECT_EQ(EntryPoint(HOST_CALLBACK, nullptr), 0);
    EXPECT_EQ(cmdmgr::Count(), 0);
    EXPECT_TRUE(log_.Calls().empty());
}

struct CallbackCase {
    const char* name;
    int slot; // -1: no slot filled
};

class HostCallbacks : public PluginTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(HostCallbacks, NameFillsItsSlot) {
    int value = 0;
    // Only the address of value matters: the slot must hold the very pointer handed over, and its
    // content is not looked at.
    HostCallbackRecord r{GetParam().name, &value};
    EXPECT_EQ(EntryPoint(HOST_CALLBACK, &r), 0);
    // All slots are checked, not just the expected one, so a name that also filled a second slot
    // would fail. With slot -1 no s matches and each slot must still be null.
    for (int s = 0; s < HOST_CALLBACK_COUNT; ++s) {
        EXPECT_EQ(g_HostCallbacks[static_cast<std::size_t>(s)],
                  s == GetParam().slot ? &value : nullptr)
            << "slot " << kHostCallbackNames[static_cast<std::size_t>(s)];
    }
}

// A callback name is found anywhere in the text and without regard to ASCII case, but by whole GBK
// characters. Bytes 81 65 form one character, so the first GBK case leaves "XLOAD_MENU", which
// matches nothing, while the second has a full "EXLOAD_MENU" after the pair. The literals are
// split because "e" is a hex digit and would otherwise be read as part of the \x81 escape.
INSTANTIATE_TEST_SUITE_P(Names, HostCallbacks,
                         ::testing::Values(CallbackCase{"EXFUNC_XALADW", EXFUNC_XALADW},
                                           CallbackCase{"exfunc_xaladw", EXFUNC_XALADW},
                                           CallbackCase{"my_Exfunc_XalaDw_v2", EXFUNC_XALADW},
                                           CallbackCase{"EXLOAD_MENU", EXLOAD_MENU},
                                           // "EXLOAD_DLL" does not occur in "EXUNLOAD_DLL".
                                           CallbackCase{"EXUNLOAD_DLL", EXUNLOAD_DLL},
                                           CallbackCase{"exload_dll", EXLOAD_DLL},
                                           CallbackCase{"EXENABLE_MENUBUTTON", EXENABLE_MENUBUTTON},
                                           CallbackCase{"EXAPP", -1}, CallbackCase{"", -1},
                                           // A GBK pair whose trail byte is "e": upper-casing it
                                           // would make "EXLOAD_MENU" appear.
                                           CallbackCase{"\x81"
                                                        "eXLOAD_MENU",
                                                        -1},
                                           CallbackCase{"\x81"
                                                        "eEXLOAD_MENU",
                                                        EXLOAD_MENU}));

TEST_F(Entry, SecondCallbackOfTheSameNameReplacesTheValue) {
    int first = 0, second = 0;
    HostCallbackRecord a{"EXFUNC_XALADW", &first};
    HostCallbackRecord b{"exfunc_xaladw", &second};
    EntryPoint(HOST_CALLBACK, &a);
    EntryPoint(HOST_CALLBACK, &b);
    EXPECT_EQ(g_HostCallbacks[EXFUNC_XALADW], &second);
}

struct MenuCase {
    const char* name;
    int flag;
    int state; // ISTATEFB
    std::vector<std::string> calls;
};

class MenuItems : public PluginTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuItems, RunTheirRoutines) {
    TempFolder folder{TempFolder::Cwd::ENTER}; // the drawings' folder is made in the current one
    ISTATEFB = GetParam().state;
    // Filled beforehand so that both outcomes show: 0 means the sheet was emptied, 3 that it was
    // left alone.
    CFBSHEET.NSHEETBEAM = 3;
    MenuItemRecord r{GetParam().name, 12345, GetParam().flag};
    EXPECT_EQ(EntryPoint(HOST_MENU_ITEM, &r), 0);
    // "FBEAMINIT()" in the table stands for the emptied detail sheet; the others are recorded.
    std::vector<std::string> expected = GetParam().calls;
    const auto sheet = std::find(expected.begin(), expected.end(), "FBEAMINIT()");
    const bool emptied = sheet != expected.end();
    // ExpectHostCalls does not know this marker and would leave it in the list, failing the check
    // for an empty list below.
    if (emptied)
        expected.erase(sheet);
    ExpectHostCalls(expected);
    // Each marker that was checked has been removed, so anything left is an entry the test did not
    // understand, such as a misspelt operation.
    EXPECT_TRUE(expected.empty());
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, emptied ? 0 : 3);
}

const std::vector<std::string> kBackToMain{"IsDrawingModified", "FBEAMINIT()"};

// Any flag but 0 starts the item, -5 as well as 1, and 0 goes back to the main drawing.
// IDM_SELDRWLPM with flag 1 also depends on the state: nothing at 0, an emptied sheet at 1. Unlike
// command names, item names must match exactly, so a trailing blank or lower case does nothing.
INSTANTIATE_TEST_SUITE_P(FlagByName, MenuItems,
                         ::testing::Values(MenuCase{"IDM_CRACK", 1, 0, {"OpenDrawing"}},
                                           MenuCase{"IDM_GJFLEDIT", 1, 0, {"OpenDrawing"}},
                                           MenuCase{"IDM_GJFLEDIT", -5, 0, {"OpenDrawing"}},
                                           MenuCase{"IDM_SELDRWLPM", 1, 0, {}},
                                           MenuCase{"IDM_SELDRWLPM", 1, 1, {"FBEAMINIT()"}},
                                           MenuCase{"IDM_GJFLEDIT", 0, 0, kBackToMain},
                                           MenuCase{"IDM_CRACK", 0, 0, kBackToMain},
                                           MenuCase{"IDM_SELDRWLPM", 0, 2, kBackToMain},
                                           MenuCase{"idm_crack", 1, 1, {}},
                                           MenuCase{"IDM_CRACK ", 1, 1, {}},
                                           MenuCase{"IDM_OTHER", 0, 1, {}}));
