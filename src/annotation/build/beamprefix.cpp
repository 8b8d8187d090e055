// The store's beam-name prefix, which the parameter sheet hands over.
#include "annotation/build/beamprefix.h"

#include "annotation/store/mainfbpf.h"

void annotation::SetBeamPrefix(std::string_view prefix) {
    g_MainFbpf.m_strPrefix = prefix;
}

const std::string& AnnotationBeamPrefix() {
    return g_MainFbpf.m_strPrefix;
}
