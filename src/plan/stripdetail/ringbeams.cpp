// Ground ring beams in the wall of a strip-footing detail (outline, stirrups, bars, label,
// callouts and the mark of their top) and the bottom bars of a concrete footing section.
#include "plan/stripdetail/detailparts.h"

#include "drawkit/marks.h"
#include "host/cfg.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace plan::stripdetail;

namespace {

// A size in at least three places, blanks in front; a size of 1000 or more in full.
std::string ThreePlaces(int v) {
    std::string t = rt::StrCat(v);
    if (t.size() < 3)
        t.insert(0, 3 - t.size(), ' ');
    return t;
}

// The height of a ring beam's top in the detail: its own elevation above the bottom, or, when
// the wall is cut at yb, above the drawn 0.000 or just over the break.
float RingTopHeight(float e, float zb, float h, float yb, float y0) {
    if (std::fabs(yb) < 0.1F)
        return e - zb;
    if (-e < y0 - yb)
        return y0 + e;
    if (yb <= e - zb)
        return yb + 0.6F * h;
    return e - zb;
}

void Dot(float x, float y, float s) {
    const int fill = 1;
    cfgDrawFilledCircle(x, y, s / 3.0F, fill);
}

void DrawRingBeam(const RingSection& r, float zb, float s, float xl, float yb, float y0, float xc) {
    const float b = static_cast<float>(r.b);
    const float h = static_cast<float>(r.h);
    const float e = 1000.0F * r.top;
    const float x1 = xc - b / 2.0F;
    const float x2 = xc + b / 2.0F;
    const float yq = RingTopHeight(e, zb, h, yb, y0);

    UseLayer("地圈梁剖面");
    {
        const float px[5] = {x1, x2, x2, x1, x1};
        const float py[5] = {yq - h, yq - h, yq, yq, yq - h};
        cfgDrawPolyline(5, px, py);
    }
    UseLayer("基础钢筋线");
    {
        const float px[5] = {x1 + s, x2 - s, x2 - s, x1 + s, x1 + s};
        const float py[5] = {yq - h + s, yq - h + s, yq - s, yq - s, yq - h + s};
        cfgDrawPolyline(5, px, py);
    }
    const float xs = x2 - s;
    const float ys = yq - s;
    cfgDrawLine(xs, ys - 0.4F * s, xs - s, ys - 1.4F * s);
    cfgDrawLine(xs - 0.4F * s, ys, xs - 1.4F * s, ys - s);

    const int grade = r.bars / 100000;
    const int count = (r.bars / 1000) % 100;
    const int diameter = r.bars % 1000;
    const int m = std::max(count / 2, 2);
    const float c = 0.6F * s;
    const float pitch = ((x2 - s) - (x1 + s) - 2.0F * c) / static_cast<float>(m - 1);
    auto barX = [&](int j) { return x1 + s + c + static_cast<float>(j - 1) * pitch; };
    for (int j = 1; j <= m; ++j) {
        Dot(barX(j), yq - h + s + c, s);
        Dot(barX(j), yq - s - c, s);
    }
    if (m > 3) {
        const int j1 = m > 5 ? 3 : 2;
        const int j2 = m - j1 + 1;
        const int pattern = 2;
        cfgDrawHatchRect(barX(j1) - 0.4F * s, yq - h + s, barX(j2) + 0.4F * s, yq - s, pattern);
        cfgDrawLine(barX(j2) - 0.4F * s, ys - s, barX(j2) - 2.4F * s, ys - 3.0F * s);
        cfgDrawLine(barX(j2) + 0.4F * s, ys - 1.8F * s, barX(j2) - 1.6F * s, ys - 3.8F * s);
    }

    UseLayer("基础标注钢筋");
    const float xm = (x1 + x2) / 2.0F;
    const float ym = yq - h / 2.0F;
    const float yl = std::fabs(xl - xm) + ym;
    const float xt = xl - 23.0F * s;
    cfgDrawLine(xm, ym, xl, yl);
    cfgDrawLine(xl, yl, xt, yl);
    float w = 0.0F;
    float th = 0.0F;
    GETTEXTSIZEBYNAME("构件名称", Len("构件名称"), w, th, s);
    const char name[] = "地圈梁";
    cfgDrawChineseText(Len(name), name, Len(name), xt, yl, w, th, 3, 1, 0.0F);
    GETTEXTSIZEBYNAME("构件尺寸", Len("构件尺寸"), w, th, s);
    const std::string size = ThreePlaces(r.b) + "X" + ThreePlaces(r.h);
    const int n = static_cast<int>(size.size());
    cfgDrawText(n, size.data(), n, xt + 9.8F * s, yl, w, th, 3, 1, 0.0F);
    ZGSZJ(count, diameter, xl - 20.0F * s, yl - 4.3F * s, grade, 0.0F, s);
    const int stirrupDiameter = r.stirrups / 1000;
    const int spacing = ((r.stirrups % 1000) / 10) * 10;
    ZZJJJ(stirrupDiameter, spacing, xl - 7.0F * s, yl - 4.3F * s, 0.0F, s);

    // The mark of the ring's top stands over its level with its text above; a top so little
    // under the drawn 0.000 that the text would stand on that level's line (where the wall
    // height's extension line runs too) has its mark hang below the level instead.
    const float xh = x2 + 5.0F * s;
    GETTEXTSIZEBYNAME("标高标注", Len("标高标注"), w, th, s);
    const bool under = y0 > yq && y0 - yq < 3.5F * s + th;
    HEIGHT(xh, yq, e, 1, under ? -s : s, 0.0F);
    cfgDrawLine(xh - 2.0F * s, yq, xh + 2.0F * s, yq);
}

// Diameter and spacing of a bar value d + s / 1000.
void SplitBars(float v, int& d, int& spacing) {
    d = rt::Int(v);
    spacing = rt::Nint((v - static_cast<float>(d)) * 1000.0F);
}

} // namespace

void HUAQL(const float& zb, const float& sc, const int* iql, const float& xl, const float& yb,
           const float& y0, const float* xq) {
    const PenScope pen;
    for (int k = 0; k < 2; ++k) {
        RingSection r;
        if (iql[k] == 0 || !ReadRingSection(iql[k], r))
            continue;
        DrawRingBeam(r, zb, sc, xl, yb, y0, xq[k]);
    }
}

void DW2(const float& xa, const float& xb, const float& y, const float& mainBars,
         const float& distBars) {
    const PenScope pen;
    const float s = DetailScale();
    int d1 = 0;
    int s1 = 0;
    int d2 = 0;
    int s2 = 0;
    SplitBars(mainBars, d1, s1);
    SplitBars(distBars, d2, s2);
    const float yb = y + 0.6F * s;
    UseLayer("基础钢筋线");
    cfgDrawLine(xa, y, xb, y);
    cfgDrawLine(xa, yb, xa + 1.5F * s, yb);
    cfgDrawLine(xb, yb, xb - 1.5F * s, yb);
    cfgDrawLine(xa, y, xa, yb);
    cfgDrawLine(xb, y, xb, yb);
    const float p1 = xa + static_cast<float>(s2);
    const float p2 = xa + 2.0F * static_cast<float>(s2);
    Dot(p1, yb, s);
    Dot(p2, yb, s);

    UseLayer("基础标注钢筋");
    const float yl = yb - 10.8F * s;
    cfgDrawLine(p1, yb, p1, yl);
    cfgDrawLine(p2, yb, p2, yl);
    ZZJJJ(d2, s2, p1 - 10.0F * s, yl + 0.3F * s, 0.0F, s);
    cfgDrawLine(p2, yl, p1 - 15.0F * s, yl);
    // The main bars' callout on a leader that runs inwards from near the bar's end: run outwards
    // it would cross the footing's vertical dimensions, whose line stands 8 paper mm out.
    ZZJJJ(d1, s1, xb - 11.5F * s, yl + 0.3F * s, 0.0F, s);
    cfgDrawLine(xb - 4.0F * s, yl, xb - 4.0F * s, y);
    cfgDrawLine(xb - 4.0F * s, yl, xb - 19.0F * s, yl);
}
