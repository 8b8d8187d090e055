// The entry functions of the annotation store that the numeric and drawing routines call: the
// design's style values and the queries of bars, names, elevations and texts. Every argument is
// by reference; a text argument is a field address whose length follows the other arguments.
#pragma once

#include <cstdint>
#include <vector>

namespace annotation {
// SETFBPFSTYLE (host/handovers.h), the design's hand-over of its grade indices, stirrup spacing
// and flange distribution bar for the builders.
void SetStyle(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
              const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
              const int& flangeDistSpacing);
} // namespace annotation

// The collective annotation of a beam as the annotation drawing reads it.
struct FbpfJzExport {
    char name[8];      // NUL-terminated
    char texts[9][40]; // stirrups, top, bottom through, side bars, ties, flange main, flange
                       // distribution, the two spare texts; NUL-terminated
    std::int32_t grouped;
    std::int32_t section;
    std::int32_t cantilever;
    float relElev;
};
static_assert(sizeof(FbpfJzExport) == 384);

// The in-situ annotation of a span as the annotation drawing reads it.
struct FbpfYwExport {
    char texts[9][40]; // stirrups, top, side bars, ties, bottom left, bottom right, bottom
                       // through, first left and first right cut-off length
    std::int32_t section;
    float baseElev;
};
static_assert(sizeof(FbpfYwExport) == 368);

// Bars of a span for the bar detailing: kind 1 bottom left, 2 top, 3 bottom right, 4 side bars.
void GETFBPFBAR(const int& kind, const int& beam, const int& span, int& count1, int& dia1,
                int& count2, int& dia2, int& rowSum, int& grade1, int& grade2);
// Bars of a span for the crack-width check, by diameter: kind 1 bottom left, 2 top, 3 bottom
// right.
void GETFBPFBARCRACK(const int& kind, const int& beam, const int& span, int& count1, int& dia1,
                     int& count2, int& dia2, const int& spare);
// A spaced-bar text of a span: kind 1 stirrups, 2 flange main, 3 flange distribution, 4 ties.
void GETFBPFHOOP(const int& kind, const int& beam, const int& span, int& dia, int& spacing,
                 int& legs, int& grade);
// A spaced-bar text of the span of analysis element e: t = 1 stirrups, 2 and 3 the two
// flange-bar texts; zeros for an empty text or an element on no continuous beam.
void GETFBLPMBAR_HOOP(const int& e, const int& t, int& dia, int& spacing, int& legs, int& grade);
namespace annotation {
// The continuous beam and span of analysis element e from its first plan component; 0 and 0 for
// an element on no continuous beam.
void SpanOfElement(int e, int& beam, int& span);
} // namespace annotation
// The beam's name as drawn (its leader's when grouped).
void GETFBPFNAME(const int& beam, char* text, int textLength);
void GETFBPFBASEELEV(float& value);
void GETFBPFJZ(const int& beam, FbpfJzExport& record);
void GETFBPFYW(const int& beam, const int& span, const char* spare, FbpfYwExport& record,
               int spareLength);
// One effective text: 1 top, 2 bottom left, 3 bottom through, 4 bottom right, 5 stirrups,
// 6 side bars, 7 ties.
void GETFBPFTEXT(const int& beam, const int& span, const int& kind, char* text, int textLength);
// The number of collective annotations (no caller in the module).
int GETFBPFBEAMCOUNT();
// Completes the beam's span texts from its collective annotation after on-drawing edits, copies
// them to the beams of its group and rebuilds and redraws them; a beam not in the store is passed
// over.
void REFRESHFBPFBEAM(const int& beam);
namespace annotation {
// REFRESHFBPFBEAM, drawing the rebuilt beams only with draw set; the other beams of the group
// that were rebuilt with the beam (none for a beam not in the store).
std::vector<std::int32_t> RefreshBeam(int beam, bool draw);
} // namespace annotation
// Writes the store's file ".//fbeam.gj" now (the host's storesave), as the unload after an
// annotation run writes it.
extern "C" void STORESAVE();
