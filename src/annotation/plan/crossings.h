// Additional stirrups where foundation beams cross: the ends of a continuous beam, the check of
// one support node (joining and crossing beams, the design's query, the stirrup marks on the plan)
// and the callout text. Every argument of the entries by reference; plan element numbers are
// foundation-beam component numbers, analysis elements those of the design (1..NB_).
#pragma once

#include <array>

// The first and last element of continuous beam `beam` and its start and end nodes: all 0 when
// the beam has no end (no node of its end elements is the end of exactly one span, as on a ring).
void GETFBBAGINEND(const int& beam, int& startElement, int& startNode, int& endElement,
                   int& endNode);
// The number of span ends (start or end node of a span) of the beam that are the node.
int ICHECKJD(const int& beam, const int& node);
// found = 1 when a column stands on the node, else 0.
void CHECKJDZZ(const int& node, int& found);
// The first analysis element whose plan elements include the plan element; 0 when none.
void GETKUBBYZQ(const int& element, int& analysisElement);
// Checks the support node of continuous beam `beam` and draws its additional stirrups where a
// lower beam crosses without a column: element2 = 0 at a beam end (position 1 start, 2 end),
// else the inner support between the span ending with element1 and the one starting with
// element2 (position 0). With override 1 the given diameter, count and spacing replace the
// design's. `fourth` is not read.
void CHECKFUJIAGUJIN(const int& element1, const int& element2, const int& node, const int& position,
                     const int& override, const int& dia, const int& count, const int& spacing,
                     const int& fourth, const int& beam, const int& span);
// Draws an additional-stirrup callout (code 300000000 + 100000 beam + 10 span + kind) on the
// layer "基础梁附加箍筋标注". With replace 1 an earlier callout of the code gives its point and
// size and is deleted, so a callout the user moved keeps its place. pen is not read.
void DRAWZF3(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* pen, const int& replace,
             int textLen);

// As DRAWZF3 with the in-situ code 200000000 + 100000 beam + 10 span + kind on the layer
// "基础梁附加箍筋". With replace 1 only a text of the code on that layer is taken over, never an
// in-situ bar text of the same code. No routine calls it.
void DRAWZF2(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* pen, const int& replace,
             int textLen);

namespace annotation {

// The group code of the additional stirrups of (beam, span, kind): kind 7 at the beam's start,
// 8 at its end, 9 at the inner support after the span.
inline constexpr int StirrupCode(int beam, int span, int kind) {
    return 300000000 + 100000 * beam + 10 * span + kind;
}
// The first group code of the additional stirrups: the plan's texts and annotations lie below.
inline constexpr int kCalloutsFrom = StirrupCode(0, 0, 0);

// What the design answers for the additional stirrups of an analysis element at a node:
// diameter (0: none), spacing and count per side, and the area a leg needs (cm²) where no bar of
// the table holds it (0 where one does).
struct StirrupAnswer {
    int dia = 0, spacing = 0, count = 0;
    float unheld = 0.0F;
};

// The design's query of the additional stirrups, replaceable for tests.
class StirrupQuery {
public:
    virtual ~StirrupQuery() = default;
    // For analysis element `element` at plan node `node` over a zone of `width` mm; position 1
    // start, 2 end, 0 inner support.
    virtual StirrupAnswer Ask(int element, float width, int node, int position) const = 0;
};

// The design's own query (GETFUJIAGUJIND).
const StirrupQuery& DesignStirrups();

// One check as CHECKFUJIAGUJIN takes it.
struct SupportCheck {
    int element1 = 0, element2 = 0, node = 0, position = 0;
    int override = 0, dia = 0, count = 0, spacing = 0;
    int beam = 0, span = 0;
};

// CHECKFUJIAGUJIN with the query given.
void CheckSupport(const SupportCheck& check, const StirrupQuery& query);

// A line of the stirrup marks.
struct MarkLine {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
};

// The marks of one node: the stirrup lines (three at most on each side), the connecting line,
// the leader tick and the callout's point, angle (degrees, upright) and vertical alignment.
struct StirrupMarks {
    std::array<MarkLine, 6> stirrups{};
    int stirrupCount = 0;
    MarkLine connector, tick;
    float textX = 0.0F, textY = 0.0F, textAngle = 0.0F;
    int vAlign = 3;
};

// Where the marks go: from the joint point (px, py) in the direction lambda (radians, into the
// beam) for a beam end, mirrored for an inner support; half the web width w, half the crossing's
// flange width, the spacing and the count per side. The callout's tick leaves the last line to
// the right of lambda at an end and to its left at an inner support; `otherSide` turns it to
// the other side of the beam, the callout standing on its end instead of hanging from it.
StirrupMarks LayOutMarks(float px, float py, float lambda, float halfWidth, float halfFlange,
                         float spacing, int count, bool inner, bool otherSide = false);

} // namespace annotation
