// The routines without a command, by name.
#include "plugin/routines.h"

#include "annotation/editors/beamedit.h"
#include "annotation/editors/editorroutines.h"
#include "annotation/editors/entitydrags.h"
#include "design/beams/sketches.h"
#include "plan/slab/planredraw.h"

#include <string_view>

namespace {

// Looks a name up in a fixed table, top to bottom, and runs the parameterless routine paired with
// it.
struct Routine {
    std::string_view name;
    void (*run)();
};

constexpr Routine kRoutines[] = {
    {"DRAWFBSECGJ", DRAWFBSECGJ}, {"DRAWFBSECGJ1", DRAWFBSECGJ1},   {"REPLACEBZ", REPLACEBZ},
    {"XGBZ_BER", XGBZ_BER},       {"DRAG_MOVE_DIM", DRAG_MOVE_DIM}, {"REDRW_OLD", REDRW_OLD},
};

} // namespace

extern "C" int CALLROUTINE(const char* name) {
    if (name == nullptr)
        return 1;
    for (const Routine& r : kRoutines) {
        // Compares whole, case-sensitive text: "DRAWFBSECGJ1" passes over "DRAWFBSECGJ", and
        // trailing blanks prevent a match.
        if (r.name == name) {
            r.run();
            // The routines return nothing, so 0 does not tell whether the work succeeded.
            return 0;
        }
    }
    return 1;
}
