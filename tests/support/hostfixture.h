// A test fixture that installs a call-log host as m_pCfg for the duration of a test.
#pragma once

#include "cadhost/calllog.h"
#include "hostguard.h"

#include <gtest/gtest.h>

class HostTest : public ::testing::Test {
protected:
    cadhost::CCallLogHost log_;
    ScopedHost useLog_{&log_};
};

// Removes the host object for the duration of a test.
class NoHostTest : public ::testing::Test {
protected:
    ScopedHost noHost_{nullptr};
};
