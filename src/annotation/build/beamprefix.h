// The store's beam-name prefix: the parameter sheet hands it over through SetAnnotationBeamPrefix
// (host/handovers.h), which the plug-in shell points at SetBeamPrefix.
#pragma once

#include <string>
#include <string_view>

namespace annotation {

// Sets the beam-name prefix of the annotation store (GBK), m_strPrefix of g_MainFbpf. A prefix
// longer than host::kMaxBeamPrefixBytes (from a file an older version wrote; the parameter page
// refuses one) is cut to fit, never inside a double-byte character, and the prompt line says so.
void SetBeamPrefix(std::string_view prefix);

// The prefix as the store takes it: cut as SetBeamPrefix cuts it, the cut said on the prompt line.
std::string BoundedBeamPrefix(std::string_view prefix);

} // namespace annotation

// The store's prefix.
const std::string& AnnotationBeamPrefix();
