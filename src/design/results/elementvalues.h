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
inline constexpr int kBeamTableUnit = 88;
inline constexpr int kBeamTableRecordBytes = 88;

// The count N of record 1 of "BEAMEF.ZJ"; false when the file is missing or has no first record.
// The file is only read.
bool ReadBeamTableCount(std::int32_t& count);
// Reads the N records of the beam table. False, with `error` saying why, when the file cannot
// be read, holds fewer records than its count, or holds a value that is not sound
// (BeamTableSound); a count of 0 or less reads no record, and leaves every element without one
// (BeamTableCovers refuses the table).
bool ReadBeamTable(BeamTable& table, std::string& error);

// Source 1: MEND(e, 1..3) and VEND(e, 1..2) from the A_5 block of element e that lies in
// CFBDESIGN.A_5 (11 rows, nhzs columns, column m = nhzs - 2 for MEND).
void ElementValuesFromBlock(int e, int nhzs);
// Source 2: VEND(e, ..) and AG(e, ..) from the segments of the table that lie along element e
// (parallel, overlapping, less than 500 mm away); MEND(e, ..) 0.
void ElementValuesFromTable(int e, const BeamTable& table);
// How many segments of the table lie along element e, as ElementValuesFromTable takes them.
int SegmentsAlong(int e, const BeamTable& table);
// Half the support width (mm) of the column at analysis node n under an element of direction
// alpha (degrees): the column type's width across the element, or along it when the column is
// turned by more than 45 degrees from it; 0 without a column.
float HalfSupportWidth(int n, float alpha);
// Both sources: AG columns 1 and 2 times the stirrup factor, then the end points of each point
// group raised to its mid point where they lie between 0 and it.
void ScaleAndRaiseEnds(int e, float stirrupFactor);
// Source 2: the beam groups IGROP, IZH_ rebuilt from runs of equal axis codes of elements 1..nb.
void RebuildBeamGroups(int nb);

} // namespace design
