// Entries of the foundation-beam design that the plug-in shell calls.
#pragma once

// Prepares the beam data of "DRAWFBGJBZ"; status 0 when the data was prepared.
void ZHUNBEIFBDATA(int& status);
// Rebuilds the annotation records from the design and draws them (the dispatcher passes 12).
void BIAOZHUGJ(const int& mode);
// Makes the crack-width drawing "BEAMCRACK.t".
void CRACKWIDECALCU();
// Opens the bar-editing view "FBOLDGJ.t".
void EDITOLDGJ();
// Check drawing of beam and span numbers (command "LIANLIANG").
void TESTCBNO();

// Prepares the beam data of an existing drawing at start-up. Exported by name; its one argument
// is not read. ELF reserves "@" for symbol versions, so the decorated name of the suite's
// Windows build has no counterpart here.
extern "C" void ZHUNBEIFBDATA_FOROLDTU(const int& unused);
