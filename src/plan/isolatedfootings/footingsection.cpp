// The vertical section of an isolated footing: blinding layer, outline of the cone-shaped or
// stepped body, the columns with their dowels, the base-plate bars with their labels, the step
// heights and the elevation marks of the footing bottom and top.
#include "plan/isolatedfootings/footingparts.h"

#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"

#include <algorithm>

using namespace plan::footing;

namespace {

void ConeOutline() {
    const auto& d = CDRAWSIZE;
    const float* a = d.stepLength;
    const float* h = d.stepTop;
    for (int i = 1; i <= d.stepCount; ++i) {
        for (const float side : {-1.0F, 1.0F}) {
            if (i == 1) {
                cfgDrawLine(side * a[0] / 2.0F, 0.0F, side * a[0] / 2.0F, h[1]);
                continue;
            }
            const float x1 = side * a[i - 2] / 2.0F + (i >= 3 ? d.offsetX : 0.0F);
            const float x2 = side * a[i - 1] / 2.0F + d.offsetX;
            cfgDrawLine(x1, h[i - 1], x2, h[i]);
        }
    }
}

void SteppedOutline() {
    const auto& d = CDRAWSIZE;
    const int n = d.stepCount;
    const float* a = d.stepLength;
    const float* h = d.stepTop;
    for (const float side : {1.0F, -1.0F}) {
        for (int i = 1; i <= n; ++i) {
            const float x = StepShift(i).x + side * a[i - 1] / 2.0F;
            cfgDrawLine(x, h[i - 1], x, h[i]);
            if (i < n)
                cfgDrawLine(x, h[i], StepShift(i + 1).x + side * a[i] / 2.0F, h[i]);
        }
    }
}

// A hook at the bar end x: 25 up, then 25 toward the footing centre.
void Hook(float x, float y) {
    const float in = x < 0.0F ? 25.0F : -25.0F;
    const float hx[3] = {x, x, x + in};
    const float hy[3] = {y, y + 25.0F, y + 25.0F};
    cfgDrawPolyline(3, hx, hy);
}

// The section of either kind; t is the height unit of the base-plate bars.
void DrawSection(bool cone, int markSwitch, int barSwitch) {
    const PenScope pen;
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const float a1 = d.stepLength[0], b1 = d.stepWidth[0];
    const float hn = d.stepTop[d.stepCount];
    UseLayer("独立基础");
    const int rectMode = 2;
    cfgDrawRect(-a1 / 2.0F - 100.0F, -100.0F, a1 / 2.0F + 100.0F, 0.0F, rectMode);
    if (cone)
        ConeOutline();
    else
        SteppedOutline();
    DRAWCOLUMPAOM(barSwitch);

    const float t = cone ? std::max(s, 40.0F) : s;
    const bool square = a1 - b1 <= 0.5F;
    const float c1 = square ? 1.4F * t : t;
    const float c2 = square ? t : 1.4F * t;
    UseLayer("基础钢筋线");
    const float x0 = 50.0F - a1 / 2.0F;
    cfgDrawLine(x0, c1, -x0, c1);
    Hook(x0, c1);
    Hook(-x0, c1);
    // One column on a wide base: every second bar is 0.9 of the length; its ends are shown too.
    if (a1 > 2499.0F && d.columnCount == 1) {
        Hook(x0 + 0.1F * a1, c1);
        Hook(-x0 - 0.1F * a1, c1);
    }
    const auto spacing = static_cast<float>(SplitBarCode(d.barCodeY).spacing);
    for (int k = 1; k <= 3; ++k)
        Dot(x0 + static_cast<float>(k) * spacing, c2, s);
    UseLayer("基础标注钢筋");
    BZDBGJ(x0, 0.0F, c1, c2, d.barCodeX, d.barCodeY, s, markSwitch);

    // Step heights on the right; the blinding layer below.
    const float x = a1 / 2.0F + 100.0F;
    const float off = -5.0F * s, ext = 10.0F * s, gap = 2.0F * s;
    for (int i = 1; i <= d.stepCount; ++i) {
        const bool top = i == d.stepCount;
        DIM(x, d.stepTop[i - 1], x, d.stepTop[i], off, ext, gap, top ? 0 : 1, top ? 1 : 2, s);
    }
    if (hn - d.stepTop[d.stepCount - 1] < 2.0F) {
        UseLayer("独立基础");
        cfgDrawLine(-off + x, hn, -off + x + ext + gap, hn);
    }
    // The blinding's thickness: a number longer than it goes below it, off the step above.
    DIM(x, 0.0F, x, -100.0F, 5.0F * s, ext, gap, 0, -2, s);

    const float xm = x + 21.0F * s;
    for (const float y : {0.0F, hn}) {
        UseLayer("基础标高");
        cfgDrawLine(xm - 6.0F * s, y, xm + 2.0F * s, y);
        HEIGHT(xm, y, d.bottomElevation + y, 1, s, 0.0F);
    }
}

} // namespace

void ZXDJPAOM() {
    // Start-up sets both switches of the cone-footing section: [0] the column bars, [1] the
    // bar-number marks.
    DrawSection(true, CPROJECT.footingDetailValues[1], CPROJECT.footingDetailValues[0]);
}

void JTDJPAOM(const int& markSwitch, const int& barSwitch) {
    DrawSection(false, markSwitch, barSwitch);
}

void BZDBGJ(const float& x0, const float& y0, const float& c1, const float& c2, const float& codeX,
            const float& codeY, const float& s, const int& markSwitch) {
    const BarCode bx = SplitBarCode(codeX), by = SplitBarCode(codeY);
    const auto sy = static_cast<float>(by.spacing);
    const int flag = 0;

    // The x bars: down from the line, then left.
    const float yb = y0 + c1 - 100.0F - 7.0F * s;
    const float xl = x0 - 15.0F * s;
    const float lx[3] = {x0 + 1.5F * sy, x0 + 1.5F * sy, xl};
    const float ly[3] = {y0 + c1, yb, yb};
    cfgDrawPolyline(3, lx, ly);
    if (markSwitch == 1)
        cfgDrawRebarMark(xl - kMarkSize * s, yb, 2, kMarkSize, s, flag);
    ZZJJJ(bx.diameter, bx.spacing, (xl + x0) / 2.0F, yb, 0.0F, s);

    // The y bars: up from each of the three dots, then left.
    const float yt = y0 + c1 + 200.0F + 7.0F * s;
    for (int k = 1; k <= 3; ++k) {
        const float x = x0 + static_cast<float>(k) * sy;
        cfgDrawLine(x, y0 + c2, x, yt);
    }
    cfgDrawLine(x0 + 3.0F * sy, yt, x0 - 16.0F * s, yt);
    if (markSwitch == 1)
        cfgDrawRebarMark(x0 - 16.0F * s - kMarkSize * s, yt, 1, kMarkSize, s, flag);
    ZZJJJ(by.diameter, by.spacing, x0 - 8.0F * s, yt, 0.0F, s);
}
