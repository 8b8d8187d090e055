// The archive format of the store and parameter files: little-endian plain values and
// length-prefixed texts, without class tags. Records serialise their own fields in order.
//
// Text lengths: 0..254 as one byte; 255..65533 as the byte 0xFF and a uint16; longer as 0xFF,
// the uint16 0xFFFF and a uint32. The uint16 0xFFFE after 0xFF marks a wide text: its length
// follows again in the same forms, counted in UTF-16 code units, then the UTF-16LE text; the
// reader converts it to GBK. The writer writes GBK texts only.
#pragma once

#include "rt/atomicfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Writes into an AtomicFile, whose failures it keeps and reports by its Commit, or appends to
// bytes held in memory.
class ArchiveWriter {
public:
    explicit ArchiveWriter(AtomicFile& file) : file_(&file) {}
    explicit ArchiveWriter(std::string& bytes) : bytes_(&bytes) {}

    void PutU8(std::uint8_t v) { PutBytes(&v, 1); }
    void PutI16(std::int16_t v);
    void PutI32(std::int32_t v);
    void PutU32(std::uint32_t v);
    void PutF32(float v);
    void PutF64(double v);
    void PutString(std::string_view text);
    void PutBytes(const void* data, std::size_t size) {
        if (file_ != nullptr)
            file_->Write(data, size);
        else
            bytes_->append(static_cast<const char*>(data), size);
    }

private:
    AtomicFile* file_ = nullptr;
    std::string* bytes_ = nullptr;
};

// Reads from bytes held in memory (the caller keeps them alive). Every read checks the bytes left
// first: a read that would pass the end, and a text or array length larger than what is left,
// fail without reading and leave their target unchanged. The first failure stops the reader: it
// is kept with a message naming what was being read, and every later read fails too.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : data_(bytes) {}

    bool GetU8(std::uint8_t& v, std::string_view what);
    bool GetI16(std::int16_t& v, std::string_view what);
    bool GetI32(std::int32_t& v, std::string_view what);
    bool GetU32(std::uint32_t& v, std::string_view what);
    bool GetF32(float& v, std::string_view what);
    bool GetF64(double& v, std::string_view what);
    bool GetString(std::string& v, std::string_view what);
    // An int32 count of items that take at least itemSize bytes each: it must be 0 or more, and
    // that many items must fit in what is left of the file.
    bool GetCount(std::int32_t& n, std::size_t itemSize, std::string_view what);

    bool Ok() const { return error_.empty(); }
    // In the module's language, as the messages around it: "文件在<what>处结束(第12字节，需要4
    // 字节，只剩2字节)", "<what>的长度70000(第12字节)超出剩余的30字节", ...; empty while Ok.
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }

private:
    // The next size bytes, or nullptr (and the error set) when they are not there.
    const unsigned char* Take(std::size_t size, std::string_view what);
    bool GetLength(std::uint64_t& length, bool& wide, std::string_view what);
    void Fail(std::string message);

    std::string_view data_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace rt
