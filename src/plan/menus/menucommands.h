// The dimension and label commands the old plan menus start, and the drawing of an
// isolated-footing detail. Every argument by reference; node coordinates are x, y per node
// (xy[node - 1]), the form of CXY_PM_FDT; "scale" is the plan scale n of 1:n.
#pragma once

#include "plan/dims/memberdims.h"
#include "plan/dims/piledims.h"

#include <cstdint>

// ---- Dimensions (the strip footings, columns, members, footings, pile caps and piles are
// dimensioned by the routines of plan/dims)
// Lengths and widths of the foundation beams (model kind m2 for the widths).
void BZEFLIGC(const int& beamCount, const float& scale);
void BZEFLIG(const int& beamCount, const float& scale, const int& m2);
// Haunch marks.
void BZJYC(const float& scale);

// ---- Labels
// Column names: the column table, the column section sizes and the column names (8 bytes each).
void ZHUZZF(const float (*xy)[2], const int& columnCount, const float& scale,
            const std::int16_t (*columns)[5], const float (*sizes)[2], const char (*names)[8]);
// Tie-beam labels and isolated-footing labels.
void LINGZF(const float (*xy)[2], const int& tieCount, const float& scale);
void DJZF();
// Wall openings: entered on a picked wall (thickness per wall section), then labelled.
void HDK(const float (*xy)[2], const int& wallCount, const float* thicknesses);
void BDK(const float (*xy)[2]);
// Foundation-beam labels: a text on a picked beam, the automatic labels, a free text.
void LIAGZF(const int& beamCount, const float& scale);
void AUTOLIAG(const float& scale);
void RENYIZ(const float& scale, const int& mode);

// ---- Footing details
// The detail drawing of one isolated-footing type (40 values) at detail scale s; leaves the
// footing's sizes in CDRAWSIZE.
void DRAWDJSECTION(const float* type, const float& s, const int& markSwitch, const int& barSwitch);
