// One row of a rebar table: the bar mark, the sketch of the bar with its segment lengths and
// hooks, the grade and diameter, the length of one bar, the count and the weight.
#include "detail/elevation/barmarks.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/tables/rebartables.h"
#include "detail/tables/tablegeometry.h"
#include "host/cfg.h"
#include "rt/numbers.h"

#include <array>
#include <cstdlib>

namespace {

constexpr detail::Pen kRowPen{8, 1, 180, 15, 1};
constexpr detail::Pen kThinPen{8, 1, 1, 15, 1};
constexpr detail::Pen kSketchPen{10, 1, 350, 12, 1};
constexpr float kNormalW = 2.0F, kNormalH = 2.5F;
constexpr float kSmallW = 1.875F, kSmallH = 2.5F;

using detail::kRebarTable;
using detail::TableColumn;

// Hook allowance of a plain bar: 6.25 d, rounded.
int HookAllowance(int d) {
    return rt::Nint(6.25 * d);
}

// Points are offsets from (x, y). The buffers hold six points, so n must not exceed 6; the bent-up
// sketch already uses all of them.
void Polyline(float x, float y, const float* px, const float* py, int n) {
    std::array<float, 6> xs{};
    std::array<float, 6> ys{};
    for (int i = 0; i < n; ++i) {
        xs[i] = x + px[i];
        ys[i] = y + py[i];
    }
    cfgDrawPolyline(n, xs.data(), ys.data());
}

// The segment lengths of a sketch as the row gives them, and its grade. A sketch is drawn from
// the left edge of its column.
struct Sketch {
    // D keeps the sign it had in the row, because the straight sketch tests it before drawing
    // hooks; the lengths arrive here as absolute values.
    int D, a, b, c, c2, grade;
};

void StraightSketch(float x, float y, const Sketch& s) {
    std::array<float, 4> px{};
    std::array<float, 4> py{};
    // n is both the point count and the next free index. It ends at 2 for a bare bar and grows by
    // one for each leg, up to 4.
    int n = 0;
    if (s.b != 0) {
        px[n] = 5.0F;
        py[n++] = 5.5F;
    }
    px[n] = 5.0F;
    py[n++] = 0.9F;
    px[n] = 32.0F;
    py[n++] = 0.9F;
    if (s.c != 0) {
        px[n] = 32.0F;
        py[n++] = 5.5F;
    }
    detail::UsePen(kSketchPen);
    Polyline(x, y, px.data(), py.data(), n);
    // A hook goes only on an end without a leg. A negative diameter suppresses both hooks, even
    // for grade 1.
    if (s.grade == 1 && s.D > 0) {
        if (s.b == 0)
            JGOU(x + 5.0F, y + 0.9F, 1);
        if (s.c == 0)
            JGOU(x + 32.0F, y + 0.9F, 3);
    }
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.a, x + 20.0F, y + 1.4F, kNormalW, kNormalH, 2, 0.0F);
    if (s.b != 0)
        detail::DrawNumber(s.b, x + 4.2F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
    if (s.c != 0)
        detail::DrawNumber(s.c, x + 35.0F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
}

// The outline is fixed and not to scale; only the labels change. b labels both slopes, c and c2
// the left and right ends, a the middle.
void BentUpSketch(float x, float y, const Sketch& s) {
    const float px[6] = {3.0F, 8.0F, 13.0F, 25.0F, 30.0F, 35.0F};
    const float py[6] = {5.7F, 5.7F, 1.0F, 1.0F, 5.7F, 5.7F};
    detail::UsePen(kSketchPen);
    Polyline(x, y, px, py, 6);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.c, x + 4.0F, y + 2.6F, kSmallW, kSmallH, 2, 0.0F);
    detail::DrawNumber(s.b, x + 11.0F, y + 3.0F, kSmallW, kSmallH, 2, -45.0F);
    detail::DrawNumber(s.a, x + 15.3F, y + 1.3F, kSmallW, kSmallH, 3, 0.0F);
    detail::DrawNumber(s.b, x + 26.7F, y + 3.5F, kSmallW, kSmallH, 2, 45.0F);
    detail::DrawNumber(s.c2, x + 33.0F, y + 2.6F, kSmallW, kSmallH, 2, 0.0F);
}

void HookedSketch(float x, float y, const Sketch& s) {
    detail::UsePen(kSketchPen);
    cfgDrawLine(x + 5.0F, y + 0.9F, x + 32.0F, y + 0.9F);
    JGOU(x + 5.0F, y + 0.9F, 1);
    JGOU(x + 32.0F, y + 0.9F, 3);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.a, x + 20.0F, y + 1.3F, kNormalW, kNormalH, 2, 0.0F);
}

void StirrupSketch(float x, float y, const Sketch& s) {
    // The fifth point repeats the first to close the rectangle. The length a is not written in
    // this sketch, only the sides b and c.
    const float px[5] = {11.0F, 11.0F, 28.0F, 28.0F, 11.0F};
    const float py[5] = {6.1F, 0.9F, 0.9F, 6.1F, 6.1F};
    detail::UsePen(kSketchPen);
    Polyline(x, y, px, py, 5);
    cfgDrawLine(x + 27.0F, y + 6.1F, x + 25.0F, y + 4.1F);
    cfgDrawLine(x + 28.0F, y + 5.1F, x + 26.0F, y + 3.1F);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.b, x + 10.2F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
    detail::DrawNumber(s.c, x + 16.2F, y + 1.4F, kSmallW, kSmallH, 3, 0.0F);
}

// A negative diameter or first length forces the grade 1 symbol whatever the grade. This affects
// the symbol only: length and hooks still go by the grade passed in.
char GradeSymbol(int grade, int D, int len1) {
    if (grade == 1 || D < 0 || len1 < 0)
        return detail::GradeCharacter(1);
    return detail::GradeCharacter(grade);
}

} // namespace

namespace detail {

int BarLength(int shape, int d, int len1, int len2, int len3, int len3Right, int grade) {
    const int a = std::abs(len1), b = std::abs(len2), c = std::abs(len3);
    const int c2 = std::abs(len3Right);
    const int hook = HookAllowance(std::abs(d));
    switch (static_cast<RowSketch>(shape)) {
    case RowSketch::BENT_UP:
        // Integer division drops to the ten below, then ten is added, so an exact multiple also
        // rises: 3000 + 2 * 500 + 300 + 300 = 4600 gives 4610.
        return (a + 2 * b + c + c2) / 10 * 10 + 10;
    case RowSketch::HOOKED:
        // Both hooks count here whatever the grade: with d 8 and a 1000 the allowance is 50 each,
        // giving 1100.
        return a + 2 * hook;
    case RowSketch::STIRRUP:
        // The first length already stands for the whole bar; the other two are only side labels.
        return a;
    default:
        // A straight bar without its length has no sketch and shows no length.
        if (len1 == 0)
            return 0;
        // Grade 1 with d 12 and a 3000, without legs, gives 3000 + 2 * 75 = 3150. With a negative
        // d the allowance is left out.
        return a + b + c + (grade == 1 && d > 0 ? 2 * hook : 0);
    }
}

} // namespace detail

// y is the bottom line of the row. The rounded weight goes back to the caller, and TACB sums
// these, so the table's total matches the printed rows.
void TAA1(const float& x, const float& y, const int& mark, const int& d, const int& len1,
          const int& len2, const int& len3, const int& len3Right, const int& shape,
          const int& count, const int& grade, int& weight) {
    const int dia = std::abs(d);
    const Sketch s{d, std::abs(len1), std::abs(len2), std::abs(len3), std::abs(len3Right), grade};

    detail::UsePen(kRowPen);
    LABEL3(x + kRebarTable.Cell(TableColumn::MARK), y + 3.5F, mark, 2.9F, 1.0F, 1115);
    std::array<char, 13> gradeAndDiameter{};
    // The symbol takes the first place and the digits follow it, hence n + 1 characters in the
    // text.
    gradeAndDiameter[0] = GradeSymbol(grade, d, len1);
    int n = 0;
    cfgFormatReal(dia, gradeAndDiameter.data() + 1, 6, n);
    cfgDrawText(n + 1, gradeAndDiameter.data(), n + 1, x + kRebarTable.Cell(TableColumn::BAR),
                y + 1.0F, kNormalW, kNormalH, 2, 1, 0.0F);
    detail::DrawNumber(count, x + kRebarTable.Cell(TableColumn::COUNT), y + 1.0F, kNormalW,
                       kNormalH, 2, 0.0F);

    const float sketchX = x + kRebarTable.Left(TableColumn::SKETCH);
    // Any other shape value is treated as straight, as in BarLength; a new shape needs a case in
    // both switches, or its sketch and length will disagree.
    switch (static_cast<detail::RowSketch>(shape)) {
    case detail::RowSketch::BENT_UP:
        BentUpSketch(sketchX, y, s);
        break;
    case detail::RowSketch::HOOKED:
        HookedSketch(sketchX, y, s);
        break;
    case detail::RowSketch::STIRRUP:
        StirrupSketch(sketchX, y, s);
        break;
    default:
        // A negative first length draws no sketch, yet its absolute value still counts in the
        // length and weight.
        if (len1 > 0)
            StraightSketch(sketchX, y, s);
        break;
    }

    const int length = detail::BarLength(shape, d, len1, len2, len3, len3Right, grade);
    // Millimetres times kg per metre, hence the 1000. Rounding comes after the count: 3150 mm of
    // diameter 12 at 0.888, ten bars, gives 27.97, shown as 28.
    const float kg = static_cast<float>(length) * WEIGHT(dia) / 1000.0F * static_cast<float>(count);
    weight = rt::Nint(static_cast<double>(kg));
    // Set again because a row without a sketch still has the row pen here.
    detail::UsePen(kThinPen);
    detail::DrawNumber(length, x + kRebarTable.Cell(TableColumn::LENGTH), y + 1.0F, kNormalW,
                       kNormalH, 2, 0.0F);
    detail::DrawNumber(weight, x + kRebarTable.Cell(TableColumn::WEIGHT), y + 1.0F, kNormalW,
                       kNormalH, 2, 0.0F);
}
