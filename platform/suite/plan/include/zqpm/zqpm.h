// The suite's foundation plan module: draws the plan's components from the plan-drawing switches
// of the foundation main module.
#pragma once

extern "C" {

// Draws the plan of the loaded model into the current drawing of the host: the axis lines with
// bubbles in rows holding the axis names of the model, the columns, then the line components of
// every kind (outlines with their names) through the module's plan-drawing library. Answers 0.
int ZQPM_HPM();

} // extern "C"

namespace zqpm {

// How many times ZQPM_HPM has run (tests).
int DrawCount();

} // namespace zqpm
