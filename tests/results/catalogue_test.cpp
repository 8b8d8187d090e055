// The catalogue: the layout of a new store and the lookup of the names that callers pass.
#include "results/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace results;

namespace {

// The first record of every fixed slot in a store that the module creates, as the writers of the
// suite lay it out.
struct FixedStart {
    int slot;
    int first;
};
constexpr FixedStart kFixedStarts[] = {
    {1, 250},    {2, 1650},   {3, 6650},   {4, 8250},   {5, 9850},   {6, 11450},  {7, 13050},
    {8, 13080},  {9, 13110},  {10, 13140}, {11, 13170}, {12, 13200}, {13, 13230}, {14, 13260},
    {15, 14760}, {16, 16260}, {17, 17760}, {18, 19260}, {19, 25260}, {20, 26760}, {21, 28260},
    {22, 29760}, {23, 37960}, {24, 38160}, {25, 38360}, {26, 38760}, {27, 39560}, {28, 40360},
    {29, 40760}, {30, 41160}, {31, 41561}, {32, 41962}, {33, 45462}, {34, 46862}, {35, 47664},
    {36, 48065}, {37, 48125}, {38, 48185}, {39, 48305}, {40, 48425}, {41, 48485}, {42, 48635},
    {43, 54635}, {44, 60635}, {45, 61275}, {68, 61875}, {69, 61885}, {70, 65895}, {71, 69905},
    {72, 69916}, {73, 69927}, {74, 69938}, {75, 69948}, {76, 69958}, {77, 69968}, {78, 73968},
    {79, 77968}, {80, 78768}, {81, 79098}, {82, 79428}, {83, 79758}, {84, 80088}, {85, 80418},
    {88, 80748}, {89, 80759}, {90, 80770}, {91, 81100}, {92, 81111}, {94, 81122},
};

TEST(Catalogue, NewStoreLaysTheFixedRegionsOutInSlotOrder) {
    int fixed = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        fixed += IsFixedSlot(slot) ? 1 : 0;
    EXPECT_EQ(fixed, static_cast<int>(std::size(kFixedStarts)));
    for (const FixedStart& f : kFixedStarts) {
        EXPECT_TRUE(IsFixedSlot(f.slot)) << f.slot;
        EXPECT_EQ(NewStoreSlotStart(f.slot), f.first) << Slots()[f.slot - 1].name;
    }
    // The last fixed region (SAFE) ends at 82121; the sized region starts right after it.
    EXPECT_EQ(NewStoreSlotStart(94) + SlotCapacity(94, 0, 0, 0) - 1, 82121);
    EXPECT_EQ(NewStoreSizedStart(), 82122);
}

TEST(Catalogue, SizedCapacitiesFollowTheSizingCounts) {
    struct Case {
        const char* name;
        std::int64_t capacity; // with NJJ_ = 10, NP_ = 3, NB_ = 7
    };
    const Case cases[] = {{"JBEM", 60},  {"JCOM_S", 10}, {"ZPJ", 100},  {"PJD", 360},
                          {"Q_20", 210}, {"AG", 154},    {"A_5", 2310}, {"LTYPE", 14},
                          {"JTYPE", 7},  {"SAFE", 1000}};
    for (const Case& c : cases) {
        const int slot = FindSlot(c.name);
        ASSERT_NE(slot, 0) << c.name;
        EXPECT_EQ(SlotCapacity(slot, 10, 3, 7), c.capacity) << c.name;
    }
    // A count that a new store holds as -9999 gives no room.
    EXPECT_EQ(SlotCapacity(FindSlot("AG"), 10, 3, -9999), 0);
}

TEST(Catalogue, ScalarsHaveTheirNumbersAndTypes) {
    struct Case {
        const char* name;
        int number;
        ScalarType type;
    };
    const Case cases[] = {
        {"NJJ_", 1, ScalarType::INT32},     {"NP_", 7, ScalarType::INT32},
        {"NB_", 9, ScalarType::INT32},      {"GBXS_", 30, ScalarType::FLOAT32},
        {"DBBG_", 45, ScalarType::FLOAT32}, {"IZH_", 53, ScalarType::INT32},
        {"BZPJMS_", 64, ScalarType::INT32}, {"SJYQPJ_", 65, ScalarType::FLOAT32},
        {"LGJJJ_", 66, ScalarType::INT32},  {"WX_", 67, ScalarType::FLOAT32},
        {"WY_", 68, ScalarType::FLOAT32},   {"IYZJ_", 69, ScalarType::INT32},
        {"FSDK_", 72, ScalarType::FLOAT32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindScalar(c.name), c.number) << c.name;
        EXPECT_EQ(Scalars()[c.number - 1].type, c.type) << c.name;
    }
}

struct LookupCase {
    const char* field;
    NameKind kind;
    int number;
};

const LookupCase kLookups[] = {
    {"OPEN ", NameKind::OPEN, 0},
    {"open ", NameKind::OPEN, 0}, // commands are case-folded too
    {"Close", NameKind::CLOSE, 0},
    {"OPENX", NameKind::UNKNOWN, kNotFound}, // a longer word is an array name, not the command
    {"Njj_ ", NameKind::SCALAR, 1},
    {"NJJ_ 99999", NameKind::SCALAR, 1},         // a blank ends the name
    {"NJJ_\tX", NameKind::SCALAR, 1},            // so does a control character
    {"LGJJJ_XYZ", NameKind::UNKNOWN, kNotFound}, // only "LGJJJ_XY" is looked at
    {"IBEM_JHXY", NameKind::UNKNOWN, kNotFound},
    {"DBBG_", NameKind::SCALAR, 45},
    {"DBBG_10", NameKind::ARRAY, 91},
    {"WX_10 ", NameKind::ARRAY, 72},
    {"AREA_S", NameKind::ARRAY, 71},
    {"AREA_", NameKind::SCALAR, 62},
    {"NBJ_10", NameKind::ARRAY, 68},
    {"x123 ", NameKind::ARRAY, 1},
    {"JAN", NameKind::ARRAY, 2},
    {"comst_f", NameKind::ARRAY, 79},
    {"SAFE", NameKind::ARRAY, 94},
    {"NAME ", NameKind::NAME, 0},
    {"FOO_", NameKind::UNKNOWN, kNotFound},
    {"FOO", NameKind::UNKNOWN, kNotFound},
    {"", NameKind::UNKNOWN, kNotFound},
};

TEST(Catalogue, NamesAreLookedUpByTheirFirstEightCharactersUpperCased) {
    for (const LookupCase& c : kLookups) {
        const NameRef ref = LookUpName(c.field, static_cast<int>(std::strlen(c.field)));
        EXPECT_EQ(ref.kind, c.kind) << '"' << c.field << '"';
        EXPECT_EQ(ref.number, c.number) << '"' << c.field << '"';
    }
    // The field's declared length bounds the name.
    EXPECT_EQ(LookUpName("NJJ_", 3).kind, NameKind::UNKNOWN);
}

} // namespace

namespace {

// The catalogue as the file format fixes it, typed from the format's own tables (not from the
// store's catalogue): scalar n is kScalarTable[n - 1], I a 32-bit integer and F a 32-bit float.
struct ScalarRow {
    const char* name;
    char type;
};
constexpr ScalarRow kScalarTable[] = {
    {"NJJ_", 'I'},   {"KBM_", 'I'},  {"NBZ_", 'I'},   {"NJAN_", 'I'},   {"NZX_", 'I'},
    {"NYH_", 'I'},   {"NP_", 'I'},   {"NHZS_", 'I'},  {"NB_", 'I'},     {"NROM_", 'I'},
    {"NROW_", 'I'},  {"NJH_", 'I'},  {"NBJ_", 'I'},   {"NBJ1_", 'I'},   {"NBL_", 'I'},
    {"NBL1_", 'I'},  {"NBO_", 'I'},  {"NUG_", 'I'},   {"M2_", 'I'},     {"KK_", 'I'},
    {"IR_", 'I'},    {"IG0_", 'I'},  {"IG1_", 'I'},   {"IG2_", 'I'},    {"LDH_", 'I'},
    {"NGB_", 'I'},   {"KWJ_", 'I'},  {"KQJ_", 'I'},   {"KNJ_", 'I'},    {"GBXS_", 'F'},
    {"GLX_", 'F'},   {"ZKD_", 'F'},  {"SKD_", 'F'},   {"BHD_", 'F'},    {"BJHD_", 'F'},
    {"NUG1_", 'I'},  {"KZDJ_", 'I'}, {"IHZ_", 'I'},   {"JWQ_", 'I'},    {"DWS_", 'F'},
    {"BLP_", 'F'},   {"BLL_", 'F'},  {"BLC_", 'F'},   {"LJFF_", 'I'},   {"DBBG_", 'F'},
    {"FM_", 'F'},    {"RG_", 'F'},   {"RG1_", 'F'},   {"RG2_", 'F'},    {"MWT_", 'I'},
    {"MZJ_", 'I'},   {"LZT_", 'I'},  {"IZH_", 'I'},   {"IGROJ_", 'I'},  {"NKCLS_", 'I'},
    {"DPBG_", 'F'},  {"FDBG_", 'F'}, {"GBXSL_", 'F'}, {"IHZL_", 'I'},   {"SKDL_", 'F'},
    {"ZKDL_", 'F'},  {"AREA_", 'F'}, {"VOLUM_", 'F'}, {"BZPJMS_", 'I'}, {"SJYQPJ_", 'F'},
    {"LGJJJ_", 'I'}, {"WX_", 'F'},   {"WY_", 'F'},    {"IYZJ_", 'I'},   {"KLJS_", 'I'},
    {"NSLAB_", 'I'}, {"FSDK_", 'F'},
};

// Slot k is kSlotTable[k - 1]: its name, its rows (or element count) and its columns, each a
// count scalar's name or a constant; texts give their characters and records per element, the
// 16-bit array its layout, the block arrays "blocks".
struct SlotRow {
    const char* name;
    const char* rows;
    const char* columns;
};
constexpr SlotRow kSlotTable[] = {
    {"X123", "NZX_", "text 5 2"},
    {"JAN", "NJAN_", "shorts"},
    {"NZ", "NBZ_", "8"},
    {"BBE", "KBM_", "8"},
    {"BEE", "KBM_", "8"},
    {"BL", "KBM_", "8"},
    {"TP", "NHZS_", "1"},
    {"PRE", "NHZS_", "1"},
    {"PX", "NHZS_", "1"},
    {"PY", "NHZS_", "1"},
    {"XC", "NHZS_", "1"},
    {"YC", "NHZS_", "1"},
    {"IKJ", "30", "1"},
    {"IX1", "NROM_", "1"},
    {"IY1", "NROM_", "1"},
    {"IXZ", "NROM_", "1"},
    {"IYZ", "NROM_", "1"},
    {"RXY", "NROM_", "4"},
    {"KRO", "NROM_", "1"},
    {"MRO", "NROM_", "1"},
    {"IZJ", "NROM_", "1"},
    {"IRO", "NROW_", "1"},
    {"XCYH", "NYH_", "1"},
    {"YCYH", "NYH_", "1"},
    {"AXI", "NYH_", "2"},
    {"IBEM", "NBL_", "2"},
    {"IBEM_JH", "NBL1_", "2"},
    {"XJH", "NJH_", "1"},
    {"YJH", "NJH_", "1"},
    {"XIB", "NBJ_", "1"},
    {"YIB", "NBJ_", "1"},
    {"IGROP", "IZH_", "5"},
    {"ZFSU", "IZH_", "text 8 2"},
    {"LIB", "NBJ1_", "2"},
    {"LIB1", "NBJ1_", "1"},
    {"TEX_23", "NBO_", "2"},
    {"TEY_23", "NBO_", "2"},
    {"TEX_25", "NBO_", "4"},
    {"TEY_25", "NBO_", "4"},
    {"JBZ", "NBO_", "2"},
    {"IBLK", "NBO_", "5"},
    {"IBLX", "NBO_", "200"},
    {"IBLY", "NBO_", "200"},
    {"JGJ", "NUG_", "8"},
    {"COMSTEL", "NKCLS_", "text 10 3"},
    {"JBEM", "NJJ_", "6"},
    {"JXY", "NJJ_", "2"},
    {"LZ", "NJJ_", "4"},
    {"JBE_1", "NJJ_", "6"},
    {"LXY", "NJJ_", "2"},
    {"F_6", "NJJ_", "1"},
    {"JCOM_S", "NJJ_", "1"},
    {"PJD", "NP_", "4 blocks"},
    {"Q_20", "NHZS_", "NB_"},
    {"IBEM1", "NB_", "6"},
    {"LBEM", "NB_", "1"},
    {"AG", "NB_", "22"},
    {"BOG_23", "NB_", "1"},
    {"BOG_7", "NB_", "1"},
    {"GL", "NB_", "1"},
    {"LG", "NB_", "6"},
    {"K_30", "NB_", "1"},
    {"IQH", "NB_", "1"},
    {"IPX", "NB_", "1"},
    {"NGC", "NB_", "1"},
    {"LWT", "NB_", "1"},
    {"A_5", "11", "NHZS_ blocks"},
    {"NBJ_10", "10", "1"},
    {"XIB_10", "NBJ_", "10"},
    {"YIB_10", "NBJ_", "10"},
    {"AREA_S", "11", "1"},
    {"WX_10", "11", "1"},
    {"WY_10", "11", "1"},
    {"IBHD", "10", "1"},
    {"IBJHD", "10", "1"},
    {"NJH_10", "10", "1"},
    {"XJH_10", "NJH_", "10"},
    {"YJH_10", "NJH_", "10"},
    {"COMST_F", "NKCLS_", "text 15 4"},
    {"TP_10", "NHZS_", "11"},
    {"PRE_10", "NHZS_", "11"},
    {"PX_10", "NHZS_", "11"},
    {"PY_10", "NHZS_", "11"},
    {"XC_10", "NHZS_", "11"},
    {"YC_10", "NHZS_", "11"},
    {"LTYPE", "NB_", "2"},
    {"JTYPE", "NB_", "1"},
    {"IDXS", "11", "1"},
    {"TMS", "11", "1"},
    {"FWEI", "NHZS_", "11"},
    {"DBBG_10", "11", "1"},
    {"FSD", "11", "1"},
    {"ZPJ", "NJJ_", "10"},
    {"SAFE", "1000", "1"},
};

// A size as the tables write it: a count scalar's name or a constant.
std::string DimText(const Dim& d) {
    return d.scalar == 0 ? std::to_string(d.constant)
                         : std::string(Scalars()[static_cast<std::size_t>(d.scalar) - 1].name);
}

// How the store lays a slot out, in the words of kSlotTable.
std::string ColumnsText(const SlotInfo& s) {
    switch (s.kind) {
    case SlotKind::TEXT:
        return "text " + std::to_string(s.textLength) + " " + std::to_string(s.textRecords);
    case SlotKind::SHORTS:
        return "shorts";
    case SlotKind::BLOCKS:
        return DimText(s.columns) + " blocks";
    case SlotKind::GENERAL:
        break;
    }
    return DimText(s.columns);
}

TEST(CatalogueTable, EveryScalarHasTheNumberAndTypeOfTheFileFormat) {
    static_assert(std::size(kScalarTable) == kScalarCount);
    for (int n = 1; n <= kScalarCount; ++n) {
        const ScalarRow& row = kScalarTable[n - 1];
        EXPECT_EQ(FindScalar(row.name), n) << row.name;
        EXPECT_EQ(Scalars()[static_cast<std::size_t>(n) - 1].name, row.name) << n;
        EXPECT_EQ(Scalars()[static_cast<std::size_t>(n) - 1].type,
                  row.type == 'I' ? ScalarType::INT32 : ScalarType::FLOAT32)
            << row.name;
    }
}

TEST(CatalogueTable, EverySlotHasTheNameAndSizesOfTheFileFormat) {
    static_assert(std::size(kSlotTable) == kSlotCount);
    for (int k = 1; k <= kSlotCount; ++k) {
        const SlotRow& row = kSlotTable[k - 1];
        const SlotInfo& s = Slots()[static_cast<std::size_t>(k) - 1];
        EXPECT_EQ(FindSlot(row.name), k) << row.name;
        EXPECT_EQ(s.name, row.name) << "slot " << k;
        EXPECT_EQ(DimText(s.rows), row.rows) << row.name;
        EXPECT_EQ(ColumnsText(s), row.columns) << row.name;
    }
}

} // namespace
