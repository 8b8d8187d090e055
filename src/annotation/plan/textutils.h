// Text utilities of the drawing routines: notation to drawn form, squeezing a text field and
// measuring it, and the fixed-point texts of elevations and small numbers. Fixed-length fields
// of single bytes, blank-padded; every argument by reference, a field's length after the others.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters 1..n: grade letters "A".."D" become the grade-symbol bytes 130..133, and the
// spacing sign follows the annotation switch (1 "@", otherwise "-"). A field that starts with
// NUL is left as it is. Double-byte characters are passed over (annotation::BarCharLength).
void TIHUANZF(char* text, const int& n, int textLength);
// Removes the leading control characters and blanks and every blank among the n characters
// (freed places at the end become blanks); returns the length of the text.
int INDEX_ZF(const int& n, char* text, int textLength);
// An elevation in metres with three decimals, right-justified in a width chosen by its size;
// width is the number of characters written, the rest of the field blank.
void DCH2(const float& value, char* text, int& width, int textLength);
// A number with two decimals in a width chosen by its size (80 characters written); n the number
// of characters to show: a whole number loses its decimals, a value below 1 shows its zero.
void ZFBH2(const float& x, char* text, const int& length, int& n, int textLength);

namespace annotation {
// 2 when a double-byte character starts at byte i of a bar text, else 1 (i < text.size()). A
// grade-symbol byte 130..133 always stands alone, whatever follows it; another GBK lead byte
// takes the trail byte after it ("@" and "a".."z" among them).
std::size_t BarCharLength(std::string_view text, std::size_t i);
// A progress line of the prompt, 100 characters: the lead text, the percentage as ZFBH2 writes
// it taking `extra` characters beyond the length it reports, "％！！！\" and blanks.
std::string ProgressPrompt(std::string_view lead, float percent, int extra);
} // namespace annotation
