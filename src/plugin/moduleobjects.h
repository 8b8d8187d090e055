// The module's static objects and the record of their construction and destruction.
//
// They are defined in one translation unit (moduleobjects.cpp), in the order the module builds
// them at load: the single-item bar dialog's object, the application object g_PluginApp, the
// annotation store g_MainFbpf and the modeless single-beam dialog's object. They carry an
// initialisation priority, so they are built before the objects of the other translation units
// (the model stores, then the result stores) and destroyed after them, in reverse order.
#pragma once

namespace plugin {

inline constexpr int kMaxLifeEvents = 32;

// "+name" when an object has been built, "-name" just before it is destroyed. Constant-
// initialised, so it is usable before any static object is built and after all are gone.
struct LifeLog {
    const char* events[kMaxLifeEvents];
    int count;
    // Called with each event as it happens, when set (tests follow the destruction with it).
    void (*observer)(const char* event);
};

LifeLog& StaticObjectLog();

} // namespace plugin
