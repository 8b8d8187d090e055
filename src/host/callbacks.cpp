// The table of named host callbacks.
#include "host/callbacks.h"

std::array<void*, HOST_CALLBACK_COUNT> g_HostCallbacks{};
