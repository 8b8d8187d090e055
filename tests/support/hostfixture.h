// A test fixture that installs a call-log host as m_pCfg for the duration of a test.
#pragma once

#include "cadhost/calllog.h"

#include <gtest/gtest.h>

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    cadhost::CCallLogHost log_;
    CCfgHost* saved_ = nullptr;
};

// Removes the host object for the duration of a test.
class NoHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CCfgHost* saved_ = nullptr;
};
