// The records of the foundation main module, defined once and exported by name.
#include "zqmain/records.h"

#define ZQMAIN_EXPORT __attribute__((visibility("default")))

extern "C" {
ZQMAIN_EXPORT zqmain::PlanNodesRecord CXY_PM_FDT{};
ZQMAIN_EXPORT zqmain::PileCapTypesRecord CDAIS{};
ZQMAIN_EXPORT zqmain::PileCapsRecord CIDAIS{};
ZQMAIN_EXPORT zqmain::PileTypesRecord CTYPEPILE{};
ZQMAIN_EXPORT zqmain::PilesRecord CPILE{};
// The footing-detail scale is 1:20 until a model or the user says otherwise.
ZQMAIN_EXPORT zqmain::PaperRecord CPAPERPARA{0.0F, 0.0F, 20.0F};
ZQMAIN_EXPORT zqmain::ColumnTypesRecord CPMGJ{};
ZQMAIN_EXPORT zqmain::ColumnListRecord CPMGJBZ{};
ZQMAIN_EXPORT zqmain::PostCastStripsRecord CPOSTCASTJOINT{};
ZQMAIN_EXPORT zqmain::TieRingCountsRecord CIDJQL{};
ZQMAIN_EXPORT zqmain::TieRingNamesRecord CDLQL{};
ZQMAIN_EXPORT zqmain::FullWallRecord CFULLWALL{};
ZQMAIN_EXPORT zqmain::PlanDrawSwitchesRecord NEF_ZQPMSGT_PARA{};
ZQMAIN_EXPORT std::int32_t NEF_DRAWTP = 0;
}
