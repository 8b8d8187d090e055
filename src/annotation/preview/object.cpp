// The class registry of the serialisable objects.
#include "annotation/preview/object.h"

#include <algorithm>

namespace {

// Made on first use: the registrations run among the module's first static objects.
std::vector<const CRuntimeClass*>& Registry() {
    // Holds pointers, not copies, so a registered class object must outlive each use of the
    // registry.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

// The first class registered under a name keeps it; a second one is refused with false and the
// registry stays unchanged.
bool RegisterRuntimeClass(const CRuntimeClass& cls) {
    if (FindRuntimeClass(cls.m_lpszClassName) != nullptr)
        return false;
    Registry().push_back(&cls);
    return true;
}

const CRuntimeClass* FindRuntimeClass(std::string_view name) {
    const auto& all = Registry();
    auto it = std::find_if(all.begin(), all.end(),
                           [name](const CRuntimeClass* c) { return name == c->m_lpszClassName; });
    return it == all.end() ? nullptr : *it;
}

// Null both for an unknown name and for a class without a creating function. The caller owns the
// new object.
std::unique_ptr<CObject> CreateObjectByName(std::string_view name) {
    const CRuntimeClass* cls = FindRuntimeClass(name);
    if (cls == nullptr || cls->m_pfnCreateObject == nullptr)
        return nullptr;
    return std::unique_ptr<CObject>(cls->m_pfnCreateObject());
}

// In order of registration, copied so that later registrations leave the result untouched.
std::vector<std::string> RegisteredClassNames() {
    std::vector<std::string> names;
    for (const CRuntimeClass* c : Registry())
        names.emplace_back(c->m_lpszClassName);
    return names;
}
