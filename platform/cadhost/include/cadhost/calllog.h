// A host that records every operation it receives (name and input arguments) and passes the
// call on to an inner host, if any. Tests and orva put it in front of the real host.
#pragma once

#include "cadhost/cfghost.h"

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// Formats the arguments of one call as "a, b, c" from the operation's own parameter types, so
// that a text field followed by its length prints as the text and an output field prints only
// its declared length.
template <class... P> struct ArgFormat;

void PutArg(std::string& s, int v);
void PutArg(std::string& s, float v);
void PutArg(std::string& s, std::intptr_t v);
void PutArg(std::string& s, const CfgRect& v);
void PutArg(std::string& s, int* const* v);
void PutArg(std::string& s, const void* v);
void PutText(std::string& s, const char* text, int textLen);
void PutField(std::string& s, int textLen);

template <> struct ArgFormat<> {
    static void Put(std::string&) {}
};
template <class P0, class... P> struct ArgFormat<P0, P...> {
    static void Put(std::string& s, P0 a, P... r) {
        s += ", ";
        if constexpr (std::is_pointer_v<std::remove_cvref_t<P0>> &&
                      !std::is_same_v<std::remove_cvref_t<P0>, int**>) {
            PutArg(s, static_cast<const void*>(a));
        } else {
            PutArg(s, static_cast<std::remove_cvref_t<P0>>(a));
        }
        ArgFormat<P...>::Put(s, r...);
    }
};
template <class... P> struct ArgFormat<const char*, int, P...> {
    static void Put(std::string& s, const char* t, int n, P... r) {
        s += ", ";
        PutText(s, t, n);
        ArgFormat<P...>::Put(s, r...);
    }
};
template <class... P> struct ArgFormat<char*, int, P...> {
    static void Put(std::string& s, char* /*t*/, int n, P... r) {
        s += ", ";
        PutField(s, n);
        ArgFormat<P...>::Put(s, r...);
    }
};

template <class F> struct CallFormat;
template <class... P> struct CallFormat<void(P...)> {
    static std::string Format(const char* name, P... args) {
        std::string s;
        ArgFormat<P...>::Put(s, args...);
        // Drop the separator written before the first argument.
        return std::string(name) + "(" + (s.empty() ? s : s.substr(2)) + ")";
    }
};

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

#define CFG_PROC(Name, Params, Args)                                                               \
    void Name Params override {                                                                    \
        if (recording_)                                                                            \
            calls_.push_back(CallFormat<void Params>::Format(#Name LOG_ARGS Args));                \
        if (inner_ != nullptr)                                                                     \
            inner_->Name Args;                                                                     \
    }
#define CFG_FUNC(Ret, Name, Params, Args, Null)                                                    \
    Ret Name Params override {                                                                     \
        if (recording_)                                                                            \
            calls_.push_back(CallFormat<void Params>::Format(#Name LOG_ARGS Args));                \
        return inner_ != nullptr ? inner_->Name Args : Null;                                       \
    }
#define CFG_SPECIAL(Name, Params, Args) CFG_PROC(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) CFG_FUNC(Ret, Name, Params, Args, Null)
#define LOG_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#include "cadhost/cfgops.inc"
#undef LOG_ARGS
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
