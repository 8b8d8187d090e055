// The suite's foundation plan module: draws the plan's components from the plan-drawing switches
// of the foundation main module.
#pragma once

#include <cstddef>

extern "C" {

// Draws the plan of the loaded model into the current drawing of the host: the axis lines with
// bubbles in rows holding the axis names of the model (in place of those drawn before), then
// through the module's plan-drawing library the columns with their caps, the line components of
// every kind (outlines with their names), the isolated footings with their kind names, the piles
// and the pile caps, each only when its switch of NEF_ZQPMSGT_PARA is on (columns, walls with
// ring beams and full-height walls, piles, raft with slab bands, pile caps, isolated footings,
// strip footings, tie beams, elastic-foundation beams). Before drawing it fills the module's
// plan-component record: the label settings at the plan's scale and the isolated footings of the
// model. Answers 0.
int ZQPM_HPM();

} // extern "C"

namespace zqpm {

// How many times ZQPM_HPM has run (tests).
int DrawCount();

// The foundation-beam names the last ZQPM_HPM placed, and how many texts and pieces of lines the
// searches for their clear places examined (tests: a search asks only the things near it).
struct NameSearch {
    std::size_t names = 0;
    std::size_t examined = 0;
};
NameSearch LastNameSearch();

} // namespace zqpm
