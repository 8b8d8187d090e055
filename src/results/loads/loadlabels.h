// The labels by which load lists show the load keys.
#pragma once

#include <cstring>

namespace results {

// Bytes of one label slot of the stores' key lists.
inline constexpr int kLoadLabelSlot = 256;

// The label of a load key (two blanks, then the source and load case, GBK); empty for a key
// without one.
const char* GetLoadLabel(int key);

// Writes the label of `key` into a slot of `slot` bytes, cut to fit and zero-terminated.
inline void CopyLoadLabel(int key, char* out, int slot) {
    const char* label = GetLoadLabel(key);
    std::size_t n = std::strlen(label);
    if (n > static_cast<std::size_t>(slot - 1))
        n = static_cast<std::size_t>(slot - 1);
    std::memcpy(out, label, n);
    out[n] = '\0';
}

} // namespace results
