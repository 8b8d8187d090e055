// Archive writer and bounds-checked archive reader.
#include "rt/archive.h"

#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

// Writes and reads numbers and length-prefixed texts in little-endian order, whatever the byte
// order of the machine. The writer turns values into unsigned bit patterns and passes their bytes
// to PutBytes. On the reading side the getters draw their bytes through Take, which checks the
// remaining size and advances the position. The first failure is stored and makes later Take calls
// return null, so a caller can run several reads and look at the error afterwards.
template <class U> void StoreLe(unsigned char* p, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    }
}

// Starts from the last byte, which is the highest: 34 12 loads as 0x1234.
template <class U> U LoadLe(const unsigned char* p) {
    U v = 0;
    for (std::size_t i = sizeof(U); i-- > 0;) {
        v = static_cast<U>((v << 8) | p[i]);
    }
    return v;
}

template <class U> void PutLe(ArchiveWriter& w, U v) {
    unsigned char b[sizeof(U)];
    StoreLe(b, v);
    w.PutBytes(b, sizeof b);
}

} // namespace

// ---- Writer ----

void ArchiveWriter::PutI16(std::int16_t v) {
    PutLe(*this, static_cast<std::uint16_t>(v));
}
void ArchiveWriter::PutI32(std::int32_t v) {
    PutLe(*this, static_cast<std::uint32_t>(v));
}
void ArchiveWriter::PutU32(std::uint32_t v) {
    PutLe(*this, v);
}

void ArchiveWriter::PutF32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutLe(*this, bits);
}

void ArchiveWriter::PutF64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutLe(*this, bits);
}

// The length prefix grows with the text: 254 is the single byte FE, while 300 is written as FF 2C
// 01.
void ArchiveWriter::PutString(std::string_view text) {
    const std::size_t n = text.size();
    if (n < 0xFF) {
        PutU8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        PutU8(0xFF);
        PutLe(*this, static_cast<std::uint16_t>(n));
    } else {
        // Texts of 4 GB and more do not occur; the length is cut rather than wrapped.
        PutU8(0xFF);
        // Lengths from 0xFFFE up take this form, because GetLength reads a 16-bit 0xFFFE as the
        // wide-text mark.
        PutLe(*this, std::uint16_t{0xFFFF});
        PutLe(*this, static_cast<std::uint32_t>(std::min<std::size_t>(n, 0xFFFFFFFEu)));
        text = text.substr(0, 0xFFFFFFFEu);
    }
    PutBytes(text.data(), text.size());
}

// ---- Reader ----

void ArchiveReader::Fail(std::string message) {
    // Keeps the first message, which names the place where reading went wrong.
    if (error_.empty()) {
        error_ = std::move(message);
    }
}

// Returns a pointer into the archive data, not a copy. A failed call leaves the position where it
// was.
const unsigned char* ArchiveReader::Take(std::size_t size, std::string_view what) {
    if (!error_.empty()) {
        return nullptr;
    }
    if (size > Remaining()) {
        Fail(StrCat("文件在", what, "处结束(第", pos_, "字节，需要", size, "字节，只剩",
                    Remaining(), "字节)"));
        return nullptr;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
    pos_ += size;
    return p;
}

// As in the other number getters, v keeps its old value on failure.
bool ArchiveReader::GetU8(std::uint8_t& v, std::string_view what) {
    const unsigned char* p = Take(1, what);
    if (p != nullptr) {
        v = *p;
    }
    return p != nullptr;
}

bool ArchiveReader::GetI16(std::int16_t& v, std::string_view what) {
    const unsigned char* p = Take(2, what);
    if (p != nullptr) {
        v = static_cast<std::int16_t>(LoadLe<std::uint16_t>(p));
    }
    return p != nullptr;
}

bool ArchiveReader::GetI32(std::int32_t& v, std::string_view what) {
    const unsigned char* p = Take(4, what);
    if (p != nullptr) {
        v = static_cast<std::int32_t>(LoadLe<std::uint32_t>(p));
    }
    return p != nullptr;
}

bool ArchiveReader::GetU32(std::uint32_t& v, std::string_view what) {
    const unsigned char* p = Take(4, what);
    if (p != nullptr) {
        v = LoadLe<std::uint32_t>(p);
    }
    return p != nullptr;
}

bool ArchiveReader::GetF32(float& v, std::string_view what) {
    const unsigned char* p = Take(4, what);
    if (p != nullptr) {
        const auto bits = LoadLe<std::uint32_t>(p);
        std::memcpy(&v, &bits, sizeof v);
    }
    return p != nullptr;
}

bool ArchiveReader::GetF64(double& v, std::string_view what) {
    const unsigned char* p = Take(8, what);
    if (p != nullptr) {
        const auto bits = LoadLe<std::uint64_t>(p);
        std::memcpy(&v, &bits, sizeof v);
    }
    return p != nullptr;
}

// Reads the prefix that PutString writes, plus a wide mark that may precede it. FF FE FF 03 sets
// wide, goes round the loop again and gives length 3, which counts 16-bit units, so GetString
// takes 6 bytes.
bool ArchiveReader::GetLength(std::uint64_t& length, bool& wide, std::string_view what) {
    wide = false;
    for (;;) {
        const unsigned char* p = Take(1, what);
        if (p == nullptr) {
            return false;
        }
        if (*p < 0xFF) {
            length = *p;
            return true;
        }
        if ((p = Take(2, what)) == nullptr) {
            return false;
        }
        const auto n16 = LoadLe<std::uint16_t>(p);
        if (n16 == 0xFFFE) {
            if (wide) {
                // The mark took three bytes, so pos_ - 3 is where the second one starts.
                Fail(StrCat(what, "的长度不对(第", pos_ - 3, "字节：第二个宽字符标志)"));
                return false;
            }
            wide = true; // the length follows again, in code units
            continue;
        }
        if (n16 < 0xFFFF) {
            length = n16;
            return true;
        }
        if ((p = Take(4, what)) == nullptr) {
            return false;
        }
        length = LoadLe<std::uint32_t>(p);
        return true;
    }
}

bool ArchiveReader::GetString(std::string& v, std::string_view what) {
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    bool wide = false;
    if (!GetLength(length, wide, what)) {
        return false;
    }
    // The length has at most 32 bits, so doubling it cannot overflow 64.
    const std::uint64_t bytes = wide ? 2 * length : length;
    // Checked before Take so that the message can give the declared length and the start of its
    // prefix; past this point Take has enough bytes and p is not null.
    if (bytes > Remaining()) {
        Fail(StrCat(what, "的长度", length, "(第", start, "字节)超出剩余的", Remaining(), "字节"));
        return false;
    }
    const unsigned char* p = Take(static_cast<std::size_t>(bytes), what);
    const std::string_view raw(reinterpret_cast<const char*>(p), static_cast<std::size_t>(bytes));
    v = wide ? Utf16LeToGbk(raw) : std::string(raw);
    return true;
}

// Rejects a count that the rest of the data cannot hold, before a caller relies on it. With 10
// bytes left and items of 4 bytes, 2 passes and 3 fails. An itemSize of 0 leaves just the test for
// a negative count.
bool ArchiveReader::GetCount(std::int32_t& n, std::size_t itemSize, std::string_view what) {
    const std::size_t start = pos_;
    std::int32_t count = 0;
    if (!GetI32(count, what)) {
        return false;
    }
    // Dividing the remaining size, rather than multiplying the count, avoids overflow.
    if (count < 0 || (itemSize > 0 && static_cast<std::uint64_t>(count) >
                                          Remaining() / static_cast<std::uint64_t>(itemSize))) {
        Fail(StrCat(what, "的个数", count, "(第", start, "字节)超出剩余的", Remaining(), "字节"));
        return false;
    }
    n = count;
    return true;
}

} // namespace rt
