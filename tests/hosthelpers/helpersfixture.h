// Installs the geometry and text helpers as the host object for the duration of a test, so that
// the tests call them through the forwarders as the module does.
#pragma once

#include "cadhost/hosthelpers.h"
#include "host/cfg.h"

#include <gtest/gtest.h>

class HelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = m_pCfg;
        m_pCfg = &helpers_;
    }
    void TearDown() override { m_pCfg = saved_; }

    cadhost::CHostHelpers helpers_;
    CCfgHost* saved_ = nullptr;
};

// Reals compared at the precision of 32-bit plan coordinates.
constexpr float kEps = 1e-3F;
