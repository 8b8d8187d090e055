// Entries of the beam detail drawings that the plug-in shell calls.
#pragma once

// Empties the detail sheet.
void FBEAMINIT();
void FBEAM_LPM();
void YIDONGDY();
void EF44(const int& mode);
