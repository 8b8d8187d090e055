// Keeping texts apart on the plan: the box a text covers, whether two boxes overlap, a set of
// boxes indexed by place, and the texts already on the drawing gathered into one.
#pragma once

#include "rt/cellgrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace annotation {

struct TextBox {
    float x = 0.0F, y = 0.0F;   // a corner
    float ux = 0.0F, uy = 0.0F; // unit vector along the text or the line
    float length = 0.0F;        // along u
    float depth = 0.0F;         // from the corner against the text's up direction
};

// The box of a text run `length` long drawn at (x, y) with the host's alignment codes
// (horizontal 1 ends at the point, 2 is centred on it, 3 begins at it; vertical 1 stands on it,
// 2 is centred, 3 hangs below it), grown by `margin` on every side.
TextBox TextBoxAt(float x, float y, float angleDeg, int hAlign, int vAlign, float length,
                  float height, float margin);
// The box of the text at the character size, a tenth of the height clear round it.
TextBox TextBoxOf(std::string_view text, float x, float y, float angleDeg, int hAlign, int vAlign,
                  float width, float height);
// Whether two boxes share more than their edges.
bool Overlap(const TextBox& a, const TextBox& b);

// A line of the drawing.
struct Segment {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
};
// Whether the line runs across the text of a box from TextBoxOf (its margin left out): through
// it at more than 30 degrees to the text, where a character's stroke lying along the line reads
// as part of it ("4Φ18" as "4Φ 8").
bool CrossesText(const TextBox& box, const Segment& line);
// Whether the line runs through the text of a box from TextBoxOf or TextBoxAt (its margin left
// out) at any angle: along a row it strikes the row through.
bool StrikesText(const TextBox& box, const Segment& line);

// Lines filed by the cells of a square grid they pass through, so that a question asks only the
// lines near the box asked about.
class SegmentSet {
public:
    SegmentSet();
    void Add(const Segment& line);
    // Whether a line of the set runs across the text of the box (CrossesText).
    bool Crosses(const TextBox& box) const;
    // Whether a line of the set runs through the text of the box at any angle (StrikesText).
    bool Strikes(const TextBox& box) const;
    // Whether `test` holds for a line of the set passing through the box's extent on the plan
    // (the only lines that can meet the box), asked in the order they were added.
    template <class Test> bool Any(const TextBox& box, Test&& test) const {
        const std::vector<std::uint32_t>& near = Near(box);
        return std::any_of(near.begin(), near.end(), [&](std::uint32_t i) {
            CountExamined();
            return test(lines_[i]);
        });
    }

private:
    const std::vector<std::uint32_t>& Near(const TextBox& box) const;
    static void CountExamined();

    std::vector<Segment> lines_;
    rt::CellGrid cells_;
};

// How many boxes and lines the questions of the sets above (TextBoxSet, SegmentSet) have examined
// since the program started: a question reads those near the box asked about, not every one of
// the drawing (tests).
std::size_t NeighboursExamined();

// Boxes filed by the cells of a square grid they touch, so that a question asks only the
// boxes near the one asked about.
class TextBoxSet {
public:
    // Files the box (a box off every finite place is left out: the size stays).
    void Add(const TextBox& box);
    // Files `box` in the place of the box filed i-th (the extent only grows).
    void Replace(std::size_t i, const TextBox& box);
    // Whether the box overlaps a box of the set.
    bool Covers(const TextBox& box) const;
    // Whether the box overlaps a box of the set that `counts` accepts (by its place in the order
    // of filing, from 0).
    bool Covers(const TextBox& box, const std::function<bool(std::size_t)>& counts) const;
    std::size_t Size() const { return boxes_.size(); }
    const TextBox& At(std::size_t i) const { return boxes_[i]; }
    // The smallest box along the x axis holding every box of the set (none: a box of no length).
    TextBox Extent() const;

private:
    struct CellRange {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    static CellRange Cells(const TextBox& box);
    // Files the box filed i-th under the cells it touches (or the wide list) and grows the extent.
    void File(std::uint32_t index);

    std::vector<TextBox> boxes_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    float lowX_ = 0.0F, lowY_ = 0.0F, highX_ = 0.0F, highY_ = 0.0F; // of the boxes filed
    bool filedAny_ = false;
};

struct PlanCircle;

// Adds the texts and circles of the current drawing whose group code `take` accepts (the plan's
// own names, axis names and bubbles and titles lie below the first annotation code).
// With `leaveLayer` the texts on that layer are left out; with `circles`, the circles go there as
// well.
void AddDrawingTexts(TextBoxSet& set, const std::function<bool(int code)>& take,
                     int leaveLayer = -1, std::vector<PlanCircle>* circles = nullptr);
// Adds the numbers of the current drawing's linear dimensions whose group code `take` accepts.
void AddDimensionNumbers(TextBoxSet& set, const std::function<bool(int code)>& take);
// The lines of the current drawing whose group code `take` accepts (DrawingLines), filed by place.
SegmentSet DrawingLineSet(const std::function<bool(int code)>& take, bool dimensions = false);
// Whether the code is one of the collective or in-situ annotation of the beam.
bool IsBeamAnnotationCode(int code, int beam);

// A step from a text's own place in row pitches: away from its beam, and along it away from the
// node a support text starts or ends at.
struct ClearingStep {
    int out = 0, along = 0;
};
// The steps a text may take, its own place first, then the nearer ones: a text at a support
// away from its beam and along it, one under the beam at mid-span away from it only, the rows
// over the beam at mid-span along it either way and then away from it.
inline constexpr ClearingStep kSupportSteps[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2},
                                                 {2, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 0},
                                                 {1, 3}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};
inline constexpr ClearingStep kOutwardSteps[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
inline constexpr ClearingStep kMidSpanSteps[] = {{0, 0}, {0, 1},  {0, -1}, {0, 2}, {0, -2},
                                                 {0, 3}, {0, -3}, {1, 0},  {2, 0}};
// The step from `from` by one of the steps whose cost is 0, else the first of the least cost.
ClearingStep LeastCovered(std::span<const ClearingStep> steps, ClearingStep from,
                          const std::function<int(ClearingStep)>& cost);

// The texts and circles of the drawing below a group code, gathered once while a pass over many
// beams holds them and shared by every layout in it, which adds what it draws; gathered afresh
// for one layout outside a pass.
class HeldTexts {
public:
    explicit HeldTexts(int below);
    ~HeldTexts();
    HeldTexts(const HeldTexts&) = delete;
    HeldTexts& operator=(const HeldTexts&) = delete;

private:
    friend TextBoxSet& TextsBelow(int below, TextBoxSet& scratch);
    int below_;
    TextBoxSet set_;
    HeldTexts* previous_;
};
// The held texts below the code, or `scratch` filled with them when no pass holds them.
TextBoxSet& TextsBelow(int below, TextBoxSet& scratch);

} // namespace annotation
