// Argument formatting of the call-log host.
#include "cadhost/calllog.h"

#include "rt/strcat.h"

namespace cadhost {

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
void PutArg(std::string& s, const void* v) {
    s += v == nullptr ? "null" : "[]";
}

// The significant part of the field: trailing blanks and NULs are not shown.
void PutText(std::string& s, const char* text, int textLen) {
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

std::vector<std::string> CCallLogHost::CallsOf(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        if (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '(')
            out.push_back(c);
    }
    return out;
}

} // namespace cadhost
