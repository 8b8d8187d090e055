// The test programs call the module's routines without a host loading the module: the hand-overs
// upward are registered before main, as the load registers them.
#include "plugin/startup.h"

namespace {

struct RegisterAtStart {
    RegisterAtStart() { plugin::RegisterHandovers(); }
} g_registerAtStart;

} // namespace
