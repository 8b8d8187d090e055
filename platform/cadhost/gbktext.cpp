// GBK text units and GBK <-> UTF-8 conversion, on the run-time's text functions.
#include "cadhost/gbktext.h"

#include "rt/text.h"

namespace cadhost {

GbkUnit NextGbkUnit(std::string_view text, std::size_t offset) {
    const auto b = static_cast<unsigned char>(text[offset]);
    if (b < 0x80)
        return {GbkUnitKind::ASCII, offset, 1, 0};
    if (rt::GbkCharLength(text, offset) == 2)
        return {GbkUnitKind::PAIR, offset, 2, 0};
    if (rt::IsGradeCode(b))
        return {GbkUnitKind::GRADE, offset, 1, b - 129};
    return {GbkUnitKind::INVALID, offset, 1, 0};
}

std::string GbkPairToUtf8(const char* pair) {
    std::string out = rt::GbkToUtf8(std::string_view(pair, 2));
    // A pair without a character converts to the replacement character.
    return out == "\xEF\xBF\xBD" ? std::string() : out;
}

std::string GbkToUtf8(std::string_view gbk) {
    return rt::GbkToUtf8(gbk);
}

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    gbk = rt::Utf8ToGbk(utf8);
    // What GBK cannot hold comes back as "?": the round trip shows it.
    return rt::GbkToUtf8(gbk) == utf8;
}

} // namespace cadhost
