// Entries of the foundation plan drawing that the plug-in shell calls.
#pragma once

#include <cstdint>

void CLSNFLOPENMAINFL();
void COPYLYR();
void DRAWOLD(const int& mode);
void EDITPARA(const int& mode, const int& selector);
void DRAW_FRAME();
void ZQ7(const int& subCommand);
void READ_ZQPM_PARA();
// Draws the stored slab and foundation reinforcement lines on the current drawing.
void DRAWGJ(const int& flag);
// The plan's rebar table of the slab bars: the frame for frameRows rows, rows 1..barRows of JGJ,
// its top-left corner at (x, y).
void BGJB(const int& frameRows, const int& barRows, const float& x, const float& y);

// ---- Placement of notes and titles (every argument by reference)

// The legend drawing "LIANG.t" in the construction-drawing folder, left open and current.
void BZT();

// Lets the user place a rectangle of the width and height, turned by the angle (radians), that
// follows the cursor in temporary drawing. The anchor codes put the point on the rectangle's
// right (1), middle (2) or left (3) edge and on its bottom (1), middle (2) or top (3) edge. On
// return x, y hold the last point and status the host's: 0 placed, 1 Esc, 2 TAB.
void JHJUXG(float& x, float& y, const float& width, const float& height, const float& angle,
            const int& hCode, const int& vCode, int& status);
// The older placement with the same arguments, corners and statuses: it takes the point-input
// mode of the host's pick settings, draws on the caller's layer, redraws the outline only when
// the cursor moves it and goes on after TAB; only a point (0) or Esc (1) ends it.
void JHJUXG_OLD(float& x, float& y, const float& width, const float& height, const float& angle,
                const int& hCode, const int& vCode, int& status);
// The base-elevation note of the foundation beams, placed by the user (plan scale n of 1:n).
void XJZBG(const float& planScale, const float& detailScale);
// A drawing title with its scale, recorded as the drawing's title: kind 0 the foundation-beam
// reinforcement plan, -1 the steel-column anchor-bolt plan, another value the foundation detail
// of that number.
void XTUMIG(const float& planScale, const float& detailScale, const int& kind);

// ---- Axes of the reopened plan (CDRAWSIZE)

// The ends of every axis of the packed axis list (n entries) from its first and last node.
void QIUAXI(const std::int16_t* list, const int& n, float (*axisEnds)[4], const float (*xy)[2]);
// Direction (degrees, -90..90; 90 for a vertical or steep line) and intercept (y at x = 0, or
// x for a vertical line) of the line through two points.
void GETSLP(const float& x1, const float& y1, const float& x2, const float& y2, float& angle,
            float& intercept);
// The vertical and horizontal axes between the outer ones, sorted by position; spans becomes
// the horizontal count less one when every axis belongs to one of the two rows.
void AABB(const float (*axisEnds)[4], const int& ignored, int& spans, const int& axisCount,
          int* verticalAxes, int* horizontalAxes, float* verticalPositions,
          float* horizontalPositions, int& verticalCount, int& horizontalCount);
// The axis names into the name slots of the two axis rows, at the ends the switches choose.
void FULLX123YABC();

// ---- Section numbering of the strip footings

// Row `row` of the section table from a strip footing's record and its two ring beams (indices,
// 0 for none).
void ADDMPMSJ(const int& row, const int& ignored, const int* footing, int (*table)[6],
              const int* ringPair);
// Numbers the cross sections of the strip footings (like sections share a number, mirror
// images take its negative) and fills a row of the section table per number.
void COUNTSECTION(const int& ignored, const int& footingCount, int* sections, int (*table)[6],
                  int& sectionCount, const int& ringBeamCount);

// ---- Host settings of the reopened plan

// Snap angles and grid spacing.
void SETF9F10();
// The plan's eight snap angles alone: -60, -45, -30, 0, 30, 45, 60 and 90 degrees.
void SetPlanSnapAngles();
// Line types 2-7: dash-dot and dashed at the plan, footing-detail and beam-detail scales.
void TYPE_LINE(const float& scale1, const float& scale2, const float& scale3);

// ---- The old dimension and label menus (every argument by reference)

// Runs entry k of the plan's dimension menu with the plan's data and scale.
void DIMSIZE(const int& k);
// Runs entry k of the plan's label menu on the layer "基础标注尺寸"; 10 only sets the layer.
void DIMCHARACTER(const int& k);
// The foundation-beam label menu at the plan scale, shown until the user leaves it.
void DIM_EF_BEAM(const float& scale);
// A drawing check of the host's sector sample: 36 sectors with their sample points. The name in
// parentheses, so that a test framework's TEST macro beside this header leaves it alone.
void(TEST)();
