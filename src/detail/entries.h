// Entries of the beam detail drawings that the plug-in shell calls.
#pragma once

// Empties the detail sheet.
void FBEAMINIT();
void FBEAM_LPM();
void YIDONGDY();
void EF44(const int& mode);
// Draws the stored slab and foundation reinforcement lines on the current drawing.
void DRAWGJ(const int& flag);
// The plan's rebar table of the slab bars: the frame for frameRows rows, rows 1..barRows of JGJ,
// its top-left corner at (x, y).
void BGJB(const int& frameRows, const int& barRows, const float& x, const float& y);
