// One row of a rebar table: the bar mark, the sketch of the bar with its segment lengths and
// hooks, the grade and diameter, the length of one bar, the count and the weight.
#include "detail/elevation/barmarks.h"
#include "detail/sheet/labels.h"
#include "detail/sheet/pens.h"
#include "detail/tables/rebartables.h"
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

// Hook allowance of a plain bar: 6.25 d, rounded.
int HookAllowance(int d) {
    return rt::Nint(6.25 * d);
}

void Polyline(float x, float y, const float* px, const float* py, int n) {
    std::array<float, 6> xs{};
    std::array<float, 6> ys{};
    for (int i = 0; i < n; ++i) {
        xs[i] = x + px[i];
        ys[i] = y + py[i];
    }
    cfgDrawPolyline(n, xs.data(), ys.data());
}

// The segment lengths of a sketch as the row gives them, and its grade.
struct Sketch {
    int D, a, b, c, c2, grade;
};

void StraightSketch(float x, float y, const Sketch& s) {
    std::array<float, 4> px{};
    std::array<float, 4> py{};
    int n = 0;
    if (s.b != 0) {
        px[n] = 18.0F;
        py[n++] = 5.5F;
    }
    px[n] = 18.0F;
    py[n++] = 0.9F;
    px[n] = 45.0F;
    py[n++] = 0.9F;
    if (s.c != 0) {
        px[n] = 45.0F;
        py[n++] = 5.5F;
    }
    detail::UsePen(kSketchPen);
    Polyline(x, y, px.data(), py.data(), n);
    if (s.grade == 1 && s.D > 0) {
        if (s.b == 0)
            JGOU(x + 18.0F, y + 0.9F, 1);
        if (s.c == 0)
            JGOU(x + 45.0F, y + 0.9F, 3);
    }
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.a, x + 33.0F, y + 1.4F, kNormalW, kNormalH, 2, 0.0F);
    if (s.b != 0)
        detail::DrawNumber(s.b, x + 17.2F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
    if (s.c != 0)
        detail::DrawNumber(s.c, x + 48.0F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
}

void BentUpSketch(float x, float y, const Sketch& s) {
    const float px[6] = {16.0F, 21.0F, 26.0F, 38.0F, 43.0F, 48.0F};
    const float py[6] = {5.7F, 5.7F, 1.0F, 1.0F, 5.7F, 5.7F};
    detail::UsePen(kSketchPen);
    Polyline(x, y, px, py, 6);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.c, x + 17.0F, y + 2.6F, kSmallW, kSmallH, 2, 0.0F);
    detail::DrawNumber(s.b, x + 24.0F, y + 3.0F, kSmallW, kSmallH, 2, -45.0F);
    detail::DrawNumber(s.a, x + 28.3F, y + 1.3F, kSmallW, kSmallH, 3, 0.0F);
    detail::DrawNumber(s.b, x + 39.7F, y + 3.5F, kSmallW, kSmallH, 2, 45.0F);
    detail::DrawNumber(s.c2, x + 46.0F, y + 2.6F, kSmallW, kSmallH, 2, 0.0F);
}

void HookedSketch(float x, float y, const Sketch& s) {
    detail::UsePen(kSketchPen);
    cfgDrawLine(x + 18.0F, y + 0.9F, x + 45.0F, y + 0.9F);
    JGOU(x + 18.0F, y + 0.9F, 1);
    JGOU(x + 45.0F, y + 0.9F, 3);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.a, x + 33.0F, y + 1.3F, kNormalW, kNormalH, 2, 0.0F);
}

void StirrupSketch(float x, float y, const Sketch& s) {
    const float px[5] = {24.0F, 24.0F, 41.0F, 41.0F, 24.0F};
    const float py[5] = {6.1F, 0.9F, 0.9F, 6.1F, 6.1F};
    detail::UsePen(kSketchPen);
    Polyline(x, y, px, py, 5);
    cfgDrawLine(x + 40.0F, y + 6.1F, x + 38.0F, y + 4.1F);
    cfgDrawLine(x + 41.0F, y + 5.1F, x + 39.0F, y + 3.1F);
    detail::UsePen(kThinPen);
    detail::DrawNumber(s.b, x + 23.2F, y + 1.0F, kSmallW, kSmallH, 3, 90.0F);
    detail::DrawNumber(s.c, x + 29.2F, y + 1.4F, kSmallW, kSmallH, 3, 0.0F);
}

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
        return (a + 2 * b + c + c2) / 10 * 10 + 10;
    case RowSketch::HOOKED:
        return a + 2 * hook;
    case RowSketch::STIRRUP:
        return a;
    default:
        // A straight bar without its length has no sketch and shows no length.
        if (len1 == 0)
            return 0;
        return a + b + c + (grade == 1 && d > 0 ? 2 * hook : 0);
    }
}

} // namespace detail

void TAA1(const float& x, const float& y, const int& mark, const int& d, const int& len1,
          const int& len2, const int& len3, const int& len3Right, const int& shape,
          const int& count, const int& grade, int& weight) {
    const int dia = std::abs(d);
    const Sketch s{d, std::abs(len1), std::abs(len2), std::abs(len3), std::abs(len3Right), grade};

    detail::UsePen(kRowPen);
    LABEL3(x + 6.7F, y + 3.5F, mark, 2.9F, 1.0F, 1115);
    std::array<char, 13> gradeAndDiameter{};
    gradeAndDiameter[0] = GradeSymbol(grade, d, len1);
    int n = 0;
    cfgFormatReal(dia, gradeAndDiameter.data() + 1, 6, n);
    cfgDrawText(n + 1, gradeAndDiameter.data(), n + 1, x + 56.5F, y + 1.0F, kNormalW, kNormalH, 2,
                1, 0.0F);
    detail::DrawNumber(count, x + 83.5F, y + 1.0F, kNormalW, kNormalH, 2, 0.0F);

    switch (static_cast<detail::RowSketch>(shape)) {
    case detail::RowSketch::BENT_UP:
        BentUpSketch(x, y, s);
        break;
    case detail::RowSketch::HOOKED:
        HookedSketch(x, y, s);
        break;
    case detail::RowSketch::STIRRUP:
        StirrupSketch(x, y, s);
        break;
    default:
        if (len1 > 0)
            StraightSketch(x, y, s);
        break;
    }

    const int length = detail::BarLength(shape, d, len1, len2, len3, len3Right, grade);
    const float kg = static_cast<float>(length) * WEIGHT(dia) / 1000.0F * static_cast<float>(count);
    weight = rt::Nint(static_cast<double>(kg));
    detail::UsePen(kThinPen);
    detail::DrawNumber(length, x + 70.0F, y + 1.0F, kNormalW, kNormalH, 2, 0.0F);
    detail::DrawNumber(weight, x + 97.0F, y + 1.0F, kNormalW, kNormalH, 2, 0.0F);
}
