// Reopening the annotated plan drawing ("012"): the current drawing saved when it was modified,
// the beam data prepared again once per loading of the module, the plan drawing opened with the
// module's drawing settings.
#include "plan/entries.h"

#include "annotation/build/buildentries.h"
#include "annotation/build/preparation.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kQuery = 9999;
constexpr int kNameField = 80;
constexpr int kDrawingMode = 80800;
constexpr char kPlanFile[] = "Fbpf.T";

// The beam data of the reopened plan: the design, the axis rows and strip-footing sections of
// the plan, and the annotation store from the design with the saved store loaded over it.
void Prepare(const int& code) {
    if (CIFBEAM.count > 0 || CISLABBAND.count > 0) {
        RD_EFDATA();
        // Whatever the driver reports, the annotation steps go on with what the records hold.
        int cancel = 0;
        KUB_MYMAIN(code, cancel);
    }
    float unused = 0.0F;
    cfgGetDrawingScale(CPROJECT.columnCount, unused);

    QIUAXI(CJAN.nodeList, CJAN.nodeListLength, CDRAWSIZE.axisEnds, CXY_PM_FDT.xy);
    const int ignored = 0;
    AABB(CDRAWSIZE.axisEnds, ignored, CDRAWSIZE.yBayCount, CJAN.lineCount, CDRAWSIZE.verticalAxes,
         CDRAWSIZE.horizontalAxes, CDRAWSIZE.verticalPositions, CDRAWSIZE.horizontalPositions,
         CDRAWSIZE.verticalCount, CDRAWSIZE.horizontalCount);
    FULLX123YABC();
    FULL_LAYCTR();
    COUNTSECTION(ignored, GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)),
                 CPROJECT.stripFootingSections, CPROJECT.stripSectionTable,
                 CPROJECT.stripSectionRows,
                 GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)));

    CLEARFBPF();
    GETBEAMGJ(code);
    READFBPF();
}

// The file name in the field: up to its zero byte, without trailing blanks.
std::string FileName(const char* field) {
    std::string_view name(field, strnlen(field, kNameField));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

// Opens the plan drawing; false (with the host's message on the screen) when it did not open.
bool OpenPlan() {
    cfgNewDrawing();
    cfgSetEntityRecording(1);
    char name[kNameField];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, kPlanFile, sizeof kPlanFile - 1);
    int length = static_cast<int>(sizeof kPlanFile - 1);
    int second = 0, number = 0;
    GETTFILEINFO(name, kNameField, length, second, number);
    const std::string file = FileName(name);
    // A plan that was never saved opens empty: say so rather than show an empty drawing as the
    // plan.
    if (!rt::FileExists(file))
        host::ShowPrompt(rt::StrCat("没有找到地基梁平法施工图 ", file, "，打开的是一张空图"));
    cfgOpenDrawing(number, name, kNameField, length);
    // A damaged file is not opened: the host has said why, and nothing goes on in its place.
    int current = kQuery;
    cfgSetCurrentDrawing(current);
    if (current != number) {
        host::ShowPrompt(rt::StrCat("地基梁平法施工图 ", file, " 没有打开"));
        return false;
    }
    constexpr std::string_view kOpened = "打开地基梁平法施工图 Fbpf.T\\";
    cfgShowPrompt(kOpened.data(), static_cast<int>(kOpened.size()));
    cfgSetRegenMode(1);
    int answer = 0;
    cfgSetOpenMode(1, " ", 1, 0, answer);
    cfgSetDrawingMode(kDrawingMode);
    return true;
}

} // namespace

void DRAWOLD(const int& mode) {
    int modified = 0, ucs = 0;
    cfgIsDrawingModified(modified);
    cfgGetUcsState(ucs);
    if (ucs > 0)
        cfgApplyUcs();
    // Results over the records' capacity refused the model: none of its drawings is saved.
    if (modified != 0 && !design::ResultsOverCapacity())
        cfgSaveDrawing();
    CDIMVARS.ISTATEFB = 2;
    // The wall openings entered on the plan belong to the drawing that was open.
    CDRAWSIZE.openingCount = 0;
    if (CDIMVARS.IBZDONE == 0)
        Prepare(mode);
    // Refused over capacity (and told so once): no plan is opened to be annotated or saved.
    if (design::ResultsOverCapacity())
        return;
    if (!OpenPlan())
        return;
    ++CDIMVARS.IBZDONE;
    SETF9F10();
    TYPE_LINE(CPAPERPARA.planScale, CPAPERPARA.detailScale, CFBCTRL.BLC_);
    cfgRedraw();
    cfgZoomExtents();
    UPDATALAYERCOMBOX();
}
