// The clutter a dimension's number keeps clear of, the host's shape of a dimension and the slide
// of the pairs across a member.
#include "plan/dims/numberplaces.h"

#include "annotation/plan/planentities.h"
#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "host/constants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace plan {

namespace {
// The host's gap between the dimension line and its number, in text heights.
constexpr float kNumberGap = 0.25F;
// A Latin character is at least this many text heights wide.
constexpr float kLatinWidth = 0.62F;
// The slide's steps either way along the member.
constexpr int kSlideSteps = 6;

float PolarX(float x, float a, float r) {
    return x + r * std::cos(a);
}
float PolarY(float y, float a, float r) {
    return y + r * std::sin(a);
}
} // namespace

Clutter Clutter::OfDrawing() {
    Clutter c;
    annotation::DrawingLines(c.lines, [](int) { return true; });
    std::vector<annotation::PlanText> texts;
    std::vector<annotation::PlanCircle> circles;
    annotation::DrawingTexts(texts, std::numeric_limits<int>::max(), &circles);
    for (const annotation::PlanCircle& k : circles)
        if (k.r > 0.0F)
            c.texts.push_back({k.x - k.r, k.y + k.r, 1.0F, 0.0F, 2.0F * k.r, 2.0F * k.r});
    // A character no narrower than a Latin one of its height: the text style may draw it wider
    // than the width the text records.
    for (const annotation::PlanText& t : texts)
        c.texts.push_back(annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                                std::max(t.width, kLatinWidth * t.height),
                                                t.height));
    return c;
}

int Clutter::Overlaps(const annotation::TextBox& number) const {
    int n = 0;
    for (const annotation::TextBox& t : texts)
        n += annotation::Overlap(number, t) ? 1 : 0;
    return n;
}

int Clutter::Crossings(const annotation::TextBox& number) const {
    int n = 0;
    for (const annotation::Segment& l : lines)
        n += annotation::StrikesText(number, l) ? 1 : 0;
    return n;
}

int Clutter::Hits(const annotation::TextBox& number) const {
    return Overlaps(number) + Crossings(number);
}

int Clutter::Strikes(const annotation::Segment& line) const {
    int n = 0;
    for (const annotation::TextBox& t : texts)
        n += annotation::StrikesText(t, line) ? 1 : 0;
    return n;
}

void Clutter::AddLinesOf(const DimShape& s, float overshoot) {
    // The extension lines run on past the dimension line by the overshoot.
    for (const annotation::Segment& e : {s.ext1, s.ext2}) {
        const float ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const float len = std::hypot(ex, ey);
        const float k = len > 0.0F ? overshoot / len : 0.0F;
        lines.push_back({e.x1 - k * ex, e.y1 - k * ey, e.x2, e.y2});
    }
    lines.push_back(s.line);
}

DimShape ShapeOf(float x1, float y1, float x2, float y2, float ext, float gap, int n, float w,
                 float h, NumberPlace at) {
    DimShape s;
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double len = std::hypot(dx, dy);
    const double ux = len > 0.0 ? dx / len : 1.0, uy = len > 0.0 ? dy / len : 0.0;
    // The record's position: on the left of point 1 -> point 2 for a positive ext.
    const double position = (ext > 0.0F ? -1.0 : 1.0) * (std::fabs(ext) + std::fabs(gap));
    const double nx = uy, ny = -ux;
    const double d1x = x1 + position * nx, d1y = y1 + position * ny;
    const double d2x = x2 + position * nx, d2y = y2 + position * ny;
    const auto f = [](double v) { return static_cast<float>(v); };
    s.line = {f(d1x), f(d1y), f(d2x), f(d2y)};
    const double e = std::min(static_cast<double>(std::fabs(ext)), std::fabs(position));
    const double sign = position > 0.0 ? -1.0 : 1.0; // from the dimension line to its points
    s.ext1 = {f(d1x), f(d1y), f(d1x + sign * e * nx), f(d1y + sign * e * ny)};
    s.ext2 = {f(d2x), f(d2y), f(d2x + sign * e * nx), f(d2y + sign * e * ny)};
    const int beyond = at == NumberPlace::MIDDLE ? 0 : at == NumberPlace::BEYOND_FIRST ? -1 : 1;
    const annotation::NumberSpot spot = annotation::NumberOnLine(
        d1x, d1y, d2x, d2y, beyond, std::fabs(w), kNumberGap * std::fabs(h), 0.0);
    const float length = static_cast<float>(n) * std::max(std::fabs(w), kLatinWidth * std::fabs(h));
    s.number = annotation::TextBoxAt(f(spot.x), f(spot.y), f(spot.angle), 2, 1, length,
                                     std::fabs(h), 0.0F);
    return s;
}

int DigitsOf(float value) {
    return static_cast<int>(std::to_string(std::lround(value)).size());
}

void NumberSize(float scale, float& w, float& h) {
    if (std::fabs(CDIMVARS.DIMTXTH) < 0.005F)
        RDDIMVARS();
    const float s = std::fabs(scale);
    w = CDIMVARS.DIMTXTW > 0.0F ? CDIMVARS.DIMTXTW * s : CDIMVARS.DIMTXTW;
    h = CDIMVARS.DIMTXTH > 0.0F ? CDIMVARS.DIMTXTH * s : CDIMVARS.DIMTXTH;
}

NumberPlace NaturalPlace(int n, float w, float length) {
    return static_cast<float>(n) * w > length ? NumberPlace::BEYOND_SECOND : NumberPlace::MIDDLE;
}

std::optional<float> ClearSlide(std::span<const PairAt> pairs, float theta, float u, float low,
                                float high, const Clutter& clutter) {
    float w = 0.0F, h = 0.0F;
    NumberSize(u, w, h);
    const float sigma = theta < 0.02F ? 1.0F : -1.0F;
    const float psi = theta + host::kHalfPiFourPlaces;
    const float ct = std::cos(theta), st = std::sin(theta);
    // Texts the numbers overlap or the lines strike, and lines that strike the numbers.
    struct Conflicts {
        int texts = 0, lines = 0;
    };
    const auto conflicts = [&](float shift) {
        Conflicts n;
        for (const PairAt& p : pairs) {
            const float x = p.x + shift * ct, y = p.y + shift * st;
            const struct {
                float length, angle, ext;
            } sides[] = {{p.left, psi, -0.1F * sigma},
                         {p.right, psi + host::kPiFourPlaces * sigma, 0.1F * sigma}};
            for (const auto& side : sides) {
                const int digits = DigitsOf(side.length);
                const DimShape s =
                    ShapeOf(x, y, PolarX(x, side.angle, side.length),
                            PolarY(y, side.angle, side.length), side.ext, 3.0F * u, digits, w, h,
                            NaturalPlace(digits, w, std::fabs(side.length)));
                n.texts += clutter.Overlaps(s.number) + clutter.Strikes(s.line) +
                           clutter.Strikes(s.ext1) + clutter.Strikes(s.ext2);
                n.lines += clutter.Crossings(s.number);
            }
        }
        return n;
    };
    const Conflicts here = conflicts(0.0F);
    if (here.texts == 0 && here.lines == 0)
        return 0.0F;
    // The nearest place that meets no text and fewer lines.
    const float step = 1.5F * std::fabs(h);
    std::optional<float> best;
    if (here.texts == 0)
        best = 0.0F;
    int fewest = here.texts == 0 ? here.lines : std::numeric_limits<int>::max();
    for (int k = 1; k <= kSlideSteps && fewest > 0; ++k) {
        for (const float shift : {static_cast<float>(k) * step, -static_cast<float>(k) * step}) {
            if (shift < low || shift > high)
                continue;
            const Conflicts n = conflicts(shift);
            if (n.texts == 0 && n.lines < fewest) {
                fewest = n.lines;
                best = shift;
            }
        }
    }
    return best;
}

// The middle of a number's box (its corner is the top left of the text).
drawkit::NumberAt NumberMiddle(const annotation::TextBox& box) {
    const float half = 0.5F * box.length, down = 0.5F * box.depth;
    return {box.x + half * box.ux + down * box.uy, box.y + half * box.uy - down * box.ux};
}

// The box of the number at the place nearest to where the host puts it that meets no line and no
// text of the clutter, or none when that place is clear or no place is. The places: along the
// dimension line either way, in steps of a quarter of the text height up to six heights, in four
// rows: on the number's side of the line or the other, each just off the line or clear of the
// extension lines' overshoot past it.
std::optional<annotation::TextBox> ClearNumberBox(const annotation::TextBox& box, float overshoot,
                                                  const Clutter& clutter) {
    if (clutter.Hits(box) == 0)
        return std::nullopt;
    // Up from the text; the other side of the line is the box's depth and twice the host's gap
    // below.
    const float upX = -box.uy, upY = box.ux;
    const float step = 0.25F * box.depth;
    const float other = -(1.0F + 2.0F * kNumberGap) * box.depth;
    const float rows[] = {0.0F, other, overshoot, other - overshoot};
    constexpr int kSteps = 24;
    for (int k = 0; k <= kSteps; ++k) {
        for (const float row : rows) {
            for (const float sign : {1.0F, -1.0F}) {
                if (k == 0 && sign < 0.0F)
                    continue;
                const float along = sign * static_cast<float>(k) * step;
                annotation::TextBox moved = box;
                moved.x += along * box.ux + row * upX;
                moved.y += along * box.uy + row * upY;
                if (clutter.Hits(moved) == 0)
                    return moved;
            }
        }
    }
    return std::nullopt;
}

void PolarDimsClear(std::span<const PolarSpec> dims, float u) {
    float w = 0.0F, h = 0.0F;
    NumberSize(u, w, h);
    const float overshoot = CDIMVARS.DIMEXTO * std::fabs(u);
    std::vector<DimShape> shapes;
    Clutter clutter = Clutter::OfDrawing();
    for (const PolarSpec& d : dims) {
        const int n = DigitsOf(d.length);
        const DimShape s =
            ShapeOf(d.x, d.y, PolarX(d.x, d.angle, d.length), PolarY(d.y, d.angle, d.length),
                    d.offset, d.extension, n, w, h, NaturalPlace(n, w, std::fabs(d.length)));
        clutter.AddLinesOf(s, overshoot);
        shapes.push_back(s);
    }
    // Each number keeps clear of the numbers placed before it.
    for (std::size_t i = 0; i < dims.size(); ++i) {
        const PolarSpec& d = dims[i];
        const std::optional<annotation::TextBox> box =
            ClearNumberBox(shapes[i].number, overshoot, clutter);
        if (box) {
            const float polar = -u;
            DimNumberAt(d.x, d.y, d.length, d.angle, d.offset, d.extension, u, 0, polar,
                        NumberMiddle(*box));
        } else {
            PolarDim(d.x, d.y, d.length, d.angle, d.offset, d.extension, 0, kOutsideFarEnd, u);
        }
        clutter.texts.push_back(box.value_or(shapes[i].number));
    }
}

} // namespace plan
