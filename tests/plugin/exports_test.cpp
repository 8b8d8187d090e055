// The names a host finds in the module's and the host library's dynamic symbol tables.
#include "testpaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

void* Open(const char* file) {
    return dlopen((testpaths::BinDir() / file).c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

TEST(Exports, ModuleAndHostExportTheirNames) {
    void* module = Open("libSorvel.so");
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name : {"EntryPoint", "ZHUNBEIFBDATA_FOROLDTU"})
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    dlclose(module);

    void* host = Open("libNelvar.so");
    ASSERT_NE(host, nullptr) << dlerror();
    EXPECT_NE(dlsym(host, "m_pCfg"), nullptr);
    dlclose(host);
}
