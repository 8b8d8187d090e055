// The layout of the annotation store's file ".//fbeam.gj": the version written (20080509), the
// older layout still read (20051229), and a file read whole into an image before the store takes
// its records, so that a damaged file changes nothing.
#pragma once

#include "annotation/store/storerecords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {
class ArchiveReader;
class ArchiveWriter;
} // namespace rt

namespace annotation {

inline constexpr const char* kStoreFileName = ".//fbeam.gj";
inline constexpr std::int32_t kStoreFileVersion = 20080509;
inline constexpr std::int32_t kOldStoreFileVersion = 20051229;
// Far above what 500 beams of 150 spans need.
inline constexpr std::size_t kMaxStoreFile = std::size_t{128} << 20;
// A refused file is moved aside to ".//fbeam.gj.bad", ".//fbeam.gj.bad2" ... up to this number.
inline constexpr int kMaxAsideNames = 99;

// What a file holds.
struct StoreImage {
    std::int32_t version = 0;
    JzList jz;
    YwList yw;
    WeizhiList weizhi;
    std::string prefix;
    float baseElev = 0; // not in the older layout
};

enum class StoreImageStatus {
    LOADED,    // the image holds the whole file
    TOO_OLD,   // a version the module does not read (below the older layout, or above the
               // one it writes, which only a later module could have written): nothing read
    MALFORMED, // the file ends early or holds a count or length it cannot hold
};

// Reads a whole file's bytes. MALFORMED comes with the reader's message in error.
StoreImageStatus ReadStoreImage(std::string_view bytes, StoreImage& image, std::string& error);

// Writes the store in the current layout.
void WriteStore(rt::ArchiveWriter& ar, const JzList& jz, const YwList& yw, const WeizhiList& weizhi,
                std::string_view prefix, float baseElev);

// Every record's fields, one a line, for people (GBK texts in double quotes).
std::string DumpStoreImage(const StoreImage& image);

} // namespace annotation
