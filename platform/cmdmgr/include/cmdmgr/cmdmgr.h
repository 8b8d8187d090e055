// The host's command manager: commands registered by group, run by name.
#pragma once

extern "C" {

// A command callback receives the command name as a NUL-terminated text.
using CmdCallback = int (*)(const char* name);

int RegisterCmd(const char* group, const char* name, CmdCallback callback);
int UnRegisterCmdGroup(const char* group);
}

namespace cmdmgr {

// The host side: what orva and the tests use to run and inspect commands.
struct Registration {
    const char* group;
    const char* name;
};

// The callback registered for the name, or null.
CmdCallback Find(const char* name);
// The callback of the most recent registration still in force, whatever its name: the host's
// menus pass names such as "012" to it that were never registered.
CmdCallback AnyCallback();
// Number of registered commands and the i-th of them (group, name), in registration order.
int Count();
bool At(int i, Registration& out);
// Forget every registration (a new host session).
void Reset();

} // namespace cmdmgr
