// The beam-name prefix hand-over of the parameter sheet to the annotation store: declared by the
// settings, which may not see the store, and defined here beside it.
#include "settings/beamprefix.h"

#include "annotation/store/mainfbpf.h"

void SetAnnotationBeamPrefix(std::string_view prefix) {
    g_MainFbpf.m_strPrefix = prefix;
}

const std::string& AnnotationBeamPrefix() {
    return g_MainFbpf.m_strPrefix;
}
