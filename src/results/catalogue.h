// The catalogue of the keyed result store "EF_DATA.ef": its 72 scalars and 94 array slots with
// their numbers, types, sizes, capacities and the layout of a store that the module creates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace results {

inline constexpr int kScalarCount = 72;
inline constexpr int kSlotCount = 94;

// Scalar numbers that the store's own logic needs.
enum ScalarNo : int {
    S_NJJ = 1,
    S_KBM = 2,
    S_NBZ = 3,
    S_NJAN = 4,
    S_NZX = 5,
    S_NYH = 6,
    S_NP = 7,
    S_NHZS = 8,
    S_NB = 9,
    S_NROM = 10,
    S_NROW = 11,
    S_NJH = 12,
    S_NBJ = 13,
    S_NBJ1 = 14,
    S_NBL = 15,
    S_NBL1 = 16,
    S_NBO = 17,
    S_NUG = 18,
    S_IZH = 53,
    S_NKCLS = 55,
    S_LGJJJ = 66,
    S_IYZJ = 69,
};

enum class ScalarType { INT32, FLOAT32 };

struct ScalarInfo {
    std::string_view name;
    ScalarType type;
};

// Scalar n (1..72) is Scalars()[n - 1].
const std::array<ScalarInfo, kScalarCount>& Scalars();

// How the elements of a slot are laid out in its region.
enum class SlotKind {
    GENERAL, // rows x columns 4-byte values, row or flat order
    BLOCKS,  // like GENERAL, but the row selector chooses a block of rows x columns values
    TEXT,    // one fixed-length text per count, from the second record of the region on
    SHORTS,  // 16-bit integers two to a record, from the second record of the region on
};

// A size: a constant (scalar == 0) or the current value of scalar number `scalar`.
struct Dim {
    int constant;
    int scalar;
};

// Capacity of a region in records: fixed + perJ * NJJ_ + perP * NP_ + perB * NB_.
struct Capacity {
    int fixed;
    int perJ;
    int perP;
    int perB;
};

struct SlotInfo {
    std::string_view name;
    SlotKind kind;
    Dim rows;        // the row count (GENERAL, BLOCKS) or the element count (TEXT, SHORTS)
    Dim columns;     // GENERAL and BLOCKS only
    int textLength;  // TEXT: characters per element
    int textRecords; // TEXT: records per element
    Capacity capacity;
};

// Slot k (1..94) is Slots()[k - 1].
const std::array<SlotInfo, kSlotCount>& Slots();

// ---- Layout of a store that the module creates ----

inline constexpr int kIndexBase = 12;                // I0, in record 11
inline constexpr int kIndexRecords = 165;            // records I0+1 .. I0+165
inline constexpr int kScalarBase = kIndexBase + 166; // S: scalar n lives in record S + n
inline constexpr int kFirstFixedRecord = kScalarBase + kScalarCount; // slot 1 starts here
inline constexpr int kFormatVersion = 200504;
inline constexpr int kOldFormatBelow = 200407;

bool IsFixedSlot(int slot);
// The first record of fixed slot `slot` in a new store (0 for a sized slot).
int NewStoreSlotStart(int slot);
// D0: the first record after the last fixed region of a new store.
int NewStoreSizedStart();

// Capacity of slot `slot` in records with the given sizing counts (negative counts count as 0).
std::int64_t SlotCapacity(int slot, int njj, int np, int nb);

// Name lookup: 1-based numbers, 0 when the name is not in the table. The name is compared as it
// is given (upper case, no blanks).
int FindScalar(std::string_view name);
int FindSlot(std::string_view name);

// ---- Names as the store's callers pass them ----

inline constexpr int kNotFound = -9999;

enum class NameKind { OPEN, CLOSE, NAME, SCALAR, ARRAY, UNKNOWN };
struct NameRef {
    NameKind kind;
    int number; // scalar or slot number; kNotFound for an unknown name, 0 for a command
};

// The key of a name field: at most its first 8 characters, ended by a blank or a control
// character, with the letters a..z upper-cased (both bytes of a GBK character kept as they are).
std::string NameKey(const char* name, int nameLen);
// What a name field stands for: a command, a scalar (a key ending with "_"), an array, or nothing.
NameRef LookUpName(const char* name, int nameLen);

} // namespace results
