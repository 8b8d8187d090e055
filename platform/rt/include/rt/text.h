// Fixed-length GBK text fields as the numeric routines use them: blank-padded copies, trimmed
// lengths, blank-padded comparison and search, upper-casing, and GBK <-> UTF-8 for the human edge.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// ---- GBK characters ----
//
// A byte 0x81..0xFE followed by a byte 0x40..0xFE other than 0x7F is one double-byte character
// (its trail byte may be an ASCII letter, a backslash, ...). Every other byte stands alone. This
// is how a standalone grade code 130..133 (0x82..0x85) is told from a lead byte: grade codes are
// followed by the digits of a diameter, a blank or the end of the text, never by a trail byte.
// Scanners walk texts from their start with GbkCharLength, so they never split a pair.

constexpr bool IsGbkLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
constexpr bool IsGbkTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}
constexpr bool IsGradeCode(unsigned char c) {
    return c >= 130 && c <= 133;
}

// 2 when a double-byte character starts at byte i of s, else 1 (i < s.size()).
inline std::size_t GbkCharLength(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && IsGbkLead(static_cast<unsigned char>(s[i])) &&
                   IsGbkTrail(static_cast<unsigned char>(s[i + 1]))
               ? 2
               : 1;
}

// The longest start of text, in bytes, of at most maxBytes that does not split a double-byte
// character: where a text is cut to fit a field.
std::size_t FittingLength(std::string_view text, std::size_t maxBytes);

// The length of the UTF-8 sequence at the start of s: 1 for ASCII, 2..4 for a multi-byte
// sequence, 0 for an empty text, a lead byte outside C2..F4, or a sequence cut short or broken
// by a byte that does not continue it.
std::size_t Utf8SequenceLength(std::string_view s);

// ---- Fixed-length fields ----

// Copies text into a field of `length` bytes: cut to the field, or padded with blanks after it.
void CopyPadded(char* field, std::size_t length, std::string_view text);

// The length of a text without its trailing blanks (0 for an all-blank field).
std::size_t TrimmedLength(std::string_view text);
inline std::string_view Trimmed(std::string_view text) {
    return text.substr(0, TrimmedLength(text));
}

// The text of a blank-padded field of `length` bytes as a host receives it: up to its first zero
// byte, without trailing blanks ("" for a null field or a length of 0 or less).
std::string FieldText(const char* text, int length);

// Compares two texts as bytes 0..255 after padding the shorter one with blanks:
// negative, 0 or positive. "ABC" equals "ABC  ".
int ComparePadded(std::string_view a, std::string_view b);
inline bool EqualPadded(std::string_view a, std::string_view b) {
    return ComparePadded(a, b) == 0;
}

// The 1-based position of the first occurrence of part in text that starts on a character
// boundary (never inside a double-byte character), 0 when there is none. An empty part is
// found at position 1.
std::size_t Index(std::string_view text, std::string_view part);

// Looks a key up in a table of `count` fixed-length texts of `width` bytes each, stored one after
// another, comparing blank-padded: the 1-based number of the first equal entry, 0 when none.
std::size_t FindPadded(const char* table, std::size_t count, std::size_t width,
                       std::string_view key);

// Upper-cases the ASCII letters a..z in place; the bytes of double-byte characters stay as they
// are.
void UpperGbk(char* text, std::size_t length);
inline void UpperGbk(std::string& text) {
    UpperGbk(text.data(), text.size());
}
std::string ToUpperGbk(std::string_view text);

// Equal when the texts differ only in the case of ASCII letters outside double-byte characters.
bool EqualNoCase(std::string_view a, std::string_view b);

// ---- Conversion at the human edge ----
//
// A standalone grade code 130..133 becomes "A".."D", the letters the bar notation uses for the
// grades (the host's drawings show them as grade symbols instead). Any other byte that is not
// GBK becomes U+FFFD; a character that GBK cannot hold becomes "?".
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// UTF-16LE code units (as bytes) to GBK; what GBK cannot hold, and broken surrogates, become "?".
std::string Utf16LeToGbk(std::string_view utf16le);

} // namespace rt
