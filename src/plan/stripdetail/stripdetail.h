// Strip-footing section details of the foundation plan: the detail of one entry of the strip
// section table (cut wall, footing body, cushion, bars, ring beams, axis, dimensions, elevation
// marks, title) and the routines it is composed of.
#pragma once

#include "model/geometry/stripoutline.h"

namespace plan {

// The offset, extension and further gap of every dimension of a detail (2S, 5S, 2S).
struct DetailDimsRecord {
    float d1, d2, d3;
};

// Room of a detail's outline arrays: the longest outline and the point that closes a rubble
// outline.
inline constexpr int kDetailOutlinePoints = model::kMaxTjOutlinePoints + 1;

} // namespace plan

extern "C" {
extern plan::DetailDimsRecord CDETAILDIMS;
}

// Every argument by reference; arrays 1-based in meaning (element k at [k - 1]); WA is the
// section parameter array of 16 reals with element 3 in millimetres; IQL the two ring-beam
// section numbers (0 none) and XQL their centres. Lengths in millimetres of the detail frame:
// x across the footing, 0 on the wall's centre line; y upwards, 0 at the footing bottom. S is
// word 3 of CPAPERPARA, the scale of the details.

// ---- The detail

// Draws entry I (1-based) of the model's strip-section table (CPROJECT.stripSectionTable), rows
// {section, axis x, ring 1, its x, ring 2, its x}; any other list, whose length is not known,
// draws nothing. An entry outside the table, a section that does not exist or a kind outside 1 to 7
// draws nothing; a ring section that does not exist counts as none. The model's brick step code and
// the pen are as before afterwards.
void HTJPM(const int& i, const int (*list)[6]);
// The whole detail numbered I (no title for I <= 0) at the scale SC; a scale that is not a
// positive number is reported and nothing is drawn.
void DRAWTJDETAIL(const float& xa, const int* iql, const float* wa, const float& sc, const int& i,
                  const float* xql);

// The length cut out of the wall between the footing (or the second ring beam) and 0.000 so
// that at most 1200 of it is drawn; 0 when nothing is cut.
float WALLCUTLENGTH(const float& zb, const float& yt, const int& kind, const int* iql);
// The wall above the footing top YT with its break lines; YW the top of the drawn stub (200
// above the drawn 0.000), YB the height of the break (0 when the wall is not cut).
void DRAWWALLOFTJ(const float* wa, const float& yt, float& yw, float& yb, const int* iql);
// The outline of brick feet, cushions and concrete footings (kinds 1, 2, 3, 6) without its part
// under the wall, with its step chains; the joint of wall and foot across the wall where a side's
// steps end on the wall's face below the foot's top.
void DRAW_FANGJIAO(const int& n, const float* x, const float* y, const float* wa);
// The closed rubble outline (kinds 5, 7) with its step chains; X and Y hold N + 1 points. Leaves
// the rubble layer current.
void DRAW_MAOSHI(const int& n, float* x, float* y, const float* wa);
// The cushion under the footing; XL and XR the footing's edges.
void DRAW_DIANCENG(const float* wa, float& xl, float& xr);
// The grid axis with its dimensions to the footing edges, and the detail number I as the title.
void DRAWAXIS(const int& kind, const float& xa, const float& xl, const float& xr, const float& yw,
              const int& i);
// The named layer current with the line type LT, keeping the pen's flag.
void LLAYERS_LINETYPE(const char* name, int nameLen, const int& lt);
// The vertical dimensions of the footing at XD, the horizontal chain edge - wall - axis - wall
// - edge, and the height of the buried wall.
void DIM_DCFJWALL(const float& xd, const float* y, const int& tl, const float* wa, const float& xa,
                  const float& yt, const int* iql);
// Elevation marks right of the vertical dimensions: bottom, footing top, the drawn 0.000.
void DRAW_BIAOGAO(const float& xd, const float* y, const int& tl, const float* wa, const float& yw,
                  const float& yt, const int* iql);

// ---- Ring beams and footing bars

// The cross sections of up to two ground ring beams in the wall, with labels, callouts and the
// mark of their top. ZB the footing bottom (mm), XL the end of the labels' leader, YB the
// wall's break (0 not cut), Y0 the drawn 0.000.
void HUAQL(const float& zb, const float& sc, const int* iql, const float& xl, const float& yb,
           const float& y0, const float* xq);
// The bottom bars of a concrete footing section from XA to XB at height Y: main and
// distribution bars given as diameter + spacing / 1000.
void DW2(const float& xa, const float& xb, const float& y, const float& mainBars,
         const float& distBars);

// ---- Outline data and step chains

// The combined outline of the section, XDIM (beside which the vertical dimensions stand) and
// YTOP (the height of its top). Sets the model's brick step code to the section's own code
// (6060 when it has none). Kind 4 leaves N, X and Y as they were.
void COUNT_TJ_DATA(float& xdim, int& n, float* x, float* y, float* wa, float& ytop);
// TR the last point of the outline's top (before its first drop of more than 0.5), TL the first.
void GETPOLYTOPNO(const int& n, const float* y, int& tl, int& tr);
// The last point before the first one right of the wall axis; N when none is, 0 for N = 0.
void GETPOLYLEFTNO(const int& n, const float* x, int& il);
// The chain dimensions of an outline's steps: top and side on the left, and on the right too
// when the outline is not symmetric. CDETAILDIMS stays as it is.
void DIMPOLYSECTION(const int& n, const float* x, const float* y, const float& sc);

// ---- Concrete sections and break lines

// The concrete part of kinds 3, 4 and 7 with the footing's bars; for kind 4 also the rib's
// stirrups, ties, side and longitudinal bars with their callouts. Other kinds draw nothing.
void HTJPM2(const float* wa, const float& s, const int& kind);
// Break line along the horizontal run (X1, Y)-(X2, Y), on the current layer.
void PDXIAN(const float& x1, const float& x2, const float& y, const float& s);
// Break line along the vertical run (X, Y1)-(X, Y2), on the current layer.
void PDXIAN90(const float& y1, const float& y2, const float& x, const float& s);
// The six points of a break line from (X1, Y1) to (X2, Y2): 6S past each end, a zigzag of 2S
// either side at the middle.
void PDXIANPOLY(const float& x1, const float& y1, const float& x2, const float& y2, float* xp,
                float* yp, const float& s);
