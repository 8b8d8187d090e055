// The hand-over of the parameter sheet's beam name to the annotation store, which names the
// continuous beams as that prefix followed by the beam's number.
#pragma once

#include <string>
#include <string_view>

// Sets the beam-name prefix of the annotation store (GBK). The annotation store is not part of
// the module yet: until it is, the prefix is kept here; the annotation subsystem will make this
// set the store's prefix.
void SetAnnotationBeamPrefix(std::string_view prefix);
// The prefix last handed over (for the store and the tests).
const std::string& AnnotationBeamPrefix();
