// The detail drawing of one isolated-footing type: its sizes, dimension lists and column places
// in CDRAWSIZE, the section with the column stubs, dowels and base-plate bars, and the plan below
// it with the corner window of base-plate bars, the columns with their bars and the plan
// dimensions. Every argument by reference; lists 1-based in meaning (entry i at [i - 1]).
// Lengths in mm; the section's origin is the footing bottom under its centre, the plan's centre
// lies at y = -(B(1) / 2 + 30 s), s being the footing-detail scale (word 3 of CPAPERPARA).
#pragma once

#include <string>

namespace plan::footing {

// Capacities of the detail: the type record's 40 values hold 12 + 3n + columns.
inline constexpr int kTypeValues = 40;
inline constexpr int kMaxSteps = 15;
inline constexpr int kMaxColumns = 10;
inline constexpr int kMaxListValues = 99;
inline constexpr int kMaxExtents = 100;
// Room of the bar lists of one column (the point buffers of CDRAWSIZE).
inline constexpr int kMaxBars = 100;

// The smallest radius of the plan's corner window of base-plate bars; the driver sets it to
// 3 s, at least 600.
float& WindowMinRadius();

// Diameter (the code's integer part) and spacing of a base-plate bar code such as 12.150.
struct BarCode {
    int diameter = 0;
    int spacing = 0;
};
BarCode SplitBarCode(float code);

// Why the type record cannot be drawn, or an empty text when it can.
std::string CheckFootingType(const float* type);

} // namespace plan::footing

// ---- Sizes

// Fills CDRAWSIZE from the type record of 40 values: steps, bar codes, offsets and the columns
// in footing coordinates (section x, plan y). A footing number of 0 gives no columns; column
// numbers of 0 or less are skipped.
void DJCOMMDAT(const float* type);
// The sorted plan dimension lists, the column outline margin, the column extents in the section
// and the column order (columns sorted by their left end) from CDRAWSIZE.
void COUNT_XXYYZZ();
// Stores (x, y) in the next slots of the two lists and raises both counts; a full list keeps
// its values.
void XXYYADD(float* xs, float* ys, const float& x, const float& y, int& nx, int& ny);

// ---- Section: column stubs and dowels

// Columns in the section: footing top between them, stubs or sockets; dowels, ties, bend texts
// and the dowel-top chain when the bar switch is 1.
void DRAWCOLUMPAOM(const int& barSwitch);
// Dowels of one column relative to its centre (PX, PY), their top heights LEN and bottom ends
// BOT (height, bend; two values per bar) above the footing bottom. kind 1 round (diameter b),
// 2 or more rectangular, any other kind leaves the outputs unchanged.
void STELCOOR(const float& b, const float& h, const float& angle, const char* formula, float* px,
              float* py, const float& s, int& n, float* len, float* bot, const float& hf,
              const float& zb, const float& grade, const int& seismic, const int& kind);
void CIRCLE_STELCOOR(const float& d, const char* formula, float* px, float* py, const float& s,
                     int& n, float* len, float* bot, const float& hf, const float& zb,
                     const float& grade, const int& seismic);
void RECTGL_STELCOOR(const float& b, const float& h, const float& angle, const char* formula,
                     float* px, float* py, const float& s, int& n, float* len, float* bot,
                     const float& hf, const float& zb, const float& grade, const int& seismic);
// Corners of a w x h rectangle about the origin, (+,+), (-,+), (-,-), (+,-), turned by the angle
// (radians).
void COL4POINT(const float& w, const float& h, float* x, float* y, const float& angle);

// ---- Sections

// The cone-shaped footing's section; its switches are those of CPROJECT set at start-up.
void ZXDJPAOM();
// The stepped footing's section.
void JTDJPAOM(const int& markSwitch, const int& barSwitch);
// The labels of the base-plate bars of a section: the x bars drawn as a line c1 above y0, the y
// bars as dots c2 above y0, x0 the left bar end.
void BZDBGJ(const float& x0, const float& y0, const float& c1, const float& c2, const float& codeX,
            const float& codeY, const float& s, const int& markSwitch);

// ---- Plans

void ZXDJPINGM(const int& markSwitch, const int& barSwitch);
void JTDJPINGM(const int& markSwitch, const int& barSwitch);
// Radius of the corner window: 0 for r <= rmin, else 0.618 r, at least rmin, at most the smaller
// of a1 and b1.
void DJPINMSTEELRC(const float& r, const float& rmin, const float& a1, const float& b1, float& rc);
// The base-plate bars in the window of radius rc about the base corner (x0, y0), with their
// slashes, leaders, callouts and marks; nothing below the window's minimum radius.
void STEEL_ON_DJ_PLAN(const float& x0, const float& y0, const float& rc, const float& codeX,
                      const float& codeY, const float& a1, const float& b1, const int& columns,
                      const int& markSwitch);
// The two rows of plan dimensions below and right of the plan.
void DIMPLAN(const float& offset, const float& extension, const float& gap);

// ---- Columns in the plan

void DRAWCOLUMPINGM(const int& markSwitch, const int& barSwitch);
void DRAW_RECTGL_COLUM_PINGM(const int& markSwitch, const int& barSwitch);
void DRAW_CIRCLE_COLUM_PINGM(const int& markSwitch, const int& barSwitch);
// Labels the four faces of rectangular column j whose bars lie at (px, py); on a cone footing a
// callout that would stand across a ridge leaving the column's corners is led out beyond it.
void BZ_RECTGL_STEEL(const float& angle, const char* formula, const float& s, const float* px,
                     const float* py, const int& j, const float* len, const float* bot,
                     const int& markSwitch);
// The diameter of each bar position of a face from its groups (count 1, diameter 1, count 2,
// diameter 2), spread symmetrically.
void FILLIDLISTFROMSTUCT(const int* groups, int* list);
// Makes c entries of the list of n carry the diameter d, visiting from the ends (direction +1)
// or from the middle (-1); "不能处理的数据格式" when they cannot all be placed.
void ADDIDLIST(int* list, const int& n, const int& d, const int& c, const int& direction);
// Straight length and bend of n bars (two values per bar).
void FILLLENLISTFROMSTUCT(const int& n, const float* len, const float* bot, int* lengths);
// One face of n bars: a leader group, callout and mark per kind of equal bars; the mark number
// rises by 1 per mark drawn.
void DIM_STEEL_ON_LINE(const int& n, const float* x, const float* y, const int* diameters,
                       const int* lengths, const float& s, const float& angleDeg,
                       const int& markSwitch, int& mark);

// ---- Driver

// The detail of the type record at scale s: sizes, then section and plan of its kind (1 cone,
// 2 stepped, the sign ignored); a record beyond the capacities is told and nothing drawn.
void DRAWDJSECTION(const float* type, const float& s, const int& markSwitch, const int& barSwitch);
