// Text building for our own messages and logs: StrCat appends texts and numbers.
// (The compiler's library has no <format>, and {fmt} cannot be compiled with the GBK execution
// character set, so numbers are written with <charconv>.)
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace rt {

inline void AppendTo(std::string& s, std::string_view v) {
    s.append(v);
}
inline void AppendTo(std::string& s, const char* v) {
    s.append(v == nullptr ? "" : v);
}
inline void AppendTo(std::string& s, char v) {
    s.push_back(v);
}
template <std::integral T>
requires(!std::same_as<T, char> && !std::same_as<T, bool>) void AppendTo(std::string& s, T v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}
// Reals in their shortest form that reads back to the same value ("0.5", "1e+20").
template <std::floating_point T> void AppendTo(std::string& s, T v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}
inline void AppendTo(std::string& s, bool v) {
    s.append(v ? "true" : "false");
}

template <class... A> std::string StrCat(const A&... a) {
    std::string s;
    (AppendTo(s, a), ...);
    return s;
}

template <class... A> void StrAppend(std::string& s, const A&... a) {
    (AppendTo(s, a), ...);
}

} // namespace rt
