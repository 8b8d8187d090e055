// The call-log host: each operation formats its call from the operation's own parameter types
// and passes it on.
#include "cadhost/calllog.h"

#include "rt/strcat.h"

#include <type_traits>

namespace cadhost {

namespace {

// Turns host calls into readable lines and hands them on. The macros below expand the list in
// cfgops.inc into CCallLogHost bodies, which add a line to calls_ while recording_ is set and then
// call the same operation on inner_ if there is one. CallFormat takes the parameter types from the
// signature, ArgFormat peels them off from the left, and the Put functions append to one string.
// CallsOf picks the collected lines back out by operation name.
void PutArg(std::string& s, int v) {
    s += std::to_string(v);
}
void PutArg(std::string& s, float v) {
    rt::StrAppend(s, v);
}
void PutArg(std::string& s, std::intptr_t v) {
    s += std::to_string(v);
}
void PutArg(std::string& s, const CfgRect& v) {
    rt::StrAppend(s, '{', v.left, ", ", v.top, ", ", v.right, ", ", v.bottom, '}');
}
void PutArg(std::string& s, int* const* v) {
    if (v == nullptr || *v == nullptr) {
        s += "null";
    } else {
        rt::StrAppend(s, '*', **v);
    }
}
// Only null or not is told: an address would differ from run to run.
void PutArg(std::string& s, const void* v) {
    s += v == nullptr ? "null" : "[]";
}

// The significant part of the field: trailing blanks and NULs are not shown.
void PutText(std::string& s, const char* text, int textLen) {
    // A null text or a length of zero or less prints as "". For "AB" and two blanks with length 4,
    // n falls to 2; blanks inside the text stay.
    int n = text == nullptr ? 0 : textLen;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0'))
        --n;
    s += '"';
    if (n > 0)
        s.append(text, static_cast<std::size_t>(n));
    s += '"';
}

void PutField(std::string& s, int textLen) {
    rt::StrAppend(s, "<field ", textLen, ">");
}

// Formats the arguments of one call as "a, b, c" from the operation's own parameter types, so
// that a text field followed by its length prints as the text and an output field prints only
// its declared length.
template <class... P> struct ArgFormat;

template <> struct ArgFormat<> {
    static void Put(std::string&) {}
};
template <class P0, class... P> struct ArgFormat<P0, P...> {
    static void Put(std::string& s, P0 a, P... r) {
        s += ", ";
        // An int** keeps its type to reach the overload that shows the number behind it; other
        // pointers, a const char* with no int after it among them, print as null or [].
        if constexpr (std::is_pointer_v<std::remove_cvref_t<P0>> &&
                      !std::is_same_v<std::remove_cvref_t<P0>, int**>) {
            PutArg(s, static_cast<const void*>(a));
        } else {
            PutArg(s, static_cast<std::remove_cvref_t<P0>>(a));
        }
        ArgFormat<P...>::Put(s, r...);
    }
};
// Chosen by the types alone: a const char* directly before an int is taken as a text and its
// length, and the length is not printed.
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
        // Arguments 1 and 2 give ", 1, 2", cut to "1, 2" below. An empty list must bypass
        // substr(2), which would throw.
        ArgFormat<P...>::Put(s, args...);
        // Drop the separator written before the first argument.
        return std::string(name) + "(" + (s.empty() ? s : s.substr(2)) + ")";
    }
};

} // namespace

#define CFG_PROC(Name, Params, Args)                                                               \
    void CCallLogHost::Name Params {                                                               \
        if (recording_)                                                                            \
            calls_.push_back(CallFormat<void Params>::Format(#Name LOG_ARGS Args));                \
        if (inner_ != nullptr)                                                                     \
            inner_->Name Args;                                                                     \
    }
#define CFG_FUNC(Ret, Name, Params, Args, Null)                                                    \
    Ret CCallLogHost::Name Params {                                                                \
        if (recording_)                                                                            \
            calls_.push_back(CallFormat<void Params>::Format(#Name LOG_ARGS Args));                \
        return inner_ != nullptr ? inner_->Name Args : Null;                                       \
    }
#define CFG_SPECIAL(Name, Params, Args) CFG_PROC(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) CFG_FUNC(Ret, Name, Params, Args, Null)
// Args brings its own parentheses and so completes this macro call: (a, b) becomes ", a, b" after
// the name, and () becomes nothing, leaving no stray comma.
#define LOG_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#include "cadhost/cfgops.inc"
#undef LOG_ARGS
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC

std::vector<std::string> CCallLogHost::CallsOf(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        // The '(' must follow at once, so that "Arc" does not also find "ArcTo(1)".
        if (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '(')
            out.push_back(c);
    }
    return out;
}

} // namespace cadhost
