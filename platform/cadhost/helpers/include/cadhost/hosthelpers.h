// The host's geometry and text helpers: computations that need no drawing, answered for real.
// The concrete host derives from CHostHelpers and adds drawings, input and files.
#pragma once

#include "cadhost/cfghost.h"

#include <cstdint>

namespace cadhost {

// Conventions of the helpers (all coordinates in plan millimetres unless said otherwise):
//
// Angles and sides
// - LineAngle answers degrees in [0, 360); a zero-length line answers 0. PolarPoint takes
//   radians. The left side of a line is the side to the left of its direction from the first
//   point to the second: OffsetSegment moves by distance x side towards the left (side +1 and a
//   positive distance move left), the signed distance of IntersectLines (cfgPointToLine) is
//   positive on the left.
// - CircleFrom3Points (cfgLineThroughPoints) answers the line a x + b y + c = 0 through its two
//   points with a = y1 - y2, b = x2 - x1, c = x1 y2 - x2 y1, so that (a x + b y + c) / |(a, b)|
//   is the signed distance, positive on the left. Every caller of the operation uses it so.
//
// Segments and lines
// - IntersectSegments: (x, y) is the crossing of the two lines whenever they are not parallel;
//   code 1 when it lies on both segments (each may be overshot by the tolerance), -1 when the
//   lines cross outside a segment, -2 for parallel lines (x, y untouched), 2 for collinear
//   segments that overlap ((x, y) = the start of the overlap nearest the first point).
//   second = 1 when the crossing lies on the first segment, + 2 when on the second.
// - IntersectWithTolerance: the crossing of the two infinite lines; parallel lines leave (x, y).
// - ClipSegmentToPolygon: the crossing of the two edge lines; code 1 and status 1 when it lies on
//   both segments within the tolerance, code 1 and status 0 when outside one, code -1 for
//   parallel lines (x, y untouched).
// - ClipSegment: the segment shortened at its start to where it first crosses the clipping
//   segment; without a crossing the whole segment comes back.
// - SplitSegment: the segment split at the foot of the point; both inner ends are the foot;
//   status 1 when the foot lies strictly inside the segment, 0 otherwise (ends or beyond).
// - ProjectPoint: the exact foot and the unsigned distance from the infinite line; the
//   tolerance is not needed for that (a zero-length line answers its point as the foot).
// - IntersectLines (cfgPointToLine): onSegment is 1 when the foot lies between the points or
//   within the tolerance beyond them. A zero-length line answers the point itself as foot.
// - DistancePointLine: unsigned; from a zero-length line, the distance to its point.
//
// Polygons (n points, x and y arrays, closed implicitly: the last point joins the first)
// - PointInPolygon: inside 1 for a point inside or on the boundary (within 0.001), else 0.
// - LocatePointInPolygon: code 0 outside, 1 strictly inside, 2 on an edge, 3 on a vertex (within
//   0.001). So "code > 0" means inside or on the outline and "code 1" strictly inside.
// - RemoveDuplicatePoints (cfgOffsetPolygon): each edge of the closed outline moves by the
//   distance outward (inward when negative; corners mitred), then points closer than the
//   tolerance to the point kept before them are dropped; a repeated closing point given by the
//   caller is kept as the closing point. With distance 0 only the repeats go.
// - OffsetPolyline: drops interior points closer than the tolerance to the point kept before
//   them; the first and last points stay in place.
// - Arc values (one per point, for the side from that point to the next): 0 a straight side;
//   otherwise the side is an arc of radius |value|, bending to the right of the side's
//   direction (counter-clockwise about a centre on its left) when positive.
// - OrientPolygon (cfgDrawArcPolygon): flag 1 makes the point order counter-clockwise, -1
//   clockwise, by reversing the points and their arc values (each value negated: a reversed arc
//   bends the other way). Other flags leave the polygon as it is.
// - ArcPoints: the corners of the rectangle width x depth centred on (x, y), turned by the
//   rotation (radians), counter-clockwise from the corner (-w/2, -d/2); a fifth point (n >= 5)
//   repeats the first. n below 4 writes nothing.
// - PolygonArea: area = the absolute area, r2 and r3 = its centroid (the first point for a
//   degenerate polygon).
// - PolygonBounds: a point strictly inside the polygon when one is found (just inside the middle
//   of the first edge that allows it), else its first point. Its one caller tests that point
//   against another outline to tell an opening; an extent would not answer that.
// - LinePolygonIntersection: the first and last crossings of the infinite line with the
//   outline, ordered along the line's direction; edge = the 1-based number of the edge of the
//   first crossing, -1 (points untouched) when the line crosses the outline fewer than twice.
// - Polygon sets (ClipPolygons: intersection, ClipPolygonsAlt: difference, SplitPolygonByLine
//   (cfgUnitePolygons): union): count, start positions from 1 (start k+1 one past polygon k)
//   and the point lists (position p at array element p - 1). Outer loops come back
//   counter-clockwise, holes clockwise (each as a polygon of the set). At most kMaxSetPoints points
//   and kMaxSetPolygons polygons are written; a larger result leaves the set unchanged and sets
//   word to 1, a malformed set also; word 0 otherwise. Points closer than the tolerance count as
//   one (0.001 for the two clippings, which take no tolerance). SplitPolygonByLine given two points
//   (n = 2) splits the set along the line through them instead: the pieces on the line's left, then
//   those on its right. Callers leave room for kMaxSetPolygons + 1 start indices and
//   kMaxSetPoints points: a result may hold more polygons than the set had.
//
// Plan records
// - Node coordinates: (x, y) pairs, node k at pair k (from 1); at most kMaxNodes nodes.
// - Axis-node list (CJAN): per axis line its number negated, the signed node count n (negative
//   for an arc, then the centre node), then the |n| nodes; the start list gives, per axis line
//   (from 1), the 1-based position of its signed node count. Positions and counts that run off
//   the list's capacity (kMaxAxisNodeList, kMaxAxisLines) are treated as an empty line.
// - CompareNodes answers the 1-based position of the node along the axis line named by the key,
//   0 when the node is not on it (or the line is invalid).
// - NodeOnPolygon: v1 = the line's signed node count, centre = its centre node (0 straight),
//   v2 = 1 for an arc line, 0 for a straight one.
// - ArcAxisPoints: when axis is negative, axis becomes the first arc line (1 .. the line count
//   passed as extra) on which n1 and n2 are neighbours, else the first arc line holding both;
//   axis is left as it was when none does.
// - Column records: five int16 per column (node, column type, offset x, offset y, rotation in
//   degrees), column c at record c (from 1). The column's centre is the node moved by its
//   offsets along its own axes (ColumnSectionData answers it).
// - Column-type shape records: ten int16 per type, type t at record t (from 1). Value 1 is the
//   kind: 1 a rectangle of B = value 2 by H = value 3, 2 a round section of diameter value 2;
//   values 9 and 10 carry the suite's flags and are not read here. Any other kind, or a size
//   not above 0, has no outline.
// - ColumnOutline: in the section's own axes centred on the origin; a rectangle gives its four
//   corners counter-clockwise from (-B/2, -H/2); a round section gives n = 1, (0, 0) and x(2) =
//   the diameter. MemberOutline: the same placed on the plan (n = 1: the centre and x(2) the
//   diameter; n = 0 without an outline).
// - PileOutline (shape 7 piles): a rectangle of a x b centred on (x, y), turned by the angle,
//   with corners rounded by the radius c (at most half the smaller side). Option 0 gives the 8
//   points of the sides and arcs with arc values, closed by repeating the first point (n = 9);
//   option 72 gives the arcs as 18 chords each and no arc values (n = 77). c = 0 gives the
//   rectangle (n = 5). r1..r4 answer the outline's extent (x min, y min, x max, y max).
// - ClipOutline: the corner of two raft edges, each the grid segment's line (or arc about its
//   centre node) moved by its offset to the left (outward from the arc's centre for arcs). Both
//   points answer the crossing nearest the corner node (a's first node when code mod 10 is 1,
//   its second otherwise); edges that do not meet give the offset point of edge a at that node,
//   and status 1 when they also lie on one line (nothing to close), else 0.
// - RaftPolygonJoin keeps the outline vertex for vertex (so that the caller's arc list stays
//   aligned), at most kMaxRaftPoints entries.
// - RaftEdgeBeams: candidate beams (node pairs) that share nodes are linked into chains, each
//   walked from an end (or, for a closed ring, from its lowest candidate); chains answers the
//   chain count, starts(g) the 1-based position in positions of chain g's first candidate,
//   lengths(g) its candidate count, positions the candidates' numbers (from 1). status 0, or 1
//   for an invalid count.
// - LabelPosition: the decimal digits of 1 .. 999 in the 3-byte field (blank-padded), their count
//   and the height h at which digits of width 0.6 h fit in the circle; 0 digits (field blank)
//   for a number outside that range.
// - SectionOutline: the step code, rounded (its sign dropped), split into thousands and the last
//   three digits from 100000 on, else into hundreds and the last two digits; p the larger part,
//   q the smaller; p <= 30 becomes 60, q <= 1 takes p's value, then q <= 30 becomes 60 (6060 ->
//   60, 60; 12060 -> 120, 60; 0 -> 60, 60).
//
// Sorting
// - MaxValue / MinValue of n <= 0 values answer 0. SortUnique sorts ascending and, with flag 1,
//   drops repeated values (n updated); NaN values sort last.
// - CompareNodes: see Plan records.
//
// Texts (fields of GBK bytes; lengths count bytes, so a Chinese character counts 2)
// - TrimmedLength: the length without trailing blanks and NULs; 0 for a blank field, a
//   non-positive length or no field.
// - CountTextLines (cfgSignificantLength): the length up to the last byte above a blank (tabs,
//   line ends, NULs and other control bytes are not significant).
// - LeftJustify: moves the field's leading blanks to its end.
// - FormatInteger: the decimal digits (a minus sign first for a negative value) from the start
//   of the field, never more than 80 bytes; the rest of the field is left as it was.
// - FormatReal: the same into a field of the given length; a value whose digits do not fit
//   fills the field with asterisks (n = the length).
// - ParseNumbers: the first count integers of the text, in order; a minus sign right before the
//   digits makes a number negative unless a digit stands before it ("A8-100" reads 8 and 100),
//   the digits after a decimal point are skipped, every other byte separates numbers. Numbers
//   not found answer 0.
//
// Paper (GetPaperSize): paper 0 to 4 is A0 to A4 (A4 upright); frame width = (W + m)(1 + wf) - m,
// frame height = S (1 + hf) - 2 margin, with W the table's frame width, S the paper's short side,
// m the binding margin (25) plus the margin (10 for A0 to A2, 5 for A3 and A4); the lengthening
// step is (frame width + m) / 8. A factor below 0 (or not a number) counts as 0, one above 1 is
// reduced by whole units to at most 1. Another paper number leaves every output untouched.
class CHostHelpers : public CCfgHost {
public:
    static constexpr int kMaxNodes = 8000;
    static constexpr int kMaxAxisNodeList = 32000;
    static constexpr int kMaxAxisLines = 5000;
    static constexpr int kMaxColumns = 11200;
    static constexpr int kMaxColumnTypes = 300;
    static constexpr int kMaxSetPoints = 3000;
    static constexpr int kMaxSetPolygons = 200;
    static constexpr int kMaxRaftPoints = 3000;
    static constexpr int kFormatIntegerField = 80;

    // ---- Points, lines and distances (lines.cpp)
    void LineAngle(float& angleDeg, const float& x1, const float& y1, const float& x2,
                   const float& y2) override;
    void IntersectSegments(const float& x1, const float& y1, const float& x2, const float& y2,
                           const float& x3, const float& y3, const float& x4, const float& y4,
                           const float& tolerance, float& x, float& y, int& code,
                           int& second) override;
    void ClipSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                     const float& a1, const float& b1, const float& a2, const float& b2, float& cx1,
                     float& cy1, float& cx2, float& cy2) override;
    void SplitSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                      const float& px, const float& py, float& ax, float& ay, float& bx, float& by,
                      int& status) override;
    void DistancePointLine(float& d, const float& x1, const float& y1, const float& x2,
                           const float& y2, const float& px, const float& py) override;
    void ProjectPoint(const float& x1, const float& y1, const float& x2, const float& y2,
                      const float& px, const float& py, const float& tolerance, float& fx,
                      float& fy, float& d) override;
    void PolarPoint(const float& x0, const float& y0, const float& angleRad, const float& distance,
                    float& x, float& y) override;
    void IntersectLines(const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& px, const float& py, float& fx, float& fy, float& d,
                        int& onSegment, const float& tolerance) override;
    float Distance(const float& x1, const float& y1, const float& x2, const float& y2) override;
    void OffsetSegment(const float& x1, const float& y1, const float& x2, const float& y2,
                       float& ox1, float& oy1, float& ox2, float& oy2, const float& distance,
                       const int& side) override;
    void CircleFrom3Points(const float& x1, const float& y1, const float& x2, const float& y2,
                           float& a, float& b, float& c) override;
    float Interpolate(const float& a, const float& b, const float& t) override;
    void IntersectWithTolerance(const float& x1, const float& y1, const float& x2, const float& y2,
                                const float& x3, const float& y3, const float& x4, const float& y4,
                                float& x, float& y) override;
    void ClipSegmentToPolygon(const float& x1, const float& y1, const float& x2, const float& y2,
                              const float& x3, const float& y3, const float& x4, const float& y4,
                              const float& tolerance, float& x, float& y, int& code,
                              int& status) override;

    // ---- Polygons (polygons.cpp)
    void PointInPolygon(const int& n, const float* x, const float* y, const float& px,
                        const float& py, int& inside) override;
    void LocatePointInPolygon(const int& n, const float* x, const float* y, const float& px,
                              const float& py, int& code) override;
    void RemoveDuplicatePoints(int& n, float* x, float* y, const float& tolerance,
                               const float& distance) override;
    void OffsetPolyline(int& n, float* x, float* y, const float& tolerance) override;
    void OrientPolygon(const int& n, float* x, float* y, float* value, const int& flag) override;
    void ArcPoints(const float& x, const float& y, const float& width, const float& depth,
                   const float& rotation, const int& n, float* px, float* py) override;
    void PolygonArea(const int& n, const float* x, const float* y, float& area, float& r2,
                     float& r3) override;
    void PolygonBounds(const int& n, const float* x, const float* y, float& a, float& b) override;
    void LinePolygonIntersection(const int& n, const float* x, const float* y, float& x1, float& y1,
                                 float& x2, float& y2, int& edge) override;
    void PileOutline(const float& x, const float& y, const float& angleRad, const int& c,
                     const int& a, const int& b, float& r1, float& r2, float& r3, float& r4, int& n,
                     float* px, float* py, float* arcs, const int& option) override;
    void SectionOutline(const float& code, float& p, float& q) override;
    void LabelPosition(const int& number, const float& radius, float& height, int& count,
                       char* text, int textLen) override;

    // ---- Polygon sets (polysets.cpp)
    void ClipPolygons(int& setCount, int* starts, float* setX, float* setY, const int& n,
                      const float* x, const float* y, int& word) override;
    void ClipPolygonsAlt(int& setCount, int* starts, float* setX, float* setY, const int& n,
                         const float* x, const float* y, int& word) override;
    void SplitPolygonByLine(int& setCount, int* starts, float* setX, float* setY, const int& n,
                            const float* x, const float* y, const float& tolerance,
                            int& word) override;

    // ---- Plan outlines and the plan's lists (outlines.cpp)
    void ColumnOutline(const std::int16_t* shape, int& n, float* x, float* y) override;
    void MemberOutline(const int& column, int& n, float* x, float* y, const std::int16_t* shapes,
                       const std::int16_t* columns, const float* nodeXY,
                       const int& columnCount) override;
    void ColumnSectionData(const int& column, float& dx, float& dy, const std::int16_t* columns,
                           const float* nodeXY, const int& columnCount) override;
    void ClipOutline(const float& ax1, const float& ay1, const float& ax2, const float& ay2,
                     const int& aCentre, const float& aOffset, const float& px1, const float& py1,
                     const float& px2, const float& py2, const int& pCentre, const float& pOffset,
                     float& x1, float& y1, float& x2, float& y2, const int& code, int& status,
                     const float* nodeXY) override;
    void RaftPolygonJoin(const int& n, const float* x, const float* y, const float* arcs,
                         const int* nodes, int& nOut, float* xOut, float* yOut,
                         int* nodesOut) override;
    void RaftEdgeBeams(const int& mode, const int& nodeCount, const float* nodeXY,
                       const int& candidates, const std::int16_t* nodePairs, int& chains,
                       std::int16_t* positions, std::int16_t* lengths, std::int16_t* starts,
                       int& status) override;
    void NodeOnPolygon(const int& axisLine, int& v1, int& centre, int& v2,
                       const std::int16_t* nodeList, const std::int32_t* lineStarts) override;
    void ArcAxisPoints(const int& n1, const int& n2, int& axis, const std::int16_t* nodeList,
                       const std::int32_t* lineStarts, const int& extra, const float* nodeXY,
                       const int& mode) override;
    int CompareNodes(const int& node, const int& key, const std::int16_t* nodeList,
                     const std::int32_t* lineStarts) override;

    // ---- Sorting helpers (sorting.cpp)
    void SwapValues(float& a, float& b) override;
    float MaxValue(const int& n, const float* a) override;
    float MinValue(const int& n, const float* a) override;
    void SwapIntegers(int& a, int& b) override;
    void SortUnique(int& n, float* a, const int& flag) override;

    // ---- Texts (texts.cpp)
    void ParseNumbers(const char* text, int textLen, int* values, const int& count) override;
    int CountTextLines(const char* text, int textLen) override;
    int TrimmedLength(const char* text, int textLen) override;
    void LeftJustify(char* text, int textLen) override;
    void FormatInteger(const int& value, char* text, int& n) override;
    void FormatReal(const int& value, char* text, int textLen, int& n) override;

    // ---- Paper (paper.cpp)
    void GetPaperSize(const int& paper, const float& widthFactor, const float& heightFactor,
                      float& frameWidth, float& frameHeight, float& bindingMargin, float& margin,
                      float& lengtheningStep) override;
};

} // namespace cadhost
