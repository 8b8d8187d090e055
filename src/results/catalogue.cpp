// The catalogue tables of the keyed result store and the layout of a new store.
#include "results/catalogue.h"

#include "rt/text.h"

#include <algorithm>

namespace results {

namespace {

constexpr ScalarType I = ScalarType::INT32;
constexpr ScalarType F = ScalarType::FLOAT32;

// Scalar n is entry n - 1, and the S_ enumerators in the header repeat some of these positions,
// for example IZH_ is the 53rd entry and S_IZH is 53. Inserting or reordering entries shifts the
// numbers and breaks that match. Each name ends with "_", which LookUpName relies on to send a key
// to this table.
constexpr std::array<ScalarInfo, kScalarCount> SCALARS{{
    {"NJJ_", I},   {"KBM_", I},  {"NBZ_", I},   {"NJAN_", I},   {"NZX_", I},    {"NYH_", I},
    {"NP_", I},    {"NHZS_", I}, {"NB_", I},    {"NROM_", I},   {"NROW_", I},   {"NJH_", I},
    {"NBJ_", I},   {"NBJ1_", I}, {"NBL_", I},   {"NBL1_", I},   {"NBO_", I},    {"NUG_", I},
    {"M2_", I},    {"KK_", I},   {"IR_", I},    {"IG0_", I},    {"IG1_", I},    {"IG2_", I},
    {"LDH_", I},   {"NGB_", I},  {"KWJ_", I},   {"KQJ_", I},    {"KNJ_", I},    {"GBXS_", F},
    {"GLX_", F},   {"ZKD_", F},  {"SKD_", F},   {"BHD_", F},    {"BJHD_", F},   {"NUG1_", I},
    {"KZDJ_", I},  {"IHZ_", I},  {"JWQ_", I},   {"DWS_", F},    {"BLP_", F},    {"BLL_", F},
    {"BLC_", F},   {"LJFF_", I}, {"DBBG_", F},  {"FM_", F},     {"RG_", F},     {"RG1_", F},
    {"RG2_", F},   {"MWT_", I},  {"MZJ_", I},   {"LZT_", I},    {"IZH_", I},    {"IGROJ_", I},
    {"NKCLS_", I}, {"DPBG_", F}, {"FDBG_", F},  {"GBXSL_", F},  {"IHZL_", I},   {"SKDL_", F},
    {"ZKDL_", F},  {"AREA_", F}, {"VOLUM_", F}, {"BZPJMS_", I}, {"SJYQPJ_", F}, {"LGJJJ_", I},
    {"WX_", F},    {"WY_", F},   {"IYZJ_", I},  {"KLJS_", I},   {"NSLAB_", I},  {"FSDK_", F},
}};

// The scalar field 0 marks the size as a constant, which works because scalar numbers start at 1.
constexpr Dim C(int n) {
    return {n, 0};
}
constexpr Dim V(int scalar) {
    return {0, scalar};
}
constexpr Capacity FIX(int n) {
    return {n, 0, 0, 0};
}
constexpr Capacity PER_J(int n) {
    return {0, n, 0, 0};
}
constexpr Capacity PER_P(int n) {
    return {0, 0, n, 0};
}
constexpr Capacity PER_B(int n) {
    return {0, 0, 0, n};
}

constexpr SlotInfo Gen(std::string_view name, Dim rows, Dim columns, Capacity cap) {
    return {name, SlotKind::GENERAL, rows, columns, 0, 0, cap};
}
// The count is a scalar number, not a size. A record holds 4 bytes, so the record count per
// element is the text length rounded up: 10 characters take 3 records and 15 take 4.
constexpr SlotInfo Text(std::string_view name, int count, int length, int records, int cap) {
    return {name, SlotKind::TEXT, V(count), C(1), length, records, FIX(cap)};
}

// Slot k is entry k - 1, so the order fixes both the slot numbers and the region order of a new
// store. For a fixed slot the capacity caps the counts: RXY with 4 columns and 6000 records has
// room for 1500 rows. A sized slot reserves records per count: A_5 takes 330 for each unit of NB_,
// which is 11 rows by 30 columns.
constexpr std::array<SlotInfo, kSlotCount> SLOTS{{
    Text("X123", S_NZX, 5, 2, 1400),
    {"JAN", SlotKind::SHORTS, V(S_NJAN), C(1), 0, 0, FIX(5000)},
    Gen("NZ", V(S_NBZ), C(8), FIX(1600)),
    Gen("BBE", V(S_KBM), C(8), FIX(1600)),
    Gen("BEE", V(S_KBM), C(8), FIX(1600)),
    Gen("BL", V(S_KBM), C(8), FIX(1600)),
    Gen("TP", V(S_NHZS), C(1), FIX(30)),
    Gen("PRE", V(S_NHZS), C(1), FIX(30)),
    Gen("PX", V(S_NHZS), C(1), FIX(30)),
    Gen("PY", V(S_NHZS), C(1), FIX(30)),
    Gen("XC", V(S_NHZS), C(1), FIX(30)), // 11
    Gen("YC", V(S_NHZS), C(1), FIX(30)),
    Gen("IKJ", C(30), C(1), FIX(30)),
    Gen("IX1", V(S_NROM), C(1), FIX(1500)),
    Gen("IY1", V(S_NROM), C(1), FIX(1500)),
    Gen("IXZ", V(S_NROM), C(1), FIX(1500)),
    Gen("IYZ", V(S_NROM), C(1), FIX(1500)),
    Gen("RXY", V(S_NROM), C(4), FIX(6000)),
    Gen("KRO", V(S_NROM), C(1), FIX(1500)),
    Gen("MRO", V(S_NROM), C(1), FIX(1500)),
    Gen("IZJ", V(S_NROM), C(1), FIX(1500)), // 21
    Gen("IRO", V(S_NROW), C(1), FIX(8200)),
    Gen("XCYH", V(S_NYH), C(1), FIX(200)),
    Gen("YCYH", V(S_NYH), C(1), FIX(200)),
    Gen("AXI", V(S_NYH), C(2), FIX(400)),
    Gen("IBEM", V(S_NBL), C(2), FIX(800)),
    Gen("IBEM_JH", V(S_NBL1), C(2), FIX(800)),
    Gen("XJH", V(S_NJH), C(1), FIX(400)),
    Gen("YJH", V(S_NJH), C(1), FIX(400)),
    Gen("XIB", V(S_NBJ), C(1), FIX(401)),
    Gen("YIB", V(S_NBJ), C(1), FIX(401)), // 31
    Gen("IGROP", V(S_IZH), C(5), FIX(3500)),
    Text("ZFSU", S_IZH, 8, 2, 1400),
    Gen("LIB", V(S_NBJ1), C(2), FIX(802)),
    Gen("LIB1", V(S_NBJ1), C(1), FIX(401)),
    Gen("TEX_23", V(S_NBO), C(2), FIX(60)),
    Gen("TEY_23", V(S_NBO), C(2), FIX(60)),
    Gen("TEX_25", V(S_NBO), C(4), FIX(120)),
    Gen("TEY_25", V(S_NBO), C(4), FIX(120)),
    Gen("JBZ", V(S_NBO), C(2), FIX(60)),
    Gen("IBLK", V(S_NBO), C(5), FIX(150)), // 41
    Gen("IBLX", V(S_NBO), C(200), FIX(6000)),
    Gen("IBLY", V(S_NBO), C(200), FIX(6000)),
    Gen("JGJ", V(S_NUG), C(8), FIX(640)),
    Text("COMSTEL", S_NKCLS, 10, 3, 600),
    Gen("JBEM", V(S_NJJ), C(6), PER_J(6)),
    Gen("JXY", V(S_NJJ), C(2), PER_J(2)),
    Gen("LZ", V(S_NJJ), C(4), PER_J(4)),
    Gen("JBE_1", V(S_NJJ), C(6), PER_J(6)),
    Gen("LXY", V(S_NJJ), C(2), PER_J(2)),
    Gen("F_6", V(S_NJJ), C(1), PER_J(1)), // 51
    Gen("JCOM_S", V(S_NJJ), C(1), PER_J(1)),
    {"PJD", SlotKind::BLOCKS, V(S_NP), C(4), 0, 0, PER_P(120)},
    Gen("Q_20", V(S_NHZS), V(S_NB), PER_B(30)),
    Gen("IBEM1", V(S_NB), C(6), PER_B(6)),
    Gen("LBEM", V(S_NB), C(1), PER_B(1)),
    Gen("AG", V(S_NB), C(22), PER_B(22)),
    Gen("BOG_23", V(S_NB), C(1), PER_B(1)),
    Gen("BOG_7", V(S_NB), C(1), PER_B(1)),
    Gen("GL", V(S_NB), C(1), PER_B(1)),
    Gen("LG", V(S_NB), C(6), PER_B(6)), // 61
    Gen("K_30", V(S_NB), C(1), PER_B(1)),
    Gen("IQH", V(S_NB), C(1), PER_B(1)),
    Gen("IPX", V(S_NB), C(1), PER_B(1)),
    Gen("NGC", V(S_NB), C(1), PER_B(1)),
    Gen("LWT", V(S_NB), C(1), PER_B(1)),
    {"A_5", SlotKind::BLOCKS, C(11), V(S_NHZS), 0, 0, PER_B(330)},
    Gen("NBJ_10", C(10), C(1), FIX(10)),
    Gen("XIB_10", V(S_NBJ), C(10), FIX(4010)),
    Gen("YIB_10", V(S_NBJ), C(10), FIX(4010)),
    Gen("AREA_S", C(11), C(1), FIX(11)), // 71
    Gen("WX_10", C(11), C(1), FIX(11)),
    Gen("WY_10", C(11), C(1), FIX(11)),
    Gen("IBHD", C(10), C(1), FIX(10)),
    Gen("IBJHD", C(10), C(1), FIX(10)),
    Gen("NJH_10", C(10), C(1), FIX(10)),
    Gen("XJH_10", V(S_NJH), C(10), FIX(4000)),
    Gen("YJH_10", V(S_NJH), C(10), FIX(4000)),
    Text("COMST_F", S_NKCLS, 15, 4, 800),
    Gen("TP_10", V(S_NHZS), C(11), FIX(330)),
    Gen("PRE_10", V(S_NHZS), C(11), FIX(330)), // 81
    Gen("PX_10", V(S_NHZS), C(11), FIX(330)),
    Gen("PY_10", V(S_NHZS), C(11), FIX(330)),
    Gen("XC_10", V(S_NHZS), C(11), FIX(330)),
    Gen("YC_10", V(S_NHZS), C(11), FIX(330)),
    Gen("LTYPE", V(S_NB), C(2), PER_B(2)),
    Gen("JTYPE", V(S_NB), C(1), PER_B(1)),
    Gen("IDXS", C(11), C(1), FIX(11)),
    Gen("TMS", C(11), C(1), FIX(11)),
    Gen("FWEI", V(S_NHZS), C(11), FIX(330)),
    Gen("DBBG_10", C(11), C(1), FIX(11)), // 91
    Gen("FSD", C(11), C(1), FIX(11)),
    Gen("ZPJ", V(S_NJJ), C(10), PER_J(10)),
    Gen("SAFE", C(1000), C(1), FIX(1000)),
}};

// These ranges repeat by number what the table says by capacity: the listed slots are exactly
// those built with FIX, while 46 to 67, 86, 87 and 93 grow with NJJ_, NP_ or NB_. A change to the
// table's order or to a slot's kind of capacity has to be made here too.
constexpr bool IsFixed(int slot) {
    return (slot >= 1 && slot <= 45) || (slot >= 68 && slot <= 85) || (slot >= 88 && slot <= 92) ||
           slot == 94;
}

// First records of the fixed slots of a new store: their regions follow one another in slot
// order from kFirstFixedRecord on; entry 0 is the record after the last one (D0).
constexpr std::array<int, kSlotCount + 1> MakeFixedStarts() {
    // Zero-filled, so that sized slots, which the loop skips, keep 0 as their start.
    std::array<int, kSlotCount + 1> starts{};
    // The first region starts at 12 + 166 + 72 = 250. Slot 1 takes 1400 records, so slot 2 starts
    // at 1650, and its 5000 records put slot 3 at 6650.
    int next = kFirstFixedRecord;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (!IsFixed(slot))
            continue;
        starts[slot] = next;
        next += SLOTS[slot - 1].capacity.fixed;
    }
    starts[0] = next;
    return starts;
}

// Computed at compile time, so the assertions below stop the build when a capacity or the slot
// order moves one of the checked records.
constexpr std::array<int, kSlotCount + 1> FIXED_STARTS = MakeFixedStarts();

// The layout that the rest of the suite relies on.
static_assert(FIXED_STARTS[94] == 81122);
// Slot 94 starts at 81122 and takes 1000 records, which gives the first record after the fixed
// regions.
static_assert(FIXED_STARTS[0] == 82122);
// Slots 46 to 67 are sized and take no room here, so slot 68 follows directly on the end of slot
// 45.
static_assert(FIXED_STARTS[68] == 61875);
static_assert(FIXED_STARTS[79] == 77968);

} // namespace

const std::array<ScalarInfo, kScalarCount>& Scalars() {
    return SCALARS;
}
const std::array<SlotInfo, kSlotCount>& Slots() {
    return SLOTS;
}

bool IsFixedSlot(int slot) {
    return IsFixed(slot);
}

// The range check also keeps slot 0 from returning entry 0, which holds the end of the fixed
// regions and not a slot start.
int NewStoreSlotStart(int slot) {
    return slot >= 1 && slot <= kSlotCount ? FIXED_STARTS[slot] : 0;
}

int NewStoreSizedStart() {
    return FIXED_STARTS[0];
}

// An unknown slot has capacity 0. Each slot in the table has just one non-zero term, so the sum
// picks the one that applies: slot 67 with nb = 50 gives 330 * 50 = 16500, and njj and np do not
// matter.
std::int64_t SlotCapacity(int slot, int njj, int np, int nb) {
    if (slot < 1 || slot > kSlotCount)
        return 0;
    const Capacity& c = SLOTS[slot - 1].capacity;
    // Widening the count here makes the products below 64-bit, so large counts do not overflow
    // int.
    auto count = [](int n) { return n > 0 ? std::int64_t{n} : std::int64_t{0}; };
    return c.fixed + c.perJ * count(njj) + c.perP * count(np) + c.perB * count(nb);
}

// The match is exact and case-sensitive, so text from a caller has to pass through NameKey first.
// The result 0 is free to mean "not found" because numbering starts at 1.
int FindScalar(std::string_view name) {
    for (int n = 1; n <= kScalarCount; ++n) {
        if (SCALARS[n - 1].name == name)
            return n;
    }
    return 0;
}

int FindSlot(std::string_view name) {
    for (int k = 1; k <= kSlotCount; ++k) {
        if (SLOTS[k - 1].name == name)
            return k;
    }
    return 0;
}

// A null name or a length of zero or less gives an empty key, and so does a name that starts with
// a blank. The limit of 8 loses nothing from the tables, whose longest names have 7 characters.
std::string NameKey(const char* name, int nameLen) {
    std::string key;
    const int n = name == nullptr ? 0 : std::min(nameLen, 8);
    for (int i = 0; i < n; ++i) {
        // Read as unsigned, because GBK bytes above 127 would be negative in a signed char and
        // would pass the blank test below.
        auto c = static_cast<unsigned char>(name[i]);
        if (c <= 32)
            break;
        // The trail byte of a GBK character can fall in the range a..z, so the pair is copied
        // whole before the upper-casing can alter it. A lead byte whose trail lies beyond the
        // limit is not treated as a pair and is kept alone.
        if (rt::IsGbkLead(c) && i + 1 < n &&
            rt::IsGbkTrail(static_cast<unsigned char>(name[i + 1]))) {
            key.push_back(static_cast<char>(c));
            key.push_back(name[++i]);
            continue;
        }
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        key.push_back(static_cast<char>(c));
    }
    return key;
}

// The key's form decides which table is searched, so a scalar and an array never compete for a
// name: "njj_" becomes "NJJ_" and gives scalar 1, while "nz" gives array 3. Commands carry number
// 0, and callers tell them from a failed lookup by the kind or by kNotFound.
NameRef LookUpName(const char* name, int nameLen) {
    const std::string key = NameKey(name, nameLen);
    if (key == "OPEN")
        return {NameKind::OPEN, 0};
    if (key == "CLOSE")
        return {NameKind::CLOSE, 0};
    // The empty test must come first, since back() on an empty string is undefined. An empty key
    // then falls through to FindSlot, matches no slot and comes back as UNKNOWN.
    if (!key.empty() && key.back() == '_') {
        const int n = FindScalar(key);
        return n != 0 ? NameRef{NameKind::SCALAR, n} : NameRef{NameKind::UNKNOWN, kNotFound};
    }
    if (key == "NAME")
        return {NameKind::NAME, 0};
    const int slot = FindSlot(key);
    return slot != 0 ? NameRef{NameKind::ARRAY, slot} : NameRef{NameKind::UNKNOWN, kNotFound};
}

} // namespace results
