// The axis marks of the beam elevation: the dash-dot axis line and the axis bubble.
#include "detail/elevation/elevation.h"

#include "detail/sheet/pens.h"
#include "host/cfg.h"

#include <cmath>

void DOTLI(float& x1, float& y1, float& x2, float& y2, const float& s) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Equal points, or a scale that gives no period, leave only the closing solid piece.
    int periods = 0;
    float ux = 0.0F, uy = 0.0F;
    if (length > 0.0F && s > 0.0F) {
        periods = static_cast<int>(length / (40.0F * s));
        ux = dx / length;
        uy = dy / length;
    }
    float x = x1, y = y1;
    for (int i = 0; i < periods; ++i) {
        cfgDrawLine(x, y, x + 37.0F * s * ux, y + 37.0F * s * uy);
        cfgDrawLine(x + 38.0F * s * ux, y + 38.0F * s * uy, x + 39.0F * s * ux, y + 39.0F * s * uy);
        x += 40.0F * s * ux;
        y += 40.0F * s * uy;
    }
    cfgDrawLine(x, y, x2, y2);
    x1 = 0.0F;
    y1 = 0.0F;
    x2 = 0.0F;
    y2 = 0.0F;
}

void HZXF1(const float& x, const float& y, const float& r, const float& s, const char* text,
           int textLen) {
    int n = textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0'))
        --n;
    const float f = n == 1 ? 0.96F : n == 2 ? 0.62F : 0.444F;
    const float h = detail::StandardTextHeight(std::sin(f) * r * s * 1.4F, s);
    cfgDrawCircle(x, y, r * s);
    if (n > 0)
        cfgDrawText(n, text, textLen, x, y, 0.7F * h, h, 2, 2, 0.0F);
}
