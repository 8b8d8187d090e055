// The forwarders generated from the operation table: a null test and one indirect call each.
#include "host/cfg.h"

// Expands the operation table into function bodies, using the same four macro names with which
// cfg.h turns it into declarations, so a row's prototype and body come from one entry and cannot
// drift apart.
#define CFG_PROC(Name, Params, Args)                                                               \
    void cfg##Name Params {                                                                        \
        if (m_pCfg != nullptr)                                                                     \
            m_pCfg->Name Args;                                                                     \
    }
#define CFG_FUNC(Ret, Name, Params, Args, Null)                                                    \
    Ret cfg##Name Params {                                                                         \
        return m_pCfg != nullptr ? m_pCfg->Name Args : Null;                                       \
    }
// Rows under these two macros expand to nothing, as in cfg.h, so they get no forwarder from this
// table.
#define CFG_SPECIAL(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null)
#include "cadhost/cfgops.inc"
