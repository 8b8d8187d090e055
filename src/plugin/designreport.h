// The design report for orva's designdump statement: the design records dumped readably, each
// element labelled with the span of the annotation store that holds it.
#pragma once

// Writes the report to the named file (written whole or not at all); 0 on success, 1 when the
// file cannot be written.
extern "C" int DESIGNDUMP(const char* path);
