// The state files of the annotation run: "JZBZ_DAT.STA" keeps the chosen source of analysis
// results, "FBEAM_DAT.DATA" hands the continuous-beam layout to the suite's other modules.
#pragma once

// Writes the choice, then the two spare values, a line each; a write failure is reported.
void WRITEJZBZDATAS(const float& spare1, const float& spare2, const int& choice);
// Reads the file when it exists. A choice other than 0, 1 or 2, or a line that does not read,
// leaves the output (and those after it) as it was.
void READJZBZDATAS(float& spare1, float& spare2, int& choice);
// Writes the element codes, span counts and span records; without foundation-beam elements the
// file is deleted, and when the design has no continuous beams (its results did not read) the
// file is left as it was. A write failure is reported.
void WRITEFBEAMDATAS();

namespace annotation {
// What the last write of a file did: nothing to write, written, left as it was on purpose, or
// refused by the system (the old file kept).
enum class SaveOutcome { NONE, SAVED, KEPT, FAILED };
// Of the last WRITEFBEAMDATAS, and of the last save of the store's file ".//fbeam.gj".
SaveOutcome LastBeamLayoutSave();
SaveOutcome LastStoreSave();
} // namespace annotation
