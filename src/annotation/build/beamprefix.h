// The store's beam-name prefix: the parameter sheet hands it over through SetAnnotationBeamPrefix
// (host/handovers.h), which the plug-in shell points at SetBeamPrefix.
#pragma once

#include <string>
#include <string_view>

namespace annotation {

// Sets the beam-name prefix of the annotation store (GBK), m_strPrefix of g_MainFbpf.
void SetBeamPrefix(std::string_view prefix);

} // namespace annotation

// The store's prefix.
const std::string& AnnotationBeamPrefix();
