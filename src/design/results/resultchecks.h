// The checks on what the analysis results hold, in one place: every count, integer and value of
// "EF_DATA.ef" and "BEAMEF.ZJ" that the design takes is checked here before it is used, and so is
// the match of the results with the model of "zqdat.zq". Each check that fails tells the user
// once, naming the file, the array or record, the element, node or row and the value, and answers
// false; the design then stops and designs nothing (a value out of range would silently change
// the bars).
#pragma once

#include <string>

namespace design {

struct BeamTable;

// The largest magnitude a result value can have (kN, kN·m, cm², mm of plan coordinates): far
// beyond any foundation, so that a value past it is a damaged one.
inline constexpr float kMaxResultValue = 1.0e7F;

// The index of the first of the n values that is not finite or is beyond kMaxResultValue in
// magnitude; -1 when every one is sound.
int FirstUnsoundValue(const float* values, int n);

// ---- While RD_EFDATA reads the store ----

// Every section an element uses has finite sizes within 0 to 100 m (the records still in metres);
// the first one that does not is told with its element and beam group.
bool SectionsPhysical();
// Every element's length is finite and within the distance the analysis's nodes can stand apart
// (100 km either way, in metres); the first one that is not is told.
bool ElementLengthsPhysical();

// ---- Before the design reads its values ----

// The load-case count and the axis, element and node counts fit the design's tables, and every
// element's nodes are nodes of the analysis.
bool CountsFitTables(int loadCases);
// The element, node and column-type tables read by RD_EFDATA and the driver ("IBEM1", "LTYPE",
// "JBEM", "LZ", "NZ", "JXY", "IGROP"): the first value out of range is told.
bool ResultIntegersInRange();
// The results belong to the model of "zqdat.zq": every end of a foundation beam of the model is
// an end node of an analysis element, and every analysis element on a straight axis lies along a
// foundation beam of the model, both its ends on it (within the beam's offset and 10 mm). The
// first difference is told. A model without foundation beams has nothing to compare.
bool ResultsFitModel();

// ---- The element values ----

// The n values of row-major `array` (rows per column) of element e are sound (FirstUnsoundValue).
bool ValuesSound(const char* array, int e, const float* values, int n, int rows);
// The beam table's values (every field of every record) are sound; false with `error` naming the
// record and the field.
bool BeamTableSound(const BeamTable& table, std::string& error);
// Every element has a segment of the beam table along it: an element without one would be
// designed with zero forces (a count of 0 or less, a table of zeros, a table of fewer elements),
// so the table is refused, naming the first such element and the table's count.
bool BeamTableCovers(const BeamTable& table);
// The two support faces of every element do not cross: with a support at each end, half the
// support width at each end, summed, is less than the element's length. The first element whose
// faces cross is told with the widths and the length.
bool SupportFacesApart();
// The elements' offsets from their axis lines ("LWT"), read last.
bool ElementOffsetsInRange();

} // namespace design
