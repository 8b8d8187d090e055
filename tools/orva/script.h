// The orva script: statements of one line each, split into words.
#pragma once

#include <string>
#include <vector>

namespace orva {

struct Statement {
    int line = 0;                   // 1-based line number in the script
    std::vector<std::string> words; // keyword first; quoted words unquoted
};

// Splits a script into statements. Words are separated by blanks or tabs; a word in double
// quotes may hold blanks and the escapes \" and \\. A line whose first word starts with "#" is a
// comment. A UTF-8 byte-order mark at the start is skipped. Returns false with "LINE: message" for
// an unterminated quote.
bool ParseScript(const std::string& text, std::vector<Statement>& out, std::string& error);

} // namespace orva
