// Fortran-style rounding, Iw and Fw.d output, and trigonometry in degrees.
#include "rt/numbers.h"

#include "rt/angles.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace rt {

// ---- Rounding ----

namespace {

std::int32_t Saturate(double r) {
    if (std::isnan(r)) {
        return 0;
    }
    if (r >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}

} // namespace

std::int32_t Nint(double v) {
    return Saturate(std::round(v));
}
std::int32_t Int(double v) {
    return Saturate(std::trunc(v));
}
double Anint(double v) {
    return std::round(v);
}
float Anint(float v) {
    return std::round(v);
}

// ---- Edit descriptors ----

namespace {

constexpr std::size_t kFixedBuffer = 1100;

// Writes the text of Iw or Fw.d right-justified into out[0..w), or w asterisks.
void Justify(char* out, int w, std::string_view text) {
    const auto width = static_cast<std::size_t>(w);
    if (text.size() > width) {
        std::memset(out, '*', width);
        return;
    }
    std::memset(out, ' ', width - text.size());
    std::memcpy(out + (width - text.size()), text.data(), text.size());
}

// The text of I0.
std::string_view IntegerText(std::int64_t v, char (&buf)[24]) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

// The shortest text of Fw.d for a field of w characters (w = 0: no limit), into buf. An empty
// result means that the value cannot be shown in w characters.
std::string_view FixedText(double v, int w, int d, char* buf, std::size_t cap) {
    const bool negative = std::signbit(v);
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        if (w == 0 || w >= (negative ? 9 : 8)) {
            return negative ? "-Infinity" : "Infinity";
        }
        return negative ? "-Inf" : "Inf";
    }
    // The sign and digits, with room for the point that Fw.0 adds.
    char* p = buf;
    if (negative) {
        *p++ = '-';
    }
    const auto r = std::to_chars(p, buf + cap - 1, std::fabs(v), std::chars_format::fixed, d);
    if (r.ec != std::errc()) {
        return {}; // more digits than any field of this run-time holds
    }
    char* end = r.ptr;
    if (d == 0) {
        *end++ = '.';
    }
    std::size_t len = static_cast<std::size_t>(end - buf);
    // "0.xx": the zero before the point is optional, and left out when it does not fit.
    const bool optionalZero = d > 0 && p[0] == '0' && p[1] == '.';
    if (optionalZero && (w == 0 || len > static_cast<std::size_t>(w))) {
        std::memmove(p, p + 1, static_cast<std::size_t>(end - p - 1));
        --len;
    }
    return {buf, len};
}

} // namespace

std::string FormatI(std::int64_t v, int w) {
    char buf[24];
    const std::string_view text = IntegerText(v, buf);
    if (w <= 0) {
        return std::string(text);
    }
    std::string out(static_cast<std::size_t>(w), ' ');
    Justify(out.data(), w, text);
    return out;
}

void PutI(char* field, int w, std::int64_t v) {
    if (w <= 0) {
        return;
    }
    char buf[24];
    Justify(field, w, IntegerText(v, buf));
}

std::string FormatF(double v, int w, int d) {
    d = d < 0 ? 0 : d;
    if (w <= 0) {
        // F0.d: as many digits as the value needs (up to 309 before the point).
        std::string buf(static_cast<std::size_t>(d) + 330, '\0');
        return std::string(FixedText(v, 0, d, buf.data(), buf.size()));
    }
    std::string out(static_cast<std::size_t>(w), ' ');
    PutF(out.data(), w, d, v);
    return out;
}

void PutF(char* field, int w, int d, double v) {
    if (w <= 0) {
        return;
    }
    d = d < 0 ? 0 : d;
    // A value of w or more integer digits can never fit; it is not expanded digit by digit.
    if (std::isfinite(v) && std::fabs(v) >= std::pow(10.0, w)) {
        std::memset(field, '*', static_cast<std::size_t>(w));
        return;
    }
    char buf[kFixedBuffer];
    const std::string_view text = FixedText(v, w, d, buf, sizeof buf);
    if (text.empty()) {
        std::memset(field, '*', static_cast<std::size_t>(w));
        return;
    }
    Justify(field, w, text);
}

// ---- Degree trigonometry ----

namespace {

constexpr double kDegPerRad = 180.0 / kPi; // degrees in a radian (kDeg: radians in a degree)

// sin of r degrees for r in [0, 90]; exact at 0, 30 and 90.
double SinQuadrant(double r) {
    if (r == 30.0) {
        return 0.5;
    }
    if (r == 90.0) {
        return 1.0;
    }
    // Near 90 the cosine of the (exact) complement is the more accurate form.
    return r > 45.0 ? std::cos((90.0 - r) * kDeg) : std::sin(r * kDeg);
}

} // namespace

double Sind(double deg) {
    if (!std::isfinite(deg)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double r = std::fmod(std::fabs(deg), 360.0); // exact
    double sign = std::signbit(deg) ? -1.0 : 1.0;
    if (r >= 180.0) {
        r -= 180.0; // exact: r lies in [180, 360)
        sign = -sign;
    }
    if (r > 90.0) {
        r = 180.0 - r; // exact: r lies in (90, 180)
    }
    return sign * SinQuadrant(r);
}

double Cosd(double deg) {
    if (!std::isfinite(deg)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double r = std::fmod(std::fabs(deg), 360.0);
    if (r > 180.0) {
        r = 360.0 - r; // exact: r lies in (180, 360)
    }
    // cos r = sin(90 - r); for r in [0, 180] the magnitude |90 - r| lies in [0, 90].
    const double c = 90.0 - r;
    return c < 0.0 ? -SinQuadrant(-c) : SinQuadrant(c);
}

double Tand(double deg) {
    return Sind(deg) / Cosd(deg);
}

double Asind(double v) {
    if (std::fabs(v) == 1.0) {
        return std::copysign(90.0, v);
    }
    if (std::fabs(v) == 0.5) {
        return std::copysign(30.0, v);
    }
    return std::asin(v) * kDegPerRad;
}

double Acosd(double v) {
    if (v == 1.0) {
        return 0.0;
    }
    if (v == -1.0) {
        return 180.0;
    }
    if (v == 0.0) {
        return 90.0;
    }
    if (std::fabs(v) == 0.5) {
        return v > 0.0 ? 60.0 : 120.0;
    }
    return std::acos(v) * kDegPerRad;
}

double Atand(double v) {
    if (std::isinf(v)) {
        return std::copysign(90.0, v);
    }
    if (std::fabs(v) == 1.0) {
        return std::copysign(45.0, v);
    }
    return std::atan(v) * kDegPerRad;
}

double Atan2d(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The axes and diagonals exactly, with the sign conventions of atan2.
    if (y == 0.0) {
        return std::signbit(x) ? std::copysign(180.0, y) : std::copysign(0.0, y);
    }
    if (x == 0.0) {
        return std::copysign(90.0, y);
    }
    if (std::fabs(x) == std::fabs(y) && std::isfinite(x)) {
        return std::copysign(x > 0.0 ? 45.0 : 135.0, y);
    }
    return std::atan2(y, x) * kDegPerRad;
}

} // namespace rt
