// A host that records every operation it receives (name and input arguments) and passes the
// call on to an inner host, if any. Tests and orva put it in front of the real host.
#pragma once

#include "cadhost/cfghost.h"

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

class CCallLogHost final : public CCfgHost {
public:
    explicit CCallLogHost(CCfgHost* inner = nullptr) : inner_(inner) {}

    void SetInner(CCfgHost* inner) { inner_ = inner; }
    CCfgHost* Inner() const { return inner_; }

    // Recording can be switched off for bulk work so that the log does not grow.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<std::string>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The calls whose text starts with the operation name followed by "(".
    std::vector<std::string> CallsOf(std::string_view name) const;
    bool Called(std::string_view name) const { return !CallsOf(name).empty(); }

// Each operation records its call and passes it on (calllog.cpp): defined there once, so that a
// source using this host does not compile all of them again.
#define CFG_PROC(Name, Params, Args) void Name Params override;
#define CFG_FUNC(Ret, Name, Params, Args, Null) Ret Name Params override;
#define CFG_SPECIAL(Name, Params, Args) CFG_PROC(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) CFG_FUNC(Ret, Name, Params, Args, Null)
#include "cadhost/cfgops.inc"
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC

private:
    CCfgHost* inner_ = nullptr;
    bool recording_ = true;
    std::vector<std::string> calls_;
};

} // namespace cadhost
