// The parameter commands of the plan drawing ("FBPARA", "PLPARA"): the parameter sheet, the
// re-design and re-annotation it calls for, and the plan's components drawn again.
#include "plan/entries.h"

#include "annotation/build/preparation.h"
#include "annotation/plan/planentities.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "model/file/records.h"
#include "settings/entries.h"

#include "zqmain/records.h"

#include <array>
#include <cstring>

namespace {

constexpr int kDesignMode = 2;
constexpr int kParameterRun = 999;
// The tag of the plan annotations of the first continuous beam, on entities of type 2.
constexpr int kFirstBeamTag = 100000101;
constexpr int kAnnotationType = 2;

constexpr std::array<const char*, 4> kAnnotationLayers{"基础梁水平集中标注", "基础梁垂直集中标注",
                                                       "基础梁水平原位标注", "基础梁垂直原位标注"};
constexpr std::array<const char*, 11> kComponentLayers{
    "基础梁", "砼墙",     "柱",   "墙柱涂实", "独立基础",  "条形基础",
    "筏板",   "基础拉梁", "承台", "桩",       "基础后浇带"};

template <std::size_t N> void EraseLayers(const std::array<const char*, N>& names) {
    for (const char* name : names) {
        int pen[5] = {};
        GETLAYERBYNAME(name, static_cast<int>(std::strlen(name)), pen);
        cfgEraseLayer(pen[0]);
    }
}

bool HasBeams() {
    return CIFBEAM.count > 0 || CISLABBAND.count > 0;
}

// The drawing page alone; false when it was cancelled.
bool RunDrawingPage(int selector) {
    std::int32_t* w = NEF_ZQPMSGT_PARA.switches;
    int status = 0;
    int beamStyle = CFBCTRL.LABELSW[0];
    RUNDRAWPARASHEET(status, beamStyle, w[0], w[4], w[5], w[8], w[7], w[2], w[3], w[6], w[1], w[10],
                     w[11], w[9], CPAPERPARA.planScale, selector);
    return status != 1;
}

// The design run of the parameter sheet, then the plan's annotations redone when it holds them;
// false when the sheet was cancelled.
bool Redesign() {
    RD_EFDATA();
    const int kept = CDIMVARS.IRESULTSRC;
    int status = 0;
    KUB_MYMAIN(kParameterRun, status);
    CDIMVARS.IRESULTSRC = kept;
    if (status == 1)
        return false;
    int found = 0;
    GETIFHAVEIFGZ(kFirstBeamTag, kAnnotationType, found);
    if (found == 1) {
        NEF_DRAWTP = 0;
        int cancel = 0;
        ZHUNBEIFBDATA(cancel);
        // The old annotations go only when new ones replace them: a preparation that found
        // nothing to annotate leaves the plan as it was.
        if (cancel == 0) {
            EraseLayers(kAnnotationLayers);
            BIAOZHUGJ(12);
        }
    }
    return true;
}

} // namespace

void EDITPARA(const int& mode, const int& selector) {
    bool accepted = false;
    if (!HasBeams()) {
        accepted = RunDrawingPage(selector);
    } else if (mode == kDesignMode) {
        accepted = Redesign();
    } else {
        RD_EFDATA();
        accepted = RunDrawingPage(selector);
    }
    if (!accepted)
        return;
    EraseLayers(kComponentLayers);
    RUNZQPM_HPM();
    // On a plan with plan notation the beams keep the annotations' names alone.
    int annotated = 0;
    GETIFHAVEIFGZ(kFirstBeamTag, kAnnotationType, annotated);
    if (annotated == 1)
        annotation::DeleteSectionNames(annotation::kFoundationBeamLayer, CIFBEAM.count);
    SETXALADW(CPAPERPARA.planScale);
    UPDATALAYERCOMBOX();
}
