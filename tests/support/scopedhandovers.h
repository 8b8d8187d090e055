// The hand-overs upward in the tests: every test program registers the annotation store's
// implementations before main (registerhandovers.cpp), as the host's load does; a test that needs
// others, or none, puts them in place for a scope.
#pragma once

#include "host/handovers.h"

class ScopedHandovers {
public:
    explicit ScopedHandovers(const host::StoreHandovers& handovers)
        : saved_(host::RegisteredStoreHandovers()) {
        host::RegisterStoreHandovers(handovers);
    }
    ~ScopedHandovers() { host::RegisterStoreHandovers(saved_); }
    ScopedHandovers(const ScopedHandovers&) = delete;
    ScopedHandovers& operator=(const ScopedHandovers&) = delete;

private:
    host::StoreHandovers saved_;
};
