// The collective annotation of a continuous beam on the plan: its rows from the store, its place
// at one third of the beam's longest element (kept off the annotations drawn before it), its
// drawing with the leader and the rows' codes; the loop over all beams.
#include "annotation/plan/plannotation.h"

#include "host/constants.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/columnnames.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/textboxes.h"
#include "annotation/plan/textutils.h"
#include "design/beams/spanplan.h"
#include "design/results/records.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using design::At;

constexpr int kExportChars = 40;
constexpr int kNameChars = 8;
// The longest text a collective row may have to be drawn.
constexpr int kMaxRowLength = 39;

// Switch k (1-based) of the annotation switches.
int Switch(int k) {
    return CFBCTRL.LABELSW[k - 1];
}

template <std::size_t N> int FieldLength(const char (&)[N]) {
    return static_cast<int>(N);
}

// The text of a 40-character field, to its NUL.
std::string_view FieldText(const char* field, int length) {
    return {field, strnlen(field, static_cast<std::size_t>(length))};
}

// Row k (1..6) of CBZEDIT: the text, then a NUL, in blanks.
void SetRow(int k, std::string_view text) {
    char* row = CBZEDIT.RowText[k - 1];
    std::memset(row, ' ', annotation::kRowChars);
    const std::size_t n = std::min<std::size_t>(text.size(), annotation::kRowChars - 1);
    std::memcpy(row, text.data(), n);
    row[n] = '\0';
}

void ClearLayout() {
    for (int k = 0; k < annotation::kRows; ++k) {
        CBZEDIT.RowLength[k] = 0;
        CBZEDIT.RowDx[k] = CBZEDIT.RowDy[k] = 0.0F;
        std::memset(CBZEDIT.RowText[k], ' ', annotation::kRowChars);
    }
    std::memset(CBZEDIT.PartCode, 0, sizeof CBZEDIT.PartCode);
    CBZEDIT.TextAngle = 0.0F;
    CBZEDIT.AnchorX = CBZEDIT.AnchorY = 0.0F;
    CBZEDIT.LeaderDx = CBZEDIT.LeaderDy = 0.0F;
}

int RowsWithText() {
    int count = 0;
    for (int k = 1; k <= annotation::kRows; ++k)
        if (INDEX_ZF(annotation::kRowChars, CBZEDIT.RowText[k - 1], annotation::kRowChars) > 0)
            ++count;
    return count;
}

// The beam's spans by decreasing length, equal ones in their order: the first is the span that
// carries the collective annotation.
std::vector<int> SpansLongestFirst(int beam) {
    std::vector<int> spans;
    for (int s = 1; s <= std::min(At(CCFBSPAN.NCFBSPAN, beam), design::kMaxSpans); ++s)
        spans.push_back(s);
    std::stable_sort(spans.begin(), spans.end(), [beam](int a, int b) {
        return At(CCFBSPAN.ICFBSPAN, 4, beam, a) > At(CCFBSPAN.ICFBSPAN, 4, beam, b);
    });
    return spans;
}

// Of the span's elements the one whose end nodes lie farthest apart, cut to whole millimetres
// (the first of equal ones).
int LongestElement(int beam, int bestSpan) {
    const int first = At(CCFBSPAN.ICFBSPAN, 1, beam, bestSpan);
    const int last = At(CCFBSPAN.ICFBSPAN, 2, beam, bestSpan);
    int best = first;
    long bestLength = -1;
    for (int e = first; e <= last && e >= 1; ++e) {
        int record[5] = {};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), e, record);
        float ax = 0.0F, ay = 0.0F, bx = 0.0F, by = 0.0F;
        if (!design::PlanNode(record[1], ax, ay) || !design::PlanNode(record[2], bx, by))
            continue;
        const long length = static_cast<long>(std::hypot(bx - ax, by - ay));
        if (length > bestLength) {
            bestLength = length;
            best = e;
        }
    }
    return best;
}

// The ends (points 1 and 3) of the element's side and the length between them.
float SideEnds(int element, int side, float& sx, float& sy, float& fx, float& fy) {
    float unused = 0.0F;
    GETFBEAMXYANDAW(element, side, 1, sx, sy, unused);
    GETFBEAMXYANDAW(element, side, 3, fx, fy, unused);
    return std::hypot(fx - sx, fy - sy);
}

// Places the leader: from the beam's face at one third of the span's longest element outwards,
// on side 1 of the beam as the plan's rule has it; or on side 2, at another fraction of the
// element (`along` in sixths, 2 the plan's third; or `at` millimetres from its start where that
// is not negative) or lengthened by `extra`.
void PlaceAnnotation(int beam, bool grouped, int span, int side = 1, float extra = 0.0F,
                     int along = 2, float at = -1.0F) {
    for (int k = 0; k < annotation::kRows; ++k)
        CBZEDIT.RowDx[k] = CBZEDIT.RowDy[k] = 0.0F;
    const int element = LongestElement(beam, span);
    float px = 0.0F, py = 0.0F, alpha = 0.0F;
    GETFBEAMXYANDAW(element, side, 4, px, py, alpha);
    if (along != 2 || at >= 0.0F) {
        float sx = 0.0F, sy = 0.0F, fx = 0.0F, fy = 0.0F;
        const float length = SideEnds(element, side, sx, sy, fx, fy);
        const float t = at >= 0.0F ? (length > 0.0F ? std::min(at / length, 1.0F) : 0.0F)
                                   : static_cast<float>(along) / 6.0F;
        px = sx + t * (fx - sx);
        py = sy + t * (fy - sy);
    }
    const float a = (alpha - 180.0F) * host::kPi / 180.0F;
    const float outwards = a - 90.0F * host::kPi / 180.0F + (side == 2 ? host::kPi : 0.0F);
    const annotation::SectionValues v = annotation::SectionOf(g_LibCombination.section);
    float d = 0.0F;
    // Half widths in whole millimetres, as the section's integer fields give them.
    const int halfFlange = v.bf / 2, halfOverhang = (v.bf - v.b) / 2;
    if (annotation::BeamDrawStyle() == 0)
        d = static_cast<float>(halfFlange);
    else if (annotation::BeamDrawStyle() == 1 || annotation::BeamDrawStyle() == 2)
        d = static_cast<float>(halfOverhang);
    float ax = px, ay = py;
    cfgPolarPoint(px, py, outwards, -d, ax, ay);
    const float h = CBZEDIT.TextHeight;
    const float length =
        (grouped ? std::trunc(2.2F * h) + 600.0F : std::trunc(7.0F * h) + 600.0F) + extra;
    float ex = ax, ey = ay;
    cfgPolarPoint(ax, ay, outwards, length, ex, ey);
    CBZEDIT.RowCount = RowsWithText();
    JSZB(ax, ay, ex, ey);
}

// The plan nodes of an element's ends; false when one has no place on the plan.
bool ElementEnds(int element, float& ax, float& ay, float& bx, float& by) {
    int record[5] = {};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), element, record);
    return design::PlanNode(record[1], ax, ay) && design::PlanNode(record[2], bx, by);
}

// The beam's first (end 1) or last (end 2) node and the unit vector along the beam's own line
// outwards from it; false where the beam has no place on the plan.
bool EndRay(int beam, int end, float& px, float& py, float& ux, float& uy) {
    const int spans = std::min(At(CCFBSPAN.NCFBSPAN, beam), design::kMaxSpans);
    const int first = At(CCFBSPAN.ICFBSPAN, 1, beam, 1);
    const int last = At(CCFBSPAN.ICFBSPAN, 2, beam, spans);
    float fx = 0.0F, fy = 0.0F, gx = 0.0F, gy = 0.0F, lx = 0.0F, ly = 0.0F, mx = 0.0F, my = 0.0F;
    if (!ElementEnds(first, fx, fy, gx, gy) || !ElementEnds(last, lx, ly, mx, my))
        return false;
    // The beam's end node: the end of its end element farther from the other end element.
    const float ox = end == 1 ? 0.5F * (lx + mx) : 0.5F * (fx + gx);
    const float oy = end == 1 ? 0.5F * (ly + my) : 0.5F * (fy + gy);
    px = end == 1 ? fx : lx;
    py = end == 1 ? fy : ly;
    float qx = end == 1 ? gx : mx, qy = end == 1 ? gy : my;
    if (first == last ? end == 2 : std::hypot(qx - ox, qy - oy) > std::hypot(px - ox, py - oy)) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    const float length = std::hypot(px - qx, py - qy);
    if (length <= 0.0F)
        return false;
    ux = (px - qx) / length;
    uy = (py - qy) / length;
    return true;
}

// Places the leader past the beam's first (end 1) or last (end 2) node along the beam's own line,
// out of the plan: it starts `reach` past the node (the outline of a beam meeting it there), or
// `from` past it where that is farther and short of the rows, and runs to the rows' length and a
// gap, and `extra` more, past `reach`.
void PlaceBeyondEnd(int beam, bool grouped, int end, float reach, float extra, float from = 0.0F) {
    for (int k = 0; k < annotation::kRows; ++k)
        CBZEDIT.RowDx[k] = CBZEDIT.RowDy[k] = 0.0F;
    float px = 0.0F, py = 0.0F, ux = 0.0F, uy = 0.0F;
    if (!EndRay(beam, end, px, py, ux, uy))
        return;
    CBZEDIT.RowCount = RowsWithText();
    const float rows = static_cast<float>(CBZEDIT.RowCount) * 1.2F * CBZEDIT.TextHeight;
    const float run = (grouped ? 3.2F : 5.0F) * CBZEDIT.TextHeight + rows + extra;
    const float start = from > reach && from < reach + run - rows ? from : reach;
    JSZB(px + start * ux, py + start * uy, px + (reach + run) * ux, py + (reach + run) * uy);
}

// ---- Keeping the collective annotation off other texts ------------------------------------
// An annotation laid out afresh must cover none of the plan's own texts, none of its beam's
// in-situ texts and none of the other beams' annotations: while all beams are annotated, their
// in-situ texts and the collective annotations drawn before it; when one beam is annotated again,
// every annotation on the drawing but its own. Nor should its rows lie across a beam or meet a
// line of the plan (a beam's face, a column, an axis, a dimension chain's line, another
// annotation's leader), which would strike through them. It keeps the plan's place when that is
// free; otherwise it takes the next longest span whose place is free, then the other side of the
// beam, then a leader longer by a row pitch at a time; then rows centred on a span, then past an
// end of the beam, then past an end beyond the plan's axis bubbles and dimension chains. Where no
// place is free it takes the one that covers the fewest texts and, of those, lies across the fewest
// beams and lines; of the places beyond the chains where there are such places whose leader runs
// over no text and across no other beam.

using annotation::TextBox;
using annotation::TextBoxSet;

// While all beams are annotated: the plan's texts, every beam's in-situ texts and the collective
// annotations drawn so far; and the beams' bodies.
TextBoxSet* g_allBeams = nullptr;
struct Bodies;
const Bodies* g_bodies = nullptr;
const annotation::SegmentSet* g_lines = nullptr;
// While all beams are annotated: the circles of the plan (its axis bubbles).
const std::vector<annotation::PlanCircle>* g_circles = nullptr;

// Lengthening steps of the leader tried before giving up.
constexpr int kLongerLeaderSteps = 12;

// The in-situ texts of the beam as LABELONEBASEBEAM1 will draw them.
void AddInSituBoxes(int beam, TextBoxSet& boxes) {
    for (const annotation::InSituText& t : annotation::InSituTexts(beam))
        if (!t.text.empty())
            boxes.Add(annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                            annotation::InSituWidth(t), CBZEDIT.TextHeight));
}

// The leader (when it has a length) and then the rows of the annotation in CBZEDIT, as
// DRAWJZBZ_NEF draws them.
struct Layout {
    std::vector<TextBox> boxes;
    std::size_t firstRow = 0; // boxes before it are the leader
};

Layout LayoutBoxes() {
    Layout layout;
    std::vector<TextBox>& boxes = layout.boxes;
    const float leader = std::hypot(CBZEDIT.LeaderDx, CBZEDIT.LeaderDy);
    if (leader > 0.0F) {
        boxes.push_back({CBZEDIT.AnchorX, CBZEDIT.AnchorY, CBZEDIT.LeaderDx / leader,
                         CBZEDIT.LeaderDy / leader, leader, 0.0F});
        layout.firstRow = 1;
    }
    int empty = 0;
    for (int k = 1; k <= annotation::kRows; ++k) {
        const char* row = CBZEDIT.RowText[k - 1];
        const int length =
            INDEX_ZF(annotation::kRowChars, CBZEDIT.RowText[k - 1], annotation::kRowChars);
        if (length == 0)
            ++empty;
        if (length < 1 || length > kMaxRowLength)
            continue;
        const int slot = k - empty;
        boxes.push_back(annotation::TextBoxAt(
            CBZEDIT.AnchorX + CBZEDIT.RowDx[slot - 1], CBZEDIT.AnchorY + CBZEDIT.RowDy[slot - 1],
            CBZEDIT.TextAngle, 3, 3,
            drawkit::TextExtent({row, static_cast<std::size_t>(length)}, CBZEDIT.TextWidth),
            CBZEDIT.TextHeight, 0.0F));
    }
    return layout;
}

// The clear gap, in text heights, a row keeps from a text taken before, beyond that text's own
// margin: well over the 0.2 between the annotation's own rows, so that a text beside the block
// does not read as one of its rows.
constexpr float kRowClearance = 0.4F;

// The box grown by m on every side (drawn in where m is negative).
TextBox Grown(TextBox b, float m) {
    b.x += -m * b.ux - m * b.uy;
    b.y += -m * b.uy + m * b.ux;
    b.length += 2.0F * m;
    b.depth += 2.0F * m;
    return b;
}

// How many of the leader and rows cover a text taken before.
int CoveredBoxes(const Layout& mine, const TextBoxSet& taken) {
    const float m = kRowClearance * CBZEDIT.TextHeight;
    int covered = 0;
    for (std::size_t i = 0; i < mine.boxes.size(); ++i) {
        // A row: grown by the clearance on every side.
        const TextBox b = i >= mine.firstRow ? Grown(mine.boxes[i], m) : mine.boxes[i];
        covered += taken.Covers(b) ? 1 : 0;
    }
    return covered;
}

// How many rows (not the leader, which starts on the beam) lie across one of the bodies.
int RowsAcross(const Layout& mine, const TextBoxSet& bodies) {
    const auto rows = mine.boxes.begin() + static_cast<std::ptrdiff_t>(mine.firstRow);
    return static_cast<int>(
        std::count_if(rows, mine.boxes.end(), [&](const TextBox& b) { return bodies.Covers(b); }));
}

// How many rows (not the leader) a line of the plan runs through. A row's box is its characters'
// (no margin): it is tested grown by the tenth of the height that the strike test leaves out of a
// text's box, so that a line through a row's first or last character (an axis the leader runs
// along, the rows starting just before it) strikes it.
int RowsStruck(const Layout& mine, const annotation::SegmentSet& lines) {
    const auto rows = mine.boxes.begin() + static_cast<std::ptrdiff_t>(mine.firstRow);
    const float m = 0.1F * CBZEDIT.TextHeight;
    return static_cast<int>(std::count_if(rows, mine.boxes.end(), [&](const TextBox& row) {
        const TextBox b = Grown(row, m);
        // The row's extent on the plan, to pass over the lines far from it cheaply.
        const float ex = b.length * b.ux + b.depth * b.uy, ey = b.length * b.uy - b.depth * b.ux;
        const float x0 = std::min({b.x, b.x + b.length * b.ux, b.x + b.depth * b.uy, b.x + ex});
        const float x1 = std::max({b.x, b.x + b.length * b.ux, b.x + b.depth * b.uy, b.x + ex});
        const float y0 = std::min({b.y, b.y + b.length * b.uy, b.y - b.depth * b.ux, b.y + ey});
        const float y1 = std::max({b.y, b.y + b.length * b.uy, b.y - b.depth * b.ux, b.y + ey});
        return lines.Any(b, [&](const annotation::Segment& l) {
            return std::max(l.x1, l.x2) > x0 && std::min(l.x1, l.x2) < x1 &&
                   std::max(l.y1, l.y2) > y0 && std::min(l.y1, l.y2) < y1 &&
                   annotation::StrikesText(b, l);
        });
    }));
}

// Whether the leader runs along a line of the plan (within a tenth of a text height of it, for more
// than a text height): on a crossing beam's axis it reads as pointing along that axis, at the
// beam the axis belongs to. (A leader past the beam's end runs along the beam's own line.)
bool LeaderAlongLine(const Layout& mine, const annotation::SegmentSet& lines) {
    if (mine.firstRow == 0)
        return false;
    const TextBox& l = mine.boxes.front();
    const float near = 0.1F * CBZEDIT.TextHeight, run = CBZEDIT.TextHeight;
    return lines.Any(Grown(l, near), [&](const annotation::Segment& s) {
        const auto across = [&](float x, float y) { return (x - l.x) * l.uy - (y - l.y) * l.ux; };
        const auto along = [&](float x, float y) { return (x - l.x) * l.ux + (y - l.y) * l.uy; };
        if (std::fabs(across(s.x1, s.y1)) > near || std::fabs(across(s.x2, s.y2)) > near)
            return false;
        const float a1 = along(s.x1, s.y1), a2 = along(s.x2, s.y2);
        return std::min(std::max(a1, a2), l.length) - std::max(std::min(a1, a2), 0.0F) > run;
    });
}

// The outlines of the beams' elements on the plan (centre line, the width drawn: the flange's
// where it is wider than the web), each with its element: a row lies beside its own beam, at
// the leader's length, unless the beam turns, and a leader crosses no other beam.
struct Bodies {
    TextBoxSet boxes;
    std::vector<int> element; // of each box, in the order filed
    float widest = 0.0F;
};

Bodies BeamBodies() {
    const int kind = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    Bodies bodies;
    for (int e = 1; e <= GETHZCMPNTCOUNT(kind); ++e) {
        int record[5] = {};
        GETENTITYDATA(kind, e, record);
        float ax = 0.0F, ay = 0.0F, bx = 0.0F, by = 0.0F;
        if (!design::PlanNode(record[1], ax, ay) || !design::PlanNode(record[2], bx, by))
            continue;
        const annotation::SectionValues v = annotation::SectionOf(record[0]);
        const float width = static_cast<float>(std::max(v.b, v.bf));
        const float length = std::hypot(bx - ax, by - ay);
        if (length <= 0.0F || width <= 0.0F)
            continue;
        const float ux = (bx - ax) / length, uy = (by - ay) / length;
        // The corner half the width to the left of node i; the box reaches the width to its right.
        const std::size_t before = bodies.boxes.Size();
        bodies.boxes.Add({ax - 0.5F * width * uy, ay + 0.5F * width * ux, ux, uy, length, width});
        if (bodies.boxes.Size() > before) {
            bodies.element.push_back(e);
            bodies.widest = std::max(bodies.widest, width);
        }
    }
    return bodies;
}

// The beam's elements, ascending.
std::vector<int> OwnElements(int beam) {
    std::vector<int> own;
    for (int s = 1; s <= std::min(At(CCFBSPAN.NCFBSPAN, beam), design::kMaxSpans); ++s)
        for (int e = At(CCFBSPAN.ICFBSPAN, 1, beam, s);
             e >= 1 && e <= At(CCFBSPAN.ICFBSPAN, 2, beam, s); ++e)
            own.push_back(e);
    std::sort(own.begin(), own.end());
    return own;
}

// Whether the leader runs over another beam's outline: not its own beam's, nor, for a leader
// from the beam's end node, those meeting at that node.
bool LeaderCrosses(const Layout& mine, const Bodies& bodies, const std::vector<int>& own,
                   bool fromNode) {
    if (mine.firstRow == 0)
        return false;
    const TextBox& leader = mine.boxes.front();
    const TextBox node{leader.x - 1.0F, leader.y + 1.0F, 1.0F, 0.0F, 2.0F, 2.0F};
    return bodies.boxes.Covers(leader, [&](std::size_t i) {
        if (std::binary_search(own.begin(), own.end(), bodies.element[i]))
            return false;
        return !(fromNode && annotation::Overlap(node, bodies.boxes.At(i)));
    });
}

// Whether the annotation in CBZEDIT covers one of the beam's in-situ texts as they will be drawn.
bool CoversOwnInSituTexts(int beam) {
    TextBoxSet inSitu;
    AddInSituBoxes(beam, inSitu);
    return CoveredBoxes(LayoutBoxes(), inSitu) > 0;
}

// A place of the annotation: beside a span (side, along, leader lengthened by extra) or, with
// `end` 1 or 2, past the beam's first or last node.
struct Place {
    int span = 0, side = 1, along = 2;
    float extra = 0.0F;
    int end = 0;
    float at = -1.0F;  // beside a span: millimetres from the element's start, where not negative
    float from = 0.0F; // past an end: where the leader starts past the node, if beyond the reach
};

// The longest row of the annotation in CBZEDIT, as drawn.
float LongestRow() {
    float longest = 0.0F;
    for (char* row : CBZEDIT.RowText) {
        const int length = INDEX_ZF(annotation::kRowChars, row, annotation::kRowChars);
        if (length >= 1 && length <= kMaxRowLength)
            longest = std::max(longest, drawkit::TextExtent({row, static_cast<std::size_t>(length)},
                                                            CBZEDIT.TextWidth));
    }
    return longest;
}

// The places beside each span (side 1, then 2) whose leader centres the rows, running either
// way from it, on the span's longest element: rows too long for the element at a third or a
// sixth of it may still fit between the beams meeting its ends.
std::vector<Place> CentredPlaces(int beam, const std::vector<int>& spans) {
    const float rows = LongestRow();
    std::vector<Place> places;
    for (const int side : {1, 2})
        for (const int span : spans) {
            float sx = 0.0F, sy = 0.0F, fx = 0.0F, fy = 0.0F;
            const float length = SideEnds(LongestElement(beam, span), side, sx, sy, fx, fy);
            if (length > rows)
                for (const float at : {0.5F * (length - rows), 0.5F * (length + rows)})
                    places.push_back({span, side, 0, 0.0F, 0, at});
        }
    return places;
}

// What a place is weighed by: the leader crossing another beam weighs more than everything
// else, a covered text more than every row lying across beams or lines together.
struct PlaceWeights {
    const TextBoxSet& taken;
    const Bodies& bodies;
    const annotation::SegmentSet& lines;
    std::vector<int> own;
    float reach = 0.0F; // where a leader past an end node starts: beyond what meets the beam there
    static constexpr int kTextWeight = annotation::kRows + 1;
    static constexpr int kCrossingWeight = 100 * kTextWeight;

    int Cost(int beam, bool grouped, const Place& p) const {
        if (p.end == 0)
            PlaceAnnotation(beam, grouped, p.span, p.side, p.extra, p.along, p.at);
        else
            PlaceBeyondEnd(beam, grouped, p.end, reach, p.extra, p.from);
        const Layout mine = LayoutBoxes();
        return (LeaderCrosses(mine, bodies, own, p.end != 0) ? kCrossingWeight : 0) +
               kTextWeight * CoveredBoxes(mine, taken) + RowsAcross(mine, bodies.boxes) +
               RowsStruck(mine, lines) + (p.end == 0 && LeaderAlongLine(mine, lines) ? 1 : 0);
    }

    // Whether the leader laid out last runs over a text taken before (an axis bubble, another
    // block's row), which would read as pointing at it.
    // The boxes are taken drawn in by a quarter of their depth, so that a leader passing along a
    // text's edge (a row of a block ending at the line) does not count, one through it does.
    bool LeaderOverText() const {
        const Layout mine = LayoutBoxes();
        return mine.firstRow != 0 && OverText(mine.boxes.front());
    }
    // Whether a line (a box of no depth) runs over a text taken, drawn in as above.
    bool OverText(const TextBox& line) const {
        return taken.Covers(line, [&](std::size_t i) {
            const TextBox b = Grown(taken.At(i), -0.25F * taken.At(i).depth);
            return b.length > 0.0F && b.depth > 0.0F && annotation::Overlap(line, b);
        });
    }
};

// The least and the greatest distance a box reaches from (px, py) along the unit vector (ux, uy)
// and across it.
struct Reach {
    float lo = 0.0F, hi = 0.0F, left = 0.0F, right = 0.0F;
};

Reach ReachOf(const TextBox& b, float px, float py, float ux, float uy) {
    const float ex = b.length * b.ux + b.depth * b.uy, ey = b.length * b.uy - b.depth * b.ux;
    const std::array<std::array<float, 2>, 4> corners{
        {{b.x, b.y},
         {b.x + b.length * b.ux, b.y + b.length * b.uy},
         {b.x + b.depth * b.uy, b.y - b.depth * b.ux},
         {b.x + ex, b.y + ey}}};
    Reach r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const auto& [cx, cy] : corners) {
        const float along = (cx - px) * ux + (cy - py) * uy,
                    across = (py - cy) * ux + (cx - px) * uy;
        r.lo = std::min(r.lo, along);
        r.hi = std::max(r.hi, along);
        r.left = std::min(r.left, across);
        r.right = std::max(r.right, across);
    }
    return r;
}

// How much longer the leader past the beam's end must run for the rows to stand beyond every text
// and circle drawn in their lane (the axis bubbles and the dimension chains' numbers on that side
// of the plan, a block past another beam's end), a row pitch clear of them; 0 where none is.
float BeyondDrawnExtra(int beam, bool grouped, int end, float reach, const TextBoxSet& taken) {
    float px = 0.0F, py = 0.0F, ux = 0.0F, uy = 0.0F;
    if (!EndRay(beam, end, px, py, ux, uy))
        return 0.0F;
    PlaceBeyondEnd(beam, grouped, end, reach, 0.0F);
    const Layout mine = LayoutBoxes();
    Reach rows{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
               std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (std::size_t i = mine.firstRow; i < mine.boxes.size(); ++i) {
        const Reach r = ReachOf(mine.boxes[i], px, py, ux, uy);
        rows = {std::min(rows.lo, r.lo), 0.0F, std::min(rows.left, r.left),
                std::max(rows.right, r.right)};
    }
    const float pitch = 1.2F * CBZEDIT.TextHeight;
    // The lane from the node on, as far as the farthest corner of the texts taken: only the texts
    // in it are asked about.
    const TextBox all = taken.Extent();
    float far = 0.0F;
    for (const float cx : {all.x, all.x + all.length})
        for (const float cy : {all.y, all.y - all.depth})
            far = std::max(far, (cx - px) * ux + (cy - py) * uy);
    const float left = rows.left - pitch, right = rows.right + pitch;
    const TextBox lane{px + left * uy, py - left * ux, ux, uy, far, right - left};
    float outer = std::numeric_limits<float>::lowest();
    taken.Covers(lane, [&](std::size_t i) {
        const Reach r = ReachOf(taken.At(i), px, py, ux, uy);
        if (r.right > left && r.left < right && r.hi > 0.0F)
            outer = std::max(outer, r.hi);
        return false; // every text in the lane is asked about
    });
    return outer > rows.lo - pitch ? outer + pitch - rows.lo : 0.0F;
}

// How far past the beam's end node (end 1 or 2) the leader of a place beyond the plan's annotation
// starts: just past the last circle ahead on the beam's own line (its centre within half its
// radius of it), the bubble of the beam's own axis, which the beam's line runs on to; 0 where no
// circle is, or where the line runs from the end to the first such circle across another beam or
// over a text, which the block would read as belonging to. Started there, the leader runs through
// neither the bubble nor its name.
float PastOwnBubble(int beam, int end, const std::vector<annotation::PlanCircle>& circles,
                    const PlaceWeights& weights) {
    float px = 0.0F, py = 0.0F, ux = 0.0F, uy = 0.0F;
    if (!EndRay(beam, end, px, py, ux, uy))
        return 0.0F;
    float nearest = std::numeric_limits<float>::max(), past = 0.0F;
    for (const annotation::PlanCircle& c : circles) {
        const float along = (c.x - px) * ux + (c.y - py) * uy;
        const float across = (c.y - py) * ux - (c.x - px) * uy;
        if (c.r > 0.0F && along > 0.0F && std::fabs(across) <= 0.5F * c.r) {
            nearest = std::min(nearest, along - c.r);
            past = std::max(past, along + c.r + 0.1F * CBZEDIT.TextHeight);
        }
    }
    if (past <= 0.0F || nearest <= weights.reach)
        return past;
    Layout up; // from where a leader starts to the bubble
    up.boxes.push_back(
        {px + weights.reach * ux, py + weights.reach * uy, ux, uy, nearest - weights.reach, 0.0F});
    up.firstRow = 1;
    return LeaderCrosses(up, weights.bodies, weights.own, true) || weights.OverText(up.boxes[0])
               ? 0.0F
               : past;
}

// The places past each end beyond everything drawn in the rows' lane (the axis bubbles and
// dimension chains), stacked beyond a block standing there, a leader longer by a row pitch at a
// time; each leader starts past the bubble of the beam's own axis.
std::vector<Place> BeyondPlaces(int beam, bool grouped, int span, const PlaceWeights& weights,
                                const std::vector<annotation::PlanCircle>& circles) {
    const float pitch = 1.2F * CBZEDIT.TextHeight;
    const std::array<float, 2> beyond{
        BeyondDrawnExtra(beam, grouped, 1, weights.reach, weights.taken),
        BeyondDrawnExtra(beam, grouped, 2, weights.reach, weights.taken)};
    const std::array<float, 2> from{PastOwnBubble(beam, 1, circles, weights),
                                    PastOwnBubble(beam, 2, circles, weights)};
    std::vector<Place> places;
    for (int step = 0; step <= kLongerLeaderSteps; ++step)
        for (const int end : {2, 1})
            if (beyond.at(end - 1) > 0.0F)
                places.push_back({span, 1, 2, beyond.at(end - 1) + static_cast<float>(step) * pitch,
                                  end, -1.0F, from.at(end - 1)});
    return places;
}

// Lays the annotation out at the plan's place or, when that covers a text, at the first free
// place of the order above; where no bay has room, past an end of the beam along its own line
// out of the plan, or beyond the plan's annotation there; where none is free, at the first that
// weighs least, beyond the plan's annotation where a place there has a leader over no text and
// across no beam.
void PlaceClear(int beam, bool grouped) {
    const std::vector<int> spans = SpansLongestFirst(beam);
    if (spans.empty())
        return;
    TextBoxSet own;
    std::vector<annotation::PlanCircle> ownCircles;
    if (g_allBeams == nullptr) {
        const auto others = [beam](int code) {
            return !annotation::IsBeamAnnotationCode(code, beam);
        };
        annotation::AddDrawingTexts(own, others, -1, &ownCircles);
        annotation::AddDimensionNumbers(own, others);
        AddInSituBoxes(beam, own);
    }
    Bodies ownBodies;
    if (g_bodies == nullptr)
        ownBodies = BeamBodies();
    annotation::SegmentSet ownLines;
    if (g_lines == nullptr)
        ownLines = annotation::DrawingLineSet(
            [beam](int code) { return !annotation::IsBeamAnnotationCode(code, beam); }, true);
    const Bodies& bodies = g_bodies != nullptr ? *g_bodies : ownBodies;
    const PlaceWeights weights{g_allBeams != nullptr ? *g_allBeams : own, bodies,
                               g_lines != nullptr ? *g_lines : ownLines, OwnElements(beam),
                               0.5F * bodies.widest};
    const float pitch = 1.2F * CBZEDIT.TextHeight;
    std::vector<Place> order;
    for (int step = 0; step <= kLongerLeaderSteps; ++step)
        for (const int side : {1, 2})
            // The plan's third of the element, then the other third, then the sixths.
            for (const int along : {2, 4, 1, 5})
                for (const int span : spans)
                    order.push_back({span, side, along, static_cast<float>(step) * pitch});
    // Where no third or sixth is free, the rows centred between the beams meeting the element.
    const std::vector<Place> centred = CentredPlaces(beam, spans);
    for (int step = 0; step <= kLongerLeaderSteps; ++step)
        for (Place p : centred) {
            p.extra = static_cast<float>(step) * pitch;
            order.push_back(p);
        }
    for (int step = 0; step <= kLongerLeaderSteps; ++step)
        for (const int end : {2, 1})
            order.push_back({spans.front(), 1, 2, static_cast<float>(step) * pitch, end});
    const std::size_t firstBeyond = order.size();
    for (const Place& p : BeyondPlaces(beam, grouped, spans.front(), weights,
                                       g_circles != nullptr ? *g_circles : ownCircles))
        order.push_back(p);
    // Where no place is free: the one that weighs least, of those beyond the plan's annotation
    // where one there has its leader over no text (an axis bubble, another block's row) and across
    // no other beam.
    Place best = order.front(), bestBeyond = order.front();
    int least = std::numeric_limits<int>::max(), leastBeyond = PlaceWeights::kCrossingWeight;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int cost = weights.Cost(beam, grouped, order[i]);
        if (cost == 0)
            return;
        if (i >= firstBeyond && weights.LeaderOverText())
            continue;
        int& smallest = i < firstBeyond ? least : leastBeyond;
        if (cost < smallest) {
            smallest = cost;
            (i < firstBeyond ? best : bestBeyond) = order[i];
        }
    }
    weights.Cost(beam, grouped, leastBeyond < PlaceWeights::kCrossingWeight ? bestBeyond : best);
}

// "-" becomes "@" with the spacing sign "@", and "@" becomes "-" otherwise.
void SpacingSign(char* row, int length) {
    const bool at = Switch(6) == 1;
    for (int i = 0; i < length; ++i) {
        if (at && row[i] == '-')
            row[i] = '@';
        else if (!at && row[i] == '@')
            row[i] = '-';
    }
}

} // namespace

namespace annotation {

namespace {

// The size of the first collective annotation drawn on the plan, the size in force since it was
// drawn or "CHANGEZFDX" set it; false when none is drawn. The layout record is left as it was.
bool DrawnTextSize(float& width, float& height) {
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    for (int n = 1; n <= beams; ++n) {
        int found = 0;
        GETIFHAVEIFGZ(LeaderCode(n), 2, found);
        if (found != 1)
            continue;
        const auto saved = CBZEDIT;
        GETJZBZBYFGZ(LeaderCode(n));
        width = CBZEDIT.TextWidth;
        height = CBZEDIT.TextHeight;
        CBZEDIT = saved;
        if (width > 0.0F && height > 0.0F)
            return true;
    }
    return false;
}

} // namespace

void SettleTextSize() {
    // A later session goes on at the size of the annotations on the plan; a plan without them
    // takes the style's.
    if ((CBZEDIT.TextWidth == 0.0F || CBZEDIT.TextHeight == 0.0F) &&
        DrawnTextSize(CBZEDIT.TextWidth, CBZEDIT.TextHeight))
        return;
    if (CBZEDIT.TextWidth == 0.0F || CBZEDIT.TextHeight == 0.0F) {
        static constexpr char kStyle[] = "钢筋标注";
        GETTEXTSIZEBYNAME(kStyle, static_cast<int>(sizeof kStyle - 1), CBZEDIT.TextWidth,
                          CBZEDIT.TextHeight, CPAPERPARA.planScale);
    }
    if (CBZEDIT.TextWidth < 10.0F)
        CBZEDIT.TextWidth = 100.0F;
    if (CBZEDIT.TextHeight < 10.0F)
        CBZEDIT.TextHeight = 120.0F;
}

SectionValues SectionOf(int section) {
    SectionValues v;
    if (section < 1)
        return v;
    float elevation = 0.0F;
    int value7 = 0;
    GETFBEAMDATA(section, v.b, v.h, v.bf, v.t1, v.t2, elevation, value7);
    return v;
}

int BeamDrawStyle() {
    return Switch(1);
}

std::string DrawnForm(const char* field) {
    char work[kExportChars];
    std::memcpy(work, field, kExportChars);
    TIHUANZF(work, kExportChars, kExportChars);
    return std::string(FieldText(work, kExportChars));
}

std::string ElevationText(float elevation) {
    char field[16];
    int width = 0;
    DCH2(elevation, field, width, static_cast<int>(sizeof field));
    return rt::StrCat("(", std::string_view(field, static_cast<std::size_t>(width)), ")");
}

} // namespace annotation

void GETSAMESECTION(const int& section, char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return;
    std::memset(text, ' ', static_cast<std::size_t>(textLen));
    if (section == 0)
        return;
    const annotation::SectionValues v = annotation::SectionOf(section);
    const auto i4 = [](int value) { return rt::FormatI(value, 4); };
    std::string s = rt::StrCat(i4(v.b), "*", i4(v.h));
    if (v.bf > v.b && Switch(2) == 1)
        rt::StrAppend(s, "Y", i4(v.bf), "*", i4(v.t1), "*", i4(v.t2));
    else if (v.bf > v.b)
        s += "Y";
    const int room = std::min(textLen, 40);
    std::memcpy(text, s.data(), std::min<std::size_t>(s.size(), static_cast<std::size_t>(room)));
    const int n = INDEX_ZF(room, text, textLen);
    if (n < room)
        text[n] = '\0';
}

namespace {

// The collective annotation of beam n drawn again (LABELONEBASEBEAM); with `relay` a place found
// on the drawing is laid out afresh too.
void LabelCollective(int n, int mode, bool relay) {
    if (n < 1 || n > design::kMaxBeams)
        return;
    ClearLayout();
    annotation::SettleTextSize();
    int found = 0;
    GETIFHAVEIFGZ(annotation::LeaderCode(n), 2, found);
    const bool reuse = found == 1 && mode != 1;
    if (reuse) {
        GETJZBZBYFGZ(annotation::LeaderCode(n));
        for (auto& row : CBZEDIT.RowText)
            std::memset(row, ' ', annotation::kRowChars);
    }

    GETLIBCOMBINATION(n);
    FbpfJzExport& r = g_LibCombination;
    std::string texts[8];
    for (int k = 1; k <= 7; ++k)
        texts[k] = annotation::DrawnForm(r.texts[k - 1]);
    char name[kNameChars];
    std::memcpy(name, r.name, kNameChars);
    int length = INDEX_ZF(kNameChars, name, FieldLength(name));
    if (length < 1)
        return;
    std::string row1(name, static_cast<std::size_t>(length));
    if ((Switch(3) & 1) != 0)
        row1 += '-';

    const int cantilever = std::abs(r.cantilever);
    char digits[80];
    int digitCount = 0;
    cfgFormatReal(At(CCFBSPAN.NCFBSPAN, n) - cantilever, digits, FieldLength(digits), digitCount);
    std::string count(digits, static_cast<std::size_t>(std::clamp(digitCount, 0, 80)));
    if (cantilever == 1)
        count += 'A';
    else if (cantilever == 2)
        count += 'B';
    if ((Switch(4) & 1) != 0)
        rt::StrAppend(row1, "(", count, ")");
    const bool grouped = r.grouped != 0;
    if (!grouped) {
        char section[kExportChars];
        GETSAMESECTION(r.section, section, FieldLength(section));
        row1 += FieldText(section, kExportChars);
        // Stirrups; bottom and top through bars; side bars and ties; flange bars; elevation.
        SetRow(2, texts[1]);
        const std::string bottom = texts[3].empty() ? "" : "B" + texts[3];
        const std::string top = texts[2].empty() ? "" : "T" + texts[2];
        SetRow(3, top.empty() ? bottom : bottom + ";" + top);
        if (texts[4].size() > 1 && texts[5].size() > 1)
            SetRow(4, rt::StrCat("N", texts[4], ";L", texts[5]));
        else if (texts[4].size() > 1)
            SetRow(4, "N" + texts[4]);
        if (texts[6].size() > 1 && texts[7].size() > 1)
            SetRow(5, rt::StrCat("Y", texts[6], ";", texts[7]));
        if (r.relElev != 0.0F)
            SetRow(6, annotation::ElevationText(r.relElev));
    }
    SetRow(1, row1);

    // The place found on the drawing (where the user may have moved it) is kept unless the rows
    // now cover one of the beam's in-situ texts, which may have grown or moved since, or another
    // beam's texts drawn again stand on them (`relay`).
    if (!reuse || relay || CoversOwnInSituTexts(n))
        PlaceClear(n, grouped);
    for (int k = 1; k <= annotation::kRows + 1; ++k)
        CBZEDIT.PartCode[k - 1] = annotation::kCollectiveBase + 100 * n + k;
    CBZEDIT.RowCount = 0;
    for (int k = 1; k <= annotation::kRows; ++k) {
        CBZEDIT.RowLength[k - 1] =
            INDEX_ZF(annotation::kRowChars, CBZEDIT.RowText[k - 1], annotation::kRowChars);
        if (CBZEDIT.RowLength[k - 1] > 0)
            ++CBZEDIT.RowCount;
    }
    for (int k = 2; k <= 5; ++k)
        SpacingSign(CBZEDIT.RowText[k - 1], CBZEDIT.RowLength[k - 1]);
    if (reuse || mode == 1) {
        const int low = annotation::kCollectiveBase + 100 * n;
        DEL_LK_GJ_NEF(0, low, low + 9, 0);
    }
    DRAWJZBZ_NEF();
}

// The other beams whose collective rows, as they stand on the drawing, the beam's texts now
// cover: drawn again for one beam, its in-situ texts may have grown or moved onto them.
std::vector<int> AnnotationsUnder(int beam) {
    TextBoxSet mine;
    annotation::AddDrawingTexts(
        mine, [beam](int code) { return annotation::IsBeamAnnotationCode(code, beam); });
    std::vector<annotation::PlanText> rows;
    annotation::DrawingTexts(rows, annotation::kInSituBase, nullptr, [beam](int code) {
        return code > annotation::kCollectiveBase && !annotation::IsBeamAnnotationCode(code, beam);
    });
    std::vector<int> under;
    for (const annotation::PlanText& t : rows) {
        const TextBox box =
            annotation::TextBoxAt(t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                  drawkit::TextExtent(t.text, t.width), t.height, 0.0F);
        if (mine.Covers(box))
            under.push_back((t.code - annotation::kCollectiveBase) / 100);
    }
    std::sort(under.begin(), under.end());
    under.erase(std::unique(under.begin(), under.end()), under.end());
    return under;
}

} // namespace

void LABELONEBASEBEAM(const int& beam, const int& mode) {
    LabelCollective(beam, mode, false);
}

void DRAWJZBZ_NEF() {
    const float phi = std::atan2(CBZEDIT.LeaderDy, CBZEDIT.LeaderDx);
    CBZEDIT.IsHorizontal = std::fabs(std::sin(phi)) >= 0.70710677F ? 1 : 0;
    static constexpr char kHorizontal[] = "基础梁水平集中标注";
    static constexpr char kVertical[] = "基础梁垂直集中标注";
    const char* layer = CBZEDIT.IsHorizontal == 1 ? kHorizontal : kVertical;
    int pen[5] = {};
    GETLAYERBYNAME(layer, static_cast<int>(std::strlen(layer)), pen);
    pen[4] = CBZEDIT.PartCode[0];
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    cfgDrawLine(CBZEDIT.AnchorX, CBZEDIT.AnchorY, CBZEDIT.AnchorX + CBZEDIT.LeaderDx,
                CBZEDIT.AnchorY + CBZEDIT.LeaderDy);
    int empty = 0;
    for (int k = 1; k <= annotation::kRows; ++k) {
        const int length = CBZEDIT.RowLength[k - 1];
        if (length == 0)
            ++empty;
        if (length < 1 || length > kMaxRowLength)
            continue;
        pen[4] = CBZEDIT.PartCode[k];
        cfgSetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
        const int slot = k - empty;
        cfgDrawText(length, CBZEDIT.RowText[k - 1], annotation::kRowChars,
                    CBZEDIT.AnchorX + CBZEDIT.RowDx[slot - 1],
                    CBZEDIT.AnchorY + CBZEDIT.RowDy[slot - 1], CBZEDIT.TextWidth,
                    CBZEDIT.TextHeight, 3, 3, CBZEDIT.TextAngle);
    }
    if (g_allBeams != nullptr)
        for (const TextBox& b : LayoutBoxes().boxes)
            g_allBeams->Add(b);
}

void LABEL_ONE_BEAMTEXT_SGT(const int& beam, const int& mode) {
    LABELONEBASEBEAM(beam, mode);
    LABELONEBASEBEAM1(beam, mode);
    // Alone, the beam's new texts may stand on another beam's collective annotation, kept where
    // it was: that one takes a place clear of them. (A pass over all beams lays each out clear of
    // the texts before it.)
    if (g_allBeams == nullptr)
        for (const int other : AnnotationsUnder(beam))
            LabelCollective(other, 0, true);
}

void LABELBEAMTEXT(const int& mode) {
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    const annotation::HeldTexts plan(annotation::kCollectiveBase);
    const annotation::InSituPass inSitu;
    // The plan's own lines: the annotations' leaders are boxes of `all` as they are drawn.
    const annotation::SegmentSet lines =
        annotation::DrawingLineSet([](int code) { return code < annotation::kCollectiveBase; });
    annotation::SettleTextSize();
    // Every beam's in-situ texts laid out first: a later beam's bars may move an earlier one's.
    for (int n = 1; n <= beams; ++n) {
        if (At(CCFBSPAN.NCFBSPAN, n) < 1)
            continue;
        GETLIBCOMBINATION(n);
        annotation::InSituTexts(n);
    }
    TextBoxSet inSituBoxes;
    for (int n = 1; n <= beams; ++n) {
        if (At(CCFBSPAN.NCFBSPAN, n) < 1)
            continue;
        GETLIBCOMBINATION(n);
        AddInSituBoxes(n, inSituBoxes);
    }
    // The columns' names give way to the in-situ texts before the collective annotations are
    // laid out clear of both.
    annotation::KeepColumnNamesClear(inSituBoxes, lines);
    TextBoxSet all;
    std::vector<annotation::PlanCircle> circles;
    const auto planCodes = [](int code) { return code < annotation::kCollectiveBase; };
    annotation::AddDrawingTexts(all, planCodes, -1, &circles);
    annotation::AddDimensionNumbers(all, planCodes);
    for (std::size_t i = 0; i < inSituBoxes.Size(); ++i)
        all.Add(inSituBoxes.At(i));
    g_allBeams = &all;
    const Bodies bodies = BeamBodies();
    g_bodies = &bodies;
    // The rows stand clear of the dimension chains' lines too.
    const annotation::SegmentSet withChains = annotation::DrawingLineSet(planCodes, true);
    g_lines = &withChains;
    g_circles = &circles;
    for (int n = 1; n <= beams; ++n) {
        if (At(CCFBSPAN.NCFBSPAN, n) < 1) {
            FBLINE(n);
            continue;
        }
        LABEL_ONE_BEAMTEXT_SGT(n, mode);
        const std::string prompt = annotation::ProgressPrompt(
            "生成标注信息，请等待，完成百分比",
            static_cast<float>(n) * 100.0F / static_cast<float>(beams), 2);
        cfgShowPrompt(prompt.data(), 100);
    }
    g_allBeams = nullptr;
    g_bodies = nullptr;
    g_lines = nullptr;
    g_circles = nullptr;
}
