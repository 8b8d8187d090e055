// The plan-component record, one process-wide instance.
#include "model/stores/plancmp.h"

model::PlanComponentRecord CPLANCMP{};
