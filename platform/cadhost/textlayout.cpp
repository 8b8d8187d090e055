// The host's text layout: character cells, alignment and the box of a text.
#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"

#include <cmath>

namespace cadhost {

// ---- Text layout

namespace {

// The renderer's font (WenQuanYi Micro Hei), in thousandths of an em: the advances of the
// printable ASCII characters (32..126), of a Chinese character and of the Greek capital phi
// that stands for a bar grade symbol, and the ink heights of a capital letter and of a Chinese
// character. The renderer scales a letter so that its capital height is the text's height and
// a Chinese character so that its ink height is; the width factor (character width over
// height) narrows both.
constexpr short kAsciiAdvance[95] = {
    260, 269, 402, 646, 551, 825, 702, 226, 301, 301, 551, 551, 250, 322, 268, 373, 551, 551, 551,
    551, 551, 551, 551, 551, 551, 551, 268, 268, 551, 551, 551, 426, 866, 608, 621, 603, 684, 528,
    491, 690, 701, 339, 271, 579, 491, 870, 729, 742, 576, 741, 590, 519, 519, 698, 568, 884, 547,
    527, 539, 303, 373, 303, 532, 411, 577, 531, 586, 463, 586, 535, 329, 518, 589, 259, 259, 496,
    259, 896, 589, 577, 586, 586, 399, 451, 339, 589, 479, 746, 500, 489, 441, 354, 551, 354, 551};
constexpr double kPairAdvance = 1000.0;
constexpr double kGradeAdvance = 767.0;
constexpr double kCapHeight = 714.0;
constexpr double kPairHeight = 911.0;

double AsciiAdvance(unsigned char c) {
    // Control bytes take the room of a blank.
    return c >= 32 && c <= 126 ? kAsciiAdvance[c - 32] : kAsciiAdvance[0];
}

} // namespace

double UnitAdvance(const TextRun& run, const GbkUnit& unit) {
    switch (unit.kind) {
    case GbkUnitKind::PAIR:
        return run.width * kPairAdvance / kPairHeight;
    case GbkUnitKind::GRADE:
        return run.width * kGradeAdvance / kCapHeight;
    case GbkUnitKind::INVALID:
        return run.width * AsciiAdvance('?') / kCapHeight; // drawn as "?"
    case GbkUnitKind::ASCII:
        break;
    }
    const auto c = static_cast<unsigned char>(run.bytes[unit.offset]);
    return run.width * AsciiAdvance(c) / kCapHeight;
}

double TextAdvance(const TextRun& run) {
    double w = 0.0;
    for (std::size_t i = 0; i < run.bytes.size();) {
        const GbkUnit u = NextGbkUnit(run.bytes, i);
        w += UnitAdvance(run, u);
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
    const double c = std::cos(run.angleDeg * kDeg), s = std::sin(run.angleDeg * kDeg);
    bx = run.x + dx * c - dy * s;
    by = run.y + dx * s + dy * c;
}

void TextBox(const TextRun& run, double xy[8]) {
    double bx = 0.0, by = 0.0;
    TextOrigin(run, bx, by);
    const double w = TextAdvance(run), h = run.height;
    const double c = std::cos(run.angleDeg * kDeg), s = std::sin(run.angleDeg * kDeg);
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
