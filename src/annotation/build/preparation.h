// The preparation entries of the annotation run: the design's data prepared for "DRAWFBGJBZ",
// the annotations rebuilt from the design and drawn, and the data of an existing drawing
// prepared at start-up. Every argument by reference.
#pragma once

// Reads the results, runs the design (mode 12), makes the plan drawing current and fills the
// store from the design; status 0 when the annotation run may follow, 1 when nothing was
// prepared.
void ZHUNBEIFBDATA(int& status);
// Rebuilds the store from the design in the mode and draws every beam's annotations.
void BIAOZHUGJ(const int& mode);

namespace annotation {
// How many annotation runs (BIAOZHUGJ) this load of the module has made.
int AnnotationRuns();
} // namespace annotation
// Prepares the data of an existing drawing (design mode 13, the saved store), drawing nothing.
// Exported by name; its one argument is not read. ELF reserves "@" for symbol versions, so the
// decorated name of the suite's Windows build has no counterpart here.
extern "C" void ZHUNBEIFBDATA_FOROLDTU(const int& unused);
