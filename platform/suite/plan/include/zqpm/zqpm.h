// The suite's foundation plan module: draws the plan's components from the plan-drawing switches
// of the foundation main module.
#pragma once

extern "C" {

// Draws the plan of the loaded model. Answers 0 when done. For now it draws nothing: the module
// calls it after erasing the component layers, and relies only on the call and its result.
int ZQPM_HPM();

} // extern "C"

namespace zqpm {

// How many times ZQPM_HPM has run (tests).
int DrawCount();

} // namespace zqpm
