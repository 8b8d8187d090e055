// The design's hand-over of continuous beams and their spans to the annotation store. The
// annotation subsystem, which owns the store, defines these (annotation/buildentries.cpp); the
// design only calls them.
#pragma once

// Appends the name record of continuous beam n.
void ADDFBPFWEIZHI(const int& n);
