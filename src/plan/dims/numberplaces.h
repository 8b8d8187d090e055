// Where the numbers of the plan's dimensions go: the lines and texts already on the drawing that
// a number must keep clear of, the shape the host gives a dimension (its line, extension lines and
// the box of its number), and the slide of the pairs across a member along it to a clear place.
#pragma once

#include "annotation/plan/textboxes.h"
#include "drawkit/dimensions.h"
#include "plan/dims/polar.h"

#include <optional>
#include <span>
#include <vector>

namespace plan {

struct DimShape;

// What a dimension must keep clear of: the drawing's lines, the boxes of its texts and circles,
// and what the command itself drew before.
struct Clutter {
    std::vector<annotation::Segment> lines;
    std::vector<annotation::TextBox> texts;
    // The lines, texts and circles of the current drawing, of every group code.
    static Clutter OfDrawing();
    // The number of texts the box overlaps.
    int Overlaps(const annotation::TextBox& number) const;
    // The number of lines that strike the box.
    int Crossings(const annotation::TextBox& number) const;
    // Both.
    int Hits(const annotation::TextBox& number) const;
    // The number of texts the line strikes.
    int Strikes(const annotation::Segment& line) const;
    // The dimension's line and its extension lines, run on past it by the overshoot.
    void AddLinesOf(const DimShape& s, float overshoot);
};

// Where the host puts a dimension's number: centred on the dimension line, or outside the end of
// the first or of the second point.
enum class NumberPlace { MIDDLE, BEYOND_FIRST, BEYOND_SECOND };

// A dimension as the host draws it: the dimension line, the two extension lines and the number.
struct DimShape {
    annotation::Segment line, ext1, ext2;
    annotation::TextBox number;
};

// The dimension that DIM_NEF draws from (x1, y1) to (x2, y2) with its ext and gap, its number n
// characters of the width w and the height h at the place given.
DimShape ShapeOf(float x1, float y1, float x2, float y2, float ext, float gap, int n, float w,
                 float h, NumberPlace at);
// The characters of a dimension's number: the measured value rounded, its sign included.
int DigitsOf(float value);
// The dimension text's character width and height at the scale (the dimension variables loaded
// first when they are not yet).
void NumberSize(float scale, float& w, float& h);
// The place of a number that keeps its place when it fits and goes outside the second end when
// it does not (the plan's pairs and chains).
NumberPlace NaturalPlace(int n, float w, float length);

// A pair of dimensions across a member from (x, y), as AcrossPair draws it.
struct PairAt {
    float x = 0.0F, y = 0.0F, left = 0.0F, right = 0.0F;
};
// How far along the member (direction theta, radians) the pairs move together so that their
// numbers stand over no text and their lines cross no text, and their numbers stand on as few
// lines as can be: 0 when they are clear where they are, else the nearest shift, in steps of one
// and a half text heights within [low, high], that meets no text and the fewest lines; none when
// every shift meets a text.
std::optional<float> ClearSlide(std::span<const PairAt> pairs, float theta, float u, float low,
                                float high, const Clutter& clutter);

// The middle of a number's box, as DimNumberAt takes it.
drawkit::NumberAt NumberMiddle(const annotation::TextBox& box);
// The number's box moved to the nearest place that meets no line and no text of the clutter: along
// its dimension line either way, up to six text heights, on either side of the line, just off it
// or clear of the extension lines' overshoot past it; none when the box is clear where it is or no
// place is.
std::optional<annotation::TextBox> ClearNumberBox(const annotation::TextBox& box, float overshoot,
                                                  const Clutter& clutter);

// Draws the dimensions as PolarDim does, each number where the host puts it when that meets no
// line and no text of the drawing nor of the others (their lines, the numbers placed before it),
// else at the nearest place that does: along its dimension line either way, up to six text
// heights, on either side of the line, just off it or clear of the extension lines' overshoot; it
// stays where none is. u: the size unit.
void PolarDimsClear(std::span<const PolarSpec> dims, float u);

} // namespace plan
