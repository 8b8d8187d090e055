// CPLANCMP: the plan-component data of the plan drawings: isolated-footing kinds, the footing
// placed at each plan node and the strip-footing count.
#pragma once

// The record's layout is declared in the suite's plan-module interface (zqpm/plancmp.h), which
// the module and the plan module both compile against, so its field order is free; further
// plan-drawing fields (text sizes, name switches, name tables, bottom elevations) are appended
// there by the routines that use them. The module defines the record and exports it by name; the
// plan module fills its label settings in place. Zero at load; nothing in the module writes the
// footing fields, so no footing is found until something fills them.

#include "zqpm/plancmp.h"

namespace model {

using zqpm::FootingKind;
using zqpm::kMaxFootingKinds;
using zqpm::kMaxFootingSteps;
using zqpm::NodeFooting;
using zqpm::PlanComponentRecord;

} // namespace model

extern model::PlanComponentRecord CPLANCMP;

// The upper elevation (mm) up to which columns and walls are drawn as solids: the record's upper
// elevation, or 0.0 when it lies below -10,000,000.0. C name: the plan module reaches it by name.
extern "C" float GETUPELV();
