// orva's host object and its text conversion.
#include "orvahost.h"

#include "rt/text.h"

#include <iostream>

namespace orva {

namespace {

// Both the length query and the prompt output use this one count of bytes left after trailing
// blanks and NULs are dropped, so they agree on where a text ends; a null pointer counts as 0.
int Significant(const char* text, int textLen) {
    int n = text == nullptr ? 0 : textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return n;
}

} // namespace

std::string ToUtf8(const std::string& gbk) { return rt::GbkToUtf8(gbk); }
std::string ToGbk(const std::string& utf8) { return rt::Utf8ToGbk(utf8); }

int COrvaHost::TrimmedLength(const char* text, int textLen) { return Significant(text, textLen); }

void COrvaHost::ShowPrompt(const char* text, int textLen) {
    const int n = Significant(text, textLen);
    // Trimming comes before conversion because n counts GBK bytes, not UTF-8 ones.
    std::cout << ToUtf8(std::string(text, static_cast<std::size_t>(n))) << "\n";
}

} // namespace orva
