// The keyed record store: records of nine 32-bit words under integer keys, which the plan
// component drawing reads. Kept in memory only, empty from module load to unload unless the
// numeric routines fill it.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

class CDjRecordStore {
public:
    static constexpr int kWords = 9;
    using Record = std::array<std::int32_t, kWords>;

    CDjRecordStore() = default;
    virtual ~CDjRecordStore() = default;
    CDjRecordStore(const CDjRecordStore&) = delete;
    CDjRecordStore& operator=(const CDjRecordStore&) = delete;

    // Copies the nine words into the key's record, making it when the key is new.
    void SetRecord(int key, const std::int32_t* words);
    // Copies the key's record into words; nine zeros, and false, when the key is not held.
    bool GetRecord(int key, std::int32_t* words) const;
    int Count() const { return static_cast<int>(records_.size()); }

private:
    std::unordered_map<int, Record> records_;
};

extern CDjRecordStore g_DjRecordStore;
