// The cross-section figures of the detail sheet: every figure at its place on the sheet, one
// figure decoded from the sheet's section table, and the drawing of one figure. Every argument by
// reference.
#pragma once

#include "detail/layout/layout.h"

namespace detail {

// The insertion points of the sheet's items as the layout leaves them: x and y of item i at
// [i - 1][0] and [i - 1][1].
using ItemPositions = float[kMaxLayoutItems][2];

// The base elevation (m) shown by the figure with caption k and partner m: the level of the spans
// cut by its sections (with a rebar table sections k and m, without one the sections of group k).
// 0 when no span is cut by them or when those spans lie at different levels.
float FigureLevel(int k, int m);

// The spacing and leg count of the stirrups of the spans cut by section k, as their annotation
// gives them (the first such span with a spacing); zeros when none has one.
struct StirrupSet {
    int spacing = 0, legs = 0;
};
StirrupSet FigureStirrup(int k);

} // namespace detail

// Stores the section scale s, copies the bar diameters of the sheet into its second list, and
// draws the ns figures, figure i in a coordinate system of scale 1:s placed at row ne + i of the
// position table pos. cls is the steel class of the longitudinal bars. Figures beyond the table's
// rows are not drawn.
void LPM(const detail::ItemPositions& pos, const int& ne, const int& ns,
         const detail::SectionTypeTable& types, const int& cls, const float& s);
// The same figures drawn one over another in the current coordinate system.
void LPM_NEF_NEW(const detail::ItemPositions& pos, const int& ne, const int& ns,
                 const detail::SectionTypeTable& types, const int& cls, const float& s);
// Figure i of the draw list with its origin offset by (x0, y0): its section decoded and, on a
// sheet with rebar tables, its partner's bar marks put into the sheet record. A figure, section
// or section type outside its table draws nothing.
void HLIGPM(const int& i, const float& x0, const float& y0, const detail::SectionTypeTable& types,
            const int& cls);
// One figure: caption k with partner m, section type t, web centre xc, base line y0, web width b
// and total height h (mm), counts and bar marks of bar kinds 1 to 13, raft code raft (0 the beam
// has its own flange; set to 1 when the slab lies on top).
void LPM_1(const int& k, const int& m, const int& t, const float& xc, const float& y0, const int& b,
           const int& h, const int* cnt, const int* mark, const detail::SectionTypeTable& types,
           const int& cls, int& raft);
