/*
 * Saves m_pCfg before each test, installs log_ or null, and restores it afterwards.
 */
#include "hostfixture.h"

void HostTest::SetUp() {
    saved_ = m_pCfg;
    m_pCfg = &log_;
}
void HostTest::TearDown() {
    m_pCfg = saved_;
}

void NoHostTest::SetUp() {
    saved_ = m_pCfg;
    m_pCfg = nullptr;
}
void NoHostTest::TearDown() {
    m_pCfg = saved_;
}
