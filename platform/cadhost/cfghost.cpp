// Default bodies of the host operations and the exported host pointer.
#include "cadhost/cfghost.h"

// Defines the host pointer, null until it is set, and expands the list in cfgops.inc into CCfgHost
// bodies that do no work beyond passing their own name to Unhandled. Default visibility keeps the
// pointer exported even from a build that hides its symbols.
__attribute__((visibility("default"))) CCfgHost* m_pCfg = nullptr;

#pragma GCC diagnostic ignored "-Wunused-parameter"

#define CFG_PROC(Name, Params, Args)                                                               \
    void CCfgHost::Name Params {                                                                   \
        Unhandled(#Name);                                                                          \
    }
// After the report the caller gets the Null value listed for the operation.
#define CFG_FUNC(Ret, Name, Params, Args, Null)                                                    \
    Ret CCfgHost::Name Params {                                                                    \
        Unhandled(#Name);                                                                          \
        return Null;                                                                               \
    }
#define CFG_SPECIAL(Name, Params, Args) CFG_PROC(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) CFG_FUNC(Ret, Name, Params, Args, Null)
#include "cadhost/cfgops.inc"
