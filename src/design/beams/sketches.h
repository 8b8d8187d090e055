// Check sketches of the design input: the analysis elements with their numbers and the two groups
// of point values of AG, written onto the current drawing. No command draws them.
#pragma once

#include <string>

// Each element's label "L i- e-R j" beside its midpoint and its nine value pairs along it.
void DRAWFBSECGJ();
// As DRAWFBSECGJ with the node numbers and node circles, the label further out and the values
// moved off the element line.
void DRAWFBSECGJ1();

namespace design {

// v right-aligned in a field of w characters; a number wider than the field is written in full,
// so a sketch never shows asterisks in place of a value.
std::string FieldOrFull(long long v, int w);

} // namespace design
