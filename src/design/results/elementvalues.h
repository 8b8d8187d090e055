// The element result values of the design (AG, VEND, MEND) from the keyed store's A_5 blocks or
// from the result segments of the beam table "BEAMEF.ZJ", and the beam groups of the latter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace design {

// One result segment of "BEAMEF.ZJ" (record bytes 4 to 51).
struct BeamTableRecord {
    float x1, y1, x2, y2;
    float f5, f6, f7, f8, f9, f10, f11, f12;
};

// The beam table, read whole once: record 1 holds the count N, records 2..N+1 the segments.
struct BeamTable {
    std::int32_t count = 0; // N of record 1 (<= 0: no data)
    std::vector<BeamTableRecord> records;
};

inline constexpr const char* kBeamTableFile = "BEAMEF.ZJ";
// The largest magnitude a result value can have (kN, kN·m, cm², mm of plan coordinates): far
// beyond any foundation, so that a value past it is a damaged one.
inline constexpr float kMaxResultValue = 1.0e7F;

// The index of the first of the n values that is not finite or is beyond kMaxResultValue in
// magnitude; -1 when every one is sound.
int FirstUnsoundValue(const float* values, int n);
inline constexpr int kBeamTableUnit = 88;
inline constexpr int kBeamTableRecordBytes = 88;

// The count N of record 1 of "BEAMEF.ZJ"; false when the file is missing or has no first record.
// The file is only read.
bool ReadBeamTableCount(std::int32_t& count);
// Reads the N records of the beam table. False, with `error` saying why, when the file cannot
// be read, holds fewer records than its count, or holds a value that is not finite or beyond
// kMaxResultValue (named by its segment and field); a count of 0 or less reads no record.
bool ReadBeamTable(BeamTable& table, std::string& error);

// Source 1: MEND(e, 1..3) and VEND(e, 1..2) from the A_5 block of element e that lies in
// CFBDESIGN.A_5 (11 rows, nhzs columns, column m = nhzs - 2 for MEND).
void ElementValuesFromBlock(int e, int nhzs);
// Source 2: VEND(e, ..) and AG(e, ..) from the segments of the table that lie along element e
// (parallel, overlapping, less than 500 mm away); MEND(e, ..) 0.
void ElementValuesFromTable(int e, const BeamTable& table);
// Both sources: AG columns 1 and 2 times the stirrup factor, then the end points of each point
// group raised to its mid point where they lie between 0 and it.
void ScaleAndRaiseEnds(int e, float stirrupFactor);
// Source 2: the beam groups IGROP, IZH_ rebuilt from runs of equal axis codes of elements 1..nb.
void RebuildBeamGroups(int nb);

} // namespace design
