// Entries of the foundation-beam design that the plug-in shell calls.
#pragma once

// Makes the crack-width drawing "BEAMCRACK.t".
void CRACKWIDECALCU();
// Opens the bar-editing view "FBOLDGJ.t".
void EDITOLDGJ();
// Check drawing of beam and span numbers (command "LIANLIANG").
void TESTCBNO();
