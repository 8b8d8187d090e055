// Numbered circles, the section caption, break lines and the stirrup callout of the detail
// drawings.
#include "detail/sheet/labels.h"

#include "annotation/store/exportrecords.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "model/file/bridge.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using detail::DrawPlainText;

// The digits of n fitted into the circle of radius r, centred on (x, y), at the height of the
// standard series (scale s) that the host's fitted height allows.
void DrawCircleDigits(float x, float y, int n, float r, float widthRatio, float angle, float s) {
    float hn = 0.0F;
    int count = 0;
    char text[3];
    cfgLabelPosition(n, r, hn, count, text, 3);
    hn = detail::StandardTextHeight(hn, s);
    if (count > 0)
        DrawPlainText(text, count, x, y, widthRatio * hn, hn, 2, 2, angle);
}

// The stirrup callout: grade symbol, diameter, "@" and spacing, in the callouts' characters. Both
// numbers are written with their own digits: a spacing written in tens would print 125 as 120, 90
// with a leading blank and lose 1000 and more.
void DrawStirrupCallout(int d, int spacing, float x, float y, int ha, int va, float angle,
                        int grade, float n) {
    detail::UsePen(detail::kLeaderPen);
    const std::string text = StirrupCalloutText(d, spacing, grade);
    DrawPlainText(text.data(), static_cast<int>(text.size()), x, y, detail::kCalloutWidth * n,
                  detail::kCalloutHeight * n, ha, va, angle);
}

// The section caption's characters (paper mm).
constexpr float kCaptionWidth = 2.5F;
constexpr float kCaptionHeight = 3.5F;

void LabelCircle(float x, float y, int n, float k, float s, int layer, float widthRatio,
                 float angle) {
    const float r = k * s;
    if (layer < detail::kKeepLayer)
        cfgSetLayer(layer);
    cfgDrawCircle(x, y, r);
    DrawCircleDigits(x, y, n, r, widthRatio, angle, s);
}

} // namespace

std::string StirrupCalloutText(int d, int spacing, int grade) {
    return rt::StrCat(detail::GradeCharacter(grade), d, '@', spacing);
}

void LABEL3(const float& x, const float& y, const int& n, const float& k, const float& s,
            const int& layer) {
    LabelCircle(x, y, n, k, s, layer, 0.6F, 0.0F);
}

void LABEL4(const float& x, const float& y, const int& n, const float& k, const float& s,
            const int& layer, const float& a) {
    LabelCircle(x, y, n, k, s, layer, 0.7F, a);
}

void LABEL_LM(const float& x, const float& y, const int& n, const float& k, const float& s,
              const int& /*spare*/, const float& a) {
    const float r = k * s;
    cfgDrawCircle(x, y, r);
    char text[11];
    int c = 0;
    cfgFormatReal(n, text, static_cast<int>(sizeof text), c);
    if (c <= 0)
        return;
    const float h = detail::StandardTextHeight(c == 1 ? 1.2F * r : c == 2 ? 1.1F * r : 0.9F * r, s);
    DrawPlainText(text, c, x, y, 0.7F * h, h, 2, 2, a);
}

void ADD_LABEL(const float& x, const float& y, const int& n, const float& s, const float& a) {
    LABEL3(x, y, n, 3.0F, s, 1107);
    const bool turned = std::fabs(a) >= 0.1F;
    const float dx = turned ? 0.0F : 4.3F * s;
    const float dy = turned ? 4.3F * s : 0.0F;
    DrawPlainText("(", 1, x - dx, y - dy, 2.5F * s, 3.5F * s, 2, 2, a);
    DrawPlainText(")", 1, x + dx, y + dy, 2.5F * s, 3.5F * s, 2, 2, a);
}

void ZZJJJ_KUB(const int& d, const int& p, const float& x, const float& y, const float& a,
               const int& cls, const float& s) {
    DrawStirrupCallout(d, p, x, y, 2, 1, a, cls, s);
}

void ZZJJJ1(const int& d, const int& s, const float& x, const float& y, const int& ha,
            const int& va, const float& ang, const int& grade, const float& size) {
    if (CLPMSCALE.word1 == 1)
        return;
    DrawStirrupCallout(d, s, x, y, ha, va, ang, grade, size);
}

std::string SectionCaption(int k, int m, float scale) {
    std::string text = rt::StrCat(k, '-', k);
    if (m > 0 && m != k)
        text += rt::StrCat(" (", m, '-', m, ')');
    const long denominator = std::lround(scale);
    if (denominator > 0)
        text += rt::StrCat(" 1:", denominator);
    return text;
}

void DDM(const float& xl, const float& xr, const float& y, const int& k, const int& m) {
    const float s = detail::SectionScale();
    const float xm = (xl + xr) / 2;
    const float yc = y - 14.0F * s;
    // One text, so that the caption can be found and edited as a whole, underlined over its
    // length (at least 18 paper mm).
    const std::string text = SectionCaption(k, m, s);
    detail::UsePen(detail::kCaptionPen);
    DrawPlainText(text.data(), static_cast<int>(text.size()), xm, yc + 0.9F * s, kCaptionWidth * s,
                  kCaptionHeight * s, 2, 1, 0.0F);
    const float half = std::max(9.0F, 0.5F * kCaptionWidth * static_cast<float>(text.size())) * s;
    cfgDrawLine(xm - half, yc, xm + half, yc);
}

void PODNX(const float& a, const float& b, const float& c, const int& dir, const int& layer,
           const float& s) {
    cfgSetLayer(layer);
    const float e = 2.0F * s, g = s, h = 0.5F * s;
    const float m = (b + c) / 2;
    if (dir == 0) {
        const float xs[6] = {a, a, a + e, a - e, a, a};
        const float ys[6] = {b + e, m + g, m + h, m - h, m - g, c - e};
        cfgDrawPolyline(6, xs, ys);
        return;
    }
    const float xs[6] = {b - e, m - g, m - h, m + h, m + g, c + e};
    const float ys[6] = {a, a, a + g, a - g, a, a};
    cfgDrawPolyline(6, xs, ys);
}

void DRAW_DRAFT1(const int& beam, const int& span, const int& /*spare*/, const float& x,
                 const float& y) {
    GETLIBCOMBINATION(beam);
    char texts[8];
    GETLIBLOCALSTEEL(beam, span, texts, static_cast<int>(sizeof texts));
    int section = g_LibCombination.section;
    if (g_LibLocalSteel.section > 0)
        section = g_LibLocalSteel.section;
    if (section > 0) {
        int b = 0, h = 0, bottomWidth = 0, flange1 = 0, flange2 = 0, value7 = 0;
        float bottomElevation = 0.0F;
        GETFBEAMDATA(section, b, h, bottomWidth, flange1, flange2, bottomElevation, value7);
    }
    cfgDrawCircle(x, y, 1000.0F);
}
