// The elevation command's own steps: picking one beam for the detail sheet and joining the sheet
// beams whose ends meet. Every argument by reference.
#pragma once

namespace detail {

// Picks a plan component for the sheet: element the component (0 none), beam its continuous
// beam; status 1 when the user ended the input (Esc, Del, or any answer without a point but
// another key), 3 for another key.
void PickSheetBeam(int& element, int& beam, int& status);
// Joins sheet beams where one ends at the node where another begins and runs on in the same
// direction; the beam that takes the other in keeps its name. More than 10 sheet beams are left
// unjoined with a message (false).
bool JoinSheetBeams();
// The element table restored from the design driver's copies (signed sections: a cantilever's
// negative), so that the detailing starts from the designed values; the sheet command's first
// step.
void RestoreElementTable();
// True, with the message, when there are no designed beams to draw a sheet of: no beams, or the
// results of either source did not read or were refused (the beams would have no bars).
bool NoDesignForSheet();

} // namespace detail

void GETLPMFB(int& element, int& beam, int& status);
void LINKBEAM();
