// The detail sheet driver's preparation: the element values of the drawing, the spans drawn as
// repeats, the flange groups of the sections, the sizes handed to the layout, the drawing limits
// and the paper sizes. Lists from 1 at [i - 1] unless said.
#pragma once

#include "design/results/records.h"
#include "detail/sheet/sheet.h"

#include <cstdint>

namespace detail {

// The values the elevations read per element (index e at [e]; 0 none): the columns at its start
// and end node, the neighbours drawn before and after it, its length in whole millimetres.
struct SheetDrawingValues {
    std::int32_t ELEMCOLI[design::kMaxElements + 1];
    std::int32_t ELEMCOLJ[design::kMaxElements + 1];
    std::int32_t ELEMPREV[design::kMaxElements + 1];
    std::int32_t ELEMNEXT[design::kMaxElements + 1];
    std::int32_t ELEMLEN[design::kMaxElements + 1];
    float BEAMORIGIN[kMaxSheetBeams][2]; // elevation origin of each sheet beam (paper mm)
    // Per section of the sheet's section table: 0, or minus the section whose flange bars it
    // shares.
    std::int32_t FLANGEREF[kMaxSectionFigures];
    std::int32_t NSECSHOWN; // sections drawn on the sheet (SheetSectionCount)
};

// The sheet's drawing limits: the usable area w x h with margin m and the 25 mm binding margin;
// the height is at least three quarters of the width.
struct SheetLimits {
    float width;
    float height;
};
SheetLimits DrawingLimits(float w, float h, float m);

// Column values of the layout: the largest bar count of a column face and MAXCOLDIA.
int LargestColumnBarCount();

// The element values of every element 1..NB_ from the element table (link codes in columns 5
// and 6), the node columns and the drawing chain; lengths from GL.
void SetElementDrawingValues();
// The sections drawn: without a rebar table one per drawing number (the first section carrying
// it); with one, as the detailing ordered them. Answers their count.
int SheetSectionCount();

} // namespace detail

extern "C" {
extern detail::SheetDrawingValues CLPMDRAW;
extern float SHEETMARGIN; // margin of the sheet returned by the layout
}

// Marks in SPANSAME the spans of each sheet beam of more than three spans that repeat the span
// before them (same length, same cut sections, no column change): the first two and the last
// span (and the one before it when that has no next element) are always drawn in full.
void GBLIG(const int& spanTotal, const int& beamCount,
           const std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
           const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans],
           const std::int32_t (&spanCodes)[2][detail::kMaxSheetSpans + 1],
           std::int32_t (&spanSame)[detail::kMaxSheetSpans]);
// The flange group references of the sheet's sections: a section whose flange code and flange
// bars equal an earlier one's refers to it (minus its number).
void YIYUANGUIB();
// Paper sizes by sheet number p (not called by the module): width, height, margin, extra.
void PAPSIZ1(const float& p, float& width, float& height, float& margin, float& extra);
