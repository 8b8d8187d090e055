// The keyed record store.
#include "results/loads/keyedrecords.h"

#include <algorithm>

void CDjRecordStore::SetRecord(int key, const std::int32_t* words) {
    // All nine words are replaced, so words must point to at least nine.
    std::copy_n(words, kWords, records_[key].begin());
}

bool CDjRecordStore::GetRecord(int key, std::int32_t* words) const {
    const auto it = records_.find(key);
    if (it == records_.end()) {
        // Zeros overwrite whatever the caller's buffer held, even when false is ignored.
        std::fill_n(words, kWords, 0);
        return false;
    }
    std::copy_n(it->second.begin(), kWords, words);
    return true;
}

CDjRecordStore g_DjRecordStore;
