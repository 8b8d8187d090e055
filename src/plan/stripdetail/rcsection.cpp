// The concrete part of a strip-footing detail (footings under a brick foot or rubble, and the
// beam on elastic foundation with its rib bars) and the break-line symbol.
#include "plan/stripdetail/detailparts.h"

#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"

#include <array>
#include <cmath>

using namespace plan::stripdetail;

namespace {

void Dot(float x, float y, float s) {
    const int fill = 1;
    cfgDrawFilledCircle(x, y, s / 3.0F, fill);
}

struct RibBars {
    int grade, count, diameter;   // element 9
    int stirrupDiameter, spacing; // element 10
};

// Both elements pack decimal fields into one number: 204020 splits into grade 2, count 4 and
// diameter 20, and 8200 into diameter 8 at spacing 200. Rounding comes before the integer
// divisions so that a float just below a whole number does not lose a unit.
RibBars DecodeRib(const float* wa) {
    const int bars = static_cast<int>(std::lround(At(wa, 9)));
    const int stirrups = static_cast<int>(std::lround(At(wa, 10)));
    return {bars / 100000, (bars / 1000) % 100, bars % 1000, stirrups / 1000, stirrups % 1000};
}

// The rib of a beam on elastic foundation (outline XS, YS of 8 points): its stirrup, callout,
// side bars with ties, and longitudinal bars.
void DrawRib(const float* xs, const float* ys, const float* wa, float s) {
    const float xl = At(xs, 4);
    const float xr = At(xs, 6);
    const float hr = At(ys, 5);
    const float h = At(ys, 3);
    const RibBars rib = DecodeRib(wa);
    const float small = s / 1.2F;

    UseLayer("基础钢筋线");
    cfgDrawLine(xl + s, s, xr - s, s);
    cfgDrawLine(xr - s, s, xr - s, hr - s);
    cfgDrawLine(xr - s, hr - s, xl + s, hr - s);
    cfgDrawLine(xl + s, hr - s, xl + s, s);
    // The two inner legs stand s / 2 further in than a third of the stirrup's width from each rib
    // face: a rib 400 wide with s = 20 gives d = 120, so they run 130 from either face.
    const float d = (xr - xl - 2.0F * s) / 3.0F;
    cfgDrawLine(xr - d - s / 2.0F, s, xr - d - s / 2.0F, hr - s);
    cfgDrawLine(xl + d + s / 2.0F, hr - s, xl + d + s / 2.0F, s);

    UseLayer("基础标注钢筋");
    const float xc = (At(xs, 4) + At(xs, 5)) / 2.0F;
    const float yc = (h + hr) / 2.0F;
    cfgDrawLine(xc, yc, xc - 15.0F * s, yc + 15.0F * s);
    cfgDrawLine(xc - 15.0F * s, yc + 15.0F * s, xc - 30.0F * s, yc + 15.0F * s);
    // The longitudinal bars go on the leader's level and the stirrups 3.5 s below it, both in text
    // reduced by 1.2.
    ZGSZJ(rib.count, rib.diameter, xc - 22.5F * s, yc + 15.0F * s, rib.grade, 0.0F, small);
    ZZJJJ(rib.stirrupDiameter, rib.spacing, xc - 22.5F * s, yc + 11.5F * s, 0.0F, small);

    UseLayer("基础钢筋线");
    if (hr - At(ys, 1) > 700.0F) {
        // The cast drops the fraction: with hr = 1000 the sum is 2, so two rows stand at 333 and
        // 667; with hr = 900 it is 1.67, so one row stands at 450.
        const int rows = static_cast<int>(std::fabs(hr - 700.0F) / 300.0F + 1.0F);
        for (int k = 1; k <= rows; ++k) {
            const float y = static_cast<float>(k) * hr / static_cast<float>(rows + 1);
            // The tie slopes by s across the rib so that its short returns, below it on the left
            // and above it on the right, enclose the two side bars.
            cfgDrawLine(xl + s, y + s / 2.0F, xr - s, y - s / 2.0F);
            cfgDrawLine(xl + s, y - s / 2.0F, xl + 2.0F * s, y - s / 2.0F);
            cfgDrawLine(xr - s, y + s / 2.0F, xr - 2.0F * s, y + s / 2.0F);
            Dot(xl + 1.6F * s, y, s);
            Dot(xr - 1.6F * s, y, s);
            UseLayer("基础标注钢筋");
            cfgDrawLine(xl + 1.6F * s, y, xl + 1.6F * s, y - 3.0F * s);
            cfgDrawLine(xr - 1.6F * s, y, xr - 1.6F * s, y - 3.0F * s);
            cfgDrawLine(xr - 1.6F * s, y - 3.0F * s, xl - 15.0F * s, y - 3.0F * s);
            // The side bars' callout is fixed at 2 bars of diameter 12, grade 2, whatever elements
            // 9 and 10 hold.
            ZGSZJ(2, 12, xl - 10.0F * s, y - 3.0F * s, 2, 0.0F, small);
            const float xm = (xl + xr) / 2.0F;
            cfgDrawLine(xm, y, xm, y + 3.0F * s);
            cfgDrawLine(xm, y + 3.0F * s, xl - 15.0F * s, y + 3.0F * s);
            // Ties take the stirrup's diameter at twice its spacing: 8 at 200 is labelled 8 at
            // 400.
            ZZJJJ(rib.stirrupDiameter, 2 * rib.spacing, xl - 9.0F * s, y + 3.0F * s, 0.0F, small);
            // The next row's tie and dots belong on the bar layer again.
            UseLayer("基础钢筋线");
        }
    }
    // m bars a row spread between the stirrup's legs; a single bar stands in the middle.
    const int m = rib.count / 2;
    const float bottom = At(ys, 1) + 1.6F * s;
    const float top = hr - 1.6F * s;
    for (int i = 1; i <= m; ++i) {
        // The case m == 1 also avoids dividing by zero. With 8 bars, s = 20 and a rib 400 wide, m
        // is 4 and the bars stand 32, 144, 256 and 368 from the left face.
        const float x = m == 1 ? (xl + xr) / 2.0F
                               : xl + 1.6F * s +
                                     static_cast<float>(i - 1) * (xr - xl - 3.2F * s) /
                                         static_cast<float>(m - 1);
        Dot(x, bottom, s);
        Dot(x, top, s);
    }
}

} // namespace

void HTJPM2(const float* wa, const float& s, const int& kind) {
    if (kind != 3 && kind != 4 && kind != 7)
        return;
    const PenScope pen;
    std::array<float, 8> xs{};
    std::array<float, 8> ys{};
    int n = 0;
    TJRCSECTION(CZQDAT.wallAddFlag, wa, xs.data(), ys.data(), n);
    // DrawRib reads outline points up to the sixth as rib corners, so the rib kind goes on only
    // with the full 8-point outline.
    if ((kind == 4 && n != 8) || (kind != 4 && n != 6))
        return;
    if (kind == 4) {
        // The edge's height; a footing whose top runs out to a sharp edge has none to measure.
        if (std::fabs(ys[1] - ys[0]) >= 1.0F)
            DIM(xs[0], ys[0], xs[1], ys[1], CDETAILDIMS.d1, CDETAILDIMS.d2, CDETAILDIMS.d3, 0, 0,
                s);
        DrawRib(xs.data(), ys.data(), wa, s);
    }
    UseLayer("条基垫层剖面");
    cfgDrawPolyline(n, xs.data(), ys.data());
    // DW2 takes diameter plus spacing / 1000, so a packed 12150 is passed as 12.15 and split there
    // into 12 and 150.
    DW2(xs[0] + s, xs[static_cast<std::size_t>(n - 1)] - s, ys[0] + s, At(wa, 6) / 1000.0F,
        At(wa, 7) / 1000.0F);
}

// Fills six points, so xp and yp need room for six. For ends (0, 0) and (100, 0) with s = 1 they
// are (-6, 0), (49, 0), (49.5, 2), (50.5, -2), (51, 0) and (106, 0): the line overruns both ends
// by 6 s.
void PDXIANPOLY(const float& x1, const float& y1, const float& x2, const float& y2, float* xp,
                float* yp, const float& s) {
    const double a = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    const double mx = (static_cast<double>(x1) + x2) / 2.0;
    const double my = (static_cast<double>(y1) + y2) / 2.0;
    const double sd = s;
    const double p[3][2] = {
        {x1 - 6.0 * sd * ux, y1 - 6.0 * sd * uy},
        {mx - sd * ux, my - sd * uy},
        {mx - 0.5 * sd * ux - 2.0 * sd * uy, my - 0.5 * sd * uy + 2.0 * sd * ux}};
    // The last three are the first three reflected through the middle, in reverse order.
    for (int k = 0; k < 3; ++k) {
        xp[k] = static_cast<float>(p[k][0]);
        yp[k] = static_cast<float>(p[k][1]);
        xp[5 - k] = static_cast<float>(2.0 * mx - p[k][0]);
        yp[5 - k] = static_cast<float>(2.0 * my - p[k][1]);
    }
}

namespace {

// Only width and colour change for the symbol; layer and line type stay the caller's, and the
// whole pen is put back afterwards.
void BreakLine(float x1, float y1, float x2, float y2, float s) {
    const PenWords pen = CurrentPen();
    cfgSetPen(pen.layer, pen.lineType, 1, 7, pen.flag);
    float xp[6];
    float yp[6];
    PDXIANPOLY(x1, y1, x2, y2, xp, yp, s);
    cfgDrawPolyline(6, xp, yp);
    cfgSetPen(pen.layer, pen.lineType, pen.width, pen.colour, pen.flag);
}

} // namespace

void PDXIAN(const float& x1, const float& x2, const float& y, const float& s) {
    BreakLine(x1, y, x2, y, s);
}

void PDXIAN90(const float& y1, const float& y2, const float& x, const float& s) {
    BreakLine(x, y1, x, y2, s);
}
