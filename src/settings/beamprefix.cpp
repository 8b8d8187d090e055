// The beam-name prefix hand-over of the parameter sheet (kept here until the annotation store
// takes it).
#include "settings/beamprefix.h"

namespace {

std::string& Prefix() {
    static std::string prefix;
    return prefix;
}

} // namespace

void SetAnnotationBeamPrefix(std::string_view prefix) {
    Prefix() = prefix;
}

const std::string& AnnotationBeamPrefix() {
    return Prefix();
}
