// The table of named host callbacks that the host hands over with message 27.
#pragma once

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
