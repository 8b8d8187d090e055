// The annotation store's class and its single instance g_MainFbpf.
//
// Placeholder: the store's records, its file ".//fbeam.gj" and the saving at unload come with
// the annotation store itself. Until then the object exists (so that the module's static objects
// are built and destroyed in their order) and holds nothing; its destructor has nothing to save.
#pragma once

class CMain_Fbpf {
public:
    CMain_Fbpf() = default;
    CMain_Fbpf(const CMain_Fbpf&) = delete;
    CMain_Fbpf& operator=(const CMain_Fbpf&) = delete;
    // At unload the real store saves ".//fbeam.gj" when IBZDONE is not 0. It runs after the
    // model and result stores are gone, so the saving may use only the store's own data and the
    // plain shared records.
    ~CMain_Fbpf() = default;
};

// Defined with the module's other static objects, in their order (plugin/moduleobjects.cpp).
extern CMain_Fbpf g_MainFbpf;
