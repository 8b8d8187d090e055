#include "drawkit/textextent.h"

#include "rt/text.h"

#include <cmath>
#include <cstring>

namespace drawkit {

namespace {

constexpr float kDigitAdvance = 0.8F;
constexpr float kStopAdvance = 0.5F; // blank and stops
constexpr float kLetterAdvance = 1.0F;
// The broad letters and signs, which a proportional font draws wider than a cell ("m" 1.25).
constexpr float kBroadAdvance = 1.26F;
constexpr float kWideAdvance = 1.1F; // grade symbols and Chinese characters

float Advance(char c) {
    if ((c >= '0' && c <= '9') || (c != '\0' && std::strchr("-+*/()~", c) != nullptr))
        return kDigitAdvance;
    if (c != '\0' && std::strchr(" .,;:", c) != nullptr)
        return kStopAdvance;
    if (static_cast<unsigned char>(c) >= 0x80)
        return kWideAdvance;
    if (c != '\0' && std::strchr("@%MNOQWmw", c) != nullptr)
        return kBroadAdvance;
    return kLetterAdvance;
}

} // namespace

float TextExtent(std::string_view text, float width) {
    float units = 0.0F;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = rt::GbkCharLength(text, i);
        units += n == 2 ? kWideAdvance : Advance(text[i]);
        i += n == 0 ? 1 : n;
    }
    return units * std::fabs(width);
}

} // namespace drawkit
