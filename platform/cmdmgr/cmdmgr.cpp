// The command manager stand-in: a list of (group, name, callback) in registration order.
#include "cmdmgr/cmdmgr.h"

#include <string>
#include <vector>

namespace {

// Keeps one process-wide list of registrations, which RegisterCmd fills and UnRegisterCmdGroup
// trims. The cmdmgr functions search, count and clear that same list. A group and name pair holds
// one entry, so registering it again swaps the callback.
struct Entry {
    std::string group;
    std::string name;
    CmdCallback callback;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
RegisterCmd(const char* group, const char* name, CmdCallback callback) {
    if (group == nullptr || name == nullptr || callback == nullptr)
        return 0;
    auto& entries = Entries();
    for (auto& e : entries) {
        if (e.group == group && e.name == name) {
            // The entry keeps its place, so re-registering does not make it the one AnyCallback
            // returns.
            e.callback = callback;
            return 1;
        }
    }
    entries.push_back({group, name, callback});
    return 1;
}

extern "C" __attribute__((visibility("default"))) int UnRegisterCmdGroup(const char* group) {
    if (group == nullptr)
        return 0;
    auto& entries = Entries();
    std::erase_if(entries, [group](const Entry& e) { return e.group == group; });
    return 1;
}

namespace cmdmgr {

CmdCallback Find(const char* name) {
    if (name == nullptr)
        return nullptr;
    // Groups are ignored here: when two share a name, the earlier registration wins.
    for (const auto& e : Entries()) {
        if (e.name == name)
            return e.callback;
    }
    return nullptr;
}

CmdCallback AnyCallback() {
    return Entries().empty() ? nullptr : Entries().back().callback;
}

int Count() {
    return static_cast<int>(Entries().size());
}

bool At(int i, Registration& out) {
    const auto& entries = Entries();
    if (i < 0 || i >= static_cast<int>(entries.size()))
        return false;
    // The pointers refer to the entry's own strings, so use them before the list changes.
    out = {entries[static_cast<std::size_t>(i)].group.c_str(),
           entries[static_cast<std::size_t>(i)].name.c_str()};
    return true;
}

void Reset() {
    Entries().clear();
}

} // namespace cmdmgr
