// What the host's entities look like: each entity flattened into lines, fills, arcs, discs and
// text runs in world coordinates, shared by the renderer, the DXF writer and picking.
#pragma once

#include "cadhost/drawing.h"
#include "rt/angles.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

namespace cadhost {

struct GbkUnit;

// Angles: pi and one degree in radians, shared by the host's drawing, export and picking.
using rt::kDeg;
using rt::kPi;

// A byte count the module passes with a text, kept within the text's field.
inline int Clamp(int n, int textLen) {
    return std::clamp(n, 0, std::max(textLen, 0));
}

// An arc brought into a bounded form whatever its angles: start in [0, 360), sweep counter-
// clockwise in [0, 360), or a full circle. False when an angle is not finite.
struct ArcSpan {
    double start = 0.0;
    double sweep = 0.0;
    bool full = false;
};
bool NormaliseArc(double startDeg, double endDeg, ArcSpan& out);

// Most entities one symbol insertion expands to, nested insertions included; what lies beyond
// is not drawn. A drawing file whose symbols expand further is refused when it is read.
inline constexpr std::size_t kMaxSymbolExpansion = 50000;

// A text to draw: the GBK bytes with the host's text layout (character width and height,
// alignment codes, angle). Each character takes the advance of the renderer's font at the
// text's height, narrowed by the width factor (character width over height), so a digit takes
// about 0.77 and a Chinese character about 1.1 character widths.
struct TextRun {
    std::string_view bytes;
    bool chinese = false; // a Chinese text entity (its DXF style)
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;  // character width
    double height = 0.0; // character height
    double angleDeg = 0.0;
    int hAlign = 3; // 1 ends at x, 2 centred on x, 3 begins at x
    int vAlign = 1; // 1 stands on y, 2 centred on y, 3 hangs below y
};

// The advance of one unit of a text and of the whole text.
double UnitAdvance(const TextRun& run, const GbkUnit& unit);
double TextAdvance(const TextRun& run);
// The start of the baseline after alignment, in the text's own rotated frame made world.
void TextOrigin(const TextRun& run, double& bx, double& by);
// The four corners of the text's box (baseline start first, counter-clockwise).
void TextBox(const TextRun& run, double xy[8]);

class CPrimitiveSink {
public:
    virtual ~CPrimitiveSink() = default;
    virtual void Polyline(const double* xy, std::size_t nPoints, bool closed) = 0;
    virtual void Fill(const double* xy, std::size_t nPoints) = 0;
    // Counter-clockwise from start to end, in degrees; a sweep of 360 or more is a circle.
    virtual void Arc(double cx, double cy, double r, double startDeg, double endDeg) = 0;
    virtual void Disc(double cx, double cy, double r) = 0;
    virtual void Text(const TextRun& run) = 0;
};

// The drawing of a symbol id, when the host has one (symbols inserted from drawing files).
using SymbolLookup = std::function<const CDrawing*(int symbolId)>;

// Sends the entity's graphics, in world coordinates, to the sink. Symbols are drawn from their
// drawing (nested at most a few levels) or, without one, as a small cross at the base point.
void FlattenEntity(const CDrawing& drawing, const Entity& e, CPrimitiveSink& sink,
                   const SymbolLookup& symbols = {});

// The graphics of a symbol's drawing in its own coordinates, as an insertion of it draws them
// (the same nesting and the same share of entities).
void FlattenSymbolDrawing(const CDrawing& symbol, CPrimitiveSink& sink,
                          const SymbolLookup& symbols);

// The graphics of a dimension entity in its own coordinates (no coordinate system applied).
// Used by FlattenEntity and by the DXF writer for the dimension's geometry block.
void FlattenDimension(std::span<const float> v, int code, std::string_view text,
                      CPrimitiveSink& sink);

// The dimension line's two ends and the text's middle point (for the DXF entity).
struct DimensionFrame {
    double d1x, d1y, d2x, d2y; // dimension line
    double tx, ty;             // text anchor (middle of the text's baseline)
    double angleDeg;           // direction of the dimension line
    int orientation;           // 0 aligned, 1 horizontal, 2 vertical
};
DimensionFrame DimensionGeometry(std::span<const float> v, int code);
// True when the dimension's code places its text where the caller said: the record's seventh and
// tenth reals (the entity's reals 10 and 13) are then the text's middle.
bool HasPlacedText(int code);

// The number of entities an insertion of the symbol expands to as FlattenEntity draws it, nested
// insertions and what they expand to included (a symbol the lookup does not know adds nothing),
// counted up to limit + 1 at most.
std::size_t SymbolExpansion(int symbolId, const SymbolLookup& symbols, std::size_t limit);

// Extents of what the entities draw.
struct Extents {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool empty = true;
    void Add(double x, double y);
};
Extents DrawingExtents(const CDrawing& drawing, const SymbolLookup& symbols = {});

// The shortest distance from a point to what an entity draws (segments, not infinite lines;
// text boxes count as their outline and inside). Used by entity picking.
double DistanceToEntity(const CDrawing& drawing, const Entity& e, double x, double y,
                        const SymbolLookup& symbols = {});

} // namespace cadhost
