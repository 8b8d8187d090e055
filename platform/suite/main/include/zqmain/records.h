// The records of the foundation main module that other modules of the suite use by name: plan
// nodes, pile caps, piles, paper, plan member lists and the plan-drawing switches.
#pragma once

// Layout rules, shared with every module of the suite that addresses these records by position:
// - fields lie in the stated order at fixed byte offsets, without padding (packed); every field
//   sits at a multiple of its own width, so plain references to fields are safe (the records are
//   aligned to 4 bytes);
// - lists are numbered from 1: entry i of a list is element [i - 1] of its array, and entries
//   beyond the list's count are undefined;
// - texts are fixed-length GBK fields padded with blanks;
// - byte ranges whose meaning belongs to other modules are reserved arrays named by their offset.
// Each record is one process-wide instance, zero at load and never copied: code refers to it by
// name and passes its fields by reference.

#include <cstdint>

namespace zqmain {

inline constexpr int kMaxPlanNodes = 8000;
inline constexpr int kMaxPileCapTypes = 128;
inline constexpr int kMaxPileCapSteps = 3;
inline constexpr int kMaxPilesPerCapType = 50;
inline constexpr int kMaxCapOutlinePoints = 16;
inline constexpr int kMaxPileCaps = 1024;
// The model holds at most this many pile types; the pile-type names of CPILE have the same room.
inline constexpr int kMaxPileTypes = 200;
inline constexpr int kMaxPiles = 10240;
inline constexpr int kMaxColumnTypes = 300;
inline constexpr int kMaxPlanColumns = 11200;
inline constexpr int kMaxPostCastStrips = 500;
inline constexpr int kMaxTieRingNames = 200;

#pragma pack(push, 1)

// CXY_PM_FDT: plan nodes.
struct alignas(4) PlanNodesRecord {
    float xy[kMaxPlanNodes][2];     // 0: node i at [i - 1]: x, y in mm
    unsigned char reserved64000[8]; // 64000
    std::int32_t nodeCount;         // 64008: at most 8000
    // 64012: one word per node; 1 makes the footing-parameter texts skip the node.
    std::int32_t nodeSkip[kMaxPlanNodes];
};

// One pile of a pile-cap type, relative to the cap.
struct alignas(4) CapPile {
    std::int32_t pileType;
    float x; // mm, in the cap's axes
    float y;
    float rotation; // radians, added to the cap's own rotation
};

// A pile-cap type of CDAIS, 1224 bytes.
struct alignas(4) PileCapType {
    std::int32_t shape;     // 0: round, one value per step; else |shape| outline points, 2 for 4
    std::int32_t kind;      // kind code (its value mod 10 tells tapered and polygonal caps)
    std::int32_t stepCount; // sub-items, at most 3
    float bottomElevation;  // m
    std::int32_t pileCount; // at most 50
    std::int32_t stepHeights[kMaxPileCapSteps]; // the sub-item list: heights of steps 1-3, mm
    CapPile piles[kMaxPilesPerCapType];
    // Outline point j of step a at [a - 1][j - 1]; with shape 0 entry a of step 1 holds the
    // diameter of step a.
    float outlineX[kMaxPileCapSteps][kMaxCapOutlinePoints];
    float outlineY[kMaxPileCapSteps][kMaxCapOutlinePoints];
    std::int32_t stepShiftX; // shift of each step against the one below, mm
    std::int32_t stepShiftY;
};

// CDAIS: pile-cap types.
struct alignas(4) PileCapTypesRecord {
    std::int32_t typeCount; // at most 128
    PileCapType types[kMaxPileCapTypes];
    char typeNames[kMaxPileCapTypes][20];
    // Code texts of type t: group g (1, 2), text k (1-4) at [t - 1][g - 1][k - 1].
    char codeTexts[kMaxPileCapTypes][2][4][4];
};

// A pile cap placed on the plan.
struct alignas(4) PileCap {
    std::int32_t capType; // type in CDAIS; -k shares the cap of list item k; 0 none
    std::int32_t node;
    float offsetX; // mm, not rotated
    float offsetY;
    float rotation; // radians
};

// CIDAIS: the pile caps of the plan.
struct alignas(4) PileCapsRecord {
    std::int32_t capCount; // at most 1024
    PileCap caps[kMaxPileCaps];
    float capValues[kMaxPileCaps]; // per cap: the length of its piles, m
};

// A pile type of CTYPEPILE, 32 bytes.
struct alignas(4) PileType {
    std::int32_t size1; // mm
    std::int32_t size2; // mm
    float value3;
    union {
        std::int32_t shape; // 1 rectangular, 7 outlined by the host, else round
        char shapeCode[4];  // the 4-character code that replaces it when the model has one
    };
    std::int32_t size3; // mm
    std::int32_t value6;
    std::int32_t value7;
    std::int32_t value8;
};

// CTYPEPILE: pile types.
struct alignas(4) PileTypesRecord {
    std::int32_t typeCount;
    PileType types[kMaxPileTypes];
};

// A single pile.
struct alignas(4) Pile {
    std::int32_t pileType;
    float x; // mm
    float y;
    float rotation; // radians
};

// CPILE: piles.
struct alignas(4) PilesRecord {
    std::int32_t pileCount; // at most 10240
    Pile piles[kMaxPiles];
    float pileValues[kMaxPiles]; // per pile: its length, m
    unsigned char reserved204804[8];
    char pileTypeNames[kMaxPileTypes][20]; // 204812: one per pile type of CTYPEPILE
};

// CPAPERPARA: paper and scales.
struct alignas(4) PaperRecord {
    float paperNumber; // integer part the paper (0 A0 .. 4 A4), fraction the width lengthening
    float planScale;   // n of 1:n
    float detailScale; // n of 1:n of the footing details
};

// CPMGJ: column-type sizes of the plan.
struct alignas(4) ColumnTypesRecord {
    unsigned char reserved0[8012];
    float sizes[kMaxColumnTypes][2]; // 8012: type i at 8004 + 8 i: b, h in mm (h <= 0: round)
    unsigned char reserved10412[4];
    std::int32_t typeCount; // 10416
    // 10420: the shape record of each type, handed to the host's outline operations.
    std::int16_t shapes[kMaxColumnTypes][10];
};

// CPMGJBZ: the column list of the plan.
struct alignas(4) ColumnListRecord {
    unsigned char reserved0[80020];
    // 80020: column i at 80010 + 10 i: node, column type, offset x, offset y (mm), rotation (deg)
    std::int16_t columns[kMaxPlanColumns][5];
    unsigned char reserved192020[4];
    std::int32_t wallCount;               // 192024
    std::int32_t columnCount;             // 192028
    char columnNames[kMaxPlanColumns][8]; // 192032: up to the first NUL
};

// CPOSTCASTJOINT: post-cast strips.
struct alignas(4) PostCastStripsRecord {
    std::int32_t stripCount; // at most 500
    std::int32_t intList[kMaxPostCastStrips];
    float realLists[5][kMaxPostCastStrips]; // 2004, 4004, 6004, 8004, 10004
};

// CIDJQL: counts of the tie beams and ring beams.
struct alignas(4) TieRingCountsRecord {
    std::int32_t tieBeamCount;
    std::int32_t ringBeamCount;
};

// CDLQL: section names of the tie beams and ring beams.
struct alignas(4) TieRingNamesRecord {
    std::int32_t leading[2];
    char tieNames[kMaxTieRingNames][20];
    char ringNames[kMaxTieRingNames][20];
};

// CFULLWALL: full-height walls.
struct alignas(4) FullWallRecord {
    std::int32_t word1;
    std::int32_t fullWallCount;
};

// NEF_ZQPMSGT_PARA: the plan-drawing switches, word k at [k - 1]: 1 column, 2 wall, 3 pile,
// 4 raft, 5 pile cap, 6 isolated footing, 7 strip footing, 8 tie beam, 9 elastic-foundation beam,
// 10 post-cast strip, 11 column fill, 12 raft section filled black.
struct alignas(4) PlanDrawSwitchesRecord {
    std::int32_t switches[12];
};

#pragma pack(pop)

} // namespace zqmain

extern "C" {
extern zqmain::PlanNodesRecord CXY_PM_FDT;
extern zqmain::PileCapTypesRecord CDAIS;
extern zqmain::PileCapsRecord CIDAIS;
extern zqmain::PileTypesRecord CTYPEPILE;
extern zqmain::PilesRecord CPILE;
extern zqmain::PaperRecord CPAPERPARA;
extern zqmain::ColumnTypesRecord CPMGJ;
extern zqmain::ColumnListRecord CPMGJBZ;
extern zqmain::PostCastStripsRecord CPOSTCASTJOINT;
extern zqmain::TieRingCountsRecord CIDJQL;
extern zqmain::TieRingNamesRecord CDLQL;
extern zqmain::FullWallRecord CFULLWALL;
extern zqmain::PlanDrawSwitchesRecord NEF_ZQPMSGT_PARA;
// The drawing-type flag: 0 makes start-up and the beam preparation use the saved result-source
// choice and the saved annotation store.
extern std::int32_t NEF_DRAWTP;
}
