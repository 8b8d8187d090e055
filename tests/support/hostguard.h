// Installs a host object (or none) as m_pCfg for a scope and puts the previous one back.
#pragma once

#include "cadhost/cfghost.h"

class ScopedHost {
public:
    explicit ScopedHost(CCfgHost* host) : saved_(m_pCfg) { m_pCfg = host; }
    ~ScopedHost() { m_pCfg = saved_; }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    CCfgHost* saved_;
};
