// The two export records through which the drawings read a beam's collective annotation and a
// span's in-situ annotation from the store.
#pragma once

#include "annotation/store/storeentries.h"

// The collective annotation of the beam last read by GETLIBCOMBINATION, and the in-situ
// annotation of the span last read by GETLIBLOCALSTEEL. Single process-wide records: every
// query overwrites them.
extern FbpfJzExport g_LibCombination;
extern FbpfYwExport g_LibLocalSteel;

// Clears the collective record (empty name and texts, section and cantilever code 0, relative
// elevation 99.0) and fills it from the store's record of the beam.
void GETLIBCOMBINATION(const int& beam);
// Clears the in-situ record (empty texts, section 0, elevation 99.0) and fills it from the
// span's own record; a span without one keeps the cleared values. The text is not read.
void GETLIBLOCALSTEEL(const int& beam, const int& span, const char* text, int textLength);
