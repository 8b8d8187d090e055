// Building store files byte by byte for the tests (little-endian numbers, texts with their
// length forms), and the hex form in which the golden files show bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

class Bytes {
public:
    Bytes& I32(std::int32_t v) { return Raw(&v, 4); }
    Bytes& F32(float v) { return Raw(&v, 4); }
    Bytes& Str(std::string_view s) {
        if (s.size() < 255) {
            const auto n = static_cast<std::uint8_t>(s.size());
            Raw(&n, 1);
        } else {
            const std::uint8_t mark = 0xFF;
            const auto n = static_cast<std::uint16_t>(s.size());
            Raw(&mark, 1);
            Raw(&n, 2);
        }
        bytes_.append(s);
        return *this;
    }
    Bytes& Raw(const void* p, std::size_t n) {
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

// 16 bytes a line, two hex digits each.
inline std::string Hex(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(bytes[i]));
        out += b;
        out += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return out;
}
