// The hand-overs upward, forwarded to the implementations the plug-in shell registered.
#include "host/handovers.h"

#include "host/prompt.h"
#include "rt/strcat.h"

namespace {

// Holds one table of function pointers through which the hand-over functions reach the annotation
// store. Each call reads its entry from the table at that moment and gives it to Forward, which
// tests it for null before calling it. Registration must therefore come before the first call that
// is to have an effect. The table is initialised at compile time, so a call made during static
// initialisation finds null entries.
constinit host::StoreHandovers g_handovers;

// Calls the registered implementation, or reports that there is none and does nothing.
template <class Entry, class... Args>
void Forward(Entry entry, const char* name, const Args&... args) {
    if (entry == nullptr) {
        host::ShowPrompt(rt::StrCat("内部错误: ", name, " 未登记, 未执行"));
        return;
    }
    // The arguments pass through as references, so the implementation sees the caller's own
    // variables, not copies.
    entry(args...);
}

} // namespace

namespace host {

void RegisterStoreHandovers(const StoreHandovers& handovers) {
    // The whole table is copied, so the caller's structure may be a temporary.
    g_handovers = handovers;
}

const StoreHandovers& RegisteredStoreHandovers() {
    // This refers to the live table: a later registration shows through a reference obtained
    // earlier.
    return g_handovers;
}

} // namespace host

void SetAnnotationBeamPrefix(std::string_view prefix) {
    Forward(g_handovers.setBeamPrefix, "SetAnnotationBeamPrefix", prefix);
}

void SETFBPFSTYLE(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
                  const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
                  const int& flangeDistSpacing) {
    Forward(g_handovers.setStyle, "SETFBPFSTYLE", gradeMain, gradeStirrup, gradeFlange, styleFlag,
            stirrupSpacing, flangeDistDia, flangeDistSpacing);
}

void ADDFBPFWEIZHI(const int& n) {
    Forward(g_handovers.addBeamName, "ADDFBPFWEIZHI", n);
}

void MAKEFBPFBEAM(const FbpfSpanRecord* spans, const int& beam, const int& n) {
    Forward(g_handovers.makeBeam, "MAKEFBPFBEAM", spans, beam, n);
}

void GROUPFBPFBEAMS() {
    Forward(g_handovers.groupBeams, "GROUPFBPFBEAMS");
}

void SETFBPFBASEELEV() {
    Forward(g_handovers.setBaseElevations, "SETFBPFBASEELEV");
}

void CopyLayersFromOtherDrawing() {
    Forward(g_handovers.copyLayers, "CopyLayersFromOtherDrawing");
}
