// The plan-component record, one process-wide instance.
#include "model/plancmp.h"

model::PlanComponentRecord CPLANCMP{};
