// Text helpers of the numeric routines: significant lengths, justification, number formatting
// and reading numbers out of bar texts. Fields are GBK bytes; lengths count bytes.
#include "cadhost/hosthelpers.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace cadhost {

namespace {

// The decimal digits of the value (a minus sign first when negative); at most 11 bytes.
int Digits(int value, char (&buf)[16]) {
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return static_cast<int>(r.ptr - buf);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int CHostHelpers::TrimmedLength(const char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return 0;
    int n = textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0'))
        --n;
    return n;
}

int CHostHelpers::CountTextLines(const char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return 0;
    int n = textLen;
    // Bytes up to the blank are not significant; GBK bytes (above 127) always are.
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ')
        --n;
    return n;
}

void CHostHelpers::LeftJustify(char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return;
    int lead = 0;
    while (lead < textLen && text[lead] == ' ')
        ++lead;
    if (lead == 0 || lead == textLen)
        return;
    std::memmove(text, text + lead, static_cast<std::size_t>(textLen - lead));
    std::memset(text + (textLen - lead), ' ', static_cast<std::size_t>(lead));
}

void CHostHelpers::FormatInteger(const int& value, char* text, int& n) {
    if (text == nullptr) {
        n = 0;
        return;
    }
    char buf[16];
    int len = std::min(Digits(value, buf), kFormatIntegerField);
    std::memcpy(text, buf, static_cast<std::size_t>(len));
    n = len;
}

void CHostHelpers::FormatReal(const int& value, char* text, int textLen, int& n) {
    if (text == nullptr || textLen <= 0) {
        n = 0;
        return;
    }
    char buf[16];
    int len = Digits(value, buf);
    if (len > textLen) {
        // Too wide for the field: asterisks, as fixed-width number output shows an overflow.
        std::memset(text, '*', static_cast<std::size_t>(textLen));
        n = textLen;
        return;
    }
    std::memcpy(text, buf, static_cast<std::size_t>(len));
    n = len;
}

void CHostHelpers::ParseNumbers(const char* text, int textLen, int* values, const int& count) {
    if (values == nullptr || count <= 0)
        return;
    int found = 0;
    int i = 0;
    int len = text == nullptr ? 0 : std::max(textLen, 0);
    while (found < count && i < len) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        // A minus sign right before the digits, unless it joins two numbers ("8-100").
        bool negative = i > 0 && text[i - 1] == '-' && (i < 2 || !IsDigit(text[i - 2]));
        long long v = 0;
        while (i < len && IsDigit(text[i])) {
            // Saturate instead of overflowing on an absurdly long digit run.
            if (v < 1000000000LL)
                v = v * 10 + (text[i] - '0');
            ++i;
        }
        // The digits after a decimal point belong to this number, not to the next one.
        if (i + 1 < len && text[i] == '.' && IsDigit(text[i + 1])) {
            ++i;
            while (i < len && IsDigit(text[i]))
                ++i;
        }
        if (v > 2147483647LL)
            v = 2147483647LL;
        values[found++] = static_cast<int>(negative ? -v : v);
    }
    for (int k = found; k < count; ++k)
        values[k] = 0;
}

} // namespace cadhost
