// The section figures of a detailed sheet drawn as the detail command draws them: the sheet laid
// out with the values the command hands the layout, then every figure at the place and the
// section scale the layout chose. Shared by the demo's sections test and its bench.
#pragma once

#include "demolayout.h"
#include "design/results/records.h"
#include "detail/sections/sheetsections.h"
#include "detail/sheet/sheet.h"

#include <memory>

namespace demosheet {

// The sheet in CFBSHEET laid out; null when the layout refuses it.
inline std::unique_ptr<demolayout::Arguments> LayOut() {
    auto a = demolayout::Prepare();
    if (demolayout::Run(*a) != 0)
        return nullptr;
    return a;
}

// All section figures of the laid-out sheet into the current drawing, after its elevations.
inline void DrawSections(const demolayout::Arguments& a) {
    LPM(a.pos, CFBSHEET.NSHEETBEAM, a.ns, a.types, CFBCTRL.IG0_, a.scale);
}

} // namespace demosheet
