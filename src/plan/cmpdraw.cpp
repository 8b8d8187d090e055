// The display state of the plan components.
#include "plan/cmpdraw.h"

extern "C" {
plan::ComponentDrawRecord CCMPDRAW{};
}
