// The display state of the plan components.
#include "plan/components/cmpdraw.h"

extern "C" {
plan::ComponentDrawRecord CCMPDRAW{};
}
