// One support of the beam elevation: LLM's arguments and the quantities derived from them, shared
// by the files that draw its outline, bars, dowels, marks and dimensions.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace detail::elev {

struct Support {
    // Arguments of the call.
    int ndrawn = 0, ipos = 0, ispan = 0, ipsec = 0, ifirst = 0, ilast = 0;
    int ileft = 0, iright = 0, node = 0, icol = 0, halfc = 0;
    int laedow = 0, ladow = 0, lweld = 0;
    float x0 = 0.0F;
    int h = 0, L = 0, R = 0;
    int halfL = 0, halfR = 0; // L div 2 and R div 2
    float n = 1.0F;           // the elevation scale denominator: k paper mm are k * n

    // The column and the support.
    float hc = 500.0F; // column size, at least 500
    int c = 0;         // half the column along the beam
    int w = 0;         // half the support width
    bool crossing = false;
    int hX = 0; // height of the crossing beam
    int yX = 0; // its underside above the drawn beam's (their base levels; 0 without them)
    int r = 0;  // anchorage reach of the top bars
    int s = 0;  // dowel splice length
    float hstub = 0.0F;
    float hstubPrev = 0.0F; // the stub of the support drawn before, on the left span's other end

    // Heights beside the support.
    int hL = 0, hwL = 0, hwR = 0, hmax = 0, tL = 0, tR = 0;
    bool brokenStart = false, brokenEnd = false;
    bool barsEnd = false; // the top bars end at this support

    // Reaches of the bar rows and the bar ends at the beam's start and end.
    float aL = 0.0F, aR = 0.0F, eL = 0.0F, eR = 0.0F;
    float qStart = 0.0F, qEnd = 0.0F;

    // Side bars of the right and left span: count a face, pitch and base.
    int ns = 0, nsL = 0;
    float p = 0.0F, b = 0.0F, pL = 0.0F, bL = 0.0F;

    // The next support, at the right span's end: half its column along the beam (0 without
    // one) and where what it draws over the beam's top on its left begins (its dowels' height
    // chain and its reach); x0 + R without a right span.
    int cNext = 0;
    float nextLeft = 0.0F;
    float nextChain = 0.0F; // that column's dowel chain's line (its numbers before it)
    // Without a column there, the outer tick of its crossing's left zone of additional stirrups.
    std::optional<float> nextZoneTick;

    // The grid axis: offset from the support line, its top; the previous support's values.
    int f = 0;
    float yT = 0.0F;
    float fprev = 0.0F;
    int wprev = 0;

    // Paper millimetres.
    float P(float k) const { return k * n; }
    bool RightSpanDrawn() const { return iright > 0 && ipos <= ilast; }
    bool LeftSpanDrawn() const { return ileft > 0 && ipos > ifirst; }
};

// The top bars' anchorage length at sheet position p of the beam of positions f..l, for the
// largest of the corner bars meeting at the support.
int TopBarAnchorage(int p, int f, int l);
// Half the column's size along element e (negative: its second dimension lies along the beam).
int HalfColumn(int column, int e, int node);

// Extension j (1..6) of element e in the sheet's copy, writable (index checked: room outside).
int& Extension(int e, int j);

// The reaches of the bar rows and the side-bar rows beside the support (bars' steps 1 and 7).
void DeriveBarLayout(Support& sp);

// Part by part, in the order LLM calls them.
void DrawBarRows(const Support& sp);  // rows, legs, hooks, side and bent-up bars
void DrawDowels(const Support& sp);   // column dowels with their splices
void DrawBarMarks(const Support& sp); // marks at mid-span and at the support bars
// Forgets the bottom marks at the middle of the span the last support drew (a new sheet).
void ForgetMidSpanMarks();
// How far over the beam's top the section cuts' ticks and numbers start.
inline constexpr float kCutRise = 600.0F;
// Forgets the additional-stirrup callout the last support set in its right span (a new sheet).
void ForgetAdditionalLabels();
// Where the additional-stirrup callout of the support's right zone ends, when it stands beyond
// the zone in the right span (drawn with the span's dimensions), or would, where it is left out
// as it would run onto the next crossing's zone; none otherwise.
std::optional<float> RightZoneCalloutEnd(const Support& sp);
// Where the box from (x1, y1) to (x2, y2) meets a section cut's tick or number that the support
// before drew over the beam in the span left of sp (drawn after that support's dimensions): the
// right end of the farthest such number; none where it meets none.
std::optional<float> MeetsLeftSpanCut(const Support& sp, float x1, float x2, float y1, float y2);
// The left span's clear-span stirrup callout: its stirrups, its middle and its half width, with
// the clear span's dimension line it hangs under and the span's start.
struct LeftClearSpanCallout {
    int d = 0, spacing = 0;
    float x = 0.0F, y = 0.0F, half = 0.0F;
    float line = 0.0F, start = 0.0F;
};
LeftClearSpanCallout LeftSpanCallout(const Support& sp);
void DrawSupportDimensions(const Support& sp); // reach and dowel splice dimensions
// A support face's distance from the grid axis at xa, measured at y1 with its line at y2. A number
// that fills the distance (within a paper millimetre) would stand against the neighbouring
// dimension's extension line at the axis: it stands outside the face's end instead, as a number
// wider than the distance does; where a short overhang's number takes that place on the same line
// (no column), centred over the distance, lifted clear of the extension lines' ends.
void FaceToAxisDim(const Support& sp, float face, float xa, float y1, float y2);
// The line of the dimensions from the support's faces to its axis: over the column, else 550
// under the stub's top (without a column, the clear spans' line beside a support as deep).
float FaceDimensionLine(const Support& sp);
// Where FaceToAxisDim's number stands outside the face's end: from its start to its end along
// the line; none (both 0) where it stands between the face and the axis or over it.
std::pair<float, float> FaceNumberOutside(const Support& sp, float face, float xa);
// Where the support's dimensions over the beam's top end on its right: its reach with the number
// (outside the reach where it is wider, or from its face where the marks at the right span's
// middle need the room), else its face.
float RightReachEnd(const Support& sp);
// The width the right span's marks over the beam take at its middle (0 without a right span).
float TopMarksWidth(const Support& sp);
// The abscissa of the column dowels' height chain left of the support (its dimension line).
float DowelChainX(const Support& sp);
// The column dowels' height chain beside the support (none without a column): each dimension's
// two heights, from the beam's top up.
std::vector<std::pair<float, float>> DowelChain(const Support& sp);
// True where a level line at height y would run through a number of that chain.
bool OnDowelChainNumber(const Support& sp, float y);
void DrawSpanDimensions(const Support& sp); // extensions, axis chain, clear span, zones
void DrawColumnBarList(const Support& sp);
// Forgets where the last support's bar list ended (a new sheet).
void ForgetColumnList();

} // namespace detail::elev
