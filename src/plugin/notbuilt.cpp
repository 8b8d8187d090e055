// Placeholders of the routines of the subsystems that are not built yet. Each records that it
// was called, with its arguments, so that the dispatcher can be tested and users see which
// commands have no effect yet. A subsystem that builds a routine removes it from here.
#include "plugin/notbuilt.h"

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
