// Rows of dimensions, chain dimensions drawn line by line, and one dimension over a row of
// lengths with a grouped text.
#include "drawkit/dimrows.h"

#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Feet closer than this along the chain (inclusive) are one foot.
constexpr float kMergeDistance = 2.5F;
constexpr int kNumberField = 80;

template <std::size_t N> int Len(const char (&)[N]) {
    return static_cast<int>(N - 1);
}

// Nearest multiple of 5, halves away from zero, within the range of an int.
int RoundToFive(double length) {
    const double k = std::round(length / 5.0);
    if (!(k > INT_MIN / 5)) // also a NaN
        return INT_MIN / 5 * 5;
    if (k >= INT_MAX / 5)
        return INT_MAX / 5 * 5;
    return static_cast<int>(k) * 5;
}

struct Foot {
    float t, x, y;
};

// The feet in order of their position along the line; a foot within the merge distance of one
// already kept is dropped. Answers the count kept.
int SortedFeet(int n, const float* x, const float* y, float c, float s, float x0, float y0,
               std::array<Foot, kMaxChainPoints>& feet) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const float t = (y[i] - y0) * s + (x[i] - x0) * c;
        const bool near = std::any_of(feet.begin(), feet.begin() + m, [t](const Foot& f) {
            return std::fabs(t - f.t) <= kMergeDistance;
        });
        if (near)
            continue;
        int at = 0;
        while (at < m && feet[static_cast<std::size_t>(at)].t <= t)
            ++at;
        std::copy_backward(feet.begin() + at, feet.begin() + m, feet.begin() + m + 1);
        feet[static_cast<std::size_t>(at)] = Foot{t, x0 + c * t, y0 + s * t};
        ++m;
    }
    return m;
}

// A component of the overshoot: the size with the sign opposite to the offset's component
// (negative when that component is 0 or more).
float Against(float size, float offsetComponent) {
    return offsetComponent >= 0.0F ? -std::fabs(size) : std::fabs(size);
}

// The text of the compressed entries: "3x1500+2400", "2x(1200+900)"; numbers without blanks.
std::string RepeatText(int n, const int* counts, const int (*values)[2]) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (counts[i] > 1)
            rt::StrAppend(text, counts[i], "x");
        if (values[i][1] != 0)
            rt::StrAppend(text, "(", values[i][0], "+", values[i][1], ")+");
        else
            rt::StrAppend(text, values[i][0], "+");
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

void DIMN(const int& n, const float* x1, const float* y1, const float* x2, const float* y2,
          const float& ext, const float& gap, const float& spare, int& mode, const int& textpos,
          const float& scale) {
    for (int i = 0; i < n; ++i) {
        mode = i + 1 < n ? 1 : 0;
        DIM(x1[i], y1[i], x2[i], y2[i], ext, gap, spare, mode, textpos, scale);
    }
}

void DIMMP(const int& n, const float* x, const float* y, const float& a, const float& x0,
           const float& y0, const float& xd, const float& yd, const float& ext, const int& style,
           const float& scale) {
    drawkit::ChainDimension(n, x, y, a, x0, y0, xd, yd, ext, style, scale, nullptr);
}

void drawkit::ChainDimension(int n, const float* x, const float* y, float a, float x0, float y0,
                             float xd, float yd, float ext, int style, float scale,
                             const ChainNumberClear& clear) {
    if (n < 2 || n > kMaxChainPoints)
        return;
    const float c = std::cos(a), s = std::sin(a);
    std::array<Foot, kMaxChainPoints> feet{};
    const int m = SortedFeet(n, x, y, c, s, x0, y0, feet);
    if (m < 2)
        return;
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("构件尺寸", Len("构件尺寸"), w, h, scale);

    SETLAYERBYNAME("基础标注尺寸", Len("基础标注尺寸"));
    const Foot& first = feet[0];
    const Foot& last = feet[static_cast<std::size_t>(m - 1)];
    cfgDrawLine(first.x - ext * c, first.y - ext * s, last.x + ext * c, last.y + ext * s);
    const float o = (yd - y0) * c - (xd - x0) * s;
    const float vx = -s * o, vy = c * o;
    const float ux = Against(ext * s, vx), uy = Against(ext * c, vy);
    for (int k = 0; k < m; ++k) {
        const Foot& f = feet[static_cast<std::size_t>(k)];
        cfgDrawLine(f.x + vx, f.y + vy, f.x + ux, f.y + uy);
    }

    SETLAYERBYNAME("基础标注尺寸短斜线", Len("基础标注尺寸短斜线"));
    const int marks = std::abs(style);
    const float r = scale;
    const float tx = r * std::cos(a + 0.7853982F), ty = r * std::sin(a + 0.7853982F);
    for (int k = 0; k < m && (marks == 1 || marks == 2); ++k) {
        const Foot& f = feet[static_cast<std::size_t>(k)];
        if (marks == 2)
            cfgDrawFilledCircle(f.x, f.y, 0.5F * scale, 1);
        else
            cfgDrawLine(f.x + tx, f.y + ty, f.x - tx, f.y - ty);
    }
    if (style < 0)
        return;

    SETLAYERBYNAME("基础标注尺寸数字", Len("基础标注尺寸数字"));
    char field[kNumberField];
    const std::size_t segments = static_cast<std::size_t>(m) - 1;
    for (std::size_t k = 0; k < segments; ++k) {
        const Foot& p = feet[k];
        const Foot& q = feet[k + 1];
        const float d = cfgDistance(p.x, p.y, q.x, q.y);
        const int number = 5 * static_cast<int>(0.2F * d + 0.499F);
        if (number <= 0)
            continue;
        std::memset(field, ' ', sizeof field);
        int count = 0;
        cfgFormatInteger(number, field, count);
        // A number longer than its segment would run into its neighbours: the first of a chain
        // stands before the chain's start, the last after its end (a middle one stays).
        const float length =
            drawkit::TextExtent({field, static_cast<std::size_t>(std::max(count, 0))}, w);
        const bool atStart = k == 0, atEnd = k + 1 == segments;
        const float beside = 0.5F * (d + length) + w;
        float shift = 0.0F;
        if (segments > 1 && length > d)
            shift = atStart ? -beside : atEnd ? beside : 0.0F;
        const auto clearAt = [&](float along) {
            return clear(p.x + along * c, p.y + along * s, q.x + along * c, q.y + along * s, length,
                         h);
        };
        // A number struck where it stands goes past the chain's end, as a long one does.
        if (clear && !clearAt(shift)) {
            for (const float beyond : {atStart ? -beside : 0.0F, atEnd ? beside : 0.0F})
                if (beyond != 0.0F && beyond != shift && clearAt(beyond)) {
                    shift = beyond;
                    break;
                }
        }
        DRAWZFBYLINE(count, field, kNumberField, w, h, p.x + shift * c, p.y + shift * s,
                     q.x + shift * c, q.y + shift * s);
    }
}

void COMPRESSNUMBER(int& n, int* counts, int (*values)[2]) {
    // Runs of one value.
    for (int i = 0; i + 1 < n; ++i) {
        if (counts[i] != 1)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (counts[j] != 1)
                continue;
            if (values[j][0] != values[i][0])
                break;
            ++counts[i];
            counts[j] = 0;
        }
    }
    // Runs of one pair of values.
    for (int i = 0; i + 2 < n; ++i) {
        if (counts[i] != 1 || counts[i + 1] != 1)
            continue;
        for (int k = i + 2; k + 1 < n; k += 2) {
            if (counts[k] != 1 || counts[k + 1] != 1)
                continue;
            if (values[k][0] != values[i][0] || values[k + 1][0] != values[i + 1][0])
                break;
            if (counts[i + 1] != 0) {
                values[i][1] = values[i + 1][0];
                counts[i + 1] = 0;
            }
            ++counts[i];
            counts[k] = 0;
            counts[k + 1] = 0;
        }
    }
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (counts[i] == 0)
            continue;
        counts[kept] = counts[i];
        values[kept][0] = values[i][0];
        values[kept][1] = values[i][1];
        ++kept;
    }
    n = kept;
}

void DIMREPEAT(const float& x0, const float& y0, int& n, const float* lengths, const float& a,
               float& off, float& dist, const float& /*spare*/, const float& scale) {
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += lengths[i];
    const float ex = x0 + static_cast<float>(total) * std::cos(a);
    const float ey = y0 + static_cast<float>(total) * std::sin(a);

    std::array<int, kMaxRepeatLengths> counts{};
    int values[kMaxRepeatLengths][2] = {};
    int entries = std::max(n, 0);
    std::string text;
    if (entries <= kMaxRepeatLengths) {
        for (int i = 0; i < entries; ++i) {
            counts[static_cast<std::size_t>(i)] = 1;
            values[i][0] = RoundToFive(lengths[i]);
        }
        COMPRESSNUMBER(entries, counts.data(), values);
        text = RepeatText(entries, counts.data(), values);
    }
    // More lengths than the list holds, or a text longer than its field: the total alone.
    if (entries > kMaxRepeatLengths || static_cast<int>(text.size()) > kRepeatTextField) {
        entries = 1;
        text = rt::StrCat(RoundToFive(total));
    }
    if (n > 0)
        n = entries;

    float a1x = 0, a1y = 0, a2x = 0, a2y = 0, b1x = 0, b1y = 0, b2x = 0, b2y = 0;
    cfgOffsetSegment(x0, y0, ex, ey, a1x, a1y, a2x, a2y, off, -1);
    const float off2 = std::copysign(std::fabs(off) + dist, off);
    cfgOffsetSegment(x0, y0, ex, ey, b1x, b1y, b2x, b2y, off2, -1);
    SETLAYERBYNAME("基础标注尺寸", Len("基础标注尺寸"));
    const bool rightOfRun = off > 0.0F;
    off = -1.0F;
    dist = cfgDistance(a1x, a1y, b1x, b1y);

    // The text blank-padded to its field, as the host takes it.
    text.resize(kRepeatTextField, ' ');
    const int m = static_cast<int>(text.find_last_not_of(' ') + 1);
    if (m <= 0)
        return;
    // DIMA puts the dimension line right of its direction (ext -1): the run's own direction for
    // an offset to its right, the reverse for one to its left, so the line lies beyond the
    // offset segment.
    if (rightOfRun)
        DIMA(a1x, a1y, a2x, a2y, off, dist, 0.0F, 1, 3, scale, text.data(), kRepeatTextField, m);
    else
        DIMA(a2x, a2y, a1x, a1y, off, dist, 0.0F, 1, 3, scale, text.data(), kRepeatTextField, m);
}
