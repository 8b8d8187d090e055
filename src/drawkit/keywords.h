// The generic command keywords of the drawing system: saving, drawing primitives, editing, texts,
// dimensions, layers, queries, zooming and window parts, each mapped to host operations.
#pragma once

#include <cstddef>

// Runs the keyword in the first nine characters of the command field. The first n characters
// are upper-cased in place and the rest of the first nine (inside the field) become blanks; a
// field that matches no keyword does nothing.
void CMDMNG(char* command, int commandLen, int& n);

namespace drawkit {

// The keywords in the order they are matched, each blank-padded to nine characters.
inline constexpr std::size_t kKeywordLength = 9;
std::size_t KeywordCount();
// The keyword at 0-based position k (without its padding).
const char* KeywordAt(std::size_t k);

} // namespace drawkit
