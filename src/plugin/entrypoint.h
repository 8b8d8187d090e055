// The plug-in entry: the host's life-cycle messages, command registration, the command callback
// and the table of host callbacks.
#pragma once

#include "cmdmgr/protocol.h"

#include <array>

// The ten host callback slots, in the order their names are tested.
enum HostCallbackSlot : int {
    EXLOAD_MENU,
    EXLOAD_DLL,
    EXUNLOAD_DLL,
    EXRUN_COMMAND,
    EXCOLLAPSESCREENMENUROOT,
    EXCHANGE_LAYER,
    EXCHANGE_METHOD,
    EXAPP_EXIT,
    EXENABLE_MENUBUTTON,
    EXFUNC_XALADW,
    HOST_CALLBACK_COUNT
};
inline constexpr std::array<const char*, HOST_CALLBACK_COUNT> kHostCallbackNames{
    "EXLOAD_MENU",
    "EXLOAD_DLL",
    "EXUNLOAD_DLL",
    "EXRUN_COMMAND",
    "EXCOLLAPSESCREENMENUROOT",
    "EXCHANGE_LAYER",
    "EXCHANGE_METHOD",
    "EXAPP_EXIT",
    "EXENABLE_MENUBUTTON",
    "EXFUNC_XALADW"};

// Null until message 27 fills a slot; only EXFUNC_XALADW is ever read.
extern std::array<void*, HOST_CALLBACK_COUNT> g_HostCallbacks;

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
extern const std::array<const char*, 35> kRegisteredCommands;

} // namespace plugin
