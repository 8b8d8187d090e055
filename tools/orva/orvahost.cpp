// orva's host object and its text conversion.
#include "orvahost.h"

#include <iconv.h>

#include <iostream>

namespace orva {

namespace {

// Converts with iconv; a byte that does not convert is shown as "?".
std::string Convert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    char buf[256];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += '?';
            ++src;
            --left;
        }
    }
    iconv_close(cd);
    return out;
}

int Significant(const char* text, int textLen) {
    int n = text == nullptr ? 0 : textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return n;
}

} // namespace

std::string ToUtf8(const std::string& gbk) { return Convert("UTF-8", "GBK", gbk); }
std::string ToGbk(const std::string& utf8) { return Convert("GBK", "UTF-8", utf8); }

int COrvaHost::TrimmedLength(const char* text, int textLen) { return Significant(text, textLen); }

void COrvaHost::ShowPrompt(const char* text, int textLen) {
    const int n = Significant(text, textLen);
    std::cout << ToUtf8(std::string(text, static_cast<std::size_t>(n))) << "\n";
}

} // namespace orva
