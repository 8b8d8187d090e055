// The host's text layout: character cells, alignment and the box of a text.
#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"

#include <cmath>

namespace cadhost {

// ---- Text layout

double UnitAdvance(const TextRun& run, std::size_t unitSize, bool isPair) {
    if (run.chinese)
        return isPair ? run.width : 0.5 * run.width;
    return static_cast<double>(unitSize) * run.width;
}

double TextAdvance(const TextRun& run) {
    double w = 0.0;
    for (std::size_t i = 0; i < run.bytes.size();) {
        const GbkUnit u = NextGbkUnit(run.bytes, i);
        w += UnitAdvance(run, u.size, u.kind == GbkUnitKind::PAIR);
        i += u.size;
    }
    return w;
}

void TextOrigin(const TextRun& run, double& bx, double& by) {
    const double w = TextAdvance(run);
    double dx = 0.0, dy = 0.0;
    switch (run.hAlign % 100) {
    case 1:
        dx = -w;
        break;
    case 2:
        dx = -0.5 * w;
        break;
    default:
        break;
    }
    switch (run.vAlign % 100) {
    case 2:
        dy = -0.5 * run.height;
        break;
    case 3:
        dy = -run.height;
        break;
    default:
        break;
    }
    const double c = std::cos(run.angleDeg * DEG), s = std::sin(run.angleDeg * DEG);
    bx = run.x + dx * c - dy * s;
    by = run.y + dx * s + dy * c;
}

void TextBox(const TextRun& run, double xy[8]) {
    double bx = 0.0, by = 0.0;
    TextOrigin(run, bx, by);
    const double w = TextAdvance(run), h = run.height;
    const double c = std::cos(run.angleDeg * DEG), s = std::sin(run.angleDeg * DEG);
    xy[0] = bx;
    xy[1] = by;
    xy[2] = bx + w * c;
    xy[3] = by + w * s;
    xy[4] = bx + w * c - h * s;
    xy[5] = by + w * s + h * c;
    xy[6] = bx - h * s;
    xy[7] = by + h * c;
}

} // namespace cadhost
