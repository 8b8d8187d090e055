// GBK texts at the host's human edges: splitting a module text into ASCII bytes, double-byte
// characters and bar grade codes (by the run-time's rules, rt/text.h), and converting between
// GBK and UTF-8.
//
// Bar grade codes: a byte 130..133 (grade 1..4) that is not followed by a valid GBK trail byte
// (0x40..0xFE except 0x7F) stands alone and is a grade code; bar notation always follows it
// with a digit ("4", 0x82, "20"). How each grade is shown:
//   grade  byte  UTF-8 text (logs)  DXF text  drawing symbol (PNG, SVG, PDF)
//   1      130   A                  %%130     circle with a vertical stroke
//   2      131   B                  %%131     circle, vertical stroke, one horizontal bar
//   3      132   C                  %%132     circle, vertical stroke, two horizontal bars
//   4      133   D                  %%133     circle, vertical stroke, a diagonal stroke
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cadhost {

enum class GbkUnitKind { ASCII, PAIR, GRADE, INVALID };

struct GbkUnit {
    GbkUnitKind kind;
    std::size_t offset; // in the text
    std::size_t size;   // 1 or 2 bytes
    int grade;          // 1..4 for GRADE
};

// The unit starting at offset (offset < text.size()).
GbkUnit NextGbkUnit(std::string_view text, std::size_t offset);

inline bool IsGbkTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// GBK to UTF-8. Grade codes become "A".."D"; a byte that is no character becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GBK; false when a character has no GBK code or the text is not UTF-8.
// (The run-time's conversion writes "?" for those; a script text must not change silently.)
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);
// The UTF-8 of one double-byte character (empty when it has none).
std::string GbkPairToUtf8(const char* pair);

} // namespace cadhost
