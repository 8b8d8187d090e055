// GBK text units and GBK <-> UTF-8 conversion with glibc's iconv.
#include "cadhost/gbktext.h"

#include <iconv.h>

#include <cerrno>

namespace cadhost {

namespace {

// One conversion descriptor per direction, opened once; the host runs on one thread.
class CIconv {
public:
    CIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~CIconv() {
        if (Ok())
            iconv_close(cd_);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; false at the first sequence that does not convert.
    bool Convert(std::string_view in, std::string& out) {
        if (!Ok())
            return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[512];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

CIconv& FromGbk() {
    static CIconv cd("UTF-8", "GBK");
    return cd;
}

CIconv& ToGbk() {
    static CIconv cd("GBK", "UTF-8");
    return cd;
}

const char* const kReplacement = "\xEF\xBF\xBD";

} // namespace

GbkUnit NextGbkUnit(std::string_view text, std::size_t offset) {
    const auto b = static_cast<unsigned char>(text[offset]);
    if (b < 0x80)
        return {GbkUnitKind::ASCII, offset, 1, 0};
    const bool hasTrail =
        offset + 1 < text.size() && IsGbkTrail(static_cast<unsigned char>(text[offset + 1]));
    if (b >= 0x81 && b <= 0xFE && hasTrail)
        return {GbkUnitKind::PAIR, offset, 2, 0};
    if (b >= 130 && b <= 133)
        return {GbkUnitKind::GRADE, offset, 1, b - 129};
    return {GbkUnitKind::INVALID, offset, 1, 0};
}

std::string GbkPairToUtf8(const char* pair) {
    std::string out;
    if (!FromGbk().Convert(std::string_view(pair, 2), out))
        return {};
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    std::size_t i = 0;
    while (i < gbk.size()) {
        const GbkUnit u = NextGbkUnit(gbk, i);
        switch (u.kind) {
        case GbkUnitKind::ASCII:
            out += gbk[i];
            break;
        case GbkUnitKind::GRADE:
            out += static_cast<char>('A' + u.grade - 1);
            break;
        case GbkUnitKind::INVALID:
            out += kReplacement;
            break;
        case GbkUnitKind::PAIR: {
            // Convert the whole run of pairs at once.
            std::size_t end = i;
            while (end < gbk.size()) {
                const GbkUnit p = NextGbkUnit(gbk, end);
                if (p.kind != GbkUnitKind::PAIR)
                    break;
                end += 2;
            }
            std::string run;
            if (FromGbk().Convert(gbk.substr(i, end - i), run)) {
                out += run;
            } else {
                // A pair without a character: convert one by one.
                for (std::size_t k = i; k < end; k += 2) {
                    const std::string one = GbkPairToUtf8(gbk.data() + k);
                    out += one.empty() ? std::string(kReplacement) : one;
                }
            }
            i = end;
            continue;
        }
        }
        i += u.size;
    }
    return out;
}

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    gbk.clear();
    return ToGbk().Convert(utf8, gbk);
}

} // namespace cadhost
