// Line components on the plan: each routine sets its kind's pen (tag: the component number,
// colour 0 when erasing) and draws the component through the component store.
#include "plan/components/planlines.h"

#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "model/stores/plancmp.h"
#include "zqmain/records.h"

namespace {

struct KindPen {
    model::ComponentKind kind;
    int layer;
    int lineType;
    int colour;
    bool tagged; // the component number goes with its entities
};

constexpr KindPen kStripFooting{model::ComponentKind::STRIP_FOOTING, 61, 1, 10, true};
constexpr KindPen kWall{model::ComponentKind::WALL, 41, 1, 2, true};
constexpr KindPen kFoundationBeam{model::ComponentKind::FOUNDATION_BEAM, 111, 1, 11, true};
constexpr KindPen kTieBeam{model::ComponentKind::TIE_BEAM, 71, 1, 3, false};
constexpr KindPen kSlabBand{model::ComponentKind::SLAB_BAND, 121, 3, 15, true};
constexpr KindPen kRingBeam{model::ComponentKind::RING_BEAM, 73, 1, 5, false};
constexpr KindPen kFullWall{model::ComponentKind::FULL_WALL, 43, 1, 7, true};

void DrawKind(const KindPen& pen, int count, int n) {
    const bool erase = n < 0;
    const int first = n == 0 ? 1 : (n < 0 ? -n : n);
    const int last = n == 0 ? count : first;
    for (int i = first; i <= last; ++i) {
        cfgSetPen(pen.layer, pen.lineType, 1, erase ? 0 : pen.colour, pen.tagged ? i : 0);
        DRWCMPNT(model::KindNumber(pen.kind), i);
        if (n != 0)
            cfgRegenerate();
    }
}

void EraseKind(void (*draw)(const int&), int n) {
    if (n == 0) {
        cfgRedraw();
        return;
    }
    draw(-n);
}

} // namespace

extern "C" {

void DRW_TJ(const int& n) {
    DrawKind(kStripFooting, CPLANCMP.stripFootingCount, n);
}
void DRW_WA(const int& n) {
    DrawKind(kWall, CPMGJBZ.wallCount, n);
}
void DRW_FBEAM(const int& n) {
    DrawKind(kFoundationBeam, CIFBEAM.count, n);
}
void DRW_DL(const int& n) {
    DrawKind(kTieBeam, CIDJQL.tieBeamCount, n);
}
void DRW_SLABBAND(const int& n) {
    DrawKind(kSlabBand, CISLABBAND.count, n);
}
void DRW_QL(const int& n) {
    DrawKind(kRingBeam, CIDJQL.ringBeamCount, n);
}
void DRW_FWA(const int& n) {
    DrawKind(kFullWall, CFULLWALL.fullWallCount, n);
}

void ERASE_TJ(const int& n) {
    EraseKind(&DRW_TJ, n);
}
void ERASE_WA(const int& n) {
    EraseKind(&DRW_WA, n);
}
void ERASE_FBEAM(const int& n) {
    EraseKind(&DRW_FBEAM, n);
}
void ERASE_DL(const int& n) {
    EraseKind(&DRW_DL, n);
}
void ERASE_SLABBAND(const int& n) {
    EraseKind(&DRW_SLABBAND, n);
}
void ERASE_QL(const int& n) {
    EraseKind(&DRW_QL, n);
}
void ERASE_FWA(const int& n) {
    EraseKind(&DRW_FWA, n);
}
}
