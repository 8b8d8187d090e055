// The hand-over of the parameter sheet's beam name to the annotation store, which names the
// continuous beams as that prefix followed by the beam's number. The annotation subsystem, which
// owns the store, defines these (annotation/build/beamprefix.cpp); the settings only call them.
#pragma once

#include <string>
#include <string_view>

// Sets the beam-name prefix of the annotation store (GBK), m_strPrefix of g_MainFbpf.
void SetAnnotationBeamPrefix(std::string_view prefix);
// The store's prefix.
const std::string& AnnotationBeamPrefix();
