// The store's beam-name prefix, which the parameter sheet hands over.
#include "annotation/build/beamprefix.h"

#include "annotation/store/mainfbpf.h"
#include "host/handovers.h"
#include "host/prompt.h"
#include "rt/strcat.h"
#include "rt/text.h"

// Bounds the beam-name prefix to host::kMaxBeamPrefixBytes on its way into g_MainFbpf, from which
// AnnotationBeamPrefix reads it back.
std::string annotation::BoundedBeamPrefix(std::string_view prefix) {
    if (prefix.size() <= host::kMaxBeamPrefixBytes)
        return std::string(prefix);
    // The cut can be shorter than the limit, since a double-byte character straddling it is
    // dropped whole.
    std::string cut(prefix.substr(0, rt::FittingLength(prefix, host::kMaxBeamPrefixBytes)));
    host::ShowPrompt(rt::StrCat("地基梁名称\"", prefix, "\"超过", host::kMaxBeamPrefixBytes,
                                "个字节, 梁名称改用\"", cut, "\"加梁号 \\"));
    return cut;
}

void annotation::SetBeamPrefix(std::string_view prefix) {
    g_MainFbpf.m_strPrefix = BoundedBeamPrefix(prefix);
}

const std::string& AnnotationBeamPrefix() {
    return g_MainFbpf.m_strPrefix;
}
