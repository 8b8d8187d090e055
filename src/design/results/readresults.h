// Reading the analysis results of "EF_DATA.ef" into the beam-design records.
#pragma once

// Copies the counts and options of the analysis, the section table, the elements and nodes, the
// beam groups and the slab data from the keyed result store into the design records, lengths and
// section sizes converted to whole millimetres. Answers 0 when the results were read; 1 when
// there are none to read (the store did not open) or when a count of the store exceeds the
// room of the records: the user has then been told why, nothing was read into the records and
// their counts are 0. Callers that follow the numeric calling form may ignore the answer.
//
// A store that is damaged (a read past its end, a region beyond its room) ends the reading at the
// first failing read with one message naming the file and the variable; the answer is then 1.
extern "C" int RD_EFDATA();

namespace design {
// Whether the last RD_EFDATA read the whole store; the design runs only on results read whole.
bool ResultsReadWhole();
// Whether the last RD_EFDATA refused the store for a count over the room of the records. The
// message naming the count and the room is given once: a later read that refuses the same count
// says nothing more, until ForgetCapacityRefusal (a model read afresh).
bool ResultsOverCapacity();
void ForgetCapacityRefusal();
} // namespace design
