// Serialisable objects and the registry of their classes: each class registers its run-time
// class (name, schema, factory) when the module is loaded, so an object can be made by its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_wSchema;
    CObject* (*m_pfnCreateObject)();
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
};

// Registers a class once; false when a class of that name is registered already.
bool RegisterRuntimeClass(const CRuntimeClass& cls);
// The registered class of that name, nullptr when none.
const CRuntimeClass* FindRuntimeClass(std::string_view name);
// A new object of the registered class of that name, empty when none is registered.
std::unique_ptr<CObject> CreateObjectByName(std::string_view name);
// The registered class names in the order they were registered.
std::vector<std::string> RegisteredClassNames();

// A static object whose construction registers a class (the module's load-time registrations).
class CClassRegistration {
public:
    explicit CClassRegistration(const CRuntimeClass& cls) { RegisterRuntimeClass(cls); }
};
