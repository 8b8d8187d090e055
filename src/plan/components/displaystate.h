// The display state of the plan components, read by the plan drawing routines.
#pragma once

#include <cstdint>

namespace plan {

struct alignas(4) ComponentDrawRecord {
    // 2 plan outlines with their names, 3 solids; start-up sets 2.
    std::int32_t displayState;
};

} // namespace plan

extern "C" {
extern plan::ComponentDrawRecord CCMPDRAW;
}
