// Placeholders of the routines of the subsystems that are not built yet. Each records that it
// was called, with its arguments, so that the dispatcher can be tested and users see which
// commands have no effect yet. A subsystem that builds a routine removes it from here.
#include "plugin/notbuilt.h"

#include "annotation/entries.h"
#include "design/entries.h"
#include "detail/entries.h"
#include "detail/slab/planredraw.h"
#include "detail/slab/slabplace.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "plan/entries.h"
#include "plan/menus/menucommands.h"
#include "rt/strcat.h"

#include <string_view>

namespace plugin {

std::vector<std::string>& NotBuiltCalls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace plugin

namespace {

template <class... A> [[maybe_unused]] void Note(std::string_view name, const A&... args) {
    std::string s(name);
    s += '(';
    bool first = true;
    ((rt::StrAppend(s, first ? "" : ", ", args), first = false), ...);
    s += ')';
    plugin::NotBuiltCalls().push_back(std::move(s));
}

} // namespace

// ---- Foundation plan drawing
// The ring-beam sketch that the plan redraw draws: its lines and title, numbers and sizes.
void DRW_QLZQ7() {
    Note("DRW_QLZQ7");
}
void DRW_QLNUMBER() {
    Note("DRW_QLNUMBER");
}
void DRW_QLWH() {
    Note("DRW_QLWH");
}

// ---- Plan dimensions and labels of the old menus: each records its counts and scale.
void RENYIZ(const float& scale, const int& mode) {
    Note("RENYIZ", scale, mode);
}
