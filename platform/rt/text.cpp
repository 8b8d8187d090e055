// Fixed-length GBK text fields: padding, trimming, comparison, search, case and code conversion.
#include "rt/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace rt {

// Works on GBK text held as raw bytes in fixed-length, space-padded fields, and converts it to and
// from Unicode. Code that must tell letters from halves of characters walks the bytes by
// GbkCharLength, because the second byte of a pair can have the value of an ASCII letter.
// FittingLength walks this way to find the longest prefix of whole characters: two double-byte
// characters with maxBytes 3 give 2. Searches return 1-based byte positions or row numbers, with 0
// for no match. The conversions share Converter and put a substitute where a character cannot be
// converted, so they report no error.
std::size_t FittingLength(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + GbkCharLength(text, end);
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return end;
}

// Writes exactly length bytes and no terminating NUL. The cut is by bytes; FittingLength gives a
// limit that keeps double-byte characters whole.
void CopyPadded(char* field, std::size_t length, std::string_view text) {
    const std::size_t n = std::min(length, text.size());
    // An empty view may hold a null pointer, which memmove must not be given even for zero bytes.
    // memmove lets text lie inside the field itself.
    if (n > 0) {
        std::memmove(field, text.data(), n);
    }
    std::fill(field + n, field + length, ' ');
}

// Stepping back byte by byte cannot split a character, since the second byte of a GBK pair is 0x40
// or higher and so is not a space.
std::size_t TrimmedLength(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') {
        --n;
    }
    return n;
}

std::string FieldText(const char* text, int length) {
    if (text == nullptr || length <= 0) {
        return {};
    }
    std::string_view s(text, static_cast<std::size_t>(length));
    // Without a NUL, find gives npos and substr keeps the full length. The cut comes before the
    // trimming, so bytes behind the NUL have no effect.
    return std::string(Trimmed(s.substr(0, s.find('\0'))));
}

// The shorter text counts as padded with spaces, so "AB" equals "AB  ", yet "AB" is greater than
// "AB" followed by byte 0x01, as a space is 0x20. Bytes compare as unsigned, which puts
// double-byte characters after ASCII.
int ComparePadded(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return 0;
}

// Returns a byte position, not a character count. An empty part is found at 1, even in an empty
// text.
std::size_t Index(std::string_view text, std::string_view part) {
    if (part.empty()) {
        return 1;
    }
    // Stepping by whole characters keeps a match from starting on the second byte of a pair:
    // searching for "A" passes over the pair 0x81 0x41.
    for (std::size_t i = 0; i + part.size() <= text.size(); i += GbkCharLength(text, i)) {
        if (text.compare(i, part.size(), part) == 0) {
            return i + 1;
        }
    }
    return 0;
}

// The table is count rows of width bytes with nothing between them; with width 8, a match in the
// row at byte 16 returns 3. The first of several equal rows wins.
std::size_t FindPadded(const char* table, std::size_t count, std::size_t width,
                       std::string_view key) {
    for (std::size_t i = 0; i < count; ++i) {
        if (EqualPadded(std::string_view(table + i * width, width), key)) {
            return i + 1;
        }
    }
    return 0;
}

void UpperGbk(char* text, std::size_t length) {
    const std::string_view s(text, length);
    for (std::size_t i = 0; i < length;) {
        const std::size_t n = GbkCharLength(s, i);
        // Only single bytes are changed: a second byte in the range of 'a' to 'z' belongs to its
        // pair, and altering it would make another character.
        if (n == 1 && text[i] >= 'a' && text[i] <= 'z') {
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
        }
        i += n;
    }
}

std::string ToUpperGbk(std::string_view text) {
    std::string s(text);
    UpperGbk(s);
    return s;
}

// Unlike ComparePadded, this does not pad: texts of different lengths are unequal, even if only
// trailing spaces differ.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = GbkCharLength(a, i);
        // The character boundaries come from a alone. That is enough, because a differing first
        // byte ends the comparison before b could fall out of step.
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
        } else {
            char ca = a[i];
            char cb = b[i];
            ca = ca >= 'a' && ca <= 'z' ? static_cast<char>(ca - 'a' + 'A') : ca;
            cb = cb >= 'a' && cb <= 'z' ? static_cast<char>(cb - 'a' + 'A') : cb;
            if (ca != cb) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// ---- iconv ----

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD

// Owns one iconv descriptor for the length of a conversion. It cannot be copied, since two owners
// would close the same descriptor twice.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsValid()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // (iconv_t)-1 is how iconv_open reports failure.
    bool IsValid() const { return cd_ != reinterpret_cast<iconv_t>(-1); } // NOLINT

    // Converts as much of `in` as it can, appending to out. Returns true when all of `in` was
    // converted; otherwise `in` starts at the unit that could not be converted.
    bool Convert(std::string_view& in, std::string& out) {
        // With no descriptor, nothing is consumed and a non-empty input counts as unconvertible,
        // so the callers' loops still end by substituting one character after another.
        if (!IsValid()) {
            return in.empty();
        }
        char buffer[256];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data()); // iconv's interface is not const-correct
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Saved at once, because the append below may allocate and change errno.
            const int err = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            // E2BIG only means that the 256-byte buffer is full, so the loop goes on with the
            // rest. Invalid input and a sequence cut off at the end both return false.
            if (r == static_cast<std::size_t>(-1) && err != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr); // reset the shift state
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

} // namespace

std::size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(s[0]);
    // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 would pass
    // U+10FFFF, so these give 0, as does a lone continuation byte.
    const std::size_t n = b0 < 0x80                  ? 1
                          : b0 >= 0xC2 && b0 <= 0xDF ? 2
                          : b0 >= 0xE0 && b0 <= 0xEF ? 3
                          : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                     : 0;
    if (n == 0 || s.size() < n) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return n;
}

std::string GbkToUtf8(std::string_view gbk) {
    Converter conv("UTF-8", "GBK");
    std::string out;
    // A double-byte character usually becomes three bytes in UTF-8, hence half as much again.
    out.reserve(gbk.size() + gbk.size() / 2);
    std::size_t runStart = 0;
    // Converts the run of ASCII bytes and double-byte characters before `end`.
    auto flush = [&](std::size_t end) {
        std::string_view run = gbk.substr(runStart, end - runStart);
        while (!conv.Convert(run, out)) {
            out.append(kReplacementUtf8); // a pair that GBK leaves unassigned
            run.remove_prefix(std::min<std::size_t>(GbkCharLength(run, 0), run.size()));
        }
    };
    for (std::size_t i = 0; i < gbk.size();) {
        const std::size_t n = GbkCharLength(gbk, i);
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (n == 1 && c >= 0x80) {
            // The pending run must be written before the substitute for this byte, or the output
            // would be out of order.
            flush(i);
            if (IsGradeCode(c)) {
                // Codes map to consecutive letters counted from 130, so 132 gives 'C'.
                out.push_back(static_cast<char>('A' + (c - 130)));
            } else {
                std::string_view one = gbk.substr(i, 1);
                if (!conv.Convert(one, out)) {
                    out.append(kReplacementUtf8);
                }
            }
            runStart = i + 1;
        }
        i += n;
    }
    flush(gbk.size());
    return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
    Converter conv("GBK", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    std::string_view in = utf8;
    while (!conv.Convert(in, out)) {
        out.push_back('?');
        // A well-formed character that GBK lacks is skipped whole, so the four bytes F0 9F 98 80
        // give a single '?'. A malformed byte has length 0, and the minimum of 1 keeps the loop
        // moving.
        in.remove_prefix(std::max<std::size_t>(Utf8SequenceLength(in), 1));
    }
    return out;
}

std::string Utf16LeToGbk(std::string_view utf16le) {
    Converter conv("GBK", "UTF-16LE");
    std::string out;
    out.reserve(utf16le.size());
    std::string_view in = utf16le;
    while (!conv.Convert(in, out)) {
        out.push_back('?');
        // Skip a whole surrogate pair when one stands here, else one code unit.
        std::size_t skip = 2;
        if (in.size() >= 4) {
            const unsigned hi = static_cast<unsigned char>(in[1]);
            const unsigned lo2 = static_cast<unsigned char>(in[3]);
            // In little-endian order the high byte of each unit comes second. U+1F600 is stored as
            // 3D D8 00 DE, so hi is 0xD8 and lo2 is 0xDE, and the pair yields one '?'.
            if (hi >= 0xD8 && hi <= 0xDB && lo2 >= 0xDC && lo2 <= 0xDF) {
                skip = 4;
            }
        }
        // An odd byte left at the end is shorter than a code unit, so the skip is limited to what
        // remains.
        in.remove_prefix(std::min(skip, in.size()));
    }
    return out;
}

} // namespace rt
