// The layer copy "09": the routines after the file choice, which list the layers of another
// drawing file and copy the entities of the chosen layers into the working drawing.
#pragma once

namespace plan {
// The drawing number the other drawing file is opened under while "09" runs.
inline constexpr int kOtherDrawing = 78;
} // namespace plan

// Opens the drawing file named in the field (up to a zero byte, trailing blanks not counted) as
// drawing 78, lets the user tick its layers (at most 100, by number) in dialog 2019 and copies
// the ticked ones into the drawing that was current when it was called. A name that is empty, a
// folder, missing, the working drawing's own file or a file the host cannot read is reported
// and nothing is copied.
void LYR_STAT_NEW(const char* name, int nameLen);
// Copies the entities of drawing 78 that lie on one of the count layers into the working drawing
// (types up to 10000, 10005 and 10008; none between a 10006 and the next 10007; none whose state
// is negative), then closes drawing 78 and makes the working drawing current again.
void COPY_OTHER_DRAW(const int& count, const int* layers);
