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
