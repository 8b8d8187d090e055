// What the beam elevation reads of the design, the model and the sheet, each index checked: an
// element, node, column, section or sheet entry outside its table reads as 0 (or a blank name).
#pragma once

namespace detail::elev {

// Element e's signed section number (negative: an overhanging end), 0 outside the table.
int SignedSection(int e);
// True for an overhanging end: a negative section number in the element record, or in the
// element chain that the design's linking marks free ends in.
bool IsFreeEnd(int e);
// Section sizes of element e's section in whole millimetres; the section table is in metres
// while the sheet is drawn.
int SectionHeight(int e);        // ((t1 + t2) / 2 + hw) x 1000, rounded
int WebHeight(int e);            // hw x 1000, rounded
int HalfWebWidth(int e);         // b x 500, rounded
int ElementLength(int e);        // GL rounded
int ElementAngle(int e);         // tenths of a degree
int ElementNode(int e, int end); // end 1 start node, 2 end node
// The grid axis at end 1 (start) or 2 of element e, and its offset from the support line (mm).
int EndAxis(int e, int end);
int EndAxisOffset(int e, int end);
int LineAxis(int e);
int ThroughFlag(int e);
int PreviousElement(int e); // the element chain of the detail drawings; negative: a free end
int NextElement(int e);
// The analysis elements the design holds: NB_ within the element table (0..kMaxElements).
int ElementCount();

// The column on node n (0 none), value k (1..8) of column c, and the node's column angle (deg).
int NodeColumn(int n);
int ColumnValue(int c, int k);
int NodeColumnAngle(int n);
// The bar formula of node n, 0 when it has none or the model has no formulas.
int NodeFormula(int n);

// The 5-character axis name of axis code a, blanks for none.
void AxisName(int a, char (&name)[5]);

// Base elevation E1 and second level E2 (metres) of element e: those of its elevation group, else
// the base elevation of its section in the model and its top; 0 and 0 without either.
void ElevationLevels(int e, float& e1, float& e2);

// Field f of piece kind k of detail entry p, 0 outside the record.
int Piece(int p, int k, int f);
// The cross sections cut at the support and at mid-span of entry p, 0 for none.
int SupportSection(int p);
int MidSection(int p);
// Packed support-bar group g (1, 2) of cross section k: count x 1000 + mark.
int SectionGroup(int k, int g);
// The drawing number of cross section k when the sheet has no rebar table, else k itself.
int ShownSection(int k);
// The spacing of the stirrup text of element e's span, else the design's stirrup spacing.
int StirrupSpacing(int e);

} // namespace detail::elev
