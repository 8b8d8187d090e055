// Bar callouts, elevation marks and texts along a segment.
#include "drawkit/marks.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Radians in one degree, for the sine and cosine of text angles.
constexpr double kDeg = host::kPiDouble / 180.0;
// The texts are composed in fields of 80 characters; the room after them takes what an integer
// written at the end of a composed text may add.
constexpr int kField = 80;
// An int takes at most 11 characters, so one begun at 79, the last position allowed, ends at 89,
// inside the 96.
constexpr int kRoom = kField + 16;

// Counts bytes without the closing NUL, so a Chinese character counts as more than one. It takes
// arrays only, not pointers.
template <std::size_t N> int Len(const char (&)[N]) {
    return static_cast<int>(N - 1);
}

// Filled with blanks and not terminated, so its users go by a length.
struct Field {
    char bytes[kRoom];
    Field() { std::memset(bytes, ' ', sizeof bytes); }
};

// Grade 1 gives byte 130. The step through unsigned char keeps the low eight bits whether or not
// char is signed.
char GradeSymbol(int grade) {
    return static_cast<char>(static_cast<unsigned char>(129 + grade));
}

// Writes the integer at position `at` (from 0); answers the count of characters written.
int WriteInteger(Field& f, int at, int value) {
    if (at < 0 || at >= kField)
        return 0;
    int n = 0;
    cfgFormatInteger(value, f.bytes + at, n);
    // Digits that spill into the spare room are not counted: five digits written at 78 answer 2.
    return std::clamp(n, 0, kField - at);
}

} // namespace

void ZGSZJ(const int& count, const int& diameter, const float& x, const float& y, const int& grade,
           const float& angle, const float& scale) {
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("钢筋标注", Len("钢筋标注"), w, h, scale);
    BarCallout(count, diameter, x, y, grade, angle, w, h);
}

void BarCallout(int count, int diameter, float x, float y, int grade, float angle, float w,
                float h) {
    Field f;
    int n = WriteInteger(f, 0, count);
    // The symbol lands right behind the count. Count 4, grade 2 and diameter 20 give "4", byte 131
    // and "20": n is 2, m is 2, and four characters are drawn.
    f.bytes[n] = GradeSymbol(grade);
    ++n;
    const int m = WriteInteger(f, n, diameter);
    cfgDrawText(n + m, f.bytes, kField, x, y, w, h, 2, 1, angle);
}

void ZZJJJ(const int& code, const int& spacing, const float& x, const float& y, const float& angle,
           const float& scale) {
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("钢筋标注", Len("钢筋标注"), w, h, scale);
    // Code 208 is grade 2 with diameter 8; a bare 8 would give grade 0 and is raised to 1.
    const int grade = std::max(code / 100, 1);
    const int diameter = code % 100;
    Field f;
    f.bytes[0] = GradeSymbol(grade);
    const int n = WriteInteger(f, 1, diameter);
    // n counts the diameter's digits only, and the symbol in front shifts everything by one.
    f.bytes[n + 1] = '@';
    WriteInteger(f, n + 2, spacing);
    // The blank fill lets the end of the spacing be found by trimming.
    const int count = cfgTrimmedLength(f.bytes, kField);
    cfgDrawText(count, f.bytes, kField, x, y, w, h, 2, 1, angle);
}

void HEIGHT(const float& x, const float& y, const float& elevation, const int& side,
            const float& size, const float& angle) {
    const double e = static_cast<double>(elevation) / 1000.0;
    Field f;
    int n = 0;
    if (e < -0.000001)
        f.bytes[n++] = '-';
    // Rounded before it is split, so that a carry reaches the metres: 2999.6 mm becomes 3000
    // thousandths and reads 3.000, not 2 with a fraction of 1000.
    double thousandths = std::round(std::fabs(e) * 1000.0);
    // Infinity and NaN cannot be converted to int, so they are written as zero.
    if (!std::isfinite(thousandths))
        thousandths = 0.0;
    // Elevations of a drawing stay far inside the range of an int.
    const int whole = static_cast<int>(std::min(thousandths / 1000.0, 2.0e9));
    const int decimals = static_cast<int>(std::fmod(thousandths, 1000.0));
    n += WriteInteger(f, n, whole);
    if (n + 4 <= kField) {
        f.bytes[n] = '.';
        // Written digit by digit to keep leading zeros: 5 thousandths must read .005.
        f.bytes[n + 1] = static_cast<char>('0' + decimals / 100);
        f.bytes[n + 2] = static_cast<char>('0' + decimals / 10 % 10);
        f.bytes[n + 3] = static_cast<char>('0' + decimals % 10);
    }
    const int kind = 1;
    HEIGHT_TEXT(x, y, f.bytes, kField, side, size, angle, kind);
}

void HEIGHT_TEXT(const float& x, const float& y, const char* text, int textLen, const int& side,
                 const float& size, const float& angle, const int& kind) {
    SETLAYERBYNAME("基础标高", Len("基础标高"));
    // The sign of size only picks the side of the tip; the measures use its absolute value.
    const float g = size < 0.0F ? -1.0F : 1.0F;
    const float s = std::fabs(size);
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("标高标注", Len("标高标注"), w, h, s);
    const double H = 2.5 * s;
    const double c = std::cos(angle * kDeg), sn = std::sin(angle * kDeg);
    // px and py turn a point given along and across the mark by the angle and move it to (x, y),
    // so the shape below is laid out unrotated.
    auto px = [&](double u, double v) { return static_cast<float>(x + u * c - v * sn); };
    auto py = [&](double u, double v) { return static_cast<float>(y + u * sn + v * c); };
    const double dx = side * H, dy = g * H;
    const double run = 16.0 * s * side;
    // One stroke: corner, tip, other corner, then back along the top and on. With size 100 and
    // side 1 it runs (250, 250), (0, 0), (-250, 250), (1600, 250).
    const float xs[4] = {px(dx, dy), px(0, 0), px(-dx, dy), px(run, dy)};
    const float ys[4] = {py(dx, dy), py(0, 0), py(-dx, dy), py(run, dy)};
    cfgDrawPolyline(4, xs, ys);
    int n = text == nullptr ? 0 : std::max(textLen, 0);
    // Blanks go first, then at most one NUL; blanks in front of that NUL stay. A null text has
    // length 0 and is not read.
    while (n > 0 && text[n - 1] == ' ')
        --n;
    if (n > 0 && text[n - 1] == '\0')
        --n;
    const int vAlign = g < 0.0F ? 3 : 1;
    // Half of the 16 that the top line runs, so the text is centred over that stretch.
    const float tx = px(8.0 * s * side, dy), ty = py(8.0 * s * side, dy);
    if (kind == 1)
        cfgDrawText(n, text, textLen, tx, ty, w, h, 2, vAlign, angle);
    else
        cfgDrawChineseText(n, text, textLen, tx, ty, w, h, 2, vAlign, angle);
}

drawkit::LineTextPlace drawkit::TextOnLine(float x1, float y1, float x2, float y2) {
    LineTextPlace at{0.5F * (x1 + x2), 0.5F * (y1 + y2), 0.0F, 1};
    // A segment of practically no length has no direction; its text stays level.
    if (cfgDistance(x1, y1, x2, y2) > 0.0001F) {
        cfgLineAngle(at.angle, x1, y1, x2, y2);
        if (at.angle > 180.0F)
            at.angle -= 180.0F;
    }
    // 225 has become 45 above and stays standing, whereas 135 turns to -45 and hangs, which keeps
    // the text on the same side of the segment.
    if (at.angle <= -89.9F || at.angle > 90.1F) {
        at.angle -= 180.0F;
        at.vAlign = 3;
    }
    return at;
}

void DRAWZFBYLINE(const int& n, const char* text, int textLen, const float& width,
                  const float& height, const float& x1, const float& y1, const float& x2,
                  const float& y2) {
    if (n <= 0)
        return;
    const drawkit::LineTextPlace at = drawkit::TextOnLine(x1, y1, x2, y2);
    // n may exceed the field; the count is cut to its length, and a negative length gives 0.
    const int count = std::min(n, std::max(textLen, 0));
    cfgDrawText(count, text, textLen, at.x, at.y, width, height, 2, at.vAlign, at.angle);
}
