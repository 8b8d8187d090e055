// The layout of CPLANCMP, the plan-component data of the plan drawings: isolated-footing kinds,
// the footing placed at each plan node, the strip-footing count and names, the label settings
// that the plan module fills and the module's component classes read, and the bottom elevations
// of the solids that the module computes. The module defines the
// record and exports it by name; the plan module reaches it by that name and fills it in place.
#pragma once

#include "zqmain/records.h"

#include <cstdint>

namespace zqpm {

inline constexpr int kMaxFootingKinds = 500;
inline constexpr int kMaxFootingSteps = 5;
// Grid segments that carry a strip-footing kind.
inline constexpr int kMaxPlanSegments = 8000;
// Values of the bottom-elevation table (its word 1 is a state word before them).
inline constexpr int kMaxBottomElevations = 24000;

// An isolated-footing kind: 23 words.
struct alignas(4) FootingKind {
    std::int32_t code;                         // 1: kind code
    std::int32_t stepWidth[kMaxFootingSteps];  // 2-6: along the footing's own x axis, mm
    std::int32_t stepLength[kMaxFootingSteps]; // 7-11: along its y axis, mm
    std::int32_t stepHeight[kMaxFootingSteps]; // 12-16: mm
    std::int32_t stepCount;                    // 17: at most 5
    std::int32_t word18;
    float value19;
    std::int32_t value20;
    std::int32_t value21;
    std::int32_t offsetX; // 22: shift of the upper steps, mm
    std::int32_t offsetY; // 23
};

// The footing of a plan node: four words.
struct alignas(4) NodeFooting {
    // > 0 the footing kind standing at the node; -k: the node's column belongs to the footing
    // of node k; 0 none.
    std::int32_t link;
    float offsetX; // mm
    float offsetY;
    float rotation; // degrees
};

#pragma pack(push, 1)
struct alignas(4) PlanComponentRecord {
    FootingKind footingKinds[kMaxFootingKinds];
    std::int32_t footingKindCount;
    NodeFooting nodeFootings[zqmain::kMaxPlanNodes]; // node n at [n - 1]
    std::int32_t stripFootingCount;
    // Labels of the plan line components: 300 strip-footing names, the text scale and sizes (the
    // character height, then its width, in paper millimetres; the component routines draw at
    // size x text scale, the line components' labels at size x 100), the pile-length switch
    // (1 labels piles and pile caps with their piles' length), and the name switches (1 labels the
    // kind's components with their names).
    char stripNames[300][20];
    float textScale;
    float textSize1;
    float textSize2;
    std::int32_t pileLengthSwitch;
    std::int32_t nameSwitchTj;
    std::int32_t nameSwitchFBeam;
    std::int32_t nameSwitchLBeam;
    std::int32_t nameSwitchQBeam;
    // Names of the isolated-footing kinds (blank: labelled with the footing prefix and the kind's
    // number), their base elevations (m), the footing kind name code of each node (0-7, 100 a
    // pile cap) and the strip-footing material kind (1-7) of each grid segment.
    char footingKindNames[kMaxFootingKinds][20];
    float footingBaseElevation[kMaxFootingKinds];
    std::int32_t nodeFootingKind[zqmain::kMaxPlanNodes];
    std::int32_t segmentStripKind[kMaxPlanSegments];
    // The bottom elevations of the solids (mm): the slice bases of the columns (1), walls, full
    // walls and column caps and the total, then the table, whose word 1 is a state word and whose
    // element k of a slice is word (base + k); last the upper elevation of columns and walls,
    // which nothing assigns (0.0).
    std::int32_t columnBase;
    std::int32_t wallBase;
    std::int32_t fullWallBase;
    std::int32_t capBase;
    std::int32_t elevationTotal;
    float elevations[kMaxBottomElevations + 1];
    float upperElevation;
};
#pragma pack(pop)

static_assert(sizeof(FootingKind) == 92);
static_assert(sizeof(NodeFooting) == 16);

} // namespace zqpm
