// The plug-in protocol between the host and a module: the message types the host sends to the
// module's EntryPoint and the records that come with them.
#pragma once

#include <cstdint>

extern "C" {

// The module's one entry: a message type and the address of its record. Answers 0.
using PluginEntry = int (*)(int type, void* record);

enum HostMessage : int {
    HOST_LOAD = 1,
    HOST_UNLOAD = 2,
    HOST_MENU_ITEM = 12,
    HOST_CALLBACK = 27,
    HOST_MODULE_START = 1282,
};

// Record of message 12: a menu item's name and its run flag. The second field is not read.
struct MenuItemRecord {
    const char* name;
    std::intptr_t unused;
    int runFlag; // any non-zero value counts as set
};

// Record of message 27: a callback's name and its value, whose meaning belongs to the callback.
// For "EXFUNC_XALADW" the value is the address of a float the host owns (the plan scale).
struct HostCallbackRecord {
    const char* name;
    void* value;
};
}
