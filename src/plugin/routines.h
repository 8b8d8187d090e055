// The module's routines that no command, menu item or message reaches, callable by name from a
// host script (orva's "routine" statement), so that the demo can show them.
#pragma once

// Runs the routine of that name (ASCII); 0 when it ran, 1 when the module has no such routine.
extern "C" int CALLROUTINE(const char* name);
