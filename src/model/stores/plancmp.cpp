// The plan-component record, one process-wide instance.
#include "model/stores/plancmp.h"

model::PlanComponentRecord CPLANCMP{};

float GETUPELV() {
    constexpr float kFloor = -10000000.0F;
    return CPLANCMP.upperElevation < kFloor ? 0.0F : CPLANCMP.upperElevation;
}
