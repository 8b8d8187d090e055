// Module start-up (message 1282), leaving the module's drawings ("RETURNMAIN") and the
// registration of the hand-overs upward.
#include "plugin/startup.h"

#include "annotation/build/beamprefix.h"
#include "annotation/build/buildentries.h"
#include "annotation/build/preparation.h"
#include "annotation/store/storeentries.h"
#include "design/driver/driver.h"
#include "design/entries.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/entries.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/handovers.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "plan/components/capsort.h"
#include "plan/components/displaystate.h"
#include "plan/entries.h"
#include "plan/reopen/leavemark.h"
#include "plan/texts/textcommands.h"
#include "plugin/dispatcher.h"
#include "plugin/runstate.h"
#include "results/efdata.h"
#include "rt/filereport.h"
#include "rt/path.h"

#include <algorithm>
#include <cstring>

namespace {

// What the last start-up found (plugin::LastStartUp).
plugin::StartUpOutcome g_lastStartUp;

// Design, drawing and sheet defaults and the state words of the run, whatever the model.
void SetDefaults() {
    // Values that no routine of the module reads, set for the suite's other modules.
    CCOLWALLINEPOINT.firstWord = 5;
    std::memset(CPROJECT.flags300, 0, sizeof CPROJECT.flags300);
    std::memset(CPROJECT.flags2000, 0, sizeof CPROJECT.flags2000);

    // Beam drawing style 2, no flange in the size annotation, no hyphen in the beam name, the
    // span count after it, no mid-span-only annotation, spacing sign "-", tie bars of 8 mm.
    design::SetLabelSwitchDefaults();

    CLPMSET.word1 = -1;
    CLPMSET.LPMSHEETNO = 1;
    CLPMSET.LPMWIDEXT = 0.0F;
    CLPMSET.LPMHIGHEXT = 0.0F;

    // Both kinds of plan annotation shown; scaled dimension texts rounded to 5.
    CDIMVARS.HORBZVIS = 1.0F;
    CDIMVARS.VERBZVIS = 1.0F;
    CDIMVARS.IDIMSTEP = 5;

    ISTATEFB = 0;
    IBZDONE = 0;
    IRESULTSRC = 0;
    // Results refused for the model read before say nothing of this one's.
    design::ForgetLastDesign();

    // The wall openings entered on a plan belong to the model it was drawn from.
    CDRAWSIZE.openingCount = 0;

    // The tie-beam section words of the model read last time (none at the first start-up).
    const int tieSections = std::clamp<int>(CPROJECT.tieSectionCount, 0, model::kMaxBeamSections);
    std::fill_n(CPROJECT.tieSectionWords, tieSections, 0);

    CPROJECT.textSizeNumber = 1;
    // The standard text sizes, 0.7 times as wide as they are high.
    for (std::size_t k = 0; k < plan::kStandardTextHeights.size(); ++k) {
        CPROJECT.textHeights[k] = plan::kStandardTextHeights[k];
        CPROJECT.textWidths[k] = 0.7F * plan::kStandardTextHeights[k];
    }
    // The column-bar and bar-number switches of the isolated-footing sections.
    CPROJECT.footingDetailValues[0] = 1;
    CPROJECT.footingDetailValues[1] = 1;

    CCMPDRAW.displayState = 2;
    SET3DSTATE(CCMPDRAW.displayState);
}

// The plan set-up after a model was read within its limits.
void SetUpModel() {
    CPROJECT.sketchScale = 300.0F;
    FULL_LAYCTR();
    READ_ZQPM_PARA();
    SORTHZCOMPONENT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    ICOMTOZQSRARRAY(CPROJECT.columnCount, &CPROJECT.columns[0][0], CPROJECT.columnTypeCount,
                    &CPROJECT.columnTypeSizes[0][0]);
    FILLPAPERDATA();
    if (CIDAIS.capCount > 0)
        SORTDAIS();
    MAKESECSHAPES();
    COUNT_JD_DJ();
    TRANSCMPNTARRAY(CCOLWALLINEPOINT.nodeColumn);
    TRANSTJARRAY(CCOLWALLINEPOINT.nodeFooting);
    for (int kind = 1; kind <= 7; ++kind)
        GENJWAL(kind);
    UPDATALAYERCOMBOX();
}

} // namespace

namespace plugin {

const StartUpOutcome& LastStartUp() {
    return g_lastStartUp;
}

void RegisterHandovers() {
    host::StoreHandovers store;
    store.setBeamPrefix = &annotation::SetBeamPrefix;
    store.setStyle = &annotation::SetStyle;
    store.addBeamName = &annotation::AddBeamName;
    store.makeBeam = &annotation::MakeBeam;
    store.groupBeams = &annotation::GroupBeams;
    store.setBaseElevations = &annotation::SetBaseElevations;
    store.copyLayers = &COPYLYR;
    host::RegisterStoreHandovers(store);
}

} // namespace plugin

void INITIAL_CFG() {
    // What an earlier run stopped in the middle of a save or of a leave left behind.
    plan::RemoveStaleTemporaries();
    plan::ReportInterruptedLeave();
    SetDefaults();
    TRANSJANDATA(CJAN.nodeList, CJAN.lineStart, &CXY_PM_FDT.xy[0][0]);
    const bool modelFound = rt::FileExists(model::kModelFileName);

    // The ground ring-beam layout sketch.
    CPROJECT.sketchMoving = 0;
    CPROJECT.sketchCharSize1 = 3.0F;
    CPROJECT.sketchCharSize2 = 4.0F;
    CPROJECT.sketchScale = 300.0F;

    cfgShowScrollBars(0);
    cfgSetInitFlag(0);
    cfgSetInitSwitch(0);

    // The model and the result file are taken from the current folder.
    CPROJECT.folderLength = 0;
    SETEF_DATAFILENAME(CPROJECT.folder, sizeof CPROJECT.folder, CPROJECT.folderLength);

    // The reader adds to the stores: a model read by an earlier start-up goes first, so a
    // second start-up does not hold every component twice, and one without a model file finds
    // no beams of the model read before.
    model::ClearModel();
    int status = 0;
    if (modelFound) {
        // The reader overwrites the first three paper values; the footing-detail scale stays.
        const float detailScale = CPAPERPARA.detailScale;
        RDZQDAT(status);
        if (status == 0)
            status = model::RefuseEmptyModel();
        CPAPERPARA.detailScale = detailScale;
        if (status != 1)
            SetUpModel();
    }
    g_lastStartUp = {modelFound, status};
    if (!modelFound)
        rt::ReportFile(rt::FileEvent::NO_MODEL, model::kModelFileName, "the model file is missing");

    FBEAMINIT();
    if (NEF_DRAWTP == 0)
        ZHUNBEIFBDATA_FOROLDTU(13);
}

void FILE_CLOSE() {
    cfgCloseGraphics();
    cfgCloseAllDrawings();
    cfgSetUpdateMode(0);
    // Results over the records' capacity were refused for the whole model: no drawing of it is
    // saved (it could only be an empty or unannotated plan over the user's).
    if (!design::ResultsOverCapacity())
        cfgSaveDrawing();
}

void EXIT_CFG() {
    ZQ7(16);
    cfgShutdownGraphics();
    FILE_CLOSE();
}
