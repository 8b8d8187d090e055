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
    for (int slot = 1; slot <= SLOT_COUNT; ++slot)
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
    {"OPENX", NameKind::UNKNOWN, NOT_FOUND}, // a longer word is an array name, not the command
    {"Njj_ ", NameKind::SCALAR, 1},
    {"NJJ_ 99999", NameKind::SCALAR, 1},         // a blank ends the name
    {"NJJ_\tX", NameKind::SCALAR, 1},            // so does a control character
    {"LGJJJ_XYZ", NameKind::UNKNOWN, NOT_FOUND}, // only "LGJJJ_XY" is looked at
    {"IBEM_JHXY", NameKind::UNKNOWN, NOT_FOUND},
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
    {"FOO_", NameKind::UNKNOWN, NOT_FOUND},
    {"FOO", NameKind::UNKNOWN, NOT_FOUND},
    {"", NameKind::UNKNOWN, NOT_FOUND},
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
