// The CAD host object: every drawing, prompt, pick and drawing file of the module goes through
// one process-wide CCfgHost that the host library exports as m_pCfg.
#pragma once

#include <cstdint>

// The rectangle of a preview target, handed to the host as one value.
struct CfgRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A table of virtual operations, one per host operation the module calls. Arguments keep the
// module's calling form: every value by reference (inputs const), texts as field address and
// declared length (the length by value), arrays as the address of the first element.
// The default body of every operation does nothing, reports the call to Unhandled() and answers 0,
// so a host implements only what it supports.
class CCfgHost {
public:
    CCfgHost() = default;
    CCfgHost(const CCfgHost&) = delete;
    CCfgHost& operator=(const CCfgHost&) = delete;
    virtual ~CCfgHost() = default;

#define CFG_PROC(Name, Params, Args) virtual void Name Params;
#define CFG_FUNC(Ret, Name, Params, Args, Null) virtual Ret Name Params;
#define CFG_SPECIAL(Name, Params, Args) virtual void Name Params;
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) virtual Ret Name Params;
#include "cadhost/cfgops.inc"
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC

protected:
    // Reached by every operation that the concrete host does not override.
    virtual void Unhandled(const char* /*operation*/) {}
};

// The host object; null when no host is present. Exported by libNelvar.so.
extern "C" CCfgHost* m_pCfg;
