// The span annotation records: the bars the design chose per analysis element gathered into the
// spans of each continuous beam and handed to the annotation store.
#pragma once

struct FbpfSpanRecord;

// Splits beam groups whose elements do not join end to end, builds the continuous beams and
// their spans and, except in mode 13 (start-up), makes the annotation records of every span.
extern "C" void GETBEAMGJ(const int& mode);
// The first and last analysis element of the span of beam b from plan component c1 to c2; 0 when
// not found.
void FBEAMDUAN_DY(const int& b, const int& c1, const int& c2, int& first, int& last);
// Makes two support bar descriptions (four groups each) equal to the one of larger area.
void CHANGJDGJ(int* C1, int* D1, int* F1, int* C2, int* D2, int* F2);

namespace design {
// Cuts every beam group at the first element that does not end where the next one starts; the
// rest becomes a group of its own behind the others, visited (and cut again) later in the walk.
void SplitBrokenGroups();
// The span records 1..n of continuous beam b into table: each span's elements found, its bars
// chosen from them, shared supports made equal and cantilever end spans completed.
void MakeSpanRecords(int b, int n, FbpfSpanRecord* table);
} // namespace design
