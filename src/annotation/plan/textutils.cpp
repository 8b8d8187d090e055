// Notation to drawn form, field squeezing and the fixed-point number texts of the drawings.
#include "annotation/plan/textutils.h"

#include "design/results/records.h"

#include "rt/numbers.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The annotation switch of the spacing sign (0 "-", 1 "@").
constexpr int kSpacingSignSwitch = 6;

// The field length a routine may write: its own count, never past the caller's field.
int Within(int n, int textLength) {
    return std::max(0, std::min(n, textLength));
}

// Writes the formatted value at the start of the field and blanks the rest.
void PutLeft(char* text, int fieldLength, const char* value, int w) {
    const int n = std::min(w, fieldLength);
    std::memcpy(text, value, static_cast<std::size_t>(n));
    std::memset(text + n, ' ', static_cast<std::size_t>(fieldLength - n));
}

} // namespace

void TIHUANZF(char* text, const int& n, int textLength) {
    const int count = Within(n, textLength);
    if (count >= 1 && text[0] == '\0')
        return;
    const bool at = CFBCTRL.LABELSW[kSpacingSignSwitch - 1] == 1;
    const std::string_view s(text, static_cast<std::size_t>(count));
    // The trail byte of a double-byte character may be "A".."D" or "@": it is left alone.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t step = annotation::BarCharLength(s, i);
        if (step == 1) {
            char& c = text[i];
            if (c >= 'A' && c <= 'D')
                c = static_cast<char>(130 + (c - 'A'));
            else if (at && c == '-')
                c = '@';
            else if (!at && c == '@')
                c = '-';
        }
        i += step;
    }
}

int INDEX_ZF(const int& n, char* text, int textLength) {
    const int count = Within(n, textLength);
    if (count < 1 || text[0] == '\0')
        return 0;
    auto* u = reinterpret_cast<unsigned char*>(text);
    int lead = 0;
    while (lead < count && u[lead] < 33)
        ++lead;
    int out = 0;
    for (int i = lead; i < count; ++i)
        if (u[i] != ' ')
            text[out++] = text[i];
    std::memset(text + out, ' ', static_cast<std::size_t>(count - out));
    int length = 0;
    while (length < count && u[length] > 32)
        ++length;
    return length;
}

void DCH2(const float& value, char* text, int& width, int textLength) {
    const float v = value;
    int w = 9;
    if (v > 0)
        w = v < 10 ? 5 : v < 100 ? 6 : v < 1000 ? 7 : 8;
    else if (v > -1000)
        w = v > -10 ? 6 : v > -100 ? 7 : 8;
    char field[16];
    rt::PutF(field, w, 3, static_cast<double>(v));
    const int length = std::max(0, textLength);
    PutLeft(text, length, field, w);
    width = std::min(w, length);
}

void ZFBH2(const float& x, char* text, const int& /*length*/, int& n, int textLength) {
    constexpr int kWritten = 80;
    const int length = Within(kWritten, textLength);
    const float v = rt::Anint(100.0F * x) / 100.0F;
    static constexpr float kLimits[] = {10.0F,     100.0F,     1000.0F,     10000.0F,
                                        100000.0F, 1000000.0F, 10000000.0F, 100000000.0F};
    int w = 0;
    for (int i = 0; i < 8 && w == 0; ++i)
        if (v < kLimits[i])
            w = 4 + i;
    if (w != 0) {
        char field[16];
        rt::PutF(field, w, 2, static_cast<double>(v));
        PutLeft(text, length, field, w);
        n = w;
    }
    if (x == std::trunc(x))
        n -= 2;
    // A value below 1 shows its leading zero; a negative one keeps its minus sign.
    if (x < 1 && length > 0 && text[0] != '-')
        text[0] = '0';
}

std::size_t annotation::BarCharLength(std::string_view text, std::size_t i) {
    if (rt::IsGradeCode(static_cast<unsigned char>(text[i])))
        return 1;
    return rt::GbkCharLength(text, i);
}

std::string annotation::ProgressPrompt(std::string_view lead, float percent, int extra) {
    char field[80];
    int n = 0;
    ZFBH2(percent, field, 80, n, static_cast<int>(sizeof field));
    const auto shown = static_cast<std::size_t>(std::clamp(n + extra, 0, 80));
    std::string prompt = rt::StrCat(lead, std::string_view(field, shown), "％！！！\\");
    prompt.resize(100, ' ');
    return prompt;
}
