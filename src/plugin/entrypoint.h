// The plug-in entry: the host's life-cycle messages, command registration and the command
// callback.
#pragma once

#include "cmdmgr/protocol.h"

#include <array>

// The command group every command is registered under.
inline constexpr const char* kCommandGroup = "PLG_ZQPFT";

extern "C" {
// The host's one entry into the module. Answers 0 for every message.
int EntryPoint(int type, void* record);
// The command callback registered for every command. Answers 0 whatever the command did.
int RunPluginCommand(const char* name);
}

void RegisterPluginCommands();
// The handlers of the host's messages: 1 load, 2 unload, 12 menu item, 27 host callback,
// 1282 module start-up.
void OnHostLoad();
void OnHostUnload();
void OnHostMenu(const MenuItemRecord& record);
void OnHostCallback(const HostCallbackRecord& record);
void OnHostInit();

namespace plugin {

// The 35 registered command names, in registration order.
inline constexpr std::array<const char*, 35> kRegisteredCommands{
    "FBEDITGJ",   "IDM_SBEAMGJ_EDIT", "DRAWFBGJBZ",  "FBPARA",     "PLPARA",     "LIEFENGYS",
    "HOR_BZ_KG",  "VER_BZ_KG",        "MOVE_GJBZ",   "CHANGEZFDX", "WRITETNAME", "LMBREDRAW",
    "LMBDIMBLK",  "MOVEFBBZ",         "LPMEDITPARA", "LIANLIANG",  "POINTDUAN",  "DELDEBUG",
    "FUJIAGUJIN", "EDITFJGJ",         "EDITOLDGJ",   "DELFJGJ",    "EDITTOP",    "LEFTGJ",
    "RIGHTGJ",    "BOTTOMINSIDE",     "FBEAMGUJIN",  "MIDEDIT",    "RELAYER",    "SHOWFGZ",
    "WRITEDBG",   "DELALLFJGJ",       "REPLACEBZ",   "SCROLLS",    "FBDLL_RDBLP"};
// The names the dispatcher runs although they are not registered (the host's menus call them).
inline constexpr std::array<const char*, 5> kUnregisteredCommands{"012", "014", "09", "RETURNMAIN",
                                                                  "RETURN"};
// The menu-item names message 12 acts on.
inline constexpr std::array<const char*, 3> kMenuItems{"IDM_CRACK", "IDM_GJFLEDIT",
                                                       "IDM_SELDRWLPM"};

} // namespace plugin
