// The alias forwarders: second names of host operations, each a null test and one indirect call
// of the operation it names.
#include "host/cfg.h"

#define CFG_ALIAS(Alias, Op, Params, Args)                                                         \
    void cfg##Alias Params {                                                                       \
        if (m_pCfg != nullptr)                                                                     \
            m_pCfg->Op Args;                                                                       \
    }
#define CFG_ALIAS_FUNC(Ret, Alias, Op, Params, Args, Null)                                         \
    Ret cfg##Alias Params {                                                                        \
        return m_pCfg != nullptr ? m_pCfg->Op Args : Null;                                         \
    }
#include "host/cfgaliases.inc"

void cfgSetPickFilter(const int& mode, const float& distance) {
    int m = mode;
    float d = distance;
    cfgSetPickFilter(m, d);
}
