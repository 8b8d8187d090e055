// Reading and writing the annotation store's file in its two layouts.
#include "annotation/store/storelayout.h"

#include "rt/archive.h"

namespace annotation {

namespace {

// The fewest bytes a record takes (every text empty), by which a count is checked against what
// is left of the file.
constexpr std::size_t kMinJzBytes = 71;
// Eight integers and six reals of 4 bytes give 56, and 13 empty texts of one byte each give 69. A
// field added to or removed from YwFields changes this sum.
constexpr std::size_t kMinYwBytes = 69;
constexpr std::size_t kStampBytes = 4;
constexpr std::size_t kYwBaseElevBytes = 4;
constexpr std::size_t kMinWeizhiBytes = 5;

// The trailing args go on to the record's Serialize: the stamped flag for both annotation lists,
// nothing for name records.
template <class Record, class... Args>
bool ReadList(rt::ArchiveReader& ar, std::vector<std::unique_ptr<Record>>& list,
              std::size_t minBytes, const char* what, Args... args) {
    std::int32_t count = 0;
    // Checked before the reserve below, so a damaged count cannot ask for memory the file could
    // never fill.
    if (!ar.GetCount(count, minBytes, what))
        return false;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        if (!record->Serialize(ar, args...))
            return false;
        list.push_back(std::move(record));
    }
    return true;
}

template <class List> void WriteList(rt::ArchiveWriter& ar, const List& list) {
    ar.PutI32(static_cast<std::int32_t>(list.size()));
    for (const auto& record : list)
        record->Serialize(ar);
}

} // namespace

StoreImageStatus ReadStoreImage(std::string_view bytes, StoreImage& image, std::string& error) {
    rt::ArchiveReader ar(bytes);
    if (!ar.GetI32(image.version, "文件版本")) {
        error = ar.Error();
        return StoreImageStatus::MALFORMED;
    }
    // Versions above the current one are refused here too. image.version stays set for the
    // caller's message, while error is left untouched.
    if (image.version < kOldStoreFileVersion || image.version > kStoreFileVersion)
        return StoreImageStatus::TOO_OLD;
    const bool stamped = image.version >= kStoreFileVersion;
    const std::size_t stamp = stamped ? kStampBytes : 0;
    // The order must match WriteStore, and && stops at the first failure. With stamps the minimum
    // is 71 + 4 = 75 bytes for a collective record and 69 + 4 + 4 = 77 for an in-situ one.
    const bool ok =
        ReadList(ar, image.jz, kMinJzBytes + stamp, "集中标注", stamped) &&
        ReadList(ar, image.yw, kMinYwBytes + (stamped ? kStampBytes + kYwBaseElevBytes : 0),
                 "原位标注", stamped) &&
        ReadList(ar, image.weizhi, kMinWeizhiBytes, "梁名称记录") &&
        ar.GetString(image.prefix, "梁名前缀") &&
        (!stamped || ar.GetF32(image.baseElev, "基础底标高"));
    if (!ok) {
        error = ar.Error();
        return StoreImageStatus::MALFORMED;
    }
    return StoreImageStatus::LOADED;
}

void WriteStore(rt::ArchiveWriter& ar, const JzList& jz, const YwList& yw, const WeizhiList& weizhi,
                std::string_view prefix, float baseElev) {
    // Always the current version, so a store loaded from the older layout is saved in the new one.
    ar.PutI32(kStoreFileVersion);
    WriteList(ar, jz);
    WriteList(ar, yw);
    WriteList(ar, weizhi);
    ar.PutString(prefix);
    ar.PutF32(baseElev);
}

} // namespace annotation
