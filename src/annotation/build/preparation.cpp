// The preparation entries: the saved source of results, the results read, the design run, the
// plan drawing made current and the annotation store filled from the design (or from its file
// for an existing drawing), and the annotation run that draws every beam.
#include "annotation/build/preparation.h"

#include "annotation/build/buildentries.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/store/statefiles.h"
#include "annotation/store/storeentries.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "design/results/stalesections.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "model/file/records.h"
#include "rt/text.h"

#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Annotation runs since the module was loaded.
int g_annotationRuns = 0;

constexpr int kDesignMode = 12;
constexpr int kReopenMode = 13;
constexpr int kNameField = 80;

void Prompt(const char* text) {
    cfgShowPrompt(text, static_cast<int>(std::strlen(text)));
}

bool NothingToDesign() {
    return CIFBEAM.count < 1 && CISLABBAND.count < 1;
}

void ReadSavedSource() {
    float spare1 = 0.0F, spare2 = 0.0F;
    READJZBZDATAS(spare1, spare2, CDIMVARS.IRESULTSRC);
}

// Makes the plan drawing current, opening it when another drawing is current.
void MakePlanCurrent() {
    char name[kNameField];
    std::memset(name, ' ', sizeof name);
    static constexpr char kPlan[] = "FBPF.T";
    std::memcpy(name, kPlan, sizeof kPlan - 1);
    int value = static_cast<int>(sizeof kPlan - 1);
    int unused = 0, drawing = 0;
    GETTFILEINFO(name, kNameField, value, unused, drawing);
    int current = 0;
    NEF_GETNWAYS(current);
    if (drawing != current) {
        cfgOpenDrawing(drawing, name, kNameField, value);
        cfgSetCurrentDrawing(drawing);
    }
}

// Names every beam whose results were computed with another section than the plan now has.
void ReportStaleSections() {
    const int count = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    std::vector<std::pair<int, std::string>> beams;
    for (int b = 1; b <= count; ++b) {
        char name[kNameField];
        GETFBPFNAME(b, name, kNameField);
        beams.emplace_back(b, rt::FieldText(name, kNameField));
    }
    design::ReportStaleSections(beams);
}

} // namespace

void ZHUNBEIFBDATA(int& status) {
    Prompt("读取旧的基础梁结构数据");
    CDIMVARS.ISTATEFB = 1;
    if (NothingToDesign()) {
        Prompt("没有找到基础梁数据，\t\t请确认地基梁数据是否存在!!! \\");
        status = 1;
        return;
    }
    if (NEF_DRAWTP == 0)
        ReadSavedSource();
    RD_EFDATA();
    int cancel = 0;
    KUB_MYMAIN(kDesignMode, cancel);
    status = cancel;
    if (status == 1)
        return;
    MakePlanCurrent();
    CLEARFBPF();
    GETBEAMGJ(kDesignMode);
    if (NEF_DRAWTP == 0)
        READFBPF();
    ReportStaleSections();
    status = 0;
}

void BIAOZHUGJ(const int& mode) {
    cfgSetEntityRecording(1);
    CLEARFBPF();
    GETBEAMGJ(mode);
    // The beams are named by their annotations: the section names the plan drawing wrote beside
    // them would give a second, disagreeing name. They go before the annotations are laid out,
    // which keep clear of the plan's texts.
    annotation::DeleteSectionNames(annotation::kFoundationBeamLayer, CIFBEAM.count);
    LABELBEAMTEXT(0);
    CDIMVARS.IBZDONE = 1;
    ++g_annotationRuns;
}

int annotation::AnnotationRuns() {
    return g_annotationRuns;
}

extern "C" __attribute__((visibility("default"))) void ZHUNBEIFBDATA_FOROLDTU(const int&) {
    Prompt("读取旧的基础梁结构数据");
    if (NothingToDesign()) {
        Prompt("读取旧的基础梁结构数据\\");
        return;
    }
    if (NEF_DRAWTP != 0)
        return;
    ReadSavedSource();
    RD_EFDATA();
    int cancel = 0;
    KUB_MYMAIN(kReopenMode, cancel);
    if (cancel == 1)
        return;
    CLEARFBPF();
    GETBEAMGJ(kReopenMode);
    READFBPF();
    CDIMVARS.ISTATEFB = 1;
}
