// The suite's foundation plan module: draws the plan's components from the plan-drawing switches
// of the foundation main module.
#pragma once

extern "C" {

// Draws the plan of the loaded model into the current drawing of the host: the axis lines with
// bubbles in rows holding the axis names of the model (in place of those drawn before), the
// columns, then the line components of every kind (outlines with their names) through the
// module's plan-drawing library, each only when its switch of NEF_ZQPMSGT_PARA is on (columns,
// column fill, walls with ring beams and full-height walls, raft with slab bands, strip
// footings, tie beams, elastic-foundation beams). Answers 0.
int ZQPM_HPM();

} // extern "C"

namespace zqpm {

// How many times ZQPM_HPM has run (tests).
int DrawCount();

} // namespace zqpm
