// Installs the geometry and text helpers as the host object for the duration of a test, so that
// the tests call them through the forwarders as the module does.
#pragma once

#include "cadhost/hosthelpers.h"
#include "host/cfg.h"
#include "hostguard.h"

#include <gtest/gtest.h>

class HelpersTest : public ::testing::Test {
protected:
    cadhost::CHostHelpers helpers_;
    ScopedHost useHost_{&helpers_};
};

// Reals compared at the precision of 32-bit plan coordinates.
constexpr float kEps = 1e-3F;
