// The display state of the plan components.
#include "plan/components/displaystate.h"

extern "C" {
plan::ComponentDrawRecord CCMPDRAW{};
}
