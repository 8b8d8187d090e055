/*
 * Decides whether a text can stand at a place on the plan without lying on another text or a line.
 * A text becomes a rotated box (TextBoxOf, TextBoxAt), and boxes and lines are filed under the
 * cells of a square grid, so that a question need not test the whole drawing. AddDrawingTexts and
 * DrawingLineSet fill the sets from the drawing, Covers, Crosses and Strikes question them, and
 * LeastCovered picks among shifted places by the caller's cost. HeldTexts objects form a stack
 * through g_held, which TextsBelow searches before it gathers the drawing again.
 */
#include "annotation/plan/textboxes.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "drawkit/textextent.h"
#include "host/constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace annotation {

namespace {

// The side of a grid cell: about the length of a bar text at the plan's usual sizes.
constexpr float kCell = 2000.0F;
// Boxes reaching over more cells than this are filed in one list that every question reads.
constexpr std::int64_t kMaxCells = 4096;
// Equals Key(-2^31, 0). Cells keeps cell numbers within about 5e8 either way (1e12 / 2000), so no
// real cell shares this key.
constexpr std::int64_t kWideKey = INT64_MIN;

// The innermost set of held texts (each HeldTexts links to the one it covers) and the boxes the
// questions have examined, a measure of their cost (NeighboursExamined).
HeldTexts* g_held = nullptr;
std::size_t g_examined = 0;

std::array<std::array<float, 2>, 4> Corners(const TextBox& b) {
    const float vx = b.uy, vy = -b.ux; // against the text's up direction
    return {{{b.x, b.y},
             {b.x + b.length * b.ux, b.y + b.length * b.uy},
             {b.x + b.length * b.ux + b.depth * vx, b.y + b.length * b.uy + b.depth * vy},
             {b.x + b.depth * vx, b.y + b.depth * vy}}};
}

// The mask keeps the sign bits of a negative cy out of the upper half, which holds cx; without it
// different cells could share a key.
std::int64_t Key(std::int64_t cx, std::int64_t cy) {
    return (cx << 32) ^ (cy & 0xFFFFFFFF);
}

} // namespace

// The stored corner is the one at the text's start and top. A centred text (hAlign 2, vAlign 1) of
// length 1000, height 300 and margin 30 at the origin, angle 0, gives back 530 and up 330: corner
// (-530, 330), length 1060, depth 360.
TextBox TextBoxAt(float x, float y, float angleDeg, int hAlign, int vAlign, float length,
                  float height, float margin) {
    const float angle = angleDeg * host::kDegree;
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float back = (hAlign == 1 ? length : hAlign == 2 ? 0.5F * length : 0.0F) + margin;
    const float up = (vAlign == 1 ? height : vAlign == 2 ? 0.5F * height : 0.0F) + margin;
    return {x - back * ux - up * uy, y - back * uy + up * ux, ux, uy,
            length + 2.0F * margin,  height + 2.0F * margin};
}

bool CrossesText(const TextBox& box, const Segment& line) {
    const float dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const float len = std::hypot(dx, dy);
    // The dot product with the text's unit vector is len times the cosine of the angle between
    // them, so a value below cos 30° means a steeper line; fabs makes the line's direction
    // irrelevant.
    constexpr float kCos30 = 0.8660254F;
    return len > 0.0F && std::fabs(dx * box.ux + dy * box.uy) < kCos30 * len &&
           StrikesText(box, line);
}

bool StrikesText(const TextBox& box, const Segment& line) {
    // In the box's frame: along the text from its corner, and down (against its up direction).
    const float dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const float a0 = (line.x1 - box.x) * box.ux + (line.y1 - box.y) * box.uy;
    const float b0 = (line.x1 - box.x) * box.uy - (line.y1 - box.y) * box.ux;
    const float da = dx * box.ux + dy * box.uy, db = dx * box.uy - dy * box.ux;
    // The part of the line inside the text, the box's margin of a tenth of the height (a twelfth
    // of its depth) left out: a line that only touches the text (to a hundredth of the depth)
    // does not hide a stroke.
    const float margin = box.depth / 12.0F + box.depth / 100.0F;
    float t0 = 0.0F, t1 = 1.0F;
    // Narrows the stretch t0..t1 of the line that meets p * t < q, one call for each side of the
    // box. Negative p means the line enters across that side, positive that it leaves; with p zero
    // it runs parallel and q alone decides. The strict comparison rejects a mere touch.
    const auto clip = [&](float p, float q) {
        if (p == 0.0F)
            return q > 0.0F;
        const float t = q / p;
        if (p < 0.0F)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 < t1;
    };
    return clip(-da, a0 - margin) && clip(da, box.length - margin - a0) && clip(-db, b0 - margin) &&
           clip(db, box.depth - margin - b0);
}

TextBox TextBoxOf(std::string_view text, float x, float y, float angleDeg, int hAlign, int vAlign,
                  float width, float height) {
    return TextBoxAt(x, y, angleDeg, hAlign, vAlign, drawkit::TextExtent(text, width), height,
                     0.1F * height);
}

// Two rectangles are apart exactly when their shadows are apart on the direction of one of their
// sides, so four axes suffice. Shadows that just meet count as apart, which lets texts stand edge
// to edge.
bool Overlap(const TextBox& a, const TextBox& b) {
    const auto ca = Corners(a), cb = Corners(b);
    const float axes[4][2] = {{a.ux, a.uy}, {-a.uy, a.ux}, {b.ux, b.uy}, {-b.uy, b.ux}};
    for (const auto& axis : axes) {
        float loA = 1e30F, hiA = -1e30F, loB = 1e30F, hiB = -1e30F;
        for (const auto& p : ca) {
            const float t = p[0] * axis[0] + p[1] * axis[1];
            loA = std::min(loA, t);
            hiA = std::max(hiA, t);
        }
        for (const auto& p : cb) {
            const float t = p[0] * axis[0] + p[1] * axis[1];
            loB = std::min(loB, t);
            hiB = std::max(hiB, t);
        }
        if (hiA <= loB || hiB <= loA)
            return false;
    }
    return true;
}

TextBoxSet::CellRange TextBoxSet::Cells(const TextBox& box) {
    float lx = 1e30F, hx = -1e30F, ly = 1e30F, hy = -1e30F;
    for (const auto& p : Corners(box)) {
        // The default range has x1 below x0, the sign callers test for a box without cells.
        // Casting a NaN or huge quotient to an integer would be undefined.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]))
            return {};
        lx = std::min(lx, p[0]);
        hx = std::max(hx, p[0]);
        ly = std::min(ly, p[1]);
        hy = std::max(hy, p[1]);
    }
    constexpr float kLimit = 1e12F; // far beyond any plan; keeps the cell numbers in range
    if (std::fabs(lx) > kLimit || std::fabs(hx) > kLimit || std::fabs(ly) > kLimit ||
        std::fabs(hy) > kLimit)
        return {};
    // floor, unlike a plain cast, keeps the cells on both sides of zero distinct: x from -500 to
    // 2500 covers cells -1 to 1.
    return {static_cast<std::int64_t>(std::floor(lx / kCell)),
            static_cast<std::int64_t>(std::floor(ly / kCell)),
            static_cast<std::int64_t>(std::floor(hx / kCell)),
            static_cast<std::int64_t>(std::floor(hy / kCell))};
}

void TextBoxSet::Add(const TextBox& box) {
    if (const CellRange r = Cells(box); r.x1 < r.x0)
        return; // a box off every finite place covers nothing
    boxes_.push_back(box);
    File(static_cast<std::uint32_t>(boxes_.size() - 1));
}

void TextBoxSet::File(std::uint32_t index) {
    const TextBox& box = boxes_[index];
    const CellRange r = Cells(box);
    if (r.x1 < r.x0)
        return;
    float lx = 1e30F, hx = -1e30F, ly = 1e30F, hy = -1e30F;
    for (const auto& p : Corners(box)) {
        lx = std::min(lx, p[0]);
        hx = std::max(hx, p[0]);
        ly = std::min(ly, p[1]);
        hy = std::max(hy, p[1]);
    }
    // The first box sets the extent outright; taking the minimum with the initial zeros would
    // stretch it to the origin.
    const bool first = !filedAny_;
    filedAny_ = true;
    lowX_ = first ? lx : std::min(lowX_, lx);
    lowY_ = first ? ly : std::min(lowY_, ly);
    highX_ = first ? hx : std::max(highX_, hx);
    highY_ = first ? hy : std::max(highY_, hy);
    // 64 by 64 cells are still filed singly, while 65 by 64 (4160) go to the wide list, which
    // bounds the entries one box can make.
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells) {
        cells_[kWideKey].push_back(index);
        return;
    }
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx)
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
            cells_[Key(cx, cy)].push_back(index);
}

void TextBoxSet::Replace(std::size_t i, const TextBox& box) {
    const auto index = static_cast<std::uint32_t>(i);
    const auto drop = [&](std::int64_t key) {
        const auto it = cells_.find(key);
        if (it != cells_.end())
            std::erase(it->second, index);
    };
    // The old box's cells must be worked out before boxes_[i] is overwritten, with the same wide
    // test as File, or stale entries would stay behind. The index i must be below Size().
    const CellRange r = Cells(boxes_[i]);
    if (r.x1 >= r.x0 && (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells) {
        drop(kWideKey);
    } else {
        for (std::int64_t cx = r.x0; cx <= r.x1; ++cx)
            for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
                drop(Key(cx, cy));
    }
    boxes_[i] = box;
    File(index);
}

TextBox TextBoxSet::Extent() const {
    return {lowX_, highY_, 1.0F, 0.0F, highX_ - lowX_, highY_ - lowY_};
}

bool TextBoxSet::Covers(const TextBox& box) const {
    return Covers(box, [](std::size_t) { return true; });
}

bool TextBoxSet::Covers(const TextBox& box, const std::function<bool(std::size_t)>& counts) const {
    const CellRange r = Cells(box);
    if (r.x1 < r.x0)
        return false;
    // counts is asked only about boxes that overlap, but it may be asked repeatedly about one it
    // declines, since a box is listed under each cell it touches.
    const auto hit = [&](std::uint32_t i) {
        ++g_examined;
        return Overlap(box, boxes_[i]) && counts(i);
    };
    const auto anyIn = [&](std::int64_t key) {
        const auto it = cells_.find(key);
        return it != cells_.end() && std::any_of(it->second.begin(), it->second.end(), hit);
    };
    // Wide boxes are in no cell list, so this list has to be read whatever cells the question
    // touches.
    if (anyIn(kWideKey))
        return true;
    // For a question this large, testing each box once is bounded by the set's size, not by the
    // cells covered.
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells) {
        for (std::uint32_t i = 0; i < boxes_.size(); ++i)
            if (hit(i))
                return true;
        return false;
    }
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx)
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
            if (anyIn(Key(cx, cy)))
                return true;
    return false;
}

// The side of the cells the lines are filed by: that of the boxes'.
SegmentSet::SegmentSet() : cells_(kCell) {}

void SegmentSet::Add(const Segment& line) {
    // Any uses the numbers Near returns as places in lines_, so lines_ and cells_ must grow
    // together.
    lines_.push_back(line);
    cells_.AddSegment(line.x1, line.y1, line.x2, line.y2, 0.0);
}

const std::vector<std::uint32_t>& SegmentSet::Near(const TextBox& box) const {
    float lx = 1e30F, hx = -1e30F, ly = 1e30F, hy = -1e30F;
    // min and max keep their old value when compared with a NaN, so a bad corner would leave no
    // trace in the extremes without this flag.
    bool finite = true;
    for (const auto& p : Corners(box)) {
        finite = finite && std::isfinite(p[0]) && std::isfinite(p[1]);
        lx = std::min(lx, p[0]);
        hx = std::max(hx, p[0]);
        ly = std::min(ly, p[1]);
        hy = std::max(hy, p[1]);
    }
    // A box off every finite place asks every line, as a walk over them all would.
    if (!finite)
        lx = std::numeric_limits<float>::quiet_NaN();
    return cells_.Near(lx, ly, hx, hy);
}

// Lives here because Any is a template in the header and cannot reach the file-local counter.
void SegmentSet::CountExamined() {
    ++g_examined;
}

bool SegmentSet::Crosses(const TextBox& box) const {
    return Any(box, [&box](const Segment& l) { return CrossesText(box, l); });
}

bool SegmentSet::Strikes(const TextBox& box) const {
    return Any(box, [&box](const Segment& l) { return StrikesText(box, l); });
}

std::size_t NeighboursExamined() {
    return g_examined;
}

ClearingStep LeastCovered(std::span<const ClearingStep> steps, ClearingStep from,
                          const std::function<int(ClearingStep)>& cost) {
    ClearingStep chosen = from;
    int least = std::numeric_limits<int>::max();
    for (const ClearingStep k : steps) {
        const ClearingStep total{from.out + k.out, from.along + k.along};
        const int c = cost(total);
        // Strictly less, so the earlier step wins a tie: costs 2, 1, 1 choose the second. No steps
        // at all return `from` unchanged, without asking its cost.
        if (c < least) {
            least = c;
            chosen = total;
        }
        if (c == 0)
            break;
    }
    return chosen;
}

void AddDrawingTexts(TextBoxSet& set, const std::function<bool(int code)>& take, int leaveLayer,
                     std::vector<PlanCircle>* circles) {
    std::vector<PlanText> texts;
    std::vector<PlanCircle> found;
    DrawingTexts(texts, std::numeric_limits<int>::max(), &found, take);
    // A circle is boxed by its enclosing square: radius 50 at the origin gives corner (-50, 50)
    // and sides of 100. leaveLayer does not apply to circles, and those without a radius still
    // reach `circles`.
    for (const PlanCircle& c : found)
        if (c.r > 0.0F)
            set.Add({c.x - c.r, c.y + c.r, 1.0F, 0.0F, 2.0F * c.r, 2.0F * c.r});
    for (const PlanText& t : texts)
        if (t.layer != leaveLayer)
            set.Add(TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign, t.width, t.height));
    if (circles != nullptr)
        circles->insert(circles->end(), found.begin(), found.end());
}

void AddDimensionNumbers(TextBoxSet& set, const std::function<bool(int code)>& take) {
    std::vector<PlanText> numbers;
    DimensionTexts(numbers, take);
    for (const PlanText& t : numbers)
        set.Add(TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign, t.width, t.height));
}

SegmentSet DrawingLineSet(const std::function<bool(int code)>& take, bool dimensions) {
    std::vector<Segment> lines;
    DrawingLines(lines, take, dimensions);
    SegmentSet set;
    for (const Segment& l : lines)
        set.Add(l);
    return set;
}

bool IsBeamAnnotationCode(int code, int beam) {
    if (beam < 1)
        return false;
    // Each beam has a block of 100 collective codes: beam 3 owns kCollectiveBase + 300 to + 399.
    // The upper bound is exclusive, so the next beam's block is not taken in.
    const int collective = kCollectiveBase + 100 * beam;
    const int inSitu = InSituCode(beam, 0, 0);
    return (code >= collective && code < collective + 100) ||
           (code >= inSitu && code < inSitu + 100000);
}

HeldTexts::HeldTexts(int below) : below_(below), previous_(g_held) {
    AddDrawingTexts(set_, [below](int code) { return code < below; });
    g_held = this;
}

// Restores the covered set, so holders must end in the reverse order of their making, as scoped
// objects do.
HeldTexts::~HeldTexts() {
    g_held = previous_;
}

// Only an equal code matches, searched from the innermost holder outwards. What a caller adds to a
// held set stays for later layouts; `scratch` is added to without being cleared first.
TextBoxSet& TextsBelow(int below, TextBoxSet& scratch) {
    for (HeldTexts* h = g_held; h != nullptr; h = h->previous_)
        if (h->below_ == below)
            return h->set_;
    AddDrawingTexts(scratch, [below](int code) { return code < below; });
    return scratch;
}

} // namespace annotation
